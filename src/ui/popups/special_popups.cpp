/*
 * Runs three popups that ask for more than a plain click: an amount set by slider or typing,
 * buttons that must be held down, and terms that must be scrolled to their end. Each needs a
 * second call after Init to become usable: SetSlider, SetHold or ShowWindow. In the slider popup,
 * dragging and typing both end in SetCurrentValue, which keeps the field and the slider in step.
 * The hold buttons call their callbacks directly, while agreeing to the terms goes through
 * OnClick_OK.
 */
#include "ui/popups/special_popups.h"

#include <algorithm>

#include "core/debug.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "net/models/coins.h"
#include "ui/controls/buttons.h"

namespace quellin {
namespace {

// In seconds. A shorter hold is wired as a plain click, which also keeps Hold from dividing by
// zero.
constexpr float kShortestHold = 0.01f;
// The scroll position runs from 1 at the top down to 0 at the end.
constexpr float kLastTenth = 0.1f;

}  // namespace

REGISTER_COMPONENT(PopupSliderMsg);
REGISTER_COMPONENT(PopupHoldButtonBase);
REGISTER_COMPONENT(PopupTerms);

void PopupSliderMsg::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(_animator, _titleText, _subTitleText, _yesText, _cancelText, _minText, _maxText, _currentText,
                  _slider, _minBtn, _maxBtn);
  fields.Action("OnClose", &PopupSliderMsg::OnClose);
}

void PopupSliderMsg::Init(const UIPopupData& row) {
  PopupBase::Init(row);
  _animator->Play("Show");
  _titleText->SetText(Lang::GET_UI(row.Title_String));
  _yesText->SetText(Lang::GET_UI(row.ButtonYes_String));
  _cancelText->SetText(Lang::GET_UI(row.ButtonNo_String));
  SetSubTitle("");
  _minBtn->Clicked.AddOnce(this, &PopupSliderMsg::OnClickSlideMIN);
  _maxBtn->Clicked.AddOnce(this, &PopupSliderMsg::OnClickSlideMAX);
}

void PopupSliderMsg::SetSlider(Decimal minValue, Decimal maxValue, Decimal standardValue, bool isWholeNumbers) {
  _minValue = minValue;
  // Never below the minimum, because std::clamp in SetCurrentValue needs its bounds in order.
  _maxValue = std::max(minValue, maxValue);
  // OnSlide divides by the unit, so zero or a negative one becomes 1.
  m_unit = standardValue > 0 ? standardValue : 1;
  _minText->SetText(FormatCoins(minValue));
  _maxText->SetText(FormatCoins(maxValue));
  _slider->SetRange(_minValue.ToFloat(), _maxValue.ToFloat());
  _slider->SetWholeNumbers(isWholeNumbers);
  _slider->ValueChanged.AddOnce(this, &PopupSliderMsg::OnSlide);
  _currentText->EditEnded.AddOnce(this, &PopupSliderMsg::OnTyped);
  SetCurrentValue(minValue);
}

void PopupSliderMsg::SetSubTitle(std::string_view sub) { _subTitleText->SetText(sub); }

void PopupSliderMsg::SetCurrentValue(Decimal value) {
  _currentValue = std::clamp(value, _minValue, _maxValue);
  // With its fraction, if it has one: what is shown is what is sent.
  _currentText->SetTextSilently(Format("#,0.#####", _currentValue));
  // Both controls are set silently: a normal change would call OnSlide again from within its own
  // handling.
  _slider->SetValueSilently(_currentValue.ToFloat());
}

// Snaps to whole multiples of the unit, then drops any fraction. With a unit of 5, a slider at 13
// gives 2.6, rounded to 3, so 15. If the maximum is 14, that step is ignored and the value stays
// as it was. A result below 1 becomes the minimum.
void PopupSliderMsg::OnSlide(float value) {
  const Decimal stepped = ((Decimal(value) / m_unit).Round() * m_unit).Truncate();
  if (stepped <= _maxValue) SetCurrentValue(stepped < 1 ? _minValue : stepped);
}

// A typed amount is held to the range but not snapped to the unit. Text that is no number puts the
// current value back in the field.
void PopupSliderMsg::OnTyped(const std::string& text) {
  const std::optional<Decimal> typed = TryParse<Decimal>(text);
  if (!typed) Debug::LogError("Error | ThrowOverflowOrFormatException");
  SetCurrentValue(typed.value_or(_currentValue));
}

// Runs no callback, unlike the OnClose of PopupMsgBase.
Routine PopupSliderMsg::OnClose() {
  co_await PlayClose(_animator);
  ClosePopup();
}

void PopupHoldButtonBase::Describe(Fields& fields) {
  PopupMsgBase::Describe(fields);
  OPTIONAL_FIELDS(m_pressButtonNo, m_pressButtonOk, m_pressButtonCancel, m_fillImageNo, m_fillImageOk,
                  m_fillImageCancel, m_pressEndTimeCancel);
}

