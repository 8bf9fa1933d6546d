/*
 * Takes a player from a sign-in choice to a started game. A provider leg gets a credential,
 * AcceptCredential records the platform, and authResult either moves on through OnClickSceneLoad
 * or reports the error and logs out. CheckAccount then decides between fetching the player,
 * registering and adult certification, and FetchPlayerInfo ends in StartPlayer or ShowRefusal. The
 * canvas can be destroyed during a wait, so code that resumes tests IsAlive before it goes on to
 * touch the screen.
 */
#include "app/deep_link_manager.h"
#include "app/game_master.h"
#include "app/tracking_manager.h"
#include "auth/identity/auth_executer.h"
#include "auth/identity/google_signin_providers.h"
#include "auth/identity/nice_api.h"
#include "auth/identity/signin_providers.h"
#include "auth/notices.h"
#include "auth/register/ui_register.h"
#include "auth/title/intro_canvas.h"
#include "auth/title/intro_side_panel.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/text/conversions.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/graphic.h"
#include "net/http/routes/account.h"
#include "net/http/routes/player_info.h"
#include "net/http/routes/token.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

using Pref = PlayerPrefs::Key;
using Refusal = PlayerInfoResponse;

Ref<GameMaster> Master() { return GameMaster::Instance(); }
Ref<WebExecuter> Web() { return Master()->webExecuter; }

// Of the refusals that only need telling. Nothing for any other code.
std::optional<std::string> RefusalText(const PlayerInfoResponse& answer) {
  switch (answer.error) {
    case Refusal::ERROR_CHANGE_USER_ROLE:
      return Lang::GET_UI("ERROR_CHANGE_USER_ROLE");
    case Refusal::ERROR_SUSPENDED_USER:
      // The text has a slot for the end of the exclusion, which is filled with an empty string
      // when the answer carries no date.
      return FormatText(Lang::GET_UI("ERROR_PLAYER_INFO_10005"),
                        answer.exclusion ? Format("yyyy-MM-dd HH:mm", *answer.exclusion) : "");
    case Refusal::ERROR_DEVICE_PLATFORM_ANDROID:
      return Lang::GET_UI("ERROR_PLAYER_INFO_10006_2");
    case Refusal::ERROR_DEVICE_PLATFORM_IOS:
      return Lang::GET_UI("ERROR_PLAYER_INFO_10007_2");
    // Here the wording depends on the platform this build runs on, with a general text for the
    // rest.
    case Refusal::ERROR_DEVICE_PLATFORM:
      if (Config::PLATFORM() == Config::Platform::ANDROID) return Lang::GET_UI("ERROR_PLAYER_INFO_10006_1");
      if (Config::PLATFORM() == Config::Platform::IOS) return Lang::GET_UI("ERROR_PLAYER_INFO_10007_1");
      return Lang::GET_UI("ERROR_PLAYER_INFO_10008");
    case Refusal::ERROR_LIMIT:
      return Lang::GET_UI("ROOMLIST_EXCEED_LIMITGOLD");
    default:
      return std::nullopt;
  }
}

}  // namespace

void IntroCanvas::ShowUILogin() {
  ShowUIRegister(true, DeepLinkManager::Instance()->isQRCode, DeepLinkManager::Instance()->agent);
}

void IntroCanvas::ShowUIRegister() {
  ShowUIRegister(false, DeepLinkManager::Instance()->isQRCode, DeepLinkManager::Instance()->agent);
}

