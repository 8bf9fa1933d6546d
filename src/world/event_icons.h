#pragma once

#include <vector>

#include "world/event_collider.h"

namespace quellin {

class CanvasGroup;

// The icon over a zone of the world: an arrow over a doorway, a sign over the shop, the machines and the cash machine.
// A tap acts on the zone's kind.
class EventActionIcon final : public EventColliderAction {
 public:
  void Describe(Fields& fields) override;

  void Show() override;
  void Hide() override;
  // Doorways get the passage icon, the rest the action icon.
  void Init(EVENT_TYPE type, const Parameters& datas) override;
  void OnClickUpObject();

  EVENT_TYPE Type() const { return m_type; }

 private:
  void OnCreate() override;
  Task<> Act();

  std::vector<Ref<SceneObject>> iconList;  // the action icon, then the passage icon
  Ref<Animator> m_animator;
  EVENT_TYPE m_type = EVENT_TYPE::None;
};

// Tells the player, over a place not yet open, that it is still being built. It fades in and out.
class EventDevelopmentNotice final : public EventColliderAction {
 public:
  static constexpr float kFadeSpeed = 3;

  void Describe(Fields& fields) override;
  void Show() override;
  void Hide() override;

 private:
  Routine Fade(bool in);

  Ref<CanvasGroup> m_canvasGroup;
  Routine m_fade;
};

}  // namespace quellin
