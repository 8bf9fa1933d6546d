/*
 * Runs the title from a fresh start to the point where the player gets either the start button or
 * the ways to sign in. StartGameSequence prepares the buttons once and launches coStart, a
 * coroutine that shows the title, brings up the services, waits for the download check and loads
 * the game data, strictly in that order. It ends in CheckProviderUserId, which picks between
 * ShowStartButton and ShowSignInChoice. A bad link token or an unreachable network stops it early
 * behind a popup that quits. Numbered steps report progress throughout, so a stalled start can be
 * placed.
 */
#include "auth/title/intro_canvas.h"

#include <algorithm>

#include "app/app_services_provider.h"
#include "app/attribution_setting.h"
#include "app/client.h"
#include "app/deep_link_manager.h"
#include "app/game_master.h"
#include "app/game_start_step.h"
#include "app/tracking_manager.h"
#include "app/tracking_permission_handler.h"
#include "auth/identity/auth_executer.h"
#include "auth/identity/signin_providers.h"
#include "auth/notices.h"
#include "auth/title/debug_console.h"
#include "auth/title/intro_side_panel.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/text/conversions.h"
#include "data/csv/script_data_loader.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/base/format.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/scene/rect_transform.h"
#include "engine/transport/fetch.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "fx/music_player.h"
#include "net/socket/network_connection_checker.h"
#include "platform/device_info.h"
#include "ui/controls/nickname_text.h"
#include "ui/controls/texts.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

using Pref = PlayerPrefs::Key;
using Platform = Config::Platform;

// Not empty, so once it is stored CheckKor takes it for an answer and makes no request.
constexpr std::string_view kNoCountry = "NN";
// Must agree with the way IntroSidePanel numbers its buttons.
constexpr int kSignOutButton = 3;

// Uses the step display without asking whether it still exists, so it is only for the start
// itself. Code that can run again later goes through LateStep.
void Step(int step) { GameStartStep::Instance()->UpdateStep(step); }

// The title is also offered again long after the start, which must not bring the display back.
void LateStep(int step, bool isEnd = false) {
  if (GameStartStep::IsCreateInstance()) GameStartStep::Instance()->UpdateStep(step, isEnd);
}

}  // namespace

REGISTER_COMPONENT(IntroCanvas);

void IntroCanvas::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(sceneLoadButton, sceneLoadText, provButtons, regGoogle, regApple, regFacebook, regIdPw, regSignUp,
                  regGuest, regPanel, regUI, selectGender, selectName, m_reigisterInputField, logoutButton, biGroup,
                  bi_KX, bi_Brindle, mask, warningPanelKR, background, bottomBox, version, StatusText, gameEndBtn,
                  musicPlayer, trackingPermissionHandler, QRCodeGroup, QRCodeScanButton, QRCodeSelectButton,
                  m_uidClickableText, m_sidePanel);
  fields.Action("OnClickSceneLoad", &IntroCanvas::OnClickSceneLoad);
  fields.Action("OnClickLogoutButton", &IntroCanvas::OnClickLogoutButton);
  fields.Action("OnClickAuthGoogle", &IntroCanvas::OnClickAuthGoogle);
  fields.Action("OnClickAuthApple", &IntroCanvas::OnClickAuthApple);
  fields.Action("OnClickAuthFacebook", &IntroCanvas::OnClickAuthFacebook);
  fields.Action("OnClickAuthAnonymous", &IntroCanvas::OnClickAuthAnonymous);
  fields.Action("ShowTermsInfo", &IntroCanvas::ShowTermsInfo);
  fields.Action("OnClickSupportButton", &IntroCanvas::OnClickSupportButton);
  fields.Action("OnClickInquiryButton", &IntroCanvas::OnClickInquiryButton);
  fields.Action("OnClickGameEndButton", &IntroCanvas::OnClickGameEndButton);
  fields.Action("OnClickQRCodeScan", &IntroCanvas::OnClickQRCodeScan);
  fields.Action("OnClickQRSelect", &IntroCanvas::OnClickQRSelect);
  fields.Action("OnClickSelectGender", &IntroCanvas::OnClickSelectGender);
  fields.Action("OnClickRegButton", &IntroCanvas::OnClickRegButton);
  fields.Action("OnClickRegCancel", &IntroCanvas::OnClickRegCancel);
}

