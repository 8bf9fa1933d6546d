/*
 * Moves one line of text along a strip and runs the animator that brings the strip in and out. A
 * caller shows the board first and then awaits `CoShowMessage`, which deals with the text alone.
 * The system and fixed boards share `Scroll` and take a speed, while the rolling board works its
 * speed out from a time. Each path depends on the text's width, so the text is set before it is
 * measured.
 */
#include "ui/boards/message_boards.h"

#include "core/debug.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/base/enum.h"
#include "engine/base/strings.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

// The margin at the end of a text.
constexpr float kSpace = 40;
// A speed or time up to this is invalid.
constexpr float kNothing = 0.00001f;

// From the left and from the right.
Vec2 InsetsFor(MessageBoardBase::SceneType scene) {
  // Indexed by `SceneType`, so the rows must keep the order of the enum: HOLDEM is 6 and gets
  // {575, 550}. A value outside the enum gets 470 from the left and nothing from the right.
  constexpr Vec2 kInsets[] = {{470, 345}, {470, 455}, {470, 455}, {470, 345},
                              {470, 550}, {470, 550}, {575, 550}, {480, 345}};
  return IsDefined(scene) ? kInsets[ToInt(scene)] : Vec2(470, 0);
}

}  // namespace

REGISTER_COMPONENT(SystemMessageBoard);
REGISTER_COMPONENT(RollingNoticeMessageBoard);
REGISTER_COMPONENT(FixedMessageBoard);

std::string MessageOption::ToString() const { return fmt::format("{{Speed : {}, time : {}}}", speed, time); }

void MessageBoardBase::Describe(Fields& fields) { REQUIRED_FIELDS(message, item, animator); }

// Taken before any message has moved the text; the scrolls keep its y, and
// `PlaceTextOriginalPosition` returns to it.
void MessageBoardBase::OnCreate() { originalPos = message->Rectangle()->AnchoredPosition(); }

void MessageBoardBase::OnEnable() { item->SetActive(false); }

void MessageBoardBase::ShowAnimation() {
  item->SetActive(true);
  SwapTrigger(BoardAnimTrigger::Hide, BoardAnimTrigger::Show);
  m_isShowing = true;
}

void MessageBoardBase::HideAnimation() {
  SwapTrigger(BoardAnimTrigger::Show, BoardAnimTrigger::Hide);
  m_isShowing = false;
}

// The opposite trigger is cleared first, so that one the animator has not taken yet cannot undo
// the new one.
void MessageBoardBase::SwapTrigger(BoardAnimTrigger reset, BoardAnimTrigger set) {
  animator->ResetTrigger(EnumName(reset));
  animator->SetTrigger(EnumName(set));
}

// Counts the text's own width only: 400 pixels at speed 40 give 10 seconds. The speed must not be
// zero.
float MessageBoardBase::GetAnimationTime(const MessageOption& option) const { return TextWidth() / option.speed; }

float MessageBoardBase::TextWidth() const { return message->PreferredWidth(); }

void MessageBoardBase::SetRect(SceneType scene) {
  const Vec2 insets = InsetsFor(scene);
  const Ref<RectTransform> rect = Rectangle();
  // The right inset is negated because the maximum offset is measured inward from the right edge.
  // Both y offsets are kept, so only the horizontal extent changes.
  rect->SetOffsets({insets.x, rect->OffsetMin().y}, {-insets.y, rect->OffsetMax().y});
}

void MessageBoardBase::PlaceTextOriginalPosition() { message->Rectangle()->SetAnchoredPosition(originalPos); }

// The position comes from the start and the time gone, not from the previous step, so uneven
// frames add no error. From 600 to -240 at speed 100 takes 8.4 seconds. With `from` above `to`,
// the speed must be positive or the routine does not end.
Routine MessageBoardBase::Scroll(float from, float to, float speed) {
  const Ref<RectTransform> rect = message->Rectangle();
  rect->SetWidth(TextWidth());
  co_await SteppedWhile([this, rect, from, to, speed](float gone) {
    const float x = from - speed * gone;
    rect->SetAnchoredPosition({x, originalPos.y});
    return x > to;
  });
}

void SystemMessageBoard::Describe(Fields& fields) {
  MessageBoardBase::Describe(fields);
  REQUIRED_FIELDS(messageBox);
}

