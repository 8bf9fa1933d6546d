/*
 * Runs the triggers of a slot window against hand-made results and checks what the strips, the
 * cells and the symbols standing over them hold afterwards. Results arrive in one of two ways:
 * `Spin` plays a whole turn from a canned reply, while `SetTurn` or a direct write to
 * `server_landing_strips` feeds one trigger alone. From there `Make` derives
 * `fake_landing_strips`, which the reels land on, and the routines run through `Play` turn the
 * landed symbols into the real ones. `Play` also gives the seconds a routine took, which is how
 * the tests tell a wait from none.
 */
#include "tests/slots/features/triggers_test.h"

namespace quellin {
namespace {

TEST_F(TriggerTest, TheHubFindsOneTriggerOfEachKindBelowItsWindow) {
  const Ref<TriggerMain> hub = machine->Trigger();
  EXPECT_TRUE(hub->Convert && hub->Stack && hub->Move && hub->RealConvert && hub->OpenReel);
  EXPECT_FALSE(hub->SymbolPattern);
  // Its start keeps the hidden and the change symbols out of the random ones.
  EXPECT_EQ(hub->Convert->Settings()[0].removeSymbolNames, (std::vector<std::string>{"W_01", "N_02"}));
  // Asked again, the window gives the same hub, so state set on a trigger through one call is seen
  // through the next.
  EXPECT_EQ(hub, machine->Trigger());
  // Another window has a hub too, but one without a convert trigger: a caller must test the part
  // before using it.
  EXPECT_FALSE(main->GetMachine(20)->Trigger()->Convert);
}

TEST_F(TriggerTest, WildsLandBehindTheirChangeSymbolAndAreRevealedBeforeTheWinIsPaid) {
  // Row 0 shows a wild on every reel: line 3 pays 100.
  const SpinResult turn = Turn({4, 6, 5}, 0, 100, {HitLines{.lineIdx = 2, .linePrize = 100, .hitPos = {1, 1, 1}}});
  // Read before the spin, so the bet is still in it. That is why the expected balance below takes
  // the bet off and then adds the prize of 100.
  const Decimal before = main->TotalUserCoin;
  Spin(Reply({turn}));
  for (int x = 0; x < 3; ++x) {
    // The two strips part here: the reels land on `N_02` while the result keeps `W_01`. The symbol
    // in the cell must match the result once the spin is over.
    EXPECT_EQ(machine->fake_landing_strips[x][0], "N_02") << x;
    EXPECT_EQ(machine->server_landing_strips[x][0], "W_01") << x;
    EXPECT_EQ(machine->getSymbol({x, 0})->m_symbol_name, "W_01") << x;
  }
  // The closing window has to equal the one the configuration gives for these stops, so no change
  // symbol may remain in it.
  EXPECT_EQ(machine->end_strips, WindowOf(main->virtualServer()->Configuration(), turn));
  EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet() + 100);
}

// A formed block is written into the grid by name. Its lowest reel and row become the anchor,
// `B_01_2x2`, and each other cell gets `B_01:` with the anchor's position.
TEST_F(TriggerTest, BigSymbolsAreTheFirstListedSizeThatFits) {
  struct Case {
    std::vector<TriggerSymbolSizeInfo> sizes;
    std::vector<GridPos> block;
    // Just the cells worth checking; a case need not list its whole block.
    std::vector<std::pair<GridPos, std::string>> expected;
  };
  const std::vector<GridPos> square = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  // In the first case the block starts at {1,0}, so {1,1}, {2,0} and {2,1} point to {1,0}. The
  // cell {3,0} would need {3,1}, which is `N_01`, and stays plain. In the third case the 2x2 takes
  // four of the nine cells, which leaves no 3x3 to form and {2,2} on its own.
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
    // Five reels by three rows of `N_01`, larger than the test machine's own window, so the block
    // can have neighbours on both sides.
    SymbolStrips grid = Grid(5, 3);
    for (const GridPos& p : each.block) grid[p.x][p.y] = "B_01";
    TriggerBase::MakeBigSymbol(*machine, each.sizes, grid);
    for (const auto& [p, name] : each.expected) EXPECT_EQ(grid[p.x][p.y], name) << each.sizes.front().size.x;
  }
}

