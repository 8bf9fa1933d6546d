/*
 * Checks where two camera components place a lens's viewport on three screens: the 1920 by 1080
 * reference, one twice as wide and one twice as tall. Each test sets the screen first, then adds
 * the component, fills in its size and margin and calls SetCamera, which is what moves the
 * viewport. The expected rectangles are fractions of the screen, with y counted from the bottom.
 */
#include "tables/holdem/canvas/holdem_viewport_cameras.h"

#include <gmock/gmock.h>

#include "engine/render/3d/camera.h"
#include "engine/render/screen.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::FloatNear;

struct ViewportCase {
  Vec2i screen;
  Rect expected;
};

class HoldemViewportCamerasTest : public EngineTest, public testing::WithParamInterface<ViewportCase> {
 protected:
  void ExpectViewport(const Ref<Camera>& camera, const Rect& expected) {
    EXPECT_THAT(camera->viewport.min.x, FloatNear(expected.min.x, 1e-5f));
    EXPECT_THAT(camera->viewport.min.y, FloatNear(expected.min.y, 1e-5f));
    EXPECT_THAT(camera->viewport.size.x, FloatNear(expected.size.x, 1e-5f));
    EXPECT_THAT(camera->viewport.size.y, FloatNear(expected.size.y, 1e-5f));
  }
};

// A quarter of the reference screen across and three tenths down, a twentieth below the top: the same pixels on a
// screen twice as wide or twice as tall.
class HoldemCenterCameraTest : public HoldemViewportCamerasTest {};

TEST_P(HoldemCenterCameraTest, KeepsItsPixelsCentredAtTheTop) {
  Screen::SetResolution(GetParam().screen);
  const Ref<Camera> camera = Make<Camera>(nullptr, "Lens");
  const Ref<HoldemCenterCamera> center = camera->Object()->AddComponent<HoldemCenterCamera>();
  EXPECT_EQ(center->resolution, Vec2(GetParam().screen)) << "the screen that it was set for";
  center->defaultViewportSize = {0.25f, 0.3f};
  // Unlike the size, this stays a fraction of the actual screen: at 2160 high the height halves to
  // 0.15 but the top edge remains at 0.95, so y is 1 - 0.05 - 0.15 = 0.8.
  center->ViewportTopMargen = 0.05f;
  center->SetCamera();
  ExpectViewport(camera, GetParam().expected);
}

// Centring puts x at 0.5 - 0.25 / 2 = 0.375; at 3840 wide the width halves to 0.125 and x becomes
// 0.5 - 0.0625 = 0.4375.
INSTANTIATE_TEST_SUITE_P(Screens, HoldemCenterCameraTest,
                         testing::Values(ViewportCase{{1920, 1080}, {{0.375f, 0.65f}, {0.25f, 0.3f}}},
                                         ViewportCase{{3840, 1080}, {{0.4375f, 0.65f}, {0.125f, 0.3f}}},
                                         ViewportCase{{1920, 2160}, {{0.375f, 0.8f}, {0.25f, 0.15f}}}));

// A box of 480 by 270 reference pixels, 100 left of the middle and 40 above the bottom, which keeps its shape.
class HoldemSqueezeCameraTest : public HoldemViewportCamerasTest {};

TEST_P(HoldemSqueezeCameraTest, KeepsItsShapeOnAnyScreen) {
  Screen::SetResolution(GetParam().screen);
  const Ref<Camera> camera = Make<Camera>(nullptr, "Lens");
  const Rect before = camera->viewport;
  const Ref<HoldemSqueezeCamera> squeeze = camera->Object()->AddComponent<HoldemSqueezeCamera>();
  EXPECT_EQ(camera->viewport.size, before.size) << "creating it changes nothing";
  squeeze->defaultViewportSize = {480, 270};
  squeeze->margen = {100, 40};
  squeeze->SetCamera();
  ExpectViewport(camera, GetParam().expected);
}

// The left edge lies 100 + 480 / 2 = 340 pixels left of the middle. On 3840 that is 340 / 3840,
// the same as 170 / 1920, and 40 of 2160 pixels is 20 / 1080.
INSTANTIATE_TEST_SUITE_P(
    Screens, HoldemSqueezeCameraTest,
    testing::Values(ViewportCase{{1920, 1080}, {{0.5f - 340.0f / 1920, 40.0f / 1080}, {0.25f, 0.25f}}},
                    ViewportCase{{3840, 1080}, {{0.5f - 170.0f / 1920, 40.0f / 1080}, {0.125f, 0.25f}}},
                    ViewportCase{{1920, 2160}, {{0.5f - 340.0f / 1920, 20.0f / 1080}, {0.25f, 0.125f}}}));

}  // namespace
}  // namespace quellin
