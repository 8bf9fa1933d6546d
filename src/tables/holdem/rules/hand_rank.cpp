/*
 * Ranks hands by look-up in tables that are worked out once, at the first use. The five-card
 * classes are built as table cards, valued by CardSet, sorted and numbered; hands of more cards
 * then take the best number among their smaller hands. Evaluate adds up suit weights to learn
 * whether one suit has five cards, and then reads either the flush table by rank bits or the plain
 * table by rank counts. GrowingHand walks the same tables one card at a time. Card turns table
 * cards and names into the ids that all of this works on.
 */
#include "tables/holdem/rules/hand_rank.h"

#include <algorithm>
#include <bit>
#include <cctype>

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/function_ref.h"
#include "tables/holdem/rules/card_set.h"

namespace quellin::handrank {
namespace {

using Hash::RankCounts;

constexpr int kMostCards = 7, kMostOfARank = 4;
// Larger than any real rank, so std::min drops it as soon as a ranked hand is compared with it.
constexpr uint16_t kUnranked = UINT16_MAX;

// `strings[r][s]` counts the strings of r digits 0..4 that sum to s; `dp[d][r][k]`, those that a digit below d could
// be followed by.
struct CountWeights {
  // Each row of `strings` is built from the one before by choosing one more digit. `dp` is its
  // running sum over the leading digit, so CountIndex needs one addition per rank. For thirteen
  // ranks, five cards give 6,175 vectors, six give 18,395 and seven give 49,205.
  constexpr CountWeights() {
    strings[0][0] = 1;
    for (int r = 1; r <= kRanks; ++r) {
      for (int s = 0; s <= kMostCards; ++s) {
        for (int d = 0; d <= kMostOfARank && d <= s; ++d) strings[r][s] += strings[r - 1][s - d];
        for (int d = 1; d <= kMostOfARank; ++d)
          dp[d][r][s] = dp[d - 1][r][s] + (d - 1 <= s ? strings[r][s - d + 1] : 0);
      }
    }
    // Hands of all sizes share one array, the smaller first: five-card vectors begin at 2,380,
    // six-card ones at 8,555 and seven-card ones at 26,950.
    for (int k = 0; k <= kMostCards; ++k) firstOfSize[k + 1] = firstOfSize[k] + strings[kRanks][k];
  }

  int strings[kRanks + 1][kMostCards + 1]{};
  int dp[kMostOfARank + 1][kRanks + 1][kMostCards + 1]{};
  int firstOfSize[kMostCards + 2]{};
};

constexpr CountWeights kWeights;

int IndexOf(const RankCounts& q, int k) { return kWeights.firstOfSize[k] + Hash::CountIndex(q, k); }

// `q` must be zero from `rank` on when this is called, and it is put back to zero on the way out.
// The visitor sees `q` itself and must not change it, as the loops count in it.
void ForEachCounts(RankCounts& q, int rank, int left, FunctionRef<void()> visit) {
  if (left == 0) return visit();
  if (rank == kRanks) return;
  for (q[rank] = 0; q[rank] <= std::min(left, kMostOfARank); ++q[rank])
    ForEachCounts(q, rank + 1, left - q[rank], visit);
  q[rank] = 0;
}

// Five table cards with those ranks: all of one suit, or dealt round the suits.
std::vector<uint8_t> CardsWith(const RankCounts& q, bool suited) {
  std::vector<uint8_t> cards;
  for (int rank = 0; rank < kRanks; ++rank) {
    // Copies of a rank come one after another, so going round the suits gives them different ones,
    // and five cards never share a suit. Rank 12, the ace, becomes digit 1. The suited form needs
    // ranks that do not repeat, or it would give the same card twice.
    for (int copy = 0; copy < q[rank]; ++copy)
      cards.push_back((suited ? 0 : cards.size() % 4) * kRanks + (rank + 1) % kRanks + 1);
  }
  return cards;
}

class RankTables {
 public:
  // The order is fixed: both extensions start from the five-card ranks. `view` points into the
  // vectors, so they must not be resized or moved afterwards.
  RankTables() {
    RankFiveCardHands();
    ExtendPlainHands();
    ExtendFlushes();
    FillSuits();
    view = {m_suits.data(), m_flush.data(), m_plain.data(), m_withRank.data()};
  }

  std::span<const uint8_t> Suits() const { return m_suits; }
  std::span<const uint16_t> Flush() const { return m_flush; }
  // Those of `cards` cards, by their `CountIndex`.
  std::span<const uint16_t> Plain(int cards) const {
    return std::span(m_plain).subspan(kWeights.firstOfSize[cards], kWeights.strings[kRanks][cards]);
  }

  GrowingHand::Tables view;

