#pragma once

#include <cstdint>
#include <span>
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
// The key of the category's interface text.
std::string_view NameKey(HandCategory category);

// The cards that make the value, in the order of its digits. Of several that would do, the first given is taken.
std::vector<uint8_t> GetUseCards(Cards cards);

}  // namespace CardSet
}  // namespace quellin
