#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/animation/character_action.h"
#include "avatar/animation/emotion_controller.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "data/csv/coin_script.h"
#include "data/csv/script.h"
#include "engine/tasks/bounded_wait.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "net/http/routes/room.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_executer.h"
#include "social/friend_etc_info_data.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_manager.h"
#include "world/character_ground.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

using Kind = EmotionScriptData::Kind;

// A sit clip longer than this is played faster, so that it lasts `kLongestSit`.
constexpr float kSitAtNormalSpeed = 4, kLongestSit = 4.5f;
constexpr Seconds kLongestWaitForRest = 5s;

}  // namespace

int HoldemMultiHandler::EmotionOf(User& user, Kind kind) {
  if (!user.userInfo || !user.userInfo->emotion) return 0;
  return std::max(0, user.userInfo->emotion->GetEmotion(kind, -1, static_cast<float>(user.GetRandomSeed())));
}

bool HoldemMultiHandler::IsSitAniPlaying(int posIndex) const {
  return std::ranges::find(sitAniPosList, posIndex) != sitAniPosList.end();
}

void HoldemMultiHandler::Receive_ADD(ADD& cmd) {
  // A tournament's wait popup stands only until the table answers a seat, a refusal included: a refused player leaves.
  if (const Ref<TournamentIngameUI> overlay =
          tournamentData() && m_holdemCanvas ? m_holdemCanvas->tournamentIngameUI() : nullptr) {
    overlay->SetActiveWaitPopup(false, 0, 0);
  }
  if (!CheckAddError(cmd.Error, cmd.message)) return;
  AddHoldemJoin(cmd);
}

// A refused player is taken back from the table, and told why there.
bool HoldemMultiHandler::CheckAddError(ADD_ERROR error, std::string message) {
  if (error == ADD_ERROR::NONE) return true;
  Debug::LogWarning("ADD refused: {}", EnumName(error));
  m_isSeatAsked = false;
  // A leave still unheard has no seat left to go from: the server took it before its connection went, or the join that
  // it waited for is refused. The leave ends as the own seat's removal would end it, with no word of a failure.
  const bool isSeatGone = error == ADD_ERROR::HOLDEM_JOIN || error == ADD_ERROR::FULL;
  if (isSeatGone && !tournamentData() && std::exchange(m_leaveUnheard, false)) {
    Start(CoMyExitGame(REMOVE{.Channel = _channel, .index = PosIndex}));
    return false;
  }
  if (error == ADD_ERROR::CONTENTS_CLOSED) {
    FailHoldemJoin({GameData::Instance(), [message] {
                      PopupManager::Instance()->ShowPopupMsg(message);
                      PopupCleaningRoom::CloseIfShown();
                    }});
  } else {
    const POPUP_TYPE type = error == ADD_ERROR::TOKEN             ? POPUP_TYPE::NotPlayerInvaild
                            : error == ADD_ERROR::LEVEL           ? POPUP_TYPE::NotSufficientLevel
                            : error == ADD_ERROR::HOUSE_MEMBER    ? POPUP_TYPE::NotContainHouseMember
                            : error == ADD_ERROR::HOUSE_ADMIN     ? POPUP_TYPE::DisableJoinHouseAdmin
                            : error == ADD_ERROR::LOSS_LIMIT_OVER ? POPUP_TYPE::LossLimitOverAtJoinRoom
                            : error == ADD_ERROR::AGENT           ? POPUP_TYPE::AgentUnavailableContent
                                                                  : POPUP_TYPE::FAIL_REPLAY;
    FailHoldemJoin({GameData::Instance(), [type] {
                      PopupManager::Instance()->ShowPopup(type);
                      PopupCleaningRoom::CloseIfShown();
                    }});
  }
  return false;
}

// `action` runs once the screen has moved.
void HoldemMultiHandler::FailHoldemJoin(Callback<> action) {
  removeAction = std::move(action);
  if (m_holdemCanvas) m_holdemCanvas->OnClickExit(removeAction);
}