void IntroCanvas::OnCreate() {
  // Read before any sign-in step can resize the panel; ShowSignInChoice puts this size back.
  REG_PANEL_ORIGIN_SIZE = regUI->Size();
  regApple->SetActive(Config::PLATFORM() == Platform::IOS);
  regFacebook->SetActive(Config::IsPhone());
}

// A scene loaded over the title before its start was over leaves no step for the display to end with.
void IntroCanvas::OnDestroy() {
  if (m_isInit) GameStartStep::EndWithoutItsStart();
}

void IntroCanvas::StartGameSequence(const Parameters&) {
  // Only the first call goes on. A second would add the button listeners again and run another
  // coStart beside the first.
  if (std::exchange(m_isInit, true)) return;
  Step(7);
  m_reigisterInputField->ValueChanged.Add(this, &IntroCanvas::OnNicknameEdited);
  regIdPw->Clicked.Add(this, &IntroCanvas::ShowUILogin);
  // ShowUIRegister is overloaded, and the lambda picks the version without arguments.
  regSignUp->Clicked.Add(this, [this] { ShowUIRegister(); });
  Step(8);
  m_selectGenderCanvasGroup = selectGender->GetComponent<CanvasGroup>();
  m_selectNameCanvasGroup = selectName->GetComponent<CanvasGroup>();
  AttributionSetting::AttributionSettingFunc();
  Step(9);
  ChooseSignInButtons();
  Step(10);
  gameEndBtn->SetActive(!Config::IsPhone());
  Start(coStart());
}

// Hides provider buttons but never shows them, so it builds on what OnCreate set. A DOZODUR build
// is left with the password buttons alone, any other build on a phone with the providers alone,
// and any other build off a phone with both.
void IntroCanvas::ChooseSignInButtons() {
  if (Config::DOZODUR_BUILD()) {
    for (const auto& button : {regGoogle, regApple, regFacebook, regGuest}) button->SetActive(false);
  }
  const bool byPassword = Config::DOZODUR_BUILD() || !Config::IsPhone();
  regIdPw->SetActive(byPassword);
  regSignUp->SetActive(byPassword);
}

