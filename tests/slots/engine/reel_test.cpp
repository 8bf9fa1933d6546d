/*
 * Checks a reel's strip reading, its spin states and the grid of cells it builds. The reel fixture
 * puts ten numbered names on the strip, so a returned name tells the index it was read from. Stops
 * and cascades share one running top index, so the order of calls in that test matters. The grid
 * fixture works on a bare cell manager, which is first built to its total row count and then given
 * coordinates.
 */
#include "engine/scene/scene.h"
#include "slots/engine/reels/reel_normal.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// A reel without a window: enough for its strips and its status.
class ReelTest : public EngineTest {
 protected:
  ReelTest() {
    reel->SetCellCount({1, 3});
    reel->UpdateReelStrips({"N_00", "N_01", "N_02", "N_03", "N_04", "N_05", "N_06", "N_07", "N_08", "N_09"});
  }

  Ref<Reel_Normal> reel = Make<Reel_Normal>();
};

TEST_F(ReelTest, StopsLandTheStripFromTheStopUpwardsAndCascadesReadOnFromThere) {
  // Entries 8, 9 and 10 are read, and 10 wraps to 0 on a strip of ten. The top index ends at (8 +
  // 3) % 10 = 1, where the cascade below reads on.
  reel->SetStopStrips(8, 3);
  EXPECT_EQ(reel->GetStopStrips(), (SymbolStrip{"N_08", "N_09", "N_00"}));
  EXPECT_EQ(reel->TopIndex(), 1);
  EXPECT_EQ(reel->AddCascadeStopStrips(7, 2), (SymbolStrip{"N_01", "N_02"})) << "the argument is not read";
  EXPECT_EQ(reel->TopIndex(), 3);
  // Two new entries refill rows 1 and 2; only row 2's bit is set.
  EXPECT_EQ(reel->AddCascadeRealStopStrips(2, 0b100, "W"), (SymbolStrip{"N_03", "W"}));
  // With several conversions, each is read at this reel's entry, and a later one wins a row both set.
  reel->rid = 1;
  // Reel 1 reads the second mask of a list: W takes rows 1 and 2 (0b110), then S takes row 2
  // (0b100). X's list has no second mask, so it converts nothing here.
  const std::vector<ConvertInfo> infos{ConvertInfo("W", {0b000, 0b110}, eConvertType::Normal),
                                       ConvertInfo("S", {0b011, 0b100}, eConvertType::Normal),
                                       ConvertInfo("X", {0b111}, eConvertType::Normal)};
  EXPECT_EQ(reel->AddCascadeRealStopStrips(2, infos), (SymbolStrip{"W", "S"}));
  reel->ClearStopStrips();
  EXPECT_FALSE(reel->IsReciveStop());
}

TEST_F(ReelTest, ARandomSymbolIsNeverAScatterJackpotBlankOrExcludedName) {
  reel->UpdateReelStrips({"H_01", "S", "BLANK", "J"});
  EXPECT_FALSE(reel->RandomSymbol({"H_01"}));
  EXPECT_EQ(reel->RandomSymbol(), "H_01");
  EXPECT_TRUE(reel->IsCheckScatter);
}

TEST_F(ReelTest, OnlyASpinningReelTakesAQuickStopOrANearMiss) {
  reel->SetReelStatus(Reel::eReelStatus::ready);
  reel->DoSnap();
  EXPECT_EQ(reel->ReelStatus(), Reel::eReelStatus::ready);

  reel->SetReelStatus(Reel::eReelStatus::ready_nearmiss);
  reel->DoStartNearMiss(false, 0);
  EXPECT_EQ(reel->ReelStatus(), Reel::eReelStatus::spin) << "a strip without scatters is released";

  // S_01 counts as a scatter, so the near miss goes ahead this time and takes its spin count from
  // the second argument.
  reel->UpdateReelStrips({"S_01", "N_01"});
  reel->SetReelStatus(Reel::eReelStatus::ready_nearmiss);
  reel->DoStartNearMiss(false, 7);
  EXPECT_EQ(reel->ReelStatus(), Reel::eReelStatus::spin_nearmiss);
  EXPECT_EQ(reel->CurSpinCount(), 7);
  reel->DoSnap();
  EXPECT_EQ(reel->ReelStatus(), Reel::eReelStatus::stop);
  EXPECT_EQ(reel->CurSpinCount(), 0);
}

TEST_F(ReelTest, ADynamicWindowNamesItsResourcesByRowCount) {
  EXPECT_EQ(reel->DynamicKey("H_01"), "H_01");
  reel->m_WindowType = ReelWindow::eWindowType::Dynamic;
  reel->SetCellCount({1, 4});
  EXPECT_EQ(reel->DynamicKey("H_01"), "H_01_4");
}

