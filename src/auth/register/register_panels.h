#pragma once

#include <optional>
#include <string>
#include <vector>

#include "auth/register/register_item.h"
#include "engine/base/date_time.h"
#include "ui/view_base.h"

// The panels of the login screen. The settings window embeds the two that change an id or a password.
namespace quellin {

class AccountAuthSigninProviders;
class Button;
class ClickableText;
class RegisterAgreeToggle;
class RegisterSelectGender;
class RegisterSelectableBase;
class RegisterStep;
class SearchDateInputGroup_Register;
class Text;
class WebExecuter;
class DateOfBirthInputField;
class RegisterCheckRules;
class RegisterInputField;
class Toggle;

class UI_Register_PanelBase : public ViewBase {
 public:
  using Listener = Callback<void(bool)>;

  // Each time it is shown, and hidden.
  virtual void Init() = 0;
  virtual void Close() {}
};

// A panel that creates an account.
class UI_Register_SignUpPanel : public UI_Register_PanelBase {
 public:
  // Told whether the account was created.
  void ObserveRegister(const Listener& listener) { callbackRegister.Add(listener); }
  // The id of the account that the panel has just created, which the login form then holds; empty when it created none.
  const std::string& CreatedId() const { return m_createdId; }

  std::string AgentName;

 protected:
  // Tells the listeners whether the server created the account with that id: `error` 0 says that it did.
  void Report(std::optional<int> error, std::string id);

  Event<bool> callbackRegister;

 private:
  std::string m_createdId;
};

class UI_Register_LoginPanel final : public UI_Register_PanelBase {
 public:
  void Describe(Fields& fields) override;
  void Init() override;

  // Told the outcome of the authentication that follows a right password.
  void ObserveLogin(const Listener& listener) { callbackLogin.Add(listener); }
  void ObserveChangePasswordTextClick(Callback<> listener);
  void ObserveCreateAccountTextClick(Callback<> listener);
  void ObserveForgotPasswordTextClick(Callback<> listener);
  void OnClickOK() { Start(Login()); }
  // In place of the stored id, once the panel is shown.
  void FillId(const std::string& id);

 private:
  void OnUpdate() override;
  Task<> Login();

  Ref<RegisterInputField> idInputField, passwordInputField;
  Ref<ClickableText> changwPasswordText, createAccountText, forgotPasswordText;
  Ref<Toggle> autoSignCheck;

  bool isLogin = false;  // a sign-in is under way, or has succeeded
  FormReturnKey m_return;
  Event<bool> callbackLogin;
};

class UI_Register_ChangeIdPanel final : public UI_Register_PanelBase {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void Close() override { SetActive(false); }

  // Told true once the player has seen that it worked.
  void ObserveChangeID(const Listener& listener) { callbackChangeID.Add(listener); }

 private:
  void OnCreate() override;
  void OnEnable() override { Init(); }
  void CheckRules();
  Task<> ChangeID();

  Ref<RegisterInputField> idInputField;
  Ref<Button> confirmButton;
  Event<bool> callbackChangeID;
};

class UI_Register_ChangePasswordPanel final : public UI_Register_PanelBase {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void Close() override { SetActive(false); }

  // Without the id field it changes the password of the id that last signed in.
  void ActiveIDInputField(bool isActive);
  // Told true once the player has seen that it worked.
  void ObserveChangePassword(const Listener& listener) { callbackChangePassword.Add(listener); }
  void OnClickOK() { Start(ChangePassword()); }

 private:
  void OnCreate() override;
  void OnEnable() override { Init(); }
  void CheckRules();
  Task<> ChangePassword();

  Ref<RegisterInputField> idInputField, passwordInputField, newPasswordInputField, confirmNewPasswordInputField;
  Ref<Button> confirmButton;
  Ref<SceneObject> idInputObj;
  bool m_isNeedId = false;
  Event<bool> callbackChangePassword;
};

// Has a temporary password mailed.
class UI_Register_ForgotPassword final : public UI_Register_PanelBase {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  Task<> IssueTempPassword();

 private:
  Ref<RegisterInputField> idInputfield;
  Ref<Button> sendButton;
};

// The registration in three steps: the account, the e-mail address with its mailed code, and the profile.
class UI_Register_RegisterPanel final : public UI_Register_SignUpPanel {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void Close() override;
  void OnClickOK() { Start(Register()); }

  int stepIndex() const { return _stepIndex; }
  // Shows that step; the same one again changes nothing.
  void SetStepIndex(int index);

 private:
  void SetUpItems(RegisterStep& step, std::initializer_list<Ref<RegisterSelectableBase>> items);
  Task<> NextStep();
  Task<> Register();
  void ShowError(std::string_view message, int step);
  void ShowStepOf(int error);

  Ref<RegisterInputField> idInputfield, passwordInputfield, confirmPasswordInputfield, nicknameInputfield,
      emailInputField, verfInputField, agentInputField;
  Ref<SearchDateInputGroup_Register> m_dateOfBirthInputField;
  Ref<RegisterAgreeToggle> agreeToggle;
  Ref<RegisterSelectGender> genders;
  std::vector<Ref<RegisterStep>> registerSteps;
  Ref<Button> nextStepButton, prevStepButton;
  Ref<Text> nextStepText;
  Ref<SceneObject> nextStepBlock, loadingTimer;

  int _stepIndex = -1;
  DateTime retryTime;  // of another code, for both fields of step 1
};

// For an agent's own build: the agent is given, the id is also the e-mail address, and there is one step.
class UI_Register_SkinRegisterPanel final : public UI_Register_SignUpPanel {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void OnClickRegister() { Start(Register()); }

 private:
  Task<> Register();

  Ref<RegisterInputField> idInputfield, nicknameInputfield, passwordInputfield, confirmPasswordInputfield,
      agentInputField;
  Ref<RegisterAgreeToggle> agreeToggle;
  Ref<SceneObject> loadingTimer;
  std::vector<Ref<RegisterStep>> registerSteps;
};

// For a player who came through an agent's QR code: an e-mail address and a date of birth are all it asks.
class UI_Register_SimplePanel final : public UI_Register_SignUpPanel {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  Task<> OnClickRegister();

 private:
  void OnCreate() override;

  Ref<RegisterInputField> emailInputField, agentInputField;
  Ref<DateOfBirthInputField> dateOfBirthInputField;
  Ref<RegisterCheckRules> dateOfBirthCheckRules;
  bool m_joining = false;  // the account has been asked for and not yet answered
};

}  // namespace quellin
