#include "tables/holdem/holdem_multi_handler.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/crypto.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/text/conversions.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/base/errors.h"
#include "engine/base/finally.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "fx/sound_manager.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/shop.h"
#include "net/http/routes/tournament.h"
#include "net/http/web_executer.h"
#include "net/socket/network_connection_checker.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "net/socket/socket_handlers.h"
#include "scenes/extra_contents_manager.h"
#include "social/chat/chat_sticker.h"
#include "social/friend_etc_info_data.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/common/seats/base_object.h"
#include "tables/common/seats/dealer_setting.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/holdem_receiver.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/stack/game_ui_manager.h"
#include "world/input/player_raycast.h"

namespace quellin {

HoldemMultiHandler::HoldemMultiHandler() = default;
HoldemMultiHandler::~HoldemMultiHandler() = default;

void HoldemMultiHandler::Describe(Fields& fields) {
  OPTIONAL_FIELDS(targetPos, m_cardRoot, StakeChipList, m_cardSuffle);
}

bool HoldemMultiHandler::IsObserverPlayer() {
  return GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
}

TournamentData* HoldemMultiHandler::tournamentData() {
  std::optional<TournamentData>& tournament = GameData::Instance()->tournamentData;
  return tournament ? &*tournament : nullptr;
}

Ref<BasePlayer> HoldemMultiHandler::GetPlayer(int index) const {
  if (index < 0 || index >= std::ssize(player)) return nullptr;
  return player[index];
}

User* HoldemMultiHandler::GetUser(int index) {
  std::vector<std::optional<User>>& users = m_info->userList;
  if (index < 0 || index >= std::ssize(users) || !users[index]) return nullptr;
  return &*users[index];
}

Ref<HoldemPlayer> HoldemMultiHandler::GetMyPlayer() const {
  return PosIndex >= 0 && PosIndex < std::ssize(player) ? player[PosIndex] : nullptr;
}

Ref<Chips3D> HoldemMultiHandler::MyChips() {
  if (IsObserverPlayer()) {
    if (!m_observerChip) m_observerChip = Object()->GetOrAddComponent<Chips3D_Observer>();
    return m_observerChip;
  }
  if (const Ref<HoldemPlayer> mine = GetMyPlayer(); mine && mine->MyChips) return mine->MyChips;
  Debug::LogWarning("Setting Posindex After Use");
  if (!m_observerChip) m_observerChip = Object()->GetOrAddComponent<Chips3D_Observer>();
  return m_observerChip;
}

void HoldemMultiHandler::OnCreate() {
  socketHandler = HoldemSocketHandlerMananger::Instance()->Init(this);
  socketHandler->ClearHandler();
  Start(StartOrGiveUp(LoadInit()));
}

Task<> HoldemMultiHandler::StartOrGiveUp(Task<> step) {
  try {
    co_await std::move(step);
  } catch (const DataError& error) {
    Debug::LogException(error);
    GiveUpStart();
  }
}

// The table has asked for no seat yet, so nothing is held there: the player is taken back and told, as for a scene
// whose content cannot be read, rather than left under the cover with nowhere to go. Back after a tournament's level
// change, the server holds the seat already: it is given up, the tournament with it, as the table's own leave does.
// A move reserved before would take the player to another table, past the message; the join drops one too.
void HoldemMultiHandler::GiveUpStart() {
  const Callback<> tell{GameData::Instance(), [] {
                          ExtraContentsManager::Instance()->ShowDownloadError().Forget();
                          PopupCleaningRoom::CloseIfShown();
                        }};
  const Ref<GameData> data = GameData::Instance();
  data->ReserveMoveGameAction = {};
  m_hasGivenUpStart = true;
  if (tournamentData() && !IsObserverPlayer() && data->IsInGamePlayerState(GameData::InGamePlayerState::LevelUP)) {
    data->RemoveInGamePlayerState(GameData::InGamePlayerState::LevelUP);
    LeaveGame();
  }
  if (m_holdemCanvas) return Exit(tell);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) master->SceneToHome(true, tell, false);
}

