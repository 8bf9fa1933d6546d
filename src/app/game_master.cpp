/*
 * Builds the game master and carries it through start-up, the back key, network errors, pause,
 * resume and quitting. `LoadInit` publishes the instance and adds the components that
 * `InitExecuter` needs, and `LoadAsync` makes or remakes the canvas. `m_initGameMaster` holds back
 * the pause, resume and quit handlers until `LoadInit` has finished. The quitting flag lives
 * outside the component, and once it is set the guarded accessors return empty.
 */
#include "app/game_master.h"

#include "app/app_services_provider.h"
#include "app/client.h"
#include "app/game_master_links.h"
#include "app/version_file.h"
#include "app/web_view.h"
#include "auth/identity/auth_executer.h"
#include "auth/identity/signin_providers.h"
#include "avatar/character_assembler.h"
#include "avatar/owned_items.h"
#include "core/config.h"
#include "core/diagnostics/debug_log_manager.h"
#include "data/assets/resource_table.h"
#include "data/csv/script_data_loader.h"
#include "data/lang.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "net/http/routes/cloud_message.h"
#include "net/http/routes/club.h"
#include "net/http/routes/interaction.h"
#include "net/http/routes/log.h"
#include "net/http/routes/room.h"
#include "net/models/player_chat_setting_data.h"
#include "net/nats/nats_executer.h"
#include "net/socket/network_connection_checker.h"
#include "net/socket/socket_handlers.h"
#include "profile/player_symbol_info.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_type.h"
#include "tournament/tournament_point_rating.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/exchange_rate_for_coin.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/limits/transfer_limits.h"
#include "wallet/purchase/purchase_manager.h"
#include "wallet/wallet.h"
#include "world/input/player_raycast.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

// In seconds: 3 * 60 * 60 = 10,800. The test is `>`, so a pause of exactly three hours does not
// send the player to the title.
constexpr double kLongestPause = 3 * 60 * 60;
constexpr std::string_view kWebGuidKey = "WebGUID";

// Held as a service of the engine and not in the component, so that the static accessors work
// before a game master exists.
struct Statics {
  Ref<GameMaster> instance;
  bool isQuitting = false;
  bool blockIp = false, withdrawalRestricted = false, first = false, kor = false;
  std::string playerName;
};

bool IsOffline() { return !NetworkConnectionChecker::IsDeviceReachable(); }

// What the game master makes lasts as long as it does, whatever the scenes release.
template <class T>
Ref<T> MakeLasting(ResourceType type, Ref<SceneObject> parent) {
  // The result is tested straight away, so a missing template throws here and callers can use what
  // they get without a null test.
  const Ref<T> made = ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<T>(type, parent);
  if (!made) throw DataError(EnumName(type) + " has no template");
  return made;
}

void QuitOnEveryButton(Ref<PopupBase> popup) {
  if (popup) popup->OkFunc = popup->NoFunc = popup->CancelFunc = {Forever(), QuitClient};
}

}  // namespace

REGISTER_COMPONENT(GameMaster);

GameMaster::GameMaster()
    : wallet(std::make_unique<Wallet>()),
      exchangeCoin(std::make_unique<ExchangeRateForCoin>()),
      playerItemInfo(std::make_unique<PlayerItemInfo>()),
      playerMountItemInfo(std::make_unique<PlayerMountItemInfo>()),
      playerGoldStatusInfo(std::make_unique<PlayerGoldStatusInfo>()),
      playerLimitDepositInfo(std::make_unique<PlayerLimitDepositInfo>()),
      playerLimitWithdrawInfo(std::make_unique<PlayerLimitWithdrawInfo>()),
      playerPaymentLimit(std::make_unique<PlayerMonthlyPaymentLimit>()),
      playerSymbolInfo(std::make_unique<PlayerSymbolInfo>()),
      tpRating(std::make_unique<TournamentPointRating>()),
      playerChatSettingData(std::make_unique<PlayerChatSettingData>()),
      cloudMessageInfo(std::make_unique<CloudMessageInfo>()) {}

// Defined here, where the included headers complete the types that the game master's header only
// declares; the `unique_ptr` members need them complete to delete what they own.
GameMaster::~GameMaster() = default;

