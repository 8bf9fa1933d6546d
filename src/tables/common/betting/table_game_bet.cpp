/*
 * Turns chip clicks, slider moves and the all-in button into one amount for the betting bar.
 * Clicks change _chipCount, CalculateChipCount derives currentSelectedTotalValue from it, and the
 * slider follows; an amount coming back through SetBySlider lands in _addValue, which
 * RefreshChipCount can split into chips again. startWallet holds the budget from before anything
 * was bet and totalBet what has been bet since, and their difference bounds both the slider and
 * the chip buttons. The game type has to be set before the chip values, and the chip values before
 * a slider range is computed, because each step reads the one before.
 */
#include "tables/common/betting/table_game_bet.h"

#include <algorithm>
#include <memory>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "data/csv/tournament_scripts.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"
#include "tables/common/betting/betting_slider.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "ui/popups/choice_popups.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

constexpr std::string_view kChipScale = "TableGameBet-ChipScale", kPress = "Orl-Button-0";
constexpr std::string_view kCheckBoxFormat = "yyyy/MM/dd HH:mm";
// A held chip repeats at most four times a second. The fade speed is used as an inverse: FadeTotal
// passes 1 / 8 = 0.125 to Stepped.
constexpr float kHoldRepeat = 0.25f, kTotalFadeSpeed = 8;
constexpr Seconds kGuard = 0.5s, kRepeatDelay = 0.5s;

// The animators are optional fields, so a scene without one skips the effect and the button still
// does its work.
void Play(Ref<Animator> animator, std::string_view state) {
  if (animator) animator->Play(state);
}

}  // namespace

REGISTER_COMPONENT(TableGameBet);

void TableGameBet::Describe(Fields& fields) {
  REQUIRED_FIELDS(totalValue, ChipButtons, chipCountText, chipValueText, m_bettingSlider, m_bettingUI);
  OPTIONAL_FIELDS(totalValueBorder, chipAnimator, ChipButtonImage, ChipSelectMask, refreshAnimator, dealAnimator,
                  maxAnimator, clearAnimator, DealButton, DealButtonDeactive, m_background, m_chipsGroup,
                  m_holdemButtonGroup, m_blockBetting);
  fields.Action("OnClickChip", &TableGameBet::OnClickChip);
  fields.Action("PointerDown", &TableGameBet::PointerDown);
  fields.Action("PointerOn", &TableGameBet::PointerOn);
  fields.Action("OnClickRefresh", &TableGameBet::OnClickRefresh);
  fields.Action("OnClickClear", &TableGameBet::OnClickClear);
  fields.Action("OnClickRepeat", &TableGameBet::OnClickRepeat);
  fields.Action("OnClickMax", &TableGameBet::OnClickMax);
}

void TableGameBet::OnCreate() {
  holdemCheckBoxEndTime = ReadCheckBoxEndTime();
  _chipCountOld = {};
  isBet = isDeal = false;
}

// Stored text that is absent or does not parse gives the present moment. ConfirmAllIn wants an end
// time strictly later than its own reading of the clock, so that fallback leads to the question
// being asked.
DateTime TableGameBet::ReadCheckBoxEndTime() {
  const std::string stored = PlayerPrefs::GetString(PlayerPrefs::Key::CheckHoldemAllIn);
  const std::optional<DateTime> time = TryParseExact(stored, kCheckBoxFormat, Culture::Invariant());
  // The stored text carries no time zone. NextMidnightSetting wrote it in UTC, so it is marked as
  // UTC here.
  return time ? time->WithKind(TimeKind::Utc) : DateTime::UtcNow();
}

// Adds what is left of the local day to the UTC time. Nine hours ahead of UTC, 14:30 UTC is 23:30
// local; half an hour remains, so 15:00 UTC is stored. Midnight falls on a whole minute there, so
// a format without seconds loses nothing.
std::string TableGameBet::NextMidnightSetting(DateTime utcNow) {
  const DateTime localNow = utcNow.ToLocalTime();
  const DateTime midnight = utcNow + (localNow.Date().AddDays(1) - localNow);
  return Format(kCheckBoxFormat, midnight, Culture::Invariant());
}

// Set-up

