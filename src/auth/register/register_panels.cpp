/*
 * Drives the account panels: signing in, changing the id or the password, asking for a temporary
 * password, and a short registration. The fields judge their own text, and the panels turn those
 * verdicts into a usable button or an error notice. A press then sends one request and waits for
 * it, with a flag or a lock on the button holding off a second press. Apart from the temporary
 * password, success is reported through a callback of the panel. The saved id links the panels:
 * signing in and changing the id write it, and the sign-in and password panels read it.
 */
#include "auth/register/register_panels.h"

#include "app/deep_link_manager.h"
#include "app/game_master.h"
#include "app/tracking_manager.h"
#include "auth/identity/auth_executer.h"
#include "auth/identity/signin_providers.h"
#include "auth/notices.h"
#include "auth/register/register_check_rules.h"
#include "auth/register/register_input_field.h"
#include "auth/register/register_items.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "net/http/routes/account.h"
#include "ui/controls/inputs.h"
#include "ui/controls/texts.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using Pref = PlayerPrefs::Key;

constexpr int kOfferedAge = 18;

Ref<WebExecuter> Web() { return GameMaster::Instance()->webExecuter; }
Ref<AccountAuthSigninProviders> Accounts() { return GameMaster::Instance()->signinProviders->accountAuthProviders; }

void ShowErrorText(std::string_view key) { Notices::ShowError(Lang::GET_UI(key)); }
// Both the password panel and the temporary-password panel take their account-not-found text from
// this one route.
void ShowResetError(int error) { Notices::ShowRouteError(AccountResetAuth::GetRoute(), error); }

// LOCAL_SAVE_ID is what the sign-in panel fills in and what ChangePassword uses when its id field
// is off. After a change of id, both would go on using the old one without this.
void RememberId(const std::string& id) {
  PlayerPrefs::SetString(Pref::LOGGED_ID, id);
  PlayerPrefs::SetString(Pref::LOCAL_SAVE_ID, id);
}

// As the player types, and not only on leaving the field, so that the next control is ready when it is reached.
void Watch(RegisterInputField& field, const Callback<>& action) {
  // OnEndEditSubscribe adds a listener but OnValueChanged replaces the one before, so a second
  // Watch on the same field would take the changes away from the first.
  field.OnEndEditSubscribe(action);
  field.OnValueChanged({&field, action});
}

}  // namespace

REGISTER_COMPONENT(UI_Register_LoginPanel);
REGISTER_COMPONENT(UI_Register_ChangeIdPanel);
REGISTER_COMPONENT(UI_Register_ChangePasswordPanel);
REGISTER_COMPONENT(UI_Register_ForgotPassword);
REGISTER_COMPONENT(UI_Register_SimplePanel);

void UI_Register_LoginPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(idInputField, passwordInputField, changwPasswordText, createAccountText, forgotPasswordText,
                  autoSignCheck);
  fields.Action("OnClickOK", &UI_Register_LoginPanel::OnClickOK);
}

void UI_Register_LoginPanel::Init() {
  // The cleaned text is written back without notice, as a notified change would call this handler
  // again. The handler also takes the input's changes over from the field itself, which is why
  // Login tests the text and not IsValid().
  idInputField->OnValueChangeSubscribe(
      {this, [this](const std::string& text) { idInputField->SetTextWithoutNotify(FieldRules::WithoutBlanks(text)); }});
  idInputField->Init();
  passwordInputField->Init();
  // Has to follow the Init calls, which empty both fields.
  FillId(PlayerPrefs::GetString(Pref::LOCAL_SAVE_ID));
}

void UI_Register_LoginPanel::FillId(const std::string& id) {
  idInputField->SetText(id);
  // With the id given, what the player types first is the password. The id's first focus would empty it.
  if (!id.empty()) passwordInputField->MyInputField()->Select();
}

void UI_Register_LoginPanel::ObserveChangePasswordTextClick(Callback<> listener) {
  changwPasswordText->OnTextClick.Add(this, std::move(listener));
}

void UI_Register_LoginPanel::ObserveCreateAccountTextClick(Callback<> listener) {
  createAccountText->OnTextClick.Add(this, std::move(listener));
}

void UI_Register_LoginPanel::ObserveForgotPasswordTextClick(Callback<> listener) {
  forgotPasswordText->OnTextClick.Add(this, std::move(listener));
}

void UI_Register_LoginPanel::OnUpdate() {
  // The key is asked for before the selection, because FormReturnKey has to be asked in every
  // frame to follow the popups.
  if (!m_return.WentDown()) return;
  if (idInputField->MyInputField()->IsSelected() || passwordInputField->MyInputField()->IsSelected()) OnClickOK();
}

