#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/animation/animation_base.h"
#include "avatar/animation/character_action.h"
#include "core/crypto.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/text/conversions.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/tasks/bounded_wait.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/web_executer.h"
#include "net/socket/network_connection_checker.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "social/friend_etc_info_data.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/limits/player_gold_status_info.h"

namespace quellin {

void HoldemMultiHandler::ReserveExit(SceneType type) {
  // The question may still be up as the table is left, for the place that was asked for before: the move that the
  // player chose gives the one under way no time to arrive, and takes its popup along.
  if (m_exitAction) {
    // A table that the player asked to move to meanwhile is gone to once this move has arrived.
    if (type == moveSceneType() || GameData::Instance()->ReserveMoveGameAction) return;
    SetMoveSceneType(type);
    return Exit(*m_exitAction);
  }
  SetMoveSceneType(type);
  if (std::exchange(m_isLeftForReservedMove, false)) {
    m_blockExitButton = true;
    return Exit(std::exchange(removeAction, {}));
  }
  if (m_blockExitButton) return;
  if (IsObserverPlayer()) return Send_ObserverPlayer(false);
  if (IsExitWaitingForHand()) {
    GameData::Instance()->ReserveExitGame = true;
    ShowReservedExit(true);
    return;
  }
  LeaveGame();
}

bool HoldemMultiHandler::IsExitWaitingForHand() {
  if (m_blockExitButton || IsObserverPlayer()) return false;
  const User* mine = GetMyUser();
  const int occupied = static_cast<int>(
      std::ranges::count_if(m_info->userList, [](const std::optional<User>& user) { return user.has_value(); }));
  // A hand whose result has come is over: waiting for the end of a hand would keep the player for the next one, and
  // its blinds.
  const bool isHandOver = m_info->state == INFO::STATE::RESULT;
  return mine && mine->state == User::STATE::GAME && mine->betState != User::BETSTATE::DIE && occupied != 1 &&
         !isHandOver;
}

void HoldemMultiHandler::ShowReservedExit(bool isShown) {
  const Ref<SidePanel> side = SidePanel::Instance();
  if (side && side->ReserveExitObj()) side->ReserveExitObj()->SetActive(isShown);
}

void HoldemMultiHandler::LeaveGame() {
  m_blockExitButton = true;
  if (const TournamentData* tournament = tournamentData(); tournament && PosIndex < 0) {
    Send(TOURNAMENTREMOVECMD{.houseSeq = tournament->houseSeq,
                             .area = GameData::Instance()->areaNumber(),
                             .TournamentSeq = tournament->seq,
                             .uid = WebExecuter::token().GetUserID(),
                             .token = WebExecuter::token().GetToken()});
  } else if (PosIndex < 0 && m_isSeatAsked) {
    // The server has no seat to let go yet: the one that its answer gives is left as soon as it comes.
    m_leaveUnheard = true;
    return;
  } else if (m_isRejoinDue) {
    // The lost connection took the seat along and the new one has not asked for it again, so a leave sent now would
    // find no seat: as when a fold of the old connection's hand is played out just as the new one opens. The rejoin
    // sends it once the seat is back.
    return;
  } else {
    const Ref<GameData> data = GameData::Instance();
    const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
    const int houseSeq = master ? master->GetWalletKind() : 0;
    Send(REMOVECMD{.houseSeq = houseSeq, .area = data->areaNumber(), .Channel = _channel});
    m_isLeaveAsked = true;
    Start(DropUnanswered(&HoldemMultiHandler::m_isLeaveAsked, "leave"));
  }
  socketHandler->DeactiveDelayJob();
}

bool HoldemMultiHandler::GiveUpSeatAtLossLimit() {
  if (m_isSeatLetGo || IsObserverPlayer()) return false;
  // A leave out already: the removal that answers it comes.
  if (!m_isLeaveAsked && !m_leaveUnheard) {
    if (m_blockExitButton || (PosIndex < 0 && !m_isSeatAsked)) return false;
    LeaveGame();
  }
  m_isLeavingAtLossLimit = true;
  return true;
}

// Lost while the seat was being given up for the loss limit, the connection takes away the removal that would have
// said why the table was left: the player hears of the connection first, as it went, and of the limit once home.
void HoldemMultiHandler::OnCloseActionInGameSocket() {
  if (!m_isLeavingAtLossLimit || !m_holdemCanvas) return InGameHandler_DealerAction::OnCloseActionInGameSocket();
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) profile->HideHoldemBuyIN();
  const PopupManager::Delegate home(this, [this](const Parameters&) {
    if (!m_holdemCanvas) return GoToNetworkError();
    m_holdemCanvas->GoHomeAtLossLimit();
  });
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::NetworkMessage_Error2, home, home, home);
}

