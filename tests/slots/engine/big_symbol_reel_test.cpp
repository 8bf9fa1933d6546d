/*
 * Checks how a big symbol, sent by the server as one row mask per reel, is written into landing
 * strips, spun, given an effect and finally split up. The first tests call the static helpers on
 * plain data. The BigSymbolSpinTest ones put a turn, landing strips and spinning reels into a test
 * machine and then call SetReelsSpin, which the strip, shake and effect checks build on. The last
 * of them places a block in the cells directly and breaks it with ResetBigSymbols. A small test of
 * the child lookup helpers closes the file.
 */
#include "slots/engine/reels/big_symbol_reel.h"

#include "engine/base/format.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/slot_replies.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

// Each entry of masks belongs to one reel, and bit n stands for row n: {0, 6, 6, 0, 0} covers rows
// 1 and 2 of reels 1 and 2.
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
  // The lowest left cell, reel 1 row 1, becomes the anchor and carries the size suffix. The other
  // three cells carry the symbol's name and the anchor's coordinates as {reel,row}. Cells outside
  // the block keep their symbol.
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
  // Masks 3 and 6 start at rows 0 and 1, so the two 2x2 blocks overlap on row 1. The second
  // argument, 1, raises the rows by one, to 1 and 2. The upper block stays at row 2, and the lower
  // one is moved to 2 - 2 = 0 so that both fit. The single shared effect starts at the lower
  // block's row.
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
  // An empty footprint gives -1 for its corner and first reel, and width 0. A negative mask still
  // counts as a covered reel, with width 1 and first reel 1, but has no row, so the corner is {1,
  // -1}.
  for (const Case& each : std::vector<Case>{{{0, 6, 6, 0, 0}, {1, 1}, 2, 1},
                                            {{7, 7, 7, 0, 0}, {0, 0}, 3, 0},
                                            {{0, 0, 0, 0, 0}, {-1, -1}, 0, -1},
                                            {{0, -4, 0, 0, 0}, {1, -1}, 1, 1}}) {
    EXPECT_EQ(BigSymbolReel::GetLeftBottom(each.masks), each.corner);
    EXPECT_EQ(BigSymbolReel::GetWidth(each.masks), each.width);
    EXPECT_EQ(BigSymbolReel::GetFirstReelIndex(each.masks), each.first);
  }
  // 12 is binary 1100, so its lowest set bit is number 2; zero has none and gives -1.
  EXPECT_EQ(BigSymbolReel::FindLowestSetBit(12), 2);
  EXPECT_EQ(BigSymbolReel::FindLowestSetBit(0), -1);
}

TEST(BigSymbolReels, HitsFindTheBlocksWhoseSquareTheyFallIn) {
  const std::vector<ConvertInfo> blocks = {Block(0, "H_01", {0, 6, 6, 0, 0}), Block(1, "W_01", {0, 0, 0, 7, 7})};
  // Two hits in the same block report it once.
  EXPECT_EQ(BigSymbolReel::GetGroupSeq({{2, 2}, {1, 1}}, blocks), std::vector<int>{0});
  // The hit on block 1 comes first in the list, yet the result runs in block order; {0, 0} belongs
  // to no block and adds nothing.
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
    // The landing strips must be there before SetReelsSpin, which writes the block into them;
    // without the block they hold nothing but N_01.
    window->server_landing_strips = SymbolStrips(3, SymbolStrip(3, "N_01"));
    for (int rid = 0; rid < 3; ++rid) window->getReel(rid)->SetReelStatus(Reel::eReelStatus::spin);
  }
};

