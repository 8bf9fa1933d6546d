/*
 * Checks the hand rankers and the win chances of hold'em against known values and against a slow
 * ranking worked out here. Cards come in two numberings: the table's, from 1 to 52, which CardSet
 * and the odds take, and ids from 0 to 51 (rank times four plus suit), which Eval takes; Named and
 * Card::GetID bridge them. The scales run opposite ways: a larger CardSet value is the better
 * hand, a smaller Eval rank is. The slow ranking goes from PlainKey through the sorted ClassKeys
 * to PlainRank, and PlainBestRank tries every five of a larger hand. Random deals use fixed seeds,
 * so a failure repeats.
 */
#include <bit>
#include <climits>
#include <numeric>

#include "engine/base/random.h"
#include "tables/holdem/rules/card_set.h"
#include "tables/holdem/rules/hand_rank.h"
#include "tables/holdem/rules/ratio_manager.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using namespace handrank;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

// The table's cards with those names.
std::vector<uint8_t> Named(std::string_view names) {
  std::vector<uint8_t> cards;
  for (const Card& wanted : Card::Cards(names)) {
    // Counts up from the table's first card until its id is the wanted one, so the result keeps
    // the order of the names, which the picker tests compare.
    cards.push_back(1);
    while (Card::GetID(cards.back()) != wanted.id) ++cards.back();
  }
  return cards;
}

TEST(HoldemRules, HandValuesPackTheCategoryAndFiveDigits) {
  // Seven hex digits: the category, five ranks with the ace as E, and a closing zero. 0x2994430 is
  // two pair (2), nines and fours, with a three beside them; places without a card stay zero. The
  // two decimal values fit the same form: 99,470,240 is 0x5EDCBA0, the ace-high straight, and
  // 183,356,320 is 0xAEDCBA0, the royal flush. With three pairs the kicker is the best card left,
  // be it a single three or one of a pair of threes.
  const std::pair<const char*, int64_t> cases[] = {{"", 0},
                                                   {"9c4d", 0x0940000},
                                                   {"9c9d", 0x1990000},
                                                   {"9c9d4c4d2c2d3s", 0x2994430},
                                                   {"9c9d4c4d3c3d2s", 0x2994430},
                                                   {"Ac2d3h4s5c", 0x4543210},
                                                   {"AcKdQhJsTc", 99'470'240},
                                                   {"AcKcQcJcTd2c3c", 0x6EDCB30},
                                                   {"9c9d9h4c4d4hAs", 0x7999440},
                                                   {"7c7d7h7s", 0x8777700},
                                                   {"Ah2h3h4h5h6c", 0x9543210},
                                                   {"AsKsQsJsTs", 183'356'320}};
  for (const auto& [names, value] : cases) EXPECT_EQ(CardSet::GetValue(Named(names)), value) << names;
  // Numbers outside 1 to 52 count as no card: 0 and 200 drop out and the nine is left alone as a
  // high card.
  EXPECT_EQ(CardSet::GetValue(std::vector<uint8_t>{0, 9, 200}), 0x0900000);
}