// An observer sees the table from the default view once its state has come.
void HoldemMultiHandler::Receive_RELAYADD(const RELAYADD& cmd) {
  if (!cmd.OK) {
    CheckAddError(ADD_ERROR::CONTENTS_CLOSED, "CONTENTS_CLOSED");
    return;
  }
  const std::string topic = fmt::format("{}_OBSERVE", GameData::Instance()->JoinGameChannel);
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (const Ref<NatsExecuter> bus = master ? master->natsExecuter : nullptr) {
    Debug::Log("ADD Topic {}", topic);
    bus->AddChatTopic(topic);
  }
  if (const TournamentData* tournament = tournamentData(); tournament && m_holdemCanvas) {
    if (const Ref<TournamentIngameUI> overlay = m_holdemCanvas->tournamentIngameUI()) {
      overlay->Init(*tournament, false);
      overlay->SetActiveWaitPopup(false, 0, 0);
    }
  }
  SetMyHoldemState(HoldemState::Observer, User::BETSTATE::NO);
  Restart(m_observerJoin, AddObserverJoin());
}

Routine HoldemMultiHandler::AddObserverJoin() {
  co_await Until([this] { return !m_info->userList.empty(); });
  // A watcher who has never chosen looks from above.
  Start(SetCamera(PlayerPrefs::GetInt(PlayerPrefs::Key::HoldemDefaultCamera, ToInt(HUD_CAMERA_STATE::TOP_VIEW))));
}

void HoldemMultiHandler::AddHoldemJoin(ADD& cmd) {
  if (!cmd.userInfo) return Debug::LogError("ADD without a user at seat {}", cmd.index);
  if (!SeatRotation::IsSeat(cmd.index)) return Debug::LogWarning("ADD for seat {}, which does not exist", cmd.index);
  // The own arrival is told by both the user id and the name, as the server fills them from different records.
  const bool isMine =
      cmd.userInfo->uid == WebExecuter::token().GetUserID() && cmd.userInfo->nickname == GameMaster::PlayerName();
  if (isMine) TakeOwnSeat(cmd);
  cmd.index = GetRotate(cmd.index);
  Debug::Log("Add:{}", cmd.index);

  std::vector<std::optional<User>>& users = m_info->userList;
  users.resize(MAX_USER);
  User user;
  user.userInfo = cmd.userInfo;
  user.coin = cmd.Coin;
  if (user.userInfo->emotion) user.userInfo->emotion->Init(true);
  if (const Ref<HoldemPlayer> seat = GetPlayer(cmd.index).As<HoldemPlayer>()) {
    seat->user = user;
    seat->Point = cmd.userInfo->point;
    seat->KXP = cmd.userInfo->kx_point;
    seat->BuyIn = cmd.Coin.GetCoin();
    if (isMine) {
      if (m_holdemCanvas) seat->SetSqueezeCameraTexture(m_holdemCanvas->GetSqueezeCameraTexture());
      seat->TotalBettingLimit.InitTotalBetting();
    }
    if (!isMine && seat->MyChips) seat->MyChips->SetCoin(cmd.Coin, true);
  }
  if (isMine) {
    m_isSeatAsked = false;
    FinishOwnSeat(cmd);
    MoveOwnSeatTo(cmd.index);
    if (std::exchange(m_leaveUnheard, false)) LeaveGame();
  } else {
    // Those met at the table are offered as friends, and may be invited back to a friend room.
    if (FriendEtcInfoData::IsCreateInstance()) FriendEtcInfoData::Instance()->AddRecommendedFriend(cmd.userInfo->uid);
    GameData::Instance()->AddInviteFriend(cmd.userInfo->nickname);
    users[cmd.index] = std::move(user);
  }
  if (m_info->state != INFO::STATE::NONE) newUserLsit.push_back(cmd.index);
  m_arrivals[cmd.index] = Start(CoAddPos(cmd.index, cmd.Replay));
}

