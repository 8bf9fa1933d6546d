#pragma once

#include "auth/register/register_panels.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

// The login screen: one of its panels at a time. Its parameters are whether to open at the login panel rather than
// the registration (bool), whether the player came through an agent's QR code (bool) and that agent (std::string).
class UI_Register final : public GameUISequence {
 public:
  using Listener = UI_Register_PanelBase::Listener;

  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence>) override;

  void ObserveLogin(const Listener& listener) { loginPanel->ObserveLogin(listener); }
  void ObserveRegister(const Listener& listener);
  void ObserveChangePassword(const Listener& listener) { changePasswordPanel->ObserveChangePassword(listener); }

  // From the message that confirms a new account, the form holds the new id.
  void OnClickLoginButton();
  void OnClickRegisterButton();
  void OnClickChangePasswordButton() { ShowPanel(changePasswordPanel); }
  void OnClickForgotPasswordButton() { ShowPanel(forgotPasswordPanel); }

 private:
  void ShowPanel(Ref<UI_Register_PanelBase> panel);

  Ref<UI_Register_SignUpPanel> registerPanel, simpleRegisterPanel, skinRegisterPanel;  // the last is for agents' builds
  Ref<UI_Register_LoginPanel> loginPanel;
  Ref<UI_Register_ChangePasswordPanel> changePasswordPanel;
  Ref<UI_Register_ForgotPassword> forgotPasswordPanel;

  Ref<UI_Register_PanelBase> currentPanel;
  bool isQRCodeUser = false;
};

}  // namespace quellin
