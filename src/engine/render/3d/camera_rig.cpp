/*
 * Picks one viewpoint a frame and moves the camera to the pose that it gives. In the camera phase
 * the rig scans the roster that viewpoints join while enabled, switches if another one now wins,
 * then has the live one move its own object and return a pose. That pose, or during a blend a mix
 * of it with the one on show at the switch, goes to the rig's object and camera. An orbit joins in
 * through two overrides: one turns its heading first, the other then finds its place among the
 * walls.
 */
#include "engine/render/3d/camera_rig.h"

#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/roster.h"

namespace quellin {

REGISTER_COMPONENT(Viewpoint);
REGISTER_COMPONENT(OrbitViewpoint);
REGISTER_COMPONENT(CameraRig);

void Viewpoint::Describe(Fields& fields) {
  OPTIONAL_FIELDS(priority, fieldOfView, blendSeconds, follow, lookAt, followOffset, damping);
}
void Viewpoint::OnEnable() { Roster<Viewpoint>::Join(this); }
void Viewpoint::OnDisable() { Roster<Viewpoint>::Leave(this); }

CameraPose Viewpoint::Advance(float seconds) {
  Settle(seconds);
  SceneObject& object = *Object();
  if (follow) {
    // The share closed depends on the time passed, not on the frame rate: with a damping of 0.5,
    // half a second closes 63% of the gap. The point followed lags, not the camera, so steering an
    // orbit still acts at once.
    const float caughtUp = damping > 0 ? 1 - std::exp(-seconds / damping) : 1;
    m_followed = Lerp(m_followed.value_or(follow->Position()), follow->Position(), caughtUp);
    object.SetPosition(PlaceNear(*m_followed));
  }
  if (const Ref<SceneObject> aim = lookAt) object.LookAt(aim->Position());
  const CameraPose pose{object.Position(), object.Rotation(), fieldOfView};
  Aimed(pose.position);
  return pose;
}

void OrbitViewpoint::Describe(Fields& fields) {
  Viewpoint::Describe(fields);
  OPTIONAL_FIELDS(horizontal, vertical, orbits, obstacles, nearest, recenterHeading);
}

void OrbitViewpoint::Steer(Vec2 input) {
  if (input.x != 0 || input.y != 0) m_resting = 0;
  horizontal.value = DeltaAngle(0, horizontal.value + input.x * horizontal.maxSpeed * Time::Delta());
  vertical.value = Clamp01(vertical.value + input.y * vertical.maxSpeed * Time::Delta());
}

void OrbitViewpoint::Settle(float seconds) {
  m_resting += seconds;
  if (!recenterHeading.enabled || !follow || m_resting < recenterHeading.waitTime) return;
  const float behind = ToEuler(follow->Rotation()).y;
  // Most of the way in the time given: a third of it closes the gap by e.
  const float time = std::max(recenterHeading.recenteringTime, 0.001f) / 3;
  const float closed = 1 - std::exp(-seconds / time);
  horizontal.value = DeltaAngle(0, horizontal.value + DeltaAngle(horizontal.value, behind) * closed);
}

Vec3 OrbitViewpoint::PlaceNear(Vec3 followed) const {
  // The parabola through the three orbits.
  const float t = Clamp01(vertical.value) * 2 - 1;
  // Meets the orbits at t = -1, 0 and 1. With the default orbits, a vertical value of 0.75 gives t
  // = 0.5, so radius 4.5 and height 4.775.
  const Vec2 orbit =
      orbits[1] + (orbits[2] - orbits[0]) * (t / 2) + ((orbits[0] + orbits[2]) / 2.f - orbits[1]) * (t * t);
  const Vec3 wanted = followed + followOffset + FromEuler({0, horizontal.value, 0}) * Vec3(0, orbit.y, -orbit.x);

  constexpr float kClearance = 0.3f;
  const Vec3 aim = lookAt ? lookAt->Position() : followed;
  const Ray sight{aim, Normalized(wanted - aim)};
  const auto firstWall = [this](const Ray& ray, float length) -> std::optional<float> {
    // The ray runs on by the clearance, so that a wall just behind the wanted place pulls the
    // camera in too.
    for (const RayHit& hit : RaycastAll(ray, length + kClearance, obstacles))
      if (!hit.collider->isTrigger && !hit.collider->isBody) return hit.distance;
    return std::nullopt;
  };
  const std::optional<float> wall = firstWall(sight, glm::distance(aim, wanted));
  if (!wall) return wanted;
  const float clear = std::max(*wall - kClearance, kClearance);
  const Vec3 pulledIn = sight.At(clear);
  if (clear >= nearest) return pulledIn;
  // Too near to look past what it aims at, which would fill the view or take it in: the camera rises over it until
  // it is `nearest` away, as far as a ceiling lets it.
  const Ray up{pulledIn, kUp};
  // By Pythagoras, for a level line of sight: with `nearest` at 2 and 1.2 clear, the rise is
  // sqrt(4 - 1.44) = 1.6.
  const float rise = std::sqrt(nearest * nearest - clear * clear);
  const std::optional<float> ceiling = firstWall(up, rise);
  return up.At(ceiling ? std::max(*ceiling - kClearance, 0.f) : rise);
}

void CameraRig::Describe(Fields& fields) { OPTIONAL_FIELDS(blendSeconds); }

void CameraRig::OnEnable() { Engine::On(Phase::Cameras).Add(this, &CameraRig::Advance); }

void CameraRig::OnDisable() {
  Engine::On(Phase::Cameras).Remove(this, &CameraRig::Advance);
  // Once enabled again, the rig switches afresh and, with no pose shown, cuts instead of blending
  // from an old one.
  m_live = nullptr;
  m_shown.reset();
  m_blendLength = 0;
}

bool CameraRig::IsLive(const Viewpoint& viewpoint) const {
  return m_live.Get() == &viewpoint || (IsBlending() && m_leaving.Get() == &viewpoint);
}

void CameraRig::SwitchTo(Ref<Viewpoint> next) {
  m_leaving = std::exchange(m_live, next);
  // The pose on show may itself be partway through a blend, so interrupting one causes no jump.
  m_blendStart = m_shown.value_or(CameraPose());
  m_blended = 0;
  m_blendLength = m_shown ? next->blendSeconds.value_or(blendSeconds) : 0;
  next->Snap();
  next->WentLive(next, m_leaving);
}

void CameraRig::Advance() {
  const Ref<Camera> camera = GetComponent<Camera>();
  Viewpoint* best = nullptr;
  for (Viewpoint* each : Roster<Viewpoint>::Members())
    if (camera->layers.Holds(each->Object()->Layer()) && (!best || each->priority >= best->priority)) best = each;
  if (best && best != m_live.Get()) SwitchTo(best);
  m_blended += Time::Delta();
  if (!best || !m_live) return;

  CameraPose pose = m_live->Advance(Time::Delta());
  if (IsBlending()) {
    // The start stands still while the live pose moves on: 0.2 seconds into a blend of 0.8, t is
    // about 0.16.
    const float t = glm::smoothstep(0.f, m_blendLength, m_blended);
    pose = {Lerp(m_blendStart.position, pose.position, t), Slerp(m_blendStart.rotation, pose.rotation, t),
            Lerp(m_blendStart.fieldOfView, pose.fieldOfView, t)};
  }
  m_shown = pose;
  Object()->SetPosition(pose.position);
  Object()->SetRotation(pose.rotation);
  camera->fieldOfView = pose.fieldOfView;
}

}  // namespace quellin