Task<> UI_Register_LoginPanel::Login() {
  if (isLogin) co_return;
  // An id made only of blanks becomes empty here and gets the same notice as a missing one.
  const std::string id = FieldRules::WithoutBlanks(idInputField->GetText());
  if (id.empty()) co_return ShowErrorText("REGISTER_ID_PLACEHOLDER");
  if (passwordInputField->GetText().empty()) co_return ShowErrorText("REGISTER_PASSWORD_PLACEHOLDER");

  bool signedIn = false;
  isLogin = true;
  // isLogin takes the final outcome: after a failure another try is possible, while after a
  // success it stays true and further presses do nothing.
  const Finally allowAnother([&] { isLogin = signedIn; });
  const std::string token = co_await Accounts()->Signin(Web(), id, passwordInputField->GetText());
  Debug::Log("[UI_Register] Login result : {}", !token.empty());
  // Without a token the attempt ends here, and callbackLogin is not called.
  if (token.empty() || !IsAlive()) co_return;

  // The id is saved as soon as the token is there, so it is kept even if the second step below
  // fails. callbackLogin then gets the result of that second step.
  RememberId(id);
  PlayerPrefs::SetInt(Pref::AutoSignIn, autoSignCheck->IsOn());
  signedIn = co_await GameMaster::Instance()->authExecuter->AuthAnonymous(token);
  if (IsAlive()) callbackLogin(signedIn);
}

void UI_Register_ChangeIdPanel::Describe(Fields& fields) { REQUIRED_FIELDS(idInputField, confirmButton); }

void UI_Register_ChangeIdPanel::OnCreate() {
  // Subscribed once here and not in Init, which may run again and would add the listener a second
  // time.
  Watch(*idInputField, {this, &UI_Register_ChangeIdPanel::CheckRules});
  confirmButton->Clicked.Add(this, &UI_Register_ChangeIdPanel::ChangeID);
}

void UI_Register_ChangeIdPanel::Init() {
  idInputField->Init();
  // Sets the button by the emptied field, whether or not the emptying itself was reported.
  CheckRules();
}

void UI_Register_ChangeIdPanel::CheckRules() { confirmButton->SetInteractable(idInputField->IsValid()); }

Task<> UI_Register_ChangeIdPanel::ChangeID() {
  const std::string id = idInputField->GetText();
  if (id.empty()) {
    Notices::ShowRouteError(AccountChangeId::GetRoute(), 1);
    co_return;
  }
  // The lock lasts as long as this local, so every way out of the coroutine gives the button back.
  const auto locked = confirmButton->Lock();
  if (!co_await Accounts()->ChangeId(Web(), id)) co_return;
  RememberId(id);
  GameMaster::Instance()->AddIDChangeCount();
  // The owner's callback is handed to the message instead of being called here. A change that
  // fails returns above and never gets this far.
  Notices::ShowMessage(Lang::GET_UI("REGISTER_CHANGEID_SUCCESS"), {this, [this] { callbackChangeID(true); }});
}

void UI_Register_ChangePasswordPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(idInputField, passwordInputField, newPasswordInputField, confirmNewPasswordInputField, confirmButton,
                  idInputObj);
  fields.Action("OnClickOK", &UI_Register_ChangePasswordPanel::OnClickOK);
}

void UI_Register_ChangePasswordPanel::OnCreate() {
  const auto pair = [this](Ref<RegisterInputField> field, Ref<RegisterInputField> other) {
    // Each field's condition reads the other's current text. With "abcd" in one and "abc" in the
    // other neither condition is met, and typing the missing letter settles both.
    field->OnAddCondition({this, [other](const std::string& text) { return text == other->GetText(); }});
    Watch(*field, {this, &UI_Register_ChangePasswordPanel::CheckRules});
  };
  pair(newPasswordInputField, confirmNewPasswordInputField);
  pair(confirmNewPasswordInputField, newPasswordInputField);
}

void UI_Register_ChangePasswordPanel::Init() {
  for (const auto& field : {idInputField, passwordInputField, newPasswordInputField, confirmNewPasswordInputField})
    field->Init();
  CheckRules();
}

// Each of the two is judged against the other, so a change of one has both judged again.
void UI_Register_ChangePasswordPanel::CheckRules() {
  // Both verdicts are renewed before either is read below. Reading one in between could set the
  // controls by a stale result.
  newPasswordInputField->Recheck();
  confirmNewPasswordInputField->Recheck();
  confirmNewPasswordInputField->MyInputField()->SetInteractable(newPasswordInputField->IsValid());
  confirmButton->SetInteractable(newPasswordInputField->IsValid() && confirmNewPasswordInputField->IsValid());
}

// Decides the source of the id as well as what is shown: with the field off, ChangePassword takes
// the saved LOCAL_SAVE_ID.
void UI_Register_ChangePasswordPanel::ActiveIDInputField(bool isActive) {
  idInputObj->SetActive(isActive);
  m_isNeedId = isActive;
}