// `webExecuter`, `natsExecuter` and `metaExecuter` are used below without a null test, so they
// must be filled before start-up.
void GameMaster::Describe(Fields& fields) {
  REQUIRED_FIELDS(signinProviders, webExecuter, natsExecuter, metaExecuter, m_roomsocketHandler,
                  m_reserveRoomSocketHandler);
}

// The engine is tested first because the statics are reached through it; with no engine there is
// no instance, and `ApplicationIsQuitting` answers true.
Ref<GameMaster> GameMaster::Instance() { return Engine::Exists() ? Service<Statics>().instance : nullptr; }
Ref<GameMaster> GameMaster::InstanceUnlessQuitting() { return IsCreateInstance() ? Instance() : nullptr; }
bool GameMaster::IsCreateInstance() { return Instance() && !ApplicationIsQuitting(); }
bool GameMaster::ApplicationIsQuitting() { return !Engine::Exists() || Service<Statics>().isQuitting; }
bool& GameMaster::BLOCK_IP() { return Service<Statics>().blockIp; }
bool& GameMaster::WITHDRAWAL_RESTRICTED() { return Service<Statics>().withdrawalRestricted; }
bool& GameMaster::FIRST() { return Service<Statics>().first; }
bool& GameMaster::KOR() { return Service<Statics>().kor; }
std::string& GameMaster::PlayerName() { return Service<Statics>().playerName; }

std::string_view GameMaster::GameTitle() {
  if (KOR()) return "Brenmoor";
  return Config::DOZODUR_BUILD() ? "Quellin" : "Sundrel";
}

void GameMaster::SetGameTimeScale(float timescale) { Time::SetScale(timescale); }

// `Instance` stays empty until `LoadInit` stores it, so the new object is initialised before it is
// returned. Later calls find that one and make no second.
Ref<GameMaster> GameMaster::FindOrCreate() {
  if (const Ref<GameMaster> master = Instance()) return master;
  Debug::Log("GameMaster InitAsync");
  const auto master = MakeLasting<GameMaster>(ResourceType::GameMaster, nullptr);
  master->Object()->SetName("GameMaster");
  master->LoadInit();
  return master;
}

void GameMaster::OnCreate() { Debug::Log("GameMaster create"); }

// Runs once; calls after a return to the title leave at the first line. The flag is set last
// because `OnPause` and `OnResume` use `NetworkConnectChecker` as soon as it is true.
void GameMaster::LoadInit() {
  if (m_initGameMaster) return;
  Screen::SetKeepAwake(true);
  Scenes::KeepAcrossLoads(Object());
  Service<Statics>().instance = this;
  NetworkConnectChecker = std::make_unique<NetworkConnectionChecker>();
  Debug::Log("GameMaster.Load");
  appServicesProvider = Object()->AddComponent<AppServicesProvider>();
  Object()->AddComponent<GameMasterLinks>();
  m_initGameMaster = true;
}

// Needs `LoadInit` first, for `appServicesProvider` and `GameMasterLinks`. Each call replaces
// `authExecuter`, and `webExecuter` holds only a raw pointer to it, so the two must be set up
// together.
void GameMaster::InitExecuter() {
  authExecuter = IAuthExecuter::Create(appServicesProvider->IsInitialized(), webExecuter);
  authExecuter->Init(Config::Entry("AUTH_AES_KEY"), Config::Entry("AUTH_AES_IV"));
  webExecuter->Init(Config::WEB_SERVER_URL(), authExecuter.get(), {this, &GameMaster::NetworkError});
  natsExecuter->Init(GetComponent<GameMasterLinks>());
}

Task<> GameMaster::LoadAsync() {
  // After a return to the title, the old menu shows the last account and listens to singletons that are gone. It has
  // moved onto the screen stack, out of the canvas that made it.
  if (m_masterCanvas) {
    if (m_masterCanvas->mainMenu) m_masterCanvas->mainMenu->Object()->DestroyNow();
    m_masterCanvas->Object()->DestroyNow();
  }
  // Makes a canvas only if `m_masterCanvas` tests false, so the rebuild relies on the reference
  // emptying when its object is destroyed above.
  co_await InitMasterCanvas();
  // Unlike the canvas, the assembler is kept over a return to the title; only its parts are loaded
  // again.
  if (!m_characterAssembler) {
    m_characterAssembler = MakeLasting<quellin::CharacterAssembler>(ResourceType::CharacterAssembler, Object());
  }
  m_characterAssembler->LoadParts();
}