void TableGameBet::SetGameMode(GAMETYPE type) {
  // Has to come first: SetBetValue asks IsHoldem, which reads this field, to choose the rule
  // table.
  currentGameType = type;
  SetBetValue(GameData::Instance()->JoinRoomBetRuleID);
  const bool holdem = IsHoldem();
  GameUtil::SafeActive(m_background, !holdem);
  GameUtil::SafeActive(m_chipsGroup, !holdem);
  GameUtil::SafeActive(m_holdemButtonGroup, holdem && !TableGameBettingUI::IsAnfGame());
}

// An id that the table lacks leaves the previous chip values in place, and the labels are written
// again from those. The hold'em branch leaves betMaxValue alone, since SetBettingSliderValue and
// UpdateSlider take the wallet as the maximum there.
void TableGameBet::SetBetValue(int id) {
  if (!IsHoldem()) {
    const BetRule1Script* rules = GetScript<BetRule1Script>();
    if (const BetRule1ScriptData* rule = rules->GET(id)) {
      BET_VALUE = rules->GetChipsByID(id);
      betMaxValue = rule->max_bet_amount;
    }
  } else if (const std::optional<BetRule2ScriptData> rule = GameData::Instance()->BetRuleScript.GET(id)) {
    BET_VALUE = GameData::Instance()->BetRuleScript.GetChipsByID(id);
    m_bettingSlider->SetHoldemBaseChip(BET_VALUE[0]);
  }
  ShowChipValues();
}

void TableGameBet::SetTournamentBetValue(int type, int level) {
  if (GameData::Instance()->PlayTournament()) {
    BET_VALUE = GetScript<TournamentBlindScript>()->GET_CHIPS_LIST(type, level);
    ShowChipValues();
  }
  m_bettingSlider->SetHoldemBaseChip(BET_VALUE[0]);
}

void TableGameBet::ShowChipValues() {
  // Stops at the shorter of the two lists, so a panel may have fewer labels than there are chip
  // values.
  for (size_t i = 0; i < chipValueText.size() && i < BET_VALUE.size(); ++i)
    chipValueText[i]->SetText(ClientCoinManager::ConvertCoinToString(BET_VALUE[i]));
}

void TableGameBet::ActiveBettingSlider(bool isActive) {
  m_bettingSlider->SetActive(isActive);
  // Opening recomputes the range, so a wallet that changed while the slider was closed is taken
  // into account.
  if (isActive) SetBettingSliderValue(0, true);
}

// The slider

void TableGameBet::OnChangedValueBettingSlider(Callback<void(Decimal, bool)> action) {
  m_bettingSlider->OnChangedValueBettingSlider(std::move(action));
}
void TableGameBet::SetCanControlBettingSlider(bool canControl) {
  m_bettingSlider->SetCanControlBettingSlider(canControl);
}
bool TableGameBet::IsActivateBettingSlider() const { return m_bettingSlider->IsActivateBettingSlider(); }
bool TableGameBet::IsBettingSliderOpen() const {
  return m_bettingSlider->IsActiveInHierarchy() && IsActivateBettingSlider() &&
         !(m_blockBetting && m_blockBetting->IsActive());
}
float TableGameBet::GetBettingSliderMinValue() const { return m_bettingSlider->GetMinValue(); }
Decimal TableGameBet::GetBettingSLiderCurValue() const { return m_bettingSlider->GetCurValue(); }

// Reading

Decimal TableGameBet::GetTotalValue() const { return totalValue->GetText().empty() ? 0 : currentSelectedTotalValue; }

// Counts chips alone: an amount chosen on the slider is not in it until SetTotalValueChips has
// turned it into counts. Two chips of 100 and one of 500 give 700.
Decimal TableGameBet::GetTotalBetValue() const {
  Decimal total;
  for (size_t i = 0; i < BET_VALUE.size(); ++i) total += BET_VALUE[i] * _chipCount[i];
  return total;
}

Decimal TableGameBet::GetBBValue() const {
  const Decimal bb = m_bettingUI->CurrentBBValue();
  // UpdateTotalValue divides by this, so a big blind of zero is replaced by 1.
  return bb == 0 ? Decimal(1) : bb;
}

Decimal TableGameBet::Wallet() const {
  // Until FindMaxBetValue is set, the hold'em wallet reads as zero.
  if (IsHoldem()) return FindMaxBetValue ? FindMaxBetValue() : Decimal();
  return GameMaster::Instance()->wallet->GetWalletCoin(WalletKind::Baccarat);
}

