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
  static constexpr int8_t kNoLetter = -1;
  using LetterMap = std::array<int8_t, 128>;

  // Rank and suit letters, either case, to ranks and suits; kNoLetter for any other character.
  static constexpr LetterMap rankMap = [] {
    LetterMap map;
    map.fill(kNoLetter);
    for (int8_t rank = 0; const char letter : std::string_view("23456789TJQKA")) {
      map[letter] = rank;
      map[letter | 0x20] = rank++;
    }
    return map;
  }();
  static constexpr LetterMap suitMap = [] {
    LetterMap map;
    map.fill(kNoLetter);
    for (int8_t suit = 0; const char letter : std::string_view("CDHS")) {
      map[letter] = suit;
      map[letter | 0x20] = suit++;
    }
    return map;
  }();
  // A table card's digit (the ace 1) and suit, to a rank and a suit: the table has hearts before diamonds.
  static constexpr std::array<uint8_t, 14> crankMap = {0, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  static constexpr std::array<uint8_t, 4> csuitMap = {0, 2, 1, 3};
  static constexpr std::array<char, kRanks> rankReverseArray = {'2', '3', '4', '5', '6', '7', '8',
                                                                '9', 'T', 'J', 'Q', 'K', 'A'};
  static constexpr std::array<char, 4> suitReverseArray = {'c', 'd', 'h', 's'};

  explicit Card(uint8_t cardId) : id(cardId) {}
  // Such as "Ah".
  explicit Card(std::string_view name) : id(GetID(name)) {}

  // Of a table's card, and of the first two characters of a name.
  static uint8_t GetID(int card);
  static uint8_t GetID(std::string_view hand);
  // "AhKd" is two cards; an odd last character is passed over.
  static std::vector<Card> Cards(std::string_view hand);
  static std::vector<Card> Cards(std::span<const uint8_t> ids);
  static std::string CardsToString(std::span<const Card> cards);

  char describeRank() const { return rankReverseArray.at(id / 4); }
  char describeSuit() const { return suitReverseArray[id % 4]; }
  std::string ToString() const { return {describeRank(), describeSuit()}; }

  uint8_t id;
};

// The ids must differ. The forms of an array read its first five, six or seven entries, and throw DataError when it
// is shorter.
namespace Eval {

// By card id: its rank's bit, and its suit's weight in the suit hash, which gives each suit a field of three bits.
inline constexpr std::array<uint16_t, kCards> rankBit = [] {
  std::array<uint16_t, kCards> bits{};
  for (int id = 0; id < kCards; ++id) bits[id] = 1 << id / 4;
  return bits;
}();
inline constexpr std::array<uint16_t, kCards> suitWeight = [] {
  std::array<uint16_t, kCards> weights{};
  for (int id = 0; id < kCards; ++id) weights[id] = 1 << 3 * (id % 4);
  return weights;
}();

int Eval5(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e);
int Eval6(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f);
int Eval7(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g);
int Eval5Ids(std::span<const uint8_t> ids);
int Eval6Ids(std::span<const uint8_t> ids);
int Eval7Ids(std::span<const uint8_t> ids);
int Eval5Cards(std::span<const Card> cards);
int Eval6Cards(std::span<const Card> cards);
int Eval7Cards(std::span<const Card> cards);
inline int Eval5String(std::string_view hand) { return Eval5Cards(Card::Cards(hand)); }
inline int Eval6String(std::string_view hand) { return Eval6Cards(Card::Cards(hand)); }
inline int Eval7String(std::string_view hand) { return Eval7Cards(Card::Cards(hand)); }

}  // namespace Eval

// The look-up tables, built at their first use and only read afterwards.
namespace RankWeights {
// By suit hash: 1 + the suit that holds five or more of the cards, or 0.
std::span<const uint8_t> suits();
}  // namespace RankWeights
namespace FlushRanks {
// By the ranks of one suit: the best straight flush or flush among them, or 0 when there are fewer than five.
std::span<const uint16_t> flush();
}  // namespace FlushRanks
// By the `CountIndex` of five, six or seven cards' rank counts: the best hand they make without a flush.
namespace PlainRanks5 {
std::span<const uint16_t> plain5();
}  // namespace PlainRanks5
namespace PlainRanks6 {
std::span<const uint16_t> plain6();
}  // namespace PlainRanks6
namespace PlainRanks7 {
std::span<const uint16_t> plain7();
}  // namespace PlainRanks7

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
    grown.m_suitHash += Eval::suitWeight[id];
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
