/*
 * Steps the engine and checks what objects and components go through: the order of hooks, copying,
 * destruction, reparenting, scene loads, quitting and clocks. Probe writes a line such as "A
 * enable" from its hooks into a list kept as a service, and TakeTrace hands that list out and
 * empties it, so an expectation covers what happened since the last take. Templates are made under
 * the dormant scene's holder, where no hook runs. At ties a function to one hook of one probe, so
 * that a test can act in the middle of it.
 */
#include "engine/scene/scene.h"

#include "engine/base/date_time.h"
#include "engine/base/sanitizer.h"
#include "engine/scene/action.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "tests/support/engine_test.h"

#if QUELLIN_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Trace : std::vector<std::string> {};

std::vector<std::string> TakeTrace() { return std::exchange(Service<Trace>(), {}); }

class Probe : public Component {
 public:
  struct Link {
    Ref<Probe> probe;
    RECORD_FIELDS(probe)
  };

  void Describe(Fields& fields) override {
    OPTIONAL_FIELDS(number, inner, outer, links);
    fields.Optional("onClick", clicked.actions);
    fields.Action("SetNumber", &Probe::SetNumber);
  }
  void SetNumber(int value) { number = value; }

  int number = 0;
  Ref<SceneObject> inner, outer;
  std::vector<Link> links;
  ActionEvent<int> clicked;
  Event<std::string_view> hooked;

 private:
  // Writes its line first and calls listeners last: a listener may destroy this object, so the
  // name is read before that.
  void Note(std::string_view hook) {
    Service<Trace>().push_back(fmt::format("{} {}", Object()->Name(), hook));
    hooked(hook);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause() override { Note("pause"); }
  void OnResume() override { Note("resume"); }
  void OnQuit() override { Note("quit"); }
};

// Notes each point of a frame that a component can reach.
class Timeline final : public Component {
 public:
  Routine After(Wait wait, std::string what) {
    co_await wait;
    Service<Trace>().push_back(what);
  }
  Task<> TaskAfter(Wait wait) {
    co_await wait;
    Service<Trace>().push_back("task");
  }

 private:
  void OnStart() override { Service<Trace>().push_back("start"); }
  void OnFixedUpdate() override { Service<Trace>().push_back("fixed update"); }
  void OnUpdate() override { Service<Trace>().push_back("update"); }
  void OnLateUpdate() override { Service<Trace>().push_back("late update"); }
  void OnDestroy() override { Service<Trace>().push_back("destroy"); }
};

class SceneTest : public EngineTest {
 protected:
  SceneTest() { Service<Trace>(); }

  // The function runs each time that hook comes. Only the view is copied, not its text, which must
  // outlive the listener; callers pass literals.
  template <class F>
  void At(Ref<Probe> probe, std::string_view hook, F function) {
    probe->hooked.Add(this, [=](std::string_view called) {
      if (called == hook) function();
    });
  }

