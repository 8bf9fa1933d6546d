/*
 * Checks the order of calls when a slot machine leaves one state for the next, and what it reports
 * meanwhile. A test registers journalling states with a fresh window, sets the first one with
 * InitChangeState, drives changes and compares the journal with the expected list. States and test
 * callbacks write to the same vector, so it gives one order across all of them. Nested changes are
 * hung on a state's Exit or Prev hook. The last two tests turn to the step of each frame and to
 * the routines a window runs.
 */
#include "slots/flow/states/state_machine.h"

#include <functional>
#include <string>
#include <vector>

#include "slots/engine/window/slot_machine.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// Writes each call into the fixture's journal as "<name>.<call>"; a test may hang work on `Prev` and `Exit`.
class JournalState final : public SlotState {
 public:
  JournalState(eState id, SlotMachine& machine, std::string name, std::vector<std::string>& journal)
      : SlotState(id, machine), m_name(std::move(name)), m_journal(journal) {}

  // The machine calls Enter only after `onComplete`. A test's `onPrev` is not given that callback,
  // so a state with the hook set is not entered through this call.
  void Prev(Callback<> onComplete) override {
    Note("Prev");
    if (onPrev) {
      onPrev();
    } else {
      onComplete();
    }
  }
  void Enter() override { Note("Enter"); }
  // Kept apart from the journal, so that frames passing in a test do not disturb the order of
  // calls it compares.
  void Update(float dt) override { updates.push_back(dt); }
  void Exit() override {
    // Noted before the hook runs: whatever a nested change writes then comes after this state's
    // own Exit.
    Note("Exit");
    if (onExit) onExit();
  }

  std::function<void()> onPrev;  // when set, replaces the call of `onComplete`
  std::function<void()> onExit;
  std::vector<float> updates;

 private:
  void Note(const char* call) { m_journal.push_back(m_name + "." + call); }

  std::string m_name;
  std::vector<std::string>& m_journal;
};

class SlotStateMachineTest : public EngineTest {
 protected:
  // The returned pointer lets a test set hooks after registration and compare identity with what
  // the machine hands out.
  std::shared_ptr<JournalState> Add(eState id, std::string name) {
    auto state = std::make_shared<JournalState>(id, *machine, std::move(name), journal);
    machine->AddState(state);
    return state;
  }

