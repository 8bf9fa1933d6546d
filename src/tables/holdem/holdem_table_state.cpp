#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/animation/character_action.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/base/random.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "social/friend_etc_info_data.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

constexpr Seconds kChangeTableFade = 0.25s, kChangeTableHold = 2s;
// Seconds left of a turn that the player comes back to, at random between these.
constexpr float kReplayTurnGoneMin = 3, kReplayTurnGoneMax = 6;

}  // namespace

void HoldemMultiHandler::Receive_INFO(std::shared_ptr<INFO> cmd) {
  m_rotation.RotatePos(*cmd);
  CurrentAnte = cmd->Ante;
  SetInfo(cmd);
  m_isInfoTold = true;
  SetRoundInfo(m_info->state);
  GameData::Instance()->LastRoomLevel = m_info->RoomLevel;
  Restart(m_infoRoutine, CoDoInfo());
}

// The rest of the table's state, which may wait for avatars and the shuffle. Later commands go on meanwhile.
Routine HoldemMultiHandler::CoDoInfo() {
  co_await Until([this] { return isHoldemCanvasInitComplete; });
  const ROOM_LEVEL level = m_holdemCanvas ? m_info->RoomLevel : ROOM_LEVEL::NONE;
  // A tournament's table about to be moved says so, with the icon of the stage it moves to.
  if (level == ROOM_LEVEL::READY_2 || level == ROOM_LEVEL::READY_3 || level == ROOM_LEVEL::READY_4) {
    if (const Ref<TournamentIngameUI> overlay = m_holdemCanvas->tournamentIngameUI()) {
      overlay->ActiveTableMoveNotice(true);
      overlay->ChangeMoveNoticeIcon(level);
    }
  }
  // Time chips are for the final table.
  if (level == ROOM_LEVEL::START_4 && m_holdemCanvas->TimeChipCount > 0) {
    if (const Ref<TableGameBettingUI> bar = m_holdemCanvas->tableGameBettingUI()) bar->SetActiveTimeChip();
  }
  // The new table of a move is here: the screen comes back after a moment.
  if (std::exchange(isChangeTableProcess, false)) {
    co_await Until([] { return GameUIManager::IsCreateInstance(); });
    GameUIManager::Instance()->FadeOutMask(kChangeTableFade, kChangeTableHold);
  }
  SetDealer(m_info->Dealer);
  for (int i = 0; i < std::ssize(player); ++i) {
    GameUtil::SafeActive(player[i]->DealerButton, i == m_info->dealerIndex);
    player[i]->MyPlayerInfo().InitInfo(GetUser(i));
  }
  isStateShowdown = m_info->IsSendShowdown && m_info->state != INFO::STATE::RESULT;
  if (InfoSetReplay()) co_return;
  for (int i = 0; i < std::ssize(player) && i < std::ssize(m_info->userList); ++i) {
    if (GetUser(i)) {
      co_await RefreshOccupiedSeat(i);
    } else {
      RefreshEmptySeat(i);
    }
  }
  if (m_info->state == INFO::STATE::NONE && m_holdemCanvas) m_holdemCanvas->ResetHUDs();
  if (const User* mine = GetMyUser(); mine && mine->state == User::STATE::GAME) m_isEnterGame = true;
  if (m_info->state != INFO::STATE::READY) co_return;
  co_await PrepareHand();
}

// A seat that the table lists: its box and chips, and its avatar if it has none yet.
Routine HoldemMultiHandler::RefreshOccupiedSeat(int index) {
  User& user = *GetUser(index);
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!IsSitAniPlaying(index) && user.userInfo) ShowNameBox(index, *user.userInfo, user.coin);
  UpdateUser(index, user);
  if (!seat || !user.userInfo) co_return;
  if (!seat->_Player() && !IsSitAniPlaying(index)) co_await SeatAvatar(index);
  // Each player speaks in the voice pack that they wear. A later table state may have come meanwhile.
  const User* now = GetUser(index);
  if (seat->_Player() && now && now->userInfo) SetVoicePack(*seat, now->userInfo->voice);
}

// The avatar of a player first seen in a table state, who takes the seat without the walk to it.

