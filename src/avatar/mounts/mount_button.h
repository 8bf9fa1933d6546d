#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Button;

// Gets the player's avatar on and off its mount.
class MountButton final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Shows whether there is a mount to ride. False also makes the avatar get off.
  void ChangeButtonState(bool isAtive);

 private:
  void OnCreate() override;
  void OnClickButtonEvent();

  Ref<Button> _clickButton;
  Ref<SceneObject> _selected;  // shown while riding
  Ref<SceneObject> m_usableMount, m_unusableMount;
};

}  // namespace quellin