Routine IntroCanvas::coStart() {
  Step(11);
  for (const auto& hidden : {background->Object(), mask->Object(), bottomBox, StatusText->Object()}) {
    hidden->SetActive(false);
    // The screen shows them again once it is ready, under the start's cover: their programs are made by the next
    // frame's draw, before it draws any, as a scene's are behind the loading screen.
    ReadyToDrawWhenShown(hidden);
  }
  ReadyToDrawAtTheNextDraw();
  m_uidClickableText->SetText("");
  // Read before the preference is set to "0" below, so FIRST stays true for the whole of the first
  // run. A start stopped by the link's token error has not written it yet and counts as first
  // again next time.
  GameMaster::FIRST() = PlayerPrefs::GetString(Pref::FIRST_START, "1") == "1";
  Step(12);
  PlayerPrefs::DeleteKey(Pref::OldLangKey);
  Step(13);
  Step(14);
  co_await Lang::INIT_PATCHAsync();

  Step(15);
  // The start ends here: the title is not shown and no sign-in is offered, and the popup's
  // listener quits the client.
  if (const auto link = DeepLinkManager::Instance(); link->IsDeepLink && link->TokenError) {
    Notices::Show(POPUP_TYPE::PopupBaseOK, Lang::GET_UI("LOGIN_TOKEN_ERROR"), {Forever(), QuitClient});
    co_return;
  }
  Step(16);
  if (GameMaster::FIRST()) {
    Step(17);
    PlayerPrefs::SetString(Pref::FIRST_START, "0");
  }
  Step(18);
  // KOR, and with it the warning below, depends on the build alone. CheckKor is awaited here for
  // the country it stores.
  GameMaster::KOR() = Config::BRINDLE_BUILD();
  Step(19);
  Step(20);
  co_await CheckKor();

  Step(21);
  if (GameMaster::KOR()) {
    warningPanelKR->SetActive(true);
    FadeTo(warningPanelKR, 1, 0.5s);
    // The fade-in is not awaited, so the 3 seconds include it: half a second of fading, then 2.5
    // seconds fully visible. The fade-out likewise overlaps the mask's.
    co_await Delay(3s);
    FadeTo(warningPanelKR, 0, 0.5s).OnComplete(this, [this] { warningPanelKR->SetActive(false); });
  }
  // Runs beside this coroutine. The delay gives the fade its second before ShowTitle switches the
  // mask off.
  Start(maskFadeOut());
  co_await Delay(1s);
  ShowTitle();
  ShowIfNothingIsSaved();
  co_await Delay(1s);

  // CheckNetwork has already put up the popup that quits, so the start just stops at step 26.
  if (!CheckNetwork()) co_return Step(26);
  Step(27);
  Step(28);
  // Creates the GameMaster, so it comes before the first use of the instance here.
  InitGameMaster();
  const Ref<GameMaster> master = GameMaster::Instance();
  Step(29);
  co_await Delay(1s);
  master->CreatePurchaseManager(IsStoreInstall());

  Step(30);
  // There is no time limit: the start stays at step 30 until the provider reports completion. The
  // sub-steps tell which of the following calls was reached.
  co_await Until([master] { return master->appServicesProvider->InitializeComplete(); });
  GameStartStep::Instance()->UpdateSubStep(30, 1);
  co_await Delay(1s);
  GameStartStep::Instance()->UpdateSubStep(30, 2);
  master->appServicesProvider->Initialize();
  GameStartStep::Instance()->UpdateSubStep(30, 3);
  co_await Delay(1s);
  GameStartStep::Instance()->UpdateSubStep(30, 4);
  SendAnalyticsInfo();
  Step(31);
  co_await Delay(1s);

  const Ref<GameUIManager> screens = GameUIManager::Instance();
  Debug::Log("PushSequenceWithObject:UI_Intro");
  // The title puts itself on the screen stack first, so that the download check pushed a frame
  // later lies above it. The start goes on once that check is no longer the current screen.
  screens->PushSequenceWithObject(GAME_UI_MODE::UI_Intro, Object());
  Step(32);
  co_await NextFrame();
  screens->PushSequence(GAME_UI_MODE::UI_CheckAddressable);
  Step(33);
  co_await While([screens] { return screens->IsCurrentUISequence(GAME_UI_MODE::UI_CheckAddressable); });

  Step(34);
  StatusText->SetKey("GUIDE_DOWNLOAD_4");
  StatusText->SetActive(true);
  Step(35);
  co_await ScriptDataLoader::Init();
  Step(36);
  co_await Delay(0.5s);
  StatusText->SetKey("GUIDE_DOWNLOAD_5");
  Debug::Log("App services initialised : {}", master->appServicesProvider->IsInitialized());
  co_await master->LoadAsync();
  // Comes before DropCredentials and CheckProviderUserId, which both work through the master's
  // authExecuter.
  master->InitExecuter();
  Step(37);
  co_await Delay(0.5s);

  // An identity from the test servers means nothing to the live ones, nor the other way round.
  if ((PlayerPrefs::GetInt(Pref::VERSION_IS_TEST) == 1) != Config::IS_TEST()) {
    DropCredentials();
    PlayerPrefs::SetInt(Pref::VERSION_IS_TEST, Config::IS_TEST());
  }
  Step(38);
  co_await trackingPermissionHandler->Request();
  Step(39);
  CheckProviderUserId();
}

Task<bool> IntroCanvas::CheckKor() {
  // A debug build overwrites any stored country and never asks the server.
  if (Config::BUILD() == Config::Build::DEBUG) {
    PlayerPrefs::SetString(Pref::REGOIN, kNoCountry);
    co_return false;
  }
  if (const std::string stored = PlayerPrefs::GetString(Pref::REGOIN); !stored.empty()) co_return stored == "KR";

  const HttpReply reply = co_await Fetch({.url = Config::Entry("COUNTRY_LOOKUP_URL"), .timeout = 5s});
  if (!reply.Succeeded()) Debug::LogError("The country look-up failed: {}", reply.error);
  // The reply is split at semicolons, and the second field counts only if the first is "1": "1;US"
  // gives US. A failed request, an empty body or another first field gives kNoCountry.
  const std::vector<std::string> fields = Split(reply.Succeeded() ? Trim(reply.body) : "", ';');
  std::string country(fields.size() >= 2 && fields[0] == "1" ? fields[1] : kNoCountry);
  const bool blocked = country == "KR" || country == "CN";
  if (blocked) country = kNoCountry;
  PlayerPrefs::SetString(Pref::REGOIN, country);
  Debug::Log("check country code : {}, isBlock : {}", country, blocked);
  co_return blocked;
}