TEST_F(TriggerTest, AFakeBigSymbolShowsItsRealNameInOneCellAndPlainReelSymbolsElsewhere) {
  // As the convert trigger's start leaves it: the hidden symbol is never drawn as a random one.
  TriggerConvertSetting setting{.oriSymbols = {{"W_01", {2, 2}}}, .removeSymbolNames = {"W_01"}};
  // The fake names are drawn at random, so one pass could succeed by luck; twenty make a forbidden
  // name likely to show.
  for (int round = 0; round < 20; ++round) {
    // The setting outlives the round. Emptied here, the count of four below is that of this round
    // alone.
    setting.triggerItems.clear();
    machine->server_landing_strips = Grid(3, 3);
    for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}}) machine->server_landing_strips[p.x][p.y] = "W_01";
    // A copy, so that the names written into `fake` leave the result in `server_landing_strips` as
    // it was.
    SymbolStrips fake = machine->server_landing_strips;
    const Ref<TriggerConvert> convert = machine->Trigger()->Convert;
    // The qualified name calls the base version even where the convert trigger overrides it.
    convert->TriggerBase::MakeTriggerItems(machine, setting, fake);
    ASSERT_EQ(setting.triggerItems.size(), 4u);
    // The first item is the anchor of the block, and it carries the sized name rather than `W_01`.
    EXPECT_EQ(setting.triggerItems.front().symbolName, "W_01_2x2");
    TriggerBase::MakeFakeStrips(*machine, setting, fake);
    int real = 0;
    for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
      const std::string& name = fake[p.x][p.y];
      // Adds one for a cell that shows exactly `W_01`; a sized or pointing name does not count.
      real += name == "W_01";
      // A random symbol may not be a scatter, a jackpot or a blank, since a player would read it
      // as part of the result.
      EXPECT_FALSE(Contains(name, "S") || Contains(name, "J") || name == "BLANK") << name;
    }
    // One of the four cells shows the real name. With `W_01` among the removed names, a random
    // draw cannot add a second.
    EXPECT_EQ(real, 1);
  }
}

// With size 1x1 the match is by substring, so `W_01` also takes in the anchor `W_01_2x2`. A new
// symbol whose name contains an existing one would be matched as well.
TEST_F(TriggerTest, APlainEntryMatchesEveryNameThatContainsIt) {
  TriggerConvertSetting setting{.oriSymbols = {{"W_01", {1, 1}}}};
  SymbolStrips grid = Grid(3, 3);
  grid[0][2] = "W_01_2x2";
  grid[2][1] = "W_01";
  machine->Trigger()->Convert->TriggerBase::MakeTriggerItems(machine, setting, grid);
  ASSERT_EQ(setting.triggerItems.size(), 2u);
  // The items come reel by reel: {0,2} stands before {2,1} although its row is the lower one in
  // the window.
  EXPECT_EQ(setting.triggerItems[0].pos, (GridPos{0, 2}));
  EXPECT_EQ(setting.triggerItems[1].pos, (GridPos{2, 1}));
}

// A mask holds one reel, with bit 0 for row 0. `0b1001` on reel 0 names rows 0 and 3, and row 3 is
// dropped; `0b0010` on reel 1 names row 1. The fourth mask has no reel to go to, which leaves
// {0,0} and {1,1}.
TEST_F(TriggerTest, ConversionMasksThatReachPastTheGridAreLeftOut) {
  SpinResult turn = Turn({0, 0, 0});
  // Row 3 of reel 0 and a fourth reel do not exist on a 3x3 window.
  turn.convert = {ConvertInfo("W_01", {0b1001, 0b0010, 0, 0b0001}, eConvertType::Normal)};
  // Both triggers below take their conversions from this turn, so it has to be set before either
  // is asked for its items.
  SetTurn(turn);
  const SymbolStrips grid = Grid(3, 3);
  const std::vector<GridPos> inside = {{0, 0}, {1, 1}};

  TriggerConvertSetting mystery;
  SymbolStrips fake = grid;
  Make<TriggerMysteryConvert>()->MakeTriggerItems(machine, mystery, fake);
  TriggerConvertSetting pattern;
  // The second trigger starts from the untouched grid, whatever the first wrote into the strips it
  // was given.
  fake = grid;
  Make<TriggerSymbolPattern>()->MakeTriggerItems(machine, pattern, fake);
  // Two triggers with their own `MakeTriggerItems` must agree on the bounds, so both lists are
  // held against the same cells.
  for (const TriggerConvertSetting* setting : {&mystery, &pattern}) {
    std::vector<GridPos> found;
    for (const TriggerSymbolPosInfo& item : setting->triggerItems) found.push_back(item.pos);
    EXPECT_EQ(found, inside);
  }
}

