/*
 * Connects the event hubs of the lower layers (web, sockets, bus, scenes, interface, tournament
 * data) to the game objects that can answer them. Events raised in those layers arrive at the
 * handlers registered here, which forward them to the GameMaster component, to GameData or to a
 * singleton. In the other direction the object installs itself as the current IPlayerHost, and its
 * getters read the live state at the moment of the call. The cached m_master underlies nearly all
 * of this, so it has to be set before anything is connected. Forced sign-outs share one route: go
 * home, close the network, then show the reason.
 */
#include "app/game_master_links.h"

#include "app/client.h"
#include "app/deep_link_manager.h"
#include "app/game_data.h"
#include "app/game_maintenance.h"
#include "app/game_master.h"
#include "app/scene_preparations.h"
#include "app/update_manager.h"
#include "app/version_file.h"
#include "auth/identity/auth_executer.h"
#include "auth/identity/signin_providers.h"
#include "core/diagnostics/inquiry_log_send.h"
#include "data/assets/resource_table.h"
#include "data/json/slot_data_table.h"
#include "engine/base/format.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/player.h"
#include "net/http/routes/player_info.h"
#include "net/http/web_events.h"
#include "net/models/friend_info.h"
#include "net/models/joined_room.h"
#include "net/nats/nats_events.h"
#include "net/socket/socket_events.h"
#include "scenes/scene_events.h"
#include "scenes/scene_manager.h"
#include "slots/features/mini/popup_mini_slot.h"
#include "slots/lobby/ui_slot.h"
#include "ui/boards/message_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "ui/ui_events.h"
#include "world/background.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

using PlayerState = GameData::InGamePlayerState;

// Builds a fresh snapshot from GameData on each call, so a caller sees the join state of that
// moment. Without tournament data the house number is 0. The holdem area is looked up for
// TEXASHOLDEM whatever game type is selected.
SocketEvents::Join CurrentJoin(const GameMaster& master) {
  const Ref<GameData> join = GameData::Instance();
  return {.SelectGameType = join->SelectGameType,
          .isObserver = join->IsInGamePlayerState(PlayerState::Observer_Start),
          .isTournament = join->PlayTournament(),
          .tournamentHouseSeq = join->tournamentData ? join->tournamentData->houseSeq : 0,
          .houseRoomServerUrl = join->JoinHouseRoomServerURL(),
          .walletKind = master.GetWalletKind(),
          .holdemArea = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
          .JoinRoomBetRuleID = join->JoinRoomBetRuleID,
          .JoinGameChannel = join->JoinGameChannel,
          .IsUnableCreateRoom = join->IsUnableCreateRoom};
}

// Takes the first chip as the smallest, which holds only while JoinRoomChips is in ascending
// order: {100, 500, 1000} gives 100. An empty list gives nullopt, so callers can tell "no chips"
// from a real value.
std::optional<Decimal> SmallestChip() {
  const std::vector<Decimal>& chips = GameData::Instance()->JoinRoomChips;
  return chips.empty() ? std::nullopt : std::optional(chips.front());
}

// The observer test must come before the reset, because the reset changes the very state it reads.
// Only an observer loses the tournament data here; for a player in any other state it is kept.
void StopWatchingTables() {
  const Ref<GameData> join = GameData::Instance();
  if (join->IsInGamePlayerState(PlayerState::Observer_Start)) join->tournamentData.reset();
  join->ResetInGamePlayerState(PlayerState::None);
}

}  // namespace

// m_master comes first: ConnectSockets and ConnectBus hand it to the hubs as an owner, and
// ConnectBus takes its raw pointer straight away.
void GameMasterLinks::OnCreate() {
  m_master = GetComponent<GameMaster>();
  ConnectWeb();
  ConnectSockets();
  ConnectBus();
  ConnectScenes();
  ConnectInterface();
  ConnectModels();
}

// Two kinds of link are used here and in the other Connect methods. An assigned member holds a
// single answer, so assigning it again replaces the earlier one, while Add registers one more
// listener on an event.
void GameMasterLinks::ConnectWeb() {
  WebEvents& web = WebEvents::Get();
  web.IsTableGameScene = {this, GameMaster::isTableGameScene};
  web.MaintenanceAnnounced.Add(
      this, [](const ServerStateResponse& state) { GameMaintenance::Instance()->SetMaintenance(state); });
  web.TokenExpired.Add(this, &GameMasterLinks::SignOut);

  InquiryEvents& inquiry = InquiryEvents::Get();
  // The getter is bound rather than the executer itself, so each request picks up whatever
  // executer GameMaster holds at that time.
  inquiry.Executer = {this, &GameMasterLinks::GetWebExecuter};
  inquiry.Refused.Add(
      this, [](std::string_view route, int error) { PopupManager::GetInstance()->ShowPopupError(route, error); });
  inquiry.ShowMessage = {this, [](std::string_view message) {
                           PopupManager::GetInstance()->ShowPopupMsg(message);
                           // The task handed back is a default-constructed one, not linked to the
                           // popup, so a caller cannot use it to learn when the player closes the
                           // message.
                           return Task<>();
                         }};
}

