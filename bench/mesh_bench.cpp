/*
 * Counts the draw calls of chip stacks drawn apart and then merged, and reports how many times
 * fewer the merged ones take, with 5 as the least. Each count steps the engine, captures the
 * screen and reads the figure from the renderer's statistics.
 */
#include "bench/figures.h"
#include "data/all_tables.h"
#include "engine/assets/template.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "fx/meshes/combined_mesh.h"
#include "tables/common/chips/chips_3d.h"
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
  // Counted before the component is added, since the same stacks are then merged in place: 60
  // calls apart and 12 merged would give 5.
  const double apart = drawCalls();
  stacks->AddComponent<CombinedMesh>()->SetIsRoot(true);
  ReportAtLeast("Draw calls of 6 stacks of 12 chips, apart against merged", apart / drawCalls(), 5);
}

// The seats' columns as a table shows them: nine players of a thousand chip units or more, fifty chips each.
TEST_F(MeshBench, MergingTheSeatsColumns) {
  Await(LoadAllTables());
  const auto drawCalls = [&](bool merged) {
    const Ref<SceneObject> table = Instantiate(LoadTemplate("tests/tables/seat_stacks"));
    for (const Ref<Chips3D>& seat : table->GetComponentsInChildren<Chips3D>()) seat->needCombineMesh = merged;
    Step(3);
    for (const Ref<Chips3D>& seat : table->GetComponentsInChildren<Chips3D>()) seat->SetCoin(Decimal(5000), true);
    Step(2);
    Screen::Capture();
    const double calls = gpu::Stats().drawCalls;
    // The count is already taken; a table left standing would add its calls to the next one's.
    table->DestroyNow();
    return calls;
  };
  const double apart = drawCalls(false);
  ReportAtLeast("Draw calls of nine seats' chip columns, apart against merged", apart / drawCalls(true), 5);
}

}  // namespace
}  // namespace quellin
