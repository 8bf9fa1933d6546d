/*
 * Rebuilds one blackjack round, as one player saw it, from the text and numbers of its log. The
 * dealer's cards, total and mark are worked out first, because `AddHand` settles each of the
 * player's hands against them. The dealer's own win or loss is filled in last, from those settled
 * hands. The dealer's total is counted from the cards, while the player's is taken from the log.
 */
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "net/models/game_logs.h"

namespace quellin {
namespace {

using RESULT = BlackjackHistoryData::RESULT;
using enum BlackjackHistoryData::RESULT;

constexpr int kBlackjack = 21;

std::vector<std::string> Pieces(std::string text, std::initializer_list<std::string_view> noise) {
  for (const std::string_view word : noise) text = ReplaceAll(text, word, "");
  return Split(text, ',');
}

std::optional<uint8_t> CardOf(std::string_view piece) { return TryParse<uint8_t>(piece, Culture::Invariant()); }

// The first `dealt` cards come together or not at all; the drawn ones end at the first gap.
std::vector<uint8_t> ReadHand(const std::vector<std::string>& pieces, size_t dealt) {
  // Needs at least one piece, as `pieces[0]` is read unchecked; an empty one means that no cards
  // were dealt. With two dealt, `5,x` gives 5 and 0, but `x,5` gives 0 and 0.
  std::vector<uint8_t> cards;
  if (!pieces[0].empty()) {
    const bool isReadable = CardOf(pieces[0]).has_value();
    for (size_t i = 0; i < dealt; ++i) {
      cards.push_back(isReadable && i < pieces.size() ? CardOf(pieces[i]).value_or(0) : 0);
    }
  }
  for (size_t i = dealt; i < pieces.size() && !pieces[i].empty(); ++i) cards.push_back(CardOf(pieces[i]).value_or(0));
  return cards;
}

// A card of 0 could not be read and adds nothing. The remainder by 13 gives the rank: 14 is an
// ace, while 11, 12 and 13 count ten.
int TotalOf(const std::vector<uint8_t>& cards) {
  int total = 0, softAces = 0;
  for (const int card : cards) {
    if (card == 0) continue;
    const int rank = card % 13;
    softAces += rank == 1;
    total += rank == 1 ? 11 : rank == 0 || rank > 10 ? 10 : rank;
  }
  // Aces start at 11 and drop to 1 one by one while the hand is over: 1, 14 and 9 make 31, then
  // 21.
  for (; total > kBlackjack && softAces > 0; --softAces) total -= 10;
  return total;
}

RESULT MarkOf(size_t cardCount, int total) {
  return total > kBlackjack ? BUST : total == kBlackjack && cardCount < 3 ? BLACKJACK : NONE;
}

// The player's side of one hand, whose own mark stands.
RESULT Settle(RESULT mark, int total, const BlackjackHistoryData& round) {
  // The player's bust is kept even if the dealer busts too.
  if (mark != NONE) return mark;
  // Here the dealer's result can only be a mark, BUST or BLACKJACK, since a win or loss is set
  // after the hands are settled.
  if (round.dealerResult != NONE) return round.dealerResult == BUST ? WIN : LOSE;
  return total == round.dealerCardNumber ? DRAW : total < round.dealerCardNumber ? LOSE : WIN;
}

// One winning hand is enough for the dealer to lose, but both must lose for the dealer to win. A
// loss beside a draw stays NONE.
RESULT DealersSide(RESULT first, RESULT second) {
  const auto won = [](RESULT hand) { return hand == WIN || hand == BLACKJACK; };
  const auto lost = [](RESULT hand) { return hand == LOSE || hand == BUST; };
  if (won(first) || won(second)) return LOSE;
  if (lost(first) && lost(second)) return WIN;
  return first == DRAW && second == DRAW ? DRAW : NONE;
}

void AddHand(BlackjackHistoryData& round, const BlackjackHandLog& log) {
  // A split hand starts from a single dealt card, so the rest are read as drawn cards.
  const std::vector<uint8_t> cards = ReadHand(Pieces(log.cardResult, {"[P:", "]/"}), round.isSplit ? 1 : 2);
  const int total = log.resultNumber.value_or(0);
  if (!round.isSplit) {
    round.playerNormalCards = cards;
    round.cardNumber = total;
    round.result = Settle(MarkOf(cards.size(), total), total, round);
    round.variableAmount = log.getMoney.value_or(0);
    round.totalBet = log.betMoney.value_or(0);
    return;
  }
  // Index 0 fills the first hand and any other the second. Split hands are never marked BLACKJACK:
  // a 21 is compared by total.
  const bool isFirst = log.cardSetIndex == 0;
  (isFirst ? round.playerSplitCards_1 : round.playerSplitCards_2) = cards;
  (isFirst ? round.splitCardNumber_1 : round.splitCardNumber_2) = total;
  (isFirst ? round.splitResult_1 : round.splitResult_2) = Settle(total > kBlackjack ? BUST : NONE, total, round);
  (isFirst ? round.splitVariableAmount_1 : round.splitVariableAmount_2) = log.getMoney.value_or(0);
  (isFirst ? round.splitBet_1 : round.splitBet_2) = log.betMoney.value_or(0);
}

}  // namespace

BlackjackHistoryData BlackjackRoomHistoryData::GetHistoryData(std::string_view nickname) const {
  BlackjackHistoryData round;
  round.roomID = RoomLabel(roomId, "BLACKJACK_MULTI", gameIndex);
  round.transactionKey = transactionKey;
  round.dealerCards = ReadHand(Pieces(gameResult, {"/", "player blackjack", "dealer blackjack", "[D:", "]"}), 2);
  round.dealerCardNumber = TotalOf(round.dealerCards);
  round.dealerResult = MarkOf(round.dealerCards.size(), round.dealerCardNumber);
  round.totalBet = 0;

  const auto first = std::ranges::find(playerLogs, nickname, &BlackjackPlayerHistoryData::Nickname);
  if (first == playerLogs.end()) return round;
  round.nickname = first->Nickname;
  // Must be set before the loop, as `AddHand` chooses the fields to fill by it.
  round.isSplit = first->split == 1;
  for (const BlackjackPlayerHistoryData& log : playerLogs) {
    if (log.Nickname == nickname) AddHand(round, log);
  }

  round.isInsurance = first->blackjackType == 1;
  round.isEvenMoney = first->blackjackType == 2;
  round.isDoubleBet = first->playType == 1;
  round.isSurrender = first->playType == 2;
  round.insurance = round.totalBet / 2;
  round.doubleBet = round.totalBet;
  // A dealer's bust or blackjack stays as it is. An unsplit hand is passed twice, so it decides
  // alone.
  if (round.dealerResult == NONE) {
    round.dealerResult =
        round.isSplit ? DealersSide(round.splitResult_1, round.splitResult_2) : DealersSide(round.result, round.result);
  }
  return round;
}

}  // namespace quellin
