/*
 * Switches the home scene between its fixed views by priority: `SetShowCamera` records the chosen
 * view and raises it above the others. When the rig then blends to or from the home view, a
 * routine calls `OnBlendStarted`, waits until the chosen view is live and fades out the mask.
 * `HomeCamera_KX` uses that call to show or hide its backdrop.
 */
#include "world/cameras/home_camera.h"

#include "core/scene/game_util.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_rig.h"
#include "lobby/menu/main_menu.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

using CameraType = HomeCamera::CameraType;

// By `CameraType`.
constexpr const char* kViewFields[] = {"homeDefaultCamera", "bodyCamera",      "bodyUpCamera",   "headCamera",
                                       "bodyDownCamera",    "feetCamera",      "sideCamera",     "sideCamera2",
                                       "tableCamera",       "wholeBodyCamera", "mainMenuCamera", "mainMenuSideCamera",
                                       "uiCamera",          "emotionCamera",   "rankingCamera"};
// The views whose `WentLive` is heard: Home for the way back to it, the other two for the way from
// it.
constexpr CameraType kWatchedViews[] = {CameraType::Home, CameraType::BodyUp, CameraType::Ranking};

}  // namespace

REGISTER_COMPONENT(HomeCamera);
REGISTER_COMPONENT(HomeCamera_KX);

void HomeCamera::Describe(Fields& fields) {
  REQUIRED_FIELDS(homeCameraBase, homeCamera);
  for (size_t view = 0; view < m_views.size(); ++view) fields.Optional(kViewFields[view], m_views[view]);
  OPTIONAL_FIELDS(fittingRoomCameraGroup);
}

void HomeCamera::OnEnable() {
  if (const auto menu = MainMenu::Instance()) menu->homeCamera = this;
  for (const CameraType type : kWatchedViews) {
    if (const auto view = (*this)[type]) view->WentLive.Add(this, &HomeCamera::OnCameraLive);
  }
}

void HomeCamera::OnDisable() {
  for (const CameraType type : kWatchedViews) {
    if (const auto view = (*this)[type]) view->WentLive.RemoveAll(this);
  }
  // Another home camera may have taken the place since, and then keeps it.
  if (const auto menu = MainMenu::Instance(); menu && menu->homeCamera.Get() == this) menu->homeCamera = nullptr;
}

Ref<Viewpoint> HomeCamera::operator[](CameraType type) const {
  // A negative value becomes a huge index, so it fails the same check as `Max` and gives an empty
  // view.
  const auto view = static_cast<size_t>(type);
  return view < m_views.size() ? m_views[view] : nullptr;
}

bool HomeCamera::SetShowCamera(CameraType type) {
  if (type == m_currentCameraType) return false;
  // Recorded even if the scene lacks the view, in which case all the others drop to 0.
  m_currentCameraType = type;
  for (const auto view : m_views) {
    if (view) view->priority = view == (*this)[type] ? 1 : 0;
  }
  return true;
}

void HomeCamera::ShowWholeBodyCamera(CameraType type) {
  // From Head, a call with Body goes to the whole body, and a second one to Body, not back to
  // Head.
  SetShowCamera(m_currentCameraType == CameraType::WholeBody ? type : CameraType::WholeBody);
}

bool HomeCamera::IsOnHomeCamera() const { return homeCameraBase->IsActive(); }

void HomeCamera::OnCameraLive(Ref<Viewpoint> cameraIn, Ref<Viewpoint> cameraOut) {
  const auto home = (*this)[CameraType::Home];
  if (cameraIn == home || cameraOut == home) Start(CoMoveFittingRoomCamera());
}

Routine HomeCamera::CoMoveFittingRoomCamera() {
  // A plain cut has no blend, so neither the backdrop nor the mask is touched.
  if (!homeCamera->IsBlending()) co_return;
  OnBlendStarted();
  // The chosen view is read afresh at each check, so if another one is picked during the blend,
  // the wait goes on until that one is live.
  co_await Until([this] { return !homeCamera->IsBlending() && homeCamera->Live() == (*this)[m_currentCameraType]; });
  if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->FadeOutMask(0.2s);
}

void HomeCamera_KX::Describe(Fields& fields) {
  HomeCamera::Describe(fields);
  OPTIONAL_FIELDS(m_storeBG);
}

void HomeCamera_KX::OnBlendStarted() {
  // `SetShowCamera` has recorded the view before the blend begins, so this is the view being
  // blended to.
  const CameraType type = CurrentCameraType();
  GameUtil::SafeActive(m_storeBG, type != CameraType::Home && type != CameraType::Ranking);
}

}  // namespace quellin
