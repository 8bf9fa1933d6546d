#pragma once

#include "avatar/position_info.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace quellin {

class Camera;
class CharacterParts;
class OrbitViewpoint;
class Viewpoint;

// The cameras that the player's own avatar carries.
class PlayerCameras final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Showing it switches the main camera on too; hiding it leaves that alone.
  void ShowFreeLookCamera();
  void HideFreeLookCamera();
  // While on, the follow camera turns at `touchSpeed`.
  void CheckCameraControl(bool isCheckPlay) { m_keepsTouchSpeed = isCheckPlay; }
  void ReleasePlayerCameraTextureTarget();

  Ref<SceneObject> playerCameraCanvas;
  Ref<Camera> mainCamera, minimapCamera;
  Ref<Camera> lobbyCamera;  // films the avatar for the main menu
  Ref<OrbitViewpoint> freeLookCamera;
  Vec2 padSpeed{0}, touchSpeed{300, 2};  // the first is only carried
  bool MinimapRotate = true;             // the follow camera hangs under this object, and not under the game master

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnSceneLoaded(Ref<Scene> scene, LoadMode mode);

  bool m_keepsTouchSpeed = false;
  std::vector<Ref<Camera>> m_stoppedForEmptyScene;
};

// The follow camera, which a drag turns.
class FreeLookCamera final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetFollowAndLookAt(Ref<CharacterParts> characterParts, const PositionInfo& positionInfo);

  Ref<OrbitViewpoint> freeLook;

 private:
  void OnUpdate() override;
};

// Stays above the avatar, with the heading of another camera.
class MiniMapCamera final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(targetCamera, targetPlayer); }

  Ref<SceneObject> targetCamera, targetPlayer;

 private:
  void OnLateUpdate() override;
};

// Circles the player's avatar with the look input.
class TargetLookCamera final : public Component {
 private:
  void OnUpdate() override;

  Ref<SceneObject> _lookAt;
};

// Beside a viewpoint: tells where that has ended up in each frame, so that name plates can face it.
class PlayerCameraRigPostProcessing final : public Component {
 public:
  static Event<Vec3>& OnPlayerCameraFinalPosAction();

 private:
  void OnCreate() override;
  void OnAimed(Vec3 position);
};

// Flies with the move input. It starts switched off.
class FreeCameraForCameraMode final : public Component {
 public:
  // Switches the one that was made last.
  static Callback<void(bool)>& CameraModeAction();

  void Describe(Fields& fields) override;
  void ActiveCameraMode(bool isActive) { SetActive(isActive); }

  Ref<OrbitViewpoint> freeLookCamera;
  Ref<SceneObject> freecameraTrs;  // it turns as this does
  float moveSpeed = 1;             // in each fixed step
  Vec2 rotateSpeed{0};

 private:
  void OnCreate() override;
  void OnStart() override { SetActive(false); }
  void OnUpdate() override;
  void OnFixedUpdate() override;
};

}  // namespace quellin
