/*
 * Passes a heading and a height straight to the follow camera's two axes, and declares both
 * cameras as required fields.
 */
#include "avatar/player_cameras.h"

#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_rig.h"

namespace quellin {

REGISTER_COMPONENT(PlayerCameras);

void PlayerCameras::Describe(Fields& fields) { REQUIRED_FIELDS(freeLookCamera, lobbyCamera); }

void PlayerCameras::SetAxes(float horizontal, float vertical) {
  freeLookCamera->horizontal.value = horizontal;
  freeLookCamera->vertical.value = vertical;
}

}  // namespace quellin
