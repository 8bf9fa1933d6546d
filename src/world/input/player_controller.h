#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace quellin {

class CharacterParts;

// How fast the pointer is being dragged over the 3D scene, in screen widths a second. Zero for a drag that began on the
// interface.
Vec2 LookInput();
// Degrees a second at a look input of 1.
inline constexpr float kLookTurnSpeed = 500;

// While a popup is up, the scene behind it waits, as a table's and a machine's playing keys do: a drag turns no view, a
// click picks nothing and the avatar takes no step.
bool IsBehindPopup();

// The avatar tagged "Player".
Ref<CharacterParts> FindPlayerParts();

// Steers the player's avatar, in the world and the pub.
class PlayerController final : public Component {
 public:
  // The keys and the gamepad come here by themselves; a stick on the screen calls it when it changes.
  void OnMove(Vec2 input);

 private:
  void OnCreate() override;
  void OnEnable() override { m_move.SetEnabled(!IsCovered()); }
  void OnDisable() override { m_move.SetEnabled(false); }
  void OnUpdate() override;
  // Behind a popup, or a screen of the lobby such as the settings or a table's lobby.
  static bool IsCovered();

  InputAction m_move{InputSource::Move};
  Ref<CharacterParts> _characterParts;
};

// Turns an avatar with the look input while the closet is open.
class PlayerRotate final : public Component {
 public:
  void Describe(Fields& fields) override;

  Ref<CharacterParts> characterParts;  // by default, the player's own

 private:
  void OnLateUpdate() override;
};

}  // namespace quellin
