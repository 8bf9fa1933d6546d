/*
 * Runs the cameras around the player's avatar: the follow camera, the minimap, a camera that
 * circles the avatar and one that flies freely. `PlayerCameras` holds the avatar's set, picks a
 * format that the device can draw and stops cameras while the empty scene is up. The others move
 * themselves in their own updates from the look or move input or from what they follow. Code
 * elsewhere reaches the final camera position and the switch of the free camera through the shared
 * `CameraHooks`.
 */
#include "world/cameras/player_cameras.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "scenes/scene_names.h"
#include "world/input/player_controller.h"

namespace quellin {
namespace {

// Shared through `Service`, so that callers need no reference to a camera. The position is an
// event with many listeners; the switch is a single callback, so a later camera replaces an
// earlier one.
struct CameraHooks {
  Event<Vec3> finalPosition;
  Callback<void(bool)> switchFreeCamera;
};

void SetAxisSpeeds(OrbitViewpoint& orbit, Vec2 speed) {
  orbit.horizontal.maxSpeed = speed.x;
  orbit.vertical.maxSpeed = speed.y;
}

}  // namespace

REGISTER_COMPONENT(PlayerCameras);
REGISTER_COMPONENT(FreeLookCamera);
REGISTER_COMPONENT(MiniMapCamera);
REGISTER_COMPONENT(TargetLookCamera);
REGISTER_COMPONENT(PlayerCameraRigPostProcessing);
REGISTER_COMPONENT(FreeCameraForCameraMode);

void PlayerCameras::Describe(Fields& fields) {
  OPTIONAL_FIELDS(playerCameraCanvas, mainCamera, freeLookCamera, minimapCamera, lobbyCamera, padSpeed, touchSpeed,
                  MinimapRotate);
}

// A device that cannot draw into the lobby camera's format gets 8 bits a channel, or else 4.
void PlayerCameras::OnCreate() {
  // Comes before the early return, because the scene changes matter even without a lobby camera or
  // with a format that works.
  Scenes::Loaded().Add(this, &PlayerCameras::OnSceneLoaded);
  if (!lobbyCamera || RenderTexture::CanRender(lobbyCamera->targetFormat)) return;
  // A target that exists is made anew with its size and samples but the new format; without one,
  // only the format changes.
  const bool full = RenderTexture::CanRender(RenderFormat::ARGB32);
  lobbyCamera->targetFormat = full ? RenderFormat::ARGB32 : RenderFormat::ARGB4444;
  if (const auto old = lobbyCamera->target)
    lobbyCamera->target = std::make_shared<RenderTexture>(old->Size(), old->Samples(), lobbyCamera->targetFormat);
}

void PlayerCameras::OnEnable() {
  const auto master = GameMaster::Instance();
  // Without a game master, the follow camera hangs under this object whatever `MinimapRotate`
  // says.
  const auto parent = MinimapRotate || !master ? Object() : master->Object();
  if (freeLookCamera && freeLookCamera->Object()->Parent() != parent) freeLookCamera->Object()->SetParent(parent);
}

// The empty scene between two others has no light, and the loading screen covers it: the avatar alone, drawn there,
// would take programs that no scene shown ever uses. The cameras stopped for it draw again with the next scene.
void PlayerCameras::OnSceneLoaded(Ref<Scene> scene, LoadMode mode) {
  // A scene added to the current one changes nothing here.
  if (mode != LoadMode::Single) return;
  // The list is emptied as it is read, so a second empty scene in a row first starts the cameras
  // and then stops them again, with each listed once. A camera may be gone by now, hence the
  // check.
  for (const Ref<Camera>& camera : std::exchange(m_stoppedForEmptyScene, {}))
    if (camera) camera->SetEnabled(true);
  if (scene->Name() != SceneNames::SceneName_Empty) return;
  for (const Ref<Camera>& camera : {mainCamera, minimapCamera}) {
    // A camera that was already off is not listed, or the next scene would switch it on.
    if (!camera || !camera->IsEnabled()) continue;
    camera->SetEnabled(false);
    m_stoppedForEmptyScene.push_back(camera);
  }
}

void PlayerCameras::OnUpdate() {
  // Set again in each frame, so that the speeds hold against other changes. Turning the check off
  // restores nothing: the last speeds stay.
  if (m_keepsTouchSpeed && freeLookCamera) SetAxisSpeeds(*freeLookCamera, touchSpeed);
}

void PlayerCameras::OnDestroy() {
  // Under the game master the follow camera would outlive this object, so it is destroyed by hand;
  // under this object it goes along with it.
  if (freeLookCamera && !freeLookCamera->Object()->IsWithin(Object())) freeLookCamera->Object()->Destroy();
}

void PlayerCameras::ShowFreeLookCamera() {
  freeLookCamera->SetActive(true);
  mainCamera->SetActive(true);
}

void PlayerCameras::HideFreeLookCamera() { freeLookCamera->SetActive(false); }

void PlayerCameras::ReleasePlayerCameraTextureTarget() {
  for (const auto camera : {lobbyCamera, minimapCamera, mainCamera}) {
    if (camera) camera->target = nullptr;
  }
}

void FreeLookCamera::Describe(Fields& fields) { REQUIRED_FIELDS(freeLook); }

void FreeLookCamera::SetFollowAndLookAt(Ref<CharacterParts> characterParts, const PositionInfo& positionInfo) {
  freeLook->follow = characterParts->Object();
  freeLook->lookAt = characterParts->lookAt;
  freeLook->horizontal.value = positionInfo.cameraRotationX;
  freeLook->vertical.value = positionInfo.cameraRotationY;
  // Comes last, so that it works with the new target and the new angles.
  freeLook->Snap();
}

// Dragging down pulls the ground towards the player, which lifts the camera.
void FreeLookCamera::OnUpdate() { freeLook->Steer(LookInput() * Vec2(1, -1)); }

void MiniMapCamera::OnLateUpdate() {
  if (!targetPlayer) return;
  const Vec3 below = targetPlayer->Position();
  // The camera keeps its own height: with the avatar at (10, 2, 5) and the camera at height 40, it
  // goes to (10, 40, 5).
  Object()->SetPosition({below.x, Object()->Position().y, below.z});
  // A pitch of 90 looks straight down; only the heading is taken from the other camera, not its
  // tilt.
  if (targetCamera) Object()->SetEuler({90, targetCamera->Euler().y, 0});
}

void TargetLookCamera::OnUpdate() {
  // Looked up in each frame until the avatar is there, then kept.
  if (const auto player = _lookAt ? nullptr : FindPlayerParts()) _lookAt = player->lookAt;
  const float look = LookInput().x;
  if (!_lookAt || look == 0) return;
  const Quat turn = FromEuler({0, look * kLookTurnSpeed * Time::Delta(), 0});
  const Vec3 centre = _lookAt->Position();
  // The offset from the avatar is turned about the vertical axis, so distance and height stay the
  // same. The camera's own rotation gets the same turn, which keeps the avatar at the same spot in
  // the picture.
  Object()->SetPosition(centre + turn * (Object()->Position() - centre));
  Object()->SetRotation(turn * Object()->Rotation());
}

Event<Vec3>& PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction() {
  return Service<CameraHooks>().finalPosition;
}

void PlayerCameraRigPostProcessing::OnCreate() {
  GetComponent<Viewpoint>()->Aimed.Add(this, &PlayerCameraRigPostProcessing::OnAimed);
}

void PlayerCameraRigPostProcessing::OnAimed(Vec3 position) {
  // The listener is added once at creation and stays while the component is disabled, so the check
  // is made here.
  if (IsEnabled()) OnPlayerCameraFinalPosAction()(position);
}

Callback<void(bool)>& FreeCameraForCameraMode::CameraModeAction() { return Service<CameraHooks>().switchFreeCamera; }

void FreeCameraForCameraMode::Describe(Fields& fields) {
  OPTIONAL_FIELDS(freeLookCamera, freecameraTrs, moveSpeed, rotateSpeed);
}

// Hooked up at creation, before `OnStart` switches the object off, so that the callback can switch
// it on later.
void FreeCameraForCameraMode::OnCreate() { CameraModeAction() = {this, &FreeCameraForCameraMode::ActiveCameraMode}; }

void FreeCameraForCameraMode::OnUpdate() {
  if (freeLookCamera) SetAxisSpeeds(*freeLookCamera, rotateSpeed);
}

void FreeCameraForCameraMode::OnFixedUpdate() {
  const Vec2 step = Input::MoveAxis() * moveSpeed;
  // Moves along the heading of the step before, since the rotation is copied only afterwards. A
  // full push forward with `moveSpeed` 1 gives one unit a step, with no scaling by time.
  Object()->SetPosition(Object()->Position() + Object()->Rotation() * Vec3(step.x, 0, step.y));
  if (freecameraTrs) Object()->SetRotation(freecameraTrs->Rotation());
}

}  // namespace quellin
