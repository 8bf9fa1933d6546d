/*
 * Drives the account page of the settings: its buttons open sub panels for a new id or password,
 * link a provider's identity, close the account, sign out or name an agent. Server work runs in
 * coroutines or request callbacks, and most of its outcomes reach the player as a popup. A
 * successful link and a withdrawn account both end in Logout, through the buttons of the closing
 * popup. In the agent flow the nickname popup stays open under the later questions until the
 * server accepts the name or the player gives it up.
 */
#include "profile/settings/setting_others_window_panel.h"

#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "auth/identity/google_signin_providers.h"
#include "auth/identity/signin_providers.h"
#include "auth/register/register_panels.h"
#include "avatar/character_assembler.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/text/markup.h"
#include "engine/widgets/button.h"
#include "net/http/routes/account.h"
#include "net/http/web_executer.h"
#include "scenes/extra_contents_manager.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

REGISTER_COMPONENT(SettingOthersWindowPanel);

// A layout may leave the optional fields unbound, so OnCreate tests agent, agentButton and
// m_appleLink before use. The provider buttons reach their handlers through the named actions, and
// OnCreate adds no listener for them.
void SettingOthersWindowPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(idChangeButton, passwordChangeButton, deleteAccountButton, logoutButton, changeIdPanel,
                  changePasswordPanel);
  OPTIONAL_FIELDS(agentButton, agent, m_appleLink, m_closeButtons);
  fields.Action("OnClickGoogle", &SettingOthersWindowPanel::OnClickGoogle);
  fields.Action("OnClickFacebook", &SettingOthersWindowPanel::OnClickFacebook);
  fields.Action("OnClickApple", &SettingOthersWindowPanel::OnClickApple);
}

void SettingOthersWindowPanel::OnCreate() {
  m_master = GameMaster::Instance();
  // A new id is offered while IsSimpleCreate is set and IdChange is still 0. The observer below
  // hides the button once a change goes through, as this test runs only at creation.
  idChangeButton->SetActive(m_master->IsSimpleCreate && m_master->IdChange == 0);
  idChangeButton->Clicked.Add(this, &SettingOthersWindowPanel::OnClickChangeID);
  passwordChangeButton->Clicked.Add(this, &SettingOthersWindowPanel::OnClickChangePassword);
  deleteAccountButton->Clicked.Add(this, &SettingOthersWindowPanel::OnClickDeleteAccount);
  logoutButton->Clicked.Add(this, &SettingOthersWindowPanel::OnClickLogout);
  if (m_appleLink) {
    const Config::Platform platform = Config::PLATFORM();
    m_appleLink->SetActive(platform == Config::Platform::IOS || platform == Config::Platform::STANDALONE_OSX);
  }

  for (const Ref<Button>& close : m_closeButtons) {
    // Hides the parent object of the close button, so the button must be a direct child of the
    // panel it closes; nested deeper, it would hide only its own container.
    close->Clicked.Add(this, [this, close] { OnClickCloseButton(close->Object()->Parent()); });
  }
  changeIdPanel->Init();
  changePasswordPanel->Init();
  changePasswordPanel->ActiveIDInputField(false);
  // A report of false leaves the panel open for another try. On success the button goes with the
  // panel, whereas the password button stays for another change.
  changeIdPanel->ObserveChangeID({this, [this](bool changed) {
                                    if (!changed) return;
                                    idChangeButton->SetActive(false);
                                    changeIdPanel->Close();
                                  }});
  changePasswordPanel->ObserveChangePassword({this, [this](bool changed) {
                                                if (changed) changePasswordPanel->Close();
                                              }});

  if (Config::BRINDLE_BUILD() || !agent || !agentButton) return;
  if (m_master->hasAgent) {
    agent->SetActive(false);
  } else {
    agentButton->Clicked.Add(this, &SettingOthersWindowPanel::OnClickAddAgent);
  }
}

void SettingOthersWindowPanel::OnClickChangeID() { changeIdPanel->SetActive(true); }

void SettingOthersWindowPanel::OnClickChangePassword() { changePasswordPanel->SetActive(true); }

void SettingOthersWindowPanel::OnClickCloseButton(Ref<SceneObject> obj) { GameUtil::SafeActive(obj, false); }

bool SettingOthersWindowPanel::CloseShownPanel() {
  for (const Ref<SceneObject> panel : {changeIdPanel->Object(), changePasswordPanel->Object()}) {
    // Asks about the whole hierarchy, so a panel left active under a hidden page does not count as
    // shown. One panel is closed per call, the id panel first.
    if (panel->IsActiveInHierarchy()) {
      OnClickCloseButton(panel);
      return true;
    }
  }
  return false;
}