void IntroCanvas::ShowUIRegister(bool isLogin, bool isQRCodeUser, std::string agentName) {
  const auto screen = GameUIManager::Instance()->PushSequence<UI_Register>(GAME_UI_MODE::UI_Register,
                                                                           {isLogin, isQRCodeUser, agentName});
  // Opening the screen to log in sends no event; opening it to register does.
  if (!isLogin) TrackingManager::Instance()->SendEvent(TrackingManager::EventKind::account_create_ID).Done();

  // A failed registration is passed over in silence here. After a successful one, the message's
  // button leads on to the login of the same screen.
  const auto registered = [screen, isQRCodeUser](bool created) {
    if (!created) return;
    PlayerPrefs::SetInt(Pref::FIRST_REGISTER, 1);
    Notices::ShowMessage(Lang::GET_UI(isQRCodeUser ? "REGISTER_SUCCESS_QR" : "REGISTER_SUCCESS"),
                         {screen, &UI_Register::OnClickLoginButton});
  };
  const auto signedIn = [this](bool authenticated) {
    if (authenticated) {
      // The register screen is popped before authResult goes on to load. On failure it stays open,
      // because authResult(false) would log out; the error popup is left out when another popup is
      // already showing.
      GameUIManager::Instance()->PopSequence();
      authResult(true);
    } else if (!PopupManager::Instance()->IsPopupVisible()) {
      Notices::Show(POPUP_TYPE::LoginError);
    }
  };
  screen->ObserveRegister({this, registered});
  screen->ObserveLogin({this, signedIn});
}

// Runs a leg and turns its cancellation into a return to the title. Other exceptions pass through
// to the caller. On a destroyed canvas or a quitting application the cancellation is swallowed.
Task<> IntroCanvas::Attempt(Task<> leg) {
  try {
    co_await leg;
  } catch (const Cancelled&) {
    if (IsAlive() && !GameMaster::ApplicationIsQuitting()) ReturnToTitle();
  }
}

void IntroCanvas::ReturnToTitle() {
  GameUIManager::Instance()->FadeOutMask(0.5s);
  CheckProviderUserId();
}

// The first step of every leg, so that no second one can begin.
void IntroCanvas::HideChoices() {
  for (const auto& choice : {sceneLoadButton, provButtons, QRCodeGroup, m_sidePanel->Object()})
    choice->SetActive(false);
}

Task<> IntroCanvas::AuthGoogle() {
  HideChoices();
  const std::string token = co_await Master()->signinProviders->googleProviders->Signin();
  // AcceptCredential has dealt with a missing token by the time it returns false, so this leg and
  // the two like it need no else branch.
  if (AcceptCredential(!token.empty(), LOGIN_PLATFORM_GOOGLE, "Google IdToken is null"))
    authResult(co_await Master()->authExecuter->AuthGoogle(token));
}

Task<> IntroCanvas::AuthApple() {
  HideChoices();
  const std::optional<AppleUserInfo> user = co_await Master()->signinProviders->appleProviders->Signin();
  if (AcceptCredential(user.has_value(), LOGIN_PLATFORM_APPLE, "Apple userInfo is null"))
    authResult(co_await Master()->authExecuter->AuthApple(*user));
}

Task<> IntroCanvas::AuthGuest() {
  HideChoices();
  const std::string token = co_await Master()->signinProviders->guestProviders->Signin(Web());
  if (AcceptCredential(!token.empty(), LOGIN_PLATFORM_GUEST, "Guest IdToken is null"))
    authResult(co_await Master()->authExecuter->AuthAnonymous(token));
}

// There is no provider for it.
void IntroCanvas::OnClickAuthFacebook() { authResult(false); }

// Returns its first argument, so that a leg can go on or stop in one test. The platform is stored
// before the executer has confirmed the credential, so a stored value doesn't prove a completed
// sign-in.
bool IntroCanvas::AcceptCredential(bool given, std::string_view platform, std::string_view complaint) {
  if (given) {
    PlayerPrefs::SetString(Pref::LoginPlatform, platform);
  } else {
    Debug::LogError(complaint);
    authResult(false);
  }
  return given;
}

// The common end of the provider legs and of the register screen's login. A destroyed canvas
// ignores the result.
void IntroCanvas::authResult(bool result) {
  if (!IsAlive()) return;
  if (result) return OnClickSceneLoad();
  Notices::Show(POPUP_TYPE::LoginError);
  OnClickLogoutButton();
}

