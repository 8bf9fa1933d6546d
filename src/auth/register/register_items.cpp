/*
 * Runs the composite controls of the account forms: a date made of three fields, an agreement
 * toggle, and two inputs that each have a button. The date joins and splits its text over its
 * parts and forwards its listeners to them. The button inputs share InputWithButton, which finds
 * their widgets by name and lets Return press the button. Their Init hooks up the listeners, so it
 * must come before use. A mailed code then leads from EmailInputField::SendEmail through SetEmail,
 * which unlocks the code input, to CheckVerfCode.
 */
#include "auth/register/register_items.h"

#include <algorithm>
#include <utility>

#include "app/game_master.h"
#include "auth/notices.h"
#include "auth/register/register_input_field.h"
#include "core/config.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "engine/base/strings.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "net/http/routes/account.h"
#include "ui/controls/inputs.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

constexpr int kOfferedAge = 20;
constexpr size_t kCodeLength = 4;
constexpr std::string_view kVerificationErrors = "ACCOUNT_VERIFICATION";

}  // namespace

REGISTER_COMPONENT(DateOfBirthInputField);
REGISTER_COMPONENT(RegisterAgreeToggle);
REGISTER_COMPONENT(EmailInputField);
REGISTER_COMPONENT(VerificationInputField);

void DateOfBirthInputField::Describe(Fields& fields) {
  REQUIRED_FIELDS(monthInputField, dayInputField, yearInputField, checkObj);
}

// _isValid is written only by the judgement that OnCheckRuleSubscribe installs. Until that has run
// the date is not valid, however good its parts are.
bool DateOfBirthInputField::IsValid() const {
  return _isValid && std::ranges::all_of(Parts(), [](const auto& part) { return part->IsValid(); });
}

// Works from the joined text each time, so it needs neither _isValid nor a subscription.
bool DateOfBirthInputField::IsAdult() const { return FieldRules::IsAdult(GetText(), DateTime::UtcNow()); }

// The argument is the type name of the part that asks, not the text typed into it. That part is
// left out because it is still being judged: when the year asks, only the month and the day count.
bool DateOfBirthInputField::AreOtherPartsValid(const std::string& askingPart) const {
  return std::ranges::all_of(
      Parts(), [&](const auto& part) { return EnumName(part->RegisterType()) == askingPart || part->IsValid(); });
}

void DateOfBirthInputField::Init() {
  for (const auto& part : Parts()) {
    // The condition goes in before the date is filled in, as a part without one does not meet it.
    // The parts' Init empties them, so SetText has to follow the loop. In 2030 it fills in 2010, 1
    // and 1.
    part->OnAddCondition({this, &DateOfBirthInputField::AreOtherPartsValid});
    part->Init();
  }
  SetText(fmt::format("{}-1-1", DateTime::UtcNow().Year() - kOfferedAge));
  checkObj->SetActive(IsValid());
}

std::string DateOfBirthInputField::GetText() const {
  // Only the year is padded: year 85, month 3 and day 7 give "0085-3.7.", and an empty year gives
  // "0000".
  return fmt::format("{}-{}.{}.", PadLeft(yearInputField->GetText(), 4, '0'), monthInputField->GetText(),
                     dayInputField->GetText());
}

void DateOfBirthInputField::SetText(std::string_view text) {
  // A text that does not parse as a date empties all three parts. "2010-1-1" fills them with 2010,
  // 1 and 1, which GetText returns as "2010-1.1.".
  const std::optional<DateTime> date = FieldRules::ParseBirthday(text);
  yearInputField->SetText(date ? std::to_string(date->Year()) : "");
  monthInputField->SetText(date ? std::to_string(date->Month()) : "");
  dayInputField->SetText(date ? std::to_string(date->Day()) : "");
}

