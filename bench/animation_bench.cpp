/*
 * Measures what a crowd of animated figures costs a frame in processor time and in allocations. A
 * controller read from JSON blends two looping clips by `speed`; each figure gets that controller,
 * a tree of bones named as the clips name them, and an endless move to and fro. A few steps run
 * before either figure is taken.
 */
#include "bench/figures.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/base/json.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

constexpr int kFigures = 100, kBones = 30;

std::string Swing(int degrees) {
  // The object stays open here: the loop appends one track a bone, such as 0, 3, 0, -3, 0 for 3
  // degrees, and the return closes it.
  std::string clip = R"({"length": 1, "loop": true, "ease": "InOutSine", "events": {"0.5": "Footstep"})";
  for (int bone = 0; bone < kBones; ++bone) {
    clip += fmt::format(R"(, "Bone{}": {{"turn": [0, {}, 0, -{}, 0]}})", bone, degrees, degrees);
  }
  return clip + "}";
}

using AnimationBench = EngineTest;

TEST_F(AnimationBench, ACrowdOfFigures) {
  const auto controller = AnimatorController::Read(ParseJson(
      fmt::format(R"({{"Move": {{"blend": "speed", "clips": [{{"at": 0, "clip": {}}}, {{"at": 1, "clip": {}}}]}}}})",
                  Swing(3), Swing(30))));
  for (int figure = 0; figure < kFigures; ++figure) {
    const auto animator = Make<Animator>();
    std::vector<Ref<SceneObject>> bones{animator->Object()};
    // `bones[0]` is the animator's own object, so Bone5 hangs from `bones[2]`, which is Bone1.
    for (int bone = 0; bone < kBones; ++bone)
      bones.push_back(SceneObject::Create(fmt::format("Bone{}", bone), bones[bone / 2]));
    animator->SetController(controller);
    // Halfway between the clips at 0 and 1, so that both carry weight.
    animator->SetFloat("speed", 0.5f);
    LocalMoveXTo(animator, 10, 1s).SetLoops(kEndless, LoopKind::Yoyo);
  }
  Step(3);
  ReportAtMost("a frame of 100 figures of 30 bones, each blending two clips", CostOf([&] { Step(); }) * 1000, 1.5,
               "ms");
  ReportAtMost("allocations in a second of those", AllocationsIn([&] { Step(60); }), 0, "");
}

}  // namespace
}  // namespace quellin
