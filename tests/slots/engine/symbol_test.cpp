/*
 * Checks the symbols of one test machine together with what is laid over them: values and win
 * texts, overlays, effects, paylines, moves and depth layers. The fixture opens the scene and
 * picks reel 1, and a test then either adds symbols straight to that reel or replaces the one on a
 * cell. A coin's value comes from its name and the bet, while something that stands in for the
 * coin copies the value and win text it has at that moment. The depth test needs no machine and
 * builds its layers by hand.
 */
#include "slots/engine/symbols/symbol.h"

#include "core/text/amounts.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/symbols/symbol_bet_text.h"
#include "slots/engine/symbols/symbol_depth_manager.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

// The symbols of the three-reel test machine, whose B_ coins share one template with a value and a win text.
class SymbolTest : public SlotSceneTest {
 protected:
  // The window comes from the opened scene, so Open has to run before the reel is taken from it.
  SymbolTest() {
    Open("tests/slots/lines/Lines-90.scene");
    reel = window->getReel(1);
  }

  // Gives an empty Ref when no template fits the name, so a test that goes on to use the symbol
  // should be sure the name has one.
  Ref<SlotSymbol> Add(std::string_view name, int max = -1) {
    return reel->Symbols()->AddSymbols(reel, max, name, Vec3(0), Vec3(0));
  }

  // The symbol's template must hold an Image at this path, as the result is used at once.
  static Color PictureColour(const Ref<SlotSymbol>& symbol) {
    return symbol->Object()->Find("Main/Normal/Picture")->GetComponent<Image>()->GetColor();
  }

  Ref<Reel> reel;
};

TEST_F(SymbolTest, AValueSymbolIsDrawnWithItsFamilysTemplateAndShowsItsOwnPayAtTheBet) {
  const Ref<SlotSymbol> coin = Add("B_500");
  ASSERT_TRUE(coin);
  // The symbol is built from the template its family shares, but keeps its full name, since the
  // number in that name sets its pay.
  EXPECT_EQ(coin->m_template_symbol_name, "B_Bet");
  EXPECT_EQ(coin->m_symbol_name, "B_500");
  // The number is counted in unit total bets of 5, so 500 pays 500 / 5 = 100 times the bet: a bet
  // of 50 would give 5000.
  const Decimal pay = main->BetMoney / 5 * 500;
  ASSERT_TRUE(coin->GetBetText());
  EXPECT_EQ(coin->GetBetText()->Value(), pay);
  EXPECT_EQ(coin->GetBetText()->TextLabel()->GetText(), CalculateLongChips::ConvertChipsToString(pay, true));

  // The name is split at the colon: what stands before it names the symbol, and what follows is
  // the coordinate of the big symbol it is a part of.
  const Ref<SlotSymbol> part = Add("W_01_2x2:{1,0}");
  ASSERT_TRUE(part);
  EXPECT_EQ(part->m_symbol_name, "W_01_2x2");
  EXPECT_EQ(part->m_parent_coord, "{1,0}");
  EXPECT_FALSE(part->Object()->Find("Main")->IsActive()) << "a part of a big symbol hides its picture";

  EXPECT_FALSE(Add("Q_01")) << "no template of its own nor of its family";
  EXPECT_FALSE(reel->Symbols()->Symbols().back()) << "an empty entry keeps its place";
}

TEST_F(SymbolTest, AValueOnTheReelsFollowsTheBet) {
  ASSERT_TRUE(reel->ReplaceOnCell({1, 1}, "B_500", ""));
  const Ref<SlotSymbol> coin = window->getSymbol({1, 1});
  // The expected value below is worked out from BetMoney as it stands after the update. A bet
  // going from 50 to 150, for example, takes the coin from 5000 to 15000.
  main->SetUIBetUpdate(true, 2, main->BetMoney * 3);
  RunFor(0.1s);
  EXPECT_EQ(coin->GetBetText()->Value(), main->BetMoney / 5 * 500);
  EXPECT_EQ(coin->GetBetText()->TextLabel()->GetText(),
            CalculateLongChips::ConvertChipsToString(main->BetMoney / 5 * 500, true));
}

