#include "engine/render/3d/painter.h"

#include <array>
#include <memory>

#include <gtest/gtest.h>

#include "engine/base/sanitizer.h"
#include "engine/render/3d/renderer.h"
#include "tests/support/allocations.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

// Each frame's painter fills the lists that the last frame's left: after the first, a frame of as many things, lamps
// and skeletons takes no room anew, however much the first had to.
TEST(Painter, AFrameFillsTheRoomThatTheFrameBeforeLeft) {
  if (QUELLIN_ADDRESS_SANITIZER) GTEST_SKIP() << "The address sanitizer's allocator is not counted";
  MeshData triangle{.subMeshes = {{.indices = {0, 1, 2}}}};
  triangle.vertices.resize(3);
  Mesh mesh(std::move(triangle));
  const std::array<Mat4, 30> skeleton{};
  const auto frame = [&] {
    Painter painter(Mat4(1), Mat4(1));
    for (int thing = 0; thing < 500; ++thing) {
      const int firstBone = painter.AddBones(skeleton);
      painter.Add(mesh, mesh.Ranges().front(), {}, {.bounds = {Vec3(thing), Vec3(thing + 1)}, .firstBone = firstBone});
      painter.Add(Lamp{.position = Vec3(thing), .range = 1});
    }
  };
  EXPECT_GT(AllocationsIn(frame), 0u);
  EXPECT_EQ(AllocationsIn(frame), 0u);
}

using PainterDrawing = CanvasTest;

// Lit things among many lamps, each drawn with the nearest that reach it: once the programs are made, a frame of them
// takes no room, whatever the lamps of each draw.
TEST_F(PainterDrawing, DrawingLitThingsAmongLampsTakesNoRoom) {
  if (QUELLIN_ADDRESS_SANITIZER) GTEST_SKIP() << "The address sanitizer's allocator is not counted";
  MeshData triangle{.subMeshes = {{.indices = {0, 1, 2}}}};
  triangle.vertices.resize(3);
  Mesh mesh(std::move(triangle));
  const auto frame = [&] {
    Painter painter(Mat4(1), Mat4(1));
    for (int thing = 0; thing < 50; ++thing) {
      painter.Add(mesh, mesh.Ranges().front(), {}, {.bounds = {Vec3(thing), Vec3(thing + 1)}});
      painter.Add(Lamp{.position = Vec3(thing), .range = 3});
    }
    painter.Paint({});
  };
  frame();
  EXPECT_EQ(AllocationsIn(frame), 0u);
}

// Two parts of a figure, each seen by two cameras: after the first frame, working out their poses takes no room.
TEST_F(PainterDrawing, PosingTheSkinnedPartsOfAFigureTakesNoRoom) {
  if (QUELLIN_ADDRESS_SANITIZER) GTEST_SKIP() << "The address sanitizer's allocator is not counted";
  MeshData skin{.subMeshes = {{.indices = {0, 1, 2}}}};
  skin.vertices.resize(3);
  skin.weights.resize(3);
  for (const char* name : {"Hip", "Spine", "Head"}) skin.bones.push_back({name, Mat4(2)});
  const auto mesh = std::make_shared<Mesh>(std::move(skin));
  const Ref<SceneObject> figure = SceneObject::Create("Figure");
  std::vector<Ref<SceneObject>> bones;
  for (const MeshBone& bone : mesh->Bones()) bones.push_back(SceneObject::Create(bone.name, figure));
  bones[1]->SetPosition({0, 1, 0});
  std::vector<Ref<SkinnedMeshRenderer>> parts;
  for (int part = 0; part < 2; ++part) {
    parts.push_back(Make<SkinnedMeshRenderer>(figure));
    parts.back()->SetMesh(mesh);
    parts.back()->SetBones(bones);
  }
  const auto frame = [&] {
    for (int camera = 0; camera < 2; ++camera) {
      Painter painter(Mat4(1), Mat4(1));
      for (const auto& part : parts) part->Submit(painter);
    }
  };
  frame();
  EXPECT_EQ(AllocationsIn(frame), 0u);
}

}  // namespace
}  // namespace quellin
