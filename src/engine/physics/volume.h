#pragma once

#include <optional>

#include "engine/render/3d/bounds.h"

namespace quellin {

// Every point within `radius` of a turned box. A sphere is such a box without size, a capsule one that is only long.
struct Volume {
  Vec3 center{0};
  Quat rotation = kNoRotation;
  Vec3 halfSize{0};
  float radius = 0;

  static Volume Box(Vec3 center, Vec3 size, Quat rotation = kNoRotation) { return {center, rotation, size * 0.5f}; }
  static Volume Sphere(Vec3 center, float radius) { return {.center = center, .radius = radius}; }
  // Upright before it is turned; `height` includes the caps.
  static Volume Capsule(Vec3 center, float radius, float height, Quat rotation = kNoRotation);

  struct Hit {
    float distance;
    Vec3 normal;
  };
  // The ray's direction has length 1. A ray that starts inside hits nothing.
  std::optional<Hit> Cast(const Ray& ray) const;
  bool Overlaps(const Volume& other) const;
  Bounds WorldBounds() const;
};

}  // namespace quellin
