#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace quellin {

class Camera;
class CharacterParts;
class PlayerHUD;

// Something in the 3D scene that can be clicked. It needs a collider on the layer "EventCollider" or "OtherPlayer".
class IRaycastObject {
 public:
  // Whether it still gets the release after the pointer has left it.
  virtual bool isMaintain() const = 0;
  virtual void OnClickDownObject() = 0;
  virtual void OnClickUpObject() = 0;

 protected:
  ~IRaycastObject() = default;
};

// The press and the position of the mouse or the first finger.
struct PlayerRaycastInput {
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }

  InputAction Select{InputSource::Press}, Pos{InputSource::Position};

 private:
  void SetEnabled(bool enabled);
};

// Tells what is under the pointer that it was pressed and released.
class PlayerRaycastController final : public Component {
 public:
  // Both log and ignore a missing camera.
  void Enable(Ref<Camera> camera);
  void SetCamera(Ref<Camera> camera);
  void Disable();

 private:
  void OnCreate() override;
  void OnPress();
  void OnMove();
  void OnRelease();
  Ref<IRaycastObject> Pick() const;

  PlayerRaycastInput m_raycastInput;
  Ref<Camera> m_camera;
  Ref<IRaycastObject> m_selectObject;
};

// On an avatar: a click goes to its name box at a table, and otherwise opens the popup about its player.
class PlayerRaycastObject final : public Component, public IRaycastObject {
 public:
  void Describe(Fields& fields) override;

  bool isMaintain() const override { return true; }
  void OnClickDownObject() override;
  void OnClickUpObject() override;
  void OnClickInteration();
  void SetHUD(Ref<PlayerHUD> hud) { m_hud = hud; }

  Ref<CharacterParts> characterParts;  // by default, those on the same object

 private:
  Ref<PlayerHUD> m_hud;
};

}  // namespace quellin