TEST_F(ReelTest, AGridOfTheSameSizeIsNotBuiltAgainAndOnlyADynamicWindowChangesItsRows) {
  SceneObject::Create("Cells", reel->Object());
  reel->m_templateCell = SceneObject::Create("Cell", Scenes::Dormant()->Holder());
  reel->m_templateCell->AddComponent<Cell>();
  EXPECT_TRUE(Await(reel->BuildWindow(3)));
  const Ref<Cell> first = reel->Cells().front();
  EXPECT_FALSE(Await(reel->BuildWindow(3))) << "the cells and what rests on them stay";
  EXPECT_EQ(reel->Cells().front(), first);
  EXPECT_FALSE(Await(reel->SetDynamicRow(2)));
  reel->m_WindowType = ReelWindow::eWindowType::Dynamic;
  // SetExpandRow must leave the three cells of a dynamic window alone, so the two counted below
  // come from SetDynamicRow.
  EXPECT_FALSE(Await(reel->SetExpandRow(4)));
  EXPECT_TRUE(Await(reel->SetDynamicRow(2)));
  EXPECT_EQ(reel->Cells().size(), 2u);
  EXPECT_EQ(reel->DefaultRowCellCount(), 2);
}

// Cells of a reel with three visible rows, one margin cell above and one below.
class CellGridTest : public EngineTest {
 protected:
  CellGridTest() {
    const Ref<SceneObject> cells = SceneObject::Create("Cells", grid->Object());
    grid->m_templateCell = SceneObject::Create("Cell", Scenes::Dormant()->Holder());
    grid->m_templateCell->AddComponent<Cell>();
    grid->SetCellCount({1, 3});
    grid->m_margin_top = grid->m_margin_bottom = 1;
    (void)cells;
  }

  void Build() {
    Await(grid->Build(grid->TotalRowCount()));
    // Needs the cells that Build has just made. Numbering starts at column 2, and the top margin
    // cell takes row -1, so list index i gets row i - 1: index 2 is (2, 1).
    grid->SetCoordCells(grid->m_ChangeCoordXY, {2, 0}, {1, 1}, {100, 100}, grid->m_CellCount, 0, 0, 1, 1);
  }

  Ref<CellManager> grid = Make<CellManager>();
};

TEST_F(CellGridTest, MarginCellsLieOutsideTheResultRows) {
  Build();
  ASSERT_EQ(grid->Cells().size(), 5u);
  std::vector<std::pair<int, bool>> rows;
  for (const Ref<Cell>& cell : grid->Cells()) rows.emplace_back(cell->Coord().y, cell->IsResultRow());
  EXPECT_EQ(rows, (std::vector<std::pair<int, bool>>{{-1, false}, {0, true}, {1, true}, {2, true}, {3, false}}));
  EXPECT_EQ(grid->FindCell({2, 1}), grid->Cells()[2]);
  EXPECT_EQ(grid->Cells()[2]->CoordString(), "{2,1}");
  EXPECT_FALSE(grid->FindCell({3, 1}));
}

TEST_F(CellGridTest, AnExplicitRangeAndSwappedCoordinatesDecideTheResultRowsByTheGrid) {
  // The range counts grid rows, not list indexes or the stored y. Row 2 is list index 3, behind
  // the top margin. Index 2 is stored swapped as (1, 2), so its y is 2 as well, yet it is no
  // result row because its grid row is 1.
  grid->m_StartLandingCell = grid->m_EndLandingCell = 2;
  grid->m_ChangeCoordXY = true;
  Build();
  EXPECT_TRUE(grid->Cells()[3]->IsResultRow());
  EXPECT_FALSE(grid->Cells()[2]->IsResultRow());
  EXPECT_EQ(grid->Cells()[3]->Coord(), (CellCoord{2, 2}));
  EXPECT_EQ(grid->Cells()[1]->Coord(), (CellCoord{0, 2})) << "stored as (y, x)";
  grid->SetCellCount({1, 0});
  EXPECT_EQ(grid->TotalRowCount(), 0) << "no rows, no margins";
}

TEST_F(CellGridTest, CellsOfOneCoordinateAreEqualAndHashAlike) {
  Build();
  const Ref<Cell> other = Make<Cell>();
  // This cell belongs to no grid and shares only the coordinate. Cells that compare equal must
  // also hash alike, or a hashed container would miss them.
  other->info.coord = {2, 1};
  EXPECT_TRUE(*other == *grid->Cells()[2]);
  EXPECT_EQ(other->HashCode(), grid->Cells()[2]->HashCode());
}

}  // namespace
}  // namespace quellin
