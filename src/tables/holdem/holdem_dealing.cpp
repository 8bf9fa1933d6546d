#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/not_yet.h"
#include "profile/game_history_manager.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"

namespace quellin {
namespace {

constexpr int kLastCard = 52;

INFO::STATE StreetOf(size_t cardCount) {
  switch (cardCount) {
    case 2:
      return INFO::STATE::PREFLOP;
    case 3:
      return INFO::STATE::FLOP;
    case 4:
      return INFO::STATE::TURN;
    case 5:
      return INFO::STATE::RIVER;
    default:
      return INFO::STATE::NONE;
  }
}

}  // namespace

void HoldemMultiHandler::Receive_Card(std::shared_ptr<CARD> cmd) {
  cmd->index = GetRotate(cmd->index);
  try {
    cmd->Decrypt();
  } catch (const DataError& error) {
    cmd->IsEnd = true;  // the table goes on without these cards
    return Debug::LogError("CARD for seat {}: {}", cmd->index, error.what());
  }
  // A byte that is no card is shown face down, as a card not told.
  for (uint8_t& card : cmd->list) {
    if (card > kLastCard) {
      Debug::LogWarning("CARD for seat {}: {} is no card", cmd->index, card);
      card = 0;
    }
  }
  // Without a seat the own index is -1, which is the board's.
  if (PosIndex >= 0 && IsMyPosIndex(cmd->index) && GameHistoryManager::IsCreateInstance()) {
    const std::string name = GameMaster::PlayerName();
    const Ref<GameHistoryManager> history = GameHistoryManager::Instance();
    if (tournamentData()) {
      history->SaveHoldemTournamentMyCard(m_info->channelName, m_info->gameIndex, name, cmd->list);
    } else {
      history->SaveHoldemMyCard(m_info->channelName, m_info->gameIndex, name, cmd->list);
    }
  }
  Start(Hold(cmd, CoCard(*cmd)));
}

Routine HoldemMultiHandler::CoCard(CARD cmd) {
  SetRoundInfo(StreetOf(cmd.list.size()));
  if (m_holdemCanvas) m_holdemCanvas->ShowCardRatio(cmd);
  if (cmd.IsReplay) {
    if (IsMyPosIndex(cmd.index) && PosIndex >= 0) SetCard(cmd, cmd.index, true);
    co_return;
  }
  if (cmd.index == CARD_DEALER) {
    co_await DealStreet(cmd.list);
  } else {
    co_await CoSendCardAll(cmd);
  }
}

// The board so far, all of it, in deal order.
Routine HoldemMultiHandler::DealStreet(Cards board) {
  PreCardCheck(board);
  const size_t count = std::min(board.size(), dealerCard.size());
  const size_t first = count == 3 ? 0 : count - 1;
  if (m_holdemCanvas) m_holdemCanvas->StartFlopCard();
  for (size_t i = first; i < count; ++i) dealerCard[i] = board[i];
  co_await NextFrame();
  // The screen places the street on its panel and tells the server that it has been shown.
  if (m_holdemCanvas) m_holdemCanvas->EndFlopCard(CARD{.index = CARD_DEALER, .list = std::move(board)});
}

// Fills in the streets that were never shown, as after a return to the table.
void HoldemMultiHandler::PreCardCheck(const Cards& board) {
  if (board.size() == 5 && dealerCard[3] == 0) dealerCard[3] = board[3];
  if (board.size() == 4 && (dealerCard[0] == 0 || dealerCard[1] == 0 || dealerCard[2] == 0)) {
    for (int i = 0; i < 3; ++i) dealerCard[i] = board[i];
  }
}

Routine HoldemMultiHandler::CoSendCardAll(CARD cmd) {
  for (const int seat : DealOrder()) SetCard(cmd, seat, true);
  co_await NextFrame();
  // The seat that squeezes its cards is waited for only when it has been dealt some.
  if (cmd.list.size() == 2) SendNextTurn(10000);
}

// From the seat after the button round to it, of those still in the hand.
std::vector<int> HoldemMultiHandler::DealOrder() const {
  std::vector<int> seats;
  const int first = NextIndex(m_info->dealerIndex);
  if (first == -1) return seats;
  for (int seat = first;;) {
    seats.push_back(seat);
    seat = NextIndex(seat);
    if (seat == -1 || seat == first) break;
  }
  return seats;
}

int HoldemMultiHandler::NextIndex(int startIndex) const {
  for (int step = 1; step <= MAX_USER; ++step) {
    const int seat = ((startIndex % MAX_USER + MAX_USER) % MAX_USER + step) % MAX_USER;
    if (m_info->IsPlayGameUserByIndex(seat)) return seat;
  }
  return -1;
}

void HoldemMultiHandler::SetCard(const CARD& cmd, int index, bool) {
  if (PosIndex < 0 || !IsMyPosIndex(cmd.index) || index != cmd.index || cmd.list.size() < 2) return;
  myCard0 = cmd.list[0] <= kLastCard ? cmd.list[0] : 0;
  myCard1 = cmd.list[1] <= kLastCard ? cmd.list[1] : 0;
}

void HoldemMultiHandler::Receive_HOLDEM_CARDINIT(std::shared_ptr<HOLDEM_CARDINIT> cmd) {
  m_rotation.RotatePos(*cmd);
  Start(Hold(cmd, CoHoldemCardInit(*cmd)));
}

// Back in a running hand: the cards that are out already, laid out at once.
Routine HoldemMultiHandler::CoHoldemCardInit(HOLDEM_CARDINIT cmd) {
  Cards board = cmd.dealerCard.list;
  std::erase_if(board, [](uint8_t card) { return card > kLastCard; });
  dealerCard = {};
  for (size_t i = 0; i < board.size() && i < dealerCard.size(); ++i) dealerCard[i] = board[i];
  const std::vector<std::optional<HOLDEM_CARDINIT::CardSet>>& hands = cmd.cardList;
  if (m_info->state != INFO::STATE::RESULT && PosIndex >= 0 && PosIndex < std::ssize(hands) && hands[PosIndex] &&
      CARD::IsGetCard(hands[PosIndex]->CardOpenType) && GetMyUser()) {
    const HOLDEM_CARDINIT::CardSet& mine = *hands[PosIndex];
    SetCard(CARD{.index = PosIndex, .list = {mine.Card1, mine.Card2}}, PosIndex, true);
    m_IsStart = true;
  }
  isJoinReplay = false;
  co_await NextFrame();
}

}  // namespace quellin
