/*
 * Checks the services that the rest of the program leans on: singletons, cancel tokens, task
 * batches, state machines, random draws, reflection and pools. Most tests run on the fixture
 * EngineTest, where time moves when a test calls Step, RunFor or Await, so waits of seconds are
 * simulated and frame order is under the test's control. A Ref reads as false once its object is
 * gone, and many tests use that to tell destruction from mere deactivation. Expected random values
 * are fixed numbers, so a change in how many draws are made breaks them as surely as a change of
 * formula.
 */
#include "core/black_board.h"
#include "core/cache_object.h"
#include "core/command.h"
#include "core/ease_math.h"
#include "core/pool.h"
#include "core/reflector.h"
#include "core/scene/object_pool.h"
#include "core/seeded_random.h"
#include "core/singleton.h"
#include "core/state_machine.h"
#include "core/task_bunch_process.h"
#include "core/yield_cache.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// In Single mode the new scene replaces the loaded one, which takes its objects with it; Additive
// leaves them standing.
void LoadEmptyScene(LoadMode mode = LoadMode::Single) { Scenes::Activate(Scenes::Create("Next"), mode); }

// The hook checks that Instance() already gives this object while it is still being created, so
// code run from OnCreate may use the singleton.
class Cashier final : public SingletonMono<Cashier> {
  void OnCreate() override { EXPECT_EQ(Instance().Get(), this); }
};
// Unlike Cashier, this kind is not made on demand: Instance() stays empty until one is placed in a
// scene.
class Croupier final : public PlacedSingleton<Croupier> {};

using SingletonTest = EngineTest;

TEST_F(SingletonTest, ACreatedOneOutlivesScenesUntilItIsClearedOrDestroyed) {
  // This has to be asked before Instance(), which would create one.
  EXPECT_FALSE(Cashier::IsCreateInstance());
  const Ref<Cashier> first = Cashier::Instance();
  EXPECT_THAT(first->Object()->Path(), testing::HasSubstr("Singletons/(singleton)"));
  LoadEmptyScene();
  EXPECT_EQ(Cashier::Instance(), first);

  first->DestroyObject();
  // The replacement is requested before the frame in which the first is seen to be gone. The end
  // of the first must not unregister or destroy the second.
  const Ref<Cashier> second = Cashier::Instance();
  Step();
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  SingletonMonoObject::ClearAllSingleton();
  EXPECT_FALSE(second);
  EXPECT_FALSE(Cashier::IsCreateInstance());
}

TEST_F(SingletonTest, APlacedOneGoesWithItsScene) {
  const Ref<Cashier> placed = Make<Cashier>();
  // Clearing removes singletons that were created on demand; one placed in a scene stays
  // registered.
  SingletonMonoObject::ClearAllSingleton();
  EXPECT_EQ(Cashier::Instance(), placed);

  const Ref<Croupier> first = Make<Croupier>();
  const Ref<Croupier> duplicate = Make<Croupier>();
  // The later of two placed ones gives way within a frame, and the earlier keeps its registration.
  Step();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(Croupier::Instance(), first);

  LoadEmptyScene();
  EXPECT_FALSE(placed);
  // With the placed one gone, Cashier makes a new instance on request, while Croupier below stays
  // empty.
  EXPECT_TRUE(Cashier::Instance());
  EXPECT_FALSE(Croupier::Instance());
}

TEST_F(SingletonTest, QuittingDoesNotBringOneBack) {
  Make<Cashier>();
  // The handler runs inside RestartEngine below, so its expectations are checked there. Instance()
  // must then return nothing, not build an object in an engine that is closing.
  Engine::Get().Quitting.Add(this, [] {
    EXPECT_TRUE(Cashier::ApplicationIsQuitting());
    Cashier::Instance()->Object()->DestroyNow();
    EXPECT_FALSE(Cashier::Instance());
  });
  RestartEngine();
  EXPECT_TRUE(WasLogged("already destroyed on application quit"));
}

// The using declarations make these members of the base callable from the tests.
struct Player final : CacheObjectToken {
  using CacheObjectToken::ApplicationPause;
  using CacheObjectToken::ResetToken;
};

using CacheObjectTest = EngineTest;

