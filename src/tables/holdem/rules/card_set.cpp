#include "tables/holdem/rules/card_set.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quellin::CardSet {
namespace {

using Digits = std::vector<int>;

constexpr int kAce = 14;
constexpr size_t kHandSize = 5;

// How many cards there are of each digit.
class Tally {
 public:
  // Of one suit, or of all.
  Tally(Cards cards, std::optional<int> suit = {}) {
    for (const int card : cards) {
      if (IsCard(card) && (!suit || GetCardType(card) == suit)) ++m_counts[GetCardDigitA(card)];
    }
  }

  // Takes the highest groups of those sizes, then kickers up to five cards. Nothing when a group is not there.
  std::optional<Digits> Groups(std::initializer_list<int> sizes) const {
    Digits digits;
    const auto take = [&](int size) {
      for (int digit = kAce; digit > 1; --digit) {
        if (m_counts[digit] < size || std::ranges::count(digits, digit) > 0) continue;
        digits.insert(digits.end(), size, digit);
        return true;
      }
      return false;
    };
    if (!std::ranges::all_of(sizes, take)) return std::nullopt;
    while (digits.size() < kHandSize && take(1)) {
    }
    return digits;
  }

  // The ace of the five-high one is 1.
  std::optional<Digits> Straight() const {
    for (int top = kAce; top >= 5; --top) {
      const Digits digits{top, top - 1, top - 2, top - 3, top - 4};
      if (std::ranges::all_of(digits, [&](int digit) { return m_counts[digit == 1 ? kAce : digit] > 0; }))
        return digits;
    }
    return std::nullopt;
  }

 private:
  std::array<int, kAce + 1> m_counts{};
};

struct Hand {
  HandCategory category;
  Digits digits;
  std::optional<int> suit;  // that all five must have
};

Hand Classify(Cards cards) {
  using enum HandCategory;
  // Seven cards that hold a flush hold neither four of a kind nor a full house.
  for (int suit = 0; suit < 4; ++suit) {
    const Tally suited(cards, suit);
    if (const auto run = suited.Straight()) return {run->front() == kAce ? RoyalFlush : StraightFlush, *run, suit};
    if (const Digits highest = *suited.Groups({}); highest.size() == kHandSize) return {Flush, highest, suit};
  }
  const Tally all(cards);
  if (const auto digits = all.Groups({4})) return {Quads, *digits};
  if (const auto digits = all.Groups({3, 2})) return {FullHouse, *digits};
  if (const auto run = all.Straight()) return {run->front() == kAce ? Mountain : Straight, *run};
  if (const auto digits = all.Groups({3})) return {Triple, *digits};
  if (const auto digits = all.Groups({2, 2})) return {TwoPair, *digits};
  if (const auto digits = all.Groups({2})) return {OnePair, *digits};
  return {HighCard, *all.Groups({})};
}

}  // namespace

int64_t GetValue(Cards cardbase) {
  const Hand hand = Classify(cardbase);
  return MakeValue(hand.category, hand.digits);
}

int64_t MakeValue(HandCategory type, std::span<const int> digits) {
  int64_t value = ToInt(type);
  for (size_t place = 0; place < 6; ++place) value = value * 16 + (place < digits.size() ? digits[place] : 0);
  return value;
}

std::string_view NameKey(HandCategory category) {
  constexpr std::string_view kKeys[] = {"HOLDEM_HAND_TOP",   "HOLDEM_HAND_ONE",  "HOLDEM_HAND_TWO",
                                        "HOLDEM_HAND_THREE", "HOLDEM_HAND_STR",  "HOLDEM_HAND_STR",
                                        "HOLDEM_HAND_FLUSH", "HOLDEM_HAND_FULL", "HOLDEM_HAND_FOUR",
                                        "HOLDEM_HAND_STFL",  "HOLDEM_HAND_RSF"};
  return IsDefined(category) ? kKeys[ToInt(category)] : "";
}

std::vector<uint8_t> GetUseCards(Cards cards) {
  const Hand hand = Classify(cards);
  std::vector<uint8_t> left(cards.begin(), cards.end()), used;
  for (const int digit : hand.digits) {
    const auto card = std::ranges::find_if(left, [&](int each) {
      return IsCard(each) && (GetCardDigit(each) == digit || GetCardDigitA(each) == digit) &&
             (!hand.suit || GetCardType(each) == hand.suit);
    });
    used.push_back(*card);
    left.erase(card);
  }
  return used;
}

}  // namespace quellin::CardSet