void HoldemMultiHandler::TakeOwnSeat(const ADD& cmd) {
  Debug::Log("ADD Topic {}", cmd.Channel);
  // The table's emotions and auto-fold notices go round on its chat topic.
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (const Ref<NatsExecuter> bus = master ? master->natsExecuter : nullptr) {
    bus->AddChatTopic(cmd.Channel);
  }
  _channel = cmd.Channel;
  m_isSeatLetGo = false;
  isJoinReplay = isReplayTemp = cmd.Replay;
  m_rotation = SeatRotation(cmd.index, targetPos == -1 ? SeatRotation::kMiddleSeat : targetPos);
  const Ref<GameData> data = GameData::Instance();
  // A seat that the servers kept is given back whatever the join asked for. The room that their list names becomes the
  // join, as going back to it would have made it: its rule for a reconnect, and a friends' table where it is one. Where
  // the join context has no list that names it, as after a move to another scene, the servers are asked for theirs.
  const bool isKeptElsewhere =
      cmd.Replay && data->JoinGameChannel != cmd.Channel && data->JoinHouseRoomServerURL().empty() && !tournamentData();
  const std::optional<GameServerData::RoomInfo>& kept = data->replayRoomData;
  const bool isKnown = kept && kept->roomName == cmd.Channel;
  if (isKeptElsewhere && isKnown) (void)JoinTheKeptTable(*kept);
  data->SetJoinGameType(gameType, cmd.Channel, cmd.RoomNumber, INFO::ROOM_LEVEL::NONE);
  if (isKeptElsewhere && !isKnown) AskForTheKeptTable();
  // A friend room stays the player's own: made now, it is remembered as theirs; come back to, it is theirs again.
  if (data->JoinRoomCreater && data->IsFriendRoom) {
    data->AddInviteRoom(cmd.Channel, GameMaster::PlayerName());
  } else if (data->IsOwnerRoom(cmd.Channel, GameMaster::PlayerName())) {
    data->CreateRoomReentry();
  }
}

void HoldemMultiHandler::AskForTheKeptTable() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  GameData::Instance()->isKeptRoomAsked = true;
  master->SendWebPacket(MainMenu::KeptRoomsRequest(), {this, &HoldemMultiHandler::Receive_KeptTables},
                        {this, [] { GameData::Instance()->isKeptRoomAsked = false; }}, false);
}

void HoldemMultiHandler::Receive_KeptTables(const GameServerDataRoomInfoResponse& response) {
  const Ref<GameData> data = GameData::Instance();
  data->isKeptRoomAsked = false;
  if (!response.IsDone() || data->JoinGameChannel != _channel) return;
  for (const GameServerData::RoomInfo& room : response.replayRoomList) {
    if (!room.isNicknameDummy || room.roomName != _channel) continue;
    const int coin = gameMaster()->GetWalletKind();
    if (!JoinTheKeptTable(room)) return;
    data->replayRoomData = room;
    // The seat was shown before its coin was known: its chips are shown again with that coin's mark.
    const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
    if (profile && PosIndex >= 0 && gameMaster()->GetWalletKind() != coin) {
      profile->UpdateBuyINvalue(profile->buyINchips());
    }
    return;
  }
}

// The table is played by the kept room's rule from now on: the big blind that amounts are shown in too, the chips
// that bets are made of, and the coin of the bar, which a top-up pays from and the leave names, where the join was
// made in another coin.
bool HoldemMultiHandler::JoinTheKeptTable(const GameServerData::RoomInfo& room) {
  const Ref<GameData> data = GameData::Instance();
  if (!data->SetReplayGameData(room)) return false;
  const std::optional<BetRule2ScriptData> rule = data->BetRuleScript.GET(data->JoinRoomBetRuleID);
  if (const Ref<MainMenuProfile> profile = rule ? MainMenuProfile::Instance() : nullptr) {
    const int coin = gameMaster()->PayingCoin(rule->type);
    if (coin != profile->houseKind) HoldemBuyIn::ShowPayingCoin(coin, false);
  }
  if (!m_holdemCanvas) return true;
  m_holdemCanvas->SetBBInTableGame();
  if (const Ref<TableGameBet> chips = m_holdemCanvas->tableGameBet()) {
    chips->SetBetValue(GameData::Instance()->JoinRoomBetRuleID);
  }
  return true;
}