void GameMasterLinks::ConnectSockets() {
  SocketEvents& sockets = SocketEvents::Get();
  sockets.CurrentJoin = {this, [this] { return CurrentJoin(*m_master); }};
  sockets.MyUserInfo = {m_master, &GameMaster::GetMyUserInfo};
  sockets.IsTournamentScreen = {
      this, [] { return GameUIManager::GetInstance()->IsCurrentUISequence(GAME_UI_MODE::UI_Tournament); }};
  // The quitting test stands first so that the scene is not queried at all during shutdown; the
  // answer is then simply false.
  sockets.IsTournamentScene = {this,
                               [] { return !GameMaster::ApplicationIsQuitting() && GameMaster::IsTournamentScene(); }};
  sockets.RestoreFailed.Add(m_master, &GameMaster::NetworkError);
  // Outside a tournament's moves between tables, the table's connection ends with the seat: the bar shows the wallet.
  sockets.HoldemSocketEnded.Add(this, [] {
    if (GameMaster::ApplicationIsQuitting()) return;
    // The profile may not exist when the socket ends, in which case there is no bar to change and
    // the event is dropped.
    if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) profile->HideHoldemBuyIN();
  });

  JoinedRoom::Get().SmallestChip = {this, SmallestChip};
  JoinedRoom::Get().Number = {this, [] { return GameData::Instance()->JoinRoomNumber; }};
}

void GameMasterLinks::ConnectBus() {
  NatsEvents& bus = NatsEvents::Get();
  // The handlers capture this raw pointer and are registered under the same object, so the owner
  // of each link and the object it calls are one and the same. Keep the two matched when adding a
  // handler.
  GameMaster* master = m_master.Get();
  bus.FriendsChanged.Add(master, &GameMaster::Get_FriendsInfoList);
  // The empty argument means no follow-up callback: the event only triggers a fetch.
  // ConnectInterface calls the same method with a callback when the result is needed.
  bus.ReceivedRequestsChanged.Add(master, [master] { master->Get_ReceiveRequestList({}); });
  bus.SentRequestsChanged.Add(master, [master] { master->Get_SendRequestList({}); });
  bus.AllRequestsChanged.Add(master, [master] { master->Get_RequestList({}); });
  bus.FriendRequestNoticed.Add(master, [master] { master->Get_RequestList({}); });

  bus.WalletChanged.Add(master, &GameMaster::Send_PlayerUpdateWallet);
  // SetMyClub is called once with the name and once with the number, as two overloads. The new
  // club's wallet value is then set to 0: a club with seq 42 ends in UpdateWalletValue(42, 0).
  bus.ClubPurchased.Add(master, [master](const House& club) {
    master->SetMyClub(club.name);
    master->SetMyClub(club.seq);
    master->UpdateWalletValue(club.seq, 0);
  });
  bus.ClubTableContentsChanged.Add(master, [master](const std::string& text) {
    master->clubPRMessage = text;
    MessageManager::GetInstance()->UpdateClubPR(master->clubPRMessage);
  });
  // The new state is stored before the side menu is initialised again, and the menu is given the
  // type it already shows, so the player stays on the same page.
  bus.AgentStateChanged.Add(master, [master](int state) {
    master->agentState = static_cast<AgentState>(state);
    const Ref<SidePanel> side = master->masterCanvas()->mainMenu->sidePanel;
    side->InitSideMenu(side->GetNowType());
  });

  bus.TicketsReceived.Add(
      master, [master](const std::vector<TournamentTicketData>& tickets) { master->SetTournamentTicket(tickets); });
  bus.TournamentCreated.Add(
      master, [master](const TournamentData& created) { master->AddTournament(created, created.IsSitAndGo()); });

  // One delegate fills all three button arguments of both popups below, so whichever of them is
  // invoked leads to QuitClient.
  const PopupButtonDelegate quit{this, QuitClient};
  bus.SignedInElsewhere.Add(this, [this, quit] {
    EndSession(
        {this, [quit] { PopupManager::GetInstance()->ShowPopup(POPUP_TYPE::AnotherDeviceLogin, quit, quit, quit); }});
  });
  // The reason is captured by value because the popup is built only after the move home, when the
  // string passed to this handler may be gone. The text is set only if a popup was actually
  // returned.
  bus.SignedOutByOperator.Add(this, [this, quit](const std::string& reason) {
    EndSession({this, [quit, reason] {
                  if (const auto popup = PopupManager::GetInstance()->ShowPopupErrorMsg(quit, quit, quit))
                    popup->SetMsgText(reason);
                }});
  });
}

