/*
 * Popups that ask the player for a decision, each filled from its table row by Init. Their close
 * handlers play the closing animation in a routine and call ClosePopup only when it has finished.
 * The check box popup hands its state to OnCheck on OK, the timer popup runs a gauge down and
 * closes unanswered, and the selector maps each button to an action by index. Texts, actions and
 * the timer can be set after Init, which puts in the row's defaults.
 */
#include "ui/popups/choice_popups.h"

#include "core/text/string_utility.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/fade.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

std::string QuotedText(std::string_view key) { return StringUtility::AddQuotationMarks(Lang::GET_UI(key)); }

// None is -1 and Count is 3, so only 0 to 2 pass. The callers use the option as an index and rely
// on this.
bool IsChoice(PopupMsgMultiSelector::MultiSelectOption option) {
  return option > PopupMsgMultiSelector::MultiSelectOption::None &&
         option < PopupMsgMultiSelector::MultiSelectOption::Count;
}

}  // namespace

REGISTER_COMPONENT(PopupCheckBox);
REGISTER_COMPONENT(PopupTimerMsg);
REGISTER_COMPONENT(PopupMsgMultiSelector);
REGISTER_COMPONENT(PopupWebView);

void PopupCheckBox::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_animator, m_yesButton, m_cancelButton, m_yesText, m_cancelText, m_msgText, m_checked);
  fields.Action("OnClickCheckBox", &PopupCheckBox::OnClickCheckBox);
  fields.Action("OnClose", &PopupCheckBox::OnClose);
}

void PopupCheckBox::Init(const UIPopupData& row) {
  PopupBase::Init(row);
  m_animator->Play("Show");
  SetMsgText(QuotedText(row.MSG_String));
  m_yesText->SetText(Lang::GET_UI(row.ButtonYes_String));
  m_cancelText->SetText(Lang::GET_UI(row.ButtonNo_String));
  // A row without a text for the second button leaves only the first.
  m_cancelButton->SetActive(!row.ButtonNo_String.empty());
  // The flag and the mark are reset together, so that a popup set up again starts unchecked.
  m_isChecked = false;
  m_checked->SetActive(false);
}

void PopupCheckBox::SetMsgText(std::string_view text) { m_msgText->SetText(text); }

void PopupCheckBox::OnClickCheckBox() {
  m_isChecked = !m_isChecked;
  m_checked->SetActive(m_isChecked);
}

void PopupCheckBox::ActionOK() {
  // OnCheck runs before the base handles OK, so the receiver knows the state first. Two clicks on
  // the box report false.
  OnCheck(m_isChecked);
  PopupBase::ActionOK();
}

void PopupCheckBox::OnClose() { Start(CloseAfterAnimation()); }

Routine PopupCheckBox::CloseAfterAnimation() {
  co_await PlayClose(m_animator);
  ClosePopup();
}

void PopupTimerMsg::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_animator, m_msgText, m_gauge);
  fields.Action("OnClose", &PopupTimerMsg::OnClose);
}

void PopupTimerMsg::Init(const UIPopupData& row) {
  PopupBase::Init(row);
  m_msgText->SetText(QuotedText(row.MSG_String));
  m_gauge->SetRange(0, 1);
  m_gauge->SetValue(1);
  m_animator->Play("Show");
}

void PopupTimerMsg::SetTimer(Seconds seconds) {
  m_gauge->SetRange(0, static_cast<float>(seconds.value));
  // CountDown reads its starting value from the gauge, so the gauge has to be full before the
  // routine starts. Otherwise a timer set anew would begin where the last one had got to.
  m_gauge->SetNormalizedValue(1);
  Restart(m_countDown, CountDown(seconds));
}

Routine PopupTimerMsg::CountDown(Seconds seconds) {
  const float full = m_gauge->Value();
  // For 10 seconds the gauge starts at 10, and at a done share of 0.25 it stands at 7.5.
  co_await RealStepped(seconds, [this, full](float done) { m_gauge->SetValue(full * (1 - done)); });
  CloseUnanswered();
}

