/*
 * Measures what the scene engine itself costs: a frame over many components, an idle frame's
 * allocations, and copying a tree of objects against building it. Times are reported as ratios to
 * a baseline run in the same process, so a bound does not hang on one machine's speed.
 */
#include "bench/figures.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// The update is a single addition, so a frame over many of these costs mostly the dispatch.
class Counter : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(label, step, neighbour); }
  void OnUpdate() override { total += step; }

  std::string label;
  int step = 1;
  Ref<SceneObject> neighbour;
  int64_t total = 0;
};

class Sleeper final : public Component {
  void OnStart() override { Start(Sleep()); }
  // Never finishes: it waits again after each frame, so the idle frame measured below still has a
  // coroutine to resume.
  Routine Sleep() {
    for (;;) co_await NextFrame();
  }
};

class RuntimeBench : public EngineTest {
 protected:
  std::vector<Counter*> AddCounters(int count, bool active) {
    const Ref<SceneObject> group = SceneObject::Create("Group");
    std::vector<Counter*> counters;
    for (int i = 0; i < count; ++i) {
      counters.push_back(Make<Counter>(group).Get());
      counters.back()->SetActive(active);
    }
    return counters;
  }

  double FrameCost() {
    // Steps taken before the timing keep the new objects' first frames out of the cost.
    Step(2);
    return CostOf([&] { Step(); });
  }

  // A frame's cost with what `add` makes, against without it, by the middle turn's ratio (`MiddleRatio`).
  double CostWithAndWithout(FunctionRef<std::vector<Counter*>()> add) {
    const auto frame = [&] {
      Step(2);
      return QuickCostOf([&] { Step(); });
    };
    return MiddleRatio(
        kCostTurns,
        [&] {
          // The counters' objects hang under one group, so the parent of the first is all that
          // `add` made. `add` must return at least one counter, as front() of an empty vector is
          // undefined.
          const Ref<SceneObject> added = add().front()->Object()->Parent();
          const double with = frame();
          added->DestroyNow();
          return with;
        },
        frame);
  }

  Ref<SceneObject> BuildPanel(Ref<SceneObject> parent) {
    const Ref<SceneObject> root = SceneObject::Create("Panel", parent);
    // Starts at 1 because the root is the first object: 199 rows and the root make 200.
    for (int i = 1; i < 200; ++i) {
      const Ref<SceneObject> row = SceneObject::Create("Row", root);
      row->AddComponent<RectTransform>()->SetAnchoredPosition({0, i * 8});
      const Ref<Counter> counter = row->AddComponent<Counter>();
      counter->label = "Row";
      counter->neighbour = root;
    }
    return root;
  }
};

TEST_F(RuntimeBench, Frames) {
  const std::vector<Counter*> counters = AddCounters(1'000, true);
  const double frame = FrameCost();
  const double plainLoop = CostOf([&] {
    for (Counter* counter : counters) counter->OnUpdate();
  });
  ReportAtMost("Update dispatch, against a plain loop of virtual calls", frame / plainLoop, 3);
  // The 1,000 counters from above stay active, so 9,000 more make 10,000; a bound of 12 leaves a
  // fifth over tenfold.
  ReportAtMost("A frame of 10,000 active objects, against 1,000",
               CostWithAndWithout([&] { return AddCounters(9'000, true); }), 12);
  ReportAtMost("A frame of 1,000 objects with 100,000 inactive ones, against without",
               CostWithAndWithout([&] { return AddCounters(100'000, false); }), 1.1);
  Make<Sleeper>();
  Step(2);
  ReportAtMost("An idle frame", AllocationsIn([&] { Step(); }), 0, "allocations");
}

TEST_F(RuntimeBench, Copying) {
  const Ref<SceneObject> original = BuildPanel(Scenes::Dormant()->Holder());
  const double copied = CostRatio(
      [&] {
        Instantiate(original)->DestroyNow();
        Step();
      },
      [&] {
        BuildPanel(nullptr)->DestroyNow();
        Step();
      });
  ReportAtMost("Copying a 200-object template, against building it in code", copied, 2);
}

}  // namespace
}  // namespace quellin
