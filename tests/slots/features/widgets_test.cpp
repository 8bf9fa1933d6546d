/*
 * Checks the side widgets of a slot: the jackpot panel, the stack gauge with its row of pips, and
 * the symbol pattern grid. Each test builds a widget from its template, feeds it values as the
 * slot would, and reads back the texts, slider values and active objects a player sees. Amounts,
 * gauges and fades move over time, so `RunFor` lets them run before a final value is read. The
 * panel tests also load a machine, because the type of its server decides what happens when no
 * pots arrive.
 */
#include <gtest/gtest.h>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/widgets/ui_jackpot.h"
#include "slots/features/widgets/ui_stack_progress.h"
#include "slots/features/widgets/ui_symbol_pattern.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/engine_test.h"
#include "tests/support/slot_at_rest.h"

namespace quellin {
namespace {

class SlotWidgetTest : public EngineTest {
 protected:
  // The name must exist below `root` and carry a text; a missing one is not handled here.
  static std::string TextOf(const Ref<SceneObject>& root, std::string_view name) {
    return root->FindDescendant(name)->GetComponent<Text>()->GetText();
  }
};

// Bands as the result source gives them, the highest first.
const std::vector<PayTable> kBands = {{5, 1, 100}, {3, 2, 20}, {2, 1, 5}};

TEST_F(SlotWidgetTest, AnItemTakesItsBandOnceAndLightsForTheCountsInIt) {
  const Ref<SceneObject> panel = Instantiate(LoadTemplate("slots/features/widgets/jackpot"));
  const Ref<UIJackpot> jackpot = panel->GetComponent<UIJackpot>();
  // Four items against three bands, so the last one goes without a band.
  ASSERT_EQ(jackpot->Items().size(), 4u);
  struct Case {
    int index, start, end;
    std::string label;
  };
  // The ranges do not overlap: from 5 up to 1005, then 3 to 4, then 2 alone. Each lower band ends
  // just below the start of the one above it.
  for (const Case& band : {Case{0, 5, 1005, "5+"}, Case{1, 3, 4, "3"}, Case{2, 2, 2, "2"}}) {
    const Ref<UIJackpotItem> item = jackpot->Items()[band.index];
    item->UpdateDefaultJackpotText(band.index, 1000, kBands);
    // A second call with a different index and amount. Had it been taken in, item 1 would now hold
    // the range and label of band 0.
    item->UpdateDefaultJackpotText(band.index == 0 ? 1 : 0, 2000, kBands);
    EXPECT_EQ(item->StartCount(), band.start) << band.label << ": the bounds are kept from the first call";
    EXPECT_EQ(item->EndCount(), band.end) << band.label;
    EXPECT_EQ(TextOf(item->Object(), "TextCount"), band.label);
  }
  // A count of 0 lies below the lowest start, 2, so nothing may light.
  jackpot->DoStartJackpot(0);
  for (const Ref<UIJackpotItem>& item : jackpot->Items()) {
    EXPECT_FALSE(item->Object()->FindDescendant("ImageSelect")->IsActive());
  }
  // 4 lies in the range 3 to 4 of item 1. Item 2 ends at 2 and stays dark: one count lights one
  // band, not those below it as well.
  jackpot->DoStartJackpot(4);
  EXPECT_TRUE(jackpot->Items()[1]->Object()->FindDescendant("ImageSelect")->IsActive());
  EXPECT_FALSE(jackpot->Items()[2]->Object()->FindDescendant("ImageSelect")->IsActive());
  EXPECT_FALSE(jackpot->Items()[3]->DoStartJackpot(4)) << "an item without a band lights for nothing";
  // The end belongs to the range: 1005 still lights, 1006 does not.
  EXPECT_TRUE(jackpot->Items()[0]->DoStartJackpot(1005));
  EXPECT_FALSE(jackpot->Items()[0]->DoStartJackpot(1006));
}

TEST_F(SlotWidgetTest, APotCountsUpOnTopOfThePrizeASecondPerThousandAndStartsAgainWhenWon) {
  const Ref<SceneObject> panel = Instantiate(LoadTemplate("slots/features/widgets/jackpot"));
  const Ref<UIJackpotItem> item = panel->GetComponent<UIJackpot>()->Items()[1];
  item->UpdateDefaultJackpotText(1, 1000, kBands);
  EXPECT_EQ(TextOf(item->Object(), "TextJackpot"), "1,000");
  item->UpdateJackpotText(5000);
  // 5000 at a second per thousand makes five seconds.
  EXPECT_FLOAT_EQ(item->CountTimer(), 5);
  RunFor(2.5s);
  // Half the time gives half the pot. The margin of 60 stands for 0.06 s of counting, as time
  // moves in whole frames.
  EXPECT_NEAR(item->CurAddValue().ToDouble(), 2500, 60);
  RunFor(3s);
  // 5.5 s have passed, more than the count needs, so the text is the prize and the pot together:
  // 1,000 + 5,000.
  EXPECT_EQ(TextOf(item->Object(), "TextJackpot"), "6,000");
  item->UpdateJackpotText(5100);
  EXPECT_FLOAT_EQ(item->CountTimer(), 5.1f) << "the whole pot sets the time, not the rise";
  RunFor(6s);
  // The counted value is the pot without the prize.
  EXPECT_EQ(item->CurAddValue(), 5100);

  // A smaller pot was won and started over: the prize alone, then the count from nothing.
  item->UpdateJackpotText(200);
  // The count had reached 5100, so a value below 200 shows that it was set back rather than run
  // down.
  EXPECT_LT(item->CurAddValue(), 200);
  // 200 needs 0.2 s, and the text then reads 1,000 + 200.
  RunFor(0.3s);
  EXPECT_EQ(TextOf(item->Object(), "TextJackpot"), "1,200");
  // A pot of 0 leaves the prize alone, and a single frame is enough to show it.
  item->UpdateJackpotText(0);
  Step();
  EXPECT_EQ(TextOf(item->Object(), "TextJackpot"), "1,000");
}

TEST_F(SlotWidgetTest, AShortItemCutsItsAmountToOneDecimal) {
  const Ref<SceneObject> panel = Instantiate(LoadTemplate("slots/features/widgets/jackpot"));
  const auto& items = panel->GetComponent<UIJackpot>()->Items();
  // The short form is a switch of the item itself: item 0 has it set, item 1 writes its amount in
  // full.
  ASSERT_TRUE(items[0]->isKMB);
  // Cut and not rounded: 1,259,999 gives 1.2M, where rounding would show 1.3M and promise more
  // than there is.
  items[0]->UpdateDefaultJackpotText(0, 1'259'999, kBands);
  items[1]->UpdateDefaultJackpotText(1, 1'250'000, kBands);
  EXPECT_EQ(TextOf(items[0]->Object(), "TextJackpot"), "1.2M");
  EXPECT_EQ(TextOf(items[1]->Object(), "TextJackpot"), "1,250,000");
}

TEST_F(SlotWidgetTest, AnItemWithACanvasGroupFadesInATwelveSecondCycle) {
  const Ref<SceneObject> object = SceneObject::Create("Item");
  const Ref<CanvasGroup> group = object->AddComponent<CanvasGroup>();
  const Ref<UIJackpotItem> item = object->AddComponent<UIJackpotItem>();
  // Chosen before the first amount is given, and by the end of that call the group is already at
  // 0.
  item->_fadeType = UIJackpotItem::FadeType::In;
  item->UpdateDefaultJackpotText(0, 1000, kBands);
  EXPECT_EQ(group->Alpha(), 0);
  // The checks fall at 5.5 s, 10.5 s and 12.5 s. By then the item is in the middle of its fade,
  // fully shown, and half a second into the next cycle.
  RunFor(5.5s);
  EXPECT_GT(group->Alpha(), 0.1);
  EXPECT_LT(group->Alpha(), 1) << "half way through the fade";
  RunFor(5s);
  EXPECT_EQ(group->Alpha(), 1);
  RunFor(2s);
  EXPECT_NEAR(group->Alpha(), 0, 0.1) << "and again";
}

// The panel on the three-reel test machine, which plays on its own.
class SlotJackpotPanelTest : public SlotWidgetTest {
 protected:
  // The panel is added once the slot has started and come to rest, so nothing of the slot's own
  // start can run into a test.
  SlotJackpotPanelTest() {
    Await(LoadAllTables());
    LoadSceneNow("tests/slots/lines/Lines-90.scene");
    EXPECT_TRUE(RunUntil([&] {
      // Looked up anew in each pass, as the component may not be there yet in the first ones.
      main = Scenes::FindComponent<SlotMain>();
      return IsStartedAndAtRest(main);
    }));
    panel = Instantiate(LoadTemplate("slots/features/widgets/jackpot"), main->Object());
    jackpot = panel->GetComponent<UIJackpot>();
    jackpot->SetData(main);
    // Items 0 to 2 get a prize of 1000 and a band; item 3 is left without, so its text stays
    // empty.
    for (int i = 0; i < 3; ++i) jackpot->Items()[i]->UpdateDefaultJackpotText(i, 1000, kBands);
  }

