#include "engine/navigation/nav_agent.h"

#include "engine/render/3d/renderer.h"
#include "engine/scene/roster.h"

namespace quellin {

REGISTER_COMPONENT(NavSurface);
REGISTER_COMPONENT(NavAgent);

namespace {

constexpr float kFooting = 1;  // an agent this near the ground counts as standing on it
constexpr float kLongestStep = 0.5f;
constexpr float kLookAhead = 1;       // seconds, of where the others walk
constexpr float kArrivalRoom = 0.1f;  // beyond the room of one who stands at the destination

Vec3 Level(Vec3 vector) { return {vector.x, 0, vector.z}; }

}  // namespace

std::optional<Vec3> NavSurface::Nearest(Vec3 point, float maxDistance) {
  std::optional<Vec3> nearest;
  for (NavSurface* surface : Roster<NavSurface>::Members())
    if (const auto found = surface->Ground().Nearest(point, nearest ? glm::distance(*nearest, point) : maxDistance))
      nearest = found;
  return nearest;
}

void NavSurface::Describe(Fields& fields) {
  auto& [agentRadius, agentHeight, stepHeight, maxSlope, cellSize] = settings;
  OPTIONAL_FIELDS(agentRadius, agentHeight, stepHeight, maxSlope, cellSize);
}

void NavSurface::OnEnable() { Roster<NavSurface>::Join(this); }
void NavSurface::OnDisable() { Roster<NavSurface>::Leave(this); }

const NavMesh& NavSurface::Ground() {
  if (m_ground) return *m_ground;
  std::vector<Vec3> triangles;
  for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
    const auto& mesh = renderer->GetMesh();
    if (!mesh || !mesh->IsReadable() || renderer->GetComponentInParent<NavAgent>()) continue;
    MeshData data = mesh->Data();
    data.Transform(renderer->Object()->WorldMatrix());
    for (const SubMesh& subMesh : data.subMeshes)
      if (!subMesh.translucent)
        for (const uint32_t index : subMesh.indices) triangles.push_back(data.vertices[index].position);
  }
  return m_ground.emplace(triangles, settings);
}

void NavAgent::Describe(Fields& fields) { OPTIONAL_FIELDS(speed, turnSpeed, radius, avoidancePriority); }

void NavAgent::OnEnable() {
  Roster<NavAgent>::Join(this);
  m_placed = true;
}

void NavAgent::OnDisable() {
  Roster<NavAgent>::Leave(this);
  ResetPath();
}

const NavMesh* NavAgent::Ground() const {
  if (!IsActiveAndEnabled()) return nullptr;
  for (NavSurface* surface : Roster<NavSurface>::Members())
    if (surface->Ground().Nearest(Object()->Position(), kFooting)) return &surface->Ground();
  return nullptr;
}

NavPath NavAgent::CalculatePath(Vec3 destination) const {
  const NavMesh* ground = Ground();
  return ground ? ground->FindPath(Object()->Position(), destination) : NavPath();
}

bool NavAgent::SetPath(NavPath path) {
  if (path.corners.empty()) return false;
  m_corners = std::move(path.corners);
  return true;
}

void NavAgent::ResetPath() {
  m_corners.clear();
  m_velocity = Vec3(0);
}

float NavAgent::RemainingDistance() const {
  return HasPath() ? glm::length(Level(m_corners.front() - Object()->Position())) + NavPath{m_corners}.Length() : 0;
}

void NavAgent::Move(Vec3 offset) {
  const NavMesh* ground = Ground();
  if (!ground) return;
  // One long step would find its way round a wall.
  const float steps = std::ceil(glm::length(offset) / kLongestStep);
  Vec3 at = Object()->Position();
  for (int step = 0; step < steps; ++step) {
    at = ground->Slide(at, at + offset / steps);
    KeepClear(*ground, at);
  }
  Object()->SetPosition(at);
}

void NavAgent::Warp(Vec3 position) {
  ResetPath();
  Object()->SetPosition(NavSurface::Nearest(position, 2 * kFooting).value_or(position));
  m_placed = true;
}

// Put on someone, as a newcomer at the place that others were told of or a walker that jumped while out of sight, it
// steps aside at its next update: walking keeps the room, and nothing else would restore it while both stand. One
// enabled only to be held still again in the same frame, as a seated avatar is, stays put.
void NavAgent::StepClear() {
  const NavMesh* ground = Ground();
  if (!ground) return;
  Vec3 at = Object()->Position();
  KeepClear(*ground, at);
  Object()->SetPosition(at);
}

