#include <fmt/format.h>
#include <gtest/gtest.h>

#include "slots/rules/client_logic.h"

// Cascade chains, conversions, moving symbols and pictures.
namespace quellin {
namespace {

// Stops where it is told, and keeps every window that it judged.
class Chains : public ClientLogic {
 public:
  using ClientLogic::MakeTurnCascade;
  std::vector<int> stops = {0, 0, 0, 0, 0};
  std::vector<Strips> windows;

 protected:
  std::vector<int> MakeStopIndex(const ReelList&) override { return stops; }
  void TestShowWindow(const Strips& strips) override { windows.push_back(strips); }
};

// Reels 0 to 2 start with N_01 and line 0 crosses the bottom row; everything else is a symbol of its own, so the
// refilled window pays nothing unless a strip says otherwise.
SlotInitData Cascading(std::vector<std::vector<std::string>> starts = {}) {
  SlotInitData data;
  data.width = 5;
  data.height = 3;
  data.betList = {1};
  data.unitTotalbet = 1;
  data.payTable = {{"N_01", {0, 0, 5, 10, 20}}};
  ReelList reels{.reelIdx = 0, .payLines = {{1, 1, 1, 1, 1}}};
  for (int x = 0; x < 5; ++x) {
    std::vector<std::string> strip;
    for (int i = 0; i < 30; ++i) strip.push_back(fmt::format("H_{}{:02}", x, i));
    if (x < 3) strip[0] = "N_01";
    for (size_t i = 0; x < std::ssize(starts) && i < starts[x].size(); ++i) strip[i] = starts[x][i];
    reels.reel.push_back(strip);
  }
  data.reelList.push_back(reels);
  return data;
}

SlotRulesSettings Playing(eGameType type) { return {.windows = {{.sid = 0, .gameType = type}}}; }

TEST(CascadeTest, RefillsTheFreedCellsUntilAStepPaysNothing) {
  Chains rules;
  rules.SetInitData(Cascading());
  rules.SetSettings(Playing(eGameType::Cascade));
  const SlotBetData reply = rules.MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 2u);
  EXPECT_EQ(reply.turn[0].prize, 5);
  EXPECT_EQ(reply.turn[1].stopIdx, (std::vector{3, 3, 3, 3, 3}));
  EXPECT_TRUE(reply.turn[1].hitlines.empty());
  EXPECT_EQ(reply.turn[1].rowCnt, (std::vector{3, 3, 3, 3, 3}));
  // The survivors closed up and one new symbol entered at the top of each of the first three reels.
  EXPECT_EQ(rules.windows[1][0], (std::vector<std::string>{"H_001", "H_002", "H_003"}));
  EXPECT_EQ(rules.windows[1][3], (std::vector<std::string>{"H_300", "H_301", "H_302"}));
  EXPECT_EQ(reply.totalPrize, 5);
}

TEST(CascadeTest, EndsAReverseChainWhenNoWinningCellIsNew) {
  Chains rules;
  rules.SetInitData(Cascading({{}, {}, {}, {}, {"H_400", "H_401", "S_01"}}));
  rules.SetSettings(Playing(eGameType::Cascade_Reverse));
  const SlotBetData reply = rules.MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 2u);
  EXPECT_FALSE(reply.turn[0].isStop);
  // The last step keeps its hits and their prize.
  EXPECT_TRUE(reply.turn[1].isStop);
  EXPECT_EQ(reply.turn[1].prize, 5);
  // The winners and the scatter stayed; all else spun anew.
  EXPECT_EQ(rules.windows[1][0], (std::vector<std::string>{"N_01", "H_003", "H_004"}));
  EXPECT_EQ(rules.windows[1][4][0], "S_01");

  // One more winning cell goes on.
  Chains longer;
  longer.SetInitData(Cascading({{}, {}, {}, {"H_300", "H_301", "H_302", "N_01"}}));
  longer.SetSettings(Playing(eGameType::Cascade_Reverse));
  EXPECT_EQ(longer.MakeSlotBetData().turn.size(), 3u);
}

