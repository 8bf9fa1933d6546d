#pragma once

#include <optional>

#include "core/cache_object.h"
#include "data/assets/asset_kinds.h"
#include "ui/parameters.h"
#include "world/event_type.h"

namespace quellin {

class Collider;

// What a zone of the world shows while the player stands in it: an icon, a table's board, a club's board, a notice.
class EventColliderAction : public CacheObject {
 public:
  virtual void SetRotation(Quat rotation) { Object()->SetRotation(rotation); }
  virtual Vec3 Position() const { return Object()->Position(); }
  virtual void SetPosition(Vec3 position) { Object()->SetPosition(position); }
  virtual Vec3 LocalEulerAngles() const { return Object()->LocalEuler(); }
  virtual void SetLocalEulerAngles(Vec3 angles) { Object()->SetLocalEuler(angles); }
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Forgets who listened to the zone.
  virtual void Init(EVENT_TYPE type, const Parameters& datas);

  float minYAngle = 0, maxYAngle = 0;
  Event<> OnColliderEnter, OnColliderExit;
};

// A trigger zone of the world: a doorway to another scene, or a place whose action object shows while the player's
// avatar stands in it. Doorways show their arrow from the start; every action object faces the follow camera.
class EventCollider final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Doorways, whose icon shows from the start.
  static bool IsArrowZone(EVENT_TYPE type);
  // None for a zone that shows nothing.
  static std::optional<ResourceType> ActionKind(EVENT_TYPE type);

  // None when there is none, or it was destroyed.
  Ref<EventColliderAction> action() const { return m_action; }
  // To the target point.
  void SetPosition();

  EVENT_TYPE eventType = EVENT_TYPE::None;
  int gateIndex = 0;
  Ref<EventColliderAction> m_action;
  Ref<SceneObject> m_targetPos, spawnPlace;
  float m_minYAngle = 0, m_maxYAngle = 0;

 private:
  void OnCreate() override;
  void OnStart() override { Start(Wake()); }
  void OnDisable() override;

  Task<> Wake();
  Task<> CreateAction();
  void OnEntered(Collider& body);
  void OnStayed(Collider& body);
  void OnExited(Collider& body);
  Task<> Enter();
  void Enter(EVENT_TYPE type);
  void FaceCamera();
  void OnCameraMoved(Vec3 camera);

  bool m_isFacing = false;
};

}  // namespace quellin