TEST(HoldemRules, EachTestFindsOnlyItsOwnKindOfHand) {
  using Test = int64_t (*)(CardSet::Cards);
  // A zero means that the hand is not of the kind asked for, even when it holds something better:
  // the king-high straight flush is no royal flush, and four aces are no triple.
  const std::tuple<Test, const char*, int64_t> cases[] = {
      {CardSet::IsRoyalFlush, "AsKsQsJsTs2c", 183'356'320},
      {CardSet::IsRoyalFlush, "KsQsJsTs9s", 0},
      {CardSet::IsStraightFlush, "Ah2h3h4h5h6c", 0x9543210},
      {CardSet::IsQuads, "7c7d7h7s", 0x8777700},
      {CardSet::IsQuads, "7c7d7h7sKdKc2c", 0x87777D0},
      // A four is no three: only the kings are a triple, and there is no pair beside them.
      {CardSet::IsFullHouse, "AcAdAhAsKcKdKh", 0},
      {CardSet::IsFullHouse, "9c9d9h4c4d4hAs", 0x7999440},
      {CardSet::IsFullHouse, "9c9d9h4c4dAsAd", 0x7999EE0},
      {CardSet::IsTriple, "AcAdAhAs", 0},
      {CardSet::IsTriple, "4c4d4hKsQd9c", 0x3444DC0},
      {CardSet::IsTwoPair, "9c9d4c4d3c3d2s", 0x2994430},
      {CardSet::IsOnePair, "9c9d", 0x1990000},
      {CardSet::IsHighCard, "9c4dKs", 0x0D94000},
  };
  for (const auto& [test, names, value] : cases) EXPECT_EQ(test(Named(names)), value) << names;
  // The flush test gives ranks, not a packed value, and gives all six clubs here rather than the
  // best five; the ace of diamonds stays out.
  EXPECT_THAT(CardSet::IsFlush(Named("AcKc9c5c3c2cAd")), ElementsAre(14, 13, 9, 5, 3, 2));
  EXPECT_THAT(CardSet::IsFlush(Named("AcKc9c5c3d")), IsEmpty());
  // The ace counts as 1 at the bottom of a straight, though it is 14 in a flush. It does not link
  // the two ends: king, ace, two, three, four is no straight.
  EXPECT_THAT(CardSet::IsStraight(Named("Ac2d3h4s5c9d")), ElementsAre(5, 4, 3, 2, 1));
  EXPECT_THAT(CardSet::IsStraight(Named("Ac2d3h4sKc")), IsEmpty());
  // The mountain is the straight from ten to ace alone; one that stops at the king is refused.
  EXPECT_TRUE(CardSet::IsMountain(Named("AcKdQhJsTc")));
  EXPECT_FALSE(CardSet::IsMountain(Named("KdQhJsTc9c")));
}

TEST(HoldemRules, PickersTakeTheHandsCardsInTheOrderOfItsDigits) {
  using Picker = std::vector<uint8_t> (*)(CardSet::Cards);
  // The order is part of the result. Cards of one rank stay in the order they were given, so the
  // straight takes 5h before 5d, while the two flush pickers pass over an ace of the wrong suit.
  // GetUseCards is not told the kind of hand: it finds the pair of nines itself and adds the three
  // best kickers.
  const std::tuple<Picker, const char*, const char*> cases[] = {
      {CardSet::GetUseRoyalFlush, "AhAsKsQsJsTs", "AsKsQsJsTs"},
      {CardSet::GetUseStraightFlush, "Ac5h4h3h2hAh9d", "5h4h3h2hAh"},
      {CardSet::GetUseStraight, "Ac5h4h3d2c6s5d", "6s5h4h3d2c"},
      {CardSet::GetUseQuads, "7c7d2s7h7sKd", "7c7d7h7sKd"},
      {CardSet::GetUseTriple, "4c4dQd4hKs9c", "4c4d4hKsQd"},
      {CardSet::GetUseOnePair, "9c4d9hKs2c", "9c9hKs4d2c"},
      {CardSet::GetUseCards, "2c9dKs9h4cAd3s", "9d9hAdKs4c"},
  };
  for (const auto& [picker, names, used] : cases) EXPECT_EQ(picker(Named(names)), Named(used)) << names;
}

