#pragma once

#include <optional>
#include <string>

#include "engine/base/decimal.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Animator;
class InputField;
class Slider;
class Text;

// How much to bring into a machine of the split screen, between a least and a most amount.
class PopupBuyInSlot final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;
  // Called by the opener once the popup shows.
  void InitBetRule(Decimal minValue, Decimal maxValue);
  void OnClickBuyInMIN();
  void OnClickBuyInMAX();
  // Gives the opener the amount.
  void ActionOK() override;

  Decimal currentBuyInValue() const { return _currentBuyInValue; }
  // Goes through the field's end of editing, which clamps it.
  void SetCurrentBuyInValue(Decimal value);

 private:
  void OnSliderMoved(float value);
  void OnTyped(const std::string& text);
  void OnEdited(const std::string& text);
  void Show(Decimal value);

  Ref<Text> _buyInTitle;
  Ref<Animator> _animator;
  Ref<Text> _yesText, _noText, _minBuyIn, _maxBuyIn;
  Ref<InputField> _currentBuyIn;
  Ref<Slider> _buyInSlider;
  Decimal _minBuyInValue, _maxBuyInValue, _currentBuyInValue;
  bool m_isListening = false;
};

}  // namespace quellin
