#include <map>
#include <set>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_bigsymbol.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_move.h"
#include "slots/features/triggers/trigger_open_reel.h"
#include "slots/features/triggers/trigger_real_convert.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/triggers/trigger_symbol_pattern.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/engine_test.h"
#include "tests/support/slot_replies.h"

namespace quellin {
namespace {

// The three-reel test machine with a convert, a stack and a move trigger on its base window.
class TriggerTest : public EngineTest {
 protected:
  TriggerTest() {
    Await(LoadAllTables());
    LoadSceneNow("tests/slots/lines/Triggers-90.scene");
    EXPECT_TRUE(RunUntil([&] {
      main = Scenes::FindComponent<SlotMain>();
      return main && main->IsConnect() && main->curMachine && main->curMachine->GetCurrState() == eState::Idle;
    }));
    machine = main->curMachine;
  }

  void Spin(SlotBetData reply) {
    reply.lastBalance = main->TotalUserCoin - main->TotalBet();
    main->virtualServer()->Logic()->SetCannedReplies({std::move(reply)}, 0);
    main->OnClickSpinButton();
    ASSERT_TRUE(RunUntil(
        [&] {
          return main->curMachine->sid == 0 && main->curMachine->GetCurrState() == eState::Idle &&
                 !main->curMachine->IsPlayToMachine();
        },
        120s));
  }

  // The turn the triggers read, as if its reply had just come.
  void SetTurn(SpinResult turn) {
    main->slotBetData = Reply({std::move(turn)});
    main->TurnIndex = 0;
  }

  // Steps the routine to its end; the seconds it took.
  float Play(Routine routine) {
    const double start = Time::Now();
    const Routine running = machine->Start(std::move(routine));
    EXPECT_TRUE(RunUntil([&] { return !running.IsRunning(); }));
    return static_cast<float>(Time::Now() - start);
  }

  Ref<SlotMain> main;
  Ref<SlotMachine> machine;
};

SymbolStrips Grid(int reels, int rows, std::string fill = "N_01") {
  return SymbolStrips(reels, SymbolStrip(rows, fill));
}

TEST_F(TriggerTest, TheHubFindsOneTriggerOfEachKindBelowItsWindow) {
  const Ref<TriggerMain> hub = machine->Trigger();
  EXPECT_TRUE(hub->Convert && hub->Stack && hub->Move && hub->RealConvert && hub->OpenReel);
  EXPECT_FALSE(hub->SymbolPattern);
  // Its start keeps the hidden and the change symbols out of the random ones.
  EXPECT_EQ(hub->Convert->Settings()[0].removeSymbolNames, (std::vector<std::string>{"W_01", "N_02"}));
  EXPECT_EQ(hub, machine->Trigger());
  EXPECT_FALSE(main->GetMachine(20)->Trigger()->Convert);
}

TEST_F(TriggerTest, WildsLandBehindTheirChangeSymbolAndAreRevealedBeforeTheWinIsPaid) {
  // Row 0 shows a wild on every reel: line 3 pays 100.
  const SpinResult turn = Turn({4, 6, 5}, 0, 100, {HitLines{.lineIdx = 2, .linePrize = 100, .hitPos = {1, 1, 1}}});
  const Decimal before = main->TotalUserCoin;
  Spin(Reply({turn}));
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(machine->fake_landing_strips[x][0], "N_02") << x;
    EXPECT_EQ(machine->server_landing_strips[x][0], "W_01") << x;
    EXPECT_EQ(machine->getSymbol({x, 0})->m_symbol_name, "W_01") << x;
  }
  EXPECT_EQ(machine->end_strips, WindowOf(main->virtualServer()->Configuration(), turn));
  EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet() + 100);
}