TEST_F(CacheObjectTest, AResetOrDestructionCancelsTheToken) {
  const Ref<Player> player = Make<Player>();
  const CancelToken first = player->Token();
  // A token already handed out stays tied to the work it was given to: the reset cancels it, and
  // Token() then gives a fresh one.
  player->ResetToken();
  const CancelToken second = player->Token();
  EXPECT_TRUE(first.IsCancelled());
  EXPECT_FALSE(second.IsCancelled());
  player->Object()->DestroyNow();
  EXPECT_TRUE(second.IsCancelled());
}

TEST_F(CacheObjectTest, KnowsWhetherTheApplicationIsPaused) {
  const Ref<Player> player = Make<Player>();
  EXPECT_FALSE(player->ApplicationPause());
  Engine::Get().SetPaused(true);
  Step();
  EXPECT_TRUE(player->ApplicationPause());
  Engine::Get().SetPaused(false);
  Step();
  EXPECT_FALSE(player->ApplicationPause());
}

// The failure comes after the wait, so it surfaces while the batch is awaited and not when the
// task is added.
Task<> Load(Seconds time, bool fails = false) {
  co_await YieldCache::WaitForSeconds(time);
  if (fails) throw DataError("bad table");
}

using TaskBunchTest = EngineTest;

TEST_F(TaskBunchTest, AFailedBatchLeavesAFreshOneThatKeepsLateTasks) {
  TaskBunchProcess::Add(Load(1s, true));
  // This wait covers what was added so far, the load that fails at 1 s. The load added next
  // belongs to the following batch and must survive that failure.
  const Task<> first = TaskBunchProcess::WaitWhenAll();
  TaskBunchProcess::Add(Load(3s));
  EXPECT_THROW(Await(first), DataError);
  Await(TaskBunchProcess::WaitWhenAll());
  // The late load has been running since time 0, so the second wait ends at 3 s; had it started
  // after the failure, it would end at 4 s.
  EXPECT_NEAR(Time::Now(), 3, 0.1);
  EXPECT_TRUE(TaskBunchProcess::WaitWhenAll().Succeeded());
}

TEST_F(TaskBunchTest, ABatchThatIsRunUnwaitedLeavesAFreshOne) {
  TaskBunchProcess::Add(Load(2s));
  TaskBunchProcess::ExecuteTaskAll();
  // The batch was emptied by running it, so a new wait has succeeded at once although the load
  // still has 2 s to go.
  EXPECT_TRUE(TaskBunchProcess::WaitWhenAll().Succeeded());
  RunFor(2s);
}

// Names no next state, so the machine stops here and logs that. The count shows how often it was
// entered.
struct Finish final : SequenceState {
  Task<> Enter(StateParameters) override {
    ++entries;
    return {};
  }
  int entries = 0;
};

// Wait() keeps the machine in this state after Enter has finished, until Release names the next
// one.
struct Hold final : SequenceState {
  Task<> Enter(StateParameters) override {
    m_machine->Wait();
    return {};
  }
  void Release() { SetNextSequence(typeid(Finish)); }
};

class SequenceMachineTest : public EngineTest {
 protected:
  // Members are initialised before this body runs, so hold and finish exist here although they are
  // declared after the machine. Every test starts already inside Hold.
  SequenceMachineTest() {
    machine.Add({hold, finish});
    machine.Change<Hold>();
  }

  SequenceStateMachine machine;
  std::shared_ptr<Hold> hold = std::make_shared<Hold>();
  std::shared_ptr<Finish> finish = std::make_shared<Finish>();
};

TEST_F(SequenceMachineTest, MovesOnOnceWhenReleasedEvenIfEnteredTwice) {
  // Hold is now entered a second time, which must not lead to two moves later on.
  machine.Change<Hold>();
  RunFor(2s);
  hold->Release();
  EXPECT_EQ(finish->entries, 0);
  // Release takes effect in a later frame. Three frames leave room for a wrongly repeated move,
  // which would make the count 2.
  Step(3);
  EXPECT_EQ(finish->entries, 1);
  EXPECT_TRUE(WasLogged("Finish || NextType Is Null! Stop Change Sequence"));
}

