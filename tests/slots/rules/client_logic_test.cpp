/*
 * Feeds hand-built windows and pay tables to the rules' match steps, then checks the hits, prizes
 * and positions that come back. Most cases call one step directly through a subclass, with symbols
 * placed so that the expected prize can be worked out by hand. Others run whole bets or draws,
 * where a fixed seed keeps the random part repeatable. A case that needs other pays or reels calls
 * SetInitData again before the step under test, since the steps read their pays from that data.
 */
#include "slots/rules/client_logic.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "slots/rules/slot_utils.h"
#include "slots/rules/weight_random.h"

namespace quellin {
namespace {

// The steps made reachable, and a hook for the feature-chain case.
class Rules : public ClientLogic {
 public:
  using ClientLogic::_featureCount;
  using ClientLogic::_featureIndex;
  using ClientLogic::CheckMatch;
  using ClientLogic::CheckMatchTotalPrize;
  using ClientLogic::MakeStrips;
  using ClientLogic::MatchAllways;
  using ClientLogic::MatchCluster;
  using ClientLogic::MatchCount;
  using ClientLogic::MatchLeftGroup;
  using ClientLogic::MatchLine;
  using ClientLogic::MatchLink;
  using ClientLogic::MatchMatch;
  using ClientLogic::PlayFeatureGame;
  using ClientLogic::SumTotalPrize;

  // Empty unless a case sets it. LandingNormal must test it first, because calling an empty
  // std::function throws. It receives the object itself so that a plain lambda can reach the
  // exposed feature fields.
  std::function<void(Rules&, SpinResult&, Strips&)> landing;
  // Records the closing call of each turn with its reel index, so a case can check in which order
  // nested turns finished.
  std::vector<std::string> order;

 protected:
  void LandingNormal(SpinResult& result, Strips& strips) override {
    if (landing) landing(*this, result, strips);
  }
  void WinNormal(SpinResult& result) override { order.push_back(fmt::format("win {}", result.reelIdx)); }
  void LoseNormal(SpinResult& result) override { order.push_back(fmt::format("lose {}", result.reelIdx)); }
};

// Five reels of three rows, one bet unit, so that pays are the table's values. Lines: the middle row, the bottom row.
SlotInitData FiveByThree(std::vector<PayList> pays = {{"N_01", {0, 0, 5, 10, 20}},
                                                      {"N_02", {0, 0, 2, 4, 8}},
                                                      {"J_01", {0, 1, 2, 3, 4}},
                                                      {"W_01", {0, 2, 10, 50, 100}}}) {
  // A pay list is indexed by count minus one: {0, 0, 5, 10, 20} pays 5 for three, 10 for four and
  // 20 for five. With a unit of 1 these numbers are the prizes themselves.
  SlotInitData data;
  data.width = 5;
  data.height = 3;
  data.betList = {1, 2};
  data.unitTotalbet = 1;
  data.payTable = std::move(pays);
  std::vector<std::string> strip;
  // N_01 falls on every third cell, and 30 is a multiple of 3, so a three-row cut shows exactly
  // one N_01 and two N_02 wherever it stops, even across the wrap.
  for (int i = 0; i < 30; ++i) strip.push_back(i % 3 ? "N_02" : "N_01");
  for (const int sid : {0, 10}) {
    ReelList reels{.reelIdx = sid, .reel = std::vector(5, strip)};
    // Each entry is a bit mask of rows with bit 0 at the bottom: 1 is the bottom row, 2 the middle
    // and 4 the top. Hit positions use the same masks, so rows 0 and 2 together give 5. No line
    // covers the top row, so a run there pays nothing in line matches.
    reels.payLines = {{2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}};
    data.reelList.push_back(reels);
  }
  return data;
}

// Reels from rows written top first, as a player reads the window.
Strips Window(std::vector<std::vector<std::string>> rows) { return SlotUtils::PrettyStrips(rows, true); }

// GoogleTest builds a new fixture for each case, so turn and hits start empty and changes to the
// rules do not leak from one case to the next.
struct RulesTest : testing::Test {
  RulesTest() {
    rules.SetInitData(FiveByThree());
    rules.Chance().Seed(7);
  }
  // Looked up at each call rather than kept, because cases replace the init data after the
  // constructor has run.
  const ReelList& Base() { return rules.Configuration().GetReelList(0); }