void GameMasterLinks::ConnectScenes() {
  SceneEvents& scenes = SceneEvents::Get();
  scenes.MakePreparation = {this, MakeScenePreparation};
  scenes.ReturnedToLobby.Add(this, StopWatchingTables);
  scenes.DownloadCompleteMove = {m_master, &GameMaster::DownloadCompleteMove};
  scenes.Executer = {this, &GameMasterLinks::GetWebExecuter};
  scenes.CheckAddressable_Slot = {this, &UI_Slot::StartUpPatches};
  // The download's task is not awaited; the caller follows it through the progress callback alone.
  scenes.DownloadUpdate = {
      this, [](Callback<void(float)> progress) { UpdateManager::Instance()->Download(progress).Forget(); }};
  scenes.LoadAbandoned = {this, [this](SceneType lost) {
                            // Home is the fallback for a scene that failed to load, but not when
                            // Home itself failed or when playerParts is missing; those cases go to
                            // the intro. A lost Slot scene with playerParts present therefore
                            // leads home, and a lost Home scene does not retry itself.
                            if (lost == SceneType::Home || !m_master->playerParts) return m_master->SceneToIntro(true);
                            m_master->SceneToHome(true, {}, true);
                          }};
  // Gives a list with one version, or an empty list when no required version is known.
  scenes.RequiredVersions = {this, [] {
                               const auto required = VersionFile::GetRequiredVersion();
                               return required ? std::vector{required->apk_version} : std::vector<std::string>();
                             }};  // A machine played full screen is the main scene, loaded with the loading screen.
  SlotData_Table::Windows().openMiniSlot = {this, [] { return PopupMiniSlot::Open(); }};
  SlotData_Table::Windows().loadMainScene = {this, [](std::string scenePath, Callback<> done) {
                                               SceneManager::Instance()->LoadScene(std::move(scenePath), {}, done);
                                             }};
}

void GameMasterLinks::ConnectInterface() {
  UiEvents& ui = UiEvents::Get();
  ui.TitleWanted.Add(this, [this] { m_master->SceneToIntro(true); });
  ui.Executer = {this, &GameMasterLinks::GetWebExecuter};
  ui.InviteCount = {this, [] { return static_cast<int>(GameData::Instance()->GetInviteRoomList().size()); }};
  // The list is fetched first, and the red dots are updated from the callback with the fetched
  // requests.
  ui.FriendRequestsWanted.Add(this, [this] {
    m_master->Get_ReceiveRequestList({this, [](const GameMaster::FriendList& requests) {
                                        ReddotManager::Instance()->ConvertFriendRequest(requests);
                                      }});
  });
}

void GameMasterLinks::ConnectModels() {
  // From here on other layers can reach the getters below through IPlayerHost. They dereference
  // m_master, which OnCreate has already set.
  IPlayerHost::SetCurrent(this);
  PlayerEmotionInfo::LimitedEmotionsEnded().Add(this, [this] {
    m_master->masterCanvas()->mainMenu->sidePanel->UpdateQuickEmotion();
    m_master->Send_SetEmotion(m_master->playerQuickEmotionInfo->SetEmotion(), {});
  });

  // Taken by reference so that the assignments land in the shared service and not in a copy.
  TournamentContext& tournaments = Service<TournamentContext>();
  tournaments.reentryCount = {this, [] { return GameData::Instance()->tournamentReentryCount; }};
  tournaments.sceneOfRoomLevel = {this, [](int level) { return GameData::EntranceTournamentSceneByLevel(level); }};
  // The ticket type is formatted into the sprite's name, which is then looked up asynchronously in
  // the ticket atlas.
  tournaments.ticketIcon = {this, [](int type) {
                              return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
                                  ResourceType::Atlas_Ticket, FormatText(TournamentTicketData::TICKET_FORMAT, type));
                            }};
}

// Sign-in state is dropped in three places. authExecuter may be absent and is then skipped, while
// the provider logout and the deep link token are handled either way.
void GameMasterLinks::SignOut() {
  if (m_master->authExecuter) m_master->authExecuter->ClearToken();
  m_master->signinProviders->Logout();
  DeepLinkManager::Instance()->ForgetToken();
}

