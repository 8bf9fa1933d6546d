#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/not_yet.h"
#include "net/http/web_executer.h"
#include "tables/holdem/holdem_multi_handler.h"

namespace quellin {

bool HoldemMultiHandler::IsSitAniPlaying(int posIndex) const {
  return std::ranges::find(sitAniPosList, posIndex) != sitAniPosList.end();
}

void HoldemMultiHandler::Receive_ADD(ADD& cmd) {
  if (cmd.Error != ADD_ERROR::NONE) return FailHoldemJoin(cmd.Error, cmd.message);
  AddHoldemJoin(cmd);
}

void HoldemMultiHandler::FailHoldemJoin(ADD_ERROR error, std::string message) {
  Debug::LogWarning("ADD refused: {} {}", EnumName(error), message);
  NotYet("HoldemMultiHandler::FailHoldemJoin");
}

void HoldemMultiHandler::AddHoldemJoin(ADD& cmd) {
  if (!cmd.userInfo) return Debug::LogError("ADD without a user at seat {}", cmd.index);
  if (!SeatRotation::IsSeat(cmd.index)) return Debug::LogWarning("ADD for seat {}, which does not exist", cmd.index);
  // The own arrival is told by both the user id and the name, as the server fills them from different records.
  const bool isMine =
      cmd.userInfo->uid == WebExecuter::token().GetUserID() && cmd.userInfo->nickname == GameMaster::PlayerName();
  if (isMine) TakeOwnSeat(cmd);
  cmd.index = GetRotate(cmd.index);

  std::vector<std::optional<User>>& users = m_info->userList;
  users.resize(MAX_USER);
  if (!isMine) {
    User user;
    user.userInfo = cmd.userInfo;
    user.coin = cmd.Coin;
    users[cmd.index] = std::move(user);
  }
  if (m_info->state != INFO::STATE::NONE) newUserLsit.push_back(cmd.index);
}

void HoldemMultiHandler::TakeOwnSeat(const ADD& cmd) {
  Debug::Log("ADD Topic {}", cmd.Channel);
  _channel = cmd.Channel;
  isJoinReplay = isReplayTemp = cmd.Replay;
  m_rotation = SeatRotation(cmd.index, targetPos == -1 ? SeatRotation::kMiddleSeat : targetPos);
  isNew = true;
  PosIndex = GetRotate(cmd.index);
}

// The server has moved a player to another seat. The own seat follows; the turn of the table stays.
void HoldemMultiHandler::Receive_ChangePos(CHANGEPOS& cmd) {
  cmd.startPos = GetRotate(cmd.startPos);
  cmd.endPos = GetRotate(cmd.endPos);
  if (!SeatRotation::IsSeat(cmd.startPos) || !SeatRotation::IsSeat(cmd.endPos) || !GetUser(cmd.startPos)) {
    return Debug::LogWarning("CHANGEPOS from seat {} to {}, which cannot be", cmd.startPos, cmd.endPos);
  }
  std::vector<std::optional<User>>& users = m_info->userList;
  if (IsMyPosIndex(cmd.startPos)) PosIndex = cmd.endPos;
  users[cmd.endPos] = std::exchange(users[cmd.startPos], std::nullopt);
  std::erase(sitAniPosList, cmd.startPos);
}

}  // namespace quellin
