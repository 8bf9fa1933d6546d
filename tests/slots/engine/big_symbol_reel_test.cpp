#include "slots/engine/reels/big_symbol_reel.h"

#include "engine/text/text.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/slot_replies.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

ConvertInfo Block(int seq, std::string name, std::vector<int> masks) {
  ConvertInfo info;
  info.seq = seq;
  info.symbolName = std::move(name);
  info.convertPos = std::move(masks);
  return info;
}

SymbolStrips Landing(int rows) { return SymbolStrips(5, SymbolStrip(rows, "N_01")); }

TEST(BigSymbolReels, BlockNamesItsAnchorAndEveryCellItCovers) {
  SymbolStrips landing = Landing(3);
  std::vector<BigSymbolReel::EffectInfo> effects;
  BigSymbolReel::ConvertGroup(landing, 0, {Block(0, "H_01", {0, 6, 6, 0, 0})}, 0, effects);
  EXPECT_EQ(landing[1], (SymbolStrip{"N_01", "H_01_2x2", "H_01:{1,1}"}));
  EXPECT_EQ(landing[2], (SymbolStrip{"N_01", "H_01:{1,1}", "H_01:{1,1}"}));
  EXPECT_EQ(landing[0], SymbolStrip(3, "N_01"));
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].rid, 1);
  EXPECT_EQ(effects[0].width, 2);
  EXPECT_EQ(effects[0].row, 1);
}

TEST(BigSymbolReels, BlockBelowAnotherOnItsReelMovesDownUnderItAndSharesOneEffect) {
  SymbolStrips landing = Landing(5);
  const std::vector<ConvertInfo> blocks = {Block(0, "H_02", {0, 3, 3, 0, 0}), Block(1, "H_02", {0, 6, 6, 0, 0})};
  std::vector<BigSymbolReel::EffectInfo> effects;
  for (int seq = 0; seq < 2; ++seq) BigSymbolReel::ConvertGroup(landing, 1, blocks, seq, effects);
  EXPECT_EQ(landing[1][0], "H_02_2x2") << "one row lower than its own, two below the next block";
  EXPECT_EQ(landing[1][2], "H_02_2x2");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].row, 0);
}

TEST(BigSymbolReels, FootprintOfAMask) {
  struct Case {
    std::vector<int> masks;
    GridPos corner;
    int width, first;
  };
  for (const Case& each : std::vector<Case>{{{0, 6, 6, 0, 0}, {1, 1}, 2, 1},
                                            {{7, 7, 7, 0, 0}, {0, 0}, 3, 0},
                                            {{0, 0, 0, 0, 0}, {-1, -1}, 0, -1},
                                            {{0, -4, 0, 0, 0}, {1, -1}, 1, 1}}) {
    EXPECT_EQ(BigSymbolReel::GetLeftBottom(each.masks), each.corner);
    EXPECT_EQ(BigSymbolReel::GetWidth(each.masks), each.width);
    EXPECT_EQ(BigSymbolReel::GetFirstReelIndex(each.masks), each.first);
  }
  EXPECT_EQ(BigSymbolReel::FindLowestSetBit(12), 2);
  EXPECT_EQ(BigSymbolReel::FindLowestSetBit(0), -1);
}

TEST(BigSymbolReels, HitsFindTheBlocksWhoseSquareTheyFallIn) {
  const std::vector<ConvertInfo> blocks = {Block(0, "H_01", {0, 6, 6, 0, 0}), Block(1, "W_01", {0, 0, 0, 7, 7})};
  EXPECT_EQ(BigSymbolReel::GetGroupSeq({{2, 2}, {1, 1}}, blocks), std::vector<int>{0});
  EXPECT_EQ(BigSymbolReel::GetGroupSeq({{4, 0}, {0, 0}, {2, 1}}, blocks), (std::vector<int>{0, 1}));
  EXPECT_TRUE(BigSymbolReel::GetGroupSeq({{0, 2}}, blocks).empty());
}