  // The window's name appears in the log line of a state change, which the first test looks for.
  Ref<SlotMachine> machine = Make<SlotMachine>(nullptr, "Window0");
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(SlotStateMachineTest, AChangeExitsTheOldStateThenHandsOverThenEnters) {
  Add(eState::Idle, "idle");
  Add(eState::SpinStart, "start");
  machine->InitChangeState(eState::Idle);
  EXPECT_TRUE(journal.empty()) << "the first state is set without calls";

  bool handedOver = false;
  // The callback runs inside ChangeState, between the old state's Exit and the new state's Prev.
  // No frame is stepped before `handedOver` is checked.
  machine->ChangeState(eState::SpinStart, {this, [&] {
                                             journal.push_back("onPrev");
                                             handedOver = true;
                                           }});
  EXPECT_TRUE(handedOver);
  EXPECT_EQ(journal, (Journal{"idle.Exit", "onPrev", "start.Prev", "start.Enter"}));
  EXPECT_EQ(machine->GetCurrState(), eState::SpinStart);
  EXPECT_EQ(machine->GetPrevState(), eState::Idle);
  EXPECT_TRUE(WasLogged("### Window0 state -> SpinStart"));
}

TEST_F(SlotStateMachineTest, ChangingToTheCurrentStateIsIgnoredUnlessForced) {
  Add(eState::Idle, "idle");
  machine->InitChangeState(eState::Idle);
  machine->ChangeState(eState::Idle);
  EXPECT_TRUE(journal.empty());
  // Forcing runs the full cycle on one and the same object, its own Exit included.
  machine->ForceChangeState(eState::Idle);
  EXPECT_EQ(journal, (Journal{"idle.Exit", "idle.Prev", "idle.Enter"}));
}

TEST_F(SlotStateMachineTest, WithoutACurrentStateOnlyAForcedChangeWorks) {
  Add(eState::SpinStart, "start");
  // Idle therefore has two meanings in GetCurrState: the machine rests in Idle, or it has no state
  // at all.
  EXPECT_EQ(machine->GetCurrState(), eState::Idle) << "an empty machine reports 0";
  machine->ChangeState(eState::SpinStart);
  EXPECT_TRUE(journal.empty());
  // An unknown id changes nothing. The forced change below still finds no current state, which is
  // why its journal starts with Prev and has no Exit.
  machine->ForceChangeState(eState::ReelStop);  // not registered
  EXPECT_TRUE(journal.empty());
  machine->ForceChangeState(eState::SpinStart);
  EXPECT_EQ(journal, (Journal{"start.Prev", "start.Enter"}));
}

TEST_F(SlotStateMachineTest, TheLastRegistrationWinsButTheCurrentObjectStaysUntilTheNextChange) {
  Add(eState::Idle, "old idle");
  machine->InitChangeState(eState::Idle);
  // Lookup by id finds the new object at once, while the machine goes on holding the old one as
  // its current state. The next change therefore calls Exit on "old idle", and only the return to
  // Idle reaches "new idle".
  const auto replacement = Add(eState::Idle, "new idle");
  Add(eState::SpinEnd, "end");
  EXPECT_EQ(machine->GetSlotState(eState::Idle), replacement.get());
  EXPECT_EQ(machine->GetSlotState(eState::FsIdle), nullptr);

  machine->ChangeState(eState::SpinEnd);
  machine->ChangeState(eState::Idle);
  EXPECT_EQ(journal,
            (Journal{"old idle.Exit", "end.Prev", "end.Enter", "end.Exit", "new idle.Prev", "new idle.Enter"}));
}

TEST_F(SlotStateMachineTest, AStateIsFiledUnderTheIdItHasWhenAdded) {
  auto moved = std::make_shared<JournalState>(eState::Idle, *machine, "moved", journal);
  // Built as Idle but renumbered before AddState: the key is the id at the moment of adding, so
  // nothing is found under Idle.
  moved->SetID(eState::FsIdle);
  machine->AddState(moved);
  EXPECT_EQ(machine->GetSlotState(eState::FsIdle), moved.get());
  EXPECT_EQ(machine->GetSlotState(eState::Idle), nullptr);
  machine->InitChangeState(eState::FsIdle);
  EXPECT_EQ(machine->GetCurrState(), eState::FsIdle);
}

TEST_F(SlotStateMachineTest, DuringExitTheMachineReportsTheStateThatFollows) {
  const auto idle = Add(eState::Idle, "idle");
  Add(eState::SpinStart, "start");
  machine->InitChangeState(eState::Idle);
  std::pair<eState, eState> seen;
  // Both ids have already moved on when Exit runs. A state that asks for the current state in its
  // Exit gets its successor, and finds itself as the previous one.
  idle->onExit = [&] { seen = {machine->GetCurrState(), machine->GetPrevState()}; };
  machine->ChangeState(eState::SpinStart);
  EXPECT_EQ(seen, std::pair(eState::SpinStart, eState::Idle));
}

TEST_F(SlotStateMachineTest, APrevThatDivertsLeavesTheThirdStateEnteredAndTheSecondNever) {
  Add(eState::Idle, "idle");
  const auto start = Add(eState::SpinStart, "start");
  Add(eState::Event_MinutesJackpot, "event");
  machine->InitChangeState(eState::Idle);
  // SpinStart is already current when its Prev runs, so the nested change gives it an Exit
  // although it never had an Enter. An Exit must therefore cope with a state that was not entered.
  start->onPrev = [&] { machine->ChangeState(eState::Event_MinutesJackpot); };
  machine->ChangeState(eState::SpinStart);
  EXPECT_EQ(journal, (Journal{"idle.Exit", "start.Prev", "start.Exit", "event.Prev", "event.Enter"}));
  EXPECT_EQ(machine->GetCurrState(), eState::Event_MinutesJackpot);
}

TEST_F(SlotStateMachineTest, AChangeInsideExitIsNotFollowedByTheOuterHandOver) {
  const auto idle = Add(eState::Idle, "idle");
  Add(eState::SpinStart, "start");
  Add(eState::Error, "error");
  machine->InitChangeState(eState::Idle);
  // The outer change has already made SpinStart current, so the inner one exits SpinStart before
  // it enters Error. Once the inner change returns, the outer one stops: start.Prev does not
  // follow, and Error stays current.
  idle->onExit = [&] { machine->ChangeState(eState::Error); };
  machine->ChangeState(eState::SpinStart);
  EXPECT_EQ(journal, (Journal{"idle.Exit", "start.Exit", "error.Prev", "error.Enter"}));
  EXPECT_EQ(machine->GetCurrState(), eState::Error);
}

TEST_F(SlotStateMachineTest, ClearHandsOverThePreviousStateAndLeavesTheMachineInert) {
  Add(eState::Idle, "idle");
  const auto end = Add(eState::SpinEnd, "end");
  Add(eState::Error, "error");
  machine->InitChangeState(eState::SpinEnd);
  // Makes the previous and the current state differ, so the test can tell which of them Clear
  // hands over: it is SpinEnd, the previous one.
  machine->ChangeState(eState::Error);
  IState<eState>* cleared = nullptr;
  machine->Clear({this, [&](IState<eState>* previous) { cleared = previous; }});
  EXPECT_EQ(cleared, end.get());
  EXPECT_EQ(machine->GetCurrState(), eState::Idle);
  // Drops the calls made during the setup, so the check below covers only what happens after
  // Clear.
  journal.clear();
  machine->ForceChangeState(eState::Idle);
  machine->InitChangeState(eState::Idle);
  machine->ChangeState(eState::SpinEnd);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine->GetSlotState(eState::Idle), nullptr);
}

TEST_F(SlotStateMachineTest, TheCurrentStateIsSteppedOnceAFrameWithScaledTime) {
  const auto idle = Add(eState::Idle, "idle");
  const auto start = Add(eState::SpinStart, "start");
  machine->InitChangeState(eState::Idle);
  Step(2);
  machine->ChangeState(eState::SpinStart);
  Time::SetScale(2);
  Step();
  // The scale is set by a static call, so it is put back before the assertions, which may end the
  // test early.
  Time::SetScale(1);
  ASSERT_EQ(idle->updates.size(), 2u);
  ASSERT_EQ(start->updates.size(), 1u);
  // Compared with the other state's step, so the test does not depend on the length of a frame.
  // One frame at scale 2 must give twice the time of a frame at scale 1.
  EXPECT_FLOAT_EQ(start->updates[0], 2 * idle->updates[0]);
}

// Long enough that a routine still waits when the test looks at it, so only the stop can have
// ended it.
Routine WaitLong() { co_await Delay(10s); }

TEST_F(SlotStateMachineTest, StoppingAStateStopsEveryRoutineOfItsWindow) {
  const auto idle = Add(eState::Idle, "idle");
  const Routine first = machine->Start(WaitLong());
  const Routine second = machine->Start(WaitLong());
  // Neither routine was started through this state. Stopping it reaches everything that runs on
  // the machine, so a state cannot end its own work alone this way.
  idle->Stop();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
}

}  // namespace
}  // namespace quellin