Task<> IntroCanvas::CheckAccount() {
  HideChoices();
  // A deep link login skips the question whether the account exists.
  if (DeepLinkManager::Instance()->IsDeepLinkLogin()) co_return ReqPlayerInfo();

  const auto answer = co_await Web()->CallAuth(AccountContain{});
  if (!IsAlive()) co_return;
  // No answer and a refused answer are different cases throughout: the first has already been
  // reported, while the second still has to be told to the player.
  if (!answer) {
    ReturnToTitle();  // the executer has told the player
  } else if (!answer->IsDone()) {
    Master()->NetworkError();
    OnFailedToResponse();
  } else if (answer->exist) {
    ReqPlayerInfo();
  } else if (GameMaster::KOR()) {
    // An unknown account has to pass certification before it can register when KOR() holds;
    // elsewhere it goes straight to registering.
    AskForAdultCert(POPUP_TYPE::AdultCertNeed, &IntroCanvas::CallAdultCertRegister);
  } else {
    OnClickRegButton();
  }
}

void IntroCanvas::OnFailedToResponse() { OnClickLogoutButton(); }

Task<> IntroCanvas::RegisterAccount() {
  HideChoices();
  AccountRegister request{
      .adult = GameMaster::KOR(),
      .device_id = GameUtil::GetUniqueDeviceID(),
      .devicePlatform = EnumName(Config::PLATFORM()),
      .countryCode = PlayerPrefs::GetString(Pref::REGOIN),
  };
  // The two values come from the certification, so they are sent just for an adult request. If the
  // server finds them missing, the errors handled below lead back to certification.
  if (request.adult) {
    request.connInfo = NiceAPIManager::Instance()->connInfo();
    request.dupInfo = NiceAPIManager::Instance()->dupInfo();
  }
  const auto answer = co_await Web()->CallAuth(request);
  if (!IsAlive()) co_return;
  if (!answer) co_return ReturnToTitle();

  if (answer->IsDone()) {
    // A new account needs its token before the player can be fetched. On false, IssueLoginToken
    // has already gone back to the title where that was possible, so this just stops.
    if (!co_await IssueLoginToken()) co_return;
    PlayerPrefs::SetInt(Pref::FIRST_REGISTER, 1);
    ReqPlayerInfo();
  } else if (answer->error == AccountRegisterResponse::ERROR_NOT_FOUND_INFO ||
             answer->error == AccountRegisterResponse::ERROR_NOT_CERT) {
    AskForAdultCert(POPUP_TYPE::AdultCertNeed, &IntroCanvas::CallAdultCertRegister);
  } else {
    Notices::ShowRouteError(AccountRegister::GetRoute(), answer->error, {this, &IntroCanvas::OnClickLogoutButton});
  }
}

// False covers a destroyed canvas, no answer and a refusal. In the last two cases ReturnToTitle
// has already run, so callers must not call it again.
Task<bool> IntroCanvas::IssueLoginToken() {
  const auto answer = co_await Web()->CallAuth(JWTIssue{});
  if (!IsAlive()) co_return false;
  if (answer && answer->IsDone()) {
    WebExecuter::token().SetToken(answer->token);
    co_return true;
  }
  if (answer) Master()->NetworkError();
  ReturnToTitle();
  co_return false;
}

// The first button starts the certification; the other two delegates both lead back to the title.
void IntroCanvas::AskForAdultCert(POPUP_TYPE popup, Action certify) {
  const PopupButtonDelegate back{this, &IntroCanvas::ReturnToTitle};
  PopupManager::Instance()->ShowPopup(popup, {this, certify}, back, back);
}