void HoldemMultiHandler::Send_ObserverPlayer(bool addplayer) {
  if (!addplayer) return Send(RELAYREMOVECMD{});
  const Ref<GameData> data = GameData::Instance();
  data->RemoveInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add);
  data->RemoveInGamePlayerState(GameData::InGamePlayerState::LevelUP);
  Send(RELAYADDCMD{.Channel = data->JoinGameChannel});
}

void HoldemMultiHandler::Receive_Remove(const REMOVE& cmd) {
  if (IsMyPosIndex(GetRotate(cmd.index))) {
    m_isLeaveAsked = false;
    m_isSeatLetGo = true;
  }
  Start(CoRemoveProcess(cmd));
}

// A departure never cuts the result short.
Routine HoldemMultiHandler::CoRemoveProcess(REMOVE cmd) {
  const int index = GetRotate(cmd.index);
  // Whoever sits down in the seat meanwhile is not the one who left.
  const User* leaving = GetUser(index);
  const std::optional<std::string> uid =
      leaving && leaving->userInfo ? std::optional(leaving->userInfo->uid) : std::nullopt;
  co_await Until([this] { return !m_isResultProcess; });
  const User* user = GetUser(index);
  if (!user) co_return;
  if (uid && (!user->userInfo || user->userInfo->uid != *uid)) co_return;
  if (const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>()) {
    GameUtil::SafeActive(seat->OnBreakPanel, false);
    if (const Ref<CharacterAction> avatar = seat->_Player()) avatar->ClearSoundPack();
  }
  Debug::Log("Exit TableGame IsMine : {}", IsMyPosIndex(index));
  if (IsMyPosIndex(index)) {
    co_await CoMyExitGame(cmd);
  } else {
    GameData::Instance()->RemoveInviteFriend(
        GetUser(index) && GetUser(index)->userInfo ? GetUser(index)->userInfo->nickname : "");
    removeUser(index);
    std::erase(sitAniPosList, index);
  }
}

// The player's own seat: the avatar takes its leave, then the screen goes where the player asked.
Routine HoldemMultiHandler::CoMyExitGame(REMOVE cmd) {
  // The server lets the seat go while the connection is being restored; the seat is taken back instead.
  if (const NetworkConnectionChecker* checker = NetworkChecker();
      checker && checker->IsTryRestore() && NetworkConnectionChecker::IsActiveNetworkRestoreControl()) {
    co_return;
  }
  const Ref<GameData> data = GameData::Instance();
  // A finished hand's result has counted its loss already.
  if (const User* mine = GetMyUser(); mine && mine->betState != User::BETSTATE::NO && holdemState != HoldemState::End) {
    if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting())
      master->playerGoldStatusInfo->UpdateGoldStatus(HandStake(PosIndex));
    isRemove = true;
  }
  if (!tournamentData()) {
    data->UpdateEnteredRoom(_channel);
    data->RemoveCacheEnteredRoom(_channel);
    data->replayRoomData.reset();
  }
  if (const Ref<HoldemPlayer> mine = GetMyPlayer(); mine && mine->_Player()) {
    co_await UntilOrAfter(5s, [mine] {
      const bool rested = !mine->_Player() || mine->IsAnimation(AnimationBase::kDefaultState);
      if (!rested) Debug::Log("Blending...MY");
      return rested;
    });
    User* user = GetMyUser();
    mine->PlayerStartAction(GamePlayerAnimType::Exit, user ? EmotionOf(*user, EmotionScriptData::Kind::Exit) : 0, true);
    co_await mine->IsFinishedLastAnimation(0);
  }
  // The dealer may let the seat go at the loss limit by itself. The check that the hand's loss started may answer only
  // now, when the move would leave nobody to hear it: the player leaves the way the limit sends them, and is told why.
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && !tournamentData()) {
    // Asked through the master, which keeps the limits for as long as it lives: it goes only as the client quits.
    co_await Until([master] { return !master || !master->playerGoldStatusInfo->IsCheckingLimit(); });
    if (master && master->playerGoldStatusInfo->IsLimitOver() && m_holdemCanvas) {
      m_holdemCanvas->LeaveGameToGoldStatusLimit();
      co_return;
    }
  }
  if (data->ReserveMoveGameAction) {
    m_isLeftForReservedMove = true;
    // The seat's chips are back in the wallet, which the bar shows again until another seat is taken.
    if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) profile->HideHoldemBuyIN();
    const Callback<> reserved = std::exchange(data->ReserveMoveGameAction, {});
    reserved();
    co_return;
  }
  RemoveTournamentExit(cmd);
  // The screen takes the player to `moveSceneType` and runs `removeAction` there.
  Exit(std::exchange(removeAction, {}));
}