TEST_F(TriggerTest, BigSymbolsAreTheFirstListedSizeThatFits) {
  struct Case {
    std::vector<TriggerSymbolSizeInfo> sizes;
    std::vector<GridPos> block;
    std::vector<std::pair<GridPos, std::string>> expected;
  };
  const std::vector<GridPos> square = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  const Case cases[] = {
      // A 2x2 block with a third cell beside it that completes no other.
      {{{"B_01", {2, 2}}},
       {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}},
       {{{1, 0}, "B_01_2x2"},
        {{1, 1}, "B_01:{1,0}"},
        {{2, 0}, "B_01:{1,0}"},
        {{2, 1}, "B_01:{1,0}"},
        {{3, 0}, "B_01"}}},
      {{{"B_01", {3, 3}}, {"B_01", {2, 2}}}, square, {{{0, 0}, "B_01_3x3"}, {{2, 2}, "B_01:{0,0}"}}},
      // Listed first, the smaller size cuts the block.
      {{{"B_01", {2, 2}}, {"B_01", {3, 3}}}, square, {{{0, 0}, "B_01_2x2"}, {{1, 1}, "B_01:{0,0}"}, {{2, 2}, "B_01"}}},
      // A 1x1 entry forms nothing.
      {{{"B_01", {1, 1}}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {{{0, 0}, "B_01"}, {{1, 1}, "B_01"}}},
  };
  for (const Case& each : cases) {
    SymbolStrips grid = Grid(5, 3);
    for (const GridPos& p : each.block) grid[p.x][p.y] = "B_01";
    TriggerBase::MakeBigSymbol(*machine, each.sizes, grid);
    for (const auto& [p, name] : each.expected) EXPECT_EQ(grid[p.x][p.y], name) << each.sizes.front().size.x;
  }
}

TEST_F(TriggerTest, AFakeBigSymbolShowsItsRealNameInOneCellAndPlainReelSymbolsElsewhere) {
  // As the convert trigger's start leaves it: the hidden symbol is never drawn as a random one.
  TriggerConvertSetting setting{.oriSymbols = {{"W_01", {2, 2}}}, .removeSymbolNames = {"W_01"}};
  for (int round = 0; round < 20; ++round) {
    setting.triggerItems.clear();
    machine->server_landing_strips = Grid(3, 3);
    for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}}) machine->server_landing_strips[p.x][p.y] = "W_01";
    SymbolStrips fake = machine->server_landing_strips;
    const Ref<TriggerConvert> convert = machine->Trigger()->Convert;
    convert->TriggerBase::MakeTriggerItems(machine, setting, fake);
    ASSERT_EQ(setting.triggerItems.size(), 4u);
    EXPECT_EQ(setting.triggerItems.front().symbolName, "W_01_2x2");
    TriggerBase::MakeFakeStrips(*machine, setting, fake);
    int real = 0;
    for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
      const std::string& name = fake[p.x][p.y];
      real += name == "W_01";
      EXPECT_FALSE(Contains(name, "S") || Contains(name, "J") || name == "BLANK") << name;
    }
    EXPECT_EQ(real, 1);
  }
}

TEST_F(TriggerTest, APlainEntryMatchesEveryNameThatContainsIt) {
  TriggerConvertSetting setting{.oriSymbols = {{"W_01", {1, 1}}}};
  SymbolStrips grid = Grid(3, 3);
  grid[0][2] = "W_01_2x2";
  grid[2][1] = "W_01";
  machine->Trigger()->Convert->TriggerBase::MakeTriggerItems(machine, setting, grid);
  ASSERT_EQ(setting.triggerItems.size(), 2u);
  EXPECT_EQ(setting.triggerItems[0].pos, (GridPos{0, 2}));
  EXPECT_EQ(setting.triggerItems[1].pos, (GridPos{2, 1}));
}