TEST(CascadeTest, LeavesCellsEmptyInARemainChain) {
  Chains rules;
  rules.SetInitData(Cascading({{"N_01", "N_01", "H_002", "H_003"}, {"N_01", "N_01", "H_102"}, {"N_01", "N_01"}}));
  rules.SetSettings(Playing(eGameType::Cascade_Remain));
  const SlotBetData reply = rules.MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 3u);
  EXPECT_EQ(rules.windows[1][0], (std::vector<std::string>{"N_01", "H_002", ""}));
  EXPECT_EQ(rules.windows[2][0], (std::vector<std::string>{"H_002", "", ""}));
  // Every empty cell counts at every step.
  EXPECT_EQ(reply.turn[1].stopIdx[0], 3);
  EXPECT_EQ(reply.turn[2].stopIdx[0], 4);
  EXPECT_TRUE(reply.turn[2].hitlines.empty());
}

struct ConvertTest : testing::Test {
  ConvertTest() {
    rules.SetInitData(Cascading());
    rules.Chance().Seed(11);
  }
  // Wilds on reels 1 and 3.
  Strips strips{{"N_01", "H_01", "H_02"},
                {"H_03", "W_01", "H_04"},
                {"H_05", "H_06", "H_07"},
                {"W_01", "H_08", "H_09"},
                {"H_10", "H_11", "H_12"}};
  Chains rules;
  SpinResult turn;
};

TEST_F(ConvertTest, FillsTheReelsOfASymbol) {
  const ReelList& reels = rules.Configuration().GetReelList(0);
  struct Case {
    std::vector<int> removeReel;
    std::vector<int> filled;
  };
  for (const Case& c : {Case{{3}, {0, 5, 0, 0, 0}}, Case{{3, 4}, {0, 5, 0, 6, 0}}}) {
    Strips window = strips;
    SpinResult result;
    rules.ForceReelConvert(result, reels, "W_01", window, &c.removeReel);
    ASSERT_EQ(result.convert.size(), 1u);
    EXPECT_EQ(result.convert[0].convertPos, c.filled);
  }
  // A conversion on a filled reel loses those cells, and goes when it has none left.
  turn.AddConvert(ConvertInfo("H_20", {0, 1, 0, 0, 0}, eConvertType::Normal));
  turn.AddConvert(ConvertInfo("H_21", {0, 4, 0, 0, 1}, eConvertType::Normal));
  rules.ForceReelConvert(turn, reels, "W_01", strips, nullptr);
  ASSERT_EQ(turn.convert.size(), 2u);
  EXPECT_EQ(turn.convert[0].convertPos, (std::vector{0, 0, 0, 0, 1}));
  // Reels showing only the wild record nothing more.
  const auto before = turn.convert;
  rules.ForceReelConvert(turn, reels, "W_01", strips, nullptr);
  EXPECT_EQ(turn.convert, before);
}

TEST_F(ConvertTest, ConvertsARandomNumberOfCellsIntoOneEntry) {
  std::set<int> counts;
  for (int i = 0; i < 40; ++i) {
    Strips window{{"N_01", "N_01"}, {"N_01", "H_01"}, {"H_02", "H_03"}, {"H_04", "H_05"}, {"H_06", "H_07"}};
    SpinResult result;
    rules.ForceConvert(result, window, "N", "W_02", eConvertType::Normal, 2, 4, 0);
    ASSERT_EQ(result.convert.size(), 1u);
    int converted = 0;
    for (const auto& reel : window) converted += static_cast<int>(std::ranges::count(reel, "W_02"));
    counts.insert(converted);
    rules.ForceConvert(result, window, "H", "W_02", eConvertType::Normal, 1, 1, 0);
    EXPECT_EQ(result.convert.size(), 1u);
  }
  EXPECT_EQ(counts, (std::set{2, 3}));
}

