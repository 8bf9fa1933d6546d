#include "tests/slots/features/triggers_test.h"

namespace quellin {
namespace {

TEST_F(TriggerTest, WinningCellsAreHeldUntilAWinWouldHoldAsManyOrTheWholeWindow) {
  const Ref<TriggerHold> hold = machine->Trigger()->Hold;
  ASSERT_TRUE(hold.As<TriggerHoldWin>());
  machine->end_strips = Grid(3, 3);
  const auto heldAfter = [&](std::vector<int> mask) {
    SetTurn(Turn({0, 0, 0}, 0, 10, {HitLines{.lineIdx = 0, .linePrize = 10, .hitPos = std::move(mask)}}));
    hold->Make(machine);
    return hold->GetHoldCells().size();
  };
  EXPECT_EQ(heldAfter({0b001, 0b001, 0b001}), 3u);
  EXPECT_EQ(machine->getCell({1, 0})->info.HoldCount, 1);
  EXPECT_EQ(heldAfter({0b010, 0b010, 0}), 5u);
  EXPECT_EQ(machine->getCell({1, 0})->info.HoldCount, 1) << "a cell off the line keeps its count";
  EXPECT_TRUE(hold->CheckReel(*machine->getReel(0), *machine) == false);
  EXPECT_EQ(heldAfter({0b100, 0b100, 0b100}), 8u);
  EXPECT_TRUE(hold->CheckReel(*machine->getReel(0), *machine)) << "all three rows of the first reel";
  EXPECT_FALSE(hold->CheckReel(*machine->getReel(2), *machine));

  // A win of as many cells as are held lets every cell go, whichever they are.
  EXPECT_EQ(heldAfter({0b111, 0b111, 0b011}), 0u);
  EXPECT_EQ(machine->getCell({1, 0})->info.HoldCount, 0);
  EXPECT_EQ(heldAfter({0b001, 0, 0}), 1u);
  EXPECT_EQ(heldAfter({0b111, 0b111, 0b111}), 0u) << "the whole window";
  EXPECT_EQ(heldAfter({0b001, 0, 0}), 1u);
  SetTurn(Turn({0, 0, 0}));
  hold->Make(machine);
  EXPECT_EQ(hold->GetHoldCells().size(), 1u) << "a spin without a win changes nothing";
}

TEST_F(TriggerTest, HeldCellsGoWithTheirCountsToTheNextWindowAndShowForASecondAtLeast) {
  const Ref<TriggerHold> hold = machine->Trigger()->Hold;
  machine->end_strips = Grid(3, 3);
  SetTurn(Turn({0, 0, 0}, 0, 10, {HitLines{.lineIdx = 0, .linePrize = 10, .hitPos = {0b001, 0b001, 0}}}));
  hold->Make(machine);
  EXPECT_GE(Play(hold->CreateEffect(machine)), 1.f);
  const Ref<SlotMachine> free = main->GetMachine(10);
  const Ref<TriggerHold> next = free->Trigger()->Hold;
  ASSERT_TRUE(next);
  next->SetPrevInfo(free, *hold->ChangeInfo<CellInfo>());
  EXPECT_FALSE(hold->IsCheck());
  ASSERT_EQ(next->GetHoldCells().size(), 2u);
  EXPECT_EQ(next->GetHoldCells()[1]->Coord(), (GridPos{1, 0}));
  EXPECT_EQ(next->GetHoldCells()[1]->info.HoldCount, 1);
}

TEST_F(TriggerTest, ReleasingOneHeldCellKeepsTheOthersAndLeavesItsCount) {
  const Ref<TriggerHold> hold = machine->Trigger()->Hold;
  machine->end_strips = Grid(3, 3);
  SetTurn(Turn({0, 0, 0}, 0, 10, {HitLines{.lineIdx = 0, .linePrize = 10, .hitPos = {0b001, 0b001, 0}}}));
  hold->Make(machine);
  ASSERT_EQ(hold->GetHoldCells().size(), 2u);
  const Ref<Cell> released = hold->GetHoldCells()[0];
  hold->Remove({2, 2});
  EXPECT_EQ(hold->GetHoldCells().size(), 2u) << "a cell that is not held";
  hold->Remove(released->Coord());
  ASSERT_EQ(hold->GetHoldCells().size(), 1u);
  EXPECT_EQ(hold->GetHoldCells()[0]->Coord(), (GridPos{1, 0}));
  EXPECT_EQ(released->info.HoldCount, 1);
}

TEST_F(TriggerTest, AHeldReelStandsStillAndTheReelsAfterItStopWithoutAGap) {
  std::vector<CellInfo> held;
  for (const Ref<Cell>& cell : machine->getReel(1)->Cells()) {
    if (cell->IsResultRow()) held.push_back(cell->info.Clone());
  }
  machine->Trigger()->Hold->SetPrevInfo(machine, held);
  const std::vector<int> counts = {machine->GetReelSpinCount(0), machine->GetReelSpinCount(1)};
  ASSERT_LT(counts[0], counts[1]);
  machine->SetReelSpinCount(false, true);
  EXPECT_EQ(machine->getReel(1)->ReelStatus(), Reel::eReelStatus::hold);
  EXPECT_EQ(machine->getReel(0)->MaxSpinCount(), counts[0]);
  EXPECT_EQ(machine->getReel(2)->MaxSpinCount(), counts[1]) << "the third reel stops where the second would have";
}

TEST_F(TriggerTest, EachHoldKindDecidesWhatToHoldFromTheShownWindowAndTheWins) {
  const Ref<SceneObject> kinds = Instantiate(LoadTemplate("tests/slots/lines/hold_kinds_fixture"));
  const auto kind = [&](const char* name) { return kinds->Find(name)->GetComponent<TriggerHold>(); };
  const auto shown = [&](SymbolStrips window, std::vector<HitLines> hits = {}) {
    machine->end_strips = std::move(window);
    SetTurn(Turn({0, 0, 0}, 0, hits.empty() ? 0 : 10, std::move(hits)));
  };
  const HitLines bottom{.lineIdx = 0, .linePrize = 10, .hitPos = {0b001, 0b001, 0b001}};

  // After a losing spin the low symbols are held, when at least two show; a win or three scatters let them go.
  const Ref<TriggerHold> lose = kind("Lose");
  shown({{"N_01", "S_01", "H_01"}, {"S_01", "H_02", "H_01"}, {"N_02", "H_02", "W_01"}});
  lose->Make(machine);
  EXPECT_EQ(lose->GetHoldCells().size(), 2u);
  shown({{"N_01", "S_01", "S_01"}, {"S_01", "H_02", "H_01"}, {"N_02", "H_02", "W_01"}});
  lose->Make(machine);
  EXPECT_TRUE(lose->GetHoldCells().empty());
  shown({{"N_01", "H_01", "H_01"}, {"H_01", "H_02", "H_01"}, {"H_02", "H_02", "W_01"}});
  lose->Make(machine);
  EXPECT_TRUE(lose->GetHoldCells().empty()) << "a single low symbol is too few";

  // A winning line with a wild holds its other cells; one without a wild holds nothing.
  const Ref<TriggerHold> wild = kind("WinWild");
  shown(Grid(3, 3, "H_01"), {bottom});
  wild->Make(machine);
  EXPECT_TRUE(wild->GetHoldCells().empty());
  SymbolStrips window = Grid(3, 3, "H_01");
  window[1][0] = "W_01";
  shown(window, {bottom});
  wild->Make(machine);
  EXPECT_EQ(wild->GetHoldCells().size(), 2u);

  // The key must land three times on the reels it counts: two on the first and one on the third.
  const Ref<TriggerHold> keyed = kind("Keyed");
  window = Grid(3, 3);
  window[0] = {"S_01", "S_01", "H_01"};
  window[1][0] = "S_01";
  shown(window);
  keyed->Make(machine);
  EXPECT_TRUE(keyed->GetHoldCells().empty()) << "the key on the middle reel does not count";
  window[2][1] = "S_01";
  shown(window);
  keyed->Make(machine);
  ASSERT_EQ(keyed->GetHoldCells().size(), 1u);
  EXPECT_TRUE(keyed->CheckReel(*machine->getReel(0), *machine)) << "one held cell holds a whole reel";
  EXPECT_FALSE(keyed->CheckReel(*machine->getReel(1), *machine));

  const Ref<TriggerHold> cells = kind("Cells");
  shown(Grid(3, 3, "H_01"));
  cells->Make(machine);
  EXPECT_EQ(cells->GetHoldCells().size(), 9u);
  EXPECT_FALSE(cells->CheckReel(*machine->getReel(0), *machine)) << "held cells never hold their reel";
}

TEST_F(TriggerFormsTest, HeldCellsCountRepeatLandingsPerBetLevelAndTurnIntoTheirSymbolWhenCleared) {
  const Ref<TriggerHoldCell> cells = Form<TriggerHoldCell>("Cells");
  const auto land = [&](std::vector<GridPos> scatters) { LandHeld(cells, std::move(scatters)); };
  // What each held cell of the bet level shows on its counter.
  const auto counters = [&] {
    std::map<std::pair<int, int>, std::string> shown;
    for (const HoldCellInfo& info : *cells->LevelCells()) {
      const Ref<Text> text = info.fx ? info.fx->Object()->GetComponentInChildren<Text>() : nullptr;
      shown[{info.coord.x, info.coord.y}] = text ? text->GetText() : "no counter";
    }
    return shown;
  };
  using Shown = std::map<std::pair<int, int>, std::string>;

  land({{0, 0}});
  EXPECT_EQ(counters(), (Shown{{{0, 0}, ""}}));
  land({{0, 0}, {2, 1}});
  EXPECT_EQ(counters(), (Shown{{{0, 0}, "x2"}, {{2, 1}, ""}}));
  land({{0, 0}});
  EXPECT_EQ(counters(), (Shown{{{0, 0}, "x3"}, {{2, 1}, ""}}));

  // Another bet level holds its own cells; back on the first, its counters show again as they were.
  main->BetLevel = 1;
  cells->ChangeBet(machine);
  EXPECT_TRUE(cells->LevelCells()->empty());
  land({{1, 1}});
  main->BetLevel = 0;
  cells->ChangeBet(machine);
  RunFor(2s);
  EXPECT_EQ(counters(), (Shown{{{0, 0}, "x3"}, {{2, 1}, ""}}));

  // The spin button's clear keeps them until the level's clear action has turned them into wilds.
  cells->Clear();
  EXPECT_EQ(cells->LevelCells()->size(), 2u);
  const std::string otherLevel = machine->getSymbol({1, 1})->m_symbol_name;
  Play(cells->ActionClear(machine));
  EXPECT_EQ(machine->getSymbol({0, 0})->m_symbol_name, "W_01");
  EXPECT_EQ(machine->getSymbol({2, 1})->m_symbol_name, "W_01");
  EXPECT_EQ(machine->getSymbol({1, 1})->m_symbol_name, otherLevel) << "a cell of the other level";
  EXPECT_TRUE(cells->LevelCells()->empty());
  main->BetLevel = 1;
  EXPECT_EQ(cells->LevelCells()->size(), 1u);
}

// The clear turns the cells held as it starts, one every tenth of a second; a landing meanwhile grows the level's list
// under it, and is not among them.
TEST_F(TriggerFormsTest, HeldCellsThatLandWhileTheLevelIsClearedLeaveTheCellsBeingClearedAlone) {
  const Ref<TriggerHoldCell> cells = Form<TriggerHoldCell>("Cells");
  LandHeld(cells, {{0, 0}, {2, 1}});
  ASSERT_EQ(cells->LevelCells()->size(), 2u);
  // Up to its first wait at once: the first cell is under way.
  const Routine clearing = machine->Start(cells->ActionClear(machine));
  LandHeld(cells, {{1, 2}, {0, 2}, {2, 2}});
  ASSERT_TRUE(clearing.IsRunning());
  ASSERT_GT(cells->LevelCells()->size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return !clearing.IsRunning(); }));
  EXPECT_EQ(machine->getSymbol({0, 0})->m_symbol_name, "W_01");
  EXPECT_EQ(machine->getSymbol({2, 1})->m_symbol_name, "W_01");
  for (const GridPos landed : {GridPos{1, 2}, GridPos{0, 2}, GridPos{2, 2}}) {
    EXPECT_NE(machine->getSymbol(landed)->m_symbol_name, "W_01") << landed.x << landed.y;
  }
}

}  // namespace
}  // namespace quellin