TEST_F(BigSymbolSpinTest, ABlockRefeedsItsReelInStepAndAReelWithoutAStopStopsWithTheOneBefore) {
  SpinningWithABlock();
  // A copy, because SetReelsSpin replaces the strip and the rebuilt one is compared with this.
  const SymbolStrip strip = window->getReel(0)->SpinStrips();

  window->BigSymbols()->SetReelsSpin(window, false, false);
  EXPECT_TRUE(window->BigSymbols()->IsUsed);
  EXPECT_EQ(window->getReel(0)->GetStopStrips(), (SymbolStrip{"W_01_2x2", "W_01:{0,0}", "N_01"}));
  EXPECT_EQ(window->getReel(1)->GetStopStrips(), (SymbolStrip{"W_01:{0,0}", "W_01:{0,0}", "N_01"}));
  // Reel 1 has no stop, so it shares reel 0's spin count. Reel 2 then takes the count of position
  // 1, not 2, which leaves no gap in the stopping order.
  EXPECT_EQ(window->getReel(1)->CurSpinCount(), window->GetReelSpinCount(0));
  EXPECT_EQ(window->getReel(2)->CurSpinCount(), window->GetReelSpinCount(1));

  // One screen's worth per screen still to spin, every second entry a big one, from the block's row.
  const SymbolStrip& rebuilt = window->getReel(0)->SpinStrips();
  ASSERT_EQ(rebuilt.size(), 3u * window->getReel(0)->MaxSpinCount());
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    // The old strip is repeated from its start when the rebuilt one is longer. Big entries fall on
    // even positions because this block starts at row 0 and is two rows high.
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
  // Without a strip that really changed, the comparison after the reset would pass even if
  // ResetSpinStrips did nothing.
  ASSERT_NE(window->getReel(0)->SpinStrips(), own);
  window->BigSymbols()->ResetSpinStrips(window);
  EXPECT_EQ(window->getReel(0)->SpinStrips(), own);
}

// A block wider than two shakes the window as its reel lands, only when the machine asks for shaking; each reel's
// effect goes as it lands and its entry stays for the shake and the restore.
TEST_F(BigSymbolSpinTest, OnlyAWideBlocksReelShakesTheWindowAndItsEffectEndsWhenItLands) {
  for (const int width : {2, 3}) {
    // The effect is looked up by the block's width, so both widths need a template; the name later
    // tells which one was used.
    main->Resource()->AddTemplate(fmt::format("ufx_bigSymbolReel_{}", width),
                                  SceneObject::Create(fmt::format("ufx_bigSymbolReel_{}", width)));
  }
  ASSERT_TRUE(window->MachineFX());
  const Ref<BigSymbolReel> big = window->BigSymbols();
  // Samples the window's position 0.1 s into a possible shake, then runs another second so that
  // the movement is over before the next measurement.
  const auto shakes = [&](int rid) {
    const Vec3 before = window->Object()->LocalPosition();
    big->ShakeMachine(window, rid);
    RunFor(0.1s);
    const bool moved = window->Object()->LocalPosition() != before;
    RunFor(1s);
    return moved;
  };
  // Mask 3 on two reels makes a 2x2 block and mask 7 on three reels a 3x3 one. The third case is
  // wide enough but has shaking turned off, so neither condition is enough alone.
  for (const auto& [mask, width, shaking] : {std::tuple{3, 2, true}, std::tuple{7, 3, true}, std::tuple{7, 3, false}}) {
    SpinningWithABlock();
    main->slotBetData->turn[0].convert = {Block(0, "W_01", {mask, mask, width == 3 ? mask : 0})};
    big->SetReelsSpin(window, true, shaking);
    RunFor(1s);
    ASSERT_EQ(big->bigSymbolReels.size(), 1u) << width;
    // Held here so that the same object can be checked after the effect has ended.
    const Ref<SceneObject> effect = big->bigSymbolReels[0].effect;
    ASSERT_TRUE(effect && effect->IsActiveInHierarchy()) << width;
    EXPECT_EQ(effect->Name(), fmt::format("ufx_bigSymbolReel_{}", width));

    EXPECT_FALSE(shakes(1)) << "reel 1 has no effect entry";
    EXPECT_EQ(shakes(0), shaking && width > 2) << width << shaking;
    big->EndBigSymbolReelEffect(window, 1);
    EXPECT_TRUE(effect->IsActiveInHierarchy()) << "another reel's landing leaves it";
    big->EndBigSymbolReelEffect(window, 0);
    EXPECT_FALSE(effect->IsActiveInHierarchy()) << width;
    EXPECT_EQ(big->bigSymbolReels.size(), 1u) << "the entry stays";
  }
  // Of a reel's entries, a later one that asks for shaking shakes the window as well as the first.
  big->bigSymbolReels = {{nullptr, 0, false}, {nullptr, 2, true}, {nullptr, 0, true}};
  EXPECT_TRUE(shakes(0));
  big->bigSymbolReels = {{nullptr, 0, false}, {nullptr, 2, true}};
  EXPECT_FALSE(shakes(0)) << "another reel's flag is not this one's";
}

