#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quellin {

class Button;
class GameMaster;
class PopupBase;
class UI_Register_ChangeIdPanel;
class UI_Register_ChangePasswordPanel;

// The settings' account page: a new id or password, a link to a provider's identity, closing the account, signing
// out, and the agent whose member the player wants to become.
class SettingOthersWindowPanel final : public Component {
 public:
  NAMED_ENUM(Account, Facebook, Google, Apple);

  void Describe(Fields& fields) override;

  void OnClickGoogle() { LinkGoogle(); }
  void OnClickFacebook() { LinkFacebook(); }
  void OnClickApple() { LinkApple(); }
  void LinkAccount(std::string uid, std::string platform);

  void OnClickDeleteAccount();
  void OnClickLogout();
  void OnClickChangeID();
  void OnClickChangePassword();
  void OnClickAddAgent();
  void OnClickCloseButton(Ref<SceneObject> obj);
  // Hides the new id's or the new password's panel where one is on show; false when neither is.
  bool CloseShownPanel();

 private:
  void OnCreate() override;

  void LinkGoogle() { Start(LinkWithGoogle()); }
  void LinkApple() { Start(LinkWithApple()); }
  void LinkFacebook();
  Task<> LinkWithGoogle();
  Task<> LinkWithApple();
  void TellSignInFailed(Ref<PopupBase> shownBefore);
  Task<> Withdraw();
  Task<> CheckAgent(std::string nickname, Ref<PopupBase> nicknamePopup);
  Task<> SetAgent(std::string nickname, Ref<PopupBase> nicknamePopup);
  void Logout();

  Ref<GameMaster> m_master;
  Ref<Button> idChangeButton, passwordChangeButton, deleteAccountButton, logoutButton, agentButton;
  Ref<SceneObject> agent;
  Ref<SceneObject> m_appleLink;  // only where the platform offers that sign-in
  Ref<UI_Register_ChangeIdPanel> changeIdPanel;
  Ref<UI_Register_ChangePasswordPanel> changePasswordPanel;
  std::vector<Ref<Button>> m_closeButtons;  // of the sub panels, each hiding its own
  std::vector<Account> linkProviders;
  // The presses of each provider's link button, of which only the last is answered: a press of the other provider's
  // leaves a sign-in under way to finish.
  int m_googleAttempts = 0, m_appleAttempts = 0;
};

}  // namespace quellin