  Ref<SceneObject> dormant = Scenes::Dormant()->Holder();
};

TEST_F(SceneTest, HooksOfACopyRunInTemplateOrderAndWaitForActivation) {
  const Ref<Probe> original = Make<Probe>(dormant, "A");
  Make<Probe>(original->Object(), "B")->SetActive(false);
  Make<Probe>(original->Object(), "C");
  EXPECT_THAT(TakeTrace(), IsEmpty());

  const Ref<Probe> copy = Instantiate(original);
  // Create and enable come in pairs, parent before child; inactive B gets neither, and only the
  // root's name changes.
  EXPECT_THAT(TakeTrace(), ElementsAre("A(Clone) create", "A(Clone) enable", "C create", "C enable"));
  copy->Object()->SetName("A");
  Step();
  EXPECT_THAT(TakeTrace(), ElementsAre("A start", "C start", "A update", "C update", "A late", "C late"));

  copy->SetActive(false);
  // B's parent is inactive, so this alone creates nothing. Its create comes once A is active
  // again, between A and C as in the template.
  copy->Object()->Find("B")->SetActive(true);
  Step();
  copy->SetActive(true);
  EXPECT_THAT(TakeTrace(), ElementsAre("A disable", "C disable", "A enable", "B create", "B enable", "C enable"));
}

TEST_F(SceneTest, AFrameRunsItsPhasesInOrder) {
  const Ref<Timeline> timeline = Make<Timeline>();
  const std::pair<Phase, const char*> phases[] = {
      {Phase::Receive, "receive"}, {Phase::Input, "input"},         {Phase::Physics, "physics"},
      {Phase::Tweens, "tweens"},   {Phase::Animation, "animation"}, {Phase::Cameras, "cameras"},
      {Phase::Layout, "layout"},   {Phase::Draw, "draw"},           {Phase::EndOfFrame, "end of frame"},
  };
  for (const auto& [phase, name] : phases) {
    Engine::On(phase).Add(this, [name] { Service<Trace>().push_back(name); });
  }
  // Asked for during Draw, the destruction waits for the frame's end, so the end-of-frame wait
  // still resumes before it.
  Engine::On(Phase::Draw).Add(this, [timeline] {
    if (timeline) timeline->Object()->Destroy();
  });
  Engine::Post([] { Service<Trace>().push_back("posted"); });
  CallLater(timeline, "Call", 0s, [] { Service<Trace>().push_back("timed call"); });
  // Started in another order than they resume in, so the trace shows the phases at work: the fixed
  // wait starts last and resumes first.
  timeline->Start(timeline->After(EndOfFrame(), "end-of-frame wait"));
  timeline->Start(timeline->After(LateInFrame(), "late wait"));
  timeline->Start(timeline->After(NextFrame(), "routine"));
  timeline->Start(timeline->TaskAfter(NextFrame()));
  timeline->Start(timeline->After(FixedStep(), "fixed wait"));

  // Exactly one fixed delta long, which gives the frame its single "fixed update".
  Engine::Get().Step(Time::kFixedDelta);
  EXPECT_THAT(TakeTrace(),
              ElementsAre("receive", "posted", "input", "start", "fixed update", "physics", "fixed wait", "update",
                          "timed call", "routine", "task", "tweens", "animation", "late update", "late wait", "cameras",
                          "layout", "draw", "end-of-frame wait", "end of frame", "destroy"));
}

TEST_F(SceneTest, ACopyRemapsInnerReferencesAndKeepsOuterOnes) {
  const Ref<Probe> original = Make<Probe>(), child = Make<Probe>(original->Object(), "Child");
  original->number = 4;
  original->inner = child->Object();
  original->outer = SceneObject::Create("Outside");
  original->links = {{child}};
  original->clicked.actions = {{child, "SetNumber", {}}, {original, "SetNumber", 9}};

  const Ref<Probe> copy = Instantiate(original);
  EXPECT_EQ(copy->number, 4);
  EXPECT_EQ(copy->inner, copy->Object()->Find("Child"));
  EXPECT_EQ(copy->outer, original->outer);
  EXPECT_EQ(copy->links.at(0).probe->Object(), copy->inner);

  copy->clicked.Clear();
  // The first action has no argument of its own and passes 7 on to the copied child; the second
  // gives its own 9 to the copy.
  copy->clicked(7);
  EXPECT_EQ(copy->links[0].probe->number, 7);
  EXPECT_EQ(copy->number, 9);
  EXPECT_EQ(child->number, 0);
}

TEST_F(SceneTest, DestructionComesAtOnceAtTheFramesEndOrAfterADelay) {
  const Ref<Probe> now = Make<Probe>(), soon = Make<Probe>(), later = Make<Probe>();
  now->Object()->DestroyNow();
  soon->Object()->Destroy();
  later->SetActive(false);
  later->Object()->Destroy(1s);
  EXPECT_TRUE(!now && soon);
  RunFor(0.9s);
  EXPECT_TRUE(!soon && later);
  RunFor(0.1s);
  EXPECT_FALSE(later);
}

#if QUELLIN_ADDRESS_SANITIZER
// Components share no memory under the address sanitizer, so that it sees each use of one after its destruction.
TEST_F(SceneTest, ADestroyedComponentsMemoryIsOutOfBoundsToTheAddressSanitizer) {
  const Ref<Probe> probe = Make<Probe>();
  // Taken while the probe lives, since the Ref is empty afterwards. Only an address is formed from
  // it later; nothing is read through it.
  const Probe* const memory = probe.Get();
  probe->Object()->DestroyNow();
  Step();
  EXPECT_TRUE(__asan_address_is_poisoned(&memory->number));
}
#endif

// Tries 6 hooks with 3 actors and 3 victims, 54 trees in all, so that a probe destroys itself, an
// ancestor or a descendant from inside a hook.
TEST_F(SceneTest, AnyHookMayDestroyAnyPartOfItsTree) {
  for (const std::string_view hook : {"create", "enable", "start", "update", "disable", "destroy"}) {
    for (int actor = 0; actor < 3; ++actor) {
      for (int victim = 0; victim < 3; ++victim) {
        const size_t before = Tracked::LiveCount();
        const Ref<SceneObject> root = SceneObject::Create("Root");
        // Kept inactive until the listener is attached, or "create" and "enable" would come before
        // it.
        root->SetActive(false);
        std::vector<Ref<Probe>> probes;
        // Each probe's object hangs under the one before. Left unnamed, they are called "Object",
        // which the counts below look for.
        for (int i = 0; i < 3; ++i) probes.push_back(Make<Probe>(i ? probes.back()->Object() : root));
        At(probes[actor], hook, [target = probes[victim]->Object()] {
          // The target can be gone already: with "destroy", actor 0 and victim 1, probe 1 is
          // destroyed by hand before probe 0's hook comes.
          if (target) target->DestroyNow();
        });
        root->SetActive(true);
        Step();
        if (probes[1]) probes[1]->Object()->DestroyNow();
        root->DestroyNow();
        Step();
        const std::vector<std::string> trace = TakeTrace();
        SCOPED_TRACE(fmt::format("{} of {} destroys {}", hook, actor, victim));
        EXPECT_EQ(std::ranges::count(trace, "Object create"), std::ranges::count(trace, "Object destroy"));
        EXPECT_EQ(std::ranges::count(trace, "Object enable"), std::ranges::count(trace, "Object disable"));
        // The Refs in root and probes are still in scope, so this also shows that they keep
        // nothing alive.
        EXPECT_EQ(Tracked::LiveCount(), before);
      }
    }
  }
}

TEST_F(SceneTest, AnExceptionEndsOnlyItsHook) {
  ExpectError("Probe::OnUpdate failed: used an empty Ref<SceneObject>");
  const Ref<Probe> first = Make<Probe>(nullptr, "A");
  Make<Probe>(nullptr, "B");
  // The inner reference is never set, so using it throws inside A's update; B's update and A's own
  // late hook must still come.
  At(first, "update", [first] { first->inner->Destroy(); });
  Step();
  EXPECT_THAT(TakeTrace(), testing::IsSupersetOf({"B update", "A late"}));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPlace) {
  const Ref<SceneObject> parent = SceneObject::Create("Parent"), child = SceneObject::Create("Child");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEuler({0, 90, 0});
  parent->SetLocalScale(2);
  child->SetLocalPosition({0, 0, 1});
  // The local numbers stay, so the place changes: (0, 0, 1) is scaled to (0, 0, 2), turned about y
  // to (2, 0, 0) and moved to (12, 0, 0).
  child->SetParent(parent, Keep::Local);
  EXPECT_LT(glm::distance(child->Position(), Vec3(12, 0, 0)), 1e-4f);
  // By default the world place stays, so the local values take up the position, turn and scale
  // that the parent gave.
  child->SetParent(nullptr);
  EXPECT_LT(glm::distance(child->LocalPosition(), Vec3(12, 0, 0)), 1e-4f);
  EXPECT_NEAR(child->LocalEuler().y, 90, 1e-3);
  EXPECT_EQ(child->LocalScale(), Vec3(2));
  EXPECT_THROW(parent->SetParent(parent), std::logic_error);
}

TEST_F(SceneTest, AnObjectMovedToAnotherSceneGoesWithThatOne) {
  const Ref<Scene> room = Scenes::Create("Room"), hall = Scenes::Create("Hall");
  Scenes::Activate(room, LoadMode::Additive);
  Scenes::Activate(hall, LoadMode::Additive);
  const Ref<Probe> moved = Make<Probe>(room->Holder(), "Moved"), stays = Make<Probe>(room->Holder(), "Stays");
  const Ref<SceneObject> door = SceneObject::Create("Door", hall->Holder());
  TakeTrace();

  // The probe changes scenes without a disable or enable, and Unload(room) no longer reaches it.
  moved->Object()->SetParent(door);
  EXPECT_EQ(moved->Object()->GetScene(), hall);
  Scenes::Unload(room);
  Step();
  EXPECT_TRUE(moved && !stays);
  EXPECT_EQ(Scenes::Find("Door/Moved"), moved->Object());

  // Taking an object into the dormant scene disables it but does not destroy it.
  Scenes::Dormant()->Take(moved->Object());
  EXPECT_FALSE(moved->IsActiveInHierarchy());
  EXPECT_THAT(TakeTrace(), ElementsAre("Stays disable", "Stays destroy", "Moved start", "Moved update", "Moved late",
                                       "Moved disable"));
}

TEST_F(SceneTest, RectanglesFollowTheirParentAndTheirObject) {
  const Ref<RectTransform> parent = Make<RectTransform>(), bar = Make<RectTransform>(parent->Object());
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetOffsets({10, -40}, {-10, 0});
  // Set after the bar, which must follow. The bar is 400 - 10 - 10 = 380 wide and 40 high; the
  // parent's top left is (-200, 100), so the first corner lies at x = -200 + 10 and y = 100 - 40.
  parent->SetSize({400, 200});
  EXPECT_EQ(bar->Size(), Vec2(380, 40));
  EXPECT_EQ(bar->WorldCorners()[0], Vec3(-190, 60, 0));
  // The middle of the anchors is at (0, 100), so a rectangle centred on (5, 0) lies (5, -100) from
  // it.
  bar->Object()->SetLocalPosition({5, 0, 0});
  EXPECT_EQ(bar->AnchoredPosition(), Vec2(5, -100));
}

TEST_F(SceneTest, SearchesGoDepthFirstAndSkipInactiveObjectsUnlessAsked) {
  const Ref<SceneObject> root = SceneObject::Create("Root"), branch = SceneObject::Create("Branch", root);
  const Ref<Probe> deep = Make<Probe>(branch, "Leaf"), shallow = Make<Probe>(root, "Leaf");
  deep->Object()->SetTag("Spawn");
  EXPECT_THAT(root->GetComponentsInChildren<Component>(), ElementsAre(deep, shallow));
  EXPECT_EQ(Scenes::Find("Branch/Leaf"), Scenes::FindWithTag("Spawn"));
  // A leading slash starts at the top of the tree, and Branch is not there.
  EXPECT_FALSE(Scenes::Find("/Branch"));
  // This makes deep inactive through its parent, so plain searches pass it by, even with its full
  // path.
  branch->SetActive(false);
  EXPECT_EQ(Scenes::FindComponent<Probe>(), shallow);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(Inactive::Include), deep);
  EXPECT_FALSE(Scenes::Find("/Root/Branch/Leaf"));
  shallow->Object()->SetAsFirstSibling();
  EXPECT_EQ(root->FindDescendant("Leaf"), shallow->Object());
}