  // The texts in item order, the highest band first.
  std::vector<std::string> Amounts() {
    std::vector<std::string> shown;
    for (const Ref<UIJackpotItem>& item : jackpot->Items()) shown.push_back(TextOf(item->Object(), "TextJackpot"));
    return shown;
  }

  Ref<SlotMain> main;
  Ref<SceneObject> panel;
  Ref<UIJackpot> jackpot;
};

TEST_F(SlotJackpotPanelTest, PotsGoLastFirstAndAMissingListIsMadeUpOnlyByASceneOnItsOwn) {
  const std::vector<Decimal> pots = {30, 20000, 10000};
  // The list runs the other way round from the items: 10000 goes to item 0, 20000 to item 1 and 30
  // to item 2. With the prize of 1000 added, these read 11K, 21,000 and 1,030.
  jackpot->UpdateProgressiveJackpotText(&pots);
  // Longer than the longest count, 20 s for the pot of 20000.
  RunFor(25s);
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"11K", "21,000", "1,030", ""}))
      << "an item without a band or pot keeps what it shows";

  // A slot server that sends no pots leaves them as they are.
  main->virtualServer()->_serverType = eServerType::Server;
  jackpot->UpdateProgressiveJackpotText(nullptr);
  RunFor(1s);
  // The count is neither restarted nor cleared: the amount stands, and the timer still has the 20
  // s of the earlier pot.
  EXPECT_EQ(Amounts()[1], "21,000");
  EXPECT_FLOAT_EQ(jackpot->Items()[1]->CountTimer(), 20);

  // Only the scene on its own counts towards its placeholder, a second per thousand.
  main->virtualServer()->_serverType = eServerType::Test;
  jackpot->UpdateProgressiveJackpotText(nullptr);
  // At a second per thousand, this time belongs to a pot of 123,456,789. The count is far from
  // over, which is why the timer is checked and not the text.
  EXPECT_NEAR(jackpot->Items()[1]->CountTimer(), 123'456.789, 0.1);
}