void DateOfBirthInputField::OnEndEditSubscribe(Callback<> action) {
  for (const auto& part : Parts()) {
    // The action runs first and so still sees the rejected entry. An invalid month or day is then
    // emptied without notice, while the year keeps its text.
    part->OnEndEditSubscribe({this, [part, action] {
                                action();
                                if (part->RegisterType() != InputType::YEAR && !part->IsValid())
                                  part->SetTextWithoutNotify("");
                              }});
  }
}

void DateOfBirthInputField::OnFocusEditSubscribe(Callback<void(bool)> action) {
  for (const auto& part : Parts()) {
    part->OnFocusEditSubscribe({this, [part, action](bool isFocus) {
                                  // A gain of focus is always passed on, but a loss only while the
                                  // part's input is still selected. A loss from an input that is
                                  // no longer selected does not reach the listener.
                                  if (isFocus || part->MyInputField()->IsSelected()) action(isFocus);
                                }});
  }
}

void DateOfBirthInputField::OnCheckRuleSubscribe(Callback<void(const RuleResults&)> action) {
  if (!Config::DOZODUR_BUILD()) return;
  // Every part gets this same extension, so an edit of any one judges the whole date. The results
  // must have at least two entries, or at(1) throws. Entry 0 stays as the part reported it and
  // entry 1 becomes the age: {true, true} for a minor turns into {true, false}, hides the mark and
  // returns false to the part.
  const RuleExtension judgeAge{this, [this, action](RuleResults results) {
                                 results.at(1) = _isValid = IsAdult();
                                 action(results);
                                 const bool accepted = results[0] && _isValid;
                                 checkObj->SetActive(accepted);
                                 return accepted;
                               }};
  for (const auto& part : Parts()) part->OnCheckRuleAdd(judgeAge);
}

void DateOfBirthInputField::OnValueChanged(Callback<void(bool)> action) {
  for (const auto& part : Parts()) part->OnValueChanged(action);
}

void RegisterAgreeToggle::Describe(Fields& fields) { REQUIRED_FIELDS(toggle); }

bool RegisterAgreeToggle::IsValid() const { return toggle->IsOn(); }

void RegisterAgreeToggle::Init() { toggle->ValueChanged.AddOnce(this, &RegisterAgreeToggle::Report); }

void RegisterAgreeToggle::SetIsOnWithoutNotify(bool value) { toggle->SetOnSilently(value); }

// The search runs on the first call and its result is kept, so renaming the objects later has no
// effect. All the named descendants must exist by then, because they are dereferenced.
const InputWithButton::Found& InputWithButton::Widgets() const {
  if (!m_found.input) {
    const SceneObject& root = *Object();
    m_found = {root.FindDescendant(m_names.input)->GetComponent<InputField>(),
               root.FindDescendant(m_names.button)->GetComponent<Button>(),
               root.FindDescendant(m_names.label)->GetComponent<Text>(), root.FindDescendant("Check")};
  }
  return m_found;
}

// Clearing before adding lets Init run again without doubling a listener, but it also drops
// listeners that others added to the click or the change. The text is emptied last, so that the
// new listener hears of it.
void InputWithButton::Reset(Callback<void(const std::string&)> changed, Callback<> pressed) {
  const Found& widgets = Widgets();
  widgets.checkMark->SetActive(false);
  widgets.button->Clicked.Clear();
  widgets.button->Clicked.Add(pressed);
  widgets.input->ValueChanged.Clear();
  widgets.input->ValueChanged.Add(changed);
  m_answersReturn = true;
  SetText("");
}

void InputWithButton::SetButtonUsable(bool usable) {
  Widgets().button->SetInteractable(usable);
  Widgets().label->SetColor(usable ? ColorUtil::KX_WHITE : ColorUtil::KX_BRIGHT_GRAY);
}

void InputWithButton::OnFocusEditSubscribe(Callback<void(bool)> action) { Widgets().input->FocusChanged.Add(action); }

bool FormReturnKey::WentDown() {
  const bool popupOpen = PopupManager::IsCreateInstance() && PopupManager::Instance()->IsPopupVisible();
  // The exchange stands first so that the popup's state is stored on every call. If Return closes
  // a popup between two calls, the next call still finds true stored and refuses; the one after it
  // can accept Return.
  return !std::exchange(m_popupWasOpen, popupOpen) && !popupOpen && Input::WentDown(Key::Return);
}