// The table is the scene's; this controller arrives with it and finds its parts there.
Task<> HoldemMultiHandler::LoadInit() {
  FindTableObjects();
  m_holdemCanvas = Scenes::FindComponent<HoldemCanvas>(Inactive::Include);
  if (!m_holdemCanvas) {
    m_holdemCanvas =
        ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<HoldemCanvas>(ResourceType::HoldemCanvas);
  }
  // Registers the table's commands, then the ones that every table has; the screen's follow them.
  InGameHandler_DealerAction::OnCreate();
  if (m_holdemCanvas) {
    m_holdemCanvas->LoadInit(this);
  } else {
    Debug::LogError("holdemCanvas is Null Need init");
  }
  if (!PopupCleaningRoom::IsInstance()) PopupCleaningRoom::CreateInstance();
  isHoldemCanvasInitComplete = true;
  if (StakeChipList) {
    StakeChipList->GetCameraFunc = {this, [this](Chips3DRenderer::Chip_Type type) { return GetCameraByType(type); }};
  }
  InitSeats();
  cardAniList = InitCardListAsync<CardControl_Holdem>(MAX_USER, m_cardRoot);
  for (const Ref<CameraControl>& view : {TopViewCameraController, ShowDownCameraController}) {
    GameUtil::SafeActive(view, false);
  }
  for (const Ref<HoldemPlayer>& seat : player) {
    seat->DeactiveSqueezeCamera();
    seat->SetWinCamera(false);
    seat->SetAllinCamera(false);
  }
  GameUtil::SafeActive(CameraController, true);
  // stays valid: the seats are found once, above, and the task keeps the table in memory
  for (const Ref<HoldemPlayer>& seat : player) co_await seat->InitAsync();
  for (const Ref<CardControl_Holdem>& card : cardAniList) card->InitAsync();
  if (!IsAlive()) co_return;
  socketHandler->OpenAction.Add(this, &HoldemMultiHandler::DoJoin);
  socketHandler->StartConnect();
}

void HoldemMultiHandler::FindTableObjects() {
  // Switched off ones too, which `Scenes::Find` passes over.
  const auto find = [](std::string_view name) -> Ref<SceneObject> {
    for (const Ref<SceneObject>& holder : Scenes::Holders()) {
      if (const Ref<SceneObject> found = holder->FindDescendant(name)) return found;
    }
    return nullptr;
  };
  if (!m_cardRoot) m_cardRoot = find("Cards");
  if (!m_cardRoot) m_cardRoot = Object();
  if (!StakeChipList) StakeChipList = Scenes::FindComponent<Chips3DList>();
  if (!m_cardSuffle) m_cardSuffle = Scenes::FindComponent<CardSuffle>();
  if (!DealerCamera) DealerCamera = find("DealerCamera");
  if (!HighlightDealerCamera) HighlightDealerCamera = find("HighlightDealerCamera");
  const auto rig = [&](std::string_view name) {
    const Ref<SceneObject> found = find(name);
    return found ? found->GetComponent<CameraControl>() : nullptr;
  };
  if (!HoldemCameraController) HoldemCameraController = rig("HoldemCamera");
  if (!TopViewCameraController) TopViewCameraController = rig("TopViewCamera");
  if (!ShowDownCameraController) ShowDownCameraController = rig("ShowDownCamera");
  if (!CameraController) CameraController = HoldemCameraController;
}

// The chairs and seats of the scene, each set in order of its names.
void HoldemMultiHandler::InitSeats() {
  Chairs.clear();
  for (const Ref<BaseChair>& chair : Scenes::FindComponents<BaseChair>()) {
    if (chair->PlayerChair) Chairs.push_back(chair);
  }
  std::ranges::sort(Chairs, {}, [](const Ref<BaseChair>& chair) { return chair->Object()->Name(); });
  player = Scenes::FindComponents<HoldemPlayer>();
  std::ranges::sort(player, {}, [](const Ref<HoldemPlayer>& seat) { return seat->Object()->Name(); });
  voiceListeners.clear();
  for (int i = 0; i < std::ssize(player); ++i) {
    player[i]->holdemMultiHandler = this;
    voiceListeners.emplace_back(this, [this, i](VoicPlayerType voice) { PlaySound(i, voice); });
    for (int type = ToInt(VoicPlayerType::Call); type <= ToInt(VoicPlayerType::DealerOpen); ++type) {
      player[i]->AddVoiceCallBackListener(VoicPlayerType{type}, voiceListeners.back());
    }
  }
}