  Rules rules;
  SpinResult turn;
  Hits hits;
};

// The expected share of "b" is 3 / (1 + 3) = 0.75. Over 4000 draws the standard deviation is about
// 0.007, so the 0.03 tolerance leaves more than four of them on either side.
TEST(WeightRandomTest, DrawsByWeight) {
  Random random(3);
  const std::map<std::string, int> table{{"a", 1}, {"b", 3}};
  int bs = 0;
  for (int i = 0; i < 4000; ++i) bs += WeightRandoms::From(table, random).TakeOne() == "b";
  EXPECT_NEAR(bs / 4000.0, 0.75, 0.03);
  // Three edge cases: a weight of zero is not drawn while another weight is positive, a table of
  // zeros falls back to the last entry in sorted order, and a lone entry is the answer.
  const std::map<std::string, int> zero{{"a", 0}, {"b", 5}}, none{{"a", 0}, {"b", 0}}, one{{"c", 7}};
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(WeightRandoms::From(zero, random).TakeOne(), "b");
    EXPECT_EQ(WeightRandoms::From(none, random).TakeOne(), WeightRandom<std::string>::Sort(none).back().first);
    EXPECT_EQ(WeightRandoms::From(one, random).TakeOne(), "c");
  }
}

TEST_F(RulesTest, CutsTheWindowAtTheStopsAndWraps) {
  SlotInitData data = FiveByThree();
  // With an extra strip, the fourth row is filled from that strip and the other three from the
  // reel.
  data.height = 4;
  std::vector<std::string> strip;
  for (int i = 0; i < 20; ++i) strip.push_back(fmt::format("N_{:02}", i));
  data.reelList[0].reel = std::vector(6, strip);
  data.reelList[0].exReel = Strips{{"S_01", "B_01", "B_02", "B_03"}};
  rules.SetInitData(data);
  // The sixth stop belongs to the extra strip. Reel 0 stops at 18 and wraps after 19 to N_00. The
  // extra strip starts at 2, so reel 0 gets entry 2, reel 1 entry 3, and reel 2 entry (2 + 2) % 4
  // = 0, which is S_01.
  turn.stopIdx = {18, 0, 1, 2, 3, 2};
  const Strips strips = rules.MakeStrips(turn, Base());
  ASSERT_EQ(strips.size(), 5u);
  EXPECT_EQ(strips[0], (std::vector<std::string>{"N_18", "N_19", "N_00", "B_02"}));
  // The extra strip is read across the reels, wrapping.
  EXPECT_EQ(strips[1].back(), "B_03");
  EXPECT_EQ(strips[2].back(), "S_01");
}

TEST_F(RulesTest, PaysLinesFromTheLeft) {
  struct Case {
    std::vector<std::string> middle;
    Decimal prize;  // of the middle line; none for no hit
    bool fiveOfKind;
    std::vector<int> hitPos;
  };
  const Case cases[] = {
      {{"W_01", "W_01", "N_01", "N_01", "N_02"}, 10, false, {2, 2, 2, 2}},  // A for 4 beats two wilds
      {{"W_01", "W_01", "W_01", "N_02", "N_01"}, 10, false, {2, 2, 2, 2}},  // three wilds beat B for 4
      {{"N_01", "W_01", "J_01", "N_01", "N_01"}, 0, false, {}},             // a wild stands in for no jackpot symbol
      {{"J_01", "J_01", "W_01", "J_01", "J_01"}, 1, false, {2, 2}},         // nor after them
      {{"N_02", "N_02", "S_01", "N_02", "N_02"}, 0, false, {}},             // a scatter ends the line
      {{"N_01", "N_01", "N_01", "N_01", "N_01"}, 20, true, {2, 2, 2, 2, 2}},
  };
  // The rows above and below alternate N_01 and N_02 without wilds, so the bottom line has no run
  // of its own to pay.
  for (const Case& c : cases) {
    SpinResult result;
    Hits found;
    rules.MatchLine(
        result, Base(),
        Window({{"N_02", "N_01", "N_02", "N_01", "N_02"}, c.middle, {"N_01", "N_02", "N_01", "N_02", "N_01"}}), found,
        "", true);
    std::erase_if(found, [](const HitLines& hit) { return hit.lineIdx != 0; });
    EXPECT_EQ(result.isFiveOfKind, c.fiveOfKind) << c.middle[0];
    // A prize of 0 stands for no hit, so the case must end here, before found[0] is read.
    if (c.prize == 0) {
      EXPECT_TRUE(found.empty()) << c.middle[0] << c.middle[2];
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.middle[0];
    EXPECT_EQ(found[0].linePrize, c.prize);
    EXPECT_EQ(found[0].hitPos, c.hitPos);
  }
}

TEST_F(RulesTest, PaysRightToLeftAndMarksWinsWithoutAPayTable) {
  const Strips strips = Window({{"N_02", "N_02", "N_02", "N_01", "N_02"},
                                {"N_02", "N_01", "N_01", "N_01", "N_01"},
                                {"N_01", "N_02", "N_01", "N_02", "N_01"}});
  // The last argument sets the direction, and false reads from reel 4 towards reel 0. Four N_01
  // pay 10, and the mask of reel 0, which is not part of the run, stays 0.
  rules.MatchLine(turn, Base(), strips, hits, "", false);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].hitPos, (std::vector{0, 2, 2, 2, 2}));
  EXPECT_EQ(hits[0].linePrize, 10);