void InputWithButton::OnUpdate() {
  // WentDown must stay first in the condition. Behind the other tests it would be skipped in some
  // frames and could miss a popup.
  if (m_return.WentDown() && m_answersReturn && _isValid && Widgets().input->IsSelected()) Widgets().button->Press();
}

void VerificationInputField::Init() {
  pushConfirm = false;
  // The length is counted in UTF-16 units, and only a code of exactly four can be sent.
  Reset({this, [this](const std::string& text) { _isValid = Utf16Length(text) == kCodeLength; }},
        {this, &VerificationInputField::CheckVerfCode});
  SetInteractables(false);
}

void VerificationInputField::SetEmail(std::string address) {
  SetInteractables(true);
  email = std::move(address);
}

void VerificationInputField::SetInteractables(bool interactable) {
  SetButtonUsable(interactable);
  Widgets().input->SetInteractable(interactable);
}

Task<> VerificationInputField::CheckVerfCode() {
  // A code of the wrong length gets the wrong-code notice without a request to the server.
  if (!_isValid) {
    Notices::ShowRouteError(kVerificationErrors, AccountVerifyEmailVerificationCodeResponse::ERROR_WRONG_CODE);
    co_return;
  }
  pushConfirm = false;
  SetInteractables(false);
  // Reads pushConfirm on the way out: an accepted code stays locked, while a refusal or a missing
  // answer opens the input for another try.
  const Finally unlock([this] {
    if (IsAlive()) SetInteractables(!pushConfirm);
  });
  const auto answer = co_await GameMaster::Instance()->webExecuter->Call(
      AccountVerifyEmailVerificationCode{.email = email, .code = GetText()});
  if (!IsAlive() || !answer) co_return;
  pushConfirm = answer->IsDone();
  Widgets().checkMark->SetActive(pushConfirm);
  if (!pushConfirm) Notices::ShowRouteError(kVerificationErrors, answer->error);
  // The listener is told of a refusal as well as a success, and finds out which through IsValid().
  OnCheckRule();
}

void EmailInputField::Init() {
  // A successful send leaves the input locked, so a new start has to open it again.
  Widgets().input->SetInteractable(true);
  Widgets().input->EditEnded.AddOnce(this, &EmailInputField::OnEditEnded);
  Reset({this, &EmailInputField::OnEdited}, {this, &EmailInputField::SendEmail});
  SetButtonUsable(_isValid);
}

void EmailInputField::OnEdited(const std::string& text) {
  _isValid = FieldRules::IsEmail(text);
  SetButtonUsable(_isValid);
}

Task<> EmailInputField::SendEmail() {
  const auto setUsable = [this](bool usable) {
    SetButtonUsable(usable);
    Widgets().input->SetInteractable(usable);
  };
  bool sent = false;
  setUsable(false);
  // Uses sent and setUsable by reference, so both must be declared before it to outlive it. After
  // a successful send the button and the address stay locked.
  const Finally unlock([&] {
    if (IsAlive()) setUsable(!sent);
  });
  const auto answer =
      co_await GameMaster::Instance()->webExecuter->Call(AccountSendEmailVerificationCode{.email = GetText()});
  if (!IsAlive() || !answer) co_return;
  sent = answer->IsDone();
  if (!sent) {
    // The send's own texts: its code 2 is an address in use, where the verification's is a wrong code.
    Notices::ShowRouteError(AccountSendEmailVerificationCode::GetRoute(), answer->error);
    co_return;
  }
  Widgets().checkMark->SetActive(true);
  Notices::ShowMessage(Lang::GET_UI("REGISTER_EMAIL_SEND"));
  // The input has been locked since the press, so its text is still the address that the code went
  // to.
  verificationInputField->SetEmail(GetText());
}

}  // namespace quellin