Task<> SettingOthersWindowPanel::LinkWithGoogle() {
  Debug::Log("LinkGoogle");
  // A press takes the next number and holds it over the awaits. Press twice, and the first run
  // holds 1 while the counter says 2, so it ends below without a popup or a LinkAccount request.
  const int attempt = ++m_googleAttempts;
  // Noted before the sign-in starts; taken after it, a popup raised by the sign-in itself would
  // pass for the earlier one.
  const Ref<PopupBase> shown = PopupManager::Instance()->GetCurrentPopup();
  const std::string token = co_await m_master->signinProviders->googleProviders->Signin();
  const std::string uid = token.empty() ? std::string() : co_await m_master->authExecuter->AuthGoogleLink(token);
  // A second press gives the sign-in up for one of its own, and this one has nothing to say.
  if (attempt != m_googleAttempts || !IsAlive()) co_return;
  if (uid.empty()) co_return TellSignInFailed(shown);
  LinkAccount(uid, "Google");
}

Task<> SettingOthersWindowPanel::LinkWithApple() {
  Debug::Log("LinkApple");
  const int attempt = ++m_appleAttempts;
  const Ref<PopupBase> shown = PopupManager::Instance()->GetCurrentPopup();
  const std::optional<AppleUserInfo> user = co_await m_master->signinProviders->appleProviders->Signin();
  // The sign-in gives a whole user record or nothing, and nothing becomes an empty uid, which
  // takes the same failure path as a link that gives no id.
  const std::string uid = user ? co_await m_master->authExecuter->AuthAppleLink(*user) : std::string();
  if (attempt != m_appleAttempts || !IsAlive()) co_return;
  if (uid.empty()) co_return TellSignInFailed(shown);
  LinkAccount(uid, "Apple");
}

// As the title tells of a provider that gives no identity, unless the sign-in put up a message of its own that says
// why (there is no browser to sign in with): the one in front is then no longer the one before it.
void SettingOthersWindowPanel::TellSignInFailed(Ref<PopupBase> shownBefore) {
  if (PopupManager::Instance()->GetCurrentPopup() == shownBefore)
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::LoginError);
}

void SettingOthersWindowPanel::LinkFacebook() { Debug::Log("LinkFacebook"); }

void SettingOthersWindowPanel::LinkAccount(std::string uid, std::string platform) {
  // A provider sign-in that failed has no identity to link.
  if (uid.empty()) return;
  Debug::Log("LinkAccount uid : {}, platform {}", uid, platform);
  m_master->webExecuter->Request(AccountLink{.uid = uid, .platform = platform},
                                 {this, [this](const AccountLinkResponse& response) {
                                    if (!response.IsDone()) {
                                      PopupManager::Instance()->ShowPopupError(AccountLink::GetRoute(), response.error);
                                      return;
                                    }
                                    // One delegate fills all three slots, so each of these answers
                                    // signs the player out. Logout waits for the answer because it
                                    // changes the scene, and the message would go unread.
                                    const PopupButtonDelegate signOut{this, &SettingOthersWindowPanel::Logout};
                                    if (const auto popup = PopupManager::Instance()->ShowPopup<PopupMsgBase>(
                                            POPUP_TYPE::PopupBaseOK_UIText, signOut, signOut, signOut))
                                      popup->SetMsgText(Lang::GET_UI("POPUP_ACCOUNT_LINK_OK"));
                                  }});
}

namespace {

// The player agrees by typing the phrase; blanks round it do not count, letter case does.
bool Agrees(const Parameters& parameters, std::string_view phrase) {
  // A missing parameter counts as no agreement. Only the typed text is trimmed here, so the caller
  // must pass the phrase already trimmed: for the phrase "agree", " agree " passes and "Agree"
  // does not.
  const auto typed = ParameterAt<std::string>(parameters);
  return typed && Trim(*typed) == phrase;
}

}  // namespace

void SettingOthersWindowPanel::OnClickDeleteAccount() {
  const std::string phrase{Trim(Lang::GET_UI("POPUP_ACCOUNT_WITHDRAW_AGREE"))};
  const auto popup = PopupManager::Instance()->ShowPopup<PopupMsgInput>(
      POPUP_TYPE::PopupBaseInput, {this, [this, phrase](const Parameters& parameters) {
                                     if (Agrees(parameters, phrase)) Start(Withdraw());
                                   }});
  if (!popup) return;
  popup->SetMsgText(Lang::GET_UI("POPUP_ACCOUNT_WITHDRAW_QUESTION"));
  popup->SetPlaceholder(phrase);
  // Off at first because nothing has been typed. ValueChangedFunc then judges the whole text anew,
  // so deleting a letter turns the button off again.
  popup->OkButtonInteractable(false);
  popup->ValueChangedFunc = {
      this, [popup, phrase](const Parameters& parameters) { popup->OkButtonInteractable(Agrees(parameters, phrase)); }};
}