  // With an empty pay table a run is still reported, with -1 in place of a prize, and
  // CheckMatchTotalPrize must count such a hit as a win although there is no amount to add.
  rules.SetInitData(FiveByThree({}));
  Hits marked;
  SpinResult result;
  rules.MatchLine(result, Base(), strips, marked, "", false);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(std::tie(marked[0].lineIdx, marked[0].linePrize), std::tuple(10, Decimal(-1)));
  EXPECT_TRUE(rules.CheckMatchTotalPrize(result, marked));
}

TEST_F(RulesTest, PaysGroupsOfLowSymbols) {
  rules.SetInitData(FiveByThree({{"ANY_N", {0, 0, 3, 6, 9}}, {"W_01", {0, 0, 0, 0, 0}}}));
  const Strips strips = Window({{"N_02", "N_02", "N_02", "H_01", "N_02"},
                                {"N_01", "W_01", "N_02", "N_03", "H_01"},
                                {"N_01", "N_02", "N_03", "H_01", "N_02"}});
  // Different members of the group count as one run, and the wild joins it. The middle line has
  // N_01, W_01, N_02, N_03, so four pay 6; the bottom line has three before H_01 and pays 3.
  rules.MatchLeftGroup(Base(), strips, hits, {"N_01", "N_02", "N_03"});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(std::tie(hits[0].lineIdx, hits[0].linePrize), std::tuple(0, Decimal(6)));
  EXPECT_EQ(std::tie(hits[1].lineIdx, hits[1].linePrize), std::tuple(1, Decimal(3)));
}

TEST_F(RulesTest, PaysAllWaysIntoOneHit) {
  // N_01 twice on reel 0, once on reel 1, three times on reel 2, not on reel 3: 3 of a kind, six ways.
  const Strips strips{{"N_01", "N_01", "N_02"},
                      {"N_02", "N_01", "H_01"},
                      {"N_01", "N_01", "N_01"},
                      {"N_02", "H_01", "H_01"},
                      {"N_01", "N_01", "N_01"}};
  rules.SetInitData(FiveByThree({{"N_01", {0, 0, 5, 10, 20}}, {"N_02", {0, 0, 0, 4, 8}}}));
  // The ways multiply per reel: 2 x 1 x 3 = 6, times 5 for three of a kind, gives 30. Reel 3
  // breaks the run, so the N_01 cells on reel 4 neither pay nor appear in the masks. N_02 reaches
  // just two reels, which its table pays 0.
  rules.MatchAllways(turn, strips, hits, "");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].lineIdx, -1);
  EXPECT_EQ(hits[0].linePrize, 30);
  EXPECT_EQ(hits[0].hitPos, (std::vector{3, 2, 7, 0, 0}));
}

