#pragma once

#include <memory>

#include "engine/input/input_map.h"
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

// Hears the actions of `PlayerRaycastInput::RaycastMap`, each in all three of its phases.
class IRaycastMapActions {
 public:
  virtual void OnSelect(const InputContext& context) = 0;
  virtual void OnPos(const InputContext& context) = 0;

 protected:
  ~IRaycastMapActions() = default;
};

// The press and the position of the mouse or the first finger, in the map "RaycastMap". Its bindings belong to no
// control scheme, so they count whichever is in use.
class PlayerRaycastInput {
 public:
  // Throws DataError when its text lacks the map or one of its actions.
  PlayerRaycastInput();
  PlayerRaycastInput(const PlayerRaycastInput&) = delete;
  PlayerRaycastInput& operator=(const PlayerRaycastInput&) = delete;
  ~PlayerRaycastInput() { Dispose(); }

  // Ends the actions and their events. Nothing else may be used after.
  void Dispose();
  void Enable() { asset->Enable(); }
  void Disable() { asset->Disable(); }

  const std::optional<InputBindingMask>& bindingMask() const { return asset->BindingMask(); }
  void SetBindingMask(std::optional<InputBindingMask> mask) { asset->SetBindingMask(std::move(mask)); }
  const std::optional<std::vector<std::string>>& devices() const { return asset->Devices(); }
  void SetDevices(std::optional<std::vector<std::string>> devices) { asset->SetDevices(std::move(devices)); }
  const std::vector<InputControlScheme>& controlSchemes() const { return asset->ControlSchemes(); }
  bool Contains(const InputAction& action) const { return asset->Contains(action); }
  std::vector<InputAction*> Actions() const { return asset->Actions(); }
  const std::vector<InputBinding>& bindings() const { return asset->Bindings(); }
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
    return asset->FindAction(nameOrId, throwIfNotFound);
  }
  int FindBinding(const InputBindingMask& mask, InputAction*& action) const { return asset->FindBinding(mask, action); }

  class RaycastMapActions {
   public:
    explicit RaycastMapActions(PlayerRaycastInput& wrapper) : m_Wrapper(&wrapper) {}

    InputAction& Select() const { return *m_Wrapper->m_RaycastMap_Select; }
    InputAction& Pos() const { return *m_Wrapper->m_RaycastMap_Pos; }
    InputActionMap& Get() const { return *m_Wrapper->m_RaycastMap; }
    operator InputActionMap&() const { return Get(); }
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().IsEnabled(); }

    // A receiver that is missing or already there is ignored.
    void AddCallbacks(Ref<IRaycastMapActions> instance) const;
    void RemoveCallbacks(Ref<IRaycastMapActions> instance) const;
    // Drops every receiver, then adds this one.
    void SetCallbacks(Ref<IRaycastMapActions> instance) const;

   private:
    PlayerRaycastInput* m_Wrapper;
  };
  RaycastMapActions RaycastMap() { return RaycastMapActions(*this); }

  const InputControlScheme& GamepadScheme() { return Scheme("Gamepad", m_GamepadSchemeIndex); }
  const InputControlScheme& KeyboardScheme() { return Scheme("Keyboard", m_KeyboardSchemeIndex); }

  std::unique_ptr<InputActionAsset> asset;

 private:
  struct Receiver {
    Ref<IRaycastMapActions> instance;
    InputSubscription select, pos;
  };

  const InputControlScheme& Scheme(std::string_view name, int& index);

  InputActionMap* m_RaycastMap;
  InputAction *m_RaycastMap_Select, *m_RaycastMap_Pos;
  std::vector<Receiver> m_RaycastMapActionsCallbackInterfaces;
  int m_GamepadSchemeIndex = -1, m_KeyboardSchemeIndex = -1;
};

// Tells what is under the pointer that it was pressed and released.
class PlayerRaycastController final : public Component, public IRaycastMapActions {
 public:
  // Both log and ignore a missing camera.
  void Enable(Ref<Camera> camera);
  void SetCamera(Ref<Camera> camera);
  void Disable();
  // What the rays are cast through; none while disabled.
  Ref<Camera> camera() const { return m_camera; }

 private:
  void OnCreate() override;
  void OnSelect(const InputContext& context) override;
  void OnPos(const InputContext& context) override;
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
  Ref<PlayerHUD> hud() const { return m_hud; }

  Ref<CharacterParts> characterParts;  // by default, those on the same object

 private:
  Ref<PlayerHUD> m_hud;
};

}  // namespace quellin