TEST_F(SequenceMachineTest, ADuplicateOrUnknownStateChangesNothing) {
  ExpectError("Already Exist State");
  ExpectError("Not Exists State Id = ProcessState");
  machine.Add(std::make_shared<Hold>());
  machine.Change<Hold>();
  machine.Change<ProcessState>();
  // Comparing the address shows that the second Hold was refused and did not replace the
  // registered one.
  EXPECT_EQ(machine.GetCurState().Get(), hold.get());
}

TEST(BlackBoard, KeepsTheFirstDefaultAndEachKindApart) {
  BlackBoard board;
  // Reading an absent key stores the default: 7 is kept, so the later default of 9 is ignored. The
  // bool set under the same key has a place of its own.
  EXPECT_EQ(board.Get(5, 7), 7);
  board.Set(5, true);
  EXPECT_EQ(board.Get(5, 9), 7);
  board.Set(5, ACTION_RESULT::FAILED);
  // An enum value shares its place with the integers, so FAILED replaces the 7 and reads as 1.
  EXPECT_EQ(board.Get<int>(5), 1);
  board.Clear();
  EXPECT_FALSE(board.Get<bool>(5));
}

TEST(WeeklyRandom, DrawsTheAgreedSequence) {
  // The seed is the Monday of the week written as year, month and day. Sunday 10 March at 23:00
  // still belongs to Monday the 4th, while Sunday the 3rd goes back to 26 February.
  EXPECT_EQ(WeeklyRandom::GetSeed(DateTime(2024, 3, 4)), 20240304);
  EXPECT_EQ(WeeklyRandom::GetSeed(DateTime(2024, 3, 10, 23)), 20240304);
  EXPECT_EQ(WeeklyRandom::GetSeed(DateTime(2024, 3, 3)), 20240226);
  WeeklyRandom random(DateTime(2024, 3, 6));
  EXPECT_EQ(random.NextInt(), 1938591113);
  for (int i = 0; i < 100; ++i) random.NextInt();
  EXPECT_EQ(random.NextInt(0, 1000), 553);
  // The width here is 4,000,000,000, more than a 32-bit int holds, so the span must be computed in
  // a wider type.
  EXPECT_EQ(random.NextInt(-2'000'000'000, 2'000'000'000), -1576990459);
}

using EaseMathTest = EngineTest;

TEST_F(EaseMathTest, CurvesAndDraws) {
  // The first half of the curve is 4t³: 4 * 0.25³ * 10 = 0.625.
  EXPECT_FLOAT_EQ(EaseMath::easeInOutCubic(0, 10, 0.25f), 0.625f);
  EXPECT_FLOAT_EQ(EaseMath::easeInOutQuint(0, 64, 0.75f), 63);
  // The curve is 1 - 2^(-10t), so at t = 1 it stops 1/1024 short of the end.
  EXPECT_FLOAT_EQ(EaseMath::easeOutExpo(0, 1024, 1), 1023);
  EXPECT_FLOAT_EQ(EaseMath::Lerp(2, 10, 0.25f), 4);
  EXPECT_FLOAT_EQ(EaseMath::Lerp(2, 10, 1.5f), 14);  // not held to the ends
  EXPECT_FLOAT_EQ(EaseMath::Lerp(2, 10, -0.5f), -2);
  EXPECT_EQ(EaseMath::Range(0, 1000), 447);  // 1250130 / 2796203
  PseudoRandomUtil::SetSeed(-1);
  // The expected draws fit next = (125 * seed + 5) % 2796203. C++ keeps the sign of the remainder,
  // so seed -1 gives -120 and a negative result.
  EXPECT_DOUBLE_EQ(PseudoRandomUtil::RandomDouble(), -120 / 2796203.0);
  PseudoRandomUtil::SetSeed(22369);  // the next two draws are 2796130 and 2787083 of 2796203
  // 10 + 10 * 2796130 / 2796203 is about 19.9997 and is cut to 19: the upper bound is not drawn.
  EXPECT_EQ(PseudoRandomUtil::RandomIntRange(10, 20), 19);
  EXPECT_FLOAT_EQ(PseudoRandomUtil::RandomFloatRange(-1, 1), 2 * (2787083 / 2796203.0f) - 1);
}

