#include "bench/figures.h"
#include "engine/assets/template.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "fx/meshes/combined_mesh.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using MeshBench = EngineTest;

TEST_F(MeshBench, MergingChipStacks) {
  const Ref<SceneObject> stacks = Instantiate(LoadTemplate("tests/fx/chip_stacks"))->Find("Stacks");
  const auto drawCalls = [&] {
    Step(2);
    Screen::Capture();
    return gpu::Stats().drawCalls;
  };
  const double apart = drawCalls();
  stacks->AddComponent<CombinedMesh>()->SetIsRoot(true);
  ReportAtLeast("Draw calls of 6 stacks of 12 chips, apart against merged", apart / drawCalls(), 5);
}

}  // namespace
}  // namespace quellin