Routine HoldemMultiHandler::SeatAvatar(int index) {
  User& user = *GetUser(index);
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  seat->user = user;
  if (!CreateUserAsync(*user.userInfo, index)) co_return;
  // A seated player's record is the equipped one, which numbers each emotion within its kind, as an arrival's is.
  if (user.userInfo->emotion) {
    user.userInfo->emotion->Init(true);
    seat->user = user;
  }
  LinkAvatarToSeat(index);
  if (const Ref<CharacterParts> parts = seat->_Parts()) parts->Show();
  seat->PlayerStartAction(GamePlayerAnimType::Idle, EmotionOf(user, EmotionScriptData::Kind::Idle), false);
  if (user.userInfo->nickname != GameMaster::PlayerName() && FriendEtcInfoData::IsCreateInstance()) {
    FriendEtcInfoData::Instance()->AddRecommendedFriend(user.userInfo->uid);
  }
  // Cards out in a hand that was already running when the seat was first seen.
  if (user.betState != User::BETSTATE::DIE && user.betState != User::BETSTATE::NO) {
    Debug::LogWarning("Receive_Info -> player[{}] card Reset", index);
    seat->isSetCard = true;
    seat->Start(seat->SetCard(0, 0));
  }
  co_await NextFrame();
}

// A seat that the table no longer lists. A player who is walking off keeps the avatar until gone.
void HoldemMultiHandler::RefreshEmptySeat(int index) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat || (!seat->user && !seat->_Player())) return;
  // The player has lost the seat without leaving it: whatever is pressed, the way out is home.
  if (IsMyPosIndex(index) && !m_blockExitButton) {
    isJoinReplay = false;
    SetMoveSceneType(SceneType::Home);
    Debug::LogWarning("The own seat is gone from the table");
    ExitThroughPopup(POPUP_TYPE::NetworkMessage_Error);
  }
  seat->ClearHandChip();
  LinkAvatarToSeat(index);
  if (m_holdemCanvas) m_holdemCanvas->ResetShowdownCard(index);
  seat->removeUser(true);
}

// The seat's chips as the table says.
void HoldemMultiHandler::UpdateUser(int index, const User& user) {
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  if (!seat) return;
  seat->user = user;
  // Too few chips for the next big blind: the lobby's bar offers the top-up before the hand.
  if (IsMyPosIndex(index) && !tournamentData() && m_info->state == INFO::STATE::READY &&
      seat->IsRebuyIn(m_info->BigBlind - m_info->Ante)) {
    if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) {
      profile->InitHoldemBuyIN(user.coin.GetCoin(), false);
    }
  }
  if (seat->MyChips) seat->MyChips->SetCoin(user.coin, true);
  seat->SetTotalBet(user.totalBet);
}

// A player's details come once, with the arrival: a seat that was taken keeps those it had.
void HoldemMultiHandler::SetInfo(std::shared_ptr<INFO> next) {
  const std::shared_ptr<INFO> previous = std::exchange(m_info, std::move(next));
  std::vector<std::optional<User>>& users = m_info->userList;
  for (size_t i = 0; i < users.size() && i < previous->userList.size(); ++i) {
    const std::optional<User>& before = previous->userList[i];
    if (users[i] && before && before->userInfo) users[i]->userInfo = before->userInfo;
  }
  m_info->PlayingUserCnt = SetPlayingUserCnt();
  m_info->IsHeadsUp = m_info->PlayingUserCnt == 2;
  for (size_t i = 0; i < m_stakeAtState.size(); ++i) {
    const User* user = i < users.size() && users[i] ? &*users[i] : nullptr;
    m_stakeAtState[i] = user ? user->totalBet.GetCoin() + user->nowTurnBet.GetCoin() : Decimal();
  }
}