 private:
  // Numbers the 7,462 classes in the order of their `CardSet` values.
  void RankFiveCardHands() {
    std::vector<std::pair<int64_t, uint16_t*>> classes;
    RankCounts q{};
    ForEachCounts(q, 0, 5, [&] {
      // The entries' addresses are kept until the ranks are known, which works because the tables
      // have their full size already. Five different ranks also make a flush, which adds 1,287
      // classes to the 6,175 plain ones.
      classes.emplace_back(CardSet::GetValue(CardsWith(q, false)), &m_plain[IndexOf(q, 5)]);
      if (std::ranges::max(q) > 1) return;
      unsigned mask = 0;
      for (int rank = 0; rank < kRanks; ++rank) mask |= q[rank] << rank;
      classes.emplace_back(CardSet::GetValue(CardsWith(q, true)), &m_flush[mask]);
    });
    // The largest value comes first and gets rank 1, so from here on a lower number is the better
    // hand.
    std::ranges::sort(classes, std::greater());
    for (uint16_t rank = 0; const auto& [value, entry] : classes) *entry = ++rank;
  }

  // A hand is as good as the best of those with one card fewer.
  void ExtendPlainHands() {
    RankCounts q{};
    // Sizes must go upwards, since seven-card hands take their ranks from six-card ones. Below
    // five cards the entries are still kUnranked, and those passes just fill m_withRank.
    for (int k = 0; k < kMostCards; ++k) {
      ForEachCounts(q, 0, k, [&] {
        const int smaller = IndexOf(q, k);
        for (int rank = 0; rank < kRanks; ++rank) {
          RankCounts grown = q;
          if (++grown[rank] > kMostOfARank) continue;
          const int larger = m_withRank[smaller * kRanks + rank] = IndexOf(grown, k + 1);
          m_plain[larger] = std::min(m_plain[larger], m_plain[smaller]);
        }
      });
    }
  }

  // Up to nine cards of a suit, as the suit hash can tell them apart.
  void ExtendFlushes() {
    for (unsigned mask = 0; mask < m_flush.size(); ++mask) {
      if (std::popcount(mask) <= 5) continue;
      // Takes away one card at a time, lowest bit first. The smaller mask is a smaller number and
      // so is finished already. For deuce to seven, dropping the deuce leaves the seven-high
      // straight flush, rank 8, which beats the six-high one, rank 9.
      for (unsigned rest = mask; rest; rest &= rest - 1)
        m_flush[mask] = std::min(m_flush[mask], m_flush[mask ^ (rest & -rest)]);
    }
    for (unsigned mask = 0; mask < m_flush.size(); ++mask) {
      if (std::popcount(mask) < 5 || std::popcount(mask) > 9) m_flush[mask] = 0;
    }
  }

  // Every split of five to nine cards over the four suits. The last suit's field is open-ended, so two splits of nine
  // share a hash; the first written keeps it.
  void FillSuits() {
    for (int c0 = 0; c0 <= 9; ++c0) {
      for (int c1 = 0; c0 + c1 <= 9; ++c1) {
        for (int c2 = 0; c0 + c1 + c2 <= 9; ++c2) {
          for (int c3 = std::max(0, 5 - c0 - c1 - c2); c0 + c1 + c2 + c3 <= 9; ++c3) {
            const int counts[] = {c0, c1, c2, c3};
            // Each count sits in its own three bits. Five clubs and two spades give 5 + 2 * 512 =
            // 1029, and that entry becomes 1, for suit 0. With at most seven cards no field
            // carries into the next.
            uint8_t& entry = m_suits[c0 + 8 * c1 + 64 * c2 + 512 * c3];
            for (int suit = 0; suit < 4 && !entry; ++suit) {
              if (counts[suit] >= 5) entry = suit + 1;
            }
          }
        }
      }
    }
  }