TEST(Reflector, ReachesDescribedMembersByKindAndName) {
  struct Seat {
    int chips = 5;
    RECORD_FIELDS(chips)
  } seat;
  EXPECT_TRUE(Reflector::SetFieldValue(seat, "chips", 9));
  // Fields and properties are looked up apart, so this finds nothing and leaves the 9 in place.
  // Names are also case-sensitive, as the last check shows.
  EXPECT_FALSE(Reflector::SetPropertyValue(seat, "chips", 1));
  EXPECT_EQ(Reflector::GetFieldValue(seat, "chips"), Value(9));
  EXPECT_FALSE(Reflector::GetFieldValue(seat, "Chips"));
}

class PoolTest : public EngineTest {
 protected:
  // The prototype is a root of the dormant scene, not of the active one, and the tests use copies
  // of it.
  Ref<SceneObject> chip = Scenes::Dormant()->CreateRoot("Chip");
  Ref<ObjectPool> pool = ObjectPool::Instance();
};

TEST_F(PoolTest, AnInstanceReturnedTwiceIsHandedOutOnce) {
  const Ref<SceneObject> first = pool->doInstantiate(chip);
  // This return is still pending when the instance is given back at once and handed out again. It
  // must lapse, or after 1 s it would take the instance from its new holder.
  pool->doDestroy(first, 1s);
  pool->doDestroy(first);
  pool->doDestroy(first);
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(pool->doInstantiate(chip, {1, 2, 3}, kNoRotation), first);
  // Had the double return listed the instance twice, this call would hand it out a second time.
  EXPECT_NE(pool->doInstantiate(chip), first);
  RunFor(2s);
  EXPECT_TRUE(first->IsActiveInHierarchy());
  EXPECT_EQ(first->Position(), Vec3(1, 2, 3));
}

TEST_F(PoolTest, TakesBackOnTimeAndOnRequestUntilTheSceneChanges) {
  const Ref<SceneObject> table = SceneObject::Create("Table");
  const Ref<SceneObject> timed = pool->doInstantiate(chip, table);
  const Ref<SceneObject> other = pool->doInstantiate(chip, table);
  pool->doDestroy(timed, 1s);
  RunFor(0.9s);
  EXPECT_EQ(table->ChildCount(), 2);
  RunFor(0.2s);
  EXPECT_EQ(table->ChildCount(), 1);
  // Takes back what is still handed out, so other leaves the table before the table is destroyed
  // and outlives it.
  pool->ClearReuse();
  // The table did not come from the pool, so it is destroyed and not kept for reuse.
  pool->doDestroy(table);
  EXPECT_FALSE(table);

  LoadEmptyScene(LoadMode::Additive);
  Step();
  EXPECT_TRUE(timed && other);
  LoadEmptyScene();
  Step();
  EXPECT_FALSE(timed || other);
  pool->isPooling = false;
  EXPECT_FALSE(pool->doInstantiate(chip));
}

TEST_F(PoolTest, FixedAndPlainPoolsReuseBeforeTheyGrow) {
  const Ref<MemoryPool> copies = Make<MemoryPool>();
  // Before Create there is no prototype to copy, so the result is empty.
  EXPECT_FALSE(copies->NewItem());
  copies->Create(chip, 1, copies->Object());
  const Ref<SceneObject> first = copies->NewItem();
  // The one prepared copy is in use, so the pool grows to two. After the return below it reuses
  // the first, and the child count stays 2.
  EXPECT_NE(copies->NewItem(), first);
  EXPECT_TRUE(copies->RemoveItem(first));
  EXPECT_EQ(copies->NewItem(), first);
  EXPECT_EQ(copies->Object()->ChildCount(), 2);
  copies->ClearItem();
  EXPECT_TRUE(copies->GetEnumerator().empty());
  EXPECT_FALSE(first->IsActive());

  Pool<std::string> texts;
  auto text = texts.NEW();
  *text = "kept";
  texts.DELETE(std::move(text));
  // A returned object keeps its content: the pool does not reset it, so whoever takes it must
  // overwrite what matters.
  EXPECT_EQ(*texts.NEW(), "kept");
  // The count follows NEW and DELETE: 1, back to 0, then 1 for the object taken in the line above.
  EXPECT_EQ(texts.GetUsedCount(), 1);
  PoolManager::Instance().Dispose();
  EXPECT_EQ(texts.GetNewCount(), 0);
}

}  // namespace
}  // namespace quellin