// The trigger on this window is of the kind `Landing`. An update or a clear for another kind
// passes it by, while an update with `None` reaches it.
TEST_F(TriggerTest, AStackTakesTheTurnsCountForItsOwnKindAndWaitsOnlyWhenThereIsOne) {
  const Ref<TriggerStack> stack = machine->Trigger()->Stack;
  SpinResult turn = Turn({0, 0, 0});
  turn.stackCnt = 3;
  SetTurn(turn);
  // The 2 is the wait in seconds. `Accum` is not this trigger's kind, so it neither takes the 3
  // nor waits.
  EXPECT_LT(Play(stack->UpdateStack(machine, eStackType::Accum, 2)), 0.1f);
  EXPECT_EQ(stack->StackCount(), 0);
  stack->ClearStack(machine, eStackType::Accum);
  // With `None` it takes the count of 3 from the turn and then holds for the full two seconds.
  EXPECT_GE(Play(stack->UpdateStack(machine, eStackType::None, 2)), 2.f);
  EXPECT_EQ(stack->StackCount(), 3);
  EXPECT_TRUE(stack->IsMatchStack());
  stack->ClearStack(machine, eStackType::Accum);
  // Clearing a different kind leaves the 3 in place; the next clear, with its own kind, brings it
  // to 0.
  EXPECT_EQ(stack->StackCount(), 3);
  stack->ClearStack(machine, eStackType::Landing);
  EXPECT_EQ(stack->StackCount(), 0);

  turn.stackCnt = 0;
  SetTurn(turn);
  // The kind is right this time, but the turn has a count of 0, and that alone is enough to skip
  // the wait.
  EXPECT_LT(Play(stack->UpdateStack(machine, eStackType::Landing, 2)), 0.1f);
}

TEST_F(TriggerTest, ALandedScatterCountsTowardsTheLandingStack) {
  // Reel 0 from stop 7 shows S_01 in its lowest row.
  SpinResult turn = Turn({7, 0, 0});
  turn.stackCnt = 1;
  // Here the count comes through a whole spin, so this also covers that the flow of the turn calls
  // the trigger at all.
  Spin(Reply({turn}));
  EXPECT_EQ(machine->Trigger()->Stack->StackCount(), 1);
}

TEST_F(TriggerTest, WalkingSymbolsAreFoundWhereTheyLandedAndGoWithASwitchOfWindow) {
  const Ref<TriggerMove> move = machine->Trigger()->Move;
  // The trigger reads the window as it ended, so the three ways a wild can stand there are written
  // into `end_strips`: plain, as an anchor, and as a cell pointing to one.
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
  // The cell at {2,0} is reported at the position it points to, {1,0}. That position is therefore
  // listed twice, once for the anchor and once for the pointing cell, and a reader of the list
  // must expect duplicates.
  EXPECT_EQ(found, (std::vector<GridPos>{{0, 1}, {1, 0}, {1, 0}}));

  const Ref<SlotMachine> free = main->GetMachine(10);
  const Ref<TriggerMove> next = free->Trigger()->Move;
  // Handing the list to the trigger of the next window also takes it from the old one. Three
  // entries arrive, and the old trigger has nothing left to check.
  next->SetPrevInfo(free, *move->ChangeInfo<InfoMoveSymbol>());
  EXPECT_FALSE(move->IsCheck());
  EXPECT_EQ(next->MoveSymbols()->size(), 3u);
}

