#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "data/assets/resource_table.h"
#include "data/csv/coin_script.h"
#include "data/json/slot_data_table.h"
#include "engine/animation/tween.h"
#include "engine/assets/asset_store.h"
#include "engine/base/not_yet.h"
#include "engine/base/random.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/render/canvas.h"
#include "fx/sound_manager.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/club_admin.h"
#include "net/nats/nats_executer.h"
#include "net/socket/socket_handlers.h"
#include "scenes/scene_manager.h"
#include "social/friend_etc_info_data.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/popups/popup_manager.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "world/background.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"
#include "world/hlod_manager.h"
#include "world/meta_executer.h"

// A move leaves the old place, asks the lobby's canvas for the scene, and arrives once that has loaded.
namespace quellin {
namespace {

using Board = MessageBoardBase::SceneType;
using GameType = Background::GameType;

constexpr Seconds kLobbyBridge = 0.5s, kTableBridge = 3.5s;
constexpr int kClubRuleType = 3;

struct WorldChannel {
  CHANNEL_TYPE type;
  int house = GameMaster::DEFAULT_HOUSE;
  int channel = 1;
};

SceneType CurrentScene() { return SceneManager::Instance()->CurrentSceneType(); }
Ref<MainMenu> Menu(const GameMaster& master) { return master.masterCanvas()->mainMenu; }
Ref<SceneObject> LoadResource(ResourceType type) {
  return ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(type);
}

// Leaving

void DropWorld(GameMaster& master) { master.metaExecuter->Disconnect(false); }

// Out of the club's pub, and off its tables: its text and its news are not for this player any more. The next pub's
// reply about its club brings that club's.
void CloseRoom(GameMaster& master) {
  if (const auto room = master.RoomSocketHandler()) room->Close();
  master.clubPRMessage.clear();
  if (master.natsExecuter) master.natsExecuter->RemoveClubTopic();
}

void LeaveLobby(GameMaster& master) {
  master.lastScene = CurrentScene();
  DropWorld(master);
  CloseRoom(master);
}

// A load of the current scene is refused, so the player must not be taken off its channel first.
[[nodiscard]] bool LeaveLobbyFor(GameMaster& master, SceneType target) {
  if (CurrentScene() == target) return false;
  LeaveLobby(master);
  return true;
}

void LeaveForTable(GameMaster& master, SceneType returnTo) {
  master.CheckStreet();
  DropWorld(master);
  master.lastScene = CurrentScene();
  GameData::Instance()->entranceTableLocation = returnTo;
}

void ClearStage(GameMaster& master) {
  Menu(master)->SetUIByGameType(GameType::None);
  Menu(master)->sidePanel->ShowRightPanel(false);
  Menu(master)->sidePanel->ShowLeftPanel(false);
}

PositionInfo PoseOf(Ref<CharacterParts> avatar) {
  const Ref<OrbitViewpoint> camera = avatar->playerCameras->freeLookCamera;
  return {avatar->Object()->Position(), avatar->Object()->LocalEuler().y, camera->horizontal.value,
          camera->vertical.value};
}

// Arriving

Task<> StartSceneThen(Ref<GameMaster> master, std::function<void()> arrive) {
  co_await master->SceneStart();
  arrive();
}

Callback<> AfterSceneStart(Ref<GameMaster> master, std::function<void()> arrive) {
  return {master, [master, arrive] { StartSceneThen(master, arrive).Forget(); }};
}

Callback<> InWorld(Ref<GameMaster> master, WorldChannel channel, std::function<void()> arrive) {
  return {master, [master, channel, arrive] {
            master->metaExecuter->Connect(channel.type, channel.house, channel.channel, false);
            StartSceneThen(master, arrive).Forget();
          }};
}

bool ReturnsToStoredPose(const GameMaster& master) {
  constexpr float kNearlyZero = 1e-10f;
  const Vec3 stored = master.indoorLastPosition.position;
  return master.lastScene != SceneType::Street_Main && glm::dot(stored, stored) >= kNearlyZero;
}

PositionInfo StoredOrSpawn(const GameMaster& master) {
  return ReturnsToStoredPose(master) ? master.indoorLastPosition : master.characterGround->GetPlayerPos(0);
}

void PlaceAvatar(GameMaster& master, const PositionInfo& place) {
  master.playerParts->Show(false);
  master.playerParts->SetShowCharacter(true);
  master.playerParts->HideHome(true, place.position);
  master.playerParts->SetAction(false, true, place);
}

void ClearJoin() {
  GameData::Instance()->SetJoinGameType(GAMETYPE::ALL, "", GameMaster::INVALID_VALUE, ROOM_LEVEL::NONE);
}

void ForgetTable(GameMaster& master) {
  master.entranceIndoorTableIndex = master.refreshIndoorTableIndex = GameMaster::INVALID_VALUE;
  ClearJoin();
}

void FinishIndoors(GameMaster& master, const Callback<>& afterAction) {
  MessageManager::GetInstance()->SetMessageBoardRect(Board::INDOOR);
  master.HideSceneBridge(kLobbyBridge);
  afterAction();
}

Callback<> Indoors(Ref<GameMaster> master, WorldChannel channel, Callback<> afterAction) {
  return InWorld(master, channel, [master, afterAction] {
    PlaceAvatar(*master, StoredOrSpawn(*master));
    FinishIndoors(*master, afterAction);
  });
}

// `place` puts the avatar on the floor.
Callback<> OnCasinoFloor(Ref<GameMaster> master, int floor, int houseSeq, Callback<> afterAction,
                         std::function<void()> place) {
  if (houseSeq < 0) houseSeq = master->GetWalletKind();
  return InWorld(master, {CHANNEL_TYPE::HOUSE, houseSeq, floor}, [master, houseSeq, afterAction, place] {
    place();
    const Ref<GameData> join = GameData::Instance();
    join->SetJoinGameType(join->JoinGameType, "", join->JoinRoomNumber, ROOM_LEVEL::NONE);
    FinishIndoors(*master, afterAction);
    if (houseSeq > 0) MainMenuProfile::Instance()->ChangeWalletKind(WalletKind::None, houseSeq, true);
  });
}

Callback<> OnTournamentStage(Ref<GameMaster> master, ResourceType show, Callback<> afterAction) {
  return {master, [master, show, afterAction] {
            Menu(*master)->sidePanel->InitSideMenu(SidePanel::TYPE::TournamentWin);
            afterAction();
            LoadResource(ResourceType::TournamentFlags);
            LoadResource(show);
          }};
}

void PutAvatarAway(GameMaster& master) {
  master.HideSceneBridge(kTableBridge);
  master.playerParts->RestoreVeltrane();
  master.playerParts->Hide(false);
}

void FinishAtTable(GameMaster& master, Board board, const Callback<>& end) {
  end();
  PutAvatarAway(master);
  master.SetMessageBoard(board);
}

void ArriveAtSlot(GameMaster& master, bool isDivision) {
  if (isDivision) {
    GameUIManager::GetInstance()->PopSequence();
    return;
  }
  Menu(master)->ClearPanel(true);
  // A machine's scene has no background of its own, and no scene start to bind one.
  if (!master.background) master.background = SceneObject::Create("Background")->AddComponent<Background>();
  master.background->gameType = GameType::Slot;
  Menu(master)->SetUIByGameType(GameType::Slot);
  SoundManager::GetInstance()->StopBGM();
  PutAvatarAway(master);
}

Task<> HideSceneBridgeDelay(Ref<GameMaster> master, Seconds delay) {
  co_await Delay(delay);
  if (master->IsCreateMasterCanvas()) master->masterCanvas()->HideSceneBridge();
}

}  // namespace

void GameMaster::SceneToIntro(bool force) {
  if (!force && CurrentScene() == SceneType::Intro) return;
  // A long pause and the expired session that it brings both lead back; a second load would start over the first.
  if (CurrentScene() == SceneType::Intro && UILoading::IsCreateInstance() && UILoading::Instance()->IsLoading()) return;
  // Both room sockets carry the token of the account that is leaving, and so does the message bus: a command that it
  // brings while the title loads (the wallet's notice after a bet taken along) would ask with no session left and
  // report it expired.
  LeaveLobby(*this);
  m_reserveRoomSocketHandler->Close();
  if (natsExecuter) natsExecuter->StopNetwork();
  if (playerParts && playerParts->playerCameras) playerParts->playerCameras->ReleasePlayerCameraTextureTarget();
  Tweens::KillAll();
  ReddotManager::Instance()->ClearReddot();
  // The lobby is left from here: its menu is put away now as well as on arrival, since the title unloads the lobby's
  // texts while it starts, and a press on the menu meanwhile would open a screen without them. Its popups go too,
  // which the load would close anyway: the settings that signed out would otherwise still send for the account.
  const auto hideMenu = [this] {
    if (m_masterCanvas && m_masterCanvas->mainMenu) m_masterCanvas->mainMenu->SetForHide();
    GameUIManager::GetInstance()->SetForTopArea(false);
  };
  hideMenu();
  if (PopupManager::IsCreateInstance()) PopupManager::Instance()->AllClearPopup();
  // The small machine's window belongs to the lobby and outlives changes of scene; the title has no place to play it,
  // nor an avatar to leave from when its keys would bring it back to the whole screen.
  if (SlotData_Table::IsLoaded()) {
    if (const Ref<IMiniSlot> window = SlotData_Table::Instance()->MiniSlot()) window->Close();
  }

  // The intro scene has cleared the scene singletons, and with them every copy of a template: the canvas and the
  // avatar are gone by now, and the title builds them anew.
  const auto arrive = [this, hideMenu] {
    FriendEtcInfoData::Instance()->CancelSendFirendState();
    hideMenu();
    if (playerParts) std::exchange(playerParts, nullptr)->Object()->Destroy();
    CloseSessionNetwork();
    webExecuter->AbandonRequests();
    HideSceneBridge(kLobbyBridge);
  };
  masterCanvas()->SceneToIntro({this, arrive}, force);
}

void GameMaster::CloseSessionNetwork() {
  natsExecuter->StopNetwork();
  InGameSocketHandler::CloseTableSocket();
}

void GameMaster::SceneToHome(bool sendPlayerOut, Callback<> onLoadAction, bool force) {
  if (sendPlayerOut) CheckStreet();
  if (!force && CurrentScene() == SceneType::Home) return;
  gateIndex = 0;
  lastScene = CurrentScene();
  CloseRoom(*this);

  const auto arrive = [this, onLoadAction] {
    GameUIManager::GetInstance()->SetForTopArea(true);
    // A move still on its way when the player was signed out arrives without an avatar; the expired session's notice
    // leads back to the title.
    if (playerParts) {
      playerParts->Show(true);
      playerParts->SetShowCharacter(true);
      playerParts->ShowHome();
      playerParts->SetAction(false, true, characterGround->GetPlayerPos(0));
    }
    natsExecuter->StartNetwork();
    HideSceneBridge(kLobbyBridge);
    Profile()->InitWalletKind();
    DropWorld(*this);
    ForgetTable(*this);
    onLoadAction();
    if (playerHUD) playerHUD->Object()->Destroy();
  };
  masterCanvas()->SceneToHome(AfterSceneStart(this, arrive), force);
}

void GameMaster::SceneToStreet(int gate) {
  if (!LeaveLobbyFor(*this, SceneType::Street_Main)) return;
  indoorLastPosition = {};
  masterCanvas()->SceneToStreet(InWorld(this, {CHANNEL_TYPE::STREET}, [this, gate] {
    const PositionInfo place =
        gate == INVALID_VALUE ? characterGround->GetPlayerPosRandom() : characterGround->GetGatePos(gate);
    playerParts->Show(false);
    playerParts->HideHome(true, place.position);
    playerParts->SetAction(false, true, place);
    HideSceneBridge(kLobbyBridge);
    ForgetTable(*this);
    if (hlodManager) {
      hlodManager->Init();
      hlodManager->HLODStart(playerParts->Object());
    }
    if (background->minimapCanvas) background->minimapCanvas->SetCamera(playerParts->playerCameras->minimapCamera);
  }));
}

void GameMaster::SceneToIndoor(Callback<> afterAction) {
  if (!LeaveLobbyFor(*this, SceneType::Indoor_Main)) return;
  masterCanvas()->SceneToIndoor(Indoors(this, {CHANNEL_TYPE::INDOOR}, afterAction));
}

void GameMaster::SceneToStadium(Callback<> afterAction) {
  if (!LeaveLobbyFor(*this, SceneType::Indoor_Stadium)) return;
  masterCanvas()->SceneToStadium(InWorld(this, {CHANNEL_TYPE::STADIUM}, [this, afterAction] {
    PlaceAvatar(*this, characterGround->GetGatePos(std::exchange(gateIndex, 0)));
    FinishIndoors(*this, afterAction);
  }));
}

void GameMaster::SceneToParadise(Callback<> afterAction) {
  if (!LeaveLobbyFor(*this, SceneType::Indoor_Paradise)) return;
  masterCanvas()->SceneToParadise(Indoors(this, {CHANNEL_TYPE::PARADISE}, afterAction));
}

void GameMaster::SceneToPubStreet(Callback<> afterAction) {
  if (!LeaveLobbyFor(*this, SceneType::Street_Holdem_Pub)) return;
  entranceClub = GetWalletKind();
  GetAllClubPlayTableGameList(true, true);
  masterCanvas()->SceneToPubStreet(Indoors(this, {CHANNEL_TYPE::POKER_STREET}, afterAction));
}

void GameMaster::SceneToKX_1F(int houseSeq, Callback<> afterAction) {
  if (!LeaveLobbyFor(*this, SceneType::Indoor_KX_1F)) return;
  GameData::Instance()->entranceTableLocation = SceneType::Indoor_KX_1F;
  masterCanvas()->SceneToKX_1F(OnCasinoFloor(this, 1, houseSeq, afterAction, [this] {
    PlaceAvatar(*this, StoredOrSpawn(*this));
    Profile()->InitWalletKind();
  }));
}

void GameMaster::SceneToKX_2F(int houseSeq, int gate, Callback<> afterAction) {
  if (!LeaveLobbyFor(*this, SceneType::Indoor_KX_2F)) return;
  GameData::Instance()->entranceTableLocation = SceneType::Indoor_KX_2F;
  masterCanvas()->SceneToKX_2F(OnCasinoFloor(this, 2, houseSeq, afterAction, [this, gate] {
    // This floor has one gate, whichever led to it.
    PlaceAvatar(*this, gate == INVALID_VALUE ? characterGround->GetPlayerPosRandom() : characterGround->GetGatePos(0));
  }));
}

void GameMaster::SceneToKX_3F(int houseSeq, int gate, Callback<> afterAction) {
  LeaveLobby(*this);
  GameData::Instance()->entranceTableLocation = SceneType::Indoor_KX_3F;
  masterCanvas()->SceneToKX_3F(OnCasinoFloor(this, 3, houseSeq, afterAction, [this, gate] {
    LoadResource(ResourceType::TournamentFlags);
    Profile()->InitWalletKind();
    PlaceAvatar(*this, ReturnsToStoredPose(*this) ? indoorLastPosition : characterGround->GetGatePos(gate));
  }));
}

void GameMaster::SceneToPub(int houseSeq, Callback<> afterAction, int pub, Ref<SceneObject> spawnPlace) {
  if (!LeaveLobbyFor(*this, SceneType::Indoor_Holdem_Pub_1)) return;
  if (spawnPlace) lastPlayerPosition = spawnPlace->Position();
  if (!Profile()->ChangeWalletKind(WalletKind::Club, houseSeq, true)) return SceneToHome(true, afterAction);
  GetEntranceClubInside(houseSeq);

  const auto arrive = [this, afterAction] {
    playerParts->Show(false);
    playerParts->SetAction(false, true, characterGround->GetPlayerPos(0));
    playerParts->SetShowCharacter(true);
    playerParts->HideHome(true, StoredOrSpawn(*this).position);
    natsExecuter->StartNetwork();
    FinishIndoors(*this, afterAction);
  };
  masterCanvas()->SceneToHoldemPub(InWorld(this, {CHANNEL_TYPE::HOUSE, houseSeq}, arrive), pub);
}

void GameMaster::SceneToClubSettingRoom(Callback<> afterAction) {
  if (CurrentScene() == SceneType::Club_Setting_Room) return;
  lastScene = CurrentScene();
  CloseRoom(*this);
  masterCanvas()->SceneToClubSettingRoom({this, [this, afterAction] {
                                            Menu(*this)->ShowUIClub({true, 0});
                                            gateIndex = Random::Shared().Range(1, 3);
                                            afterAction();
                                          }});
}

void GameMaster::SceneToTournamentEnter(Callback<> afterAction) {
  LeaveLobby(*this);
  ClearStage(*this);
  masterCanvas()->SceneToTournamentEnter(OnTournamentStage(this, ResourceType::TournamentEnter, afterAction));
}

void GameMaster::SceneToTournamentWinner(Callback<> afterAction) {
  if (CurrentScene() == SceneType::Tournament_Intro) return;
  lastScene = CurrentScene();
  CloseRoom(*this);
  ClearStage(*this);
  masterCanvas()->SceneToTournamentWinner(OnTournamentStage(this, ResourceType::TournamentWinner, afterAction));
}

// The baccarat and blackjack tables have no controllers yet: their scenes would open on a felt where nothing happens.
void GameMaster::SceneToGameBaccara(Callback<>) { NotYet("BaccaraHandler", Unbuilt::Screen); }

void GameMaster::SceneToGameBaccaraMulti(Callback<>) { NotYet("BaccaraMultiHandler", Unbuilt::Screen); }

void GameMaster::SceneToBlackjackMulti(Callback<>) { NotYet("BlackjackMultiHandler", Unbuilt::Screen); }

void GameMaster::SceneToGameHoldemMulti(Callback<> end) {
  const int coin = GetWalletKind();
  SceneType returnTo = SceneType::Indoor_Holdem_Pub_1;
  if (MainMenuType == MAIN_MENU_TYPE::KX && GetScript<CoinMultipleScript>()->Find(coin))
    returnTo = SceneType::Indoor_KX_1F;
  if (MainMenuType == MAIN_MENU_TYPE::SR && !IsClubSeq(coin)) returnTo = SceneType::Indoor_Paradise;

  Menu(*this)->goButton->CloseMenu();
  LeaveForTable(*this, returnTo);
  SetHoldemMultiManagerObject(nullptr);
  masterCanvas()->SceneToGameHoldemMulti(AfterSceneStart(this, [this, end] {
    SetHoldemMultiManagerObject(LoadResource(ResourceType::HoldemMultiManager));
    FinishAtTable(*this, Board::HOLDEM, end);
  }));
}

namespace {

// The tournament hall is the third floor. While the content has none, a player goes back whence they came, for a
// scene that is not there would hold the player at its loading error.
SceneType TournamentHall() {
  const SceneType hall = SceneType::Indoor_KX_3F;
  if (Assets().Contains(SceneNames::GetScenePath(ScenePathType::Default, hall))) return hall;
  const SceneType here = CurrentScene();
  return here == SceneType::Home || SceneManager::IsIndoorScene(here) ? here
                                                                      : GameData::Instance()->entranceTableLocation;
}

}  // namespace

void GameMaster::SceneToGameHoldemTournament(Callback<> end, SceneType changeScene) {
  Menu(*this)->goButton->CloseMenu();
  Profile()->CloseTournamentReconnectMsg();
  LeaveForTable(*this, TournamentHall());
  SetHoldemMultiManagerObject(nullptr);

  const auto arrive = [this, end, changeScene] {
    if (changeScene == SceneType::Game_Holdem_T3) LoadResource(ResourceType::TournamentFlags);
    SetHoldemMultiManagerObject(LoadResource(ResourceType::HoldemMultiManager));
    FinishAtTable(*this, Board::HOLDEM, end);
    const bool isObserver = GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Start);
    if (changeScene == SceneType::Game_Holdem_T1 && !isObserver) ClearJoin();
  };
  masterCanvas()->SceneToGameHoldemTournament(AfterSceneStart(this, arrive), changeScene);
}

