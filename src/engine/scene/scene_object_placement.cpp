/*
 * Keeps an object's position, rotation and scale relative to its parent and derives the world
 * values from them. The local setters mark the object and those below it stale through Moved, and
 * WorldMatrix rebuilds the cached matrix when it is next asked for. Rotation, WorldScale and
 * ToLocal walk up the parents at each call instead of using the cache.
 */
#include "engine/base/fetch_ahead.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace quellin {

void SceneObject::SetLocalPosition(Vec3 position) {
  if (position == m_position) return;
  m_position = position;
  if (m_rectangle) m_rectangle->FollowLocalPosition(Vec2(position));
  Moved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  if (rotation == m_rotation) return;
  m_rotation = rotation;
  Moved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  if (scale == m_scale) return;
  m_scale = scale;
  Moved();
}

void SceneObject::SetPosition(Vec3 position) { SetLocalPosition(m_parent ? m_parent->ToLocal(position) : position); }

Quat SceneObject::Rotation() const { return m_parent ? m_parent->Rotation() * m_rotation : m_rotation; }

void SceneObject::SetRotation(Quat rotation) {
  // The conjugate is the inverse only of a unit quaternion, so normalizing here keeps it usable as
  // one for the children.
  SetLocalRotation(glm::normalize(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation));
}

Vec3 SceneObject::WorldScale() const { return m_parent ? m_parent->WorldScale() * m_scale : m_scale; }

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const {
  const Vec3 inParent = m_parent ? m_parent->ToLocal(worldPoint) : worldPoint;
  const Vec3 unturned = glm::conjugate(m_rotation) * (inParent - m_position);
  // An axis scaled to zero gives 0 instead of infinity or NaN: (4, 3, 5) under scale (2, 0, 1)
  // becomes (2, 0, 5).
  return glm::mix(unturned / m_scale, Vec3(0), glm::equal(m_scale, Vec3(0)));
}

const Mat4& SceneObject::WorldMatrix() const {
  if (!m_worldStale) return m_world;
  const glm::mat3 axes = glm::mat3_cast(m_rotation);
  const Mat4 local(Vec4(axes[0] * m_scale.x, 0), Vec4(axes[1] * m_scale.y, 0), Vec4(axes[2] * m_scale.z, 0),
                   Vec4(m_position, 1));
  // Asking the parent refreshes it too, so an object that turns fresh has fresh ancestors. Moved
  // relies on this when it stops early.
  m_world = m_parent ? m_parent->WorldMatrix() * local : local;
  m_worldStale = false;
  return m_world;
}

void SceneObject::Moved() {
  // Below a stale object everything is stale already.
  if (std::exchange(m_worldStale, true)) return;
  // A figure's bones lie scattered: all the children are asked for before the first is visited.
  for (const auto& child : m_children) FetchAhead(child.get());
  for (const auto& child : m_children) child->Moved();
}

}  // namespace quellin
