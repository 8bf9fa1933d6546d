#include "engine/render/3d/painter.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/base/sanitizer.h"
#include "tests/support/allocations.h"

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

}  // namespace
}  // namespace quellin