// The wild's masks cover rows 0 and 1 of reels 0 and 1, which makes a 2x2. `H_01` and `N_02` both
// name {2,2} through `0b100`, and the later `N_02` stays. Its fourth mask lies past the last reel
// and is ignored.
TEST_F(TriggerTest, ReportedConversionsFormBigSymbolsWhereTheSizesFitAndTheLaterEntryWins) {
  const Ref<TriggerRealConvert> real = machine->Trigger()->RealConvert;
  machine->server_landing_strips = Grid(3, 3);
  // Copied before the action, because the trigger keeps the strips from before the conversion as
  // the fake ones, and they are compared below.
  const SymbolStrips before = machine->server_landing_strips;
  const std::vector<ConvertInfo> infos = {ConvertInfo("W_01", {0b011, 0b011, 0}, eConvertType::Lucky),
                                          ConvertInfo("H_01", {0, 0, 0b100}, eConvertType::Lucky),
                                          ConvertInfo("N_02", {0, 0, 0b100, 0b1}, eConvertType::Lucky)};
  Play(real->Action(machine, infos, eActionType::End));
  ASSERT_FALSE(real->Setting().triggerItems.empty());
  EXPECT_EQ(real->Setting().triggerItems.front().pos, (GridPos{0, 0}));
  EXPECT_EQ(machine->fake_landing_strips, before);
  for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    // Only the first four letters are compared, since a cell of the block may hold a sized or a
    // pointing name.
    EXPECT_EQ(machine->getSymbol(p)->m_symbol_name.substr(0, 4), "W_01") << p.x << p.y;
  }
  EXPECT_EQ(machine->getSymbol({2, 2})->m_symbol_name, "N_02");

  // Of a turn's own list, the kinds below `RandomGem` are not this trigger's.
  SpinResult turn = Turn({0, 0, 0});
  turn.convert = {ConvertInfo("W_01", {1, 1, 1}, eConvertType::Normal),
                  ConvertInfo("W_01", {1, 1, 1}, eConvertType::Cell)};
  SetTurn(turn);
  // Called without a list, the action reads the turn's own. Nothing there is for this trigger, and
  // the items of the call above must not survive either.
  Play(real->Action(machine));
  EXPECT_TRUE(real->Setting().triggerItems.empty());
}

TEST_F(TriggerTest, ClosedCellsOfTheSpinningReelsOpen) {
  const Ref<TriggerOpenReel> open = machine->Trigger()->OpenReel;
  // `N_05` is the symbol of a closed cell here. Two cells are closed by hand, on reels 0 and 2.
  machine->convertSymbol({0, 1}, "N_05", "");
  machine->convertSymbol({2, 0}, "N_05", "");
  // With something to open, the routine lasts at least a second.
  EXPECT_GE(Play(open->ShowOpenReel(machine)), 1.f);
  machine->foreachCells([](Cell& cell) { EXPECT_NE(cell.ChildSymbol()->m_symbol_name, "N_05"); });
  // Nothing closed: no wait. Every reel spins here, so none is closed again.
  EXPECT_LT(Play(open->ShowOpenReel(machine)), 0.1f);
  open->HideOpenReel(machine);
  machine->foreachCells([](Cell& cell) { EXPECT_NE(cell.ChildSymbol()->m_symbol_name, "N_05"); });
}

TEST_F(TriggerTest, ABlockOfABigSymbolInTheResultLandsAsOneWhereItFits) {
  const Ref<TriggerBigsymbol> big = machine->Trigger()->Bigsymbol;
  EXPECT_EQ(big->GetSize("H_01"), (GridPos{2, 2}));
  // A symbol without a big form gives the default position, which callers can take as "no size".
  EXPECT_EQ(big->GetSize("N_01"), (GridPos{}));
  machine->server_landing_strips = Grid(3, 3);
  // Four cells make a full 2x2 at {0,0}. The fifth, {2,2}, touches it only at a corner.
  for (const GridPos p : {GridPos{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 2}})
    machine->server_landing_strips[p.x][p.y] = "H_01";
  // Reads the result strips and writes the sized names into the fake ones, which the reels then
  // land on.
  big->Make(machine);
  const SymbolStrips& fake = machine->fake_landing_strips;
  EXPECT_EQ(fake[0][0], "H_01_2x2");
  EXPECT_EQ(fake[1][1], "H_01:{0,0}");
  EXPECT_EQ(fake[2][2], "H_01") << "a lone cell, and a block would reach past the last reel";
  // A cell of a symbol without a size goes over unchanged.
  EXPECT_EQ(fake[2][0], "N_01");
}

