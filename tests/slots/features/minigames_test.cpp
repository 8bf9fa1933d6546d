/*
 * Tests for the bonus boards of a slot game: a pick among items, a wheel, a match-three deck and
 * the manager that loads them. A board is built by hand or from a template, told its outcome
 * through Initialized, and then run as a task by Start(StartMinigame(...)). Step and RunFor let
 * that task advance, so a delay is checked by looking just before and just after its end.
 * Completion is seen through a callback that raises a local counter, which has to outlive the task
 * using it.
 */
#include <map>

#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "slots/engine/events/slot_event_action.h"
#include "slots/features/minigames/select_minigame.h"
#include "slots/features/minigames/wheel_minigame.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using MinigamesTest = EngineTest;

TEST(MatchThree, DeckHoldsTheChosenTierThriceAndEveryOtherTwice) {
  const std::vector<int> deck = ChoiceMain::MakeDeck({2, 3, 4, 5}, 3);
  // Counting into a map leaves the order of the deck out of the test, while an extra or missing
  // tier still fails. Four tiers with 3 chosen make nine cards: three of tier 3 and two each of 2,
  // 4 and 5.
  std::map<int, int> counts;
  for (const int tier : deck) ++counts[tier];
  EXPECT_EQ(counts, (std::map<int, int>{{2, 2}, {3, 3}, {4, 2}, {5, 2}}));
  for (const auto& [index, key] :
       std::vector<std::pair<int, std::string>>{{2, "Minor"}, {3, "Major"}, {4, "Mega"}, {5, "Grand"}, {1, ""}}) {
    EXPECT_EQ(ChoiceItem::AnimationKey(index), key);
  }
}

// A wheel of `items` sectors of equal size, created as a board's wheel is.
Ref<Wheel> MakeWheel(int items) {
  const Ref<SceneObject> root = SceneObject::Create("Wheel");
  // The object stays inactive until its sectors and then the Wheel are attached, so it first
  // becomes active as a complete wheel. With items at 0 the loop adds nothing, which gives the
  // bare wheel used further down.
  root->SetActive(false);
  for (int i = 0; i < items; ++i) SceneObject::Create(fmt::format("Sector{}", i), root)->AddComponent<WheelItem>();
  const Ref<Wheel> wheel = root->AddComponent<Wheel>();
  root->SetActive(true);
  return wheel;
}

// Its numbers turn with it; each has a bar on its own underside, so that an upturned 6 does not read as a 9.
TEST_F(MinigamesTest, EveryNumberOnAWheelIsMarkedUnderneath) {
  const Ref<SceneObject> board = Instantiate(LoadTemplate("slots/machines/aps6/prefab_minigame_0"));
  const std::vector<Ref<WheelItem>> sectors = board->GetComponentsInChildren<WheelItem>(Inactive::Include);
  // Without this an empty board would pass, since the loop would check nothing.
  ASSERT_FALSE(sectors.empty());
  for (const Ref<WheelItem>& sector : sectors) {
    const Ref<SceneObject> number = sector->Object()->Find("TextValue"), mark = sector->Object()->Find("Underline");
    ASSERT_TRUE(number && mark) << sector->Object()->Name();
    // Local positions leave out how far the sector itself is turned, so the same comparison holds
    // all round the wheel.
    EXPECT_EQ(mark->LocalPosition().x, number->LocalPosition().x);
    EXPECT_LT(mark->LocalPosition().y, number->LocalPosition().y) << "towards the wheel's middle, under the figure";
  }
}

// The emoji font has no treasure chest, and its nearest, the toolbox, reads as one to nobody: the chests are drawn.
TEST_F(MinigamesTest, PirateLagoonsPickShowsTreasureChests) {
  const Ref<SceneObject> board = Instantiate(LoadTemplate("slots/machines/aps2/prefab_minigame_0"));
  const std::vector<Ref<SelectItem>> items = board->GetComponentsInChildren<SelectItem>(Inactive::Include);
  ASSERT_EQ(items.size(), 5u);
  for (const Ref<SelectItem>& item : items) {
    const Ref<SceneObject> closed = item->Object()->FindDescendant("Closed");
    ASSERT_TRUE(closed) << item->Object()->Name();
    const std::shared_ptr<Sprite>& picture = closed->GetComponent<Image>()->GetSprite();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name, "TreasureChest") << item->Object()->Name();
  }
}

