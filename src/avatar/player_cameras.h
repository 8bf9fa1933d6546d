#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Camera;
class OrbitViewpoint;

// The cameras that go with the player's own avatar.
class PlayerCameras final : public Component {
 public:
  void Describe(Fields& fields) override;
  // The follow camera's heading in degrees, and its height from 0 to 1.
  void SetAxes(float horizontal, float vertical);

  Ref<OrbitViewpoint> freeLookCamera;
  Ref<Camera> lobbyCamera;
};

}  // namespace quellin