void IntroCanvas::SetVersionText() {
  version->SetText(fmt::format("VERSION {}_{}", Config::BUNDLE_VERSION, Config::BUNDLE_VERSION_CODE));
}

void IntroCanvas::ShowTitle() {
  Step(22);
  SetVersionText();
  Step(23);
  musicPlayer->SetEnabled(true);
  mask->SetActive(false);
  for (const auto& shown : {background->Object(), bottomBox, version->Object(), biGroup}) shown->SetActive(true);
  (Config::BRINDLE_BUILD() ? bi_Brindle : bi_KX)->SetActive(true);
  Step(24);
  // Each listener captures its own copy of the link, since the loop variable is gone by the time a
  // link is clicked.
  for (const LinkTag link : {LinkTag::ShowTerms01, LinkTag::ShowTerms02, LinkTag::Orl_ShowTerms01,
                             LinkTag::Orl_ShowTerms02, LinkTag::Orl_ShowTerms03})
    TextLinkEventHandler::Instance()->AddLinkTag(link, {this, [this, link] { ShowTermsInfo(link); }});
  Step(25);
}

bool IntroCanvas::CheckNetwork() {
  Debug::Log("Check NetWork");
  if (!NetworkConnectionChecker::IsDeviceReachable()) {
    Notices::ShowError(Lang::GET_UI("ERROR_CHECK_NETWORK_1"), {Forever(), QuitClient});
    return false;
  }
  Debug::Log("Check NetWork Done");
  return true;
}

// The player can still play, and must know that the settings and the sign-in will be gone at the next start. What the
// start has changed so far is saved now to find out.
void IntroCanvas::ShowIfNothingIsSaved() {
  PlayerPrefs::Save();
  if (const std::string& problem = Settings::Shared().SaveError(); !problem.empty())
    Notices::Show(POPUP_TYPE::PopupBaseOK, FormatText(Lang::GET_UI("ERROR_DATA_FOLDER"), problem));
}

void IntroCanvas::InitGameMaster() {
  GameMaster::FindOrCreate();
  JwtToken& token = WebExecuter::token();
  // Works on the token as it is before any sign-in of this start. A missing role is turned away
  // first, so it can never equal the configured one.
  if (token.GetToken().empty() || token.GetUserRole().empty() || token.GetUserRole() != Config::Entry("DEBUG_ROLE"))
    return;
  DebugConsole::Open();
  Debug::SetEnabledLog(true);
}

void IntroCanvas::SendAnalyticsInfo() const {
  using enum TrackingManager::PropertiesKind;
  // Indexed by the value of DeviceReachability, so the names must keep that enum's order and cover
  // all its values.
  constexpr const char* kNetworkTypes[] = {"NotReachable", "ViaCarrier", "ViaLocalNetwork"};
  const Ref<TrackingManager> tracking = TrackingManager::Instance();
  tracking->SetUserProperties(os, DeviceInfo::OperatingSystem());
  tracking->SetUserProperties(language, EnumName(Lang::lang()));
  tracking->SetUserProperties(device_model, DeviceInfo::Name());
  tracking->SetUserProperties(device_id, GameUtil::GetUniqueDeviceID());
  // Reads the label, which SetVersionText fills in ShowTitle, so this must run after the title is
  // shown.
  tracking->SetUserProperties(client_version, version->GetText());
  tracking->SetUserProperties(network_type,
                              kNetworkTypes[static_cast<int>(NetworkConnectionChecker::DeviceReachability())]);
  tracking->SetUserProperties(build_mode, "RELEASE");
}