bool TableGameBet::IsTableGameBetActive() const { return m_bettingUI->IsShowBettingUI; }

void TableGameBet::SetAddValue(Decimal value) {
  _addValue = value;
  Debug::Log("addValue: {}", value.ToString());
}

// Building a bet

void TableGameBet::OnClickChip(int index) {
  // OnLateUpdate passes on whatever index PointerDown stored, so the range is tested here rather
  // than by the callers.
  if (!IsTableGameBetActive() || index < 0 || index >= std::ssize(BET_VALUE)) return;
  // The last chip has no count limit, because CalculateChipCount has no higher chip to change it
  // into. The others stop at BET_COUNT_MAX.
  if (index < std::ssize(BET_VALUE) - 1 && _chipCount[index] >= BET_COUNT_MAX) return;
  // The limits are tested on the total as it would be after the click and before any count
  // changes, so a refused click leaves no trace. With 900 chosen and a limit of 1,000, a chip of
  // 100 is accepted and one of 500 is not.
  const Decimal next = GetTotalBetValue() + BET_VALUE[index];
  if (Wallet() < next) return;
  if (betMaxValue != -1 && betMaxValue < next) return;
  _chipCount[index] += 1;
  SoundManager::Instance()->PlayFX(SOUND_TYPE::FX_ChipsClick);
  PlayScale(index);
  // Must run before the slider is moved, since it recomputes the total that the slider is given.
  CalculateChipCount();
  m_bettingSlider->UpdateSlider(currentSelectedTotalValue);
  if (OnClickChipAction) OnClickChipAction(true);
}

void TableGameBet::PlayScale(int index) {
  if (index < std::ssize(chipAnimator)) Play(chipAnimator[index], kChipScale);
}

void TableGameBet::CalculateChipCount() {
  const std::vector<Decimal>& room = GameData::Instance()->JoinRoomChips;
  Decimal total;
  for (size_t index = 0; index < BET_VALUE.size(); ++index) {
    // Changes small chips into the next kind once they are worth one of it. With room chips of 100
    // and 500, the fifth 100 makes 500 <= 100 * 5, so five leave this count and one joins the
    // next. The loop runs upwards, so a chip gained here can complete the next change in the same
    // pass. The test for a positive value also guards the division.
    if (index + 1 < BET_VALUE.size() && index + 1 < room.size() && room[index] > 0 &&
        room[index + 1] <= room[index] * _chipCount[index]) {
      _chipCount[index] -= (room[index + 1] / room[index]).Truncate();
      _chipCount[index + 1] += 1;
      PlayScale(static_cast<int>(index) + 1);
    }
    // Added after the change for this index. A change touches this count and the next one, which
    // is still to be added, so the sum matches the final counts.
    total += BET_VALUE[index] * _chipCount[index];
    ShowCount(static_cast<int>(index), _chipCount[index] != 0);
  }
  currentSelectedTotalValue = total;
}

void TableGameBet::ShowCount(int index, bool isShown) {
  if (index >= std::ssize(chipCountText)) return;
  chipCountText[index]->SetText(_chipCount[index].Truncate().ToString());
  // The label's parent is switched, so whatever is drawn around the number appears and disappears
  // with it.
  chipCountText[index]->Object()->Parent()->SetActive(isShown);
  if (index < std::ssize(ChipSelectMask) && ChipSelectMask[index]) ChipSelectMask[index]->SetActive(isShown);
}

void TableGameBet::PointerDown(int index) {
  _pointerDownIndex = index;
  isPointerDown = true;
}

void TableGameBet::PointerOn() {
  isPointerDown = false;
  _pointerDownIndex = -1;
  // A full cooldown makes the next press count at the first late update instead of after a quarter
  // of a second. OnLateUpdate then sets it to zero, and further chips come at the kHoldRepeat pace
  // while the pointer stays down.
  _pointerDownCool = 1;
}

void TableGameBet::OnLateUpdate() {
  if (_pointerDownCool < 1) _pointerDownCool += Time::Delta();
  if (isPointerDown && _pointerDownCool >= kHoldRepeat) {
    _pointerDownCool = 0;
    OnClickChip(_pointerDownIndex);
  }
}

