/*
 * Steps the engine and checks when routines and tasks go on, stop or fail. The coroutines append
 * letters to a string, which then shows the order in which their steps ran. Start runs a routine
 * up to its first wait before it returns. A routine stops with its object, while a task runs on
 * without its component unless its wait is tied to the destroy token.
 */
#include <thread>

#include "engine/base/finally.h"
#include "engine/tasks/bounded_wait.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class Actor final : public Component {
 public:
  Routine Say(char first, Wait wait, char second) {
    said += first;
    co_await wait;
    said += second;
  }

  Routine After(Routine other, char letter) {
    co_await other;
    said += letter;
  }

  Routine Chatter(char letter, int every) {
    for (;;) {
      co_await Frames(every);
      said += letter;
    }
  }

  // Stopping itself takes effect at the next wait: 's' is still written, then the routine is
  // unwound there, which writes '~', and '?' is never reached although the condition already
  // holds. It must be started through Restart, which fills handle before the first step.
  Routine StopItself() {
    const Finally unwound([this] { said += '~'; });
    handle.Stop();
    said += 's';
    co_await Until([] { return true; });
    said += '?';
  }

  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("tripped");
  }

  Routine AfterTask(Task<std::string> task) { said += co_await task; }

  Task<std::string> Echo(Wait wait) {
    co_await wait;
    co_return said;
  }

  std::string said;
  Routine handle;
};

Task<int> Twice(Task<int> task) { co_return 2 * co_await task; }

Task<> FailAfter(Seconds time) {
  co_await Delay(time);
  throw std::runtime_error("tripped");
}

class CoroutineTest : public EngineTest {
 protected:
  Ref<Actor> actor = Make<Actor>();
};

TEST_F(CoroutineTest, EachWaitEndsWhenItShould) {
  // Tells scaled waits from real ones: a frame of 1/60 s counts as 1/30 s, so Delay(0.2f) takes 6
  // frames and UntilOrAfter(1s) 30, but RealDelay(1s) takes 60.
  Time::SetScale(2);
  const std::pair<Wait, int> cases[] = {{Until([] { return true; }), 0},
                                        {NextFrame(), 1},
                                        {EndOfFrame(), 1},
                                        {FixedStep(), 1},
                                        {Delay(0s), 1},
                                        {Frames(3), 3},
                                        {Delay(0.2f), 6},
                                        {RealDelay(1s), 60},
                                        {UntilOrAfter(1s, [] { return true; }), 0},
                                        {UntilOrAfter(1s, [] { return false; }), 30},
                                        {RealUntilOrAfter(0.5s, [] { return false; }), 30}};
  for (const auto& [wait, frames] : cases) {
    const int64_t start = Time::Frame();
    const Routine routine = actor->Start(actor->Say('a', wait, 'b'));
    ASSERT_TRUE(RunUntil([&] { return !routine.IsRunning(); }));
    EXPECT_EQ(Time::Frame() - start, frames);
  }
}

TEST_F(CoroutineTest, RoutinesResumeInTheOrderTheyStarted) {
  actor->Start(actor->Chatter('a', 1));
  actor->Start(actor->Chatter('b', 2));
  actor->Start(actor->Chatter('c', 1));
  // The four frames add "ac", "abc", "ac" and "abc": b keeps its place between the others when its
  // turn comes.
  Step(4);
  EXPECT_EQ(actor->said, "acabcacabc");
}

TEST_F(CoroutineTest, ANestedRoutineStopsWithItsCallerAndAStartedOneDoesNot) {
  const Routine started = actor->Start(actor->Say('a', NextFrame(), 'A'));
  // The stopped caller only awaited a routine started on its own, so 'A' still comes. In the next
  // line the inner routine belongs to its caller, and neither 'B' nor '2' does.
  actor->Start(actor->After(started, '1')).Stop();
  actor->Start(actor->After(actor->Say('b', NextFrame(), 'B'), '2')).Stop();
  actor->Start(actor->After(actor->Say('c', NextFrame(), 'C'), '3'));
  Step();
  EXPECT_EQ(actor->said, "abcAC3");
}

TEST_F(CoroutineTest, AWaiterGoesOnWhenItsChildStopsOrFails) {
  ExpectError("A coroutine of Actor failed: tripped");
  const Ref<Actor> other = Make<Actor>();
  actor->Start(actor->After(other->Start(other->Chatter('x', 9)), '1'));
  // The error is logged and not thrown into the waiter, which goes on and writes '2'.
  actor->Start(actor->After(actor->Fail(), '2'));
  other->Object()->DestroyNow();
  Step();
  EXPECT_EQ(actor->said, "12");
}

TEST_F(CoroutineTest, ARoutineMayStopItself) {
  actor->Restart(actor->handle, actor->StopItself());
  EXPECT_EQ(actor->said, "s~");
}

TEST_F(CoroutineTest, ARoutineWaitsForATaskAndAllRoutinesStopAtOnce) {
  actor->said = "t";
  actor->Start(actor->AfterTask(actor->Echo(Frames(2))));
  actor->Start(actor->Chatter('a', 1));
  actor->Start(actor->Chatter('b', 1));
  // The first frame gives "tab". In the second the task returns that text, its waiter appends it,
  // and then a and b add theirs.
  Step(2);
  EXPECT_EQ(actor->said, "tabtabab") << "the task ends first, and its waiter goes on inside that call";
  actor->StopAllRoutines();
  Step(2);
  EXPECT_EQ(actor->said, "tabtabab");
}

