#pragma once

#include <array>
#include <vector>

#include "core/cache_object.h"
#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "net/models/game_kinds.h"

namespace quellin {

class Animator;
class BettingSlider;
class Button;
class Image;
class PopupBase;
class Slider;
class TableGameBettingUI;
class Text;

// The chip panel under the betting bar. At baccarat and blackjack a bet is built from chips, each click adding one
// and five of a kind making the next; at hold'em the chips are hidden and the panel carries the slider, shows the
// amount in big blinds, and goes all-in after a confirmation that may be put off until midnight.
// It sends nothing: it reports through its callbacks.
class TableGameBet final : public CacheObject {
 public:
  static constexpr int BET_COUNT_MAX = 10;
  using Values = std::array<Decimal, 5>;

  void Describe(Fields& fields) override;

  // Set-up
  void SetGameMode(GAMETYPE type);
  void SetBetValue(int id);
  void SetTournamentBetValue(int type, int level);
  void ActiveBettingSlider(bool isActive);

  // The slider
  void OnChangedValueBettingSlider(Callback<void(Decimal, bool)> action);
  void SetCanControlBettingSlider(bool canControl);
  bool IsActivateBettingSlider() const;
  // The slider is shown and takes a drag: the player may move it, and betting is not blocked over it.
  bool IsBettingSliderOpen() const;
  float GetBettingSliderMinValue() const;
  Decimal GetBettingSLiderCurValue() const;
  Ref<BettingSlider> GetBettingSlider() const { return m_bettingSlider; }

  // Reading
  Decimal GetTotalValue() const;
  Decimal GetTotalBetValue() const;
  Decimal GetAddBettingValue() const { return _addValue; }
  const Values& GetChipCount() const { return _chipCount; }
  Decimal GetBBValue() const;
  // What the player can still bet: at hold'em the canvas says; elsewhere the table's coin.
  Decimal Wallet() const;
  bool IsTableGameBetActive() const;

  // Building and clearing a bet
  void OnClickChip(int index);
  void PointerDown(int index);
  void PointerOn();
  void RefreshChipCount(bool update, bool isTotalValueActive, bool isShowChipCount);
  void SetChipClear(bool isBetOnTable);
  void Hide();
  void BetEnd() { totalBet = 0; }
  void BlockBetting(bool needBlock);
  void OnClickRefresh();
  void OnClickClear();
  void OnClickRepeat();
  void OnClickMax();

  // The slider's range
  void SetDefaultBettingValue(Decimal value, bool isSliderHandleMove);
  // A hand is over: what it offered is forgotten, and the next recomputation of the slider starts from `value`.
  void ForgetBettingValue(Decimal value);
  void SetBettingSliderValue(Decimal minusCoin, bool isSliderHandleMove);
  void UpdateSlider(Decimal totalBettingWallet, bool isReset);
  void SetBettingValue(Decimal value);
  // The slider reports its amount.
  void SetBySlider(Decimal value);

  // Which chips may be clicked
  void SetButtonInteractable(Decimal consumeCoin);
  void setButtonIntertableUpdate();
  void setButtonInteractableToClear();

  // Until when the hold'em all-in needs no confirmation; the canvas asks the same before an all-in call.
  void SetHoldemCheckBoxEndTime(DateTime endTime) { holdemCheckBoxEndTime = endTime; }
  DateTime HoldemCheckBoxEndTime() const { return holdemCheckBoxEndTime; }
  // The next local midnight, in UTC, as the setting stores it.
  static std::string NextMidnightSetting(DateTime utcNow);
  static DateTime ReadCheckBoxEndTime();
  // What spares the player the question for the rest of the local day: OK with the box ticked for the panel's own
  // all-in, any OK for the canvas's call of every chip.
  enum class AllInSparing { TickedOk, AnyOk };
  // Runs `allIn` at once while no confirmation is needed, else once the player confirms.
  void ConfirmAllIn(Callback<> allIn, Callback<> cancel = {}, AllInSparing sparing = AllInSparing::TickedOk);
  // Takes back an all-in question still open, unanswered.
  void WithdrawAllInQuestion();

  Values BET_VALUE{};
  GAMETYPE currentGameType = GAMETYPE::BACCARA;
  Decimal betMaxValue = -1;  // none
  Decimal startWallet, totalBet, firstSetValue;
  bool isBet = false, isDeal = false;

  Callback<void(bool)> OnClickChipAction;
  Callback<> OnClickBetCancelAction, OnClickRefreshChipAction, OnClickMaxAction;
  // The hold'em all-in pressed, before its question is answered.
  Callback<> OnPressMaxAction;
  Callback<Decimal()> FindMaxBetValue;

  Ref<SceneObject> HoldemButtonGroup() const { return m_holdemButtonGroup; }

 private:
  void OnCreate() override;
  void OnLateUpdate() override;

  bool IsHoldem() const { return currentGameType == GAMETYPE::TEXASHOLDEM; }
  void SetAddValue(Decimal value);
  void ShowChipValues();
  void CalculateChipCount();
  void ShowCount(int index, bool isShown);
  void SetTotalValueChips(bool isShowChipCount);
  void UpdateTotalValue(bool isActive);
  void SetInteractableFrom(Decimal rest);
  void PlayScale(int index);
  Routine FadeTotal(bool isIn);
  Routine Guard();
  Routine Repeat();
  Task<> Max();
  void GoAllIn();

  Values _chipCount{}, _chipCountOld{};
  Decimal _addValue;
  Decimal currentSelectedTotalValue = -1;
  bool isButtonClicked = false;
  bool isPointerDown = false;
  int _pointerDownIndex = -1;
  float _pointerDownCool = 1;
  DateTime holdemCheckBoxEndTime;
  Ref<PopupBase> holdemCheckBoxPopup;
  Routine m_coBet, m_guard, m_totalFade;

  Ref<Text> totalValue;
  Ref<Image> totalValueBorder;
  std::vector<Ref<Animator>> chipAnimator;
  std::vector<Ref<Text>> chipCountText, chipValueText;
  std::vector<Ref<Button>> ChipButtons;
  std::vector<Ref<SceneObject>> ChipButtonImage, ChipSelectMask;
  Ref<Animator> refreshAnimator, dealAnimator, maxAnimator, clearAnimator;
  Ref<Button> DealButton;
  Ref<SceneObject> DealButtonDeactive;
  Ref<SceneObject> m_background, m_chipsGroup, m_holdemButtonGroup, m_blockBetting;
  Ref<BettingSlider> m_bettingSlider;
  Ref<TableGameBettingUI> m_bettingUI;
};

}  // namespace quellin