Task<> SettingOthersWindowPanel::Withdraw() {
  const auto response = co_await m_master->webExecuter->Call(AccountWithdraw{});
  if (!response) co_return;
  if (!response->IsDone()) {
    PopupManager::Instance()->ShowPopupError(AccountWithdraw::GetRoute(), response->error);
    co_return;
  }
  const PopupButtonDelegate signOut{this, &SettingOthersWindowPanel::Logout};
  if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg(signOut, signOut, signOut))
    popup->SetMsgText(Lang::GET_UI("POPUP_ACCOUNT_WITHDRAW_OK"));
  // Cleared at once, without waiting for the popup to be answered; Logout clears it again.
  PlayerPrefs::SetString(PlayerPrefs::Key::LOCAL_SAVE_NICKNAME, "");
}

void SettingOthersWindowPanel::OnClickLogout() {
  // Logout leaves for the intro scene, so a running download holds it back. The popups after a
  // link or a withdrawal call Logout directly and do not pass this check.
  if (ExtraContentsManager::Instance()->IsDownloadingAnyContents()) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::NotEnterIntroWhileDownloading);
    return;
  }
  Logout();
}

// Drops what the auth executer, the providers and the web executer hold of the sign-in before it
// asks for the intro scene, so the old session's tokens are cleared by then.
void SettingOthersWindowPanel::Logout() {
  if (const Ref<CharacterAssembler> assembler = m_master->CharacterAssembler()) assembler->UnloadAssetBundle();
  m_master->authExecuter->ClearToken();
  m_master->signinProviders->Logout();
  WebExecuter::token().ClearToken();
  PlayerPrefs::SetString(PlayerPrefs::Key::LOCAL_SAVE_NICKNAME, "");
  m_master->SceneToIntro(false);
}

void SettingOthersWindowPanel::OnClickAddAgent() {
  const auto popup = PopupManager::Instance()->ShowPopup<PopupMsgInput>(POPUP_TYPE::PopupBaseInput);
  if (!popup) return;
  // The buttons no longer close the popup by themselves, so a refused nickname stays there to be
  // corrected. In return, No and Cancel must close it explicitly, as set below.
  popup->isPopupCloseOnClickButton = false;
  popup->SetMsgText(Lang::GET_UI("POPUP_RESERVATION_AGENT_USER"));
  popup->NoFunc = {this, [popup] { PopupManager::Instance()->ClosePopup(popup); }};
  popup->CancelFunc = popup->NoFunc;
  popup->OkFunc = {this, [this, popup](const Parameters& parameters) {
                     Start(CheckAgent(ParameterAt<std::string>(parameters).value_or(""), popup));
                   }};
}

Task<> SettingOthersWindowPanel::CheckAgent(std::string nickname, Ref<PopupBase> nicknamePopup) {
  // The wait is ended right after the await and before the branches, so no early return leaves the
  // overlay up. The nickname is taken by value because the coroutine outlives the callback that
  // started it.
  UIGameWaitPacket::StartWaitPakcet();
  const auto checked = co_await m_master->webExecuter->Call(AccountCheckAgent{.agentNickname = nickname});
  UIGameWaitPacket::EndWaitPacket();
  if (!checked) co_return;
  if (!checked->IsDone()) {
    if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg())
      popup->SetMsgText(Lang::GET_UI("RESERVATION_AGENT_USER_1"));
    co_return;
  }
  // Only the first action is given: any other answer sends nothing and leaves the nickname popup
  // as it was.
  const auto ask = PopupManager::Instance()->ShowPopup<PopupMsg>(
      POPUP_TYPE::PopupBaseYesNo,
      {this, [this, nickname, nicknamePopup] { Start(SetAgent(nickname, nicknamePopup)); }});
  ask->SetMsgText(FormatText(Lang::GET_UI("RESERVATION_AGENT_USER_2"), EscapeMarkup(nickname)));
}

Task<> SettingOthersWindowPanel::SetAgent(std::string nickname, Ref<PopupBase> nicknamePopup) {
  UIGameWaitPacket::StartWaitPakcet();
  const auto response = co_await m_master->webExecuter->Call(SetAgentRequest{.agentNickname = nickname});
  UIGameWaitPacket::EndWaitPacket();
  if (!response) co_return;
  if (!response->IsDone()) {
    PopupManager::Instance()->ShowPopupError(SetAgentRequest::GetRoute(), response->error);
    co_return;
  }
  // The nickname popup, handed on from OnClickAddAgent, is closed by this message's action; the
  // failure returns above leave it open for another name.
  PopupManager::Instance()->ShowPopupMsg(FormatText(Lang::GET_UI("RESERVATION_AGENT_USER_3"), EscapeMarkup(nickname)),
                                         {this, [nicknamePopup] {
                                            if (nicknamePopup) PopupManager::Instance()->ClosePopup(nicknamePopup);
                                          }});
}

}  // namespace quellin
