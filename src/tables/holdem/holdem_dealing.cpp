#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/not_yet.h"
#include "profile/game_history_manager.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/rules/card_set.h"
#include "tables/holdem/rules/ratio_manager.h"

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
  // In an all-in showdown every hand is known, so each street brings new chances.
  std::vector<std::pair<int, double>> chances;
  if (isStateShowdown && m_holdemCanvas && board.size() <= 4) {
    std::vector<Cards> hands;
    std::vector<int> seats;
    for (const auto& [seat, cards] : m_holdemCanvas->showdownUserCardDic) {
      if (!m_info->IsPlayGameUserByIndex(seat)) continue;
      seats.push_back(seat);
      hands.push_back(cards);
    }
    std::vector<double> ratios = RatioManager::GetShowdown(hands, board);
    if (!ratios.empty()) ratios = HighlightShowdown::ReCalculateRatioDict(ratios);
    for (size_t k = 0; k < ratios.size() && k < seats.size(); ++k) chances.emplace_back(seats[k], ratios[k]);
  }
  if (m_holdemCanvas) m_holdemCanvas->StartFlopCard();
  for (size_t i = first; i < count; ++i) dealerCard[i] = board[i];
  co_await NextFrame();
  for (const auto& [seat, ratio] : chances) {
    if (const Ref<TableGameHUD> hud = HUD(seat)) hud->UpdateWinRatio(ratio);
  }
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
  if (cmd.list.size() != 2) co_return;
  // Dealt in: the bar comes up for the hand.
  if (const User* mine = GetMyUser(); mine && IsMyPosIndex(cmd.index) && mine->betState != User::BETSTATE::DIE &&
                                      mine->betState != User::BETSTATE::ALLIN) {
    SetMyHoldemState(HoldemState::Start);
  }
  // The seat that squeezes its cards is waited for only when it has been dealt some.
  SendNextTurn(10000);
  if (m_holdemCanvas) m_holdemCanvas->SetBettingUI();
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

std::vector<int> HoldemMultiHandler::getTopCardSetIndexs(const std::vector<CARD>& hands) const {
  const Cards board = DealtBoard();
  std::vector<int> top;
  int64_t best = -1;
  for (const CARD& hand : hands) {
    Cards cards = hand.list;
    cards.insert(cards.end(), board.begin(), board.end());
    const int64_t value = CardSet::GetValue(cards);
    if (value > best) top.clear();
    best = std::max(best, value);
    if (value == best) top.push_back(hand.index);
  }
  return top;
}

HoldemMultiHandler::Cards HoldemMultiHandler::DealtBoard() const {
  Cards board;
  for (const uint8_t card : dealerCard) {
    if (card != 0) board.push_back(card);
  }
  return board;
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