// Clears the counts, then rebuilds them from _addValue if the total is to be shown. The rebuild
// has to precede UpdateTotalValue, which displays the total that the rebuild sets.
void TableGameBet::RefreshChipCount(bool update, bool isTotalValueActive, bool isShowChipCount) {
  _chipCount = {};
  for (size_t i = 0; i < chipCountText.size(); ++i) ShowCount(static_cast<int>(i), false);
  if (isTotalValueActive) SetTotalValueChips(isShowChipCount);
  if (update) UpdateTotalValue(isTotalValueActive);
  if (currentGameType == GAMETYPE::BACCARA || currentGameType == GAMETYPE::BACCARA_MULTI) {
    setButtonIntertableUpdate();
  } else {
    SetButtonInteractable(0);
  }
}

// Splits _addValue from the highest index down. With chips of 100, 500 and 1,000, an amount of
// 1,750 gives one 1,000, one 500 and two 100s. The last 50 fits no chip, so
// currentSelectedTotalValue becomes 1,700. A zero amount skips the loop and gives a total of zero.
void TableGameBet::SetTotalValueChips(bool isShowChipCount) {
  Decimal remaining = _addValue, total;
  for (int i = static_cast<int>(BET_VALUE.size()) - 1; i >= 0 && remaining != 0; --i) {
    if (BET_VALUE[i] <= 0) continue;
    const Decimal count = (remaining / BET_VALUE[i]).Truncate();
    // Skipping a zero count also keeps the remainder below from dividing by zero.
    if (count == 0) continue;
    remaining = remaining % (BET_VALUE[i] * count);
    total += BET_VALUE[i] * count;
    _chipCount[i] = count;
    if (isShowChipCount) ShowCount(i, true);
  }
  Debug::Log("[BET_LOG] addValue {} value {}", _addValue.ToString(), total.ToString());
  currentSelectedTotalValue = total;
}

void TableGameBet::UpdateTotalValue(bool isActive) {
  if (!IsActiveInHierarchy()) return;
  Debug::Log("[BET_LOG] currentSelectedTotalValue : {}", currentSelectedTotalValue.ToString());
  const Ref<SceneObject> box = totalValue->Object()->Parent();
  if (currentSelectedTotalValue > 0 && isActive) {
    totalValue->SetText(IsHoldem()
                            ? ClientCoinManager::ConvertCoinToBBString(currentSelectedTotalValue / GetBBValue(), 2)
                            : ClientCoinManager::ConvertCoinToString(currentSelectedTotalValue));
    // A fade starts when the box has to appear or disappear; while it is up, a new amount just
    // replaces the text.
    if (!box->IsActive()) Restart(m_totalFade, FadeTotal(true));
  } else if (box->IsActive()) {
    Restart(m_totalFade, FadeTotal(false));
  }
}

Routine TableGameBet::FadeTotal(bool isIn) {
  const Ref<SceneObject> box = totalValue->Object()->Parent();
  box->SetActive(true);
  co_await Stepped(1 / kTotalFadeSpeed, [this, isIn](float done) {
    const float alpha = isIn ? done : 1 - done;
    totalValue->SetAlpha(alpha);
    if (totalValueBorder) totalValueBorder->SetAlpha(alpha);
  });
  // The box is hidden after the last step, because an inactive box could not show the fade.
  if (!isIn) box->SetActive(false);
}

void TableGameBet::SetChipClear(bool isBetOnTable) {
  _chipCountOld = _chipCount;
  SetAddValue(0);
  m_bettingSlider->UpdateSliderValue(0, false, true);
  // OnClickClear acts only while this is set.
  isBet = isBetOnTable;
  m_bettingUI->SwapPassOrBet(isBetOnTable);
}

void TableGameBet::Hide() {
  if (!m_bettingUI->IsShowBettingUI) return;
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("Hide");
  // Passing false for the total keeps _addValue and fades the amount out instead of rebuilding
  // chips from it.
  RefreshChipCount(true, false, true);
}

// Betting is blocked when the player's turn is over, by an action or the clock: an all-in question asked in that
// turn goes with it, for its answer would no longer be the player's move.
void TableGameBet::BlockBetting(bool needBlock) {
  GameUtil::SafeActive(m_blockBetting, needBlock);
  if (needBlock) WithdrawAllInQuestion();
}