TEST_F(SymbolTest, ADimmedSymbolIsGreyWithItsTextsAndAStandInTakesItsValueAndWinText) {
  const Ref<SlotSymbol> coin = Add("B_500");
  coin->SetSymbolColor(false);
  EXPECT_EQ(PictureColour(coin), Color(0.5f, 0.5f, 0.5f, 1)) << "grey, not transparent";
  EXPECT_EQ(coin->GetBetText()->TextLabel()->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
  coin->SetSymbolColor(true);
  EXPECT_EQ(PictureColour(coin), Color(1, 1, 1, 1));

  // A coin that has collected more than its pay, replaced on its cell and covered by an overlay.
  const CellCoord at{1, 1};
  ASSERT_TRUE(reel->ReplaceOnCell(at, "B_500", "x2"));
  const Ref<SlotSymbol> onCell = window->getCell(at)->ChildSymbol();
  EXPECT_EQ(onCell->m_symbol_name, "B_500");
  EXPECT_EQ(onCell->GetUIText()->Text(), "x2");
  // This value cannot come from the name at the current bet, so an overlay that shows 777 must
  // have copied it from the coin on the cell.
  onCell->GetBetText()->SetValue(777);
  // The last argument asks for the value and win text of the symbol underneath; with false, as
  // further down, the overlay shows the pay of its own name and no win text.
  const Ref<SlotSymbol> covering = window->Overlays()->AddOverlaySymbol("B_500", window->getCell(at), true);
  ASSERT_TRUE(covering);
  EXPECT_EQ(covering->GetBetText()->Value(), 777);
  EXPECT_EQ(covering->GetUIText()->Text(), "x2");
  const Ref<SlotSymbol> plain = window->Overlays()->AddOverlaySymbol("B_500", window->getCell({2, 1}), false);
  EXPECT_EQ(plain->GetBetText()->Value(), main->BetMoney / 5 * 500);
  EXPECT_EQ(plain->GetUIText()->Text(), "") << "a copy handed out again starts without a win text";
}

TEST_F(SymbolTest, AWinAnimationInAValueSymbolsPlaceShowsThatSymbolsValueAndWinText) {
  // Coins have no win animation of their own: their template stands in, over the coin it hides.
  const CellCoord collected{1, 1}, plain{1, 0};
  ASSERT_TRUE(reel->ReplaceOnCell(collected, "B_500", "x2"));
  ASSERT_TRUE(reel->ReplaceOnCell(plain, "B_500", ""));
  window->getCell(collected)->ChildSymbol()->GetBetText()->SetValue(777);
  // The first round carries a collected value and a win text and the second has neither, so
  // anything left over from the first would show up in the second.
  for (const auto& [at, value, winText] :
       {std::tuple{collected, Decimal(777), "x2"}, std::tuple{plain, main->BetMoney / 5 * 500, ""}}) {
    float seconds = 0;
    // The length is handed to the callback within the call, which is why it can be checked without
    // running any time.
    window->SymbolFX()->CreateWinSymbol(window->getCell(at), {main, [&seconds](float time) { seconds = time; }}, true);
    EXPECT_EQ(seconds, 1) << at.x << "," << at.y;
    // A coin's effect goes to pool 0, and the copy in use is expected as the first child there in
    // both rounds.
    const Ref<SymbolFX> effect = window->SymbolFX()->PoolAt(0)->Object()->Children().front()->GetComponent<SymbolFX>();
    ASSERT_TRUE(effect && effect->GetBetText());
    EXPECT_EQ(effect->GetBetText()->Value(), value) << at.x << "," << at.y;
    EXPECT_EQ(effect->GetUIText()->Text(), winText) << at.x << "," << at.y;
  }
}

// An effect attached to a symbol is known by a part of its name (a locked box carries "ufx_lock") until it is detached.
TEST_F(SymbolTest, ASymbolKnowsTheEffectsAttachedToItByName) {
  const Ref<SlotSymbol> symbol = Add("H_01");
  ASSERT_TRUE(symbol);
  EXPECT_FALSE(symbol->IsContainChildObject("ufx_lock"));
  symbol->AttachChildObject(SceneObject::Create("ufx_lock_gold"), nullptr);
  symbol->AttachChildObject(SceneObject::Create("ufx_glow"), nullptr);
  // The key has to be contained in the name of an attached effect and not the other way round:
  // "glow" is found in ufx_glow, while "ufx_lock_silver" matches nothing although it shares its
  // beginning with ufx_lock_gold.
  for (const auto& [key, attached] : std::vector<std::pair<std::string, bool>>{{"ufx_lock", true},
                                                                               {"glow", true},
                                                                               {"ufx_lock_gold", true},
                                                                               {"ufx_key", false},
                                                                               {"ufx_lock_silver", false}}) {
    EXPECT_EQ(symbol->IsContainChildObject(key), attached) << key;
  }
  symbol->DetachChildObject();
  Step();
  EXPECT_FALSE(symbol->IsContainChildObject("ufx_lock"));
}

// Effects kept across clears (a held cell's frame) go one cell at a time, or all together when a feature ends.
TEST_F(SymbolTest, KeptEffectsGoOneCellAtATimeOrAllTogether) {
  const Ref<SymbolFXManager> effects = window->SymbolFX();
  const Ref<Cell> first = window->getCell({0, 0}), second = window->getCell({1, 1}), third = window->getCell({2, 2});
  for (const Ref<Cell>& cell : {first, second, third}) {
    // The last argument marks the effect as one to keep, which puts it in the pool that a plain
    // clear passes over.
    ASSERT_TRUE(effects->CreateObject("ufx_cell", cell, nullptr, false, false, true));
  }
  const auto shown = [&] {
    // Only active children count, so a copy that stays in the pool hidden is taken as cleared.
    return std::ranges::count_if(effects->PoolAt(SymbolFXManager::kDontDestroyPool)->Object()->Children(),
                                 [](const Ref<SceneObject>& each) { return each->IsActive(); });
  };
  EXPECT_EQ(shown(), 3);
  effects->ClearAll();
  EXPECT_EQ(shown(), 3) << "a plain clear keeps them";

  // Given a cell, the clear takes that cell's effect alone, from 3 shown to 2, and both the
  // manager's record and the cell's own reference go with it. Without a cell it takes all that are
  // left.
  effects->ClearDontDestroy(first);
  EXPECT_FALSE(effects->CheckDontDestroyCell(first) || first->ChildDontFX());
  EXPECT_EQ(shown(), 2);
  effects->ClearDontDestroy();
  for (const Ref<Cell>& cell : {second, third}) {
    EXPECT_FALSE(effects->CheckDontDestroyCell(cell));
    EXPECT_FALSE(cell->ChildDontFX());
  }
  EXPECT_EQ(shown(), 0);
}

TEST_F(SymbolTest, APaylineCrossesItsCellsAndRunsPastTheOuterReelsBesideTheLinesBeforeIt) {
  const Ref<DisplayWinLines> display = window->WinLines();
  ASSERT_EQ(display->LineCount(), 5);
  // Payline 3 of the paylines file crosses rows 2, 1 and 0.
  const std::vector<Vec2>& points = display->Lines()[3]->Points();
  ASSERT_EQ(points.size(), 5u) << "the three cells and one point past each outer reel";
  const float below = display->m_spray_spacing * 3;
  for (int reel = 0; reel < 3; ++reel) {
    // The points are in the display's own space, so the cell's world position is converted before
    // the two are compared. The row 2 - reel gives 2, 1 and 0.
    const Vec2 cell(display->Object()->ToLocal(window->getCell({reel, 2 - reel})->Object()->Position()));
    EXPECT_EQ(points[reel + 1], cell - Vec2(0, below)) << reel;
  }
  // The ends run straight out from the outer cells: they keep the height of their neighbour and
  // differ only in x.
  EXPECT_EQ(points[0], points[1] - Vec2(display->m_extra_width, 0));
  EXPECT_EQ(points[4], points[3] + Vec2(display->m_extra_width, 0));
}

TEST_F(SymbolTest, MultipliersCountInUnitTotalBetsAndATotalShowsOnlyOnceThereIsOne) {
  const Ref<SceneObject> holder = SceneObject::Create("Labels", window->Object());
  const Ref<SymbolBetMultiplier> multiplier = Make<SymbolBetMultiplier>(holder, "Multiplier");
  multiplier->Object()->AddComponent<Text>();
  multiplier->SetData(window);
  multiplier->UpdateBetText("B_500");
  EXPECT_EQ(multiplier->Value(), 500);
  // The label shows the value divided by the unit total bet: 500 / 5 = 100.
  EXPECT_EQ(multiplier->TextLabel()->GetText(), "x100");
  // The amount added is counted in unit total bets too: 2 * 5 = 10 takes the value from 500 to
  // 510, shown as 510 / 5 = 102.
  multiplier->AddBetText(2);
  EXPECT_EQ(multiplier->Value(), 510) << "two unit total bets of 5";
  EXPECT_EQ(multiplier->ShowValue(), 102);

  const Ref<SymbolBetTotalText> total = Make<SymbolBetTotalText>(holder, "Total");
  total->Object()->AddComponent<Text>();
  total->SetData(window);
  total->SetValue(40);
  // The number in a coin's name is no total, so this leaves the label empty even though 40 was set
  // before; the next SetValue fills it again.
  total->UpdateBetText("B_500");
  EXPECT_EQ(total->TextLabel()->GetText(), "");
  total->SetValue(30);
  EXPECT_EQ(total->TextLabel()->GetText(), CalculateLongChips::ConvertChipsToString(30, true));
}

TEST_F(SymbolTest, OnlyAReelThatKeepsDoubleTheSymbolsPrunesTheOldestWhenOneIsAdded) {
  while (reel->Symbols()->GetSymbolCount() < 6) Add("H_01");
  const Ref<SlotSymbol> oldest = reel->Symbols()->GetSymbol(0);
  const Ref<SlotSymbol> second = reel->Symbols()->GetSymbol(1);
  // Six symbols are there and at most six are wanted, so the seventh pushes out the one at index 0
  // and the rest move down by one.
  Add("H_02", 6);
  EXPECT_EQ(reel->Symbols()->GetSymbolCount(), 6);
  EXPECT_EQ(reel->Symbols()->GetSymbol(0), second) << "only the oldest goes";
  EXPECT_FALSE(std::ranges::count(reel->Symbols()->Symbols(), oldest));
  // With the flag off the same limit of 6 prunes nothing, and the count rises to 7.
  reel->m_DoubleSymbolCount = false;
  Add("H_02", 6);
  EXPECT_EQ(reel->Symbols()->GetSymbolCount(), 7);
  // Seven symbols have the indices 0 to 6, so 7 is the first one out of range; the call fails and
  // logs the error expected next.
  EXPECT_FALSE(reel->Symbols()->DestroySymbol(7));
  ExpectError("Out of bound -7");
}

TEST_F(SymbolTest, AnAcceleratingMoveNeverGoesBelowAHundredUnitsASecond) {
  const Ref<SlotSymbol> symbol = Add("H_01");
  symbol->Object()->SetLocalPosition(Vec3(0));
  // The accelerated speed is held by the reel, so it is reset first to let the distance measured
  // below depend on this move alone.
  reel->ResetAccelerateSpeed();
  bool arrived = false;
  // A speed of 50 is asked for, yet after one second the symbol stands near 100, which is the
  // lowest speed allowed. The check leaves 4 units of room for the size of the frames.
  symbol->Start(symbol->MoveTarget({0, 1000, 0}, 50, 1, {symbol, [&] { arrived = true; }}));
  RunFor(1s);
  EXPECT_NEAR(symbol->Position().y, 100, 4);
  EXPECT_FALSE(arrived);
  // The first move still has about 900 units to go, so only this one can set the flag within a
  // tenth of a second.
  symbol->Start(symbol->MoveTarget(symbol->Position(), 50, 0, {symbol, [&] { arrived = true; }}));
  RunFor(0.1s);
  EXPECT_TRUE(arrived) << "a move to where it stands ends at once";
}

TEST_F(SymbolTest, SymbolsDroppedIntoTheirCellsReportTheOnesWithALandingAnimation) {
  ASSERT_TRUE(reel->ReplaceOnCell({1, 0}, "W_01", ""));
  ASSERT_TRUE(reel->ReplaceOnCell({1, 2}, "H_01", ""));
  for (const int row : {0, 2}) {
    const Ref<Cell> cell = window->getCell({1, row});
    // Lifting the two symbols 300 units above their cells gives them a way to fall; the symbol of
    // row 1 is left where it is.
    cell->ChildSymbol()->Object()->SetLocalPosition(cell->Object()->LocalPosition() + Vec3(0, 300, 0));
  }
  std::vector<CellCoord> landing;
  bool done = false;
  // The callback comes once the symbols are in place and brings only the cells whose symbol has a
  // landing animation, so the symbol in row 2 drops as well but is not in the list.
  window->Start(reel->RepositionSymbols({window,
                                         [&](Ref<Reel>, std::vector<Ref<Cell>> cells) {
                                           for (const Ref<Cell>& cell : cells) landing.push_back(cell->Coord());
                                           done = true;
                                         }},
                                        false));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(landing, (std::vector<CellCoord>{{1, 0}})) << "the wild has a landing animation, the gem none";
  EXPECT_EQ(reel->ReelStatus(), Reel::eReelStatus::stop);
  for (const Ref<Cell>& cell : reel->Cells()) {
    // A cell may be without a symbol. Where there is one, its position is compared with the cell's
    // local one, as symbols and cells are placed in the same space.
    if (cell->ChildSymbol()) EXPECT_EQ(cell->ChildSymbol()->Position(), cell->Object()->LocalPosition());
  }
}

TEST_F(SymbolTest, OverlaysAreFoundOverTheirWholeFootprintAndFillReelsByCount) {
  const Ref<OverlayManager> overlays = window->Overlays();
  // The cell given is the corner with the lowest coordinates: from {0, 0} the symbol covers reels
  // 0 and 1 and rows 0 and 1, so reel 2 stays free.
  ASSERT_TRUE(overlays->AddOverlaySymbol("W_01_2x2", window->getCell({0, 0}), false));
  for (const CellCoord at : {CellCoord{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    EXPECT_TRUE(overlays->FindOverlaySymbol(at)) << at.x << "," << at.y;
  }
  EXPECT_FALSE(overlays->FindOverlaySymbol({2, 0}));
  EXPECT_TRUE(overlays->IsBigReel(1, 2)) << "two rows of reel 1 lie under it";
  for (int y = 0; y < 3; ++y) overlays->AddOverlaySymbol("H_01", window->getCell({2, y}), false);
  EXPECT_TRUE(overlays->IsFullReel(2, 3));
  EXPECT_EQ(overlays->GetReelSymbols(2).size(), 3u);
  // A fourth symbol on a cell already covered makes the reel not full again, because the number of
  // symbols must match the 3 asked for exactly.
  overlays->AddOverlaySymbol("H_02", window->getCell({2, 0}), false);
  EXPECT_FALSE(overlays->IsFullReel(2, 3));
  overlays->ClearAll();
  EXPECT_FALSE(overlays->FindOverlaySymbol({0, 0}));
}

using SymbolDepthTest = EngineTest;

TEST_F(SymbolDepthTest, LayersGoByTheLettersOfTheName) {
  const std::array<Ref<SceneObject>, 5> layers = {SceneObject::Create("Normal"), SceneObject::Create("High"),
                                                  SceneObject::Create("HighBig"), SceneObject::Create("Special"),
                                                  SceneObject::Create("SpecialBig")};
  const Ref<SymbolDepthManager> manager = Make<SymbolDepthManager>();
  // GetDepth answers with one of these five objects, so they have to be set before the first call.
  manager->_trNormal = layers[0];
  manager->_trHigh = layers[1];
  manager->_trHighBig = layers[2];
  manager->_trSpecial = layers[3];
  manager->_trSpecialBig = layers[4];
  // The letters before the underscore pick the layer as a whole: H_01 goes to High but HN_01 to
  // Normal. An x in the name picks the big layer of the kind, so Wx_01 joins W_01_3x3 in layer 4
  // although it gives no size, while a name of no listed kind, such as BLANK or an empty one,
  // falls to Normal.
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"", 0},     {"BLANK", 0}, {"N_01", 0},  {"H_01_2x2", 2}, {"H_01", 1},  {"W_01_3x3", 4}, {"S_01", 3},
      {"J_02", 3}, {"W_01", 3},  {"B_500", 0}, {"HN_01", 0},    {"J_Bet", 3}, {"Wx_01", 4},
  };
  for (const auto& [name, layer] : cases) EXPECT_EQ(manager->GetDepth(name), layers[layer]) << name;
}

}  // namespace
}  // namespace quellin
