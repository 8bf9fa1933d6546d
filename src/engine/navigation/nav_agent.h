#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace quellin {

// Makes the solid meshes at and below its object walkable. Those of disabled renderers count too, as invisible walls.
class NavSurface final : public Component {
 public:
  // The nearest point of any enabled surface.
  static std::optional<Vec3> Nearest(Vec3 point, float maxDistance);

  void Describe(Fields& fields) override;
  // Bakes when it is first needed.
  const NavMesh& Ground();
  // Call after changing the geometry.
  void Invalidate() { m_ground.reset(); }

  NavSettings settings;

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::optional<NavMesh> m_ground;
};

// Walks its object over a `NavSurface`. Off a surface, or while disabled, it does nothing.
class NavAgent final : public Component {
 public:
  void Describe(Fields& fields) override;

  bool IsOnMesh() const { return Ground() != nullptr; }
  NavPath CalculatePath(Vec3 destination) const;
  // These two give false, and keep the path before, when there is no way at all.
  bool SetPath(NavPath path);
  bool SetDestination(Vec3 destination) { return SetPath(CalculatePath(destination)); }
  void ResetPath();
  bool HasPath() const { return !m_corners.empty(); }
  // Along the path; 0 without one.
  float RemainingDistance() const;
  Vec3 Velocity() const { return m_velocity; }

  // Steps at once, sliding along the edges of the ground.
  void Move(Vec3 offset);
  // Jumps to the nearest ground, or to the point itself if there is none, and drops the path. As when it is enabled,
  // where another agent stands it steps out of their room before it next walks.
  void Warp(Vec3 position);

  float speed = 3.5f;
  float turnSpeed = 540;       // degrees a second towards where it walks; 0 leaves the rotation alone
  float radius = 0.3f;         // the room it keeps from other agents; 0 walks through them
  int avoidancePriority = 50;  // it gives way to agents whose number is no higher
  bool stopped = false;        // holds the path without following it

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  const NavMesh* Ground() const;
  Vec3 Sidestep(Vec3 heading) const;
  bool KeepClear(const NavMesh& ground, Vec3& at) const;
  void Walk(const NavMesh& ground, float seconds);
  void StepClear();

  std::vector<Vec3> m_corners;  // those still ahead
  Vec3 m_velocity{0};
  bool m_placed = false;  // put where it stands without walking there, since it last stepped clear
};

}  // namespace quellin