// A board is kept for the next pick once it is put away: the chest opened last time is closed again.
TEST_F(MinigamesTest, PirateLagoonsPickShowsEveryChestClosedAgainAtTheNextPick) {
  const Ref<SceneObject> board = Instantiate(LoadTemplate("slots/machines/aps2/prefab_minigame_0"));
  const Ref<SelectMain> pick = board->GetComponent<SelectMain>();
  ASSERT_TRUE(pick);
  const Ref<SceneObject> item = board->FindDescendant("Item2");
  ASSERT_TRUE(item);
  const Ref<SceneObject> closed = item->FindDescendant("Closed"), prize = item->FindDescendant("Prize");
  ASSERT_TRUE(closed && prize);
  // The second round is the one that matters: it starts from the state the first left behind, with
  // one chest opened and its prize showing. Initialized and StartMinigame together have to undo
  // that on the same board.
  for (int round = 0; round < 2; ++round) {
    pick->Initialized(nullptr, 0, 1);
    // A fresh counter for each round, so 1 below means this round completed exactly once.
    int completed = 0;
    pick->Start(pick->StartMinigame({this, [&completed] { ++completed; }}));
    Step(2);
    EXPECT_FLOAT_EQ(closed->LocalScale().x, 1) << "round " << round;
    EXPECT_FLOAT_EQ(prize->LocalScale().x, 0) << "round " << round;
    EXPECT_TRUE(item->GetComponent<Button>()->IsInteractable()) << "round " << round;
    item->GetComponent<Button>()->Press();
    // Completion comes a second after the press, so 1.1 seconds covers it and ends the round
    // before its counter goes out of scope.
    RunFor(1.1s);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(closed->LocalScale().x, 0) << "the chest opened, round " << round;
  }
}

TEST_F(MinigamesTest, WheelStopsWithTheResultWhereTheFirstSectorStood) {
  const Ref<Wheel> wheel = MakeWheel(6);
  // 330 is the same position as -30, the rest position for the first sector, whose angle is 30.
  // Stopping on that sector ends at -1830, which is five turns and 30 degrees backwards.
  EXPECT_NEAR(wheel->StartAngle(), 330, 1e-3);
  wheel->Start(wheel->Spining(2));
  EXPECT_EQ(wheel->SectorsAngles(), (std::vector<float>{30, 90, 150, 210, 270, 330}));
  RunFor(5.1s);
  EXPECT_FALSE(wheel->IsStarted());
  // The wheel turns backwards through five whole turns plus the angle of the chosen sector. Index
  // 2 stands at 150, so the end is -(5 * 360 + 150) = -1950. StartAngle then keeps only the -150,
  // without the whole turns.
  EXPECT_NEAR(wheel->FinalAngle(), -1950, 1e-3);
  EXPECT_NEAR(wheel->StartAngle(), -150, 1e-3) << "the next spin starts where this one ended";

  struct Case {
    int addAngle, index;
    float end;
  };
  // On six sectors each step of addAngle carries the wheel 30 degrees further: -1950 becomes -1980
  // with 1 and -2010 with 2. A negative index ends as the first sector does, at -(1800 + 30) =
  // -1830.
  for (const Case& each : std::vector<Case>{{1, 2, -1980}, {2, 2, -2010}, {0, -3, -1830}}) {
    const Ref<Wheel> other = MakeWheel(6);
    other->SetAddAngle(each.addAngle);
    other->Start(other->Spining(each.index));
    RunFor(5.1s);
    EXPECT_NEAR(other->FinalAngle(), each.end, 1e-3) << each.addAngle << " " << each.index;
  }
  const Ref<Wheel> bare = MakeWheel(0);
  bare->Start(bare->Spining(4));
  // Entry 4 of the default table stands at 240: -(1800 + 240) = -2040. No time has run since
  // Start, so the final angle must be settled before the spin first waits.
  EXPECT_NEAR(bare->FinalAngle(), -2040, 1e-3) << "a wheel without sectors uses the default table";
}

TEST_F(MinigamesTest, AWheelWithoutItemsTakesSectorsOfWholeDegrees) {
  const Ref<Wheel> bare = MakeWheel(0);
  bare->SetAngles(7);
  // 360 / 7 is about 51.4 and is cut to 51 before it is multiplied, so the last sector starts at
  // 306 and has 54 degrees left up to the full turn. These angles begin at 0, unlike the 30 of a
  // wheel with six items.
  EXPECT_EQ(bare->SectorsAngles(), (std::vector<float>{0, 51, 102, 153, 204, 255, 306}));
  // No sectors at all: a spin falls back on the default table.
  bare->SetAngles(0);
  EXPECT_TRUE(bare->SectorsAngles().empty());
  bare->Start(bare->Spining(4));
  RunFor(5.1s);
  EXPECT_NEAR(bare->FinalAngle(), -2040, 1e-3);
}

TEST_F(MinigamesTest, PickShowsTheOutcomeOnTheTappedItemAndFinishesASecondLater) {
  const Ref<SceneObject> root = SceneObject::Create("Pick");
  root->SetActive(false);
  for (int i = 0; i < 5; ++i) {
    const Ref<SceneObject> item = SceneObject::Create(fmt::format("Item{}", i), root);
    item->AddComponent<Button>();
    SceneObject::Create("TextValue", item)->AddComponent<Text>();
    item->AddComponent<SelectItem>();
  }
  const Ref<SelectMain> pick = root->AddComponent<SelectMain>();
  root->SetActive(true);
  pick->Initialized(nullptr, 0, 7);
  int completed = 0;
  pick->Start(pick->StartMinigame({this, [&completed] { ++completed; }}));
  Step(2);
  root->Find("Item3")->GetComponent<Button>()->Press();
  // The third argument of Initialized is the outcome, and it appears on whichever item is tapped,
  // at once on the press. The other items are locked along with it, so a second tap cannot choose
  // again.
  EXPECT_EQ(root->Find("Item3/TextValue")->GetComponent<Text>()->GetText(), "7");
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(root->Find(fmt::format("Item{}", i))->GetComponent<Button>()->IsInteractable());
  // 0.9 and then 0.2 seconds bracket the one-second delay: not completed at 0.9, completed once by
  // 1.1.
  RunFor(0.9s);
  EXPECT_EQ(completed, 0);
  RunFor(0.2s);
  EXPECT_EQ(completed, 1);
}

