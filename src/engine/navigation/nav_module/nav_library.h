#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/navigation/nav_mesh.h"

namespace quellin {

// A baked navigation mesh, searched as `NavMesh` describes.
class NavSearch {
 public:
  virtual ~NavSearch() = default;

  virtual std::optional<Vec3> Nearest(Vec3 point, float maxDistance) const = 0;
  virtual NavPath FindPath(Vec3 from, Vec3 to) const = 0;
  virtual Vec3 Slide(Vec3 from, Vec3 to) const = 0;
};

// What the navigation meshes take from the navigation library, which lives in the module `libquellin-nav.so` and is
// opened when the first mesh is baked.
class NavLibrary {
 public:
  // Throws std::runtime_error when there is no ground to stand on.
  virtual std::unique_ptr<NavSearch> Bake(std::span<const Vec3> triangles, const NavSettings& settings) const = 0;

 protected:
  ~NavLibrary() = default;
};

}  // namespace quellin

// The module's entry.
extern "C" const quellin::NavLibrary* QuellinNavLibrary();