// The three-reel test machine with a reply in hand whose first turn lands a block.
class BigSymbolSpinTest : public SlotSceneTest {
 protected:
  BigSymbolSpinTest() { Open("tests/slots/lines/Lines-90.scene"); }

  // The reels spin towards a turn whose 2x2 wild covers reels 0 and 1; reel 1 has no stop of its own.
  void SpinningWithABlock() {
    SpinResult turn = Turn({3, -1, 5});
    turn.convert = {Block(0, "W_01", {3, 3, 0})};
    main->slotBetData = Reply({turn});
    main->TurnIndex = 0;
    window->server_landing_strips = SymbolStrips(3, SymbolStrip(3, "N_01"));
    for (int rid = 0; rid < 3; ++rid) window->getReel(rid)->SetReelStatus(Reel::eReelStatus::spin);
  }
};

TEST_F(BigSymbolSpinTest, ABlockRefeedsItsReelInStepAndAReelWithoutAStopStopsWithTheOneBefore) {
  SpinningWithABlock();
  const SymbolStrip strip = window->getReel(0)->SpinStrips();

  window->BigSymbols()->SetReelsSpin(window, false, false);
  EXPECT_TRUE(window->BigSymbols()->IsUsed);
  EXPECT_EQ(window->getReel(0)->GetStopStrips(), (SymbolStrip{"W_01_2x2", "W_01:{0,0}", "N_01"}));
  EXPECT_EQ(window->getReel(1)->GetStopStrips(), (SymbolStrip{"W_01:{0,0}", "W_01:{0,0}", "N_01"}));
  EXPECT_EQ(window->getReel(1)->CurSpinCount(), window->GetReelSpinCount(0));
  EXPECT_EQ(window->getReel(2)->CurSpinCount(), window->GetReelSpinCount(1));

  // One screen's worth per screen still to spin, every second entry a big one, from the block's row.
  const SymbolStrip& rebuilt = window->getReel(0)->SpinStrips();
  ASSERT_EQ(rebuilt.size(), 3u * window->getReel(0)->MaxSpinCount());
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    const std::string& plain = strip[i % strip.size()];
    EXPECT_EQ(rebuilt[i], i % 2 == 0 ? plain + "_2x2" : plain) << i;
  }
  EXPECT_EQ(window->getReel(1)->SpinStrips(), main->virtualServer()->GetSpinStrips(0)[1]) << "only the first reel";
}

// A reel refed for a block's effect takes back its own strip before the win check.
TEST_F(BigSymbolSpinTest, AReelRefedForABlockGetsItsOwnStripBack) {
  SpinningWithABlock();
  const SymbolStrip own = window->getReel(0)->SpinStrips();

  window->BigSymbols()->SetReelsSpin(window, true, false);
  RunFor(1s);
  ASSERT_NE(window->getReel(0)->SpinStrips(), own);
  window->BigSymbols()->ResetSpinStrips(window);
  EXPECT_EQ(window->getReel(0)->SpinStrips(), own);
}

using UtilsTest = EngineTest;

TEST_F(UtilsTest, ChildrenAreFoundByNameOrFirst) {
  const Ref<SceneObject> root = SceneObject::Create("Root");
  const Ref<SceneObject> panel = SceneObject::Create("Panel", root);
  const Ref<Text> title = Make<Text>(panel, "Title");
  const Ref<Text> note = Make<Text>(root, "Note");
  EXPECT_EQ(Utils::FindChild<Text>(root, "Title", true), title);
  EXPECT_FALSE(Utils::FindChild<Text>(root, "Title", false)) << "not among the direct children";
  EXPECT_EQ(Utils::FindChild<Text>(root, "", false), note);
  EXPECT_EQ(Utils::FindChild(root, "Title", true), title->Object());
  EXPECT_EQ(Utils::ChildCount<Text>(root, true), 2);
}

}  // namespace
}  // namespace quellin
