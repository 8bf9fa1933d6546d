/*
 * Gives bodies to members of the character ground, navigation, camera and raycast classes that do
 * no work of their own yet. Each one passes its own qualified name to NotYet, so a report tells
 * which member was reached. The three position getters also return kDefaultPoint.
 */
#include "engine/base/not_yet.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground.h"
#include "world/character_nav.h"
#include "world/input/player_raycast.h"

namespace quellin {

// Declares no fields, so nothing is bound to the ground through this call.
void CharacterGround::Describe(Fields&) { NotYet("CharacterGround::Describe"); }
// The gate number is left unnamed because it has no effect: every gate gives the same point.
PositionInfo CharacterGround::GetGatePos(int) const {
  NotYet("CharacterGround::GetGatePos");
  return kDefaultPoint;
}
PositionInfo CharacterGround::GetPlayerPos(int) const {
  NotYet("CharacterGround::GetPlayerPos");
  return kDefaultPoint;
}
// Nothing random happens here; the result is the same fixed point as for the numbered positions.
PositionInfo CharacterGround::GetPlayerPosRandom() const {
  NotYet("CharacterGround::GetPlayerPosRandom");
  return kDefaultPoint;
}
void CharacterNav::ClearMoveParameter() { NotYet("CharacterNav::ClearMoveParameter"); }
void CharacterNav::ResetDefaultAnimation() { NotYet("CharacterNav::ResetDefaultAnimation"); }
void CharacterNav::SetMoveStop() { NotYet("CharacterNav::SetMoveStop"); }
void FreeLookCamera::Describe(Fields&) { NotYet("FreeLookCamera::Describe"); }
void FreeLookCamera::OnUpdate() { NotYet("FreeLookCamera::OnUpdate"); }
// Neither the character nor the position is used, so the camera's target stays as it was.
void FreeLookCamera::SetFollowAndLookAt(Ref<CharacterParts>, PositionInfo const&) {
  NotYet("FreeLookCamera::SetFollowAndLookAt");
}
void PlayerCameras::ReleasePlayerCameraTextureTarget() { NotYet("PlayerCameras::ReleasePlayerCameraTextureTarget"); }
void PlayerCameras::ShowFreeLookCamera() { NotYet("PlayerCameras::ShowFreeLookCamera"); }
void PlayerRaycastController::Enable(Ref<Camera>) { NotYet("PlayerRaycastController::Enable"); }
void PlayerRaycastController::OnCreate() { NotYet("PlayerRaycastController::OnCreate"); }

void CharacterGround::InitImmovableNpc() { NotYet("CharacterGround::InitImmovableNpc"); }
void CharacterGround::RemoveAllPlayers() { NotYet("CharacterGround::RemoveAllPlayers"); }

}  // namespace quellin
