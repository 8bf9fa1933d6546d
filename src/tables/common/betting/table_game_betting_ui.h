#pragma once

#include <map>
#include <vector>

#include "core/cache_object.h"
#include "engine/animation/tween.h"
#include "engine/base/decimal.h"
#include "net/models/game_kinds.h"
#include "net/models/user.h"
#include "tables/common/betting/betting_buttons.h"
#include "tables/holdem/holdem_state.h"

namespace quellin {

class Animator;
class Button;
class FoldCards;
class Image;
class Slider;
class TableGameBet;
class Text;
class TimechipAnimation;

// The row of action buttons at the bottom of a card table. It decides what is shown, usable and marked, shows the
// amount to call and the amount about to be bet, and keeps the action that a hold'em player has reserved while others
// act. It sends nothing: each button calls a callback that the table's screen fills.
class TableGameBettingUI final : public CacheObject {
 public:
  static constexpr float HOLDEM_LAYOUT_PADDING = 190, DEFAULT_LAYOUT_PADDING = 0;

  void Describe(Fields& fields) override;

  // Set-up
  void Init(GAMETYPE type);
  void SetBetCustomButtons(const std::vector<int>& selectedList);
  void SetBetTimer(float seconds) { m_betTimer = seconds - 5; }
  float betTimer() const { return m_betTimer; }

  // The turn
  void SetHoldemState(HoldemState state, User::BETSTATE betState);
  void ResetMyTurnEnd(User::BETSTATE betState, bool isRoundEnd);
  void SetReplayMyBettingStatus(User::BETSTATE betState);
  void ShowUI(bool isShow);
  void SetActiveButtons(bool isActive, bool isBetActive);
  void SetActiveReserveBtn(bool isBet, bool isRaise);
  void SetActiveCallReserveBtn(bool isActive);
  void SetActiveFoldReserveBtn(bool isActive);
  bool isFoldBlock() const;
  void SetFoldBlock(bool block);
  void SetCanRaiseOrBet(bool canRaise);
  void UpdateCallCheck(bool isCheck);
  void UpdateCallValue(Decimal callValue);
  Decimal callValue() const { return m_callValue; }
  void SetCallValue(Decimal value);
  Decimal myBetValue() const { return m_myBetValue; }
  void SetMyBetValue(Decimal value);
  void UpdateMyBetValue(Decimal value, bool isOnlyTextUpdate, bool isSliderControl);
  // -1 the minimum bet, -2 none.
  void SetButtonSelectedState(int index);
  void UpdateBetCustomGroup(Decimal betValue, Decimal currentPot);
  void UpdateBBValue(Decimal value);
  void UpdateBB(bool bbstate);
  void UpdateCurrency();
  void BlockSqueezeButton(bool isBlock);
  void IsClickSqueezeButton(bool isClick);
  void HideShowdownGroup(bool isHide) { IsShowdownView = !isHide; }
  void ChangeCameraView() { IsShowdownView = !IsShowdownView; }

  // Reserving
  User::BETSTATE State() const { return m_state; }
  void SetState(User::BETSTATE state);
  void ResetState() { SetState(User::BETSTATE::NO); }
  void OnClickBet(User::BETSTATE newState);
  // As a click on the reserve button of that action would, while it is shown: arms the action, or disarms it when it
  // was armed. A call is a check while there is nothing to call, and a bet or raise is whichever of the two is shown.
  bool ClickReserve(User::BETSTATE action);
  void CheckReserveState(Decimal callValue, Decimal raiseValue);
  void UpdateReserveCallCheck(Decimal callValue, User::BETSTATE betState);
  void UpdateReserveBetRaise(Decimal raiseValue, User::BETSTATE betState);
  void AddReserveCheck(User::BETSTATE key, Ref<SceneObject> obj) { m_checkList[key] = obj; }

  // Time chips
  void InitTimeChipUI(int count, int maxCount);
  void SetTimeChip(int remainCount);
  void SetActiveTimeChip();
  void DisableTimeChipButton();
  void InteractableTimeChip(bool isActive);
  void SetTimeChipCooltime();
  void PlayTimeChipAnimation();

  // Baccarat and blackjack
  void CheckSameDoubleState(bool isActive, bool withDoubleBet);
  void SwapPassOrBet(bool isBetButtonOpen);

  // The glow of the bet button
  void SetActiveEffectFromBettingSlider(bool isActive);
  void SetActiveEffect(bool isActive);