void GameMaster::SceneToSlot(std::string slot, eSlotWindow slotWindow, Callback<> onComplete) {
  lastScene = CurrentScene();
  if (lastScene == SceneType::Home || lastScene == SceneType::Slot) {
    CheckStreet();
    natsExecuter->RemoveChatTopic();
    DropWorld(*this);
    if (slotWindow == eSlotWindow::Minimum) slotWindow = eSlotWindow::Maximum;
  } else if (isWorldScene()) {
    // Only where the avatar walks: at a table the hidden avatar still stands where the table was entered from, on
    // home's stage for a table taken from home, and the floor would place the player there on the way back.
    indoorLastPosition = PoseOf(playerParts);
  }
  if (lastScene == SceneType::Home) GameData::Instance()->entranceTableLocation = SceneType::Home;

  SlotData_Table::Instance()->LoadScene(slotWindow, slot, {this, [this, onComplete](bool isDivision) {
                                                             ArriveAtSlot(*this, isDivision);
                                                             onComplete();
                                                           }});
}

void GameMaster::CheckStreet() {
  const bool isOnMainFloor = isWorldScene() && background->groundName == "Indoor-Main";
  indoorLastPosition = isOnMainFloor ? PoseOf(playerParts) : PositionInfo();
}

void GameMaster::HideSceneBridge(Seconds delay) { HideSceneBridgeDelay(this, delay).Forget(); }