Task<> GameMaster::InitAsyncWebGL() {
  Debug::Log("InitAsyncWebGL");
  LoadInit();
  InitExecuter();
  co_await ScriptDataLoader::InitAsync();
  co_await LoadAsync();
}

Task<> GameMaster::InitMasterCanvas() {
  if (m_masterCanvas) co_return;
  m_masterCanvas = MakeLasting<MasterCanvas>(ResourceType::MasterCanvas, Object());
  m_masterCanvas->SetMainMenuType();
}

Ref<MasterCanvas> GameMaster::masterCanvas() const {
  if (ApplicationIsQuitting()) return nullptr;
  if (!m_masterCanvas) Debug::LogError("null:GameMaster.InitAsync 에서 초기화필요");
  return m_masterCanvas;
}

Ref<CharacterAssembler> GameMaster::CharacterAssembler() const {
  if (ApplicationIsQuitting()) return nullptr;
  if (!m_characterAssembler) Debug::LogError("null:GameMasterInitAsync 에서 초기화해야함");
  return m_characterAssembler;
}

// This and the next three go straight through `masterCanvas()`, which can be empty: call them only
// after `LoadAsync` and before quitting.
Ref<CoolDownUI> GameMaster::coolDownUI() const { return masterCanvas()->coolDownUI; }
Ref<BottomBanners> GameMaster::bottomBanners() const { return masterCanvas()->bottomBanners; }
Ref<EventScheduler> GameMaster::EventScheduler() const { return masterCanvas()->mainMenu->eventScheduler; }
Ref<MainMenuProfile> GameMaster::Profile() const { return masterCanvas()->profile; }
Ref<PlayerRaycastController> GameMaster::raycastInputController() {
  return Object()->GetOrAddComponent<PlayerRaycastController>();
}

void GameMaster::OnLateUpdate() {
  if (Input::WentDown(Key::Escape)) PopSequence();
}

// One press is spent on the first layer that takes it: with a popup over a side panel, the first
// press goes to the popup and the panel is reached only once no popup is visible. While a reply is
// awaited or a load is running, the press is dropped.
void GameMaster::PopSequence() {
  if (!UIGameWaitPacket::IsReceivePacket()) return;
  if (UILoading::IsCreateInstance() && UILoading::Instance()->IsLoading()) return;
  if (WebView::TryGoBack()) return;

  const Ref<PopupManager> popups = PopupManager::GetInstance();
  if (popups->IsPopupVisible()) return popups->ClosePopup();

  const Ref<GameUIManager> screens = GameUIManager::GetInstance();
  const Ref<SidePanelBase> panel = screens->GetCurrentSidePanel();
  // A panel marked `IsSelfDestory` is passed over, and the press goes on to the screen below.
  if (panel && !panel->IsSelfDestory) return panel->OnClickClose();

  const Ref<GameUISequence> screen = screens->GetCurrentUISequence();
  if (!screen) return ActionAndroidBackKey();
  // The last screen decides for itself what the key does; one above it is simply closed.
  if (screens->IsLastGameUISequence()) return screen->ActionAndroidBackkey();
  screen->Close();
  if (m_masterCanvas) m_masterCanvas->mainMenu->goButton->DeactiveAllSelectedIcon(false);
}

void GameMaster::ActionAndroidBackKey() {
  PopupManager::GetInstance()->ShowPopup(POPUP_TYPE::GameEnd, {this, QuitClient});
}

void GameMaster::NetworkError() {
  const Ref<SceneManager> scenes = SceneManager::Instance();
  const Ref<PopupManager> popups = PopupManager::GetInstance();
  POPUP_TYPE kind = POPUP_TYPE::NetworkMessage_Error;
  // The later test wins: offline in the `Empty` scene ends as `Network_NotReachable`, not as the
  // intro message.
  if (scenes->CurrentSceneType() == SceneType::Empty) kind = POPUP_TYPE::NetworkMessage_Error_Intro;
  if (IsOffline() || scenes->IsIntroScrene()) kind = POPUP_TYPE::Network_NotReachable;

  const Ref<PopupBase> top = popups->GetCurrentPopup();
  // Repeated failures of one kind do not pile up popups, though only the topmost popup is
  // compared.
  if (top && top->IsCurrentType(kind)) return;
  if (scenes->IsIntroScrene()) return QuitOnEveryButton(popups->ShowPopup(kind));
  if (isTableGameScene()) return;

  // `kind` is fixed when the error occurs, but the scene is read when the button is pressed, as
  // the player may have moved meanwhile. In other scenes than the slot the button does nothing
  // more here.
  const PopupButtonDelegate dismiss{this, [this, kind] {
                                      if (kind == POPUP_TYPE::Network_NotReachable) return QuitClient();
                                      if (SceneManager::Instance()->CurrentSceneType() == SceneType::Slot)
                                        SceneToHome();
                                    }};
  popups->ShowErrorPopupMsg(kind, ERROR_ORDER::Error_0, {}, dismiss, dismiss, dismiss);
}

