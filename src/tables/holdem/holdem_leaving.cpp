#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/not_yet.h"
#include "net/socket/packets/client.h"
#include "tables/holdem/holdem_multi_handler.h"

namespace quellin {

void HoldemMultiHandler::ReserveExit(SceneType type) {
  SetMoveSceneType(type);
  if (m_blockExitButton) return;
  if (IsObserverPlayer()) return Send_ObserverPlayer(false);
  const User* mine = GetMyUser();
  const int occupied = static_cast<int>(
      std::ranges::count_if(m_info->userList, [](const std::optional<User>& user) { return user.has_value(); }));
  if (mine && mine->state == User::STATE::GAME && mine->betState != User::BETSTATE::DIE && occupied != 1) {
    GameData::Instance()->ReserveExitGame = true;
    return;
  }
  LeaveGame();
}

void HoldemMultiHandler::LeaveGame() {
  m_blockExitButton = true;
  if (tournamentData() && PosIndex < 0) {
    NotYet("HoldemMultiHandler::LeaveGame for a tournament");
  } else {
    const Ref<GameData> data = GameData::Instance();
    const int houseSeq = GameMaster::IsCreateInstance() ? GameMaster::Instance()->GetWalletKind() : 0;
    Send(REMOVECMD{.houseSeq = houseSeq, .area = data->areaNumber(), .Channel = _channel});
  }
  socketHandler->DeactiveDelayJob();
}

void HoldemMultiHandler::Send_ObserverPlayer(bool addplayer) {
  if (addplayer) return NotYet("HoldemMultiHandler::Send_ObserverPlayer");
  Send(RELAYREMOVECMD{});
}

void HoldemMultiHandler::Receive_Remove(const REMOVE& cmd) { Start(CoRemoveProcess(cmd)); }

// A departure never cuts the result short.
Routine HoldemMultiHandler::CoRemoveProcess(REMOVE cmd) {
  co_await Until([this] { return !m_isResultProcess; });
  const int index = GetRotate(cmd.index);
  if (!GetUser(index)) co_return;
  Debug::Log("Exit TableGame IsMine : {}", IsMyPosIndex(index));
  if (IsMyPosIndex(index)) {
    co_await CoMyExitGame();
  } else {
    m_info->userList[index].reset();
    std::erase(sitAniPosList, index);
  }
}

Routine HoldemMultiHandler::CoMyExitGame() {
  if (const User* mine = GetMyUser(); mine && mine->betState != User::BETSTATE::NO) isRemove = true;
  co_await NextFrame();
  // The screen takes the player to `moveSceneType` and runs `removeAction` there.
  NotYet("HoldemCanvas::OnClickExit");
}

}  // namespace quellin