// The two actions are member functions: next runs once the request has succeeded, and retry is
// what the failure popup offers as its first button.
Task<> IntroCanvas::CertifyAdult(Action retry, Action next) {
  mask->SetActive(false);
  const bool ended = co_await NiceAPIManager::Instance()->Request();
  if (!IsAlive()) co_return;
  if (ended) {
    (this->*next)();
  } else {
    AskForAdultCert(POPUP_TYPE::AdultCertFail, retry);
  }
}

Task<> IntroCanvas::FetchPlayerInfo() {
  mask->SetActive(true);
  GameUIManager::Instance()->FadeInMask(0.5s);
  // A token already held is reused. A new one is requested when there is none, as after a fresh
  // start without registering.
  if (WebExecuter::token().GetToken().empty() && !co_await IssueLoginToken()) co_return;

  const auto answer = co_await Web()->Call(GameMaster::MakePlayerInfoRequest(), {.wating = true, .timeout = false});
  if (!IsAlive()) co_return;
  // Unlike the other legs, which return to the title when there is no answer, this one logs out.
  if (!answer) {
    OnFailedToResponse();
  } else if (!answer->IsDone()) {
    ShowRefusal(*answer);
  } else {
    co_await Master()->StartPlayer(*answer, GameMaster::StartFrom::Title);
  }
}

void IntroCanvas::ShowRefusal(const PlayerInfoResponse& answer) {
  GameUIManager::Instance()->FadeOutMask(0.5s);
  const PopupButtonDelegate back{this, &IntroCanvas::CheckProviderUserId};
  if (answer.error == Refusal::ERROR_CHURNED_USER) {
    const PopupButtonDelegate keepAccount{this, &IntroCanvas::ReqWithdrawCancel};
    // The order is the reverse of AskForAdultCert: the first delegate goes back and leaves the
    // withdrawal standing, while the other two cancel it.
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::WithdrawCancel, back, keepAccount, keepAccount);
  } else if (answer.error == Refusal::ERROR_RESTRAINED_USER) {
    Notices::Show(POPUP_TYPE::ServerErrorCode,
                  FormatText(Lang::GET_UI("ERROR_PLAYER_INFO_10002"), answer.nickname, Config::SUPPORT_EMAIL()), back);
  } else if (answer.error == Refusal::ERROR_ADULT_CERT) {
    AskForAdultCert(POPUP_TYPE::AdultCertNeed, &IntroCanvas::CallAdultCert);
  } else if (const std::optional<std::string> text = RefusalText(answer)) {
    const Ref<PopupMsg> popup = Notices::ShowError(*text, back);
    // The popup can be null, so it is tested before the extra warning is added.
    if (popup && answer.error == Refusal::ERROR_SUSPENDED_USER) {
      popup->SetWarningText(
          Lang::GET_UI(Config::BRINDLE_BUILD() ? "SELFEXCLUSION_DESCRIPTION_BRINDLE" : "SELFEXCLUSION_DESCRIPTION"));
    }
    // ERROR_LIMIT is the one refusal with a text that leaves the player logged in.
    if (answer.error != Refusal::ERROR_LIMIT) OnClickLogoutButton();
  } else {
    OnClickLogoutButton();
    Master()->NetworkError();
  }
}

// Whether the cancellation succeeds or is refused, the message's button leads to
// CheckProviderUserId, which starts the title's check again.
Task<> IntroCanvas::CancelWithdrawal() {
  const auto answer = co_await Web()->Call(AccountWithdrawCancel{});
  if (!IsAlive()) co_return;
  const PopupButtonDelegate back{this, &IntroCanvas::CheckProviderUserId};
  if (!answer) {
    ReturnToTitle();
  } else if (answer->IsDone()) {
    Notices::ShowMessage(Lang::GET_UI("POPUP_ACCOUNT_WITHDRAW_CANCEL_OK"), back);
  } else {
    Notices::ShowRouteError(AccountWithdrawCancel::GetRoute(), answer->error, back);
  }
}

}  // namespace quellin