Task<bool> GameMaster::IsNewVersion() {
  // The version is compared only after a successful fetch, since `&&` stops at a failed one.
  co_return co_await VersionFile::CheckVersion() && VersionFile::RequiresNewerVersion();
}

void GameMaster::OnPause() {
  if (!m_initGameMaster) return;
  Debug::Log("GameMaster OnApplicationPause : True");
  NetworkConnectChecker->Pause(true);
  natsExecuter->StopNetwork();
  pauseStartTime = Time::RealNow();
  Send_PlayerSetSetting();
  Send_FriendFavoriteState();
}

void GameMaster::OnResume() {
  if (!m_initGameMaster) return;
  Debug::Log("GameMaster OnApplicationPause : False");
  NetworkConnectChecker->Pause(false);
  // A second resume may come while the last check still waits for the network; cancelling it keeps
  // two checks from running side by side.
  m_resumeCheck.Cancel();
  m_resumeCheck = CheckAfterResume();
}

Task<> GameMaster::CheckAfterResume() {
  co_await While(IsOffline);
  // Measured after the wait for the network, so time offline counts too: 2 h 50 min paused and 15
  // min offline make 11,100 seconds, over the limit.
  const double pause = Time::RealNow() - pauseStartTime;
  Debug::Log("GameMaster OnApplicationPause time : {}", pause);
  const SceneType scene = SceneManager::Instance()->CurrentSceneType();
  // Nobody is signed in there, so the bus has nothing to take up again.
  if (IsOneOf(scene, {SceneType::Intro, SceneType::Empty})) co_return;
  natsExecuter->CheckNetwork();

  // A required update comes before the long pause: the player gets the popup and is not moved to
  // the title. If that popup is still open from an earlier resume, nothing more happens.
  if (co_await IsNewVersion()) {
    if (popup) co_return;
    popup = PopupManager::GetInstance()->ShowPopup<PopupMsg>(POPUP_TYPE::PopupMsg_NotAvailableBackKey);
    popup->SetMsgText(Lang::GET_UI("ERROR_CHECK_VERSION_3"));
    QuitOnEveryButton(popup);
  } else if (pause > kLongestPause) {
    SceneToIntro(true);
    SendWebPacket(LogClientHome{.isActive = false}, {}, {}, false);
  }
}

void GameMaster::OnQuit() {
  if (!m_initGameMaster) return;
  if (purchaseManager) purchaseManager->OnPurchaseCompleteAction.RemoveAll(this);
  // Only unsaved chat settings make quitting go through `FinishRequests`.
  if (playerChatSettingData->IsDirty) {
    Send_PlayerSetSetting();
    Network::FinishRequests();
  }
  // From here `InstanceUnlessQuitting` and `masterCanvas` return empty, while `Instance` still
  // answers.
  Service<Statics>().isQuitting = true;
  if (isWorldScene()) metaExecuter->Send_Exit();
  natsExecuter->StopNetwork();
  DebugLogManager::Instance()->Close();
}

// A stored id is reused, so a new one is made and saved only when the settings hold none.
void GameMaster::SetWebGUID() {
  webglGUID = Settings::Shared().GetString(kWebGuidKey);
  if (!webglGUID.empty()) return;
  webglGUID = NewGuid();
  Settings::Shared().SetString(kWebGuidKey, webglGUID);
  Debug::LogWarning("Set New WebGUID");
}

const std::string& GameMaster::GetWebGUID() {
  if (webglGUID.empty()) SetWebGUID();
  Debug::LogWarning("Load WebGUID : {}", webglGUID);
  return webglGUID;
}

}  // namespace quellin
