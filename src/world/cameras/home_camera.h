#pragma once

#include <array>

#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace quellin {

class Camera;
class CameraRig;
class Viewpoint;

// The fixed views of the home scene. While it is enabled, it is the main menu's `homeCamera`.
class HomeCamera : public Component {
 public:
  NAMED_ENUM(CameraType, Home, Body, BodyUp, Head, BodyDown, Feet, Side, Side2, Table, WholeBody, MainMenu,
             MainMenuSide, UI, Emotion, Ranking, Max);

  void Describe(Fields& fields) override;

  // Empty for a view that the scene lacks.
  Ref<Viewpoint> operator[](CameraType type) const;
  CameraType CurrentCameraType() const { return m_currentCameraType; }
  // False when that view is shown already.
  bool SetShowCamera(CameraType type);
  bool IsOnHomeCamera() const;

  void ShowHomeCamera() { SetShowCamera(CameraType::Home); }
  void ShowBodyCamera() { SetShowCamera(CameraType::Body); }
  void ShowBodyUpCamera() { SetShowCamera(CameraType::BodyUp); }
  void ShowHeadCamera() { SetShowCamera(CameraType::Head); }
  void ShowBodyDownCamera() { SetShowCamera(CameraType::BodyDown); }
  void ShowFeetCamera() { SetShowCamera(CameraType::Feet); }
  void ShowUICamera() { SetShowCamera(CameraType::UI); }
  void ShowRankingCamera() { SetShowCamera(CameraType::Ranking); }
  // Toggles between the whole body and `type`.
  void ShowWholeBodyCamera(CameraType type);

  Ref<Camera> homeCameraBase;
  Ref<CameraRig> homeCamera;

 protected:
  // A blend to or from the home view has begun.
  virtual void OnBlendStarted() {}

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnCameraLive(Ref<Viewpoint> cameraIn, Ref<Viewpoint> cameraOut);
  Routine CoMoveFittingRoomCamera();

  std::array<Ref<Viewpoint>, static_cast<size_t>(CameraType::Max)> m_views;
  Ref<SceneObject> fittingRoomCameraGroup;
  CameraType m_currentCameraType = CameraType::Home;
};

// With a view for emotions, and a backdrop behind the closet's views.
class HomeCamera_KX final : public HomeCamera {
 public:
  void Describe(Fields& fields) override;
  void ShowEmotionCamera() { SetShowCamera(CameraType::Emotion); }

 private:
  void OnBlendStarted() override;

  Ref<SceneObject> m_storeBG;
};

}  // namespace quellin