void TableGameBet::WithdrawAllInQuestion() {
  if (holdemCheckBoxPopup) PopupManager::Instance()->WithdrawPopup(holdemCheckBoxPopup);
}

// Buttons

Routine TableGameBet::Guard() {
  // Whatever sets isButtonClicked must also restart this wait, or the refresh, clear and max
  // buttons would stay deaf.
  co_await Delay(kGuard);
  isButtonClicked = false;
}

void TableGameBet::OnClickRefresh() {
  if (!IsTableGameBetActive() || isButtonClicked) return;
  isButtonClicked = true;
  // GetTotalValue reads an empty text as zero, whatever the stored total is.
  totalValue->SetText("");
  Play(refreshAnimator, kPress);
  RefreshChipCount(true, true, true);
  if (OnClickRefreshChipAction) OnClickRefreshChipAction();
  Restart(m_guard, Guard());
  m_bettingSlider->RefreshSlider();
}

void TableGameBet::OnClickClear() {
  if (!isBet || isButtonClicked) return;
  isDeal = false;
  isButtonClicked = true;
  totalBet = 0;
  Play(clearAnimator, kPress);
  if (OnClickBetCancelAction) OnClickBetCancelAction();
  m_bettingUI->SwapPassOrBet(false);
  Restart(m_guard, Guard());
  // With totalBet back at zero, the chips are offered against the whole of startWallet again.
  setButtonIntertableUpdate();
}

void TableGameBet::OnClickRepeat() {
  // A click while the routine still waits is dropped, so one run reports one time.
  if (!m_coBet.IsRunning()) m_coBet = Start(Repeat());
}

Routine TableGameBet::Repeat() {
  if (!IsTableGameBetActive()) co_return;
  isDeal = true;
  if (!IsHoldem()) {
    m_bettingSlider->UpdateSlider(0);
    m_bettingUI->SwapPassOrBet(false);
  }
  Play(dealAnimator, kPress);
  co_await Delay(kRepeatDelay);
  if (OnClickChipAction) OnClickChipAction(false);
  if (IsHoldem()) {
    // The range is rebuilt from the remembered minimum first; the zero that follows then means
    // that minimum.
    SetDefaultBettingValue(firstSetValue, true);
    m_bettingSlider->UpdateSlider(0);
  }
}

void TableGameBet::OnClickMax() {
  if (!IsTableGameBetActive() || isButtonClicked) return;
  if (!IsHoldem()) {
    isButtonClicked = true;
    // The lower of limit and wallet counts: a limit of 5,000 with 3,200 in the wallet gives 3,200,
    // and a limit of -1 gives the whole wallet.
    SetAddValue(betMaxValue == -1 ? Wallet() : std::min(betMaxValue, Wallet()));
    m_bettingSlider->UpdateSlider(_addValue);
    m_bettingUI->UpdateMyBetValue(_addValue, false, true);
    if (OnClickChipAction) OnClickChipAction(true);
    Play(maxAnimator, kPress);
    Restart(m_guard, Guard());
    return;
  }
  if (OnPressMaxAction) OnPressMaxAction();
  // Cancelling does not put the old amount back: the bar and the slider are set to the whole
  // wallet, and OnClickMaxAction is not run.
  ConfirmAllIn({this, &TableGameBet::GoAllIn}, {this, [this] {
                                                  isButtonClicked = false;
                                                  m_bettingUI->UpdateMyBetValue(Wallet(), false, true);
                                                  m_bettingSlider->UpdateSlider(Wallet());
                                                }});
}

void TableGameBet::ConfirmAllIn(Callback<> allIn, Callback<> cancel, AllInSparing sparing) {
  if (holdemCheckBoxEndTime > DateTime::UtcNow()) return allIn();
  // Shared by the two popup callbacks, which run after this function has returned and so cannot
  // refer to a local variable.
  auto ticked = std::make_shared<bool>(false);
  const Ref<PopupCheckBox> popup = PopupManager::Instance()->ShowPopup<PopupCheckBox>(
      POPUP_TYPE::HoldemAllInCheckBox,
      {this,
       [this, ticked, allIn, sparing] {
         if (*ticked || sparing == AllInSparing::AnyOk)
           PlayerPrefs::SetString(PlayerPrefs::Key::CheckHoldemAllIn, NextMidnightSetting(DateTime::UtcNow()));
         // Read back from the setting instead of being assumed, so an OK that stored nothing
         // leaves the question in force for the next all-in.
         holdemCheckBoxEndTime = ReadCheckBoxEndTime();
         allIn();
       }},
      {this, [cancel] {
         if (cancel) cancel();
       }});
  if (!popup) return;
  popup->OnCheck = {this, [ticked](bool isChecked) { *ticked = isChecked; }};
  holdemCheckBoxPopup = popup;
}

