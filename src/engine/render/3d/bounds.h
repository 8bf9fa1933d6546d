#pragma once

#include <array>
#include <limits>
#include <optional>

#include "engine/base/math.h"

namespace quellin {

// A box along the axes. It starts empty and grows round what is added.
struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};

  static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

  bool IsEmpty() const { return min.x > max.x; }
  Vec3 Center() const { return IsEmpty() ? Vec3(0) : (min + max) * 0.5f; }
  Vec3 Size() const { return IsEmpty() ? Vec3(0) : max - min; }
  Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, min, max); }
  bool Contains(Vec3 point) const { return !IsEmpty() && ClosestPoint(point) == point; }
  bool Overlaps(const Bounds& other) const;

  void Add(Vec3 point);
  void Add(const Bounds& other);
  Bounds Transformed(const Mat4& matrix) const;
};

// What a camera sees. The tests err towards "seen" near the corners.
class Frustum {
 public:
  explicit Frustum(const Mat4& worldToClip);

  bool Sees(const Bounds& bounds) const;
  bool Sees(Vec3 center, float radius) const;

 private:
  std::array<Vec4, 6> m_planes;  // normals point inwards
};

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return matrix * Vec4(point, 1); }
Mat4 ComposeMatrix(Vec3 position, Quat rotation = kNoRotation, Vec3 scale = Vec3(1));

}  // namespace quellin
