#include <algorithm>
#include <limits>

#include "bench/figures.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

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
    Step(2);
    return CostOf([&] { Step(); });
  }

  // A frame's cost with what `add` makes, against without it. Measured by turns, the best of each side, so that a
  // change in the machine's load falls on both alike.
  double CostWithAndWithout(FunctionRef<std::vector<Counter*>()> add) {
    double with = std::numeric_limits<double>::infinity(), without = FrameCost();
    for (int turn = 0; turn < 7; ++turn) {
      const Ref<SceneObject> added = add().front()->Object()->Parent();
      with = std::min(with, FrameCost());
      added->DestroyNow();
      without = std::min(without, FrameCost());
    }
    return with / without;
  }

  Ref<SceneObject> BuildPanel(Ref<SceneObject> parent) {
    const Ref<SceneObject> root = SceneObject::Create("Panel", parent);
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
  const auto costWithCleanUp = [&](auto make) {
    return CostOf([&] {
      make()->DestroyNow();
      Step();
    });
  };
  const double built = costWithCleanUp([&] { return BuildPanel(nullptr); });
  const double copied = costWithCleanUp([&] { return Instantiate(original); });
  ReportAtMost("Copying a 200-object template, against building it in code", copied / built, 2);
}

}  // namespace
}  // namespace quellin
