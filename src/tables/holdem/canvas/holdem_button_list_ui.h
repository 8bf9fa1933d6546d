#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tables/common/betting/table_game_betting_ui.h"

namespace quellin {

// A hold'em row of actions with their amounts (fold, check or call, bet or raise, pot, half), the three reservations
// that a player arms before the turn (fold, check, call), and four layouts. It stands alone: it changes through its
// own buttons and the operations below, and tells nobody.
class HoldemButtonListUI final : public CacheObject {
 public:
  NAMED_ENUM(BETTING_GROUP, NONE, BETTING, RESERVE, SHOWDOWN);

  void Describe(Fields& fields) override;

  User::BETSTATE state() const { return m_state; }
  // Ticks the mark of the action, and only that one.
  void SetState(User::BETSTATE value);
  void ResetState() { SetState(User::BETSTATE::NO); }
  BETTING_GROUP bettingGroupState() const { return m_bettingGroupState; }
  // Plays the layout.
  void SetBettingGroupState(BETTING_GROUP value);
  bool IsShowReserve(bool isReserve) const;

  // Check and bet, or call and raise.
  void UpdateCallCheck(bool isCheck);
  // Dims fold, check, bet, pot and half; call and raise stay as they are.
  void SetActiveButtons(bool isActive);
  void SetBettingValue(const std::string& call, const std::string& pot, const std::string& half);
  void SetCallValueTextFade(bool isIn);
  // In whole coins; under 1 there is nothing to call.
  void UpdateCallValue(int64_t value);
  void UpdateReserveCallCheck(bool isCheck);
  // Arms the action, or disarms it when it was armed.
  void OnClickBet(const BettingButton& obj, User::BETSTATE newState);
  void ChangeCameraView() { isShowdownView = !isShowdownView; }

  bool isCheckBet = false, isCallRaise = false;
  bool isShowdownView = true, isShow = true;

 private:
  void OnCreate() override;
  Routine Fade(bool isIn);

  BettingButton foldButton, checkButton, callButton, betButton, raiseButton, potButton, halfButton;
  Ref<Text> callBettingText, potBettingText, halfBettingText;
  BettingButton reserveFoldButton, reserveCheckButton, reserveCallButton;
  Ref<SceneObject> FoldBox, CheckBox, CallBox;
  Ref<Text> callValueText;
  BettingButton changeButton;

  int64_t m_callValue = -1;
  User::BETSTATE m_state = User::BETSTATE::NO;
  std::map<User::BETSTATE, Ref<SceneObject>> m_checkList;
  BETTING_GROUP m_bettingGroupState = BETTING_GROUP::NONE;
  Routine m_fade;
};

}  // namespace quellin
