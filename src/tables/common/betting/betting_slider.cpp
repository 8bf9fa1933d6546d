/*
 * Translates between slider positions and bet amounts and passes the chosen amount to the table's
 * bet. InitMinMaxValue has to supply the limits and the chip unit first. After that a position
 * goes through UpdateSliderValue and an exact amount through UpdateSlider, and both end in Take,
 * which stores the amount, hands it to m_tableGameBet and refreshes the chip count.
 */
#include "tables/common/betting/betting_slider.h"

#include <algorithm>

#include "app/game_data.h"
#include "core/debug.h"
#include "engine/widgets/slider.h"
#include "net/models/game_kinds.h"
#include "tables/common/betting/table_game_bet.h"

namespace quellin {

REGISTER_COMPONENT(BettingSlider);

void BettingSlider::Describe(Fields& fields) { REQUIRED_FIELDS(m_tableGameBet, m_slider); }

void BettingSlider::OnCreate() {
  m_slider->ValueChanged.Clear();
  m_slider->ValueChanged.Add(this, &BettingSlider::OnSliderMoved);
}

void BettingSlider::OnDestroy() {
  if (m_slider) m_slider->ValueChanged.Remove(this, &BettingSlider::OnSliderMoved);
}

bool BettingSlider::IsHoldem() const { return m_tableGameBet->currentGameType == GAMETYPE::TEXASHOLDEM; }

Decimal BettingSlider::BB() const { return m_tableGameBet->GetBBValue(); }

// Hold'em counts in tenths of a big blind: 50 at a blind of 20 is position 25. Other games count
// chip units: 500 in units of 100 is position 5.
float BettingSlider::Position(Decimal amount) const {
  if (IsHoldem()) return (amount * 10 / BB()).ToFloat();
  return m_minChip > 0 ? (amount / m_minChip).ToFloat() : 0;
}

Decimal BettingSlider::AmountAt(float position) const {
  if (!IsHoldem()) return (Decimal(position).Truncate() * m_minChip);
  Decimal raw = Decimal(position) * BB() * 0.1_dec;
  if (GameData::Instance()->PlayTournament()) raw = raw.Round();
  // Cuts down to whole chip units: position 25 at a blind of 20 is 50, which in units of 20
  // becomes 40. The minimum is applied afterwards, so the result can be a minimum that is no
  // multiple of the unit.
  Decimal amount = m_minChip > 0 ? (raw / m_minChip).Truncate() * m_minChip : raw;
  // Below one chip unit the player has pushed the whole stack.
  if (amount > m_maxBetValue || amount == 0) return m_maxBetValue;
  // A position is a float, so the lowest one may come out a little under the minimum raise.
  return std::max(amount, m_minBetValue);
}

void BettingSlider::UpdateSliderValue(float value, bool isChangeSlider, bool) {
  m_slider->SetValueSilently(value);
  Debug::Log("[BET_LOG] value :{} m_maxBetValue {}", value, m_maxBetValue.ToString());
  // At the lowest position Hold'em takes the stored minimum instead of working it out from the
  // float. A stack smaller than the minimum raise caps it, so a minimum of 100 with 60 left gives
  // 60.
  const bool atMinimum = value <= m_slider->MinValue() && m_minBetValue > 0;
  Take(atMinimum && IsHoldem() ? std::min(m_minBetValue, m_maxBetValue) : AmountAt(value), isChangeSlider);
}

void BettingSlider::Take(Decimal amount, bool isChangeSlider) {
  m_currentValue.SetValue(amount);
  m_tableGameBet->SetBySlider(amount);
  m_tableGameBet->RefreshChipCount(true, true, !isChangeSlider);
}

void BettingSlider::InitMinMaxValue(Decimal min, Decimal max, Decimal minChip, Decimal myMaxCoin,
                                    bool isSliderHandleMove) {
  // The unit and the minimum go in before UpdateMaxCoin, which does nothing while the unit is 0
  // and needs it to compute positions.
  m_minChip = minChip;
  m_minBetValue = min;
  UpdateMaxCoin(max, myMaxCoin);
  Debug::Log("GetBBValue : {}", BB().ToString());
  Debug::Log("[BET_LOG]m_minBetValue : {}", min.ToString());
  // The upper end is kept from falling below the lower: a minimum at position 40 with a stack at
  // 25 gives the range 40 to 40.
  m_slider->SetRange(min == 0 ? 0 : Position(min), std::max(m_slider->MaxValue(), min == 0 ? 0 : Position(min)));
  // An amount already chosen survives new limits while it still reaches the minimum, unless the
  // caller asks for the handle to move.
  if (!isSliderHandleMove && min <= m_currentValue.Value()) return;
  UpdateSliderValue(m_slider->MinValue(), false, true);
}

void BettingSlider::UpdateMaxCoin(Decimal max, Decimal myMaxCoin) {
  if (m_minChip == 0) return;
  m_maxBetValue = std::min(myMaxCoin, max);
  // The lower end gives way when the new maximum lies below it, so the range never turns round.
  m_slider->SetRange(std::min(m_slider->MinValue(), Position(m_maxBetValue)), Position(m_maxBetValue));
  Debug::Log("[BET_LOG] max {} myMaxCoin :{} m_minChip {} m_slider.maxValue : {}", max.ToString(), myMaxCoin.ToString(),
             m_minChip.ToString(), m_slider->MaxValue());
}

void BettingSlider::SetHoldemBaseChip(Decimal chip1) {
  // A unit of 0 would make UpdateMaxCoin return early, so 1 stands in for it.
  m_minChip = chip1 == 0 ? Decimal(1) : chip1;
  UpdateSliderValue(0, false, true);
  // The next range puts both ends in the table's own unit again.
  m_slider->SetRange(m_minBetValue == 0 ? 0 : Position(m_minBetValue), Position(m_maxBetValue));
}

void BettingSlider::UpdateSlider(Decimal value) {
  if (value == m_currentValue.Value()) return m_tableGameBet->RefreshChipCount(true, true, true);
  if (value <= 0) return UpdateSliderValue(m_slider->MinValue(), false, true);
  // std::clamp needs its lower bound no higher than its upper. With a minimum of 100 and a maximum
  // of 60 both become 60, and the bet is the whole 60.
  const Decimal amount = std::clamp(value, std::min(m_minBetValue, m_maxBetValue), m_maxBetValue);
  // The handle only follows here, and the amount is taken as given instead of being read back
  // through AmountAt. With units of 20, an amount of 50 within the limits stays 50 and is not cut
  // to 40.
  m_slider->SetValueSilently(std::min(m_slider->MaxValue(), Position(amount)));
  Take(amount, false);
}

// Skips Take, so the bet held by m_tableGameBet is not set from here.
void BettingSlider::ForgetAmount() {
  m_slider->SetValueSilently(m_slider->MinValue());
  m_currentValue.SetValue(0);
}

void BettingSlider::RefreshSlider() {
  m_currentValue.SetValue(m_minBetValue);
  UpdateSliderValue(m_slider->MinValue(), false, true);
}

void BettingSlider::SetCanControlBettingSlider(bool canControl) { m_slider->SetInteractable(canControl); }

bool BettingSlider::IsActivateBettingSlider() const { return m_slider->IsInteractable(); }

void BettingSlider::OnChangedValueBettingSlider(Callback<void(Decimal, bool)> action) {
  sliderAction = std::move(action);
  m_currentValue.AddReact({this, &BettingSlider::Notify});
}

void BettingSlider::Notify(const Decimal& amount) {
  // Until a range is set there is no amount.
  if (amount == Decimal::MaxValue()) return;
  if (sliderAction && m_slider) sliderAction(amount, IsActivateBettingSlider());
}

}  // namespace quellin