// The seated players take presses through the view in use; `SetCamera` moves them to the next one.
void HoldemMultiHandler::OnEnable() {
  InGameHandler_DealerAction::OnEnable();
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && CameraController) {
    master->raycastInputController()->Enable(CameraController->MyCamera());
  }
}

// The lobby's leave button and the observer's move now ask this table.
void HoldemMultiHandler::OnStart() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  master->SendObserveRoomMoveAction = {this, &HoldemMultiHandler::ChangeObserveChannel};
  if (const Ref<MainMenu> menu = MainMenu::Instance(); menu && menu->goButton) {
    menu->goButton->LeaveGameAction = {this, &HoldemMultiHandler::ReserveExit};
    menu->goButton->IsLeaveWaitingForHand = {this, &HoldemMultiHandler::IsExitWaitingForHand};
  }
}

void HoldemMultiHandler::OnUpdate() {
  if (!IsConnected) return;
  IsConnected = false;
  StartOrGiveUp(StartJoin()).Forget();
}

void HoldemMultiHandler::OnDisable() {
  InGameHandler_DealerAction::OnDisable();
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) master->raycastInputController()->Disable();
}

void HoldemMultiHandler::OnDestroy() {
  StopAllRoutines();
  // A move to another table takes this controller before the scene that holds its screen: what the screen was
  // showing for this table ends with it, instead of reaching for the controller after a wait. So does the clock of
  // the player's turn, whose end would fold at a table that is gone.
  if (m_holdemCanvas) {
    m_holdemCanvas->StopAllRoutines();
    if (const Ref<MainHUD> main = m_holdemCanvas->HoldemMainHUD()) main->ResetHUD();
  }
  m_cancellationTokenSource.Cancel();
  // Nothing waits any longer for the servers' word on which table the seat was kept at.
  if (GameData::IsCreateInstance()) GameData::Instance()->isKeptRoomAsked = false;
  if (NetworkConnectionChecker* checker = NetworkChecker()) {
    checker->UnSubscribeNetworkConnect({this, &HoldemMultiHandler::OnChangedValueNetworkConnector});
  }
  for (size_t i = 0; i < player.size() && i < voiceListeners.size(); ++i) {
    if (!player[i]) continue;
    for (int type = ToInt(VoicPlayerType::Call); type <= ToInt(VoicPlayerType::DealerOpen); ++type) {
      player[i]->RemoveVoiceCallBackListener(VoicPlayerType{type}, voiceListeners[i]);
    }
  }
  if (socketHandler) socketHandler->ClearHandler();
  // A table left in the middle of a move to another, as when the next table refuses the watcher, takes the move's
  // mask along, unless a tournament's next level keeps it over the scene that comes.
  if (GameData::IsCreateInstance() &&
      !GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::LevelUP) &&
      GameUIManager::IsCreateInstance()) {
    GameUIManager::Instance()->FadeOutMask(0s);
  }
  // The player's chips in this table's hand stay with it, however the table was left: a table watched next has none
  // of theirs to give back.
  if (GameData::IsCreateInstance()) GameData::Instance()->IsHoldemBetting = false;
}

// Each command goes to this controller first, then to the canvas, which finds its seats already turned.
void HoldemMultiHandler::InitSocketHandler() {
  socketHandler->ActiveDelayJob();
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_ADD);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_RELAYADD);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_HOLDEM_BETTING);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Card);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_ChangePos);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_HOLDEM_INFO);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_INFO);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Remove);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_RELAYREMOVE);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Result);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_ShowdownResult);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_UserAction);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_HOLDEM_CARDINIT);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_AESKEY);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Empty);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_TOURNAMENTADD);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_TOURNAMENTINFO);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_TOURNAMENTREMOVE);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_LEVELUPCHANNEL);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_MERGE);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_EmotionChange);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_ChangeChannel);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_SymbolChange);
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (const Ref<WebExecuter> web = master ? master->webExecuter : nullptr) {
    web->AddNetworkResponse<SymbolEquipResponse>({this, &HoldemMultiHandler::Receive_WebSymbolEquip});
    web->AddNetworkResponse<TounamentRealtimeRankingGetResponse>(
        {this, &HoldemMultiHandler::Receive_TounamentRealtimeRankingGetResponse});
  }
}