TEST_F(TriggerTest, ConversionMasksThatReachPastTheGridAreLeftOut) {
  SpinResult turn = Turn({0, 0, 0});
  // Row 3 of reel 0 and a fourth reel do not exist on a 3x3 window.
  turn.convert = {ConvertInfo("W_01", {0b1001, 0b0010, 0, 0b0001}, eConvertType::Normal)};
  SetTurn(turn);
  const SymbolStrips grid = Grid(3, 3);
  const std::vector<GridPos> inside = {{0, 0}, {1, 1}};

  TriggerConvertSetting mystery;
  SymbolStrips fake = grid;
  Make<TriggerMysteryConvert>()->MakeTriggerItems(machine, mystery, fake);
  TriggerConvertSetting pattern;
  fake = grid;
  Make<TriggerSymbolPattern>()->MakeTriggerItems(machine, pattern, fake);
  for (const TriggerConvertSetting* setting : {&mystery, &pattern}) {
    std::vector<GridPos> found;
    for (const TriggerSymbolPosInfo& item : setting->triggerItems) found.push_back(item.pos);
    EXPECT_EQ(found, inside);
  }
}

TEST_F(TriggerTest, AStackTakesTheTurnsCountForItsOwnKindAndWaitsOnlyWhenThereIsOne) {
  const Ref<TriggerStack> stack = machine->Trigger()->Stack;
  SpinResult turn = Turn({0, 0, 0});
  turn.stackCnt = 3;
  SetTurn(turn);
  EXPECT_LT(Play(stack->UpdateStack(machine, eStackType::Accum, 2)), 0.1f);
  EXPECT_EQ(stack->StackCount(), 0);
  stack->ClearStack(machine, eStackType::Accum);
  EXPECT_GE(Play(stack->UpdateStack(machine, eStackType::None, 2)), 2.f);
  EXPECT_EQ(stack->StackCount(), 3);
  EXPECT_TRUE(stack->IsMatchStack());
  stack->ClearStack(machine, eStackType::Accum);
  EXPECT_EQ(stack->StackCount(), 3);
  stack->ClearStack(machine, eStackType::Landing);
  EXPECT_EQ(stack->StackCount(), 0);

  turn.stackCnt = 0;
  SetTurn(turn);
  EXPECT_LT(Play(stack->UpdateStack(machine, eStackType::Landing, 2)), 0.1f);
}

TEST_F(TriggerTest, ALandedScatterCountsTowardsTheLandingStack) {
  // Reel 0 from stop 7 shows S_01 in its lowest row.
  SpinResult turn = Turn({7, 0, 0});
  turn.stackCnt = 1;
  Spin(Reply({turn}));
  EXPECT_EQ(machine->Trigger()->Stack->StackCount(), 1);
}

TEST_F(TriggerTest, WalkingSymbolsAreFoundWhereTheyLandedAndGoWithASwitchOfWindow) {
  const Ref<TriggerMove> move = machine->Trigger()->Move;
  machine->end_strips = Grid(3, 3);
  machine->end_strips[0][1] = "W_01";
  machine->end_strips[1][0] = "W_01_2x2";
  machine->end_strips[2][0] = "W_01:{1,0}";
  move->Make(machine);
  ASSERT_TRUE(move->IsCheck());
  std::vector<GridPos> found;
  for (const InfoMoveSymbol& each : *move->MoveSymbols()) {
    EXPECT_EQ(each.type, eMoveType::Right);
    found.push_back(each.pos);
  }
  EXPECT_EQ(found, (std::vector<GridPos>{{0, 1}, {1, 0}, {1, 0}}));

  const Ref<SlotMachine> free = main->GetMachine(10);
  const Ref<TriggerMove> next = free->Trigger()->Move;
  next->SetPrevInfo(free, *move->ChangeInfo<InfoMoveSymbol>());
  EXPECT_FALSE(move->IsCheck());
  EXPECT_EQ(next->MoveSymbols()->size(), 3u);
}

