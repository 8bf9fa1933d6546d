/*
 * Moves an avatar over the navigation mesh, either along the agent's path to a destination or step
 * by step in a direction relative to the camera, and leads a walker along a list of points. The
 * setters store the wanted move and release the agent; OnActionDefault then carries it out, a
 * destination before a direction. A zero vector in either field means no such move. Arrival clears
 * the destination, which is what the route's WalkTo waits for.
 */
#include "world/character_nav.h"

#include <cmath>

#include "avatar/character_parts.h"
#include "core/debug.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/3d/camera.h"

namespace quellin {
namespace {

constexpr float kArrival = 0.05f, kTurnSmoothTime = 0.1f;
// Of the walking blend: when it starts or stops, and while it goes on.
constexpr float kQuickDamping = 0.02f, kDamping = 0.05f;

bool IsSet(Vec3 vector) { return glm::dot(vector, vector) >= 1e-10f; }

// A critically damped spring, the shorter way round.
float TurnSmoothly(float from, float to, float& velocity) {
  // The rate is 2 / 0.1 = 20 a second. Turning from 0 to 90 degrees at rest with a delta of 0.02:
  // offset -90, drift -36, decay 0.67, so the first step returns about 5.5 and leaves a velocity
  // of about 483 for the next.
  const float stiffness = 2 / kTurnSmoothTime, delta = Time::Delta();
  const float offset = DeltaAngle(to, from), drift = (velocity + stiffness * offset) * delta;
  const float decay = std::exp(-stiffness * delta);
  velocity = (velocity - stiffness * drift) * decay;
  return to + (offset + drift) * decay;
}

}  // namespace

REGISTER_COMPONENT(CharacterNav);
REGISTER_COMPONENT(CharacterWay);

void CharacterNav::OnEnable() {
  CharacterAction::OnEnable();
  // A direction held when the component was disabled must not resume; a destination is kept.
  _moveDirection = Vec3(0);
  if (m_missedMountChange) Start(ApplyMountChange());
}

Ref<NavAgent> CharacterNav::Agent() const {
  if (!_navMeshAgent) _navMeshAgent = GetComponent<NavAgent>();
  return _navMeshAgent;
}

bool CharacterNav::CanWalk() const { return Agent() && Agent()->IsActiveAndEnabled() && Agent()->IsOnMesh(); }

bool CharacterNav::IsMove() const {
  return Agent() && Agent()->IsEnabled() && (IsSet(_moveDestination) || IsSet(_moveDirection));
}

bool CharacterNav::IsChangedCoordinate() const {
  return Agent() && Agent()->IsEnabled() && glm::distance(Object()->Position(), LastSyncPos.Value()) > 1;
}

void CharacterNav::SetMovable(bool movable) {
  if (Agent()) Agent()->SetEnabled(movable);
}

void CharacterNav::SetPosition(Vec3 position, float rotation) {
  // The agent is off while the object jumps, and on afterwards even if it was off before. The
  // synced position moves along, so the jump does not count as a changed coordinate.
  SetMovable(false);
  LastSyncPos.SetValue(position);
  CharacterAction::SetPosition(position, rotation);
  SetMovable(true);
}

void CharacterNav::OnActionDefault() {
  if (CanWalk() && !StepToDestination()) StepInDirection();
}

bool CharacterNav::StepToDestination() {
  if (!IsSet(_moveDestination)) return false;
  if (Agent()->RemainingDistance() < kArrival) {
    // The destination is still set here, so this call clears the walk without touching the blend.
    // The next step finds neither target set and eases the blend to 0.
    SetMoveStop();
  } else {
    PlayAnimation(1, kDamping);
  }
  return true;
}

void CharacterNav::StepInDirection() {
  if (!IsSet(_moveDirection)) return SetMoveStop();
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  // Direction (1, 0, 0) with the camera at yaw 90 gives 180. The step goes straight along this yaw
  // while the body turns after it, and the direction's length does not change the speed.
  const float yaw = glm::degrees(std::atan2(_moveDirection.x, _moveDirection.z)) + camera->Object()->Euler().y;
  Object()->SetEuler({0, TurnSmoothly(Object()->Euler().y, yaw, _turnSmoothVelocity), 0});
  Agent()->Move(FromEuler({0, yaw, 0}) * kForward * Agent()->speed * Time::Delta());
  PlayAnimation(1, kDamping);
}

void CharacterNav::SetMoveDestination(Vec3 position) {
  // Off the mesh it is put there at once, and no destination is stored.
  if (!CanWalk()) return Object()->SetPosition(position);
  SetMoveState(position, Vec3(0), false, true);
  Agent()->SetDestination(position);
  PlayAnimation(1, kQuickDamping);
}

void CharacterNav::SetMoveDirection(Vec3 direction) {
  // Drops the agent's path first, else it would go on pulling against the direction.
  if (IsSet(_moveDestination)) SetMoveStop();
  if (!IsActive()) return Debug::Log("CharacterNav is not active");
  SetMoveState(Vec3(0), direction, false, false);
  PlayAnimation(1, kQuickDamping);
}

void CharacterNav::SetMoveStop() {
  // Some actions hold the blend below zero.
  const bool isHeld = MyAnimator() && MyAnimator()->GetFloat(CharacterParts::MOVE_STATE) < 0;
  if (!IsSet(_moveDestination) && !IsSet(_moveDirection) && !isHeld) PlayAnimation(0, kQuickDamping);
  // Ends automatic walks only: a direction lasts until another move replaces it or the component
  // is enabled again.
  if (!CanWalk() || Agent()->stopped || !_isAutoMove) return;
  Debug::Log("IsOnNavMesh : {} isStopped : {} autoMove : {}", Agent()->IsOnMesh(), Agent()->stopped, _isAutoMove);
  ClearMoveParameter();
}

void CharacterNav::ClearMoveParameter() {
  _moveDestination = _moveDirection = Vec3(0);
  _isAutoMove = false;
  if (!Agent()) return;
  Agent()->stopped = true;
  Agent()->ResetPath();
}

void CharacterNav::SetMoveState(Vec3 destination, Vec3 direction, bool isStopped, bool isAutoMove) {
  // Stored even when the agent cannot walk; only its stopped flag is then left as it was.
  _moveDestination = destination;
  _moveDirection = direction;
  _isAutoMove = isAutoMove;
  if (isAutoMove) Debug::Log("AutoMove {}", isAutoMove);
  if (!CanWalk())
    return Debug::LogWarning("{}: {}", Object()->Name(), Agent() ? "the agent is off the ground" : "there is no agent");
  Agent()->stopped = isStopped;
}

void CharacterNav::PlayAnimation(float value, float damping) {
  if (MyAnimator()) MyAnimator()->SetFloat(CharacterParts::MOVE_STATE, value, damping, Time::Delta());
  const auto parts = MyCharacterParts();
  if (!parts) return;
  parts->DoRiddingAnimation(static_cast<int>(value), damping);
  StopEmotionInWorldScene();
  parts->PlayVeltrane(static_cast<int>(value));
}

void CharacterNav::ResetDefaultAnimation() {
  if (MyAnimator()) MyAnimator()->Play(kDefaultState);
}

void CharacterNav::StartAction(std::string_view name) {
  CharacterAction::StartAction(name);
  if (MyCharacterParts() && MyAnimator()) MyCharacterParts()->PlayAction_SpecialItem(MyAnimator()->Speed(), name);
}

void CharacterNav::SetMount(bool isMount, int mountId) {
  // The latest request wins: a mount followed by a dismount while hidden leaves just the dismount
  // to apply.
  m_missedMountChange.reset();
  if (!IsActiveInHierarchy()) {
    m_missedMountChange = {isMount, mountId};
  } else if (const auto parts = MyCharacterParts()) {
    parts->SetCharacterMount(isMount, mountId, false);
  }
}

// Waits until the rest of the avatar has been enabled too.
Routine CharacterNav::ApplyMountChange() {
  co_await NextFrame();
  // Empty if another SetMount was carried out during the wait. If the avatar was hidden again,
  // SetMount stores the change anew.
  if (const auto change = m_missedMountChange) SetMount(change->isMount, change->mountId);
}

void CharacterNav::EnterMountActionStart() {
  if (const auto parts = MyCharacterParts()) parts->SetNavStop(Object());
}

void CharacterNav::EnterMountActionEnd() {
  if (const auto parts = MyCharacterParts()) parts->ExitMountEnterAnimation();
}

void CharacterNav::ExitMountActionEnd() {
  if (const auto parts = MyCharacterParts()) parts->ExitMountAnimation();
}

void CharacterWay::OnCreate() {
  _characterNav = GetComponent<CharacterNav>();
  _startPosition = Object()->Position();
}

Routine CharacterWay::Walk() {
  while (true) {
    const int length = static_cast<int>(wayActions.size());
    // With no points the index is already past the end: it walks to the start, waits a second and
    // repeats.
    if (_wayIndex >= length) co_await WalkTo(_startPosition);
    co_await Delay(1s);
    if (_wayIndex >= length) {
      Debug::Log("Check WayIndex. wayAction.Length = {} || ThisNPC CurWayIndex = {} || =>> 0 Init. Restart!", length,
                 _wayIndex);
      _wayIndex = 0;
      continue;
    }

    const WayAction point = wayActions[_wayIndex];
    // A point with no destination, or one nearer than 1, is just a pause.
    if (IsSet(point.destination) && glm::distance(Object()->Position(), point.destination) >= 1)
      co_await WalkTo(point.destination);
    co_await Delay(point.delayAfterMoving);
    if (++_wayIndex < length) continue;

    _wayIndex = 0;
    // The loop flag counts only for a route that returns to its start; any other ends after one
    // pass.
    if (!returnToStartPosition) co_return;
    co_await WalkTo(_startPosition);
    if (!loop) co_return;
  }
}

Routine CharacterWay::WalkTo(Vec3 position) {
  _characterNav->SetMoveDestination(position);
  // Also ends when the agent is disabled, wherever the walker then stands.
  co_await While([this] { return _characterNav->IsMove(); });
}

}  // namespace quellin
