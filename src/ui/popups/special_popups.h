#pragma once

#include <map>

#include "engine/base/decimal.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

class Button;
class CustomButton;
class ScrollView;
class Slider;

// Asks for an amount. `OkFunc` gets it as its one parameter, a `std::string` of plain digits.
class PopupSliderMsg final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;
  void ActionOK() override { OkFunc({_currentValue.ToString()}); }

  // The slider moves in steps of `standardValue`.
  void SetSlider(Decimal minValue, Decimal maxValue, Decimal standardValue, bool isWholeNumbers);
  void SetSubTitle(std::string_view sub);
  Decimal currentValue() const { return _currentValue; }
  // Clamped.
  void SetCurrentValue(Decimal value);

  void OnClickSlideMIN() { SetCurrentValue(_minValue); }
  void OnClickSlideMAX() { SetCurrentValue(_maxValue); }
  Routine OnClose();

 private:
  void OnSlide(float value);
  void OnTyped(const std::string& text);

  Ref<Animator> _animator;
  Ref<Text> _titleText, _subTitleText, _yesText, _cancelText, _minText, _maxText;
  Ref<InputField> _currentText;
  Ref<Slider> _slider;
  Ref<Button> _minBtn, _maxBtn;
  Decimal _minValue, _maxValue, _currentValue, m_unit = 1;
};

// A message whose buttons may have to be held down for a while. They run their callback, and leave the closing to it.
class PopupHoldButtonBase : public PopupMsgBase {
 public:
  NAMED_ENUM(HoldButtonState, None, Ok, No, Cancel);

  void Describe(Fields& fields) override;

  // In seconds; a button with less than 0.01 answers a plain click.
  void SetHold(float pressEndTime_Ok, float pressEndTime_No);
  void ResetFill();

  // With the time held so far, at each fixed step.
  Callback<void(float)> pressFunc_Ok, pressFunc_No, pressFunc_Cancel;

 protected:
  void OnDisable() override { EndHold(); }

 private:
  struct HoldButton {
    HoldButtonState state;
    Ref<CustomButton> button;
    Ref<Image> fill;
    float seconds = 0;
    Callback<void(float)> step;
    PopupButtonDelegate end;
  };

  void Wire(HoldButton hold);
  Routine Hold(HoldButton hold);
  void EndHold();

  Ref<CustomButton> m_pressButtonNo, m_pressButtonOk, m_pressButtonCancel;
  Ref<Image> m_fillImageNo, m_fillImageOk, m_fillImageCancel;
  float m_pressEndTimeNo = 0, m_pressEndTimeOk = 0, m_pressEndTimeCancel = 0;
  // Held so far, in seconds.
  float m_pressTime = 0;
  Routine m_pressCo;
  // Stays set after a completed hold, until the release.
  HoldButtonState m_state = HoldButtonState::None;
};

// A document that can be agreed to once it has been scrolled to its last tenth.
class PopupTerms final : public PopupBase {
 public:
  NAMED_ENUM(Window, None, PrivacyPolicy, TermsOfService, TermsOfCreateClub, Orl_PrivacyPolicy, Orl_TermsOfService,
             Orl_Responsible);

  // The texts of a document.
  struct WindowProperty {
    explicit WindowProperty(Window window);

    std::string title, content;
  };

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;

  // Only the documents that `Init` registers, the first three, are shown here.
  void ShowWindow(Window w);
  static std::string GetWindowString(Window w);
  void OnClickAgreeBtn();
  // Closes without a callback.
  void Back();
  void QuitApplication();

 private:
  bool IsAtEnd() const;
  void CheckAbleAgree();

  Window currentWindow = Window::None;
  std::map<Window, WindowProperty> windowPropertyDic;
  // Once the reader has reached the end; scrolling back up keeps it.
  bool m_isAgreeOn = false;
  Ref<SceneObject> window;
  Ref<Button> agreeButton;
  Ref<ScrollView> m_scrollView;
  Ref<Text> title, content;
};

}  // namespace quellin
