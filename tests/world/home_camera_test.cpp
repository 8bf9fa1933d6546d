/*
 * Switches the home camera between its views and checks which view is current, which camera has
 * the higher priority and when the screen mask is taken away. The fixture makes the camera from
 * its template, and the tests drive it through its switching calls, letting time run where a blend
 * has to end.
 */
#include "world/cameras/home_camera.h"

#include "engine/assets/template.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/render/canvas.h"
#include "tests/support/ui_test.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

using CameraType = HomeCamera::CameraType;

class HomeCameraTest : public UiTest {
 protected:
  // The camera member is initialised before this body runs, so it is already in the scene during
  // this second.
  HomeCameraTest() { RunFor(1s); }

  // Whether the scene's mask, put up before the switch, has been taken away once the blend has ended.
  bool FadesAfterSwitchingTo(CameraType type) {
    Screens()->FadeInMask(0s);
    RunFor(0.1s);
    m_camera->SetShowCamera(type);
    // The extra half second leaves time for the mask to fade after the blend; a mask still partly
    // visible counts as not gone.
    RunFor(m_camera->homeCamera->blendSeconds + 0.5f);
    return Mask()->Alpha() == 0;
  }

  static Ref<CanvasGroup> Mask() { return Screens()->Object()->Find("FadeMask")->GetComponent<CanvasGroup>(); }

  Ref<HomeCamera> m_camera = Instantiate(LoadTemplate("world/home_camera"))->GetComponent<HomeCamera>();
};

TEST_F(HomeCameraTest, TheWholeBodyViewTogglesWithTheViewAskedFor) {
  m_camera->ShowBodyUpCamera();
  m_camera->ShowWholeBodyCamera(CameraType::BodyUp);
  EXPECT_EQ(m_camera->CurrentCameraType(), CameraType::WholeBody);
  m_camera->ShowWholeBodyCamera(CameraType::BodyUp);
  EXPECT_EQ(m_camera->CurrentCameraType(), CameraType::BodyUp);
  // A third call goes to the whole body again, so the next request for that view is refused.
  m_camera->ShowWholeBodyCamera(CameraType::BodyUp);
  EXPECT_FALSE(m_camera->SetShowCamera(CameraType::WholeBody)) << "shown already";
  EXPECT_EQ((*m_camera)[CameraType::WholeBody]->priority, 1);
  EXPECT_EQ((*m_camera)[CameraType::BodyUp]->priority, 0);
}

TEST_F(HomeCameraTest, TheMaskGoesOnceABlendBetweenHomeAndAWatchedViewEnds) {
  // Only home's view and the two watched beside it report going live.
  const std::pair<CameraType, bool> switches[] = {{CameraType::Body, false},   {CameraType::Head, false},
                                                  {CameraType::BodyUp, false}, {CameraType::Home, true},
                                                  {CameraType::BodyUp, true},  {CameraType::BodyUp, false}};
  // Each row starts from the view the previous one left, so the order matters: BodyUp fades the
  // mask only when it comes after Home.
  for (const auto& [type, fades] : switches) EXPECT_EQ(FadesAfterSwitchingTo(type), fades) << EnumName(type);
}

}  // namespace
}  // namespace quellin