// What the own seat brings: the blinds, the time chips, and the chips taken out of the wallet.
void HoldemMultiHandler::FinishOwnSeat(const ADD& cmd) {
  const Ref<GameData> data = GameData::Instance();
  const TournamentData* tournament = tournamentData();
  if (!tournament) {
    if (const std::optional<BetRule2ScriptData> rule = data->BetRuleScript.GET(data->JoinRoomBetRuleID)) {
      SetMinBetValue(rule->big_blind);
    }
    data->UpdateEnteredRoom(cmd.Channel);
    data->AddCacheEnteredRoom(cmd.Channel);
    data->NewReplayRoomData();
  }
  if (m_holdemCanvas) {
    m_holdemCanvas->TimeChipCount = cmd.TimeChipCount;
    if (m_holdemCanvas->IsInitDone()) {
      if (const Ref<TableGameBettingUI> bar = m_holdemCanvas->tableGameBettingUI()) {
        bar->InitTimeChipUI(cmd.TimeChipCount, cmd.TimeChipCount);
      }
    }
  }
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  if (!profile) return;
  // The buy-in is in front now, and the coins behind it would show through it as they slide.
  profile->StopSlide();
  if (tournament) {
    if (isNew) return;
    profile->InitTournamentBuyIN(cmd.Coin.GetCoin());
    profile->ChangeWalletKind(WalletKind::None, tournament->GetMainPrizeSeq(), true);
    return;
  }
  // A return to a kept seat pays nothing again: the wallet may no longer hold what the seat was bought with.
  if (cmd.Replay) {
    profile->ShowKeptHoldemSeat(cmd.Coin.GetCoin());
  } else {
    profile->InitHoldemBuyIN(cmd.Coin.GetCoin(), true);
  }
  // The server tells the balance left once the buy-in is paid, in the coin that the seat plays with. A seat kept from
  // before a restart is met again while the default coin is chosen, and its balance belongs to its own coin.
  const int seatCoin = cmd.userInfo->userHouseSeq;
  const int coin = seatCoin > 0 ? seatCoin : gameMaster()->GetWalletKind();
  gameMaster()->UpdateWalletValue(coin, cmd.userInfo->point);
  const CoinMultipleScriptData* row = GetScript<CoinMultipleScript>()->Find(coin);
  if (row && row->subCoin > 0) gameMaster()->UpdateWalletValue(row->subCoin, cmd.userInfo->kx_point);
}

void HoldemMultiHandler::MoveOwnSeatTo(int index) {
  const bool isFirst = PosIndex < 0;
  isNew = true;
  PosIndex = index;
  KeepOwnSeatOnMaster();
  if (isFirst) {
    Start(SetCamera(PlayerPrefs::GetInt(PlayerPrefs::Key::HoldemDefaultCamera, 0)));
  } else if (const Ref<MainHUD> main = m_holdemCanvas ? m_holdemCanvas->HoldemMainHUD() : nullptr) {
    // Seated again at a table that was cleared, after a move or a lost connection: the clearing took the boxes off the
    // view, and they follow the one in use again.
    main->SetCam(CameraController, CurrentCameraIndex());
  }
  if (const Ref<HoldemPlayer> mine = GetMyPlayer(); mine && mine->MyChips) {
    mine->MyChips->UpdateDataAction = {this, [this](Decimal coin) {
                                         if (m_holdemCanvas) m_holdemCanvas->UpdateCoin(coin);
                                       }};
  }
}

// The emotions and the auto-fold notices of the message bus name the seat as the server numbers it.
void HoldemMultiHandler::KeepOwnSeatOnMaster() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  master->currentTableGameInfo = GameMaster::CurrentTableGameInfo{
      .playerTableGamePosIndex = PosIndex, .centerPosIndex = m_rotation.RotateIndex(), .tableGameMaxUser = MAX_USER};
}

