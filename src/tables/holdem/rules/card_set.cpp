/*
 * Finds the best poker hand among a few cards and turns it into one number that compares by size.
 * Cards are first counted by digit in a Tally, the finders read those counts and return a Hand,
 * and MakeValue packs its category and digits. Classify tries the finders from the strongest
 * category down, so the first that succeeds is the best. Pick goes the other way, from a Hand's
 * digits back to the cards that gave them. Nothing is kept between calls.
 */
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
      // The ace is counted at 14 alone, so slot 1 stays 0 and readers must map a digit of 1 to
      // kAce.
      if (IsCard(card) && (!suit || GetCardType(card) == suit)) ++m_counts[GetCardDigitA(card)];
    }
  }

  // Takes the highest groups of exactly those sizes, then kickers up to five cards. Nothing when a group is not there.
  std::optional<Digits> Groups(std::initializer_list<int> sizes) const {
    Digits digits;
    // Appends the highest digit whose count fits and that is not in the result yet, so a group's
    // digit cannot come back as a kicker. From A A K K Q Q J, sizes {2, 2} give A A K K, and the
    // kicker is one Q of the third pair.
    const auto take = [&](int size, bool exactly) {
      for (int digit = kAce; digit > 1; --digit) {
        if ((exactly ? m_counts[digit] != size : m_counts[digit] < size) || std::ranges::count(digits, digit) > 0)
          continue;
        digits.insert(digits.end(), size, digit);
        return true;
      }
      return false;
    };
    if (!std::ranges::all_of(sizes, [&](int size) { return take(size, true); })) return std::nullopt;
    // Stops early when the distinct digits run out, so the result can be shorter than five.
    while (digits.size() < kHandSize && take(1, false)) {
    }
    return digits;
  }

  // Highest first.
  Digits All() const {
    Digits digits;
    for (int digit = kAce; digit > 1; --digit) digits.insert(digits.end(), m_counts[digit], digit);
    return digits;
  }

  // The ace of the five-high one is 1.
  std::optional<Digits> Straight() const {
    for (int top = kAce; top >= 5; --top) {
      // Runs are tried from the ace down, so the first full one is the highest. With top at 5 the
      // digits are 5 4 3 2 1, which makes that run lose to 6 5 4 3 2.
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
using MaybeHand = std::optional<Hand>;

// Among seven cards two suits cannot both have five, so the first one found is the only one.
std::optional<int> FlushSuit(Cards cards) {
  for (int suit = 0; suit < 4; ++suit) {
    if (Tally(cards, suit).All().size() >= kHandSize) return suit;
  }
  return std::nullopt;
}

// The run is looked for inside the flush suit alone: a flush and a straight that only partly share
// their cards do not count.
MaybeHand StraightFlushHand(Cards cards) {
  const std::optional<int> suit = FlushSuit(cards);
  const std::optional<Digits> run = suit ? Tally(cards, *suit).Straight() : std::nullopt;
  return run ? MaybeHand({HandCategory::StraightFlush, *run, suit}) : std::nullopt;
}

// The straight flush found is the highest, so looking at its first digit is enough.
MaybeHand RoyalFlushHand(Cards cards) {
  MaybeHand hand = StraightFlushHand(cards);
  if (!hand || hand->digits.front() != kAce) return std::nullopt;
  hand->category = HandCategory::RoyalFlush;
  return hand;
}

MaybeHand FlushHand(Cards cards) {
  const std::optional<int> suit = FlushSuit(cards);
  if (!suit) return std::nullopt;
  Digits digits = Tally(cards, *suit).All();
  // Six or seven cards of the suit are cut to the five highest, since All gives the highest first.
  digits.resize(kHandSize);
  return Hand{HandCategory::Flush, digits, suit};
}

MaybeHand StraightHand(Cards cards) {
  const std::optional<Digits> run = Tally(cards).Straight();
  if (!run) return std::nullopt;
  return Hand{run->front() == kAce ? HandCategory::Mountain : HandCategory::Straight, *run};
}

// The sizes are exact, so {3} does not match four of a kind. With no sizes it cannot fail, which
// Classify relies on for the high card.
MaybeHand GroupHand(Cards cards, HandCategory category, std::initializer_list<int> sizes) {
  const std::optional<Digits> digits = Tally(cards).Groups(sizes);
  return digits ? MaybeHand({category, *digits}) : std::nullopt;
}

// The highest triple, and the highest pair or the second triple.
MaybeHand FullHouseHand(Cards cards) {
  const Tally all(cards);
  const std::optional<Digits> triple = all.Groups({3});
  if (!triple) return std::nullopt;
  const Digits rest = all.All();
  // The second group may be a triple, of which two cards are used: K K K Q Q Q 2 gives K K K Q Q.
  // With 5 5 5 A A 3 3 the higher pair wins and gives 5 5 5 A A.
  for (int digit = kAce; digit > 1; --digit) {
    const auto count = std::ranges::count(rest, digit);
    if (digit != triple->front() && (count == 2 || count == 3))
      return Hand{HandCategory::FullHouse, {triple->front(), triple->front(), triple->front(), digit, digit}};
  }
  return std::nullopt;
}

// The order matters, because weaker tests also match stronger hands: {3} finds the triple of a
// full house, and {2} finds the higher of two pairs.
Hand Classify(Cards cards) {
  using enum HandCategory;
  for (const auto test : {RoyalFlushHand, StraightFlushHand}) {
    if (MaybeHand hand = test(cards)) return *hand;
  }
  if (MaybeHand hand = GroupHand(cards, Quads, {4})) return *hand;
  for (const auto test : {FullHouseHand, FlushHand, StraightHand}) {
    if (MaybeHand hand = test(cards)) return *hand;
  }
  if (MaybeHand hand = GroupHand(cards, Triple, {3})) return *hand;
  if (MaybeHand hand = GroupHand(cards, TwoPair, {2, 2})) return *hand;
  if (MaybeHand hand = GroupHand(cards, OnePair, {2})) return *hand;
  return *GroupHand(cards, HighCard, {});
}

int64_t ValueOf(const MaybeHand& hand) { return hand ? MakeValue(hand->category, hand->digits) : 0; }

// For each digit, the first card left that has it, and the suit.
std::vector<uint8_t> Pick(Cards cards, const MaybeHand& hand) {
  if (!hand) return {};
  std::vector<uint8_t> left(cards.begin(), cards.end()), used;
  for (const int digit : hand->digits) {
    const auto card = std::ranges::find_if(left, [&](int each) {
      return IsCard(each) && (GetCardDigit(each) == digit || GetCardDigitA(each) == digit) &&
             (!hand->suit || GetCardType(each) == hand->suit);
    });
    if (card == left.end()) break;
    used.push_back(*card);
    // A used card is removed, so the second digit of a pair finds the other card and not the same
    // one again.
    left.erase(card);
  }
  return used;
}

}  // namespace

int64_t GetValue(Cards cardbase) {
  const Hand hand = Classify(cardbase);
  return MakeValue(hand.category, hand.digits);
}

// Six places of four bits put the category at bit 24, where CategoryOf reads it. A pair of aces
// with K Q J is category 1 and digits 14 14 13 12 11, which gives 0x1EEDCB0; the sixth place stays
// 0.
int64_t MakeValue(HandCategory type, std::span<const int> digits) {
  int64_t value = ToInt(type);
  for (size_t place = 0; place < 6; ++place) value = value * 16 + (place < digits.size() ? digits[place] : 0);
  return value;
}

std::string_view NameKey(HandCategory category) { return IsDefined(category) ? kHandKeys[10 - ToInt(category)] : ""; }

int64_t IsRoyalFlush(Cards cards) { return ValueOf(RoyalFlushHand(cards)); }
int64_t IsStraightFlush(Cards cards) { return ValueOf(StraightFlushHand(cards)); }
int64_t IsQuads(Cards cards) { return ValueOf(GroupHand(cards, HandCategory::Quads, {4})); }
int64_t IsFullHouse(Cards cards) { return ValueOf(FullHouseHand(cards)); }

// Unlike FlushHand, this keeps all the digits of the suit, so there can be six or seven.
std::vector<int> IsFlush(Cards cards) {
  const std::optional<int> suit = FlushSuit(cards);
  return suit ? Tally(cards, *suit).All() : Digits{};
}

bool IsMountain(Cards cards) {
  const MaybeHand hand = StraightHand(cards);
  return hand && hand->category == HandCategory::Mountain;
}

std::vector<int> IsStraight(Cards cards) { return Tally(cards).Straight().value_or(Digits{}); }
int64_t IsTriple(Cards cards) { return ValueOf(GroupHand(cards, HandCategory::Triple, {3})); }
int64_t IsTwoPair(Cards cards) { return ValueOf(GroupHand(cards, HandCategory::TwoPair, {2, 2})); }
// Two pairs pass as well: A A K K Q gives the digits 14 14 13 12, and the fifth place is 0.
int64_t IsOnePair(Cards cards) { return ValueOf(GroupHand(cards, HandCategory::OnePair, {2})); }
int64_t IsHighCard(Cards cards) { return ValueOf(GroupHand(cards, HandCategory::HighCard, {})); }

std::vector<uint8_t> GetUseRoyalFlush(Cards cards) { return Pick(cards, RoyalFlushHand(cards)); }
std::vector<uint8_t> GetUseStraightFlush(Cards cards) { return Pick(cards, StraightFlushHand(cards)); }
std::vector<uint8_t> GetUseStraight(Cards cards) { return Pick(cards, StraightHand(cards)); }
std::vector<uint8_t> GetUseQuads(Cards cards) { return Pick(cards, GroupHand(cards, HandCategory::Quads, {4})); }
std::vector<uint8_t> GetUseTriple(Cards cards) { return Pick(cards, GroupHand(cards, HandCategory::Triple, {3})); }
std::vector<uint8_t> GetUseOnePair(Cards cards) { return Pick(cards, GroupHand(cards, HandCategory::OnePair, {2})); }
std::vector<uint8_t> GetUseCards(Cards cards) { return Pick(cards, Classify(cards)); }

}  // namespace quellin::CardSet