TEST_F(TriggerTest, SpinStripsAreMadeOnceAndABigSymbolFillsTheRestOfItsStretch) {
  const Ref<TriggerSpinStrips> convert = machine->Trigger()->SpinStrips;
  const auto sets = convert->MakeStrips(machine);
  ASSERT_EQ(sets->size(), 1u);
  // Compares the handle rather than the strips: the second call has to return the very set made by
  // the first.
  EXPECT_EQ(convert->MakeStrips(machine), sets);
  for (const SymbolStrip& strip : sets->front()) {
    EXPECT_EQ(std::ranges::count(strip, "W_01"), 0) << "the hidden wilds spin as their change symbol";
  }

  for (int round = 0; round < 20; ++round) {
    // Empty names mark a stretch still to be filled, here rows 0 to 2 of three reels.
    SymbolStrips strips = Grid(3, 3, "");
    Make<TriggerSpinStripsBigsymbol>()->Make(machine, 0, 3, strips);
    for (const SymbolStrip& reel : strips) {
      const auto anchor = std::ranges::find(reel, "H_01_2x2");
      // The test before the `+ 1` matters: without an anchor, `anchor` is the end, and stepping
      // past it is undefined. With the anchor in row 1, just row 2 is checked.
      for (auto after = anchor == reel.end() ? reel.end() : anchor + 1; after != reel.end(); ++after) {
        // On a spinning strip the cells after the anchor share one name without braces. The
        // landing strips differ: there the name holds the anchor's position.
        EXPECT_EQ(*after, "H_01:2,2");
      }
      EXPECT_EQ(std::ranges::count(reel, "H_01"), 0) << "a big symbol is never drawn plain";
    }
  }
}

// Reels 1 and 2 are the colossal pair and carry one symbol together, while reel 0 is filled on its
// own. `H_02` is passed as the symbol just shown, so it may not come back.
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
        // For `H_01` this means `H_01_2x2` at {1,0} and `H_01:2,2` in the other five cells. Any
        // other symbol stands plain in all six.
        EXPECT_EQ(strips[x][y], expected) << x << y;
      }
    }
    // The single reel must be filled by the same call; an empty name would be left on the strip.
    EXPECT_TRUE(std::ranges::none_of(strips[0], [](const std::string& name) { return name.empty(); }));
  }
  EXPECT_GT(seen.size(), 1u) << "drawn afresh for every stretch";
}

TEST_F(TriggerFormsTest, ARevealWhileTheReelsSpinStandsOverTheCellsUntilTheSpinEnds) {
  const Ref<TriggerConvert> spinning = Form<TriggerConvert>("Spinning");
  const std::vector<GridPos> wilds = {{0, 1}, {2, 0}};
  // What the cell itself holds, under any symbol standing over it.
  const auto inCell = [&](GridPos p) { return machine->getCell(p)->ChildSymbol()->m_symbol_name; };
  // Puts the window in the state after landing without a spin: wilds in the result, `N_02` on the
  // fake strips, and the cells converted by hand to match.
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
  // The action alone does not reveal anything for this trigger; it just completes what was
  // revealed while the reels turned.
  Play(spinning->Action(machine));
  for (const GridPos p : wilds) EXPECT_EQ(inCell(p), "N_02");

  // Revealed during it, the wilds stand over the cells, and reach them at the spin's end.
  landFakes();
  Play(spinning->ActionIng(machine, false));
  for (const GridPos p : wilds) {
    const Ref<SlotSymbol> over = machine->Overlays()->FindOverlaySymbol(p);
    // Stops the test here when no symbol stands over the cell, as the next line reads its name.
    ASSERT_TRUE(over);
    EXPECT_EQ(over->m_symbol_name, "W_01");
    EXPECT_EQ(inCell(p), "N_02");
  }
  // The same call as before now has a reveal to complete, and it writes the wilds into the cells.
  Play(spinning->Action(machine));
  for (const GridPos p : wilds) EXPECT_EQ(inCell(p), "W_01");
}

