#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/enum.h"

namespace quellin {

// A table's card: 1..52, thirteen for each of clubs, hearts, diamonds and spades, each from the ace to the king.
// 0 is a card that is not known.
constexpr bool IsCard(int card) { return card >= 1 && card <= 52; }

// `Mountain` is the ace-high straight.
NAMED_ENUM(HandCategory, HighCard, OnePair, TwoPair, Triple, Straight, Mountain, Flush, FullHouse, Quads, StraightFlush,
           RoyalFlush);

// Names hands and finds winners. A hand's value is its category and five digits, four bits each, so that the larger
// value wins. Whatever is not a card is passed over.
namespace CardSet {

using Cards = std::span<const uint8_t>;

constexpr int GetCardType(int card) { return (card - 1) / 13; }
// The ace is 1 here, and 14 in `GetCardDigitA`.
constexpr int GetCardDigit(int card) { return (card - 1) % 13 + 1; }
constexpr int GetCardDigitA(int card) { return GetCardDigit(card) == 1 ? 14 : GetCardDigit(card); }

// Of up to seven cards. Digits that are missing count as 0.
int64_t GetValue(Cards cardbase);
int64_t MakeValue(HandCategory type, std::span<const int> digits);
constexpr HandCategory CategoryOf(int64_t value) { return static_cast<HandCategory>(value >> 24); }
// The keys of the hands' interface texts by rank, 10 less the category: the royal flush first. The two straights
// share one.
inline constexpr std::array<std::string_view, 11> kHandKeys{"HOLDEM_HAND_RSF",  "HOLDEM_HAND_STFL",  "HOLDEM_HAND_FOUR",
                                                            "HOLDEM_HAND_FULL", "HOLDEM_HAND_FLUSH", "HOLDEM_HAND_STR",
                                                            "HOLDEM_HAND_STR",  "HOLDEM_HAND_THREE", "HOLDEM_HAND_TWO",
                                                            "HOLDEM_HAND_ONE",  "HOLDEM_HAND_TOP"};
// The key of the category's interface text.
std::string_view NameKey(HandCategory category);

// Each test gives the value of the best hand of its kind among the cards, or 0 when there is none. `GetValue` takes
// the first that finds its hand, in this order.
int64_t IsRoyalFlush(Cards cards);
int64_t IsStraightFlush(Cards cards);
int64_t IsQuads(Cards cards);
int64_t IsFullHouse(Cards cards);
// The digits of the first suit that has five cards, highest first; empty when none has.
std::vector<int> IsFlush(Cards cards);
// The ace-high straight, in any suits.
bool IsMountain(Cards cards);
// The five digits of the highest straight, highest first; the ace of the five-high one is 1. Empty when there is none.
std::vector<int> IsStraight(Cards cards);
int64_t IsTriple(Cards cards);
int64_t IsTwoPair(Cards cards);
int64_t IsOnePair(Cards cards);
int64_t IsHighCard(Cards cards);

// The cards that make a hand, in the order of its digits; of several that would do, the first given is taken. Each
// expects a hand of its kind.
std::vector<uint8_t> GetUseRoyalFlush(Cards cards);
std::vector<uint8_t> GetUseStraightFlush(Cards cards);
std::vector<uint8_t> GetUseStraight(Cards cards);
std::vector<uint8_t> GetUseQuads(Cards cards);
std::vector<uint8_t> GetUseTriple(Cards cards);
std::vector<uint8_t> GetUseOnePair(Cards cards);
// Those of the best hand, whatever it is.
std::vector<uint8_t> GetUseCards(Cards cards);

}  // namespace CardSet
}  // namespace quellin