// Handled ahead of the queue. An observer who asked to move stays, to join the next table.
void HoldemMultiHandler::Receive_RELAYREMOVE(const RELAYREMOVE&) {
  socketHandler->ClearJobQueue();
  StopAllRoutines();
  const Ref<GameData> data = GameData::Instance();
  if (!data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add)) {
    // Watching is over, and a leave asked for again has nothing to tell the server.
    m_blockExitButton = true;
    m_isLeftForReservedMove = static_cast<bool>(data->ReserveMoveGameAction);
    if (m_holdemCanvas) m_holdemCanvas->OnClickExit();
    return;
  }
  Start(CoChangeObserveChannel(data->JoinGameChannel, data->LastRoomLevel, true));
}

// A seat whose player sits out shows its break sign, and its box says so. Only the player's own seat decides what is
// shown after leaving.
void HoldemMultiHandler::Receive_Empty(EMPTY& cmd) {
  cmd.index = GetRotate(cmd.index);
  User* user = GetUser(cmd.index);
  if (!user) return;
  user->IsEmpty = cmd.IsEmpty;
  if (const Ref<HoldemPlayer> seat = GetPlayer(cmd.index).As<HoldemPlayer>(); seat && seat->OnBreakPanel) {
    seat->OnBreakPanel->SetActive(cmd.IsEmpty);
  }
  if (const Ref<TableGameHUD> hud = HUD(cmd.index)) {
    hud->SetState(cmd.IsEmpty ? PlayerHUD::HUD_STATE::EMPTY : PlayerHUD::HUD_STATE::HIDE);
  }
  if (!IsMyPosIndex(cmd.index)) return;
  if (!cmd.IsEmpty) {
    removeAction = PopupAfterExit(POPUP_TYPE::ReturnIndoorNomoney);
    return;
  }
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  if (!profile || profile->IsChargeCoin()) {
    removeAction = PopupAfterExit(POPUP_TYPE::ReturnIndoorNomoney);
    LeaveGame();
  } else {
    // On a break: the popup follows when the server takes the seat.
    removeAction = EmptyPlayerMoveSceneAction();
  }
}

// The away popup, saying why the player was away.
Callback<> HoldemMultiHandler::EmptyPlayerMoveSceneAction() {
  return PopupAfterExit(POPUP_TYPE::MoveTimeout, "POPUP_HOLDEM_NO_MONEY");
}

void HoldemMultiHandler::CheckFreeCount(const HOLDEM_BETTING& cmd, int freecount) {
  if (!IsMyPosIndex(cmd.index) || PosIndex < 0) return;
  if (cmd.userBetState != User::BETSTATE::NO && cmd.userBetState != User::BETSTATE::DIE) return;
  Debug::Log("FreeGameCount {} left", freecount);
  if (freecount >= 0 || tournamentData()) return;
  removeAction = PopupAfterExit(POPUP_TYPE::MoveTimeout);
  LeaveGame();
}

