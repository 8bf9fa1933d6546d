#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/assets/asset_kinds.h"
#include "data/avatar_kinds.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Button;
class CanvasGroup;
class Graphic;
class InputField;
class IntroSidePanel;
class MusicPlayer;
class NickNameClickableText;
class Text;
class TrackingPermissionHandler;
enum class LinkTag;
struct PlayerInfoResponse;

// The title screen: from a fresh start to a signed-in player. Every return to the title makes a new one.
class IntroCanvas final : public GameUISequence, public IResolutionAction {
 public:
  // What the setting `LoginPlatform` may hold.
  static constexpr std::string_view LOGIN_PLATFORM_GOOGLE = "Google", LOGIN_PLATFORM_GUEST = "Guest",
                                    LOGIN_PLATFORM_FACEBOOK = "Facebook", LOGIN_PLATFORM_APPLE = "Apple",
                                    LOGIN_PLATFORM_ID = "Id";

  enum class CheckNickNameError { Short, Long, Forbidden, Special, OK };

  IntroCanvas() { IsRootUI = true; }
  void Describe(Fields& fields) override;

  // The start: intro_canvas.cpp

  void StartGameSequence(const Parameters&) override;
  void EndGameSequence(Ref<GameUISequence>) override {}
  static bool IsStoreInstall() { return false; }
  // Stores the device's country, unless one is stored. True where the game is not offered.
  static Task<bool> CheckKor();

  // Offers the start button to a player who is known, and the ways to sign in to any other.
  void CheckProviderUserId();
  // Signs out and offers the ways to sign in.
  void OnClickLogoutButton();

  // Signing in: intro_canvas_sign_in.cpp

  void ShowUILogin();
  void ShowUIRegister();
  void ShowUIRegister(bool isLogin, bool isQRCodeUser, std::string agentName);
  void OnClickAuthGoogle() { Attempt(AuthGoogle()); }
  void OnClickAuthApple() { Attempt(AuthApple()); }
  void OnClickAuthAnonymous() { Attempt(AuthGuest()); }
  void OnClickAuthFacebook();
  // The start button.
  void OnClickSceneLoad() { Attempt(CheckAccount()); }
  void OnClickRegButton() { Attempt(RegisterAccount()); }
  void ReqPlayerInfo() { Attempt(FetchPlayerInfo()); }
  void ReqWithdrawCancel() { Attempt(CancelWithdrawal()); }
  void CallAdultCert() { Attempt(CertifyAdult(&IntroCanvas::CallAdultCert, &IntroCanvas::ReqPlayerInfo)); }
  void CallAdultCertRegister() {
    Attempt(CertifyAdult(&IntroCanvas::CallAdultCertRegister, &IntroCanvas::OnClickRegButton));
  }

  // The other controls: intro_canvas_actions.cpp

  void ShowTermsInfo(LinkTag link);
  void OnClickSupportButton();
  void OnClickInquiryButton();
  void OnClickGameEndButton() { GameUISequence::ActionAndroidBackkey(); }
  // The back key slides an open drawer away before it asks about quitting.
  void ActionAndroidBackkey() override;
  void OnChangeResolution(const ResolutionInfo&) override;

  void OnClickQRCodeScan();
  Task<> OnClickQRSelect();
  static bool IsAgentQRCode(std::string_view qrCodeData);
  void SuccessQRScan(const std::string& qrCodeData);

  void OnClickMaleButton() { _gender = Gender::Man; }
  void OnClickFemaleButton() { _gender = Gender::Woman; }
  void OnClickSelectGender(Gender gen);
  void OnClickRegCancel();
  static CheckNickNameError CheckNickname(std::string_view nickname);

 private:
  using Action = void (IntroCanvas::*)();

  void OnCreate() override;
  void OnDestroy() override;

  void ChooseSignInButtons();
  Routine coStart();
  void ShowTitle();
  static bool CheckNetwork();
  void InitGameMaster();
  void ShowIfNothingIsSaved();
  void SetVersionText();
  void SendAnalyticsInfo() const;
  static void DropCredentials();
  void AuthHouseLogin();
  void ShowStartButton();
  void ShowSignInChoice();
  void HideChoices();
  Routine BlinkText();
  Routine maskFadeOut();

  // Runs one leg of a sign-in. If the client takes a request over, the title is offered again behind its popup.
  Task<> Attempt(Task<> leg);
  Task<> AuthGoogle();
  Task<> AuthApple();
  Task<> AuthGuest();
  bool AcceptCredential(bool given, std::string_view platform, std::string_view complaint);
  void authResult(bool result);
  Task<> CheckAccount();
  Task<> RegisterAccount();
  Task<bool> IssueLoginToken();
  Task<> CertifyAdult(Action retry, Action next);
  void AskForAdultCert(POPUP_TYPE popup, Action certify);
  Task<> FetchPlayerInfo();
  void ShowRefusal(const PlayerInfoResponse& answer);
  Task<> CancelWithdrawal();
  void OnFailedToResponse();
  void ReturnToTitle();

  void OnNicknameEdited(const std::string& text);
  void ChangeActiveUI(bool isActiveGender);
  Routine CrossFade(bool isActiveGender);
  // Sets both steps' alphas to where a cross-fade towards that step begins, and gives (incoming, outgoing).
  std::pair<Ref<CanvasGroup>, Ref<CanvasGroup>> CheckSelectedUI(bool isActiveGender);
  Routine FitBackground();

  Ref<SceneObject> sceneLoadButton, provButtons, logoutButton, gameEndBtn;
  Ref<Text> sceneLoadText, version, StatusText;
  Ref<SceneObject> regGoogle, regApple, regFacebook, regGuest;
  Ref<Button> regIdPw, regSignUp;
  Ref<SceneObject> regPanel, selectGender, selectName;
  Ref<CanvasGroup> m_selectGenderCanvasGroup, m_selectNameCanvasGroup;
  Ref<RectTransform> regUI, background;
  Ref<InputField> m_reigisterInputField;
  Ref<SceneObject> biGroup, bi_KX, bi_Brindle, bottomBox;
  Ref<Graphic> mask;
  Ref<CanvasGroup> warningPanelKR;
  Ref<MusicPlayer> musicPlayer;
  Ref<TrackingPermissionHandler> trackingPermissionHandler;
  Ref<SceneObject> QRCodeGroup, QRCodeScanButton, QRCodeSelectButton;
  Ref<NickNameClickableText> m_uidClickableText;
  Ref<IntroSidePanel> m_sidePanel;

  Gender _gender = Gender::Commom;
  Vec2 REG_PANEL_ORIGIN_SIZE{0};
  Routine m_coChangeActiveUI, m_blink;
  bool m_isInit = false;
};

}  // namespace quellin