TEST_F(SceneTest, ASingleLoadUnloadsAllButWhatIsKept) {
  const Ref<Probe> kept = Make<Probe>(nullptr, "Kept");
  Scenes::KeepAcrossLoads(kept->Object());
  const Ref<Scene> room = Scenes::Create("Room"), next = Scenes::Create("Next");
  Make<Probe>(room->Holder(), "Old");
  Make<Probe>(next->Holder(), "New");
  Scenes::Activate(room, LoadMode::Additive);
  Scenes::Loaded().Add(this, [] { Service<Trace>().push_back("loaded"); });
  TakeTrace();
  // The old scene is torn down before the new one wakes, and the listener is called last. Kept has
  // no line: it passes through untouched.
  Scenes::Activate(next, LoadMode::Single);
  EXPECT_THAT(TakeTrace(), ElementsAre("Old disable", "Old destroy", "New create", "New enable", "loaded"));
  EXPECT_TRUE(kept && !room);
  EXPECT_EQ(SceneObject::Create("Fresh")->GetScene(), next);
}

TEST_F(SceneTest, PauseAndQuitAreAnnounced) {
  std::string heard;
  const Ref<Probe> probe = Make<Probe>();
  probe->hooked.Add(this, [&](std::string_view hook) { heard += fmt::format("{} ", hook); });
  Engine::Get().SetPaused(true);
  // Asking for the state that already holds announces nothing, so "pause" is heard once for both
  // calls.
  Engine::Get().SetPaused(true);
  Engine::Get().SetPaused(false);
  Engine::Get().SetPaused(true);
  RestartEngine();
  EXPECT_EQ(heard, "pause resume pause quit disable destroy ");
}