void GameMaster::GetEntranceClubInside(int houseSeq) {
  SendWebPacket(
      GetRuleInfoRequest{.houseSeq = houseSeq},
      {this, [this](const GetRuleInfoResponse& reply) {
         if (!reply.IsDone()) {
           PopupManager::GetInstance()->ShowPopupError("HOUSE_TOTAL", reply.error);
           return;
         }
         clubTableInfoList.clear();
         for (const BetRule2ScriptData& rule : GameData::Instance()->BetRuleScript.GetTypeList(kClubRuleType)) {
           clubTableInfoList.push_back({.bettingLevel = rule.level});
         }
         for (const RuleInfo& rule : reply.ruleList) {
           if (rule.bettingLevel < 1 || rule.bettingLevel > std::ssize(clubTableInfoList)) continue;
           clubTableInfoList[rule.bettingLevel - 1] = rule;
         }
       }});
}

void GameMaster::KillAllTweens(bool isComplete) {
  const Tweens::Ids spared = {"SLOT", "MAIN_MENU"};
  if (isComplete) Tweens::CompleteAll(TweenCallbacks::Run, spared);
  Tweens::KillAll(spared);
}

void GameMaster::CompleteScreenTweens() { Tweens::CompleteAll(TweenCallbacks::Skip, {"SLOT"}); }

void GameMaster::SetHoldemMultiManagerObject(Ref<SceneObject> manager) {
  if (!manager && m_holdemultimanagerObject) m_holdemultimanagerObject->Destroy();
  m_holdemultimanagerObject = manager;
}

}  // namespace quellin