void HoldemMultiHandler::Exit(Callback<> afterAction) {
  if (!m_holdemCanvas) return;
  // A reserved move takes the player to another table instead, which no later choice overrides.
  if (!GameData::Instance()->ReserveMoveGameAction) m_exitAction = afterAction;
  m_holdemCanvas->OnClickExit(std::move(afterAction));
}

void HoldemMultiHandler::ExitThroughPopup(POPUP_TYPE type) {
  const PopupManager::Delegate leave(this, [this](const Parameters&) { Exit(); });
  PopupManager::Instance()->ShowPopup(type, leave, leave, leave);
}

void HoldemMultiHandler::KickOutHouse(Decimal, MainMenuProfile::WalletState state) {
  if (state != MainMenuProfile::WalletState::Remove) return;
  const PopupManager::Delegate leave(this, [this](const Parameters&) {
    if (const User* mine = GetMyUser(); !mine || mine->state != User::STATE::GAME) LeaveGame();
  });
  const auto popup = PopupManager::Instance()->ShowPopup<PopupMsg>(POPUP_TYPE::ClubKickMember, leave, leave, leave);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); popup && master) {
    popup->SetMsgText(FormatText(popup->MsgText(), master->GetWalletName(master->GetWalletKind())));
  }
}

// The join context outlives the table, so the action is its.
Callback<> HoldemMultiHandler::PopupAfterExit(POPUP_TYPE type, std::string awayText) {
  return {GameData::Instance(), [type, awayText = std::move(awayText)] {
            const Ref<PopupMsgBase> popup = PopupManager::Instance()->ShowPopup<PopupMsgBase>(type);
            // The away popup is the one that the lobby's floor shows too; here it tells of the table, quoted as the
            // table's other popups are, and its button, which on the floor goes home, only closes it: so the back key
            // may close it as well.
            if (popup && type == POPUP_TYPE::MoveTimeout) {
              popup->isNotAvailableBackKey = false;
              popup->IgnoreQuotationMarks = false;
              popup->SetMsgText(Lang::GET_UI(awayText));
              popup->SetCancelText(Lang::GET_UI("POPUP_OK"));
            }
          }};
}

namespace {

constexpr Seconds kReconnectDelay = 1s;
// The server answers a join or a leave at once; a storm's delay is a few seconds.
constexpr Seconds kRequestAnswer = 10s;

}  // namespace

// Reconnecting: the scene stays while the socket is opened again, and the server seats the player where they sat.

void HoldemMultiHandler::NetworkConnectCheckerActivate() {
  NetworkConnectionChecker* checker = NetworkChecker();
  if (!checker) return;
  checker->SetLinkHandler(socketHandler);
  checker->SubscribeNetworkConnect({this, &HoldemMultiHandler::OnChangedValueNetworkConnector}, false);
}

NetworkConnectionChecker* HoldemMultiHandler::NetworkChecker() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  return master ? master->NetworkConnectChecker.get() : nullptr;
}

void HoldemMultiHandler::OnChangedValueNetworkConnector(const NetworkReachability& status) {
  NetworkConnectionChecker* checker = NetworkChecker();
  // Two attempts never overlap.
  if (!checker || checker->IsRestoring()) return;
  SetMyHoldemState(HoldemState::NetworkError, User::BETSTATE::NO);
  const bool reachable = status != NetworkReachability::NotReachable || NetworkConnectionChecker::IsDeviceReachable();
  if (reachable) RestoreProcess();
}

void HoldemMultiHandler::RestoreProcess() {
  NetworkConnectionChecker* checker = NetworkChecker();
  if (!checker || !checker->TryStartRestoreSequence()) return;
  Debug::Log("[Network] RestoreProcess");
  if (!PopupCleaningRoom::IsInstance()) PopupCleaningRoom::CreateInstance();
  PopupCleaningRoom::Instance()->ShowWithOutPause();
  socketHandler->OpenAction.Clear();
  socketHandler->OpenAction.Add(this, &HoldemMultiHandler::ReJoin);
  socketHandler->ClearJobQueue();
  m_isRejoinDue = true;
  Start(ReconnectLater());
}

