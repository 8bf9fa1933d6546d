#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Ranks five to seven cards in constant time, from 1 (the royal flush) to 7,462. It has card ids and categories of its
// own, which never mix with those of `CardSet`.
namespace quellin::handrank {

inline constexpr int kRanks = 13, kCards = 52;

// `id` is the rank (0 the deuce, 12 the ace) times 4 plus the suit (clubs, diamonds, hearts, spades).
// What is not a card throws DataError.
struct Card {
  explicit Card(uint8_t cardId) : id(cardId) {}
  // Such as "Ah".
  explicit Card(std::string_view name) : id(GetID(name)) {}

  // Of a table's card, and of a name.
  static uint8_t GetID(int card);
  static uint8_t GetID(std::string_view name);
  // "AhKd" is two cards.
  static std::vector<Card> Cards(std::string_view hand);
  static std::string CardsToString(std::span<const Card> cards);

  char describeRank() const;
  char describeSuit() const;
  std::string ToString() const { return {describeRank(), describeSuit()}; }

  uint8_t id;
};

// The ids must differ.
namespace Eval {

int Eval5(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e);
int Eval6(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f);
int Eval7(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g);
// Of five, six or seven; any other number throws DataError.
int EvalIds(std::span<const uint8_t> ids);
int EvalCards(std::span<const Card> cards);
inline int EvalString(std::string_view hand) { return EvalCards(Card::Cards(hand)); }

}  // namespace Eval

namespace Hash {

using RankCounts = std::array<uint8_t, kRanks>;

// The place of `q` among the count vectors whose sum is `k`, in lexicographic order.
int CountIndex(const RankCounts& q, int k);

}  // namespace Hash

namespace Rank {

enum class Category {
  StraightFlush = 1,
  FourOfAKind,
  FullHouse,
  Flush,
  Straight,
  ThreeOfAKind,
  TwoPair,
  OnePair,
  HighCard
};

Category GetCategory(int rank);
std::string_view DescribeCategory(Category category);
inline std::string_view DescribeRankCategory(int rank) { return DescribeCategory(GetCategory(rank)); }
inline bool IsFlush(int rank) {
  return GetCategory(rank) == Category::StraightFlush || GetCategory(rank) == Category::Flush;
}

}  // namespace Rank

// A hand that is built card by card, for enumerations: each card costs one look-up, and so does the rank.
class GrowingHand {
 public:
  GrowingHand();

  // At most seven, all different.
  GrowingHand With(uint8_t id) const {
    GrowingHand grown = *this;
    grown.m_counts = m_tables->withRank[m_counts * kRanks + id / 4];
    grown.m_suitHash += 1 << 3 * (id % 4);
    grown.m_ranksBySuit |= uint64_t{1} << (id % 4 * 16 + id / 4);
    return grown;
  }

  // Of five or more.
  int Rank() const {
    const int suit = m_tables->suits[m_suitHash];
    return suit ? m_tables->flush[m_ranksBySuit >> (suit - 1) * 16 & 0xFFFF] : m_tables->plain[m_counts];
  }

  // Plain pointers: these are the innermost loops.
  struct Tables {
    const uint8_t* suits;      // by suit hash: 1 + the suit that has five cards, or 0
    const uint16_t* flush;     // by the ranks of one suit
    const uint16_t* plain;     // by count vector, those of fewer cards first
    const uint32_t* withRank;  // by count vector and rank: the vector with one more of that rank
  };

 private:
  const Tables* m_tables;
  uint64_t m_ranksBySuit = 0;
  uint32_t m_counts = 0;
  uint32_t m_suitHash = 0;
};

}  // namespace quellin::handrank