// The last work of a game, a cash-out that must be answered, keeps the program for a while after the player quits,
// with the game standing still; nothing else does.
TEST_F(SceneTest, QuittingWaitsForItsHoldsAWhileAndASecondRequestEndsAtOnce) {
  Engine& engine = Engine::Get();
  EXPECT_FALSE(engine.MayEnd());
  engine.RequestQuit();
  EXPECT_TRUE(engine.MayEnd());
  EXPECT_EQ(Time::Scale(), 1);

  for (const bool again : {false, true}) {
    RestartEngine();
    QuitHold hold;
    Engine::Get().QuitRequested.Add(this, [&] { hold = Engine::Get().HoldQuit(); });
    Engine::Get().RequestQuit();
    RunFor(1s);
    EXPECT_FALSE(Engine::Get().MayEnd());
    EXPECT_EQ(Time::Scale(), 0) << "nothing plays on meanwhile";
    Time::SetScale(1);
    const double stoodAt = Time::Now();
    RunFor(0.5s);
    EXPECT_EQ(Time::Now(), stoodAt) << "nor once a reply sets the time scale again";
    if (again) {
      // The hold is still alive here; a second request overrides it.
      Engine::Get().RequestQuit();
      EXPECT_TRUE(Engine::Get().MayEnd());
      continue;
    }
    {
      // Outlives the release of the first hold and ends with this block, which lets the program
      // end.
      const QuitHold copy = hold;
      hold.Release();
      EXPECT_FALSE(Engine::Get().MayEnd()) << "a copy holds too";
    }
    EXPECT_TRUE(Engine::Get().MayEnd());
  }

  RestartEngine();
  const QuitHold forgotten = Engine::Get().HoldQuit();
  Engine::Get().RequestQuit();
  // Stops 0.1 s short of the limit, where the hold still counts; the next 0.2 s pass the limit,
  // and the unreleased hold lapses.
  RunFor(Engine::kLongestQuitWait.value - 0.1);
  EXPECT_FALSE(Engine::Get().MayEnd());
  RunFor(0.2s);
  EXPECT_TRUE(Engine::Get().MayEnd());
}