TEST(HoldemRules, RanksAndIdsAreThoseOfTheStandardScale) {
  // Rank 1 is the royal flush and 7,462 is seven-five high, the worst hand there is. Hands of six
  // and seven cards are ranked by their best five.
  const std::pair<const char*, int> cases[] = {{"AsKsQsJsTs", 1},   {"Ah2h3h4h5h9h", 10}, {"AcAdAhAsKc", 11},
                                               {"AcKcQcJc9c", 323}, {"AcKdQhJsTc", 1600}, {"AcAdKcKdQc2s3s", 2468},
                                               {"7c5d4h3s2c", 7462}};
  for (const auto& [names, rank] : cases) {
    const std::vector<Card> cards = Card::Cards(names);
    // Indexed by the number of cards less four, so five, six and seven cards take places 1 to 3.
    // The null at place 0 is not reached, as no case has four cards.
    int (*const forms[])(std::span<const Card>) = {nullptr, Eval::Eval5Cards, Eval::Eval6Cards, Eval::Eval7Cards};
    EXPECT_EQ(forms[cards.size() - 4](cards), rank) << names;
    const auto id = [&](size_t i) { return cards[i].id; };
    // The ids go in backwards, so this also shows that the rank does not depend on the order of
    // the cards.
    if (cards.size() == 5) EXPECT_EQ(Eval::Eval5(id(4), id(3), id(2), id(1), id(0)), rank) << names;
    if (cards.size() == 6) EXPECT_EQ(Eval::Eval6(id(5), id(4), id(3), id(2), id(1), id(0)), rank) << names;
  }
  // The counts start at the deuce, and the index is a place in the plain tables: ten to ace gives
  // 72, and plain5[72] is 1,600. Four deuces and a three give 6,174, the last of the 6,175 places,
  // which holds 166, the worst four of a kind.
  EXPECT_EQ(Hash::CountIndex({0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 5), 72);
  EXPECT_EQ(Hash::CountIndex({4, 1}, 5), 6174);
  EXPECT_EQ(Card(Card::GetID(14)).ToString(), "Ah");
  // An unknown rank letter throws, and so does a string with fewer cards than the form asks for.
  EXPECT_THROW(Eval::Eval5String("AsKsQsJsXs"), DataError);
  EXPECT_THROW(Eval::Eval6String("AsKsQsJsTs"), DataError);
  // The table's aces, and a name read by its first two characters.
  EXPECT_EQ(Card::CardsToString(
                Card::Cards(std::vector<uint8_t>{Card::GetID(1), Card::GetID(14), Card::GetID(27), Card::GetID(40)})),
            "AcAhAdAs");
  // Upper and lower case are read alike.
  EXPECT_EQ(Card::GetID("tH9"), Card("Th").id);
  // A lone character left at the end makes no card.
  EXPECT_EQ(Card::CardsToString(Card::Cards("2c3dA")), "2c3d");
}

TEST(HoldemRules, TheTablesHoldTheScaleAtTheirKnownRows) {
  using Rows = std::vector<int>;
  // The flush table is indexed by a mask of the suit's ranks, the deuce as the lowest bit, hence
  // 2^13 places. 7,936 is 0x1F00, ten to ace, with rank 1; 4,111 is 0x100F, the ace with two to
  // five, with rank 10. Seven ranks give their best five, and fewer than five give 0. The plain
  // tables have one place for each way of choosing five, six or seven ranks with at most four of
  // each.
  const std::span<const uint16_t> flush = FlushRanks::flush(), plain5 = PlainRanks5::plain5(),
                                  plain6 = PlainRanks6::plain6(), plain7 = PlainRanks7::plain7();
  // Indexed by the cards of each suit, weighted 1, 8, 64 and 512, so nine cards of the last suit
  // reach 4,608, the last place. The entry is the flush suit's number counted from 1, or 0 for
  // none: five of the last suit and two of the second, at 5 * 512 + 2 * 8, give 4, while four and
  // three give 0.
  const std::span<const uint8_t> suits = RankWeights::suits();
  EXPECT_THAT((std::vector{flush.size(), plain5.size(), plain6.size(), plain7.size(), suits.size()}),
              ElementsAre(8'192, 6'175, 18'395, 49'205, 4'609));
  // Ten ranks of a suit are more than any hand holds.
  EXPECT_THAT((Rows{flush[7'936], flush[4'111], flush[7'808], flush[47], flush[8'128], flush[0x1F1F], flush[15]}),
              ElementsAre(1, 10, 323, 1'599, 1, 0, 0));
  // Place 0 belongs to the highest ranks, four aces with a king (11), and the last to the lowest,
  // four deuces with a three (166). The same holds for six and seven cards.
  EXPECT_THAT((Rows{plain5[0], plain5[6'174], plain5[72], plain5[5'629], plain6[0], plain7[0], plain7.back()}),
              ElementsAre(11, 166, 1'600, 7'462, 11, 11, 166));
  // Nine cards split (0, 1, 8, 0) and (8, 0, 0, 1) share a hash.
  EXPECT_THAT((Rows{suits[5], suits[5 * 512 + 2 * 8], suits[520], suits[4 + 8 * 3]}), ElementsAre(1, 4, 3, 0));
}

// Goes through all hands of seven by keeping the ids rising, so each set of cards is ranked once
// and not in its other orders. The calls fix the first six cards; the seventh has its own loop at
// the bottom and is not stored in ids.
void CountCategories(std::array<uint8_t, 7>& ids, int filled, std::array<int, 7463>& ranks) {
  for (ids[filled] = filled ? ids[filled - 1] + 1 : 0; ids[filled] < kCards; ++ids[filled]) {
    if (filled < 5) {
      CountCategories(ids, filled + 1, ranks);
      continue;
    }
    // As locals, the six ids cannot be changed by the writes into the counts, so the inner loop
    // need not read them again.
    const uint8_t a = ids[0], b = ids[1], c = ids[2], d = ids[3], e = ids[4], f = ids[5];
    int* const counts = ranks.data();
    for (uint8_t g = f + 1; g < kCards; ++g) ++counts[Eval::Eval7(a, b, c, d, e, f, g)];
  }
}

TEST(HoldemRules, AllSevenCardHandsGiveTheKnownCountOfEachCategory) {
  std::array<uint8_t, 7> ids{};
  // One place more than there are ranks, so that a rank is its own index; place 0 stays unused.
  std::array<int, 7463> ranks{};
  CountCategories(ids, 0, ranks);
  std::array<int, 9> categories{};
  // Categories count from 1, the straight flush, to 9, the high card. The expected numbers add up
  // to 133,784,560, which is C(52, 7), so no hand is missed or counted twice.
  for (int rank = 1; rank <= 7462; ++rank) categories[static_cast<int>(Rank::GetCategory(rank)) - 1] += ranks[rank];
  EXPECT_THAT(categories, ElementsAre(41'584, 224'848, 3'473'184, 4'047'644, 6'180'020, 6'461'620, 31'433'400,
                                      58'627'800, 23'294'460));
}

TEST(HoldemRules, EachCategoryIsNamedFromItsBestRankToItsWorst) {
  // The ranges leave no gap: each category starts one past the end of the one before, as 166 ends
  // four of a kind and 167 starts the full house. Testing both ends catches a limit that is off by
  // one.
  const std::pair<int, std::string_view> cases[] = {
      {1, "Straight Flush"},   {10, "Straight Flush"},     {11, "Four of a Kind"},
      {166, "Four of a Kind"}, {167, "Full House"},        {322, "Full House"},
      {323, "Flush"},          {1'599, "Flush"},           {1'600, "Straight"},
      {1'609, "Straight"},     {1'610, "Three of a Kind"}, {2'467, "Three of a Kind"},
      {2'468, "Two Pair"},     {3'325, "Two Pair"},        {3'326, "One Pair"},
      {6'185, "One Pair"},     {6'186, "High Card"},       {7'462, "High Card"}};
  for (const auto& [rank, name] : cases) EXPECT_EQ(Rank::DescribeRankCategory(rank), name) << rank;
  EXPECT_EQ(Rank::DescribeRankCategory(Eval::Eval5String("AcAdKcKdQc")), "Two Pair");
}

TEST(HoldemRules, AllThreeWaysOfRankingPickTheSameWinners) {
  Random random(7);
  std::vector<uint8_t> deck(kCards);
  std::iota(deck.begin(), deck.end(), 1);
  for (int deal = 0; deal < 5'000; ++deal) {
    random.Shuffle(deck);
    // The two hands share five cards, places 2 to 6 of the deck, as players share a board; places
    // 0 and 1 belong to the first alone, 7 and 8 to the second.
    const auto first = std::span(deck).first(7), second = std::span(deck).subspan(2, 7);
    const auto rankOf = [](std::span<const uint8_t> cards) {
      std::vector<uint8_t> ids;
      GrowingHand hand;
      // With gives back the grown hand and is fed one card at a time; the rank after seven must be
      // the one that Eval finds from all the ids at once.
      for (const uint8_t card : cards) hand = hand.With(ids.emplace_back(Card::GetID(card)));
      EXPECT_EQ(hand.Rank(), Eval::Eval7Ids(ids));
      return hand.Rank();
    };
    // The sides are swapped for the ranks because a larger value but a smaller rank wins. Equality
    // counts too: a tie in one must be a tie in the other.
    ASSERT_EQ(CardSet::GetValue(first) <=> CardSet::GetValue(second), rankOf(second) <=> rankOf(first));
  }
}

// Poker's order worked out the long way, for checking the tables against: the category (8 the straight flush) and
// then the ranks that break ties, four bits each, so that the larger key is the better hand.
int64_t PlainKey(std::span<const uint8_t> five) {
  std::array<int, kRanks> counts{};
  bool flush = true;
  for (const uint8_t id : five) {
    ++counts[id / 4];
    flush = flush && id % 4 == five[0] % 4;
  }
  // Of count and rank, the larger groups first, then the higher ranks.
  std::array<std::pair<int, int>, 5> groups{};
  size_t size = 0;
  for (int rank = kRanks - 1; rank >= 0; --rank) {
    if (counts[rank]) groups[size++] = {counts[rank], rank};
  }
  // The groups arrive from the highest rank down, and the stable sort keeps that order among equal
  // counts. Nines and fours with a three become (2, 7), (2, 2), (1, 1), ranks counting from 0 for
  // the deuce.
  std::stable_sort(groups.begin(), groups.begin() + size,
                   [](const auto& one, const auto& other) { return one.first > other.first; });
  int straightTop = -1;
  // Five different ranks spanning four steps must be consecutive.
  if (size == 5 && groups[0].second - groups[4].second == 4) straightTop = groups[0].second;
  // With the ace (12) first and the five (3) next, the other three can only be four, three and
  // two. The five is the top, which makes this the lowest straight.
  if (size == 5 && groups[0].second == 12 && groups[1].second == 3) straightTop = 3;
  const int most = groups[0].first, next = groups[1].first;
  // The order of the tests matters: three with a pair must be asked before three alone, and two
  // pairs before one. At least two groups exist, as five cards cannot share one rank.
  const int category = straightTop >= 0 && flush ? 8
                       : most == 4               ? 7
                       : most == 3 && next == 2  ? 6
                       : flush                   ? 5
                       : straightTop >= 0        ? 4
                       : most == 3               ? 3
                       : most == 2 && next == 2  ? 2
                       : most == 2               ? 1
                                                 : 0;
  int64_t key = category;
  for (size_t place = 0; place < 5; ++place) {
    // A straight is decided by its top card alone, so its other places are zero, as are those
    // beyond the last group. Aces and kings with a queen give 0x2CBA00.
    const int digit = straightTop >= 0 ? (place ? 0 : straightTop) : place < size ? groups[place].second : 0;
    key = key * 16 + digit;
  }
  return key;
}

// One hand of each class: every way of five ranks with at most four of each, with the suits dealt round, and each of
// five different ranks once more in one suit.
std::vector<std::array<uint8_t, 5>> OneHandOfEachClass() {
  std::vector<std::array<uint8_t, 5>> hands;
  std::array<uint8_t, 5> ranks{};
  const auto fill = [&](auto& self, int at, int lowest) -> void {
    if (at == 5) {
      std::array<uint8_t, 5> hand{};
      // Equal ranks stand side by side, at most four of them, so suits dealt in turn never repeat
      // a card. The first and fifth share a suit but differ in rank, and the mixed suits keep the
      // hand from being a flush.
      for (int card = 0; card < 5; ++card) hand[card] = ranks[card] * 4 + card % 4;
      hands.push_back(hand);
      // The ranks rise, so a repeated one is next to its twin. Such a hand cannot be of one suit
      // and has no second form.
      if (std::ranges::adjacent_find(ranks) != ranks.end()) return;
      for (int card = 0; card < 5; ++card) hand[card] = ranks[card] * 4 + 2;
      hands.push_back(hand);
      return;
    }
    for (int rank = lowest; rank < kRanks; ++rank) {
      ranks[at] = rank;
      // In rising order, a last rank equal to the first would mean five of a kind, which is the
      // one thing refused here.
      if (at < 4 || ranks[0] != rank) self(self, at + 1, rank);
    }
  };
  fill(fill, 0, 0);
  return hands;
}

// The keys of the 7,462 classes, best first, so that a class's rank is its place plus one.
const std::vector<int64_t>& ClassKeys() {
  // Built on the first call and kept, since every PlainRank searches it.
  static const std::vector<int64_t> keys = [] {
    std::vector<int64_t> all;
    for (const auto& hand : OneHandOfEachClass()) all.push_back(PlainKey(hand));
    std::ranges::sort(all, std::greater());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }();
  return keys;
}

int PlainRank(std::span<const uint8_t> five) {
  const std::vector<int64_t>& keys = ClassKeys();
  // The search must use the same falling order as the sort. The key of a real hand is always in
  // the list, so the place found is its own: the best key is at 0 and gets rank 1.
  return static_cast<int>(std::ranges::lower_bound(keys, PlainKey(five), std::greater()) - keys.begin()) + 1;
}

// The best rank among every five of the cards.
int PlainBestRank(std::span<const uint8_t> ids) {
  int best = INT_MAX;
  const int n = static_cast<int>(ids.size());
  // Each bit marks a card left out, and only masks that leave out all but five count: 6 of the 64
  // for six cards, 21 of the 128 for seven.
  for (unsigned leftOut = 0; leftOut < 1u << n; ++leftOut) {
    if (std::popcount(leftOut) != n - 5) continue;
    std::array<uint8_t, 5> five{};
    for (int at = 0, taken = 0; at < n; ++at) {
      if (!(leftOut >> at & 1)) five[taken++] = ids[at];
    }
    best = std::min(best, PlainRank(five));
  }
  return best;
}

TEST(HoldemRules, EveryClassOfFiveCardsHasTheRankWorkedOutTheLongWay) {
  // 6,175 ways of ranks and 1,287 suited ones make 7,462 hands, so this size also shows that no
  // two classes share a key.
  ASSERT_EQ(ClassKeys().size(), 7'462u);
  const auto expect = [](std::span<const uint8_t> five) {
    const int rank = Eval::Eval5Ids(five), expected = PlainRank(five);
    EXPECT_EQ(rank, expected) << Card::CardsToString(Card::Cards(five));
    // The key's category sits above five digits of four bits, hence the division by 2^20. It runs
    // from 8 down where Rank's runs from 1 up, so the two add up to 9.
    EXPECT_EQ(static_cast<int>(Rank::GetCategory(rank)), 9 - PlainKey(five) / (1 << 20)) << rank;
    return rank == expected;
  };
  for (const auto& hand : OneHandOfEachClass()) {
    // Stops at the first wrong hand instead of reporting thousands.
    if (!expect(hand)) return;
  }
  // The hands of each class come with rising ranks and set suits; random deals add other orders
  // and suits.
  Random random(5);
  std::vector<uint8_t> deck(kCards);
  std::iota(deck.begin(), deck.end(), 0);
  for (int deal = 0; deal < 20'000; ++deal) {
    random.Shuffle(deck);
    if (!expect(std::span(deck).first(5))) return;
  }
}

// Two players and one board, as at a showdown, so that many hands tie on the board's five.
TEST(HoldemRules, SixAndSevenCardsRankAsTheirBestFiveAndBothRankingsTieWhereTheLongWayDoes) {
  std::array<uint8_t, kCards> byId{};
  // The way back from id to table card, as CardSet takes the table's numbers while this deck holds
  // ids.
  for (int card = 1; card <= kCards; ++card) byId[Card::GetID(card)] = card;
  Random random(11);
  std::vector<uint8_t> deck(kCards);
  std::iota(deck.begin(), deck.end(), 0);
  int ties = 0;
  for (int deal = 0; deal < 20'000; ++deal) {
    random.Shuffle(deck);
    const std::span<const uint8_t> six = std::span(deck).first(6);
    ASSERT_EQ(Eval::Eval6Ids(six), PlainBestRank(six)) << Card::CardsToString(Card::Cards(six));
    // Places 0 and 1 are the first player's cards, 2 and 3 the second's, and 4 to 8 the board of
    // both.
    const std::array first = {deck[0], deck[1], deck[4], deck[5], deck[6], deck[7], deck[8]};
    const std::array second = {deck[2], deck[3], deck[4], deck[5], deck[6], deck[7], deck[8]};
    const int firstRank = PlainBestRank(first), secondRank = PlainBestRank(second);
    ASSERT_EQ(Eval::Eval7Ids(first), firstRank) << Card::CardsToString(Card::Cards(first));
    const auto valueOf = [&](std::span<const uint8_t> ids) {
      std::vector<uint8_t> cards;
      for (const uint8_t id : ids) cards.push_back(byId[id]);
      return CardSet::GetValue(cards);
    };
    ASSERT_EQ(valueOf(first) <=> valueOf(second), secondRank <=> firstRank)
        << Card::CardsToString(Card::Cards(first)) << " against " << Card::CardsToString(Card::Cards(second));
    ties += firstRank == secondRank;
  }
  // Makes sure that the comparison above has met plenty of ties, not just wins and losses.
  EXPECT_GT(ties, 500);
}

TEST(HoldemRules, CurvesInterpolateBetweenPointsGivenInAnyOrder) {
  RatioLerp curve;
  for (const auto [r, v] : {std::pair(1., 1.), {0.5, 0.2}, {0., 0.}}) curve.Add(r, v);
  curve.Sort();
  // 0.25 lies halfway from 0 to 0.5 and reads half of 0.2; 0.75 reads halfway from 0.2 to 1.
  // Outside the points the nearest end's value holds.
  const std::pair<double, double> cases[] = {{-0.1, 0}, {0, 0}, {0.25, 0.1}, {0.75, 0.6}, {1, 1}, {1.5, 1}};
  for (const auto& [r, v] : cases) EXPECT_DOUBLE_EQ(curve.GetV(r), v) << r;
}

// Past the first opponent, the holdings of each further one: C(43, 2), then C(41, 2), and so on.
TEST(HoldemRules, TheTotalsCountTheHoldingsOfEachFurtherOpponent) {
  // 43 cards are left after the player's two, the first opponent's two and a full board, and C(43,
  // 2) is 903. One or two players leave an empty product, 1. The product for nine players is about
  // 5.3e19, more than a 64-bit integer holds, so the totals are doubles.
  const std::pair<int, double> cases[] = {
      {1, 1}, {2, 1}, {3, 903}, {4, 903. * 820}, {9, 903. * 820 * 741 * 666 * 595 * 528 * 465}};
  for (const auto& [players, total] : cases) {
    EXPECT_DOUBLE_EQ(RatioManager::GetTotal3(players), total) << players;
    EXPECT_DOUBLE_EQ(RatioManager::GetTotal4(players), total) << players;
    EXPECT_DOUBLE_EQ(RatioManager::GetTotal5(players), total) << players;
  }
}

using HoldemOddsTest = EngineTest;

// A showdown street's chances are the manager's, held until the next street asks; without a manager there are none.
TEST_F(HoldemOddsTest, AShowdownStreetHoldsTheChancesItAskedFor) {
  const RatioManager manager;
  RatioResult street;
  EXPECT_THAT(street.GetResult(), IsEmpty());
  // 44 cards are unseen, and only the two remaining kings on the river beat the aces.
  street.GetTaskShowdown(&manager, {Named("AhAs"), Named("KcKd")}, Named("2c7d9hJs"));
  EXPECT_THAT(street.GetResult(), ElementsAre(42. / 44, 2. / 44));
  ExpectError("no RatioManager");
  street.GetTaskShowdown(nullptr, {Named("AhAs"), Named("KcKd")}, Named("2c7d9hJs"));
  EXPECT_THAT(street.GetResult(), IsEmpty()) << "nothing is left of the street before";
}

TEST_F(HoldemOddsTest, ShowdownOddsCountOutrightWins) {
  // The two chances add up to a little less than 1; the rest are boards that tie, which count for
  // neither player.
  EXPECT_THAT(RatioManager::GetShowdown({Named("AhAs"), Named("KcKd")}, {}),
              ElementsAre(DoubleNear(0.8106, 1e-4), DoubleNear(0.1855, 1e-4)));
  EXPECT_THAT(RatioManager::GetShowdown({Named("AhAs"), Named("KcKd")}, Named("2c7d9hJs")),
              ElementsAre(42. / 44, 2. / 44));
  // With four aces on the board both players always share the same kicker, so every river ties and
  // neither chance is above 0.
  EXPECT_THAT(RatioManager::GetShowdown({Named("2h3h"), Named("2d3d")}, Named("AcAdAhAs")), ElementsAre(0, 0));
  // A card held twice, or a 0 in place of a card, gives no chances at all rather than wrong ones.
  EXPECT_THAT(RatioManager::GetShowdown({Named("AhAs"), Named("AhKd")}, {}), IsEmpty());
  EXPECT_THAT(RatioManager::GetShowdown({Named("AhAs"), {0, 0}}, {}), IsEmpty());
}

TEST_F(HoldemOddsTest, OwnOddsAreExactAgainstTwoAndFallWithEachFurtherPlayer) {
  const RatioManager manager;
  // Second set on the river loses to the three holdings of kings, which cannot be dealt twice.
  const auto hand = Named("QcQd"), board = Named("KhQs7c4d2h");
  // 45 unseen cards make 990 holdings, and three of them are pairs of kings.
  EXPECT_THAT(manager.GetNoShowdown(hand, board, 2), ElementsAre(987. / 990));
  // Two opponents cannot both hold kings, as only three are left, so their chances to win simply
  // add up.
  EXPECT_THAT(manager.GetNoShowdown(hand, board, 3), ElementsAre(DoubleNear(1 - 2 * 3. / 990, 1e-12)));
  double fewer = 1;
  for (int players = 2; players <= 9; ++players) {
    const double chance = manager.GetNoShowdown(Named("AcJd"), Named("Jh8s3c"), players).at(0);
    EXPECT_TRUE(chance < fewer && chance > 0.25) << players << " players: " << chance;
    fewer = chance;
  }
  // The counting functions below take ids, unlike GetNoShowdown, which takes the table's numbers.
  const auto ids = [](std::string_view names) {
    std::vector<uint8_t> cards;
    for (const Card& card : Card::Cards(names)) cards.push_back(card.id);
    return cards;
  };
  const auto river = ids("KhQs7c4d2h");
  const RatioManager::StreetCount counted =
      RatioManager::NoShowdownCard5({Card("Qc").id, Card("Qd").id}, std::span(river).first<5>());
  EXPECT_EQ(counted.wins, 987);
  EXPECT_EQ(counted.count, 990);
  const auto turn = ids("KhQs7c4d");
  // One card is still to come: 46 rivers, each with 990 holdings for the opponent.
  EXPECT_EQ(RatioManager::NoShowdownCard4({Card("Qc").id, Card("Qd").id}, std::span(turn).first<4>()).count, 46 * 990);
  ExpectError("Out Of Index");
  // Ten players are more than the odds cover: the error is logged and the answer is a single 0. An
  // empty board instead gives an empty list, as the last check shows.
  EXPECT_THAT(manager.GetNoShowdown(hand, board, 10), ElementsAre(0));
  EXPECT_EQ(manager.GetWinRatio3(0.5, 1), 0);
  EXPECT_THAT(manager.GetNoShowdown(hand, {}, 2), IsEmpty());
}

}  // namespace
}  // namespace quellin