TEST_F(TriggerTest, ReportedConversionsFormBigSymbolsWhereTheSizesFitAndTheLaterEntryWins) {
  const Ref<TriggerRealConvert> real = machine->Trigger()->RealConvert;
  machine->server_landing_strips = Grid(3, 3);
  const SymbolStrips before = machine->server_landing_strips;
  const std::vector<ConvertInfo> infos = {ConvertInfo("W_01", {0b011, 0b011, 0}, eConvertType::Lucky),
                                          ConvertInfo("H_01", {0, 0, 0b100}, eConvertType::Lucky),
                                          ConvertInfo("N_02", {0, 0, 0b100, 0b1}, eConvertType::Lucky)};
  Play(real->Action(machine, infos, eActionType::End));
  ASSERT_FALSE(real->Setting().triggerItems.empty());
  EXPECT_EQ(real->Setting().triggerItems.front().pos, (GridPos{0, 0}));
  EXPECT_EQ(machine->fake_landing_strips, before);
  for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    EXPECT_EQ(machine->getSymbol(p)->m_symbol_name.substr(0, 4), "W_01") << p.x << p.y;
  }
  EXPECT_EQ(machine->getSymbol({2, 2})->m_symbol_name, "N_02");

  // Of a turn's own list, the kinds below `RandomGem` are not this trigger's.
  SpinResult turn = Turn({0, 0, 0});
  turn.convert = {ConvertInfo("W_01", {1, 1, 1}, eConvertType::Normal),
                  ConvertInfo("W_01", {1, 1, 1}, eConvertType::Cell)};
  SetTurn(turn);
  Play(real->Action(machine));
  EXPECT_TRUE(real->Setting().triggerItems.empty());
}

TEST_F(TriggerTest, ClosedCellsOfTheSpinningReelsOpen) {
  const Ref<TriggerOpenReel> open = machine->Trigger()->OpenReel;
  machine->convertSymbol({0, 1}, "N_05", "");
  machine->convertSymbol({2, 0}, "N_05", "");
  EXPECT_GE(Play(open->ShowOpenReel(machine)), 1.f);
  machine->foreachCells([](Cell& cell) { EXPECT_NE(cell.ChildSymbol()->m_symbol_name, "N_05"); });
  // Nothing closed: no wait. Every reel spins here, so none is closed again.
  EXPECT_LT(Play(open->ShowOpenReel(machine)), 0.1f);
  open->HideOpenReel(machine);
  machine->foreachCells([](Cell& cell) { EXPECT_NE(cell.ChildSymbol()->m_symbol_name, "N_05"); });
}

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

TEST_F(TriggerTest, ABlockOfABigSymbolInTheResultLandsAsOneWhereItFits) {
  const Ref<TriggerBigsymbol> big = machine->Trigger()->Bigsymbol;
  EXPECT_EQ(big->GetSize("H_01"), (GridPos{2, 2}));
  EXPECT_EQ(big->GetSize("N_01"), (GridPos{}));
  machine->server_landing_strips = Grid(3, 3);
  for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 2}})
    machine->server_landing_strips[p.x][p.y] = "H_01";
  big->Make(machine);
  const SymbolStrips& fake = machine->fake_landing_strips;
  EXPECT_EQ(fake[0][0], "H_01_2x2");
  EXPECT_EQ(fake[1][1], "H_01:{0,0}");
  EXPECT_EQ(fake[2][2], "H_01") << "a lone cell, and a block would reach past the last reel";
  EXPECT_EQ(fake[2][0], "N_01");
}

