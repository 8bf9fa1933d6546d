/*
 * Tests update subscriptions, reactive values and collections, and the timers built on the
 * engine's clock. Callbacks append numbers to a list in the fixture, and a test moves time forward
 * and compares that list, so both the order and the number of calls are checked. Reading the list
 * empties it, which makes a check cover only what happened since the one before. Long spans are
 * passed in one big engine step, while RunFor is used where the frames in between matter.
 */
#include "core/config.h"
#include "core/deployment.h"
#include "core/reactive/observable.h"
#include "core/reactive/reactive_dictionary.h"
#include "core/reactive/reactive_list.h"
#include "core/reactive/reactive_timer.h"
#include "core/time/daily_reset_data.h"
#include "core/time/switching_date_time_manager.h"
#include "core/time/time_manager.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ListeningTest : public EngineTest {
 public:
  // Public because derived test classes form the pointer &ListeningTest::Hear, which C++ does not
  // let them do for a protected member named through the base.
  void Hear(int value) { heard.push_back(value); }

 protected:
  Callback<> Note(int value) {
    return {this, [this, value] { Hear(value); }};
  }
  // Takes the values and leaves an empty list. Calling it twice in a row therefore gives nothing
  // the second time.
  std::vector<int> Heard() { return std::exchange(heard, {}); }

  std::vector<int> heard;
};

// Gives the manager a main behaviour before the test body subscribes or plays a routine.
class UpdateSlotTest : public ListeningTest {
 protected:
  UpdateSlotTest() { manager->SetLinkEngineMainBehaviour(Make<Component>()); }

  Ref<ObservableManager> manager = ObservableManager::Instance();
};

// Never ends by itself, so it must be stopped from outside. It writes through the pointer in each
// frame, so the counter has to outlive the routine.
Routine CountFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await NextFrame();
  }
}

// A routine played under a number runs each frame until stopped by it; a number can be played once at a time.
TEST_F(UpdateSlotTest, ARoutinePlayedUnderANumberRunsUntilStoppedByIt) {
  int frames = 0;
  manager->Play(4, CountFrames(&frames));
  Step(3);
  // At least 3, because the test leaves open whether Play itself already runs the routine up to
  // its first wait.
  EXPECT_GE(frames, 3);
  EXPECT_THROW(manager->Play(4, CountFrames(&frames)), std::invalid_argument);
  manager->Stop(4);
  const int stopped = frames;
  Step(3);
  EXPECT_EQ(frames, stopped);
  // Stopping a number that no longer plays is logged and does not throw, unlike playing one twice.
  manager->Stop(4);
  EXPECT_TRUE(WasLogged("routine not found. id = 4"));
}

TEST_F(UpdateSlotTest, RunsNewestFirstUntilALimitARemovalOrADeath) {
  const Ref<SceneObject> object = SceneObject::Create("Bound");
  auto owner = std::make_unique<Tracked>();
  Observable::Update().Count(2).Subscribe(Note(1));
  const int uid = Observable::Update().Subscribe(Note(2)).GetUID();
  Observable::Update().UntilAlive(object).Subscribe(Note(3));
  Observable::Update().Subscribe({owner.get(), [this] { Hear(4); }});
  Step();
  EXPECT_THAT(Heard(), ElementsAre(4, 3, 2, 1));

  // The three unlimited subscriptions end in three ways: by their number, with the object they
  // watch, and with the owner of their callback. The first had a count of 2 and has used one, so
  // two more frames yield a single 1.
  Observable::RemoveUpdate(uid);
  object->DestroyNow();
  owner.reset();
  Step(2);
  EXPECT_THAT(Heard(), ElementsAre(1));
  EXPECT_EQ(manager->SlotCount(), 0u);
}

