/*
 * Shows one login or registration panel at a time and remembers it in currentPanel. The parameters
 * of the first start choose the opening panel, and the click handlers then switch by calling
 * ShowPanel, which closes the active others before it activates and initialises the new one.
 * Ending the sequence closes the panel but keeps currentPanel, so a later start reopens the same
 * one.
 */
#include "auth/register/ui_register.h"

#include "app/deep_link_manager.h"
#include "core/debug.h"

namespace quellin {

REGISTER_COMPONENT(UI_Register);

void UI_Register::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(loginPanel, changePasswordPanel, forgotPasswordPanel, simpleRegisterPanel, registerPanel);
  OPTIONAL_FIELDS(skinRegisterPanel);
  fields.Action("OnClickLoginButton", &UI_Register::OnClickLoginButton);
  fields.Action("OnClickRegisterButton", &UI_Register::OnClickRegisterButton);
  fields.Action("OnClickChangePasswordButton", &UI_Register::OnClickChangePasswordButton);
}

void UI_Register::StartGameSequence(const Parameters& parameters) {
  if (currentPanel) return ShowPanel(currentPanel);  // a screen above it was popped

  const DeepLinkManager& link = *DeepLinkManager::Instance();
  Debug::Log("UI_Register agent : {}, isQRCode : {}, QRCodeId : {}", link.agent, link.isQRCode, link.QRCodeId);
  // Reached on the first start only, because ShowPanel sets currentPanel below and a later start
  // returns at the top. The listeners are therefore given to the panels once.
  loginPanel->ObserveChangePasswordTextClick({this, &UI_Register::OnClickChangePasswordButton});
  loginPanel->ObserveCreateAccountTextClick({this, &UI_Register::OnClickRegisterButton});
  loginPanel->ObserveForgotPasswordTextClick({this, &UI_Register::OnClickForgotPasswordButton});
  ObserveChangePassword({this, [this](bool changed) {
                           if (changed) OnClickLoginButton();
                         }});
  changePasswordPanel->ActiveIDInputField(true);

  isQRCodeUser = ParameterAt<bool>(parameters, 1).value_or(false);
  for (const auto& panel : {simpleRegisterPanel, skinRegisterPanel}) {
    if (panel) panel->AgentName = ParameterAt<std::string>(parameters, 2).value_or("");
  }
  if (ParameterAt<bool>(parameters).value_or(true)) {
    OnClickLoginButton();
  } else {
    OnClickRegisterButton();
  }
}

void UI_Register::EndGameSequence(Ref<GameUISequence>) {
  if (currentPanel) currentPanel->Close();
}

void UI_Register::ObserveRegister(const Listener& listener) {
  // skinRegisterPanel is an optional field and may be null, hence the check.
  for (const auto& panel : {registerPanel, simpleRegisterPanel, skinRegisterPanel}) {
    if (panel) panel->ObserveRegister(listener);
  }
}

void UI_Register::OnClickLoginButton() {
  const auto* signUp = dynamic_cast<const UI_Register_SignUpPanel*>(currentPanel.Target());
  // Copied before ShowPanel, which closes the sign-up panel and replaces currentPanel. The id is
  // filled in only after ShowPanel has run the login panel's Init, so that Init cannot overwrite
  // it.
  const std::string created = signUp ? signUp->CreatedId() : std::string();
  ShowPanel(loginPanel);
  if (!created.empty()) loginPanel->FillId(created);
}

void UI_Register::OnClickRegisterButton() { ShowPanel(isQRCodeUser ? simpleRegisterPanel : registerPanel); }

void UI_Register::ShowPanel(Ref<UI_Register_PanelBase> panel) {
  const Ref<UI_Register_PanelBase> panelList[] = {registerPanel,       loginPanel,          changePasswordPanel,
                                                  forgotPasswordPanel, simpleRegisterPanel, skinRegisterPanel};
  for (const auto& other : panelList) {
    // The requested panel is never closed here, even if it is already showing, but its Init runs
    // again below.
    if (!other || other == panel || !other->IsActive()) continue;
    other->SetActive(false);
    other->Close();
  }
  currentPanel = panel;
  panel->SetActive(true);
  panel->Init();
}

}  // namespace quellin