TEST_F(MinigamesTest, AWheelLeftUntappedSpinsByItselfOnceItsWaitIsOver) {
  const Ref<WheelMain> wheel = SceneObject::Create("Wheel")->AddComponent<WheelMain>();
  wheel->Initialized(nullptr, 0, 0);
  wheel->Start(wheel->StartMinigame({}));
  Step();
  ASSERT_EQ(wheel->State(), BaseMinigame::eMinigameState::Ready);
  // The wait is read from the board itself, so the test still holds when waitTime is changed. The
  // two checks fall about a tenth of a second either side of its end.
  RunFor(Seconds(wheel->waitTime - 0.1f));
  EXPECT_EQ(wheel->State(), BaseMinigame::eMinigameState::Ready) << "spun before its wait was over";
  RunFor(0.2s);
  EXPECT_EQ(wheel->State(), BaseMinigame::eMinigameState::Play);
}

// A machine keeps its boards for the next time: a wheel put away while it waited counts its wait afresh when it is
// brought out again.
TEST_F(MinigamesTest, AWheelPutAwayWhileItWaitedWaitsItsWholeTimeWhenItIsBroughtOutAgain) {
  const Ref<WheelMain> wheel = SceneObject::Create("Wheel")->AddComponent<WheelMain>();
  wheel->Initialized(nullptr, 0, 0);
  wheel->Start(wheel->StartMinigame({}));
  // Half a second of the first wait is left here. If the remainder were carried over, the wheel
  // would be in Play well before the check that follows the second start.
  RunFor(Seconds(wheel->waitTime - 0.5f));
  wheel->Object()->SetActive(false);
  Step();
  wheel->Object()->SetActive(true);
  // Only StartMinigame is called again, without Initialized, so it has to restart the wait by
  // itself.
  wheel->Start(wheel->StartMinigame({}));
  Step();
  RunFor(Seconds(wheel->waitTime - 0.1f));
  EXPECT_EQ(wheel->State(), BaseMinigame::eMinigameState::Ready) << "spun before its second wait was over";
  RunFor(0.2s);
  EXPECT_EQ(wheel->State(), BaseMinigame::eMinigameState::Play);
}

// A coroutine of its own rather than a coroutine lambda: its frame holds copies of the pointer and
// the mark, so it does not depend on a lambda's captures staying alive. The vector pointed to must
// still outlive the task.
Task<> Heard(std::vector<SlotEventAction_Mark::eType>* marks, SlotEventAction_Mark mark) {
  marks->push_back(mark.type);
  co_return;
}

TEST_F(MinigamesTest, AMatchThreeBoardClosesItsItemsAndSaysItStarts) {
  const Ref<SceneObject> root = SceneObject::Create("Choice");
  root->SetActive(false);
  for (int i = 0; i < 3; ++i) SceneObject::Create(fmt::format("Item{}", i), root)->AddComponent<ChoiceItem>();
  const Ref<ChoiceMain> board = root->AddComponent<ChoiceMain>();
  root->SetActive(true);
  std::vector<SlotEventAction_Mark::eType> marks;
  // Kept in a variable because the same handler is needed again to remove it.
  const SlotEventAction::Handler<SlotEventAction_Mark> heard{
      this, [&marks](SlotEventAction_Mark mark, CancelToken) { return Heard(&marks, mark); }};
  SlotEventAction::Instance()->AddEventAction<SlotEventAction_Mark>(heard);
  board->Initialized(nullptr, 2, 1);
  Step();
  // The event hub is reached through a shared instance, while the handler refers to the local
  // marks, so it must be taken off before this test returns.
  SlotEventAction::Instance()->RemoveEventAction<SlotEventAction_Mark>(heard);
  EXPECT_EQ(marks, std::vector{SlotEventAction_Mark::eType::ChoiceMinigame});
}

TEST_F(MinigamesTest, BoardThatCannotBeShownIsSkippedAndTheSpinGoesOn) {
  const Ref<MinigameManager> manager = Make<MinigameManager>();
  // The error has to be announced before the load that raises it. The callback must still run
  // exactly once, since whatever waits for the minigame to end would otherwise never continue.
  ExpectError("no board for minigame 3");
  int completed = 0;
  manager->Start(manager->LoadMinigame(3, 0, {this, [&completed] { ++completed; }}));
  Step();
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace quellin