TEST_F(SlotJackpotPanelTest, APanelThatIsNotProgressiveAsksForNothingAndAMachineWithoutJackpotSymbolsKeepsItsItems) {
  jackpot->_isProgressive = false;
  jackpot->UpdateJackpot();
  // After this time the text is still the prize alone, so no pot has reached the item.
  RunFor(31s);
  EXPECT_EQ(Amounts()[1], "1,000");
  // 500 would change the amount if it were taken over; it stays at 1,000.
  jackpot->UpdateDefaultJackpotText(500);
  EXPECT_EQ(Amounts()[1], "1,000") << "the test machine pays no J";

  // A progressive panel in a scene on its own asks at once and gets the placeholder.
  jackpot->_isProgressive = true;
  jackpot->UpdateJackpot();
  // One frame is enough: the first request is not held back by any interval.
  Step();
  EXPECT_NEAR(jackpot->Items()[1]->CountTimer(), 123'456.789, 0.1);
}

class SlotStackTest : public SlotWidgetTest {
 protected:
  Ref<UIStackProgressSlider> Gauge() {
    return Instantiate(LoadTemplate("slots/features/widgets/stack_gauge"))->GetComponent<UIStackProgressSlider>();
  }
  // The slider's value, from 0 for empty to 1 for full.
  static float Fill(const Ref<UIStackProgressSlider>& gauge) { return gauge->sliderStackGage->Value(); }
};

TEST_F(SlotStackTest, TheGaugeFollowsTheCounterOfTheShownBetLevel) {
  const Ref<UIStackProgressSlider> gauge = Gauge();
  gauge->UsingReverse = true;
  // Three bet levels, no counters yet, and a maximum of 10.
  gauge->SetActiveStackUI(3, {}, eStackType::Accum, 10);
  EXPECT_EQ(Fill(gauge), 1) << "reversed, an empty counter is a full gauge";
  gauge->UsingReverse = false;
  // Set up again with counters for levels 0 and 1. Level 0 shows 4 of 10 at once, without the run
  // of about a second that later changes take.
  gauge->SetActiveStackUI(3, {4, 8}, eStackType::Accum, 10);
  EXPECT_FLOAT_EQ(Fill(gauge), 0.4f);

  // No value in the answer means "not my type", which differs from the false a matching update can
  // give.
  EXPECT_EQ(gauge->UpdateStack(eStackType::Win, 7), std::nullopt);
  EXPECT_EQ(gauge->GetStackCount(), 4) << "another type changes nothing";
  gauge->UpdateStackBetLevel(1);
  // The gauge glides to its new value, here 8 of 10, so the checks wait a little over a second.
  RunFor(1.1s);
  EXPECT_FLOAT_EQ(Fill(gauge), 0.8f);
  gauge->UpdateStackBetLevel(2);
  RunFor(1.1s);
  EXPECT_EQ(Fill(gauge), 0) << "a level the list lacks starts at nothing";
  gauge->UpdateStackBetLevel(7);
  RunFor(1.1s);
  EXPECT_FLOAT_EQ(Fill(gauge), 0.4f) << "a level outside the counters shows the first";

  // 12 lies above the maximum of 10. The update answers true, and the gauge ends full.
  EXPECT_EQ(gauge->UpdateStack(eStackType::Accum, 12), true);
  RunFor(1.1s);
  EXPECT_EQ(gauge->GetStackCount(), 10) << "stored clamped";
  EXPECT_EQ(Fill(gauge), 1);
  // Clamped at the other end as well: -1 is stored as 0.
  EXPECT_EQ(gauge->UpdateStack(eStackType::Accum, -1), false);
  Step();
  EXPECT_EQ(gauge->GetStackCount(), 0);
  // Gives the gauge something to lose, so that the empty slider below is the work of `Clear`.
  gauge->UpdateStack(eStackType::Accum, 6);
  gauge->Clear(eStackType::Accum);
  RunFor(1.1s);
  EXPECT_EQ(Fill(gauge), 0);
}

TEST_F(SlotStackTest, AMaximumOfNothingEmptiesEveryLevel) {
  const Ref<UIStackProgressSlider> gauge = Gauge();
  gauge->SetActiveStackUI(2, {3, 5}, eStackType::Landing, 0);
  Step();
  // Level 1 was given 5, but with a maximum of 0 no counter can be above 0, so it reads 0 on this
  // level too.
  gauge->UpdateStackBetLevel(1);
  EXPECT_EQ(gauge->GetStackCount(), 0);
}

TEST_F(SlotStackTest, ThePipsLightUpToTheCounter) {
  const Ref<SceneObject> row = Instantiate(LoadTemplate("slots/features/widgets/stack_pips"));
  const Ref<UIStackProgressImage> pips = row->GetComponent<UIStackProgressImage>();
  ASSERT_EQ(pips->_stackImages.size(), 10u);
  pips->SetActiveStackUI(1, {3}, eStackType::Win, 10);
  // Counts the active lamps, which is what a player sees, and not the stored counter.
  const auto lit = [&] { return std::ranges::count_if(pips->_stackImages, [](auto& pip) { return pip->IsActive(); }); };
  EXPECT_EQ(lit(), 3);
  pips->UpdateStack(eStackType::Win, 7);
  Step();
  EXPECT_EQ(lit(), 7);
  // The type differs from the `Win` set above, so the counter keeps its 7 while the lamps go dark.
  // The two can disagree until the next update.
  pips->Clear(eStackType::Accum);
  EXPECT_EQ(lit(), 0) << "the lamps go out whatever the type";
  EXPECT_EQ(pips->GetStackCount(), 7);
}

TEST_F(SlotWidgetTest, APatternIsReadAsStripsAndTheServersReplaceTheDefaultOnce) {
  const Ref<SceneObject> grid = Instantiate(LoadTemplate("slots/features/widgets/symbol_pattern"));
  const Ref<UISymbolPattern> pattern = grid->GetComponent<UISymbolPattern>();
  ASSERT_EQ(pattern->obj.size(), 15u);
  const std::vector<UISymbolPattern::Pattern> server = {{{"A", "X"}, {"X", "B"}}};
  pattern->InitPattern(&server);
  ASSERT_EQ(pattern->Patterns().size(), 1u);
  // The server sends rows from the top, and each strip is one column read from the bottom. The
  // first column, A above X, becomes {X, A}; the second, X above B, becomes {B, X}.
  EXPECT_EQ(pattern->Patterns()[0], (UISymbolPattern::Pattern{{"X", "A"}, {"B", "X"}}));
  pattern->SetPattern(0);
  std::vector<int> lit;
  for (int i = 0; i < 15; ++i) {
    if (pattern->obj[i]->IsActive()) lit.push_back(i);
  }
  // Laid end to end, the strips read X, A, B, X. Cells 1 and 2 hold a symbol and light up, while
  // an X stays dark.
  EXPECT_EQ(lit, (std::vector{1, 2}));

  const std::vector<UISymbolPattern::Pattern> later = {{{"A"}}, {{"B"}}};
  // The second list has two patterns, so a count of 1 proves that it was not taken in.
  pattern->InitPattern(&later);
  EXPECT_EQ(pattern->Patterns().size(), 1u) << "the first server patterns stay";
  // There is no pattern 3. An index out of range turns off the cells of the pattern shown before
  // and lights none.
  pattern->SetPattern(3);
  EXPECT_TRUE(std::ranges::none_of(pattern->obj, [](auto& cell) { return cell->IsActive(); }));
}

// The test above follows cell indices; this one follows positions, so a wrong order of rows or
// reels in the template would show up.
TEST_F(SlotWidgetTest, APatternLightsTheCellsItUsesWhereTheyStandInTheWindow) {
  const Ref<SceneObject> grid = Instantiate(LoadTemplate("slots/features/widgets/symbol_pattern"));
  const Ref<UISymbolPattern> pattern = grid->GetComponent<UISymbolPattern>();
  // As the init data has it: rows from the top, one entry per reel. This one uses the top left cell and the middle
  // row's third and fifth.
  const std::vector<UISymbolPattern::Pattern> server = {
      {{"W_01", "X", "X", "X", "X"}, {"X", "X", "W_01", "X", "W_01"}, {"X", "X", "X", "X", "X"}}};
  pattern->InitPattern(&server);
  pattern->SetPattern(0);
  std::vector<Vec2> lit;
  for (const Ref<SceneObject>& cell : pattern->obj) {
    // The position is read from the parent, as the lamp sits inside the object that is laid out in
    // the grid.
    if (cell->IsActive()) lit.push_back(Vec2(cell->Parent()->LocalPosition()));
  }
  // The cells come in the grid's own order. The three have different x values, so sorting by x
  // fixes the order to compare.
  std::ranges::sort(lit, [](Vec2 a, Vec2 b) { return a.x < b.x; });
  // Five reels put the first at -72 and the last at 72; of three rows, the top one is at 36 and
  // the middle one at 0.
  EXPECT_EQ(lit, (std::vector<Vec2>{{-72, 36}, {0, 0}, {72, 0}})) << "cells 36 apart, the grid's centre at 0";
}

}  // namespace
}  // namespace quellin
