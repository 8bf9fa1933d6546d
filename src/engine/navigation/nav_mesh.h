#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace quellin {

class NavSearch;

struct NavSettings {
  float agentRadius = 0.3f;
  float agentHeight = 1.7f;
  float stepHeight = 0.3f;
  float maxSlope = 45;
  float cellSize = 0.15f;  // baking time grows with the area over the square of this
};

struct NavPath {
  // From the start to the end. None when either lies far from the mesh.
  std::vector<Vec3> corners;
  // False when the path only gets as near as it can.
  bool complete = false;

  float Length() const;
};

// The ground that an agent can stand on.
class NavMesh {
 public:
  // `triangles` holds three corners each: floors and obstacles alike. Throws when there is no ground to stand on.
  explicit NavMesh(std::span<const Vec3> triangles, const NavSettings& settings = {});

  std::optional<Vec3> Nearest(Vec3 point, float maxDistance) const;
  NavPath FindPath(Vec3 from, Vec3 to) const;
  // Where a short straight step ends, sliding along the edges that it meets.
  Vec3 Slide(Vec3 from, Vec3 to) const;

 private:
  std::shared_ptr<const NavSearch> m_search;
};

}  // namespace quellin