void TableGameBet::GoAllIn() {
  isButtonClicked = true;
  if (DealButton) DealButton->SetInteractable(true);
  GameUtil::SafeActive(DealButtonDeactive, false);
  if (OnClickMaxAction) OnClickMaxAction();
  Play(maxAnimator, kPress);
  Restart(m_guard, Guard());
}

// The slider's range

void TableGameBet::SetDefaultBettingValue(Decimal value, bool isSliderHandleMove) {
  // The amount is cut to the wallet but the minimum is remembered uncut: with 250 left and a value
  // of 400, _addValue is 250 and firstSetValue 400.
  SetAddValue(value > Wallet() ? Wallet() : value);
  firstSetValue = value;
  SetBettingSliderValue(0, isSliderHandleMove);
}

void TableGameBet::ForgetBettingValue(Decimal value) {
  firstSetValue = value;
  m_bettingSlider->ForgetAmount();
}

void TableGameBet::SetBettingSliderValue(Decimal minusCoin, bool isSliderHandleMove) {
  // The budget is taken only while nothing has been bet, so later calls keep measuring from the
  // same start: 1,000 at first and 300 bet leave 700 for the slider.
  if (totalBet <= 0) startWallet = Wallet() - minusCoin;
  if (startWallet < 0) startWallet = 0;
  const Decimal myMaxCoin = startWallet - totalBet;
  m_bettingSlider->InitMinMaxValue(firstSetValue, IsHoldem() ? Wallet() : betMaxValue, BET_VALUE[0], myMaxCoin,
                                   isSliderHandleMove);
}

void TableGameBet::UpdateSlider(Decimal totalBettingWallet, bool isReset) {
  totalBet = totalBettingWallet;
  const Decimal myMaxCoin = isReset ? startWallet : startWallet - totalBettingWallet;
  if (startWallet < myMaxCoin) startWallet = myMaxCoin;
  m_bettingSlider->UpdateMaxCoin(IsHoldem() ? Wallet() : betMaxValue, myMaxCoin);
  // Reads startWallet and totalBet, so it has to follow their update above.
  setButtonIntertableUpdate();
}

void TableGameBet::SetBettingValue(Decimal value) { m_bettingSlider->UpdateSlider(value); }

void TableGameBet::SetBySlider(Decimal value) {
  SetAddValue(value);
  // At hold'em the amount is just kept until the player acts; elsewhere each report counts as a
  // chip action, with false for an empty bet.
  if (!IsHoldem() && OnClickChipAction) OnClickChipAction(value > 0);
}

// Which chips may be clicked

void TableGameBet::SetInteractableFrom(Decimal rest) {
  // A chip is usable if the rest pays for at least one: 450 left allows a 100 and refuses a 500. A
  // chip value of zero is treated as 1 to keep the division valid.
  for (size_t i = 0; i < ChipButtons.size() && i < BET_VALUE.size(); ++i) {
    const Decimal value = BET_VALUE[i] > 0 ? BET_VALUE[i] : Decimal(1);
    const bool usable = rest / value >= 1;
    ChipButtons[i]->SetInteractable(usable);
    if (i < ChipButtonImage.size() && ChipButtonImage[i]) ChipButtonImage[i]->SetActive(!usable);
  }
}

void TableGameBet::SetButtonInteractable(Decimal consumeCoin) {
  // Measured from the wallet as it is now, while the two methods below start from the budget in
  // startWallet. Consuming more than the wallet holds counts as having nothing left.
  SetInteractableFrom(std::max(Wallet() - consumeCoin, Decimal()));
}
void TableGameBet::setButtonIntertableUpdate() { SetInteractableFrom(startWallet - totalBet); }
// Leaves totalBet out, as if the chips on the table had been taken back.
void TableGameBet::setButtonInteractableToClear() { SetInteractableFrom(startWallet); }

}  // namespace quellin