TEST_F(UpdateSlotTest, TimingIsRealAndOnlyASingleCallStaysDue) {
  // With a scale of zero, game time stands still; the subscriptions below come due all the same.
  Time::SetScale(0);
  bool ready = false;
  const Callback<bool()> isReady{this, [&] { return ready; }};
  Observable::Update().Timing(1s).Condition(isReady).Once().Subscribe(Note(1));
  Observable::Update().Timing(1s).Condition(isReady).Subscribe(Note(2));
  // Both come due at 1 s while the condition fails. The single one stays due and runs as soon as
  // ready is set. The repeating one loses that turn and waits for 2 s, which the later 0.6 s
  // passes.
  RunFor(1.5s);
  ready = true;
  Step();
  EXPECT_THAT(Heard(), ElementsAre(1));
  RunFor(0.6s);
  EXPECT_THAT(Heard(), ElementsAre(2));
}

TEST_F(UpdateSlotTest, AThrottleStartsAgainWhenItsConditionFails) {
  bool held = true;
  Observable::Update()
      .Condition({this, [&] { return held; }})
      .Throttle(1s)
      .SetOnceExecuteThrottle(true)
      .Subscribe(Note(1));
  // Three seconds of a steady condition give one run, not three, because of
  // SetOnceExecuteThrottle.
  RunFor(3s);
  EXPECT_THAT(Heard(), ElementsAre(1));
  // A single failing frame is enough to start the second over. After it 0.9 s is too short, and
  // 0.2 s more brings the next run.
  held = false;
  Step();
  held = true;
  RunFor(0.9s);
  EXPECT_THAT(Heard(), IsEmpty());
  RunFor(0.2s);
  EXPECT_THAT(Heard(), ElementsAre(1));
}

TEST_F(UpdateSlotTest, ADateLongPastRunsAtOnceAndThenDaily) {
  // 71 hours ago, the daily repeat is next due after 72, one hour from now. The missed days are
  // made up by one run, 59 minutes add none, and the 2 minutes after them cross the hour.
  Observable::Update().When(DateTime::UtcNow() - 71h).Subscribe(Note(1));
  Step(5);
  Engine::Get().Step(59min);
  EXPECT_THAT(Heard(), ElementsAre(1));
  Engine::Get().Step(2min);
  EXPECT_THAT(Heard(), ElementsAre(1));
}

TEST_F(UpdateSlotTest, ThePassSurvivesActionsThatThrowOrClear) {
  ExpectError("broken");
  Observable::Update().Once().Subscribe(Note(1));
  // Runs before the first subscription because it is newer, so the 1 heard after it shows that the
  // pass went on past the exception.
  Observable::Update().Once().Subscribe({this, [this] {
                                           Hear(2);
                                           throw std::runtime_error("broken");
                                         }});
  Step(3);
  EXPECT_THAT(Heard(), ElementsAre(2, 1));

  Observable::Update().Subscribe(Note(3));
  Observable::Update().Subscribe({this, [this] {
                                    // Clearing in the middle of a pass drops the older
                                    // subscription before its turn. Numbering starts again at 1,
                                    // and the new subscription waits for the next frame instead of
                                    // joining this pass.
                                    manager->Clear();
                                    EXPECT_EQ(Observable::Update().Once().Subscribe(Note(4)).GetUID(), 1);
                                  }});
  Step();
  EXPECT_THAT(Heard(), IsEmpty());
  Step(2);
  EXPECT_THAT(Heard(), ElementsAre(4));
}

TEST_F(UpdateSlotTest, ARestartedTimerStepsOnceAFrameAndOnePastItsCount) {
  ReactiveDeltaTimer timer;
  timer.SetTimerMultiPlier(6);
  for (int i = 0; i < 2; ++i) {
    timer.SetTimer(1, 3, Note(1));
    timer.TimeStart();
  }
  // Removing number 0 does not stop the running timer, as the progress after the next frame shows.
  Observable::RemoveUpdate(0);
  Step();
  EXPECT_NEAR(timer.GetProgress(), 0.1f, 1e-4);
  Step(10);
  // The count given was 3, and the callback has run 4 times after 11 frames, with the timer still
  // in progress.
  EXPECT_EQ(Heard().size(), 4u);
  EXPECT_TRUE(timer.IsProgress());
}

using ReactiveTest = ListeningTest;