Task<> UI_Register_ChangePasswordPanel::ChangePassword() {
  const std::string id = m_isNeedId ? idInputField->GetText() : PlayerPrefs::GetString(Pref::LOCAL_SAVE_ID);
  const std::string password = passwordInputField->GetText();
  if (m_isNeedId && id.empty()) co_return ShowResetError(AccountResetAuthResponse::ERROR_NOT_FOUND_ACCOUNT);
  // The route's text for a wrong password has a count in it, which there is none of here.
  if (password.empty()) co_return ShowErrorText("REGISTER_PASSWORD_PLACEHOLDER");

  // The new password is not judged again here, since CheckRules makes the button usable only while
  // both new entries are valid.
  const auto locked = confirmButton->Lock();
  if (!co_await Accounts()->ChangePassword(Web(), id, password, newPasswordInputField->GetText())) co_return;
  Notices::ShowMessage(Lang::GET_UI("REGISTER_CHANGEPASSWORD_SUCCESS"),
                       {this, [this] { callbackChangePassword(true); }});
}

void UI_Register_ForgotPassword::Describe(Fields& fields) { REQUIRED_FIELDS(idInputfield, sendButton); }

void UI_Register_ForgotPassword::Init() {
  sendButton->Clicked.AddOnce(this, &UI_Register_ForgotPassword::IssueTempPassword);
  // A sent mail leaves the button off, so opening the panel again has to turn it back on.
  sendButton->SetInteractable(true);
  idInputfield->Init();
}

Task<> UI_Register_ForgotPassword::IssueTempPassword() {
  // An id that fails its own check is reported as an account not found, without asking the server.
  if (!idInputfield->IsValid()) co_return ShowResetError(AccountResetAuthResponse::ERROR_NOT_FOUND_ACCOUNT);
  const auto locked = sendButton->Lock();
  const auto answer = co_await Web()->Call(AccountResetAuthSendMail{.id = idInputfield->GetText()});
  if (!answer) co_return;
  if (answer->IsDone()) {
    // The lock ends with this method, whereas this setting lasts until the next Init, so one mail
    // is sent for each opening of the panel.
    if (IsAlive()) sendButton->SetInteractable(false);
    Notices::ShowMessage(FormatText(Lang::GET_UI("REGISTER_TEMPPASSWORD_SEND"), answer->email));
  } else if (answer->error == AccountResetAuthSendMailResponse::ERROR_NOT_FOUND_ACCOUNT) {
    ShowErrorText("REGISTER_NOTFOUND_ACCOUNT");
  }
}

void UI_Register_SimplePanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(emailInputField, dateOfBirthInputField, agentInputField, dateOfBirthCheckRules);
  fields.Action("OnClickRegister", &UI_Register_SimplePanel::OnClickRegister);
}

void UI_Register_SimplePanel::OnCreate() {
  dateOfBirthCheckRules->Init(InputType::DATEOFBIRTH);
  dateOfBirthCheckRules->OpenRules();
  // Each call adds another extension to the three date parts, so this belongs here and not in
  // Init, where repeated openings would judge the date several times over.
  dateOfBirthInputField->OnCheckRuleSubscribe({dateOfBirthCheckRules, &RegisterCheckRules::UpdateRules});
}

void UI_Register_SimplePanel::Init() {
  agentInputField->Init();
  // The agent is given and not typed: Init empties the field, the name goes in, and then the input
  // and its action button are switched off. Its text still goes out with the registration.
  agentInputField->SetText(AgentName);
  agentInputField->MyInputField()->SetInteractable(false);
  agentInputField->ActionButtonActive(false);
  emailInputField->Init();
  dateOfBirthInputField->Init();
  // Replaces the date, twenty years back, that the field's own Init has just filled in. In 2030
  // this gives 2012-1-1, an age of 18 on any day of that year.
  dateOfBirthInputField->SetText(fmt::format("{}-1-1", DateTime::UtcNow().Year() - kOfferedAge));
}

Task<> UI_Register_SimplePanel::OnClickRegister() {
  // A second press before the answer would meet the field emptied below and be told that the address is not valid.
  if (m_joining) co_return;
  // Asks IsAdult() and not IsValid(), so the date is judged from its text alone, whether or not
  // the checklist has reported.
  if (!dateOfBirthInputField->IsAdult()) co_return ShowErrorText("REGISTER_CHECKADULT");
  if (!emailInputField->IsValid()) co_return ShowErrorText("REGISTER_INVALID_EMAIL");

  // The texts are read into the request here, so this must stay ahead of the Init below, which
  // empties the e-mail field.
  const auto joined = Accounts()->Join(Web(), AccountAuthSigninProviders::SimpleAccount{
                                                  .email = emailInputField->GetText(),
                                                  .birthDay = dateOfBirthInputField->GetText(),
                                                  .agentNickname = agentInputField->GetText(),
                                                  .qrcodeId = DeepLinkManager::Instance()->QRCodeId,
                                              });
  emailInputField->Init();
  m_joining = true;
  const Finally answered([this] {
    if (IsAlive()) m_joining = false;
  });
  const std::optional<int> error = co_await joined;
  // An empty result ends here and the owner is not told. An error of 0 means that the account
  // exists and is tracked, and any other number reaches callbackRegister as false.
  if (!error) co_return;
  const bool created = error == 0;
  Debug::Log("[UI_Register_Simple] {} Register", created ? "Success" : "Failed");
  if (created) TrackingManager::Instance()->SendEvent(TrackingManager::EventKind::account_create_ID_register).Done();
  callbackRegister(created);
}

}  // namespace quellin