TEST_F(SceneTest, ClocksAndFixedStepsFollowTheTimeScale) {
  int steps = 0;
  Engine::On(Phase::Physics).Add(this, [&] { ++steps; });
  const DateTime start = DateTime::UtcNow();
  RunFor(1s);
  EXPECT_NEAR(steps, 50, 1);
  // The clock goes from 1 to 101 in the next second. At 50 steps a second that asks for 5000 fixed
  // steps, but they are capped: 60 frames may run at most 60 * 17 = 1020.
  Time::SetScale(100);
  steps = 0;
  RunFor(1s);
  EXPECT_NEAR(Time::Now(), 101, 1e-3);
  EXPECT_LE(steps, 60 * 17);
  // The date ignores the time scale: two runs of 1 s make 20,000,000 ticks of 100 ns.
  EXPECT_EQ(DateTime::UtcNow().Ticks() - start.Ticks(), 20'000'000);
}

TEST_F(SceneTest, TimedCallsRunOnInactiveObjectsUntilCancelledByName) {
  const Ref<Probe> probe = Make<Probe>();
  probe->SetActive(false);
  // Runs at 0.5, 1.5 and 2.5 s, the last still within the first run, which makes 3.
  CallRepeatedly(probe, "Tick", 0.5s, 1s, [probe] { ++probe->number; });
  CallLater(probe, "Jump", 5s, [probe] { probe->number += 100; });
  RunFor(2.5s);
  EXPECT_EQ(probe->number, 3);
  // Ends "Tick" alone: "Jump" still comes at 5 s and gives 3 + 100 = 103, after which no call is
  // left.
  CancelCalls(probe, "Tick");
  RunFor(5s);
  EXPECT_EQ(probe->number, 103);
  EXPECT_FALSE(HasCall(probe));
}

}  // namespace
}  // namespace quellin