TEST_F(RulesTest, PaysCountsClustersLinksAndRuns) {
  rules.SetInitData(FiveByThree({{"S_01", {0, 0, 0, 0, 0, 0, 0, 50}}, {"N_01", {0, 0, 4, 8, 16}}}));
  const Strips scattered{{"S_01", "S_01", "N_02"},
                         {"S_01", "S_01", "N_02"},
                         {"S_01", "N_02", "N_02"},
                         {"S_01", "S_01", "N_02"},
                         {"S_01", "N_02", "N_02"}};
  // Position and adjacency do not matter here: 2 + 2 + 1 + 2 + 1 = 8 scatters, and the eighth
  // table entry is 50. The line index is -1 because no pay line is involved.
  rules.MatchCount(turn, scattered, hits, "S", {});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(std::tie(hits[0].lineIdx, hits[0].linePrize), std::tuple(-1, Decimal(50)));
  EXPECT_EQ(hits[0].hitPos, (std::vector{3, 3, 1, 3, 1}));

  // A wild between two groups belongs to both.
  rules.SetInitData(FiveByThree({{"N_01", {0, 0, 4}}, {"N_02", {0, 0, 6}}}));
  Hits clusters;
  const auto paid = rules.MatchCluster(turn,
                                       {{"N_01", "N_01", "H_01"},
                                        {"W_01", "H_02", "H_03"},
                                        {"N_02", "N_02", "H_04"},
                                        {"H_05", "H_06", "H_07"},
                                        {"H_08", "H_09", "H_10"}},
                                       &clusters);
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(clusters[0].hitPos, (std::vector{3, 1, 0, 0, 0}));
  EXPECT_EQ(clusters[1].hitPos, (std::vector{0, 1, 3, 0, 0}));

  // A on reel 0 row 1, on reel 1 rows 0 and 2: two paths of two, each paid.
  rules.SetInitData(FiveByThree({{"N_01", {0, 5}}}));
  Hits links;
  // Both paths are merged into one hit: the prize is 2 x 5 = 10, and the mask 5 on reel 1 joins
  // rows 0 and 2.
  rules.MatchLink({{"H_01", "N_01", "H_02"},
                   {"N_01", "H_03", "N_01"},
                   {"H_04", "H_05", "H_06"},
                   {"H_07", "H_08", "H_09"},
                   {"H_10", "H_11", "H_12"}},
                  links);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].linePrize, 10);
  EXPECT_EQ(links[0].hitPos, (std::vector{2, 5, 0, 0, 0}));

  // A row of three crossing a reel of three pays twice.
  rules.SetInitData(FiveByThree({{"N_01", {0, 0, 7}}}));
  Hits runs;
  // The horizontal run is reported before the vertical one. The cell on reel 1 row 1 belongs to
  // both, so it is set in mask 2 of the first hit and in mask 7 of the second.
  rules.MatchMatch({{"H_01", "N_01", "H_02"},
                    {"N_01", "N_01", "N_01"},
                    {"H_03", "N_01", "H_04"},
                    {"H_05", "H_06", "H_07"},
                    {"H_08", "H_09", "H_10"}},
                   runs);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].hitPos, (std::vector{2, 2, 2, 0, 0}));
  EXPECT_EQ(runs[1].hitPos, (std::vector{0, 7, 0, 0, 0}));
}

TEST_F(RulesTest, ChecksATurnOnceAndAddsToItsPrize) {
  SlotInitData data = FiveByThree();
  rules.SetInitData(data);
  Hits won{{.lineIdx = 0, .linePrize = 3, .hitPos = {2, 2, 2}}};
  EXPECT_TRUE(rules.CheckMatchTotalPrize(turn, won));
  EXPECT_EQ(turn.winType, eWinType::Bigwin);
  Hits more{{.lineIdx = 1, .linePrize = 7}};
  // The second call on the same turn adds 7 to the 3 already there and sets the win type again,
  // while the turn still holds a single hit line.
  EXPECT_TRUE(rules.CheckMatchTotalPrize(turn, more));
  EXPECT_EQ(turn.prize, 10);
  EXPECT_EQ(turn.hitlines.size(), 1u);
  EXPECT_EQ(turn.winType, eWinType::Megawin);
}