TEST_F(TriggerTest, SpinStripsAreMadeOnceAndABigSymbolFillsTheRestOfItsStretch) {
  const Ref<TriggerSpinStrips> convert = machine->Trigger()->SpinStrips;
  const auto sets = convert->MakeStrips(machine);
  ASSERT_EQ(sets->size(), 1u);
  EXPECT_EQ(convert->MakeStrips(machine), sets);
  for (const SymbolStrip& strip : sets->front()) {
    EXPECT_EQ(std::ranges::count(strip, "W_01"), 0) << "the hidden wilds spin as their change symbol";
  }

  for (int round = 0; round < 20; ++round) {
    SymbolStrips strips = Grid(3, 3, "");
    Make<TriggerSpinStripsBigsymbol>()->Make(machine, 0, 3, strips);
    for (const SymbolStrip& reel : strips) {
      const auto anchor = std::ranges::find(reel, "H_01_2x2");
      for (auto after = anchor == reel.end() ? reel.end() : anchor + 1; after != reel.end(); ++after) {
        EXPECT_EQ(*after, "H_01:2,2");
      }
      EXPECT_EQ(std::ranges::count(reel, "H_01"), 0) << "a big symbol is never drawn plain";
    }
  }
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

// The triggers of the forms fixture, which no window of the test machine carries.
class TriggerFormsTest : public TriggerTest {
 protected:
  template <class T>
  Ref<T> Form(const char* name) {
    return m_forms->Find(name)->GetComponent<T>();
  }

  // A spin that stops with scatters at `scatters`, which the held cells' trigger takes in.
  void LandHeld(Ref<TriggerHoldCell> cells, std::vector<GridPos> scatters) {
    machine->end_strips = Grid(3, 3);
    for (const GridPos p : scatters) machine->end_strips[p.x][p.y] = "S_01";
    cells->Make(machine);
    Play(cells->Action(machine));
  }

  Ref<SceneObject> m_forms = Instantiate(LoadTemplate("tests/slots/lines/trigger_forms_fixture"));
};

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

TEST_F(TriggerFormsTest, AColossalSymbolRunsDownBothColossalReelsAndIsNeverTheOneJustShown) {
  const Ref<TriggerSpinStripsColossal> colossal = Form<TriggerSpinStripsColossal>("Colossal");
  std::set<std::string> seen;
  for (int round = 0; round < 40; ++round) {
    SymbolStrips strips = Grid(3, 3, "");
    const std::string symbol = colossal->Make(machine, "H_02", 0, 3, strips);
    ASSERT_FALSE(symbol.empty());
    EXPECT_NE(symbol, "H_02");
    seen.insert(symbol);
    for (int x = 1; x < 3; ++x) {
      for (int y = 0; y < 3; ++y) {
        // A sized symbol has one anchor, in the first cell of the first colossal reel.
        const std::string expected = symbol != "H_01" ? symbol : x == 1 && y == 0 ? "H_01_2x2" : "H_01:2,2";
        EXPECT_EQ(strips[x][y], expected) << x << y;
      }
    }
    EXPECT_TRUE(std::ranges::none_of(strips[0], [](const std::string& name) { return name.empty(); }));
  }
  EXPECT_GT(seen.size(), 1u) << "drawn afresh for every stretch";
}

TEST_F(TriggerFormsTest, ARevealWhileTheReelsSpinStandsOverTheCellsUntilTheSpinEnds) {
  const Ref<TriggerConvert> spinning = Form<TriggerConvert>("Spinning");
  const std::vector<GridPos> wilds = {{0, 1}, {2, 0}};
  // What the cell itself holds, under any symbol standing over it.
  const auto inCell = [&](GridPos p) { return machine->getCell(p)->ChildSymbol()->m_symbol_name; };
  const auto landFakes = [&] {
    machine->server_landing_strips = Grid(3, 3);
    for (const GridPos p : wilds) machine->server_landing_strips[p.x][p.y] = "W_01";
    spinning->Make(machine);
    for (const GridPos p : wilds) {
      EXPECT_EQ(machine->fake_landing_strips[p.x][p.y], "N_02");
      machine->convertSymbol(p, "N_02", "");
    }
  };

  // Not revealed during the spin, the cells keep the symbols they landed on.
  landFakes();
  Play(spinning->Action(machine));
  for (const GridPos p : wilds) EXPECT_EQ(inCell(p), "N_02");

  // Revealed during it, the wilds stand over the cells, and reach them at the spin's end.
  landFakes();
  Play(spinning->ActionIng(machine, false));
  for (const GridPos p : wilds) {
    const Ref<SlotSymbol> over = machine->Overlays()->FindOverlaySymbol(p);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->m_symbol_name, "W_01");
    EXPECT_EQ(inCell(p), "N_02");
  }
  Play(spinning->Action(machine));
  for (const GridPos p : wilds) EXPECT_EQ(inCell(p), "W_01");
}