// The open may be told outside the frame; the join waits for the next one.
void HoldemMultiHandler::DoJoin() {
  IsConnected = true;
  NetworkConnectCheckerActivate();
}

Task<> HoldemMultiHandler::StartJoin() {
  co_await Until([this] { return isHoldemCanvasInitComplete; }, DestroyToken());
  const Ref<MainHUD> main = m_holdemCanvas ? m_holdemCanvas->HoldemMainHUD() : nullptr;
  if (main) {
    main->SetHUDAsync<TableGameHUD>(ResourceType::TableGameHUD, MAX_USER, Background::GameType::HolemMulti,
                                    m_holdemCanvas->HudGroup());
    main->SetChatSticker(MAX_USER, m_holdemCanvas->HudGroup());
  }
  if (const Ref<HoldemPublicCardPanel> board = m_holdemCanvas ? m_holdemCanvas->InitPublicCardPanelAsync() : nullptr)
    board->ResetTotalBet();
  SetMyHoldemState(HoldemState::Wait, User::BETSTATE::NO);
  if (m_holdemCanvas && main) {
    m_holdemCanvas->PlayerHUDs.clear();
    for (const Ref<PlayerHUD>& hud : main->hudList()) m_holdemCanvas->PlayerHUDs.push_back(hud.As<TableGameHUD>());
  }
  const std::vector<Ref<TableGameHUD>> huds = HUDs();
  const Ref<GameData> data = GameData::Instance();
  data->ReserveMoveGameAction = {};
  data->ReserveExitGame = false;
  ShowReservedExit(false);
  const std::vector<Ref<SceneObject>> stickers = main ? main->chatStickerList() : std::vector<Ref<SceneObject>>();
  for (int i = 0; i < std::ssize(player); ++i) {
    player[i]->PosIndex = i;
    if (i >= std::ssize(huds)) continue;
    const Ref<TableGameHUD>& hud = huds[i];
    hud->Deactive();
    // A press on the seated player goes to the player's box.
    const Ref<PlayerRaycastObject> click = player[i]->_playerCollider;
    if (click) click->SetHUD(hud);
    hud->SetTarget(player[i]->HUDPos, player[i]->HUDTopPos, player[i]->ChatStickerPos,
                   (click ? click->Object() : player[i]->Object())->GetComponent<Collider>());
    if (const Ref<ChatSticker> sticker =
            i < std::ssize(stickers) ? stickers[i]->GetComponent<ChatSticker>() : nullptr) {
      sticker->SetTarget(player[i]->ChatStickerPos);
      sticker->KeepClearOf(hud->Object());
    }
  }
  SetKeyBind();
  // A later open, as after a reconnect, joins in its own way.
  socketHandler->OpenAction.Remove(this, &HoldemMultiHandler::DoJoin);
  if (!IsObserverPlayer()) {
    JoinAddCmd(false);
  } else if (data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add)) {
    Send_ObserverPlayer(true);
  }
}

void HoldemMultiHandler::JoinAddCmd(bool isReconnect) {
  if (isReconnect) return ReconnectNetworkJoinGame();
  TournamentData* tournament = tournamentData();
  if (!tournament) return OnClickJoin(false);
  const Ref<GameData> data = GameData::Instance();
  if (data->IsInGamePlayerState(GameData::InGamePlayerState::LevelUP)) {
    // Back in the table scene after a level change: the server has the seat already.
    if (m_holdemCanvas) {
      if (const Ref<TournamentIngameUI> overlay = m_holdemCanvas->tournamentIngameUI())
        overlay->Init(*tournament, false);
      if (const Ref<HoldemShowdownPanel> showdown = m_holdemCanvas->ShowdownPanel()) showdown->Hide();
    }
    return Send_LevelUpComplete();
  }
  Send(TournamentJoin(data->isTournamentReentry));
}