// After a win, a hit big symbol splits into single symbols over its whole footprint, and its cells forget their anchor.
TEST_F(BigSymbolSpinTest, AHitBlockSplitsIntoSingleSymbolsOverItsWholeSquare) {
  SpinResult turn = Turn({3, -1, 5});
  turn.convert = {Block(0, "W_01", {3, 3, 0})};
  main->slotBetData = Reply({turn});
  main->TurnIndex = 0;
  const auto placeBlock = [&] {
    // Clears the whole window first, since this runs twice and the second round must not start
    // from the first one's split symbols.
    window->foreachCells([&](Cell& cell) { window->convertSymbol(cell.Coord(), "N_01", ""); });
    window->convertSymbol({0, 0}, "W_01_2x2", "");
    for (const GridPos child : {GridPos{1, 0}, GridPos{0, 1}, GridPos{1, 1}})
      window->convertSymbol(child, "W_01:{0,0}", "");
    // A fatal assertion leaves just this lambda, so the callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    ASSERT_EQ(window->getCell({1, 1})->info.m_parent_coord, "{0,0}");
    // For a covered cell, getSymbol leads to the anchor's symbol, while ChildSymbol is the cell's
    // own.
    ASSERT_EQ(window->getSymbol({1, 1})->m_symbol_name, "W_01_2x2");
  };

  // Without the turn's record of the block only its anchor is replaced, and the hit cell still forgets the anchor.
  main->slotBetData->turn[0].convert.clear();
  ASSERT_NO_FATAL_FAILURE(placeBlock());
  // The hit is on a covered cell, not the anchor, yet the anchor at {0,0} is the one that becomes
  // a single W_01.
  window->BigSymbols()->ResetBigSymbols(window, {{1, 1}});
  EXPECT_EQ(window->getCell({0, 0})->ChildSymbol()->m_symbol_name, "W_01");
  EXPECT_TRUE(window->getCell({1, 1})->info.m_parent_coord.empty());
  EXPECT_TRUE(window->getCell({1, 1})->ChildSymbol()->m_parent_coord.empty());
  EXPECT_EQ(window->getCell({1, 0})->info.m_parent_coord, "{0,0}") << "a cell not hit keeps it";

  main->slotBetData->turn[0].convert = {Block(0, "W_01", {3, 3, 0})};
  ASSERT_NO_FATAL_FAILURE(placeBlock());
  // With the record back, the one hit at {1,1} splits all four cells of the square. The hit at
  // {2,2} lies outside it and leaves its N_01 alone.
  window->BigSymbols()->ResetBigSymbols(window, {{1, 1}, {2, 2}});
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      const Ref<Cell> cell = window->getCell({x, y});
      EXPECT_EQ(cell->ChildSymbol()->m_symbol_name, x < 2 && y < 2 ? "W_01" : "N_01") << x << "," << y;
      EXPECT_TRUE(cell->info.m_parent_coord.empty()) << x << "," << y;
      EXPECT_EQ(window->getSymbol({x, y}), cell->ChildSymbol()) << x << "," << y;
    }
  }
}

using UtilsTest = EngineTest;

TEST_F(UtilsTest, ChildrenAreFoundByNameOrFirst) {
  const Ref<SceneObject> root = SceneObject::Create("Root");
  const Ref<SceneObject> panel = SceneObject::Create("Panel", root);
  const Ref<Text> title = Make<Text>(panel, "Title");
  const Ref<Text> note = Make<Text>(root, "Note");
  EXPECT_EQ(Utils::FindChild<Text>(root, "Title", true), title);
  EXPECT_FALSE(Utils::FindChild<Text>(root, "Title", false)) << "not among the direct children";
  // An empty name matches the first child that has the component: Panel comes earlier but has no
  // Text, so Note is found.
  EXPECT_EQ(Utils::FindChild<Text>(root, "", false), note);
  EXPECT_EQ(Utils::FindChild(root, "Title", true), title->Object());
  EXPECT_EQ(Utils::ChildCount<Text>(root, true), 2);
}

}  // namespace
}  // namespace quellin
