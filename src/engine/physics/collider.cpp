/*
 * Keeps enabled colliders in a shared roster, which both trigger checks and raycasts walk through.
 * Each shape turns its local settings into a world volume whenever it is asked, so moving or
 * scaling an object takes effect at the next query. On fixed updates a trigger compares the bodies
 * inside it now with those of the time before, and signals who left, stayed or entered.
 */
#include "engine/physics/collider.h"

#include "engine/scene/roster.h"

namespace quellin {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);

void Collider::Describe(Fields& fields) { OPTIONAL_FIELDS(center, isTrigger, isBody); }

Vec3 Collider::WorldCenter() const { return Object()->ToWorld(center); }

void Collider::OnEnable() { Roster<Collider>::Join(this); }

void Collider::OnDisable() {
  Roster<Collider>::Leave(this);
  // Forgets the bodies without signalling `Exited`; those still there after enabling again count
  // as entering.
  m_inside.clear();
}

void Collider::OnFixedUpdate() {
  if (!isTrigger) return;
  const Volume volume = WorldVolume();
  const Bounds bounds = volume.WorldBounds();
  std::vector<Ref<Collider>> inside;
  for (Collider* other : Roster<Collider>::Members()) {
    if (!other->isBody || other == this) continue;
    const Volume body = other->WorldVolume();
    // The bounds rule out most distant pairs before the exact test.
    if (bounds.Overlaps(body.WorldBounds()) && volume.Overlaps(body)) inside.emplace_back(other);
  }

  // A listener may disable or destroy either side.
  const std::vector<Ref<Collider>> before = std::exchange(m_inside, inside);
  // Signals go out only after the roster walk, and from local lists, so a listener that disables
  // this trigger and so clears `m_inside` does not disturb the loops.
  for (const Ref<Collider>& body : before)
    if (body && IsActiveAndEnabled() && !std::ranges::count(inside, body)) Exited(*body);
  for (const Ref<Collider>& body : inside)
    if (body && IsActiveAndEnabled()) (std::ranges::count(before, body) ? Stayed : Entered)(*body);
}

void BoxCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  OPTIONAL_FIELDS(size);
}

Volume BoxCollider::WorldVolume() const {
  // A mirrored object has a negative scale, which must not give a negative size.
  return Volume::Box(WorldCenter(), glm::abs(size * Object()->WorldScale()), Object()->Rotation());
}

void SphereCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  OPTIONAL_FIELDS(radius);
}

Volume SphereCollider::WorldVolume() const {
  const Vec3 scale = glm::abs(Object()->WorldScale());
  // A sphere cannot stretch, so the largest axis counts: radius 0.5 at scale (1, 2, 3) gives 1.5.
  return Volume::Sphere(WorldCenter(), radius * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  OPTIONAL_FIELDS(radius, height);
}

Volume CapsuleCollider::WorldVolume() const {
  const Vec3 scale = glm::abs(Object()->WorldScale());
  // Height follows y and radius the wider of x and z: radius 0.5 and height 2 at scale (2, 3, 1)
  // give 1 and 6.
  return Volume::Capsule(WorldCenter(), radius * std::max(scale.x, scale.z), height * scale.y, Object()->Rotation());
}

std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers) {
  // With a direction of length 1, hit distances compare directly with `maxDistance`, however long
  // the given direction was.
  const Ray unit{ray.origin, Normalized(ray.direction)};
  std::vector<RayHit> hits;
  for (Collider* collider : Roster<Collider>::Members()) {
    if (!Layers::Holds(layers, collider->Object()->Layer())) continue;
    const auto hit = collider->WorldVolume().Cast(unit);
    if (hit && hit->distance <= maxDistance)
      hits.push_back({collider, unit.At(hit->distance), hit->normal, hit->distance});
  }
  // Nearest first, which `Raycast` relies on when it takes the front.
  std::ranges::sort(hits, {}, &RayHit::distance);
  return hits;
}

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
  const std::vector<RayHit> hits = RaycastAll(ray, maxDistance, layers);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace quellin
