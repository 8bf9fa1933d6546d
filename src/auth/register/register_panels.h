#pragma once

#include <string>

#include "ui/view_base.h"

// The panels of the login screen. The settings window embeds the two that change an id or a password.
namespace quellin {

class Button;
class ClickableText;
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

  std::string AgentName;

 protected:
  Event<bool> callbackRegister;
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

 private:
  void OnUpdate() override;
  Task<> Login();

  Ref<RegisterInputField> idInputField, passwordInputField;
  Ref<ClickableText> changwPasswordText, createAccountText, forgotPasswordText;
  Ref<Toggle> autoSignCheck;

  bool isLogin = false;  // a sign-in is under way, or has succeeded
  bool m_popupWasOpen = false;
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
};

}  // namespace quellin