TOURNAMENTADDCMD HoldemMultiHandler::TournamentJoin(bool isRebuyin) {
  const TournamentData& tournament = *tournamentData();
  UserInfo me = SocketEvents::Get().MyUserInfo();
  me.userHouseSeq = tournament.houseSeq;
  return {.houseSeq = tournament.houseSeq,
          .area = GameData::Instance()->areaNumber(),
          .userInfo = std::move(me),
          .publicKey = Crypto::PublicKey(),
          .TournamentSeq = tournament.seq,
          .Token = WebExecuter::token().GetToken(),
          .IsRebuyin = isRebuyin,
          .deviceID = GameUtil::GetUniqueDeviceID()};
}

void HoldemMultiHandler::OnClickJoin(bool isReconnect) {
  Debug::Log("OnClickJoin");
  const Ref<GameData> data = GameData::Instance();
  UserInfo me = SocketEvents::Get().MyUserInfo();
  me.buyIn = data->JoinBuyIN;
  const bool entry = data->JoinRoomEntry;
  const TournamentData* tournament = tournamentData();
  ADDCMD cmd{.houseSeq = tournament ? tournament->houseSeq : SocketEvents::Get().CurrentJoin().walletKind,
             .area = data->areaNumber(),
             .userInfo = std::move(me),
             .Channel = entry ? "" : CurrentChannel(),
             .GameType = gameType,
             .IsCreateRoom = !entry && data->JoinRoomCreater,
             .IsUnableCreateRoom = data->IsUnableCreateRoom,
             .IsPrivateChannel = !entry && data->IsFriendRoom,
             .RoomType = data->JoinRoomType,
             .SID = data->JoinRoomBetRuleID,
             .Dealer = data->JoinRoomDealer,
             .publicKey = Crypto::PublicKey(),
             .Replay = isReconnect || data->JoinRoomIsReplay,
             .Token = WebExecuter::token().GetToken(),
             .lang = ToInt(Lang::lang()),
             .deviceID = GameUtil::GetUniqueDeviceID(),
             .buyIn = data->JoinBuyIN};
  if (entry) cmd.enteredRooms = data->GetRecentlyEnteredRoom();
  Send(cmd);
  m_isSeatAsked = true;
  Start(DropUnanswered(&HoldemMultiHandler::m_isSeatAsked, "join"));
  if (FriendEtcInfoData::IsCreateInstance()) FriendEtcInfoData::Instance()->ClearRecommendedFriend();
}

std::string HoldemMultiHandler::CurrentChannel() {
  const Ref<GameData> data = GameData::Instance();
  return data->JoinRoomCreater ? "" : data->JoinGameChannel;
}

// The canvas's HUDs, which the join gives this table.
Ref<TableGameHUD> HoldemMultiHandler::HUD(int index) const {
  const std::vector<Ref<TableGameHUD>> huds = HUDs();
  return index >= 0 && index < std::ssize(huds) ? huds[index] : nullptr;
}

std::vector<Ref<TableGameHUD>> HoldemMultiHandler::HUDs() const {
  return m_holdemCanvas ? m_holdemCanvas->PlayerHUDs : std::vector<Ref<TableGameHUD>>();
}

// A seat whose figure has no line of that kind leaves it to the dealer.
void HoldemMultiHandler::PlaySound(int index, VoicPlayerType type) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat) return;
  if (seat->HasSound(type)) return seat->PlayDirectSound(type);
  if (!SoundManager::IsCreateInstance()) return;
  const Ref<Holdem_DealerAction> dealer = TableDealer();
  SoundManager::Instance()->PlayDealerVoiceAsync(
      dealer && dealer->IsMan() ? VOICE_TYPE::DEALER_M_0 : VOICE_TYPE::DEALER_W_0, VoiceDealerType::HoldemBet);
}

// The key itself is never logged, in either form.
void HoldemMultiHandler::Receive_AESKEY(AESKEY& cmd) {
  const Finally release([&cmd] { cmd.IsEnd = true; });
  cmd.Install();
}

Routine HoldemMultiHandler::Hold(std::shared_ptr<IDelayCommand> cmd, Routine process) {
  const Finally release([cmd] { cmd->IsEnd = true; });
  // Kept with the packet: a queue cleared for a reconnect or another table ends what this one was showing, which
  // would otherwise go on to acknowledge it on the new connection.
  cmd->CommandProcess = Start(std::move(process));
  co_await cmd->CommandProcess;
}

REGISTER_COMPONENT(HoldemMultiHandler);

}  // namespace quellin