TEST_F(ReactiveTest, APropertyTellsOfEveryAssignment) {
  ReactiveProperty<int> property(7);
  // Adding a listener tells it the current value at once, hence two 7s before any assignment.
  property.AddReact({this, &ListeningTest::Hear});
  property.AddReact({this, &ListeningTest::Hear});
  EXPECT_THAT(Heard(), ElementsAre(7, 7));
  property.RemoveReact({this, &ListeningTest::Hear});
  // The false suppresses that first call, and the new listener stands in place of those before it.
  property.ChangeReact({this, &ListeningTest::Hear}, false);
  // Assigning an equal value still notifies; this is the only 7 heard at the end, since Clear
  // drops the listener before 1 is assigned.
  property.SetValue(7);
  property.Clear();
  EXPECT_EQ(property.Value(), 0);
  property.SetValue(1);
  EXPECT_THAT(Heard(), ElementsAre(7));
}

TEST_F(ReactiveTest, AListTellsItsListenersInOrder) {
  ReactiveList<int> list(std::make_shared<std::vector<int>>(std::vector{1, 2}));
  list.AddReact({this, &ListeningTest::Hear});
  list.RemoveReact({this, [this](int value) { Hear(-value); }});
  list.CountChangeReact({this, Note(0)});
  list.Add(3);
  // The value is not in the list, yet both the removal and the count listeners are told, so a call
  // is no proof that something was removed.
  EXPECT_FALSE(list.Remove(9));
  EXPECT_THAT(Heard(), ElementsAre(3, 0, -9, 0));
  // An index out of range leaves the list as it is: the count logged below is still 3. Reading
  // past the end gives a default value and a log entry instead of an exception.
  list.RemoveAt(-1);
  EXPECT_EQ(list[3], 0);
  EXPECT_TRUE(WasLogged("Out of Index. List Count = 3 || Index = 3"));
  list.RemoveAll();
  // The list is emptied from the back, and here the count listener's 0 comes before the removed
  // value, the reverse of the order for Add and Remove above.
  EXPECT_THAT(Heard(), ElementsAre(0, -3, 0, -2, 0, -1));
}

TEST_F(ReactiveTest, ADictionaryTellsOnlyOfAdditionsAndRemovals) {
  ReactiveDictionary<std::string, int> map;
  map.AddCountChangedReact({this, [this](const std::string&, int value, bool added) { Hear(added ? value : -value); }});
  map.Add("a", 1);
  EXPECT_THROW(map.Add("a", 5), std::invalid_argument);
  map.Set("a", 2);
  ExpectError("Not Exist This Dictionary Key. [key = b]");
  // Set replaces but does not add: a missing key is reported as an error, and the map stays
  // without it.
  map.Set("b", 3);
  map.Remove("b");
  map.Remove("a");
  map.Clear();
  map.Add("c", 4);
  // The removal reports 2, the value at that time, although the change from 1 to 2 was silent. The
  // 4 is not heard because Clear also dropped the listener.
  EXPECT_THAT(Heard(), ElementsAre(1, -2));
}

using TimersTest = ListeningTest;

TEST_F(TimersTest, AStallIsCountedInOneCallAndKeepsTheBeat) {
  // Adding the same callback twice registers it once; otherwise the stall would be heard as two
  // 3s.
  for (int i = 0; i < 2; ++i)
    TimeManager::Instance()->ActionSafeAdd(TimeActionType::Every_Seconds, {this, &ListeningTest::Hear});
  Engine::Get().Step(3.4s);
  // The clock now stands at 3.9 s. The beat stays on whole seconds counted from the start, not
  // from the late call, so 0.15 s more is enough. The argument is the running total, 3 and then 4.
  RunFor(0.5s);
  EXPECT_THAT(Heard(), ElementsAre(3));
  RunFor(0.15s);
  EXPECT_THAT(Heard(), ElementsAre(4));

  ExpectError("Index OverFlow. type = Count");
  TimeManager::Instance()->StartTimer(TimeActionType::Count);
}