// The avatar comes, sits down and is shown with the seat's name box.
Routine HoldemMultiHandler::CoAddPos(int index, bool isReplay) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat || !seat->user || !seat->user->userInfo) co_return;
  sitAniPosList.push_back(index);
  // Whoever sat here before, and was not seen to leave, goes at once.
  if (const Ref<CharacterAction> before = seat->_Player()) {
    seat->ReleaseAvatar();
    before->emotionController().ClearObject();
    before->Object()->Destroy();
    seat->SetPlayer(nullptr);
  }
  if (!CreateUserAsync(*seat->user->userInfo, index)) {
    std::erase(sitAniPosList, index);
    co_return;
  }
  LinkAvatarToSeat(index);
  co_await NextFrame();
  if (!seat->user) co_return;
  User& user = *seat->user;
  ShowNameBox(index, *user.userInfo, user.coin);
  if (const Ref<CharacterParts> parts = seat->_Parts()) parts->Show();
  seat->PlayerIdleSetting(EmotionOf(user, Kind::Idle));
  co_await New_Sitting(index);
  if (!IsMyPosIndex(index) && !GetUser(index)) co_return;
  std::erase(sitAniPosList, index);
  if (isReplay) Debug::Log("Seat {} is back", index);
  // Sat down during a hand: the top view shows only the boxes of those in it, and of whose turn it is.
  if (m_info->state != INFO::STATE::READY) {
    if (const Ref<TableGameHUD> hud = HUD(index)) hud->HideTopViewHUD();
  }
  // A first seat in a tournament shows its guide, once; a return or a re-entry knows it already.
  if (IsMyPosIndex(index) && tournamentData() && m_holdemCanvas) {
    if (const Ref<TournamentIngameUI> overlay = m_holdemCanvas->tournamentIngameUI()) {
      overlay->ActiveTouranmentInfo(!isReplay && !GameData::Instance()->isTournamentReentry);
    }
  }
}

// However long its clip, a sit lasts no more than a moment.
Routine HoldemMultiHandler::New_Sitting(int index) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat || !seat->user) co_return;
  const float length = seat->PlayerStartAction(GamePlayerAnimType::Sit, EmotionOf(*seat->user, Kind::Sit), true);
  if (length > kSitAtNormalSpeed) seat->SetActionSpeed(length / kLongestSit);
  co_await seat->IsFinishedLastAnimation(-1);
  seat->SetActionSpeed(1);
}

bool HoldemMultiHandler::CreateUserAsync(const UserInfo& userInfo, int index) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!seat || !master) return false;
  try {
    const Ref<CharacterAction> avatar = master->CreateUser(userInfo, index);
    seat->SetPlayer(avatar);
    return static_cast<bool>(avatar);
  } catch (const std::exception& error) {
    Debug::LogError("The avatar of seat {} cannot be built: {}", index, error.what());
    return false;
  }
}

void HoldemMultiHandler::LinkAvatarToSeat(int index) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat || !seat->_Player()) return;
  std::vector<Ref<BaseObject>> props{seat};
  if (index < std::ssize(Chairs)) props.push_back(Chairs[index]);
  seat->_Player()->emotionController().SetData(props);
  if (m_holdemCanvas) m_holdemCanvas->SetShowdownCard(index);
}

void HoldemMultiHandler::ShowNameBox(int index, const UserInfo& userInfo, const Chips& coin) {
  if (const Ref<TableGameHUD> hud = HUD(index)) {
    // In the display that the player chose, coins or big blinds.
    const bool isBB = m_holdemCanvas && m_holdemCanvas->IsBBState();
    const Decimal bigBlind = m_holdemCanvas ? m_holdemCanvas->CurrentBBValue() : minBetValue;
    hud->SetNameBoxData(userInfo.nickname, coin, userInfo.level, userInfo.symbol, userInfo.frame, isBB, bigBlind);
  }
}