// A component that starts routines from inside its routines and destroys its own object from one: what it writes goes
// to a log that outlives it.
class Vanisher final : public Component {
 public:
  ~Vanisher() override { *log += '~'; }

  Routine Begin() {
    *log += 'a';
    Start(Echo('c'));
    co_await NextFrame();
    *log += 'b';
    Start(Vanish());
    *log += 'e';  // and while the step that started that routine goes on
    co_await NextFrame();
    *log += '!';
  }

  Routine Echo(char letter) {
    for (;;) {
      *log += letter;
      co_await NextFrame();
    }
  }

  Routine Vanish() {
    *log += 'v';
    Object()->DestroyNow();
    *log += 'd';  // the component's memory is kept while a step of its routines runs
    co_await NextFrame();
    *log += '!';
  }

  // Must be set before Begin runs and must outlive the component, whose destructor writes through
  // it unchecked.
  std::string* log = nullptr;
};

TEST_F(CoroutineTest, ARoutineStartsOthersAndMayDestroyItsOwnObjectMidStep) {
  std::string log;
  const Ref<Vanisher> vanisher = Make<Vanisher>();
  vanisher->log = &log;
  vanisher->Start(vanisher->Begin());
  EXPECT_EQ(log, "ac") << "the first routine's list is made as it starts, and grows from inside it";
  // Begin resumes before the echo and destroys the object in that same step, so no second 'c' is
  // written.
  Step(3);
  EXPECT_FALSE(vanisher);
  EXPECT_EQ(log, "acbvde~") << "every routine stops with the object, which is freed once the last step has ended";
}

TEST_F(CoroutineTest, RoutinesNeedAnActiveObjectButNoEnabledComponent) {
  actor->Start(actor->Chatter('a', 1));
  actor->SetEnabled(false);
  Step();
  actor->SetActive(false);
  // Nothing runs on an inactive object, not even the part before the first wait, and activation
  // brings neither routine back.
  actor->Start(actor->Say('b', NextFrame(), 'B'));
  actor->SetActive(true);
  Step();
  EXPECT_EQ(actor->said, "a");
}

TEST_F(CoroutineTest, ATaskOutlivesItsComponentUnlessItUsesTheDestroyToken) {
  // Text of this length lies on the heap, so the task can return it only if the component's string
  // has not been freed either.
  actor->said = "a text too long to be kept inside the string";
  const Task<std::string> runsOn = actor->Echo(Delay(1s)), ends = actor->Echo(Delay(1s, actor->DestroyToken()));
  actor->Object()->DestroyNow();
  Step();
  EXPECT_THROW(ends.Result(), Cancelled);
  EXPECT_EQ(Await(runsOn), "a text too long to be kept inside the string");
}

TEST_F(CoroutineTest, ATaskOfAPlainObjectEndsWithIt) {
  struct Client : Tracked {
    Task<> Poll() {
      // The flag is freed with the client, so the wait must end without asking its condition
      // again.
      co_await Until([this] { return *ready; });
    }
    std::unique_ptr<bool> ready = std::make_unique<bool>(false);
  };
  auto client = std::make_unique<Client>();
  const Task<> task = client->Poll();
  client.reset();
  EXPECT_THROW(Await(task), Cancelled);
}

TEST_F(CoroutineTest, ASourceResumesItsWaitersInsideTheCallOrCancelsThemWhenAbandoned) {
  const TaskSource<int> source;
  const Task<int> first = Twice(source.GetTask()), second = Twice(source.GetTask());
  source.Complete(4);
  // A second completion changes nothing: both tasks give 2 * 4 = 8, without a frame in between.
  source.Complete(5);
  EXPECT_EQ(first.Result() + second.Result(), 16);
  EXPECT_EQ(Twice(first).Result(), 16);

  // The temporary source dies at the end of this statement, and the cancellation passes through
  // Twice.
  const Task<int> abandoned = Twice(TaskSource<int>().GetTask());
  EXPECT_THROW(Await(abandoned), Cancelled);
}

TEST_F(CoroutineTest, WhenAllWaitsForEveryTaskBeforeItThrows) {
  const Task<std::string> slow = actor->Echo(Delay(2s));
  // The failure comes after 1 s but is thrown only once the slow task has ended at 2 s.
  EXPECT_THROW(Await(WhenAll(FailAfter(1s), slow)), std::runtime_error);
  EXPECT_TRUE(slow.Succeeded());
}

TEST_F(CoroutineTest, AFailureThatNobodyAwaitsIsLogged) {
  ExpectError("tripped");
  FailAfter(0s);
  Step();
  EXPECT_TRUE(WasLogged("tripped"));
}

TEST_F(CoroutineTest, WorkPostedFromAnotherThreadRunsOnTheMainOne) {
  std::thread::id ranOn;
  // Joined before the step, so the work is surely posted by then.
  std::thread([&] { Engine::Post([&] { ranOn = std::this_thread::get_id(); }); }).join();
  Step();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace quellin