void PopupTimerMsg::OnClose() {
  // Stops the countdown first, so that it cannot run out and close the popup as unanswered while
  // the closing animation plays.
  m_countDown.Stop();
  Start(CloseAfterAnimation());
}

Routine PopupTimerMsg::CloseAfterAnimation() {
  co_await PlayClose(m_animator);
  ClosePopup();
}

void PopupMsgMultiSelector::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(animator, btn_Bg, btnList, textList, iconList, destText);
  fields.Action("OnClose", &PopupMsgMultiSelector::OnClose);
}

void PopupMsgMultiSelector::OnCreate() {
  btn_Bg->Clicked.Add(this, &PopupMsgMultiSelector::OnClose);
  for (int option = 0; const Ref<Button> button : btnList) {
    // A button stays hidden until SetBtn gives it a text.
    button->SetActive(false);
    // The button's place in btnList is captured by value and later picks the action, so the list
    // must stand in the order green, yellow, red.
    button->Clicked.Add(this, [this, chosen = option++] { Choose(chosen); });
  }
}

void PopupMsgMultiSelector::Init(const UIPopupData& row) {
  // Lets a popup that is set up again take a new choice.
  isBlock = false;
  PopupBase::Init(row);
  animator->Play("Show");
  destText->SetText(QuotedText(row.Title_String));
  CancelFunc = {this, &PopupMsgMultiSelector::OnClose};
}

std::string PopupMsgMultiSelector::Desc() const { return destText->GetText(); }

void PopupMsgMultiSelector::SetDesc(std::string_view text) {
  destText->SetText(StringUtility::AddQuotationMarks(text));
}

void PopupMsgMultiSelector::SetBtn(std::string_view txtGreen, Callback<> greenAction, std::string_view txtYellow,
                                   Callback<> yellowAction, std::string_view txtRed, Callback<> redAction) {
  SetBtn(MultiSelectOption::Option_Green, txtGreen, std::move(greenAction));
  SetBtn(MultiSelectOption::Option_Yellow, txtYellow, std::move(yellowAction));
  // A call with two choices leaves the red text empty, which hides that button and replaces any
  // action it had before.
  SetBtn(MultiSelectOption::Option_Red, txtRed, std::move(redAction));
}

void PopupMsgMultiSelector::SetBtn(MultiSelectOption option, std::string_view msg, Callback<> action) {
  if (!IsChoice(option)) return;
  const int index = ToInt(option);
  btnList[index]->SetActive(!msg.empty());
  textList[index]->SetText(msg);
  actions[index] = std::move(action);
}

void PopupMsgMultiSelector::SetIcon(POPUP_ICON greenIcon, POPUP_ICON yellowIcon, POPUP_ICON redIcon) {
  SetIcon(MultiSelectOption::Option_Green, greenIcon);
  SetIcon(MultiSelectOption::Option_Yellow, yellowIcon);
  SetIcon(MultiSelectOption::Option_Red, redIcon);
}

void PopupMsgMultiSelector::SetIcon(MultiSelectOption option, POPUP_ICON icon) {
  if (!IsChoice(option)) return;
  const Ref<Image> image = iconList[ToInt(option)];
  // The image's parent is switched, so whatever else lies under it appears and disappears with the
  // icon.
  image->Object()->Parent()->SetActive(icon != POPUP_ICON::None);
  image->SetSprite(PopupManager::GetPopupIcon(icon));
}

void PopupMsgMultiSelector::Choose(int option) {
  // Only the first click counts: the exchange sets the flag and returns its old value, so a second
  // click, on this button or another, leaves before its action runs.
  if (IsClosed() || std::exchange(isBlock, true)) return;
  actions[option]();
  OnClose();
}

void PopupMsgMultiSelector::OnClose() {
  // The backdrop, a choice and CancelFunc can all lead here. While one closing routine runs,
  // further calls do nothing, so ActionClose and ClosePopup are not run twice for one closing.
  if (!isNotAvailableBackKey && !m_closing.IsRunning()) m_closing = Start(CloseAfterAnimation());
}

Routine PopupMsgMultiSelector::CloseAfterAnimation() {
  co_await PlayClose(animator);
  ActionClose();
  ClosePopup();
}

}  // namespace quellin