// The server has moved a player to another seat. The own seat follows, and the player walks over.
void HoldemMultiHandler::Receive_ChangePos(CHANGEPOS& cmd) {
  cmd.startPos = GetRotate(cmd.startPos);
  cmd.endPos = GetRotate(cmd.endPos);
  if (!SeatRotation::IsSeat(cmd.startPos) || !SeatRotation::IsSeat(cmd.endPos) || cmd.startPos == cmd.endPos ||
      !GetUser(cmd.startPos)) {
    return Debug::LogWarning("CHANGEPOS from seat {} to {}, which cannot be", cmd.startPos, cmd.endPos);
  }
  const int startPos = cmd.startPos, endPos = cmd.endPos;
  const Ref<HoldemPlayer> from = GetPlayer(startPos).As<HoldemPlayer>();
  const Ref<HoldemPlayer> to = GetPlayer(endPos).As<HoldemPlayer>();
  const Chips chips = from && from->MyChips ? from->MyChips->_Chips() : Chips();
  std::vector<std::optional<User>>& users = m_info->userList;
  if (IsMyPosIndex(startPos)) {
    if (from && from->MyChips) from->MyChips->UpdateDataAction = {};
    PosIndex = endPos;
    KeepOwnSeatOnMaster();
    Start(SetCamera(0));
    users[endPos] = std::exchange(users[startPos], std::nullopt);
    if (to && to->MyChips) {
      to->MyChips->UpdateDataAction = {this, [this](Decimal coin) {
                                         if (m_holdemCanvas) m_holdemCanvas->UpdateCoin(coin);
                                       }};
    }
    if (from && from->MyChips) from->MyChips->SetCoin(Decimal(0), true);
  } else {
    users[endPos] = std::exchange(users[startPos], std::nullopt);
  }
  const Ref<TableGameHUD> startHud = HUD(startPos);
  const PlayerHUD::HUD_STATE startState = startHud ? startHud->state() : PlayerHUD::HUD_STATE::NONE;
  // An arrival at the start seat that is still sitting down is over: the walk takes the avatar from here.
  m_arrivals[startPos].Stop();
  std::erase(sitAniPosList, startPos);
  CoreRemoveUser(startPos);
  if (to) to->user = users[endPos];
  if (from) from->user.reset();
  Restart(m_walks[endPos], CoChagePos(startPos, endPos, chips, startState));
}

// The avatar gets up, goes over and sits down again; the box of the new seat takes over from the old one.
Routine HoldemMultiHandler::CoChagePos(int startPos, int endPos, Chips chip, PlayerHUD::HUD_STATE startState) {
  const Ref<HoldemPlayer> from = GetPlayer(startPos).As<HoldemPlayer>();
  const Ref<HoldemPlayer> to = GetPlayer(endPos).As<HoldemPlayer>();
  if (!from || !to || !to->user || !to->user->userInfo) co_return;
  // Whoever leaves the table meanwhile, or takes the seat after them, is not the one walking.
  const std::string uid = to->user->userInfo->uid;
  const auto isStillHere = [to, uid] { return to->user && to->user->userInfo && to->user->userInfo->uid == uid; };
  if (from->_Player()) {
    from->PlayerStartAction(GamePlayerAnimType::Exit, 0, true);
    co_await from->IsFinishedLastAnimation(0);
  }
  if (!isStillHere()) {
    if (const Ref<CharacterAction> avatar = from->_Player()) {
      from->SetPlayer(nullptr);
      Vanish(avatar);
    }
    if (m_holdemCanvas) m_holdemCanvas->ResetShowdownCard(startPos);
    co_return;
  }
  if (const Ref<CharacterAction> avatar = from->_Player()) {
    const Ref<CharacterParts> parts = from->_Parts();
    if (parts) parts->Hide();
    to->SetPlayer(avatar);
    if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->background) {
      const PositionInfo seat = master->GetPositionInfo(endPos);
      avatar->SetPosition(seat.position, seat.rotation);
      // Placing lets an avatar walk again; one that could would take its walking moves back when shown, and the table's
      // sit would have nothing to play.
      if (const Ref<CharacterNav> nav = avatar.As<CharacterNav>()) nav->SetMovable(false);
    }
    from->SetPlayer(nullptr);
    if (m_holdemCanvas) m_holdemCanvas->ResetShowdownCard(startPos);
    if (parts) parts->Show();
    std::vector<Ref<BaseObject>> props{to};
    if (endPos < std::ssize(Chairs)) props.push_back(Chairs[endPos]);
    avatar->emotionController().SetData(props);
    if (to->user) to->PlayerIdleSetting(EmotionOf(*to->user, Kind::Idle));
    sitAniPosList.push_back(endPos);
    to->PlayerStartAction(GamePlayerAnimType::Sit, 0, true);
    co_await to->IsFinishedLastAnimation(-1);
    // Gone during the sit: the departure has taken the avatar.
    if (!isStillHere()) {
      std::erase(sitAniPosList, endPos);
      co_return;
    }
  } else {
    // Without an avatar there is nothing to walk; the seat still changes hands.
    if (m_holdemCanvas) m_holdemCanvas->ResetShowdownCard(startPos);
    sitAniPosList.push_back(endPos);
  }
  if (to->MyChips) to->MyChips->SetCoin(chip, true);
  const User* user = to->user ? &*to->user : nullptr;
  Debug::Log("1:{}", endPos);
  Debug::Log("2:{}", user && user->userInfo ? user->userInfo->nickname : "");
  if (user && user->userInfo) ShowNameBox(endPos, *user->userInfo, chip);
  // The box goes on as the old one was when the player got up: folded, betting or waiting.
  if (const Ref<TableGameHUD> end = HUD(endPos)) end->SetState(startState);
  if (m_holdemCanvas) m_holdemCanvas->SetShowdownCard(endPos);
  std::erase(sitAniPosList, endPos);
}

