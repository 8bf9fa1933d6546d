/*
 * Puts a win's numbers on screen in step with the popup's effect. SetParentObject ties the window
 * to the effect's WinPopupEvent, SetValue hands the value to that event with SetText as the
 * callback, and SetText writes the texts. The parent therefore has to be set before the value.
 * CloseWindow drops the tie, and isPlay keeps a repeated SetText from starting the score again.
 */
#include "slots/popups/win_popup_window.h"

#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/3d/particles.h"
#include "engine/render/frame.h"
#include "engine/text/text.h"
#include "slots/rules/slot_utils.h"
#include "ui/animation_text.h"

namespace quellin {
namespace {

// The caption `name` under a number agrees with it.
void AgreeCaption(const Ref<SceneObject>& window, std::string_view name, Decimal count, std::string_view key) {
  const Ref<SceneObject> caption = window->FindDescendant(name);
  if (!caption) return;
  if (const Ref<Text> words = caption->GetComponent<Text>()) words->SetKey(Lang::AgreeKey(key, count));
}

// Its words as they stand and in the form for one.
void ReadyToDrawCaption(const Ref<SceneObject>& window, std::string_view name, std::string_view key) {
  const Ref<SceneObject> caption = window->FindDescendant(name);
  if (const Ref<Text> words = caption ? caption->GetComponent<Text>() : nullptr) {
    ReadyToDrawGlyphsOf(words, Lang::GET_UI(Lang::AgreeKey(key, 1)));
  }
}

}  // namespace

void WinPopupWindow::Init() {
  Bind<BaseAnimationText, AnimationTexts>();
  particles = GetComponentsInChildren<ParticleSystem>(Inactive::Include);
  m_closeFade = GetComponent<WinPopupCloseFade>();
}

// An event that is already held is kept, so another effect's event is taken up only after
// CloseWindow has cleared the old one.
void WinPopupWindow::SetParentObject(Ref<SceneObject> parent) {
  if (!parent) return;
  m_ufx = parent;
  if (!m_event) m_event = parent->GetComponent<WinPopupEvent>();
  SetParticles(true);
}

void WinPopupWindow::SetValue(WinPopupEventValue value) {
  // Cleared before the event can call SetText, so that the new value gets a count of its own.
  // Without an event the value is dropped.
  isPlay = false;
  if (m_event) m_event->SetValue(value, {this, &WinPopupWindow::SetText});
}

void WinPopupWindow::SetText(WinPopupEventValue) {}

void WinPopupWindow::SetParticles(bool isActive) { GameUtil::SafeActive(particles, isActive); }

void WinPopupWindow::CloseWindow() {
  m_ufx = nullptr;
  m_event = nullptr;
}

void WinPopupWindow::ResetText(AnimationTexts text) {
  if (const Ref<BaseAnimationText> counter = GetAnimationText(text)) {
    // Only an AnimationText is also blanked, so that no earlier number shows before the first
    // SetText.
    counter->Reset();
    if (const Ref<AnimationText> text = counter.As<AnimationText>()) text->SetText("");
  }
}

void WinPopupWindow::CountScore(const WinPopupEventValue& value) {
  const Ref<BaseAnimationText> score = GetAnimationText(AnimationTexts::ScoreText);
  if (!score) return;
  // A skip passes no duration and ignores isPlay, so it also works while a count is running.
  // Otherwise the first call starts the count and later ones return until SetValue clears isPlay.
  if (value.skip == 1) return score->OnUpdate(value.win, {.format = std::string(SlotUtils::BalanceFormat)});
  if (isPlay) return;
  isPlay = true;
  score->OnUpdate(value.win, {.duration = Decimal(value.duration), .format = std::string(SlotUtils::BalanceFormat)});
}

void WinPopup_Freespin::OnEnable() {
  WinPopup_Win::OnEnable();
  GameUtil::SafeActive(GetAnimationText(AnimationTexts::ScoreText), false);
}

void WinPopup_Freespin::SetText(WinPopupEventValue value) {
  const Ref<BaseAnimationText> score = GetAnimationText(AnimationTexts::ScoreText);
  if (!score) return;
  // Undoes the hiding in OnEnable. `win` is a number of spins here, which is why the caption
  // agrees with it.
  score->SetActive(true);
  CountScore(value);
  AgreeCaption(Object(), "Caption", value.win, "WINPOPUP_FREESPIN_CAPTION");
}

void WinPopup_Freespin::ReadyToDrawItsCaptions() const {
  ReadyToDrawCaption(Object(), "Caption", "WINPOPUP_FREESPIN_CAPTION");
}

void WinPopup_FreespinResult::ReadyToDrawItsCaptions() const {
  ReadyToDrawCaption(Object(), "CountCaption", "WINPOPUP_SPINS_PLAYED");
}

void WinPopup_FreespinResult::OnEnable() {
  ResetText(AnimationTexts::CountText);
  ResetText(AnimationTexts::ScoreText);
}

void WinPopup_FreespinResult::SetText(WinPopupEventValue value) {
  if (const Ref<BaseAnimationText> count = GetAnimationText(AnimationTexts::CountText)) {
    // isPlay does not guard this text: a repeated call writes the count again, while the total
    // below starts once.
    count->OnUpdate(value.count, {.format = "N0"});
  }
  AgreeCaption(Object(), "CountCaption", Decimal(value.count), "WINPOPUP_SPINS_PLAYED");
  CountScore(value);
}

REGISTER_COMPONENT(WinPopupWindow);
REGISTER_COMPONENT(WinPopup_Win);
REGISTER_COMPONENT(WinPopup_Freespin);
REGISTER_COMPONENT(WinPopup_FreespinResult);

}  // namespace quellin