// The time for Ok comes first, then the one for No; the time for cancel comes from the template.
// The callbacks are handed to Wire here, so set them before this call.
void PopupHoldButtonBase::SetHold(float pressEndTime_Ok, float pressEndTime_No) {
  ResetFill();
  m_pressEndTimeNo = pressEndTime_No;
  m_pressEndTimeOk = pressEndTime_Ok;
  Wire({HoldButtonState::No, m_pressButtonNo, m_fillImageNo, m_pressEndTimeNo, pressFunc_No, NoFunc});
  Wire({HoldButtonState::Ok, m_pressButtonOk, m_fillImageOk, m_pressEndTimeOk, pressFunc_Ok, OkFunc});
  Wire({HoldButtonState::Cancel, m_pressButtonCancel, m_fillImageCancel, m_pressEndTimeCancel, pressFunc_Cancel,
        CancelFunc});
}

void PopupHoldButtonBase::ResetFill() {
  for (const Ref<Image> fill : {m_fillImageNo, m_fillImageOk, m_fillImageCancel}) {
    if (fill) fill->SetFillAmount(0);
  }
}

// The end callback is called without Press, so completing a hold does not by itself close the
// popup.
void PopupHoldButtonBase::Wire(HoldButton hold) {
  if (!hold.button) return;
  if (hold.seconds < kShortestHold) return hold.button->Clicked.Add(this, [hold] { hold.end({}); });
  hold.button->onPressBegin.Add(this, [this, hold] {
    // One hold at a time: a second button pressed meanwhile is ignored, and its release does not
    // end the first hold, since the state is not its own.
    if (m_state != HoldButtonState::None) return;
    m_state = hold.state;
    ResetFill();
    m_pressCo = Start(Hold(hold));
  });
  hold.button->onPressEnd.Add(this, [this, hold] {
    if (m_state == hold.state) EndHold();
  });
}

Routine PopupHoldButtonBase::Hold(HoldButton hold) {
  // Ends on the first step past the time, not on it. With steps of 0.25 and a hold of 1, the
  // fourth step reaches 1 and the loop goes on; the fifth reaches 1.25 and the end callback runs.
  for (m_pressTime = 0; m_pressTime <= hold.seconds;) {
    co_await FixedStep();
    m_pressTime += Time::kFixedDelta;
    hold.step(m_pressTime);
    hold.fill->SetFillAmount(m_pressTime / hold.seconds);
  }
  // The state stays set until the release, so a finished hold cannot start again while the button
  // is down.
  hold.end({});
}

// On an early release, stopping the routine is what keeps the end callback from running.
void PopupHoldButtonBase::EndHold() {
  m_pressCo.Stop();
  m_state = HoldButtonState::None;
  ResetFill();
}

// The enum name goes into the key in capitals: PrivacyPolicy reads
// POPUP_TERMS_PRIVACYPOLICY_TITLE.
PopupTerms::WindowProperty::WindowProperty(Window window)
    : title(Lang::GET_UI(fmt::format("POPUP_TERMS_{}_TITLE", ToUpper(EnumName(window))))),
      content(Lang::GET_UI(fmt::format("POPUP_TERMS_{}_CONTENT", ToUpper(EnumName(window))))) {}

void PopupTerms::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(window, agreeButton, m_scrollView, title, content);
  fields.Action("OnClickAgreeBtn", &PopupTerms::OnClickAgreeBtn);
  fields.Action("Back", &PopupTerms::Back);
  fields.Action("QuitApplication", &PopupTerms::QuitApplication);
}

void PopupTerms::Init(const UIPopupData& row) {
  PopupBase::Init(row);
  window->SetActive(false);
  for (const Window w : {Window::PrivacyPolicy, Window::TermsOfService, Window::TermsOfCreateClub}) {
    windowPropertyDic.try_emplace(w, w);
  }
  m_scrollView->ValueChanged.AddOnce(this, &PopupTerms::CheckAbleAgree);
}

void PopupTerms::ShowWindow(Window w) {
  const auto document = windowPropertyDic.find(w);
  if (document == windowPropertyDic.end()) return;
  title->SetText(document->second.title);
  content->SetText(document->second.content);
  currentWindow = w;
  window->SetActive(true);
  // Back to the top and not yet agreed, before the check: otherwise the place reached in the last
  // document would count for this one.
  m_scrollView->SetVerticalPosition(1);
  m_isAgreeOn = false;
  CheckAbleAgree();
}

std::string PopupTerms::GetWindowString(Window w) {
  return w == Window::TermsOfService || w == Window::PrivacyPolicy ? WindowProperty(w).title : "";
}

// So is a text too short to scroll.
bool PopupTerms::IsAtEnd() const {
  return m_scrollView->MaxOffset().y <= 0 || m_scrollView->NormalizedPosition().y < kLastTenth;
}

void PopupTerms::CheckAbleAgree() {
  // Once the end was reached, scrolling back up does not disable the button; ShowWindow starts
  // afresh.
  if (!m_isAgreeOn) m_isAgreeOn = IsAtEnd();
  agreeButton->SetInteractable(m_isAgreeOn);
}

void PopupTerms::OnClickAgreeBtn() {
  // The position is checked again at the click, and Press then applies its usual rules.
  if (IsAtEnd()) OnClick_OK();
}

void PopupTerms::Back() {
  window->SetActive(false);
  currentWindow = Window::None;
  ClosePopup();
}

void PopupTerms::QuitApplication() { Engine::Get().RequestQuit(); }

}  // namespace quellin