// However the wait ends, the restore that it belongs to ends with it: a table left meanwhile, as one left just as its
// connection drops, would leave a restore running that no table ends, and every later table would try none.
Routine HoldemMultiHandler::ReconnectLater() {
  const Finally ended([] {
    if (NetworkConnectionChecker* checker = NetworkChecker()) checker->EndRestoreProgress();
  });
  co_await RealDelay(kReconnectDelay);
  Debug::Log("[Network] Try Start ReConnect");
  if (socketHandler) socketHandler->StartConnect();
}

// The socket's open, during a restore.
void HoldemMultiHandler::ReJoin() { CoReJoin(m_cancellationTokenSource.Token()).Forget(); }

Task<> HoldemMultiHandler::CoReJoin(CancelToken token) {
  // The join asks for the table's rule and whether it is a friends' table, which the servers may still be telling.
  co_await Until([] { return !GameData::Instance()->isKeptRoomAsked; }, token);
  co_await Until([this] { return socketHandler->IsPlayingSocketHandler() || socketHandler->IsDisconnect(); }, token);
  if (!socketHandler->IsDisconnect()) {
    JoinAddCmd(true);
    if (NetworkConnectionChecker* checker = NetworkChecker()) checker->EndRestoreProgress();
    co_return;
  }
  Debug::Log("[Network] Fail ReConnect. Cause ETC Error");
  co_await RealDelay(kReconnectDelay, token);
  co_await Until(NetworkConnectionChecker::IsDeviceReachable, token);
  if (token.IsCancelled()) co_return;
  Debug::Log("[Network] And Try Re-Restore Start");
  RestoreProcess();
}

// The old table goes at once; the server's `ADD`, `INFO` and `HOLDEM_CARDINIT` bring it back as it stands.
void HoldemMultiHandler::ReconnectNetworkJoinGame() {
  ResetForChangeTableData();
  m_isRejoinDue = false;
  // The seat comes back, and the leave is sent again once it has.
  m_leaveUnheard = std::exchange(m_blockExitButton, false);
  m_isLeaveAsked = false;
  if (tournamentData()) return Send(TournamentJoin(false));
  const Ref<GameData> data = GameData::Instance();
  UserInfo me = SocketEvents::Get().MyUserInfo();
  me.buyIn = data->JoinBuyIN;
  // Never a new room, even for the one who made it: the table that the seat was at, which its maker knows too.
  Send(ADDCMD{.houseSeq = SocketEvents::Get().CurrentJoin().walletKind,
              .area = data->areaNumber(),
              .userInfo = std::move(me),
              .Channel = _channel.empty() ? CurrentChannel() : _channel,
              .GameType = gameType,
              .IsCreateRoom = false,
              .IsUnableCreateRoom = data->IsUnableCreateRoom,
              .IsPrivateChannel = data->IsFriendRoom,
              .RoomType = data->JoinRoomType,
              .SID = data->JoinRoomBetRuleID,
              .Dealer = data->JoinRoomDealer,
              .publicKey = Crypto::PublicKey(),
              .Replay = true,
              .Token = WebExecuter::token().GetToken(),
              .lang = ToInt(Lang::lang()),
              .deviceID = GameUtil::GetUniqueDeviceID(),
              .buyIn = data->JoinBuyIN});
  m_isSeatAsked = true;
  Start(DropUnanswered(&HoldemMultiHandler::m_isSeatAsked, "join"));
  if (FriendEtcInfoData::IsCreateInstance()) FriendEtcInfoData::Instance()->ClearRecommendedFriend();
}

// A join that is never answered would leave the table under its cover for good, and a leave the player at the table,
// every later press of the exit waiting on it, both on a connection that is still open: the connection is dropped, so
// that the restore joins again (taking the seat back and sending the leave again), or gives up and tells the player.
// `asked` is the flag that the request raised and its answer clears; `request` names it in the log.
Routine HoldemMultiHandler::DropUnanswered(bool HoldemMultiHandler::* asked, const char* request) {
  const auto waiting = [this, asked] {
    return this->*asked && socketHandler && socketHandler->IsPlayingSocketHandler();
  };
  co_await RealUntilOrAfter(kRequestAnswer, [&] { return !waiting(); });
  if (!waiting()) co_return;
  Debug::Log("[Network] The {} went unanswered", request);
  socketHandler->Drop();
}

}  // namespace quellin