  bool IsBlockedUI() const;
  // The turn's button of that action is shown and not covered, so that a click on it acts. A call is the check
  // button's too, and a raise the bet button's.
  bool IsTurnButtonOpen(User::BETSTATE action) const;
  static bool IsAnfGame();
  bool IsBBState() const { return m_isBBState; }
  Decimal CurrentBBValue() const { return m_currentBBValue; }
  Ref<TableGameBet> tableGameBet() const { return m_tableGameBet; }
  const std::vector<Ref<BetCustomButton>>& BetCustomButtons() const { return m_betCustomButtons; }
  // The texts as shown; empty when hidden.
  std::string CallValueText() const;
  std::string MyBetValueText() const;

  Callback<> SqueezeAction, PassAction, FoldAction, SameBetAction, DoubleBetAction, TimeChipAction, MinBetAction,
      AllInAction, ChangeCameraAction;
  Callback<void(bool)> CallCheckAction, BetAction;
  Callback<void(int, Decimal)> PotBetAction, BBBetAction;

  // The player's two cards, kept in view once folded until the next hand.
  Ref<FoldCards> foldCards;

  bool isCheckBet = false, isCallRaise = false;
  bool canRaise = false, isRaise = false, canBlink = false, amITurnEnd = false, amIDieOrAllin = false;
  bool isPlaying = false;
  bool IsShowBettingUI = true, IsShowdownView = false;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  bool IsHoldem() const { return m_gameType == GAMETYPE::TEXASHOLDEM; }
  void OpenReservePhase();
  void CloseSteps(HoldemState state);
  void OnSliderAmount(Decimal value, bool isTouch);
  void OnClickCallCheck();
  void OnClickBetButton();
  void OnClickPass();
  void OnClickTimeChip();
  void OnClickCustom(int index);
  std::string AmountText(Decimal value) const;
  void SetTextCallValue();
  void LineUpReservesFromTheFold();
  static float KeepTheLabelClearOfTheBox(SceneObject& reserve);
  void SetTextBetValue();
  void PlaySplit(Ref<Text> text, const std::vector<Ref<RectTransform>>& bottomList, bool split, Routine& routine);
  Routine Slide(Ref<Text> text, std::vector<Ref<RectTransform>> bottomList, float target);
  Routine CountDown(bool withDoubleBet);

  GAMETYPE m_gameType = GAMETYPE::TEXASHOLDEM;
  User::BETSTATE m_state = User::BETSTATE::NO;
  std::map<User::BETSTATE, Ref<SceneObject>> m_checkList;
  Decimal m_callValue = -1, m_myBetValue = -1;
  Decimal m_currentReservedBetValue, m_currentReservedCallValue;
  bool m_isBBState = false;
  Decimal m_currentBBValue = 1;
  bool _isFoldBlock = false;
  int timechipMaxCount = 0, m_currentTimeChipCount = 0;
  Tween m_timeChipTween;
  float m_betTimer = 0, m_currentTimer = 0;
  Routine m_BetCrt, m_CallCrt, m_countDown;

  Ref<TableGameBet> m_tableGameBet;
  Ref<RectTransform> m_buttonLayoutGroup;
  BettingButton m_squeezeButton, m_passButton, m_foldButton, m_sameButton, m_doubleButton, m_callCheckButton,
      m_betButton, m_onlyAllInButton, m_minBetButton, m_allInButton, m_timeChipButton;
  BettingButton m_foldReserveButton, m_callCheckReserveButton, m_raiseReserveButton, m_bettingReserveButton;
  Ref<SceneObject> m_foldReserveCheck, m_callCheckReserveCheck, m_raiseCheckReserveCheck, m_betCheckReserveCheck;
  std::vector<Ref<BetCustomButton>> m_betCustomButtons;
  Ref<Text> m_allInText;
  float m_allInOutline = 0;  // the width that the template gives the label's outline, shown while all-in is possible
  Ref<Slider> m_sameBetTimer, m_doubleBetTimer;
  Ref<Text> callValueText, myBetValueText;
  Ref<SceneObject> m_callCurrency, m_betCurrency;
  Ref<Text> m_callCurrencyValue, m_betCurrencyValue;
  std::vector<Ref<RectTransform>> callBottomList, betBottomList;
  Ref<SceneObject> m_effect;
  Ref<Text> m_timeChipCount;
  Ref<Image> m_timeChipCover;
  Ref<TimechipAnimation> timeChipAnimation;
};

}  // namespace quellin
