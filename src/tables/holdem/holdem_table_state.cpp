#include <algorithm>

#include "app/game_data.h"
#include "core/debug.h"
#include "engine/base/not_yet.h"
#include "tables/holdem/holdem_multi_handler.h"

namespace quellin {

void HoldemMultiHandler::Receive_INFO(std::shared_ptr<INFO> cmd) {
  m_rotation.RotatePos(*cmd);
  CurrentAnte = cmd->Ante;
  SetInfo(cmd);
  SetRoundInfo(m_info->state);
  GameData::Instance()->LastRoomLevel = m_info->RoomLevel;
  isStateShowdown = m_info->IsSendShowdown && m_info->state != INFO::STATE::RESULT;
  if (InfoSetReplay()) return;
  if (const User* mine = GetMyUser(); mine && mine->state == User::STATE::GAME) m_isEnterGame = true;
  if (m_info->state != INFO::STATE::READY) return;
  isReplayTemp = false;
  newUserLsit.clear();
  ClearCards();
}

// A player's details come once, with the arrival: a seat that was taken keeps those it had.
void HoldemMultiHandler::SetInfo(std::shared_ptr<INFO> next) {
  const std::shared_ptr<INFO> previous = std::exchange(m_info, std::move(next));
  std::vector<std::optional<User>>& users = m_info->userList;
  for (size_t i = 0; i < users.size() && i < previous->userList.size(); ++i) {
    const std::optional<User>& before = previous->userList[i];
    if (users[i] && before && before->userInfo) users[i]->userInfo = before->userInfo;
  }
  m_info->PlayingUserCnt = static_cast<int>(std::ranges::count_if(
      users, [](const std::optional<User>& user) { return user && user->state == User::STATE::GAME; }));
  m_info->IsHeadsUp = m_info->PlayingUserCnt == 2;
}

// Back in a running hand: the server's record is taken as it stands.
bool HoldemMultiHandler::InfoSetReplay() {
  if (!isJoinReplay) return false;
  nextBettingIndex = m_info->nextIndex;
  const INFO::STATE state = m_info->state;
  if (state == INFO::STATE::READY || state == INFO::STATE::PREFLOP || state == INFO::STATE::RESULT) SendNextTurn();
  return false;
}

void HoldemMultiHandler::ResetCardChips() { NotYet("HoldemMultiHandler::ResetCardChips"); }

void HoldemMultiHandler::ClearCards() {
  dealerCard = {};
  myCard0 = myCard1 = 0;
}

void HoldemMultiHandler::Receive_HOLDEM_INFO(HOLDEM_INFO& cmd) {
  cmd.dealerIndex = GetRotate(cmd.dealerIndex);
  m_info->state = cmd.state;
  m_info->stake.Set(cmd.stake);
  m_info->nowBetting.Set(cmd.nowBetting);
  m_info->dealerIndex = cmd.dealerIndex;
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