TEST_F(TimersTest, TheTableHourWaitsForItsStartAndTheDayForMidnight) {
  const Ref<TimeManager> timers = TimeManager::Instance();
  DailyResetData daily;
  timers->ActionAdd(TimeActionType::Every_Hour_ForTableGame, {this, &ListeningTest::Hear});
  timers->ActionAdd(TimeActionType::Every_Day_0Clock, {this, Note(-1)});
  daily.AddResetAction(DailyResetData::DATA_KIND::SEED, Note(-2));
  const auto after = [&](Seconds time) {
    Engine::Get().Step(time);
    // The reset data is checked by this call after the engine step, which puts -2 after the -1
    // from the manager's own timer.
    daily.CheckResetTime(DailyResetData::DATA_KIND::SEED);
    return Heard();
  };
  EXPECT_THAT(after(2h), IsEmpty());
  timers->StartTimer(TimeActionType::Every_Hour_ForTableGame);
  EXPECT_THAT(after(1h), ElementsAre(1));
  timers->StopTimer(TimeActionType::Every_Hour_ForTableGame);
  // Three midnights pass in this one step, yet each daily action runs once. The table hour is
  // stopped and adds nothing.
  EXPECT_THAT(after(72h), ElementsAre(-1, -2));
  EXPECT_THAT(after(1h), IsEmpty());
}

TEST_F(TimersTest, RemainingTimeShowsItsTwoLargestUnits) {
  // Smaller units are dropped, not rounded: the 20 minutes vanish.
  EXPECT_EQ(TimeManager::GetTimeStr(27h + 20min), "01D 03H");
  EXPECT_EQ(TimeManager::GetTimeStr(2h + 5min), "02H 05M");
  EXPECT_EQ(TimeManager::GetTimeStr(45min + 7s), "45M 07S");
}

TEST_F(TimersTest, TheShownClockFollowsTheStoredOptions) {
  Config::Current().BRINDLE_BUILD = true;
  Ref<SwitchingDateTimeManager> clock = SwitchingDateTimeManager::Instance();
  const DateTime evening(2026, 3, 2, 21);
  // The two conversions go opposite ways by nine hours: this one takes 21:00 back to 12:00, while
  // the text form below takes it forward to 06:00 on the next day.
  EXPECT_EQ(clock->ConvertTimeToDateTimeForLocal(evening), DateTime(2026, 3, 2, 12));
  EXPECT_EQ(clock->GetCurrentTimeToString(), "21:00");
  EXPECT_EQ(clock->GetCurrentTime(), DateTime(2026, 3, 2, 21));
  clock->UpdateGMTTimer.Add(Note(1));
  clock->SetAMPMTimer(true);
  // AM is added after the pattern and is not part of it. The pattern below has no time, and gets
  // no such ending.
  EXPECT_EQ(clock->ConvertTimeToString("2026-03-02T21:00:00", "yyyy.MM.dd HH:mm"), "2026.03.03 06:00 AM");
  EXPECT_EQ(clock->ConvertTimeToString(evening, "yyyy.MM.dd"), "2026.03.03");
  clock->SetGMTTimer(true);
  EXPECT_EQ(clock->ConvertTimeToDateTimeForLocal(evening), DateTime(2026, 3, 2, 12));
  clock->ToggleGMT();
  // One note for each of the three option calls: AM/PM, GMT and the toggle.
  EXPECT_EQ(Heard().size(), 3u);

  RestartEngine();
  // Fetched again because the old reference belongs to the engine before the restart.
  clock = SwitchingDateTimeManager::Instance();
  EXPECT_EQ(clock->GetCurrentTimeToString(), "12:00 PM [GMT]");
  EXPECT_EQ(clock->GetCurrentTime(), DateTime(2026, 3, 2, 12));
  // In GMT the evening keeps its own date, where the nine hours above moved it to 03.03.
  EXPECT_EQ(clock->ConvertTimeToString(evening, "MM.dd " + clock->GetGMT()), "03.02 (GMT)");
}

}  // namespace
}  // namespace quellin