// Agents swerve round each other but never block: a crowd cannot keep anyone from a destination. A walker is taken
// where it will be by the time that this one gets there, so that two who cross do not meet in the middle.
Vec3 NavAgent::Sidestep(Vec3 heading) const {
  const Vec3 right = glm::cross(kUp, heading);
  float swerve = 0;
  for (const NavAgent* other : Roster<NavAgent>::Members()) {
    const bool givesWayItself = other->avoidancePriority > avoidancePriority && other->HasPath() && !other->stopped;
    if (other == this || radius <= 0 || other->radius <= 0 || givesWayItself) continue;
    const Vec3 now = other->Object()->Position() - Object()->Position();
    const float seconds = speed > 0 ? std::min(glm::length(Level(now)) / speed, kLookAhead) : 0;
    const Vec3 to = now + Level(other->m_velocity) * seconds;
    const float room = radius + other->radius, ahead = glm::dot(to, heading), aside = glm::dot(to, right);
    if (ahead <= 0 || ahead > 3 * room || std::abs(aside) > room || std::abs(to.y) > kFooting) continue;
    if (glm::distance(other->Object()->Position(), m_corners.back()) > room) swerve += aside > 0 ? -1 : 1;
  }
  return right * glm::clamp(swerve, -1.f, 1.f) * 0.7f;
}

// Out of the room of every other agent, over the ground. Gives whether the destination is in the room of one of them.
bool NavAgent::KeepClear(const NavMesh& ground, Vec3& at) const {
  bool isTaken = false;
  for (const NavAgent* other : Roster<NavAgent>::Members()) {
    if (other == this || radius <= 0 || other->radius <= 0) continue;
    const Vec3 there = other->Object()->Position(), away = Level(at - there);
    const float room = radius + other->radius, distance = glm::length(away);
    if (distance >= room || std::abs(at.y - there.y) > kFooting) continue;
    // Right on top of it, it steps off to the side that it faces.
    const Vec3 out = distance > 1e-4f ? away / distance : glm::cross(kUp, Object()->Forward());
    at = ground.Slide(at, Vec3(there.x, at.y, there.z) + out * room);
    isTaken = isTaken || (HasPath() && glm::length(Level(m_corners.back() - there)) <= room + kArrivalRoom);
  }
  return isTaken;
}

void NavAgent::Walk(const NavMesh& ground, float seconds) {
  Vec3 at = Object()->Position();
  for (float left = speed * seconds; left > 0 && HasPath();) {
    const Vec3 ahead = Level(m_corners.front() - at);
    const float distance = glm::length(ahead), step = std::min({left, distance, kLongestStep});
    left -= step;
    if (step == distance) {
      at = ground.Slide(at, m_corners.front());
      m_corners.erase(m_corners.begin());
      continue;
    }
    const Vec3 heading = ahead / distance;
    const Vec3 wanted = at + glm::normalize(heading + Sidestep(heading)) * step;
    at = ground.Slide(at, wanted);
    // Someone stands where it was going: it stops at their side.
    if (KeepClear(ground, at)) {
      m_corners.clear();
      break;
    }
    // Having swerved or been moved, it may have an obstacle between itself and the corner.
    if (glm::length(Level(at - wanted)) > step * 0.1f) m_corners = ground.FindPath(at, m_corners.back()).corners;
  }
  m_velocity = (at - Object()->Position()) / seconds;
  Object()->SetPosition(at);
}

void NavAgent::OnUpdate() {
  if (std::exchange(m_placed, false)) StepClear();
  const float seconds = Time::Delta();
  const NavMesh* ground = HasPath() && !stopped && seconds > 0 ? Ground() : nullptr;
  m_velocity = Vec3(0);
  if (!ground) return;
  Walk(*ground, seconds);
  if (turnSpeed <= 0 || glm::length(Level(m_velocity)) < 0.01f) return;
  const float yaw = Object()->Euler().y, turn = DeltaAngle(yaw, glm::degrees(std::atan2(m_velocity.x, m_velocity.z)));
  Object()->SetEuler({0, yaw + MoveTowards(0, turn, turnSpeed * seconds), 0});
}

}  // namespace quellin