TEST_F(TriggerTest, ReportedConversionsDuringTheSpinLandOnTheReelsAndOnlyBigSymbolsWaitForTheEnd) {
  const Ref<TriggerRealConvert> real = machine->Trigger()->RealConvert;
  const auto inCell = [&](GridPos p) { return machine->getCell(p)->ChildSymbol()->m_symbol_name; };
  machine->server_landing_strips = Grid(3, 3);
  machine->foreachCells([&](Cell& cell) { machine->convertSymbol(cell.Coord(), "N_01", ""); });
  const std::vector<ConvertInfo> infos = {ConvertInfo("W_01", {0b011, 0b011, 0}, eConvertType::Lucky),
                                          ConvertInfo("H_01", {0, 0, 0b100}, eConvertType::Lucky)};
  Play(real->ActionIng(machine, infos));
  // The plain conversion: the reel lands on it, with the symbol standing over the cell meanwhile.
  EXPECT_EQ(machine->server_landing_strips[2][2], "H_01");
  EXPECT_EQ(machine->getReel(2)->GetStopStrips()[2], "H_01");
  EXPECT_EQ(machine->getSymbol({2, 2})->m_symbol_name, "H_01");
  EXPECT_EQ(inCell({2, 2}), "N_01");
  // The 2x2 wild stands over its cells, which take it only at the end of the spin.
  EXPECT_EQ(machine->getSymbol({1, 1})->m_symbol_name, "W_01_2x2");
  EXPECT_EQ(inCell({0, 0}), "N_01");
  real->ActionIngEnd(machine);
  EXPECT_EQ(inCell({0, 0}), "W_01_2x2");
  EXPECT_EQ(machine->getCell({1, 1})->info.m_parent_coord, "{0,0}");
  EXPECT_EQ(inCell({2, 2}), "N_01") << "a plain one is the reel's to land";
}

// Without the pauses, every plain conversion of a setting starts at once and nothing waits after them; a formed big
// symbol is still followed by its pause.
TEST_F(TriggerTest, ConversionsWithoutTheirPausesAllStartTogether) {
  const Ref<TriggerRealConvert> real = machine->Trigger()->RealConvert;
  const std::vector<ConvertInfo> plain = {ConvertInfo("H_01", {0b111, 0b111, 0}, eConvertType::Lucky)};
  const auto convert = [&](const std::vector<ConvertInfo>& infos) {
    machine->server_landing_strips = Grid(3, 3);
    machine->foreachCells([&](Cell& cell) { machine->convertSymbol(cell.Coord(), "N_01", ""); });
    return Play(real->Action(machine, infos, eActionType::End));
  };
  const float paced = convert(plain);
  real->SetConvertDelay(false, false);
  const float together = convert(plain);
  // Six cells: five pauses of 0.1 s between them and 0.5 s after them.
  EXPECT_GE(paced - together, 0.95f);
  machine->foreachCells([&](Cell& cell) {
    if (cell.Coord().x < 2) EXPECT_EQ(cell.ChildSymbol()->m_symbol_name, "H_01");
  });
  const float big = convert({ConvertInfo("W_01", {0b011, 0b011, 0}, eConvertType::Lucky)});
  EXPECT_GE(big, 0.5f);
  real->SetConvertDelay(true, true);
}

}  // namespace
}  // namespace quellin