  std::vector<uint8_t> m_suits = std::vector<uint8_t>(9 * 512 + 1);
  std::vector<uint16_t> m_flush = std::vector(1 << kRanks, kUnranked);
  std::vector<uint16_t> m_plain = std::vector(kWeights.firstOfSize[kMostCards + 1], kUnranked);
  // There are rows for up to six cards only, as a hand of seven does not grow.
  std::vector<uint32_t> m_withRank = std::vector<uint32_t>(kWeights.firstOfSize[kMostCards] * kRanks);
};

const RankTables& TheTables() {
  static const RankTables tables;
  return tables;
}

// Of five to seven cards.
int Evaluate(std::span<const uint8_t> ids) {
  const RankTables& tables = TheTables();
  int suitHash = 0;
  for (const uint8_t id : ids) {
    if (id >= kCards) throw DataError(fmt::format("{} is no card id", id));
    suitHash += Eval::suitWeight[id];
  }
  // With five of seven cards in one suit, the two others cannot make four of a kind or a full
  // house, so the flush table alone has the best hand.
  if (const int suit = tables.Suits()[suitHash]) {
    std::array<uint16_t, 4> ranksOfSuit{};
    for (const uint8_t id : ids) ranksOfSuit[id % 4] |= Eval::rankBit[id];
    return tables.Flush()[ranksOfSuit[suit - 1]];
  }
  RankCounts q{};
  for (const uint8_t id : ids) ++q[id / 4];
  const int cards = static_cast<int>(ids.size());
  return tables.Plain(cards)[Hash::CountIndex(q, cards)];
}

int EvaluateFirst(size_t count, std::span<const uint8_t> ids) {
  // Must come before `first`, which is undefined on a span that is too short.
  if (ids.size() < count) throw DataError(fmt::format("{} cards are fewer than {}", ids.size(), count));
  return Evaluate(ids.first(count));
}

int EvaluateFirst(size_t count, std::span<const Card> cards) {
  std::vector<uint8_t> ids;
  for (const Card& card : cards) ids.push_back(card.id);
  return EvaluateFirst(count, ids);
}

}  // namespace

uint8_t Card::GetID(int card) {
  if (!IsCard(card)) throw DataError(fmt::format("{} is no card", card));
  // Table card 14, the ace of hearts, has digit 1 and suit 1; these map to rank 12 and suit 2, so
  // its id is 50.
  return crankMap[CardSet::GetCardDigit(card)] * 4 + csuitMap[CardSet::GetCardType(card)];
}

uint8_t Card::GetID(std::string_view hand) {
  // The cast comes before the comparison because a plain char can be negative. Characters after
  // the second are not looked at.
  const auto letter = [&](const LetterMap& map, size_t at) {
    const int8_t value =
        at < hand.size() && static_cast<unsigned char>(hand[at]) < map.size() ? map[hand[at]] : kNoLetter;
    if (value == kNoLetter) throw DataError(fmt::format("\"{}\" is no card", hand));
    return static_cast<uint8_t>(value);
  };
  return letter(rankMap, 0) * 4 + letter(suitMap, 1);
}

std::vector<Card> Card::Cards(std::string_view hand) {
  std::vector<Card> cards;
  for (; hand.size() >= 2; hand.remove_prefix(2)) cards.emplace_back(hand);
  return cards;
}

// Ids are taken as they are; one of 52 or more is refused when the hand is evaluated.
std::vector<Card> Card::Cards(std::span<const uint8_t> ids) { return {ids.begin(), ids.end()}; }

std::string Card::CardsToString(std::span<const Card> cards) {
  std::string text;
  for (const Card& card : cards) text += card.ToString();
  return text;
}

int Eval::Eval5(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e) { return Evaluate(std::array{a, b, c, d, e}); }

int Eval::Eval6(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f) {
  return Evaluate(std::array{a, b, c, d, e, f});
}

int Eval::Eval7(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g) {
  return Evaluate(std::array{a, b, c, d, e, f, g});
}

int Eval::Eval5Ids(std::span<const uint8_t> ids) { return EvaluateFirst(5, ids); }
int Eval::Eval6Ids(std::span<const uint8_t> ids) { return EvaluateFirst(6, ids); }
int Eval::Eval7Ids(std::span<const uint8_t> ids) { return EvaluateFirst(7, ids); }
int Eval::Eval5Cards(std::span<const Card> cards) { return EvaluateFirst(5, cards); }
int Eval::Eval6Cards(std::span<const Card> cards) { return EvaluateFirst(6, cards); }
int Eval::Eval7Cards(std::span<const Card> cards) { return EvaluateFirst(7, cards); }

std::span<const uint8_t> RankWeights::suits() { return TheTables().Suits(); }
std::span<const uint16_t> FlushRanks::flush() { return TheTables().Flush(); }
std::span<const uint16_t> PlainRanks5::plain5() { return TheTables().Plain(5); }
std::span<const uint16_t> PlainRanks6::plain6() { return TheTables().Plain(6); }
std::span<const uint16_t> PlainRanks7::plain7() { return TheTables().Plain(7); }

int Hash::CountIndex(const RankCounts& q, int k) {
  int index = 0;
  // Adds, for each rank, how many vectors have a smaller count there and the same counts before
  // it. For one card, a lone ace has index 0 and a lone deuce 12. Once `k` is used up the rest is
  // zeros, which come first and add nothing.
  for (int rank = 0; rank < kRanks && k > 0; k -= q[rank++]) index += kWeights.dp[q[rank]][kRanks - 1 - rank][k];
  return index;
}

Rank::Category Rank::GetCategory(int rank) {
  // The last rank of each category but the high card. Rank 166 finds the second entry and is four
  // of a kind; 167 finds the third and is a full house. Anything above 6185 runs off the end and
  // gives the ninth, the high card.
  constexpr int kWorstOfCategory[] = {10, 166, 322, 1599, 1609, 2467, 3325, 6185};
  return static_cast<Category>(std::ranges::lower_bound(kWorstOfCategory, rank) - kWorstOfCategory + 1);
}

std::string_view Rank::DescribeCategory(Category category) {
  constexpr std::array<std::string_view, 10> category_description = {
      "",         "Straight Flush",  "Four of a Kind", "Full House", "Flush",
      "Straight", "Three of a Kind", "Two Pair",       "One Pair",   "High Card"};
  return category_description.at(static_cast<size_t>(category));
}

// The pointer is fetched once, so With and Rank skip the check for the first use. The zeros the
// other fields start from are right for an empty hand, whose count vector has index 0.
GrowingHand::GrowingHand() : m_tables(&TheTables().view) {}

}  // namespace quellin::handrank
