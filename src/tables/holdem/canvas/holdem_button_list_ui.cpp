/*
 * Keeps a row of betting buttons, its amounts and its reservation marks in step with what it is
 * told. A press on a reservation goes through `OnClickBet` to `SetState`, the one place that
 * writes `m_state` and redraws the marks held in `m_checkList`. A new call amount goes from
 * `UpdateCallValue` to `UpdateReserveCallCheck`, which drops a reserved check or call. The layout
 * is kept apart from this, in `m_bettingGroupState`, and shown by the animator.
 */
#include "tables/holdem/canvas/holdem_button_list_ui.h"

#include "core/scene/game_util.h"
#include "core/text/amounts.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/base/math.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {

namespace {

using BETSTATE = User::BETSTATE;

// A full fade takes 1 / 5 = 0.2 s.
constexpr float kFadeSpeed = 5;  // alpha a second
constexpr Seconds kFadeInDelay = 0.5s;

}  // namespace

REGISTER_COMPONENT(HoldemButtonListUI);

void HoldemButtonListUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(foldButton, checkButton, callButton, betButton, raiseButton, potButton, halfButton, callBettingText,
                  potBettingText, halfBettingText, reserveFoldButton, reserveCheckButton, reserveCallButton, FoldBox,
                  CheckBox, CallBox, callValueText);
  OPTIONAL_FIELDS(changeButton);
}

void HoldemButtonListUI::OnCreate() {
  // Not through `AddListener`, which would play the press a second time.
  reserveFoldButton.button->Clicked.Add(this, [this] { OnClickBet(reserveFoldButton, BETSTATE::DIE); });
  reserveCheckButton.button->Clicked.Add(this, [this] { OnClickBet(reserveCheckButton, BETSTATE::CHECK); });
  reserveCallButton.button->Clicked.Add(this, [this] { OnClickBet(reserveCallButton, BETSTATE::CALL); });
  m_checkList[BETSTATE::DIE] = FoldBox;
  m_checkList[BETSTATE::CHECK] = CheckBox;
  m_checkList[BETSTATE::CALL] = CallBox;
  // Comes after the marks are listed, since `SetState` reaches only those in the list.
  ResetState();
}

void HoldemButtonListUI::SetState(User::BETSTATE value) {
  m_state = value;
  for (const auto& [key, mark] : m_checkList) {
    // An action without a mark, such as `NO`, matches no key and so turns all three off.
    GameUtil::SafeActive(mark, key == value);
  }
}

void HoldemButtonListUI::SetBettingGroupState(BETTING_GROUP value) {
  // Stored before the animator is looked up, so `IsShowReserve` answers rightly without one.
  m_bettingGroupState = value;
  const Ref<Animator> animator = MyAnimator();
  if (!animator) return;
  switch (value) {
    case BETTING_GROUP::NONE:
      animator->SetTrigger("Hide");
      break;
    case BETTING_GROUP::BETTING:
      // A hide still pending could otherwise close the layout that is about to play.
      animator->ResetTrigger("Hide");
      animator->Play("BettingGroup-Show");
      break;
    case BETTING_GROUP::RESERVE:
      animator->ResetTrigger("Hide");
      animator->Play("ReserveBettingGroup-Show");
      break;
    case BETTING_GROUP::SHOWDOWN:
      // Each showdown starts from the same view, whatever `ChangeCameraView` left behind.
      isShowdownView = true;
      animator->Play("ShowDownGroup-Show");
      break;
  }
}

bool HoldemButtonListUI::IsShowReserve(bool isReserve) const {
  return m_bettingGroupState == (isReserve ? BETTING_GROUP::RESERVE : BETTING_GROUP::BETTING);
}

void HoldemButtonListUI::UpdateCallCheck(bool isCheck) {
  isCheckBet = isCheck;
  isCallRaise = !isCheck;
  // Check and bet lie beneath call and raise.
  callButton.SetActive(!isCheck);
  raiseButton.SetActive(!isCheck);
}

void HoldemButtonListUI::SetActiveButtons(bool isActive) {
  for (const BettingButton* button : {&foldButton, &checkButton, &betButton, &potButton, &halfButton}) {
    button->SetDim(!isActive);
  }
}

void HoldemButtonListUI::SetBettingValue(const std::string& call, const std::string& pot, const std::string& half) {
  for (const auto& [label, text] :
       {std::pair{callBettingText, &call}, {potBettingText, &pot}, {halfBettingText, &half}}) {
    label->SetText(*text);
    // An empty text hides its label, and a later amount brings it back.
    label->Object()->SetActive(!text->empty());
  }
}

// Takes the place of a fade under way, so that two do not write the labels' alpha at once.
void HoldemButtonListUI::SetCallValueTextFade(bool isIn) { Restart(m_fade, Fade(isIn)); }

Routine HoldemButtonListUI::Fade(bool isIn) {
  // The call label's colour stands for all three, which are written together.
  const Color color = callBettingText->GetColor();
  // Only the distance left is timed: fading in from 0.4 takes 0.6 / 5 = 0.12 s, and no time when
  // already there.
  const float to = isIn ? 1 : 0;
  const auto apply = [this, color](float alpha) {
    for (const Ref<Text>& text : {callBettingText, potBettingText, halfBettingText})
      text->SetColor(color.WithAlpha(alpha));
  };
  if (isIn) co_await Delay(kFadeInDelay);
  // From where the labels stand, at the fade's speed.
  co_await SteppedAhead(Seconds(std::max(0.f, isIn ? to - color.a : color.a - to) / kFadeSpeed),
                        [apply, from = color.a, to](float done) { apply(Lerp(from, to, done)); });
  // Sets the exact end value, whatever the last step reached.
  apply(to);
}

void HoldemButtonListUI::UpdateCallValue(int64_t value) {
  // An unchanged amount must stop here, or each repeat would disarm the player's reservation. The
  // starting value of -1 lets a first 0 through.
  if (value == m_callValue) return;
  UpdateReserveCallCheck(value < 1);
  m_callValue = value;
  callValueText->SetText(value < 1 ? "" : "+ " + CalculateLongChips::ConvertChipsToString(Decimal(value), true));
}

void HoldemButtonListUI::UpdateReserveCallCheck(bool isCheck) {
  // A reserved fold holds at any price; a check or call was armed for the old amount and is
  // cleared below.
  if (m_state == BETSTATE::DIE) return;
  reserveCallButton.SetActive(!isCheck);
  CheckBox->SetActive(false);
  CallBox->SetActive(false);
  ResetState();
}

void HoldemButtonListUI::OnClickBet(const BettingButton& obj, User::BETSTATE newState) {
  obj.OnClickButtonAnimation();
  // With check armed, pressing call moves the mark to call, and pressing call again leaves none.
  SetState(m_state == newState ? BETSTATE::NO : newState);
}

}  // namespace quellin