// Back in a running hand: the server's record is taken as it stands.
bool HoldemMultiHandler::InfoSetReplay() {
  if (!isJoinReplay) return false;
  // The table goes black while it is laid out again; the cards' return, or the player's own turn, brings it back.
  if (m_holdemCanvas) Restart(m_replayFadeCrt, m_holdemCanvas->CoCameraFadeIn(0));
  for (const Ref<CardControl_Holdem>& card : cardAniList) card->ResetDefault();
  // What the player has put in this hand so far, this street's bet with the rest.
  if (GetMyUser() && GetMyPlayer()) GetMyPlayer()->TotalBettingLimit.UpdateTotalBetting(HandStake(PosIndex));
  if (const Ref<FoldCards> folded = FoldCardsPreview()) folded->DeactiveFoldCards();
  if (m_holdemCanvas) m_holdemCanvas->ResetHUDsState();
  nextBettingIndex = m_info->nextIndex;
  const INFO::STATE state = m_info->state;
  if (state == INFO::STATE::READY || state == INFO::STATE::PREFLOP || state == INFO::STATE::RESULT) {
    SendNextTurn();
    ResetCardChips();
    // The own stack is cleared with the rest and then shows the coins: the lobby's buy-in box follows it, and a stack
    // left empty would read as one that the table has just refilled, paid out of the wallet a second time.
    if (const Ref<HoldemPlayer> mine = GetMyPlayer()) mine->ClearChipAll();
    if (const User* mine = GetMyUser(); mine && GetMyPlayer() && GetMyPlayer()->MyChips) {
      GetMyPlayer()->MyChips->SetCoin(mine->coin, true);
    }
  }
  if (PosIndex < 0 || m_info->nextIndex != PosIndex) return false;
  // The player is to act, and sees the table at once.
  if (m_holdemCanvas) Restart(m_replayFadeCrt, m_holdemCanvas->CoCameraFadeOut(0));
  const auto isInHand = [](const std::optional<User>& user) {
    return user && user->state == User::STATE::GAME && user->betState != User::BETSTATE::DIE;
  };
  if (std::ranges::count_if(m_info->userList, isInHand) == 1) {
    if (const User* mine = GetMyUser(); mine && mine->betState != User::BETSTATE::DIE) _isReceiveResult = true;
    return true;
  }
  // The turn began while the player was away: only a few seconds of it are shown as left.
  if (const Ref<TableGameHUD> hud = HUD(PosIndex)) {
    hud->TimerActive(Random::Shared().Range(kReplayTurnGoneMin, kReplayTurnGoneMax), roundBetTimer, false);
  }
  return false;
}

// A new hand: the table is cleared and the cards shuffled before any is dealt.
Routine HoldemMultiHandler::PrepareHand() {
  const User* mine = GetMyUser();
  if ((!mine || mine->IsEmpty) && !tournamentData()) removeAction = {};
  isReplayTemp = false;
  newUserLsit.clear();
  m_leftInPot = 0;
  // The last hand's boxes, board and pot go.
  if (m_holdemCanvas && m_holdemCanvas->IsInitDone()) {
    m_holdemCanvas->SetCardPanelType(HoldemCanvas::CARD_PANEL::NORMAL);
    m_holdemCanvas->ResetHUDs();
    // The screen may have put up this hand's badges while the seats' new avatars were still being made.
    m_holdemCanvas->ShowRoles(*m_info);
    if (const Ref<HoldemPublicCardPanel> board = m_holdemCanvas->PublicCardPanel()) {
      board->DeactiveTotalBetting();
      board->ResetCard();
    }
  }
  for (const Ref<HoldemPlayer>& seat : player) {
    seat->CloseCard();
    seat->ClearCard();
  }
  ClearCards();
  m_IsStart = false;
  co_await CoCardsShuffle();
  SetReadyForTournament();
  m_IsStart = true;
}

void HoldemMultiHandler::ClearCards() {
  for (const Ref<CardControl_Holdem>& card : cardAniList) card->ResetDefault();
  dealerCard = {};
  myCard0 = myCard1 = 0;
}

void HoldemMultiHandler::ResetCardChips() {
  for (const Ref<HoldemPlayer>& seat : player) {
    seat->CloseCard();
    seat->ClearCard();
    seat->ClearBetChips();
    seat->ResetAnim();
  }
  if (StakeChipList) StakeChipList->Clear();
  StakeChips = Chips();
  for (const Ref<CardControl_Holdem>& card : cardAniList) card->ResetDefault();
}

void HoldemMultiHandler::Receive_HOLDEM_INFO(HOLDEM_INFO& cmd) {
  cmd.dealerIndex = GetRotate(cmd.dealerIndex);
  m_info->state = cmd.state;
  m_info->stake.Set(cmd.stake);
  m_info->nowBetting.Set(cmd.nowBetting);
  m_info->dealerIndex = cmd.dealerIndex;
  for (int i = 0; i < std::ssize(player); ++i) {
    GameUtil::SafeActive(player[i]->DealerButton, i == cmd.dealerIndex);
  }
}

HoldemMultiHandler::Stacks HoldemMultiHandler::GetMinMaxAvg() const {
  Stacks stacks;
  int occupied = 0;
  Decimal total;
  for (const std::optional<User>& user : m_info->userList) {
    if (!user) continue;
    const Decimal coin = user->coin.GetCoin();
    stacks.min = occupied == 0 ? coin : std::min(stacks.min, coin);
    stacks.max = occupied == 0 ? coin : std::max(stacks.max, coin);
    total += coin;
    ++occupied;
  }
  if (occupied > 0) stacks.avg = total / occupied;
  return stacks;
}

}  // namespace quellin