// Emptying a seat.

void HoldemMultiHandler::CoreRemoveUser(int index) {
  if (index >= 0 && index < std::ssize(m_info->userList)) m_info->userList[index].reset();
  if (const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>()) seat->ClearChipAll();
  if (const Ref<TableGameHUD> hud = HUD(index)) hud->Deactive();
}

void HoldemMultiHandler::removeUser(int index) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  const User* user = GetUser(index);
  const int exitEmotion = user ? EmotionOf(*const_cast<User*>(user), Kind::Exit) : 0;
  if (user) m_leftInPot = std::max(m_leftInPot, HandStake(index));
  CoreRemoveUser(index);
  if (m_holdemCanvas) m_holdemCanvas->ResetShowdownCard(index);
  if (!seat) return;
  m_arrivals[index].Stop();
  const Ref<CharacterAction> avatar = seat->_Player();
  seat->ReleaseAvatar();
  seat->SetPlayer(nullptr);
  seat->user.reset();
  if (avatar) Start(CoRemove(index, avatar, exitEmotion));
}

// The avatar that has left the seat waits for its rest, takes its leave and goes.
Routine HoldemMultiHandler::CoRemove(int index, Ref<CharacterAction> avatar, int exitEmotion) {
  avatar->emotionController().ClearObject();
  co_await UntilOrAfter(kLongestWaitForRest,
                        [avatar] { return !avatar || avatar->IsAnimation(AnimationBase::kDefaultState); });
  if (!avatar) co_return;
  avatar->PlayerStartAction(GamePlayerAnimType::Exit, GamePlayerAnimType::None, exitEmotion, true);
  co_await Until([avatar] { return !avatar || avatar->IsFinishedLastAnimation(-1); });
  if (!avatar) co_return;
  Vanish(avatar);
  Debug::Log("Seat {} is empty", index);
}

void HoldemMultiHandler::Vanish(Ref<CharacterAction> avatar) {
  if (!avatar) return;
  avatar->emotionController().ClearObject();
  if (const Ref<CharacterParts> parts = avatar->MyCharacterParts()) {
    Vec3 at = parts->GetPosBone(AvatarItemScriptData::Kind::Body);
    at.y = 0;
    CharacterGround::AddCharacterApperenceEffect(at, 1);
  }
  avatar->Object()->Destroy();
}

void HoldemMultiHandler::ChangeImmediate(int index) {
  CoreRemoveUser(index);
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat) return;
  for (const Ref<CardControl_Holdem>& card : seat->HoleCards()) {
    if (card) card->SetCard(0);
  }
  seat->removeUser(true);
}

}  // namespace quellin
