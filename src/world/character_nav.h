#pragma once

#include <optional>
#include <vector>

#include "avatar/animation/character_action.h"
#include "core/reactive/reactive_property.h"

namespace quellin {

class NavAgent;

// Walks an avatar over the ground, to a destination or by the stick. The origin stands for no destination or direction.
class CharacterNav final : public CharacterAction {
 public:
  // An avatar that cannot walk just now is put there at once.
  void SetMoveDestination(Vec3 position);
  // As the main camera sees it: x to the right, z away.
  void SetMoveDirection(Vec3 direction);
  void SetMoveStop();
  void ClearMoveParameter();
  bool IsMove() const;
  void SetMovable(bool movable);
  void SetPosition(Vec3 position, float rotation) override;
  // Each frame of the resting state.
  void OnActionDefault();
  void ResetDefaultAnimation();

  // The position that the world server has confirmed, and whether the avatar has left it by more than a metre.
  void SyncCoordinate(Vec3 position) { LastSyncPos.SetValue(position); }
  bool IsChangedCoordinate() const;

  // A hidden avatar changes when it is next shown.
  void SetMount(bool isMount, int mountId);
  void EnterMountActionStart();
  void EnterMountActionEnd();
  void ExitMountActionStart() { EnterMountActionStart(); }
  void ExitMountActionEnd();

  // Special items play along.
  using CharacterAction::StartAction;
  void StartAction(std::string_view name) override;

  ReactiveProperty<Vec3> LastSyncPos{Vec3(0)};

 private:
  struct MountChange {
    bool isMount;
    int mountId;
  };

  void OnEnable() override;
  Routine ApplyMountChange();

  Ref<NavAgent> Agent() const;
  bool CanWalk() const;
  bool StepToDestination();
  void StepInDirection();
  void SetMoveState(Vec3 destination, Vec3 direction, bool isStopped, bool isAutoMove);
  void PlayAnimation(float value, float damping);

  mutable Ref<NavAgent> _navMeshAgent;
  Vec3 _moveDestination{0}, _moveDirection{0};
  float _turnSmoothVelocity = 0;
  bool _isAutoMove = false;
  std::optional<MountChange> m_missedMountChange;
};

// Leads a figure along a fixed way while its object is active.
class CharacterWay final : public Component {
 public:
  struct WayAction {
    Vec3 destination{0};
    float delayAfterMoving = 0;
    // These two are only carried.
    std::string actionName;
    float delayAfterAction = 0;

    RECORD_FIELDS(destination, delayAfterMoving, actionName, delayAfterAction)
  };

  void Describe(Fields& fields) override { OPTIONAL_FIELDS(wayActions, returnToStartPosition, loop); }

  std::vector<WayAction> wayActions;
  bool returnToStartPosition = false;
  bool loop = false;  // only after returning

 private:
  void OnCreate() override;
  void OnEnable() override { Restart(m_walk, Walk()); }
  Routine Walk();
  Routine WalkTo(Vec3 position);

  Ref<CharacterNav> _characterNav;
  Vec3 _startPosition{0};
  int _wayIndex = 0;
  Routine m_walk;
};

}  // namespace quellin