TEST_F(TriggerTest, ReportedConversionsDuringTheSpinLandOnTheReelsAndOnlyBigSymbolsWaitForTheEnd) {
  const Ref<TriggerRealConvert> real = machine->Trigger()->RealConvert;
  // Reads the cell past anything standing over it. `getSymbol` gives the standing symbol instead,
  // and the checks below depend on that difference.
  const auto inCell = [&](GridPos p) { return machine->getCell(p)->ChildSymbol()->m_symbol_name; };
  machine->server_landing_strips = Grid(3, 3);
  // Each cell starts as `N_01`, so a cell that still shows it has not been touched by the
  // conversion.
  machine->foreachCells([&](Cell& cell) { machine->convertSymbol(cell.Coord(), "N_01", ""); });
  const std::vector<ConvertInfo> infos = {ConvertInfo("W_01", {0b011, 0b011, 0}, eConvertType::Lucky),
                                          ConvertInfo("H_01", {0, 0, 0b100}, eConvertType::Lucky)};
  Play(real->ActionIng(machine, infos));
  // The plain conversion: the reel lands on it, with the symbol standing over the cell meanwhile.
  EXPECT_EQ(machine->server_landing_strips[2][2], "H_01");
  // The stop strip of the turning reel is changed along with the result. Otherwise the reel would
  // land on the symbol from before the conversion.
  EXPECT_EQ(machine->getReel(2)->GetStopStrips()[2], "H_01");
  EXPECT_EQ(machine->getSymbol({2, 2})->m_symbol_name, "H_01");
  EXPECT_EQ(inCell({2, 2}), "N_01");
  // The 2x2 wild stands over its cells, which take it only at the end of the spin.
  EXPECT_EQ(machine->getSymbol({1, 1})->m_symbol_name, "W_01_2x2");
  // The name seen at {1,1} is that of the block anchored at {0,0}, yet the cell below the anchor
  // is still `N_01`.
  EXPECT_EQ(inCell({0, 0}), "N_01");
  // A plain call rather than a routine: the big symbol is in its cells as soon as it returns.
  real->ActionIngEnd(machine);
  EXPECT_EQ(inCell({0, 0}), "W_01_2x2");
  // A covered cell records its anchor's coordinate, by which the block is known to be one symbol.
  EXPECT_EQ(machine->getCell({1, 1})->info.m_parent_coord, "{0,0}");
  EXPECT_EQ(inCell({2, 2}), "N_01") << "a plain one is the reel's to land";
}

// Without the pauses, every plain conversion of a setting starts at once and nothing waits after them; a formed big
// symbol is still followed by its pause.
TEST_F(TriggerTest, ConversionsWithoutTheirPausesAllStartTogether) {
  const Ref<TriggerRealConvert> real = machine->Trigger()->RealConvert;
  const std::vector<ConvertInfo> plain = {ConvertInfo("H_01", {0b111, 0b111, 0}, eConvertType::Lucky)};
  // Puts strips and cells back to `N_01` each time, so that the timed runs convert the same six
  // cells from the same start.
  const auto convert = [&](const std::vector<ConvertInfo>& infos) {
    machine->server_landing_strips = Grid(3, 3);
    machine->foreachCells([&](Cell& cell) { machine->convertSymbol(cell.Coord(), "N_01", ""); });
    return Play(real->Action(machine, infos, eActionType::End));
  };
  const float paced = convert(plain);
  // Turns off both pauses, the one between conversions and the one after them; the setting stays
  // on the trigger for the runs that follow.
  real->SetConvertDelay(false, false);
  const float together = convert(plain);
  // Six cells: five pauses of 0.1 s between them and 0.5 s after them.
  EXPECT_GE(paced - together, 0.95f);
  // Faster must not mean skipped: with no pause, reels 0 and 1 still have to be converted in full.
  machine->foreachCells([&](Cell& cell) {
    if (cell.Coord().x < 2) EXPECT_EQ(cell.ChildSymbol()->m_symbol_name, "H_01");
  });
  const float big = convert({ConvertInfo("W_01", {0b011, 0b011, 0}, eConvertType::Lucky)});
  // One 2x2 forms and its half second remains, although both pauses are still off.
  EXPECT_GE(big, 0.5f);
  real->SetConvertDelay(true, true);
}

}  // namespace
}  // namespace quellin
