/*
 * Lets the player pick an amount between two bounds with a slider, a text field or two end
 * buttons, and hands it to the opener on confirmation. Slider moves and both buttons end in
 * OnEdited, which clamps the amount, stores it and redraws both widgets. Init only fills the
 * labels; InitBetRule must follow, as it sets the bounds and starts listening to the widgets.
 */
#include "slots/engine/division/popup_buy_in_slot.h"

#include "core/debug.h"
#include "core/text/amounts.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"

namespace quellin {

REGISTER_COMPONENT(PopupBuyInSlot);

void PopupBuyInSlot::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(_buyInTitle, _yesText, _noText, _minBuyIn, _maxBuyIn, _currentBuyIn, _buyInSlider);
  OPTIONAL_FIELDS(_animator);
  fields.Action("OnClickBuyInMIN", &PopupBuyInSlot::OnClickBuyInMIN);
  fields.Action("OnClickBuyInMAX", &PopupBuyInSlot::OnClickBuyInMAX);
}

void PopupBuyInSlot::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  if (_animator) _animator->Play("Show", 0);
  _buyInTitle->SetText(Lang::GET_UI(property.Title_String));
  _yesText->SetText(Lang::GET_UI(property.ButtonYes_String));
  _noText->SetText(Lang::GET_UI(property.ButtonNo_String));
}

// May run again with new bounds, where minValue must not exceed maxValue. An amount already chosen
// is kept if it still fits: 500 under bounds of 0 to 300 becomes 300.
void PopupBuyInSlot::InitBetRule(Decimal minValue, Decimal maxValue) {
  _minBuyInValue = minValue;
  _maxBuyInValue = maxValue;
  _minBuyIn->SetText(CalculateLongChips::ConvertChipsToString(minValue, true));
  _maxBuyIn->SetText(CalculateLongChips::ConvertChipsToString(maxValue, true));
  _buyInSlider->SetRange(minValue.ToFloat(), maxValue.ToFloat());
  _currentBuyInValue = std::clamp(_currentBuyInValue, minValue, maxValue);
  Show(_currentBuyInValue);
  // Listeners are added once, or a second call would have each change handled twice.
  if (m_isListening) return;
  m_isListening = true;
  _buyInSlider->ValueChanged.Add(this, &PopupBuyInSlot::OnSliderMoved);
  _currentBuyIn->ValueChanged.Add(this, &PopupBuyInSlot::OnTyped);
  _currentBuyIn->EditEnded.Add(this, &PopupBuyInSlot::OnEdited);
}

// Both widgets are set silently, so that neither reports the change back to OnSliderMoved or
// OnTyped.
void PopupBuyInSlot::Show(Decimal value) {
  _currentBuyIn->SetTextSilently(Format("N0", value));
  _buyInSlider->SetValueSilently(value.ToFloat());
}

void PopupBuyInSlot::SetCurrentBuyInValue(Decimal value) { OnEdited(Format("N0", value)); }

void PopupBuyInSlot::OnSliderMoved(float value) {
  // A float position may convert a little beyond the ends.
  Decimal amount(static_cast<double>(value));
  if (amount <= _minBuyInValue) amount = _minBuyInValue;
  if (amount > _maxBuyInValue) amount = _maxBuyInValue;
  // Shown and stored as whole points, rounded as they are shown.
  SetCurrentBuyInValue(amount);
}

// While typing, only zero and the upper bound apply: with a minimum of 100, the first digit of 250
// would otherwise turn into 100 at once. Unreadable text counts as zero.
void PopupBuyInSlot::OnTyped(const std::string& text) {
  _currentBuyInValue = std::clamp(TryParse<Decimal>(text).value_or(Decimal()), Decimal(), _maxBuyInValue);
  const std::string shown = Format("N0", _currentBuyInValue);
  if (shown != text) _currentBuyIn->SetTextSilently(shown);
}

// Unreadable text is logged and changes neither the stored amount nor the widgets.
void PopupBuyInSlot::OnEdited(const std::string& text) {
  const std::optional<Decimal> typed = TryParse<Decimal>(text);
  if (!typed) return Debug::LogError("Error | ThrowOverflowOrFormatException");
  _currentBuyInValue = std::clamp(*typed, _minBuyInValue, _maxBuyInValue);
  Show(_currentBuyInValue);
}

void PopupBuyInSlot::OnClickBuyInMIN() { SetCurrentBuyInValue(_minBuyInValue); }
void PopupBuyInSlot::OnClickBuyInMAX() { SetCurrentBuyInValue(_maxBuyInValue); }

void PopupBuyInSlot::ActionOK() { OkFunc({_currentBuyInValue}); }

}  // namespace quellin
