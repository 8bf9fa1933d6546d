/*
 * Plays out random boards and opponents to estimate what a seat's cards are worth, then weighs
 * that against the cost of a call to fold, call or raise. Somebody must be to act in the hand.
 * Between decisions a bot keeps just the two traits drawn at construction.
 */
#include "practice/holdem/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "tables/holdem/rules/hand_rank.h"

namespace quellin {
namespace {

constexpr int kTrials = 120;
constexpr double kBluffChance = 0.06;

// Its share of the pot against one random hand.
double Equity(const std::vector<uint8_t>& hole, const std::vector<uint8_t>& board, Random& random) {
  using handrank::Card;
  handrank::GrowingHand mine, theirs;
  uint64_t seen = 0;
  for (const uint8_t card : board) {
    seen |= uint64_t{1} << Card::GetID(card);
    mine = theirs = theirs.With(Card::GetID(card));
  }
  for (const uint8_t card : hole) {
    seen |= uint64_t{1} << Card::GetID(card);
    mine = mine.With(Card::GetID(card));
  }
  double share = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    handrank::GrowingHand own = mine, other = theirs;
    uint64_t used = seen;
    for (size_t held = board.size(); held < 7;) {
      const int id = random.Range(0, handrank::kCards);
      // The old mask is tested while the new one is stored, so a card already out is drawn again.
      if (std::exchange(used, used | uint64_t{1} << id) >> id & 1) continue;
      other = other.With(id);
      // Up to the fifth, a card is the shared board's; the last two are the opponent's alone.
      if (held++ < 5) own = own.With(id);
    }
    share += own.Rank() < other.Rank() ? 1 : own.Rank() == other.Rank() ? 0.5 : 0;
  }
  return share / kTrials;
}

}  // namespace

HoldemBot::HoldemBot(Random& random)
    : m_looseness(random.Fraction() * 0.1 - 0.02), m_aggression(0.35 + random.Fraction() * 0.5) {}

HoldemBot::Move HoldemBot::Decide(const HoldemHand& hand, Decimal chip, Random& random) const {
  const double strength = Equity(hand.At(*hand.ToAct())->cards, hand.Board(), random) + m_looseness;
  const Decimal pot = hand.TotalPot() + hand.ToCall();
  // Calling 50 into 100 is a price of 50/150; from a stack of 200 the risk is 0.25, so heads-up
  // 0.34 + 0.14 + 0.07 = 0.55 is needed.
  const double price = (hand.ToCall() / pot).ToDouble();
  const double risk = (hand.ToCall() / hand.At(*hand.ToAct())->stack).ToDouble();
  // Whoever bets much, and a crowd, hold better than a random hand.
  const double needed = 0.34 + price * 0.42 + std::sqrt(risk) * 0.14 + (hand.Contenders() - 2) * 0.005;

  const bool bluffs = hand.ToCall() == 0 && random.Fraction() < kBluffChance;
  if (hand.CanRaise() && (bluffs || (strength > std::max(needed + 0.12, 0.62) && random.Fraction() < m_aggression))) {
    const Decimal wanted = hand.CurrentBet() + pot * random.Range(4, 10) / 10;
    // Clamping comes after rounding, so an all-in need not be a whole number of chips.
    return {Move::Kind::Raise, std::clamp((wanted / chip).Floor() * chip, hand.MinRaiseTo(), hand.MaxRaiseTo())};
  }
  return {hand.ToCall() == 0 || strength >= needed ? Move::Kind::CheckOrCall : Move::Kind::Fold};
}

}  // namespace quellin
