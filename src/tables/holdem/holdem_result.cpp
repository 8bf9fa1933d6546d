#include "app/game_data.h"
#include "core/debug.h"
#include "engine/base/finally.h"
#include "tables/holdem/holdem_multi_handler.h"

namespace quellin {

void HoldemMultiHandler::Receive_ShowdownResult(std::shared_ptr<SHOWDOWNRESULT> cmd) {
  m_rotation.RotatePos(*cmd);
  isStateShowdown = true;
  Start(Hold(cmd, CoDoShowdownResult(cmd->cardList)));
}

// The hands of those all in, face up, before the streets that are left.
Routine HoldemMultiHandler::CoDoShowdownResult(std::vector<CARD>) {
  co_await NextFrame();
  SendAniTurn(2);
}

void HoldemMultiHandler::Receive_Result(std::shared_ptr<RESULT> cmd) {
  SetMyHoldemState(HoldemState::Result, User::BETSTATE::NO);
  m_rotation.RotatePos(*cmd);
  for (std::optional<User>& user : m_info->userList) {
    if (user) user->betState = User::BETSTATE::NO;
  }
  m_IsStart = true;
  m_info->state = INFO::STATE::RESULT;
  Start(Hold(cmd, CoDoResult(*cmd)));
}

Routine HoldemMultiHandler::CoDoResult(RESULT result) {
  m_isResultProcess = true;
  // However the result ends, the departures that wait for it go on.
  const Finally ended([this] { EndResult(); });
  const Ref<GameData> data = GameData::Instance();
  // The player asked to leave during the hand: the server lets go of the seat while the result is shown.
  if (data->ReserveExitGame && !m_blockExitButton) LeaveGame();
  if (result.list.empty()) {
    Debug::LogWarning("winner list NULL!!!");
    SendNextTurn();
    ClearCards();
    co_return;
  }
  data->isGameResultPlaying = true;
  SettleChips(result, 0);
  co_await NextFrame();
  SendNextTurn();
  ClearCards();
}

// The stacks after the hand, by seat.
void HoldemMultiHandler::SettleChips(const RESULT& result, Decimal) {
  for (size_t i = 0; i < result.coinList.size() && i < m_info->userList.size(); ++i) {
    if (std::optional<User>& user = m_info->userList[i]) user->coin.Set(result.coinList[i]);
  }
}

void HoldemMultiHandler::EndResult() {
  m_isResultProcess = false;
  GameData::Instance()->isGameResultPlaying = false;
}

}  // namespace quellin
