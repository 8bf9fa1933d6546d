/*
 * Grows, tests and transforms axis-aligned boxes, and tests boxes and spheres against the six
 * planes of a view. Empty boxes have min above max, so growing needs no special case.
 */
#include "engine/render/3d/bounds.h"

#include <algorithm>

namespace quellin {

bool Bounds::Overlaps(const Bounds& other) const {
  return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

void Bounds::Add(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void Bounds::Add(const Bounds& other) {
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  // Center and Size give 0 for an empty box, which would otherwise come out as a point at the
  // matrix's position.
  if (IsEmpty()) return {};
  const Vec3 size = Size();
  Vec3 reach(0);
  // A square of side 2 turned by 45 degrees gets sides of about 2.83.
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * size[axis];
  return Around(TransformPoint(matrix, Center()), reach);
}

Frustum::Frustum(const Mat4& worldToClip) {
  const Mat4 rows = glm::transpose(worldToClip);
  for (int axis = 0; axis < 3; ++axis) {
    m_planes[axis * 2] = rows[3] + rows[axis];
    m_planes[axis * 2 + 1] = rows[3] - rows[axis];
  }
  // Unit normals make the dot product a distance in world units, which the sphere test compares
  // with its radius.
  for (Vec4& plane : m_planes) plane /= glm::length(Vec3(plane));
}

bool Frustum::Sees(const Bounds& bounds) const {
  if (bounds.IsEmpty()) return false;
  const Vec4 center(bounds.Center(), 1);
  const Vec3 half = bounds.Size() * 0.5f;
  // Only the corner farthest along the plane's normal has to be inside.
  return std::ranges::all_of(
      m_planes, [&](Vec4 plane) { return glm::dot(plane, center) >= -glm::dot(glm::abs(Vec3(plane)), half); });
}

bool Frustum::Sees(Vec3 center, float radius) const {
  return std::ranges::all_of(m_planes, [&](Vec4 plane) { return glm::dot(plane, Vec4(center, 1)) >= -radius; });
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 matrix = glm::mat4_cast(rotation);
  for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
  matrix[3] = Vec4(position, 1);
  return matrix;
}

}  // namespace quellin
