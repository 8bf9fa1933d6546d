#pragma once

#include "core/reactive/reactive_property.h"
#include "engine/base/decimal.h"
#include "engine/scene/component.h"

namespace quellin {

class Slider;
class TableGameBet;

// Turns the slider under the chip panel into a bet and back. At hold'em a position counts tenths of a big blind and
// gives whole chip units; an amount under one unit means the whole stack.
//
// Amounts that code sets, and the minimum, are kept exactly: the slider only shows them. Only a position that the
// player chose is turned into an amount, and that is never below the minimum.
class BettingSlider final : public Component {
 public:
  void Describe(Fields& fields) override;

  // At hold'em `max` is the stack; `myMaxCoin` is what is left to bet.
  void InitMinMaxValue(Decimal min, Decimal max, Decimal minChip, Decimal myMaxCoin, bool isSliderHandleMove);
  void UpdateMaxCoin(Decimal max, Decimal myMaxCoin);
  void SetHoldemBaseChip(Decimal chip1);
  // Moves to an amount, which stays as it is within the range. 0 is the minimum.
  void UpdateSlider(Decimal value);
  // A position, as the player may set it.
  void UpdateSliderValue(float value, bool isChangeSlider, bool isSliderHandleMove);
  void RefreshSlider();
  // No amount is held any more, and the handle is back at the start: the next range puts the slider at its minimum.
  void ForgetAmount();

  void SetCanControlBettingSlider(bool canControl);
  bool IsActivateBettingSlider() const;
  // Called at once, and with every new amount: the amount, and whether the player can move the slider.
  void OnChangedValueBettingSlider(Callback<void(Decimal, bool)> action);

  float GetMinValue() const { return m_minBetValue.ToFloat(); }
  Decimal GetMinBetValue() const { return m_minBetValue; }
  Decimal GetMaxBetValue() const { return m_maxBetValue; }
  Decimal GetCurValue() const { return m_currentValue.Value(); }
  Ref<Slider> GetSlider() const { return m_slider; }

 private:
  void OnCreate() override;
  void OnDestroy() override;
  bool IsHoldem() const;
  Decimal BB() const;
  // Of an amount.
  float Position(Decimal amount) const;
  // Of a position that the player chose.
  Decimal AmountAt(float position) const;
  void Take(Decimal amount, bool isChangeSlider);
  void OnSliderMoved(float position) { UpdateSliderValue(position, true, true); }
  void Notify(const Decimal& amount);

  Ref<TableGameBet> m_tableGameBet;
  Ref<Slider> m_slider;
  Decimal m_minChip, m_minBetValue, m_maxBetValue;
  ReactiveProperty<Decimal> m_currentValue{Decimal::MaxValue()};
  Callback<void(Decimal, bool)> sliderAction;
};

}  // namespace quellin