// A deep link login comes first, then a known player with automatic sign-in on; anyone else is
// signed out and gets the sign-in choice. Steps go through LateStep because this also runs long
// after the start.
void IntroCanvas::CheckProviderUserId() {
  const Ref<GameMaster> master = GameMaster::Instance();
  try {
    mask->SetActive(false);
    StatusText->SetText("");
    StatusText->SetActive(false);
    QRCodeGroup->SetActive(false);
    LateStep(40);
    if (DeepLinkManager::Instance()->IsDeepLinkLogin()) {
      LateStep(41);
      AuthHouseLogin();
      // Leaves the method, so the QR code buttons at the end are not set up for a deep link login.
      return LateStep(46, true);
    }
    if (master->authExecuter->CheckProviderUserId() && PlayerPrefs::GetInt(Pref::AutoSignIn) != 0) {
      LateStep(43);
      ShowStartButton();
      LateStep(45);
    } else {
      LateStep(42);
      OnClickLogoutButton();
    }
    LateStep(46, true);
  } catch (const std::exception& error) {
    // Whatever failed, the player still gets the ways to sign in. Unlike a sign-out, this path
    // does not drop the stored credentials.
    LateStep(47);
    if (!master->appServicesProvider->IsInitialized()) LateStep(49);
    master->appServicesProvider->ReportException(error);
    Debug::LogError("IntroCanvas CheckProviderUserId -> {}", error.what());
    ShowSignInChoice();
    LateStep(48, true);
  }
  QRCodeScanButton->SetActive(Config::IsPhone());
  QRCodeSelectButton->SetActive(true);
}

void IntroCanvas::AuthHouseLogin() {
  WebExecuter::token().SetToken(DeepLinkManager::Instance()->token);
  ShowStartButton();
  // Must follow ShowStartButton, which shows this button.
  logoutButton->SetActive(false);
}

void IntroCanvas::ShowStartButton() {
  provButtons->SetActive(false);
  sceneLoadButton->SetActive(true);
  logoutButton->SetActive(true);
  m_sidePanel->SetActive(true);
  m_sidePanel->GetButton(kSignOutButton)->SetActive(true);
  m_uidClickableText->SetText(PlayerPrefs::GetString(Pref::LOCAL_SAVE_NICKNAME));
  // Must come after sceneLoadButton is activated, because BlinkText ends at once when that button
  // is inactive.
  Restart(m_blink, BlinkText());
}

void IntroCanvas::DropCredentials() {
  GameMaster::Instance()->authExecuter->ClearToken();
  GameMaster::Instance()->signinProviders->Logout();
  WebExecuter::token().ClearToken();
}

// Also the path for a player who is not known, so it must work with nobody signed in. The link's
// token is forgotten as well, so that it is not left behind for the next check.
void IntroCanvas::OnClickLogoutButton() {
  mask->SetActive(false);
  GameUIManager::Instance()->FadeOutMask(0.5s);
  DropCredentials();
  DeepLinkManager::Instance()->ForgetToken();
  ShowSignInChoice();
  QRCodeGroup->SetActive(!Config::BRINDLE_BUILD());
}

// The counterpart of ShowStartButton: whatever one shows of the start button, the provider buttons
// and the side panel's sign-out button, the other hides. It changes the display only and leaves
// credentials to the caller.
void IntroCanvas::ShowSignInChoice() {
  provButtons->SetActive(true);
  m_sidePanel->SetActive(true);
  m_sidePanel->GetButton(kSignOutButton)->SetActive(false);
  ChangeActiveUI(true);
  regUI->SetSize(REG_PANEL_ORIGIN_SIZE);
  regPanel->SetActive(false);
  sceneLoadButton->SetActive(false);
  m_uidClickableText->SetText("");
}

// A second from black.
Routine IntroCanvas::maskFadeOut() {
  // Read once, so each step scales the starting alpha and not the last one: from 0.8, halfway
  // gives 0.4.
  const float from = mask->Alpha();
  co_await Stepped(std::max(from, 0.0f), [this, from](float gone) { mask->SetAlpha(from * (1 - gone)); });
}

Routine IntroCanvas::BlinkText() {
  // Checked once a round, and a round takes about 3 seconds: half a second of waiting, a second
  // down, a second up and another half. After the button is hidden the loop can run on until its
  // round is over.
  while (sceneLoadButton->IsActive()) {
    co_await Delay(0.5s);
    co_await FadeAlphaTo(Ref<Graphic>(sceneLoadText), 0.05f, 1);
    co_await FadeAlphaTo(Ref<Graphic>(sceneLoadText), 1, 1);
    co_await Delay(0.5s);
  }
}

}  // namespace quellin