// Takes the player off any table first. Arriving home starts the bus, which this client must no longer use.
void GameMasterLinks::EndSession(Callback<> explain) {
  // Runs once the home scene is reached, so it holds its own copy of explain. The network is
  // closed before the explanation, so the popup appears with the session already ended.
  const auto arrive = [this, explain] {
    m_master->CloseSessionNetwork();
    explain();
  };
  m_master->SceneToHome(true, {this, arrive}, true);
}

std::string GameMasterLinks::GetPlayerName() const { return m_master->GetPlayerName(); }
std::string GameMasterLinks::GetShownName() const { return GetPlayerName(); }
Ref<WebExecuter> GameMasterLinks::GetWebExecuter() const { return m_master->webExecuter; }
Ref<NatsExecuter> GameMasterLinks::GetNatsExecuter() const { return m_master->natsExecuter; }
NatsRecords::ConnectPlayer GameMasterLinks::GetLogin() const { return {m_master->Guid, m_master->GuidGenerateTime}; }
std::string GameMasterLinks::GetJoinedChannel() const { return GameData::Instance()->JoinGameChannel; }
Ref<RoomSocketHandler> GameMasterLinks::GetRoomSocket() const { return m_master->RoomSocketHandler(); }
// Returns the master's own wallet, so changes made through the reference are seen everywhere. The
// wallet must exist before this is called.
Wallet& GameMasterLinks::GetWallet() { return *m_master->wallet; }
int GameMasterLinks::GetWalletKind() const { return m_master->GetWalletKind(); }
// Reads the kind held by the profile, the same object ChangeWalletKind updates, whereas
// GetWalletKind asks GameMaster.
WalletKind GameMasterLinks::GetProfileWalletKind() const { return MainMenuProfile::Instance()->walletKind; }
void GameMasterLinks::Send_PlayerUpdateWallet() { m_master->Send_PlayerUpdateWallet(); }
void GameMasterLinks::ChangeWalletKind(WalletKind kind) {
  MainMenuProfile::Instance()->ChangeWalletKind(kind, 0, true);
}
void GameMasterLinks::EndPurchase() { m_master->IsApplyPurchase = false; }

// The table test comes first, so outside a table game scene the result is None without asking
// about tournaments.
NatsRecords::FriendListInfo::State GameMasterLinks::GetPlayerState() const {
  using State = NatsRecords::FriendListInfo::State;
  if (!GameMaster::isTableGameScene()) return State::None;
  return GameMaster::IsTournamentScene() ? State::Tournament : State::Table;
}

// The first match wins, in the order table, home, world; anything else is Elsewhere.
INatsPlayer::Place GameMasterLinks::GetPlace() const {
  if (GameMaster::isTableGameScene()) return Place::Table;
  if (m_master->isHomeScene()) return Place::Home;
  return m_master->isWorldScene() ? Place::World : Place::Elsewhere;
}

// With no channel joined, a default ChannelInfo supplies the type and number. The house is the
// same constant in either case.
INatsPlayer::WorldChannel GameMasterLinks::GetWorldChannel() const {
  const ChannelInfo channel = m_master->metaExecuter->m_channel.value_or(ChannelInfo{});
  return {channel.type, GameMaster::DEFAULT_HOUSE, channel.channel};
}

// Unlike GetPlace, these flags are independent and several can be true together. A missing
// background makes inGame and onIndoorMain false, and the canvas is touched only after
// IsCreateMasterCanvas confirms it.
IPlayerHost::Whereabouts GameMasterLinks::GetWhereabouts() const {
  return {.atHome = m_master->isHomeScene(),
          .inStreet = m_master->isWorldScene(),
          .inGame = m_master->background && m_master->background->IsInGame(),
          .isTableGameScene = GameMaster::isTableGameScene(),
          .isSlotScene = SceneManager::Instance()->CurrentSceneType() == SceneType::Slot,
          .isMainMenuActive = m_master->IsCreateMasterCanvas() && m_master->masterCanvas()->mainMenu->IsActive(),
          .onIndoorMain = m_master->background && m_master->background->groundName == "Indoor-Main",
          .playsTournament = GameData::Instance()->PlayTournament()};
}

// Returns a reference into GameData so the caller can change the counter in place. Any draw other
// than TicketLotto or MachineWheel uses the machine lotto counter, so a new Draw value needs its
// own case here.
int& GameMasterLinks::BuyCount(Draw draw) {
  GameData& join = *GameData::Instance();
  if (draw == Draw::TicketLotto) return join.ticketLottoBuyCount;
  return draw == Draw::MachineWheel ? join.machineWheelBuyCount : join.machineLottoBuyCount;
}

}  // namespace quellin