TEST_F(RulesTest, PlaysFeatureTurnsDepthFirst) {
  // The hook also runs for the feature turns. Just the base turn sets the count and index, so the
  // nested calls do not start a new chain, and the reply ends at 1 + 3 = 4 turns.
  rules.landing = [](Rules& self, SpinResult& result, Strips&) {
    if (result.reelIdx == 0) {
      result.featureCount = self._featureCount = 3;
      self._featureIndex = kFreeSpinWindow;
    }
    self.PlayFeatureGame(result, result.reelIdx == 0);
  };
  rules.Context().totalUserCoin = 500;
  const SlotBetData reply = rules.MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 4u);
  EXPECT_EQ(reply.turn[0].featureCount, 3);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(reply.turn[i].reelIdx, kFreeSpinWindow);
  // The base turn closes last, after the turns nested in it. The reels are drawn, so it may win or
  // lose; the space before the 0 tells index 0 from a number that merely ends in 0.
  EXPECT_EQ(rules.order.back().substr(rules.order.back().size() - 2), " 0");
  EXPECT_EQ(reply.lastBalance, 500);

  SlotBetData sums;
  SpinResult first, second;
  first.hitlines = {{.linePrize = 5}, {.linePrize = 2.5_dec}};
  second.miniGame = std::vector{SlotMiniGame{.prize = 10}};
  sums.turn = {first, second};
  // The turns' own prize fields are left unset, so the total has to come from the hit lines and
  // the mini game: 5 + 2.5 + 10 = 17.5.
  rules.SumTotalPrize(sums);
  EXPECT_EQ(sums.totalPrize, 17.5_dec);
}

TEST_F(RulesTest, AnswersCannedRepliesInTurn) {
  std::vector<SlotBetData> replies(3);
  for (int i = 0; i < 3; ++i) replies[i].totalPrize = i;
  // An index of 1 picks that one reply, whereas -1 lets the choice vary, so sixty calls must show
  // all three. Distinct prizes of 0, 1 and 2 tell the replies apart.
  rules.SetCannedReplies(replies, 1);
  EXPECT_EQ(rules.GetBetData().totalPrize, 1);
  rules.SetCannedReplies(replies, -1);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) seen.insert(static_cast<int>(rules.GetBetData().totalPrize.ToDouble()));
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(RulesTest, PaysTheBonusStripBySymbolNumber) {
  SlotInitData data = FiveByThree({{"B_04", {12}}});
  data.reelList[0].exReel = Strips{{"B_04", "B_02", "B_09", "BONUS"}};
  data.reelList[0].reel.push_back(data.reelList[0].reel[0]);
  rules.SetInitData(data);
  // Keyed by stop, so repeated draws overwrite each other. The size check must come before the
  // lookups, since operator[] would quietly create a default entry for a stop that was not drawn.
  std::map<int, SlotBonusBetData> byStop;
  for (int i = 0; i < 100; ++i) {
    const SlotBonusBetData bonus = rules.GetBonusBetData();
    byStop[bonus.stopIdx] = bonus;
  }
  ASSERT_EQ(byStop.size(), 4u);
  // B_04 pays 12 from its table entry, B_02 is a blank, and B_09 gives a spin worth 1. BONUS
  // carries no number and still counts as a spin.
  EXPECT_EQ(std::tie(byStop[0].type, byStop[0].value), std::tuple(eBonusBetType::BONUS, Decimal(12)));
  EXPECT_EQ(byStop[1].type, eBonusBetType::BLANK);
  EXPECT_EQ(std::tie(byStop[2].type, byStop[2].value), std::tuple(eBonusBetType::SPIN, Decimal(1)));
  EXPECT_EQ(byStop[3].type, eBonusBetType::SPIN);
}

}  // namespace
}  // namespace quellin