TEST_F(ConvertTest, FillsAReelByItsIndexWhateverItShowed) {
  // Reel 1 already holds one wild: all three rows are still recorded, with the type asked for.
  rules.ForceReelConvert(turn, strips, 1, "W_01", eConvertType::Reel);
  EXPECT_EQ(strips[1], (std::vector<std::string>{"W_01", "W_01", "W_01"}));
  ASSERT_EQ(turn.convert.size(), 1u);
  EXPECT_EQ(turn.convert[0].convertPos, (std::vector{0, 7, 0, 0, 0}));
  EXPECT_EQ(turn.convert[0].type, eConvertType::Reel);
  EXPECT_EQ(strips[0][1], "H_01");
  // A reel the window does not have changes nothing.
  for (const int rid : {-1, 5}) {
    const Strips before = strips;
    rules.ForceReelConvert(turn, strips, rid, "W_01", eConvertType::Reel);
    EXPECT_EQ(strips, before);
    EXPECT_EQ(turn.convert.size(), 1u);
  }
}

TEST_F(ConvertTest, TheSourceSymbolOfARemoveConversionIsNeverTheRemovedOne) {
  // Every cell but the two H_01 ones holds a wild, so H_01 is the only source there is to pick.
  for (int i = 0; i < 20; ++i) {
    Strips window{{"W_01", "H_01"}, {"W_02", "W_01"}, {"H_01", "W_03"}};
    SpinResult result;
    rules.ForceRemoveConvert(result, window, "W", "S_01", eConvertType::Normal, 5, 5);
    EXPECT_EQ(window, (Strips{{"W_01", "S_01"}, {"W_02", "W_01"}, {"S_01", "W_03"}}));
    ASSERT_EQ(result.convert.size(), 1u);
    EXPECT_EQ(result.convert[0].seq, 0);
  }
}

TEST_F(ConvertTest, StepsMovingSymbolsAndCountsSpinsInARow) {
  const std::vector<InfoMoveSymbol> moving{{eMoveType::Up, "W_01"}, {eMoveType::Left, "N_01"}};
  // The wild on reel 3 row 0 steps up; N_01 on reel 0 would leave the window.
  strips[1][1] = "H_13";
  auto [count, moves] = rules.Move(moving, strips);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].convertPos, (std::vector{0, 0, 0, 2, 0}));

  ClientLogicMove move;
  move.SetMoveSymbols({{eMoveType::Up, "W_01"}});
  std::vector<std::string> seen;
  for (int spin = 0; spin < 5; ++spin) {
    move.CheckMove(5, 3, strips, [&](bool later) { seen.push_back(later ? "later" : "early"); }, {});
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"early", "early", "early", "later", "later"}));
  bool closed = false;
  move.CheckMove(5, 3, {{"H_01"}}, {}, [&] { closed = true; });
  EXPECT_TRUE(closed);
  EXPECT_EQ(move.respinTotalCount, 0);

  // The kept move lands on the next window and is recorded on its turn.
  move.CheckMove(5, 3, strips, {}, {});
  Strips next = strips;
  next[3][1] = "W_01";
  move.MakeStrips(rules, turn, 5, next);
  EXPECT_EQ(next[3][1], "W_01");
  ASSERT_EQ(turn.convert.size(), 2u);
  EXPECT_NE(turn.convert[0].symbolName, "W_01");
  EXPECT_EQ(turn.convert[1].symbolName, "W_01");
}

TEST_F(ConvertTest, LaysPicturesOverTheWindow) {
  ClientLogicPattern pattern;
  pattern.SetPatterns({{{{"X", "W_01", "X", "X", "X"}, {"X", "X", "X", "X", "X"}, {"W_01", "X", "X", "X", "H_09"}}}});
  pattern.SetPattern(0, 0, turn, strips, eConvertType::Normal);
  EXPECT_EQ(strips[1][2], "W_01");
  EXPECT_EQ(strips[0][0], "W_01");
  EXPECT_EQ(strips[2], (std::vector<std::string>{"H_05", "H_06", "H_07"}));
  ASSERT_EQ(turn.convert.size(), 2u);
  EXPECT_EQ(turn.convert[0].convertPos, (std::vector{1, 4, 0, 0, 0}));
  EXPECT_EQ(pattern.GetPattern(0, 0), turn.convert);
}

}  // namespace
}  // namespace quellin