Routine SystemMessageBoard::CoShowMessage(std::string text, MessageOption option) {
  if (option.speed <= kNothing) {
    Debug::LogError("[SystemMessage] InvalidOptionException : {}", option.ToString());
    co_return;
  }
  const float room = messageBox->Size().x;
  message->SetText(text);
  // A text that would leave the box partly empty is shown twice with a gap. In a box of 600, a
  // width of 300 gives 340 and is doubled; a width of 580 gives 620 and is not. The next line
  // measures again, so the scroll covers the doubled text.
  if (TextWidth() + kSpace < room) message->SetText(text + std::string(35, ' ') + text);
  co_await Scroll(room, -(TextWidth() + kSpace), option.speed);
}

Routine RollingNoticeMessageBoard::CoShowMessage(std::string text, MessageOption option) {
  if (option.time <= kNothing) {
    Debug::LogError("[RollingNotice] InvalidOptionException : {}", option.ToString());
    co_return;
  }
  // A line break would spoil the single line. A "\r\n" pair becomes two spaces.
  message->SetText(ReplaceAll(ReplaceAll(text, "\r", " "), "\n", " "));
  // `coShowChainText` fades the same text out, so it may still be transparent here.
  message->SetAlpha(1);
  const Ref<RectTransform> rect = message->Rectangle();
  rect->SetWidth(TextWidth());
  // The speed is set at the start; the end is where the text has left the screen as it is now, for a window resized
  // on the way.
  const float speed = (Width() + TextWidth()) / option.time;
  // With a screen of 1920, a text of 480 and a time of 50, the text goes from 1200 to -1200 at 48
  // pixels a second.
  co_await SteppedWhile([this, rect, from = (Width() + TextWidth()) / 2, speed](float gone) {
    const float x = from - speed * gone;
    rect->SetAnchoredPosition({x, originalPos.y});
    return x > -(Width() + TextWidth()) / 2;
  });
}

float RollingNoticeMessageBoard::Width() { return GameUIManager::GetInstance()->Rectangle()->Size().x; }

void RollingNoticeMessageBoard::ShowAnimation() {
  item->SetActive(true);
  animator->Play("Show");
  m_isShowing = true;
}

void RollingNoticeMessageBoard::HideAnimation() {
  animator->Play("Hide");
  m_isShowing = false;
}

std::vector<std::string> RollingNoticeMessageBoard::RestructMessage(std::string_view msg) { return Split(msg, "<br>"); }

// Each part takes 0.8 seconds to fade in and then `delay`: three parts with a delay of 2 seconds
// take 8.4 seconds. The fade-out is not awaited, so the last one still runs when the routine has
// ended.
Routine RollingNoticeMessageBoard::coShowChainText(std::vector<std::string> parts, Seconds delay) {
  PlaceTextOriginalPosition();
  for (const std::string& part : parts) {
    m_chainTextTween.Kill();
    message->SetText(part);
    message->SetAlpha(0);
    m_chainTextTween = FadeTo(message, 1, 0.8s);
    co_await m_chainTextTween;
    co_await Delay(delay);
    m_chainTextTween = FadeTo(message, 0, 0.55s);
  }
}

void RollingNoticeMessageBoard::OnDisable() {
  m_chainTextTween.Kill();
  item->SetActive(false);
}

void FixedMessageBoard::Describe(Fields& fields) {
  MessageBoardBase::Describe(fields);
  REQUIRED_FIELDS(messageBox);
}

void FixedMessageBoard::OnCreate() {
  MessageBoardBase::OnCreate();
  if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->SetApplyNotSafeArea(Object());
}

Routine FixedMessageBoard::CoShowMessage(std::string text, MessageOption option) {
  message->SetText(text);
  PlaceTextOriginalPosition();
  // In a box of 300, a text of 200 leaves 60 and stays where it is. A text of 500 gives -240:
  // after 2 seconds it scrolls from 40 to -240, which takes 7 seconds at speed 40.
  const float end = messageBox->Size().x - (TextWidth() + kSpace);
  if (end > 0) co_return;
  message->Rectangle()->SetWidth(TextWidth());
  co_await Delay(2s);
  co_await Scroll(kSpace, end, option.speed);
}

// Leaves `m_isShowing` alone, so a board whose text has faded out still counts as showing.
void FixedMessageBoard::FadeAnimation(bool isFadeIn) {
  using enum BoardAnimTrigger;
  isFadeIn ? SwapTrigger(FadeOut, FadeIn) : SwapTrigger(FadeIn, FadeOut);
}

// Tells of the state the animator is in now, so after setting a trigger the caller must first let
// the state change.
bool FixedMessageBoard::IsAnimatorEnd() const { return animator->CurrentState().normalizedTime >= 1; }

}  // namespace quellin
