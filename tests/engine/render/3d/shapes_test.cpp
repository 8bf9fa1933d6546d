/*
 * Builds meshes from shape and model descriptions and checks them from outside, by geometry,
 * identity and the moment at which they are made. The shape tests go straight to the builder and
 * measure the triangles it returns, or expect a DataError. The model tests start from JSON text:
 * equal texts must lead to one shared mesh without any owner but its users, and a model marked as
 * later must give the same answers as one built at once.
 */
#include "engine/render/3d/shapes.h"

#include <numbers>

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/render/3d/mesh.h"
#include "engine/render/3d/model.h"

namespace quellin {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The enclosed volume comes out wrong if the surface has a hole or a triangle that faces inwards.
TEST(Shapes, AreClosedSolidsOfTheSizeAskedForWithNormalsThatFaceOut) {
  using enum ShapeKind;
  // Sizes are those of the bounds, volumes those of the solid: the racetrack is a 2 by 2 middle
  // with two half discs of radius 1, one high, so 4 + pi; the lathe is a cylinder of pi under a
  // cone of pi. The torus's 9.42 lies below a smooth one's 9.87.
  const struct {
    const char* name;
    ShapeGeometry shape;
    Vec3 size;
    float volume;
  } cases[] = {
      {"box", {.kind = Box, .size = {1, 2, 3}}, {1, 2, 3}, 6},
      {"box rounded into a ball", {.kind = Box, .size = Vec3(2), .round = 5}, Vec3(2), 3.73f},
      {"racetrack", {.kind = Box, .size = {4, 1, 2}, .corner = 1}, {4, 1, 2}, 4 + kPi},
      {"cylinder", {.kind = Cylinder, .size = {2, 3, 4}}, {2, 3, 4}, 6 * kPi},
      {"cone", {.kind = Cylinder, .size = {2, 3, 2}, .taper = 0}, {2, 3, 2}, kPi},
      {"capsule", {.kind = Capsule, .size = {2, 5, 2}, .rings = 3}, {2, 5, 2}, kPi * 13 / 3},
      {"faceted egg", {.kind = Sphere, .size = {2, 4, 2}, .flat = true}, {2, 4, 2}, kPi * 8 / 3},
      {"lathe", {.kind = Lathe, .points = {{0, 0}, {1, 0}, {1, 1}, {0, 4}}}, {2, 4, 2}, 2 * kPi},
      {"clockwise L", {.kind = Extrusion, .points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}}, {2, 1, 2}, 3},
      {"torus", {.kind = Torus, .size = {4, 1, 4}}, {5, 1, 5}, 9.42f},
      {"tube", {.kind = Tube, .path = {{0, 0, 0}, {3, 0, 0}}, .radii = {1}}, {5, 2, 2}, kPi * 13 / 3},
      {"sheet",
       {.kind = Sheet,
        .grid = {std::vector(5, -2.f * kUp),
                 {kRight, kForward, -kRight, -kForward, kRight},
                 std::vector(5, 2.f * kUp)}},
       {2, 4, 2},
       8.f / 3},
  };
  for (auto [name, shape, size, expectedVolume] : cases) {
    SCOPED_TRACE(name);
    shape.segments = 64;
    MeshData data = BuildShape(shape);
    // Mirroring in x reverses each triangle's winding, so the volume stays positive only if
    // Transform turns the triangles back. The move takes the solid off the origin, where a missing
    // face in a plane through the origin would leave the sum unchanged.
    data.Transform(ComposeMatrix({1, 2, 3}, kNoRotation, {-1, 1, 1}));

    float volume = 0;
    int turnedIn = 0;
    const auto& indices = data.Indices();
    for (size_t i = 0; i < indices.size(); i += 3) {
      const Vertex &a = data.vertices[indices[i]], &b = data.vertices[indices[i + 1]],
                   &c = data.vertices[indices[i + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // The signed volume of the tetrahedron from the origin to this triangle; over a closed
      // surface the parts outside the solid cancel.
      volume += glm::dot(a.position, face) / 6;
      // Three unit normals along the face sum to 3, so 2 allows for smooth shading. The negated
      // comparison also counts a triangle without area, whose normalized face is NaN.
      turnedIn += !(glm::dot(glm::normalize(face), a.normal + b.normal + c.normal) > 2);
    }
    EXPECT_NEAR(volume, expectedVolume, expectedVolume * 0.025f);
    EXPECT_EQ(turnedIn, 0);
    EXPECT_LT(glm::distance(Mesh(data).LocalBounds().Size(), size), 0.01f);
  }
}

TEST(Shapes, RefuseWhatMakesNoSolid) {
  // An outline that runs back on itself, a tube given no radii, and an index past the only vertex.
  EXPECT_THROW(BuildShape({.kind = ShapeKind::Extrusion, .points = {{0, 0}, {1, 0}, {0, 0}}}), DataError);
  EXPECT_THROW(BuildShape({.kind = ShapeKind::Tube, .path = {kUp, kRight}}), DataError);
  EXPECT_THROW(Mesh({.vertices = {{}}, .subMeshes = {{.indices = {0, 0, 1}}}}), DataError);
}

// The stools round a table are one model each in its template: they share one mesh, and it goes with the last of them.
TEST(Models, EqualDescriptionsShareOneMeshWhileAnyHoldsIt) {
  const auto stool = [] {
    return FromJson<Model>(R"({"shape": "Cylinder", "size": [0.42, 0.09, 0.42], "segments": 24})");
  };
  std::shared_ptr<Mesh> first = stool().BuildShared();
  // Watches the mesh without keeping it alive, so that it can tell whether anything besides first
  // still holds it.
  const std::weak_ptr<Mesh> seen = first;
  EXPECT_EQ(stool().BuildShared(), first);
  EXPECT_NE(FromJson<Model>(R"({"shape": "Cylinder", "size": [0.42, 0.1, 0.42], "segments": 24})").BuildShared(),
            first);
  first.reset();
  EXPECT_TRUE(seen.expired());
  EXPECT_TRUE(stool().BuildShared()) << "built again";
}

// A part that a figure may never wear is made when it is first asked about, as it would have been at once.
TEST(Models, AModelMadeLaterIsMadeAtTheFirstQuestion) {
  constexpr std::string_view kArm = R"({"skeleton": [{"name": "Shoulder"}, {"name": "Hand", "parent": "Shoulder",
      "position": [0.5, 0, 0]}], "shape": "Capsule", "size": [0.6, 0.1, 0.1], "bones": ["Shoulder", "Hand"]})";
  const std::shared_ptr<Mesh> atOnce = FromJson<Model>(kArm).Build();
  auto later = FromJson<Model>(kArm);
  later.later = true;
  const std::shared_ptr<Mesh> mesh = later.Build();
  // Has to come before the questions below, since VertexCount makes the mesh. The skeleton is
  // there already.
  EXPECT_FALSE(mesh->IsMade());
  EXPECT_EQ(mesh->skeleton.size(), 2u);
  EXPECT_EQ(mesh->VertexCount(), atOnce->VertexCount());
  EXPECT_TRUE(mesh->IsMade());
  EXPECT_EQ(mesh->LocalBounds().max, atOnce->LocalBounds().max);
  EXPECT_EQ(mesh->Bones().size(), 2u);
  EXPECT_EQ(mesh->Ranges().size(), atOnce->Ranges().size());

  // Its fault shows at that question, and at each one after.
  const std::shared_ptr<Mesh> faulty =
      FromJson<Model>(R"({"later": true, "skeleton": [{"name": "Hip"}], "shape": "Box", "bones": ["Knee"]})").Build();
  // Build has returned normally although no bone is called Knee. The second question must throw
  // too, rather than find an empty mesh that counts as made.
  EXPECT_THROW((void)faulty->Ranges(), DataError);
  EXPECT_THROW((void)faulty->VertexCount(), DataError);
}

}  // namespace
}  // namespace quellin
