/*
 * Checks how a camera maps points between the world, its viewport and the screen, and how a rig
 * places it from viewpoints. The mapping tests work the expected place out from the projection and
 * view matrices, so the camera's own conversions must agree with what is drawn. The rig tests
 * change a viewpoint or what surrounds it, let frames pass with Step and then read the camera,
 * since the rig moves it only as frames run. Their timings count 60 frames to the second.
 */
#include "engine/render/3d/camera.h"

#include "engine/physics/collider.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/render/screen.h"
#include "tests/support/engine_test.h"
#include "tests/support/near.h"

namespace quellin {
namespace {

using CameraTest = EngineTest;

TEST_F(CameraTest, ScreenPointsAgreeWithWhatIsDrawnAndWithRays) {
  const auto camera = Make<Camera>();
  camera->Object()->SetPosition({1, 2, 3});
  camera->Object()->SetEuler({0, 90, 0});
  // Only the right half of the screen is used, so a conversion that ignored the viewport's offset
  // or width would miss.
  camera->viewport = {{0.5f, 0}, {0.5f, 1}};
  const Vec3 point(11, 3, 1);  // 10 ahead, 1 up, 2 to the right

  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1);
    // Clip coordinates from -1 to 1 become shares of the viewport, then pixels of the right half:
    // a point in the middle, at x = 0, lands at 0.5 * 0.5 + 0.5, three quarters across the screen.
    // The division by w matters in perspective; in an orthographic view w is 1.
    const Vec2 drawnAt =
        (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(0.5f, 1) * Vec2(Screen::Size()) + Vec2(Screen::Width() / 2, 0);
    EXPECT_GT(clip.x, 0);
    EXPECT_THAT(camera->WorldToScreen(point), Near({drawnAt, 10}, 0.01f));
    const Ray ray = camera->ScreenRay(drawnAt);
    // Measured from the ray's own origin, which need not be the camera's position. The point is
    // met only if the ray's direction has unit length.
    EXPECT_THAT(ray.At(glm::distance(ray.origin, point)), Near(point));
  }
}

// A view that fits 16:9 keeps that frame whole on every screen: a narrower one sees more above and below, a wider one
// more at the sides. One that crops to 16:9 shows nothing beyond that frame: a narrower screen loses its sides, a
// wider one its top and bottom.
TEST_F(CameraTest, AViewKeepsItsFrameWholeOrCropsToItOnEveryScreen) {
  constexpr float kDesign = 16.f / 9;
  const auto camera = Make<Camera>();
  camera->fieldOfView = 50;
  camera->orthographicSize = 3;
  struct Case {
    bool crops;
    Vec2i screen;
    Vec2 corner;  // where the design frame's top right corner shows, in shares of the view
  };
  // A 4:3 screen has 0.75 of the frame's aspect. Kept whole, the frame fills the width and 0.75 of
  // the height, so its top lies at 0.5 + 0.5 * 0.75 = 0.875. Cropped, it fills the height and its
  // right edge lies at 0.5 + 0.5 * 4 / 3 = 1.17; a share above 1 is outside the view.
  for (const Case& each : {Case{false, {1440, 1080}, {1, 0.5f + 0.5f * 0.75f}},    // 4:3
                           Case{false, {1728, 1080}, {1, 0.5f + 0.5f * 0.9f}},     // 16:10
                           Case{false, {1920, 1080}, {1, 1}},                      // 16:9
                           Case{false, {2400, 1080}, {0.5f + 0.5f * 0.8f, 1}},     // 20:9
                           Case{false, {2560, 1080}, {0.5f + 0.5f * 0.75f, 1}},    // 21:9
                           Case{true, {1440, 1080}, {0.5f + 0.5f * 4 / 3, 1}},     // 4:3
                           Case{true, {1728, 1080}, {0.5f + 0.5f / 0.9f, 1}},      // 16:10
                           Case{true, {1920, 1080}, {1, 1}},                       // 16:9
                           Case{true, {2400, 1080}, {1, 0.5f + 0.5f / 0.8f}},      // 20:9
                           Case{true, {2560, 1080}, {1, 0.5f + 0.5f / 0.75f}}}) {  // 21:9
    camera->fitAspect = each.crops ? 0 : kDesign;
    camera->cropAspect = each.crops ? kDesign : 0;
    Screen::SetResolution(each.screen);
    for (const bool orthographic : {false, true}) {
      camera->orthographic = orthographic;
      // The frame's height at a distance of 10: twice the orthographic size of 3, or what half of
      // the 50 degree field of view spans, doubled.
      const float height = orthographic ? 6 : 2 * 10 * std::tan(glm::radians(25.f));
      const Vec3 corner(height / 2 * kDesign, height / 2, 10);
      SCOPED_TRACE(testing::Message() << (each.crops ? "cropped " : "whole ") << each.screen.x << "x" << each.screen.y
                                      << (orthographic ? " orthographic" : ""));
      EXPECT_THAT(camera->WorldToViewport(corner), Near({each.corner, 10}));
      const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(corner, 1);
      // The depth is filled in by hand, so this compares only x and y, which the matrices must
      // place where WorldToViewport does.
      EXPECT_THAT(Vec3(Vec2(clip) / clip.w * 0.5f + 0.5f, 10), Near({each.corner, 10}));
    }
  }
}

TEST_F(CameraTest, RigCutsToItsFirstViewpointAndBlendsToAHigherOne) {
  const auto camera = Make<Camera>();
  const auto rig = camera->Object()->AddComponent<CameraRig>();
  rig->blendSeconds = 1;
  const auto wide = Make<Viewpoint>(), close = Make<Viewpoint>();
  wide->priority = 1;
  wide->Object()->SetPosition({0, 0, -10});
  close->fieldOfView = 20;
  Ref<Viewpoint> replaced;
  // By the time the event comes the blend has begun, and the viewpoint being left is passed along.
  close->WentLive.Add(this, [&](Ref<Viewpoint>, Ref<Viewpoint> out) {
    replaced = out;
    EXPECT_TRUE(rig->IsBlending());
  });
  Step();
  EXPECT_THAT(camera->Object()->Position(), Near({0, 0, -10}));

  close->priority = 2;
  // Half of the one second blend, hence halfway from -10 to 0. The viewpoint being left stays live
  // until the blend ends.
  Step(30);
  // Also proves that the handler ran, since the reference starts out empty.
  EXPECT_EQ(replaced, wide);
  EXPECT_THAT(camera->Object()->Position(), Near({0, 0, -5}));
  EXPECT_TRUE(rig->IsLive(*wide));
  // One frame more than the blend's remaining 30.
  Step(31);
  EXPECT_FALSE(rig->IsBlending() || rig->IsLive(*wide));
  EXPECT_EQ(camera->fieldOfView, 20);
}

TEST_F(CameraTest, OrbitStaysBehindItsHeadingAndInFrontOfWallsOrAboveWhatItAimsAt) {
  const auto camera = Make<Camera>();
  camera->Object()->AddComponent<CameraRig>();
  const auto orbit = Make<OrbitViewpoint>();
  orbit->follow = orbit->lookAt = SceneObject::Create("Player");
  orbit->follow->SetPosition({10, 0, 0});
  orbit->orbits[0] = {4, 0};
  orbit->vertical.value = 0;
  // A heading of 90 looks along +x, so a radius of 4 puts the camera at 10 - 4 = 6.
  orbit->horizontal.value = 90;
  orbit->obstacles = kAllLayers;
  Step();
  EXPECT_THAT(camera->Object()->Position(), Near({6, 0, 0}));
  EXPECT_THAT(camera->Object()->Forward(), Near(kRight));

  const auto wall = Make<BoxCollider>();
  wall->center = {7.5f, 0, 0};
  Step();
  EXPECT_THAT(camera->Object()->Position(), Near({8.3f, 0, 0}));

  // Where a wall would bring it nearer than it may come, it rises over what it aims at, as far as a ceiling lets it.
  orbit->nearest = 1.5f;
  struct Case {
    Vec3 wall;
    std::optional<Vec3> ceiling;
    Vec3 camera;
  };
  // In front of the first wall the camera is 10 - 8.3 = 1.7 away, beyond the nearest 1.5, and
  // stays level. The second leaves only 0.3, so it rises by the root of 1.5² - 0.3², about 1.47,
  // which makes the distance 1.5 again. The ceiling takes precedence over that distance and holds
  // it at 0.7.
  for (const auto& [at, ceiling, expected] : {
           Case{{7.5f, 0, 0}, {}, {8.3f, 0, 0}},                                  // far enough: in front of it
           Case{{9, 0, 0}, {}, {9.7f, std::sqrt(1.5f * 1.5f - 0.3f * 0.3f), 0}},  // at its back: above it
           Case{{9, 0, 0}, Vec3(9.7f, 1.5f, 0), {9.7f, 0.7f, 0}},                 // up to a ceiling
       }) {
    wall->center = at;
    const auto roof = ceiling ? Make<BoxCollider>() : Ref<BoxCollider>();
    if (roof) roof->center = *ceiling;
    Step();
    EXPECT_THAT(camera->Object()->Position(), Near(expected)) << at.x;
    EXPECT_THAT(camera->Object()->Forward(), Near(Normalized(orbit->lookAt->Position() - expected)));
    if (roof) roof->Object()->DestroyNow();
  }
}

TEST_F(CameraTest, OrbitSwingsBehindItsTargetOnceTheLookHasRested) {
  const auto camera = Make<Camera>();
  camera->Object()->AddComponent<CameraRig>();
  const auto orbit = Make<OrbitViewpoint>();
  orbit->follow = SceneObject::Create("Player");
  orbit->follow->SetRotation(FromEuler({0, 170, 0}));
  orbit->horizontal.value = -170;  // the short way round is across 180
  const auto lookFor = [&](Seconds time, Vec2 input) {
    for (int frame = 0; frame < static_cast<int>(time.value * 60); ++frame) {
      // Input is given anew before each frame, zero included.
      orbit->Steer(input);
      Step();
    }
    return orbit->horizontal.value;
  };

  EXPECT_FLOAT_EQ(lookFor(3s, {0, 0}), -170) << "off by default";

  orbit->recenterHeading = {.enabled = true, .waitTime = 1, .recenteringTime = 0.5f};
  // Even this slight input keeps the look from resting. Were the half second counted towards the
  // wait, the swing would begin within the next 0.9 seconds.
  lookFor(0.5s, {0.001f, 0});
  const float steered = orbit->horizontal.value;
  EXPECT_NEAR(lookFor(0.9s, {0, 0}), steered, 1e-3) << "still within the wait";
  // With the 0.9 before, 1.5 seconds of rest: the wait of 1 and the 0.5 of recentering.
  const float swung = lookFor(0.6s, {0, 0});
  EXPECT_LT(DeltaAngle(swung, 170), 1) << swung;
  EXPECT_GT(std::abs(swung), 165) << "the short way";

  orbit->recenterHeading.enabled = false;
  // Six frames of full input turn the heading by 30. From 170 that is 200, the same angle as -160,
  // so the two are compared by DeltaAngle.
  EXPECT_NEAR(DeltaAngle(swung + 30, lookFor(0.1s, {1, 0})), 0, 0.01) << "no pull once off";
}

}  // namespace
}  // namespace quellin
