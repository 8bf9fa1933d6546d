#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "net/socket/packets/client.h"
#include "profile/game_history_manager.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

bool IsFast() { return Time::Scale() > 10; }

constexpr int kFreeChargesADay = 10;

}  // namespace

void HoldemMultiHandler::Receive_HOLDEM_BETTING(HOLDEM_BETTING& cmd) {
  // The blinds are not played out, so they hold nothing up. Every other action waits for the screen.
  if (cmd.userBetState == User::BETSTATE::ONE || cmd.userBetState == User::BETSTATE::DOUBLE) cmd.IsEnd = true;
  cmd.index = GetRotate(cmd.index);
  cmd.nextIndex = GetRotate(cmd.nextIndex);
  if (!GetUser(cmd.index)) return;
  nextBettingIndex = cmd.nextIndex;
  if (cmd.userBetState == User::BETSTATE::ALLIN) ++m_allInUserCount;
  Debug::Log("user coin : {}, userBetCoin : {}, userTotalBet : {}", cmd.userCoin.GetCoin(),
             cmd.userNowTurnBet.GetCoin(), cmd.userTotalBet.GetCoin());
  if (!IsMyPosIndex(cmd.index)) return;
  GameData::Instance()->IsHoldemBetting = true;
  // The player's history has a hand more to fetch, and the allowance of the game is smaller.
  if (GameHistoryManager::IsCreateInstance()) GameHistoryManager::Instance()->PlayHoldem();
  if (const Ref<HoldemPlayer> mine = GetMyPlayer()) mine->TotalBettingLimit.UpdateTotalBetting(cmd.coin.GetCoin());
}

// Another player's squeeze and idle pose; handled on arrival, ahead of the queue.
void HoldemMultiHandler::Receive_UserAction(USERACTION& cmd) {
  cmd.index = GetRotate(cmd.index);
  const Ref<HoldemPlayer> seat = GetPlayer(cmd.index).As<HoldemPlayer>();
  if (!seat) return;
  switch (cmd.action) {
    case kSqueezeAction:
      if (m_info->state == INFO::STATE::RESULT || m_info->state == INFO::STATE::READY) {
        if (m_holdemCanvas) m_holdemCanvas->SetSqueezeCameraUI(false);
        return;
      }
      // The player's own squeeze is shown by the screen, which asked for it; a second echo closes it.
      if (IsMyPosIndex(cmd.index)) {
        if (!m_holdemCanvas) return;
        if (m_holdemCanvas->isSqueeze) return m_holdemCanvas->DeactiveSqueezeCamera(false);
        m_holdemCanvas->Start(m_holdemCanvas->ActiveSqueezeCamera(cmd.index));
        return;
      }
      seat->StartActionSqueeze();
      if (const Ref<TableGameHUD> hud = HUD(cmd.index)) hud->SetAutoFoldState(false);
      break;
    case kDragAction:
      seat->UpdateProcess(cmd.progress);
      break;
    case kIdleAction:
      seat->PlayerStartAction(GamePlayerAnimType::Idle, static_cast<int>(cmd.progress), true);
      break;
    default:
      break;
  }
}

float HoldemMultiHandler::SetRoundInfo(INFO::STATE state) {
  const std::array<float, 5>& times = tournamentData()      ? ROUND_BET_TIME_TOURNAMENT
                                      : m_info->IsSpeedRoom ? ROUND_BET_TIME_SPEED
                                                            : ROUND_BET_TIME;
  const int street = state >= INFO::STATE::PREFLOP && state <= INFO::STATE::RIVER ? ToInt(state) - 1 : 0;
  roundBetTimer = times[street];
  return roundBetTimer;
}

void HoldemMultiHandler::SetMyHoldemState(HoldemState state, User::BETSTATE betState) {
  if (holdemState == HoldemState::Observer) return;
  if (holdemState == HoldemState::Wait && ToInt(state) > 0) return;
  holdemState = state;
  Debug::Log("MyHoldem Current State = {}", EnumName(state));
  if (m_holdemCanvas) m_holdemCanvas->SetHoldemState(state, betState);
}

void HoldemMultiHandler::EndJoinWait() {
  if (holdemState == HoldemState::Wait) holdemState = HoldemState::None;
}

void HoldemMultiHandler::SendNextTurn(int turn) { Send(NEXTCMD{.turn = turn, .IsFast = IsFast()}); }

// The hand is over here: the dealer rests and nobody is asked to wait for it.
void HoldemMultiHandler::SendNextTurn() {
  isStateShowdown = false;
  DealerIdle();
  DealerIdleAction();
  if (m_holdemCanvas) m_holdemCanvas->HideWaitGame();
  SendNextTurn(20000);
}

void HoldemMultiHandler::SendProcess(float progress) {
  Send(USERACTIONCMD{.action = kDragAction, .progress = progress});
}

void HoldemMultiHandler::SendAniTurn(int aniTurn) { Send(ANITURNCMD{.aniTurn = aniTurn, .IsFast = IsFast()}); }

int HoldemMultiHandler::GetBettingUser() const { return std::popcount(static_cast<unsigned>(GetBettingUserSeat())); }

int HoldemMultiHandler::GetBettingUserSeat() const {
  int seats = 0;
  for (int i = 0; i < std::ssize(m_info->userList); ++i) {
    if (m_info->IsPlayGameUserByIndex(i)) seats |= 1 << i;
  }
  return seats;
}

int HoldemMultiHandler::GetCountGameUser() const {
  int count = 0;
  for (int i = 0; i < std::ssize(m_info->userList); ++i) {
    if (m_info->IsPlayGameUserByIndex(i) && m_info->userList[i]->betState != User::BETSTATE::ALLIN) ++count;
  }
  return count;
}

// A free top-up of the player's gold: it reaches the wallet, and the player is told how many of the day's it was. The
// servers book it at a moment that the table does not tell, so figures that they gave before this may count it
// already, or not: their figures are asked for after it, which do.
void HoldemMultiHandler::CheckFreeCharge(const std::vector<FreeChargeResult>& list) {
  const auto mine = std::ranges::find(list, GameMaster::PlayerName(), &FreeChargeResult::nickname);
  if (mine == list.end()) return;
  const Decimal added(mine->addPoint);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    master->wallet->AddValue(WalletKind::Gold, added);
    master->Send_PlayerUpdateWallet();
  }
  const auto popup = PopupManager::Instance()->ShowPopup<PopupMsg>(POPUP_TYPE::PlayerChargeCoin);
  if (popup) popup->SetMsgText(FormatText(popup->MsgText(), Format("N0", added), mine->todayCount, kFreeChargesADay));
}

int HoldemMultiHandler::SetPlayingUserCnt() const {
  return static_cast<int>(std::ranges::count_if(
      m_info->userList, [](const std::optional<User>& user) { return user && user->state == User::STATE::GAME; }));
}

bool HoldemMultiHandler::Is_BettingSeat_OnlyMyUser() const {
  const bool hasUser = PosIndex >= 0 && PosIndex < std::ssize(m_info->userList) && m_info->userList[PosIndex];
  return hasUser && GetBettingUserSeat() == 1 << PosIndex;
}

}  // namespace quellin
