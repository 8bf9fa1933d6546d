/*
 * Casts rays at turned boxes, spheres and capsules and tests them for overlap, all as a box with a
 * radius round it. Both tests work in a box's own space, where the nearest point is a plain clamp.
 * Cast picks the slab test for a radius of 0 and stepping otherwise, then turns the normal back to
 * the world. Overlaps compares boxes by separating axes, and searches along an axis for the rest.
 */
#include "engine/physics/volume.h"

#include <algorithm>

namespace quellin {

namespace {

// The conjugate undoes only a unit rotation. Lengths are kept, so distances found here hold in the
// world as well.
Vec3 ToLocal(const Volume& volume, Vec3 point) { return glm::conjugate(volume.rotation) * (point - volume.center); }

// From the nearest point of the box to `local`.
Vec3 Outside(Vec3 halfSize, Vec3 local) { return local - glm::clamp(local, -halfSize, halfSize); }

std::optional<Volume::Hit> CastAtBox(Vec3 halfSize, const Ray& ray) {
  Volume::Hit entry{0, Vec3(0)};
  float exit = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis], speed = ray.direction[axis];
    if (speed == 0) {
      if (std::abs(origin) > halfSize[axis]) return std::nullopt;
      continue;
    }
    // The face that the ray meets first on this axis. With half size 1, origin -3 and speed 1 it
    // is -1, so the ray enters at 2 and leaves at 4.
    const float face = std::copysign(halfSize[axis], -speed);
    if (const float near = (face - origin) / speed; near > entry.distance) {
      entry = {near, Vec3(0)};
      entry.normal[axis] = speed > 0 ? -1 : 1;
    }
    exit = std::min(exit, (-face - origin) / speed);
  }
  // A box behind the ray has a negative exit, which the entry's start at 0 rules out.
  return entry.distance <= exit ? std::optional(entry) : std::nullopt;
}

// The distance to a convex solid is convex along a line, so Newton's steps approach the surface and never pass it.
std::optional<Volume::Hit> CastAtRounded(const Volume& volume, const Ray& ray) {
  float distance = 0;
  for (int step = 0; step < 32; ++step) {
    const Vec3 outside = Outside(volume.halfSize, ray.At(distance));
    const Vec3 normal = Normalized(outside);
    const float gap = glm::length(outside) - volume.radius, approach = -glm::dot(normal, ray.direction);
    if (gap < 1e-4f) return Volume::Hit{distance, normal};
    // The ray no longer comes nearer, and as the distance is convex it never will again.
    if (approach <= 0) break;
    distance += gap / approach;
  }
  return std::nullopt;
}

bool BoxesOverlap(const Volume& a, const Volume& b) {
  const glm::mat3 axesA = glm::mat3_cast(a.rotation), axesB = glm::mat3_cast(b.rotation);
  const auto separates = [&](Vec3 axis) {
    const float reach = glm::dot(glm::abs(axis * axesA), a.halfSize) + glm::dot(glm::abs(axis * axesB), b.halfSize);
    // Parallel edges give a cross product near zero, whose two sides are both about 0; the slack
    // keeps rounding there from parting boxes that overlap.
    return std::abs(glm::dot(axis, b.center - a.center)) > reach + 1e-5f;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(axesA[i]) || separates(axesB[i])) return false;
    for (int j = 0; j < 3; ++j)
      if (separates(glm::cross(axesA[i], axesB[j]))) return false;
  }
  return true;
}

// The least distance between the axis of a capsule and the box of another volume, which is convex along that axis.
float DistanceToAxis(const Volume& capsule, const Volume& other) {
  // This is one end of the axis only while a single component of halfSize is set, as Sphere and
  // Capsule leave it.
  const Vec3 half = capsule.rotation * capsule.halfSize;
  const Vec3 from = ToLocal(other, capsule.center - half), to = ToLocal(other, capsule.center + half);
  const auto distance = [&](float t) { return glm::length(Outside(other.halfSize, glm::mix(from, to, t))); };
  float low = 0, high = 1;
  // Each step keeps two thirds of the span, so 24 leave about 0.00006 of it.
  for (int step = 0; step < 24; ++step) {
    const float third = (high - low) / 3;
    if (distance(low + third) < distance(high - third))
      high -= third;
    else
      low += third;
  }
  return distance(low);
}

}  // namespace

Volume Volume::Capsule(Vec3 center, float radius, float height, Quat rotation) {
  // Radius 0.5 and height 2 give a half length of 0.5; a height below twice the radius gives a
  // sphere.
  return {center, rotation, {0, std::max(0.f, height / 2 - radius), 0}, radius};
}

std::optional<Volume::Hit> Volume::Cast(const Ray& ray) const {
  const Ray local{ToLocal(*this, ray.origin), glm::conjugate(rotation) * ray.direction};
  if (glm::length(Outside(halfSize, local.origin)) <= radius) return std::nullopt;
  auto hit = radius > 0 ? CastAtRounded(*this, local) : CastAtBox(halfSize, local);
  if (hit) hit->normal = rotation * hit->normal;
  return hit;
}

bool Volume::Overlaps(const Volume& other) const {
  if (radius > 0) return DistanceToAxis(*this, other) <= radius + other.radius;
  // The swap happens at most once, since the other volume then has the radius.
  return other.radius > 0 ? other.Overlaps(*this) : BoxesOverlap(*this, other);
}

Bounds Volume::WorldBounds() const {
  const Bounds box = Bounds{-halfSize, halfSize}.Transformed(ComposeMatrix(center, rotation));
  return {box.min - radius, box.max + radius};
}

}  // namespace quellin
