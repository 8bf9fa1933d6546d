/*
 * Builds a nav mesh from a plane at three heights and a box left at the origin, then prints the
 * path's corners round the box and where a slide ends.
 */
#include "engine/navigation/nav_mesh.h"
#include <gtest/gtest.h>
#include "engine/render/3d/shapes.h"
namespace quellin {
TEST(NavMesh, Tmp) {
  for (float y : {0.f, 0.1f, 0.33f}) {
  MeshData d; d.Append(BuildShape({.kind=ShapeKind::Plane,.size={20,1,20}}), ComposeMatrix({0,y,0})); d.Append(BuildShape({.kind=ShapeKind::Box,.size={4,4,1}}));
  std::vector<Vec3> t; for (auto i: d.Indices()) t.push_back(d.vertices[i].position);
  NavMesh m(t);
  for (auto& c : m.FindPath({0,0,-3},{0,0,3}).corners) printf("%f %f %f\n", c.x,c.y,c.z);
  auto c=m.Slide({0,0,-1.5},{0.2,0,0}); printf("slide %f %f %f\n", c.x,c.y,c.z);
  }
}
}
