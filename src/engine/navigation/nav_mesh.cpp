/*
 * Hands questions about the ground to a search object that the navigation module bakes, so that
 * callers need none of the libraries behind it; copies of a mesh share one search.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/base/shared_library.h"
#include "engine/navigation/nav_module/nav_library.h"

namespace quellin {

float NavPath::Length() const {
  float length = 0;
  // Starts at the second corner, so a path of none or one has length 0.
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

NavMesh::NavMesh(std::span<const Vec3> triangles, const NavSettings& settings) {
  static const NavLibrary& library = ModuleInterface<NavLibrary>("libquellin-nav.so", "QuellinNavLibrary");
  m_search = library.Bake(triangles, settings);
}

std::optional<Vec3> NavMesh::Nearest(Vec3 point, float maxDistance) const {
  return m_search->Nearest(point, maxDistance);
}

NavPath NavMesh::FindPath(Vec3 from, Vec3 to) const { return m_search->FindPath(from, to); }

Vec3 NavMesh::Slide(Vec3 from, Vec3 to) const { return m_search->Slide(from, to); }

}  // namespace quellin
