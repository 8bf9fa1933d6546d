/*
 * Checks how the orientation controller settles on landscape or portrait from its first data, from
 * a call to Rotate and from the size of the screen, and how rotators follow it. The tests share
 * the controller got from Instance and a canvas scaler whose reference resolution shows the
 * result. Where turning matters InitData comes first, since it hands over the scaler and says
 * whether the scene may turn at all. A turn then reaches the registered managers, and a
 * CanvasRotateManager brings it to the rotators below its object.
 */
#include "slots/engine/orientation/slot_orientation.h"

#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/near.h"

namespace quellin {
namespace {

// Counts the rotations it is told of.
class CountingRotateManager final : public RotateManagerBase {
 public:
  void OnScreenRotation() override { ++rotations; }
  int rotations = 0;
};

class SlotOrientationTest : public EngineTest {
 protected:
  Ref<SlotOrientationController> controller = SlotOrientationController::Instance();
  Ref<CanvasScaler> scaler = Make<CanvasScaler>(nullptr, "Canvas");
};

TEST_F(SlotOrientationTest, APortraitSceneTakesAnUprightCanvas) {
  controller->InitData(eOrientationType::Portrait, true, scaler);
  EXPECT_FALSE(controller->IsLandscape());
  // The two sides swap with the orientation: 1080 by 1920 upright becomes 1920 by 1080 after a
  // single Rotate.
  EXPECT_EQ(scaler->ReferenceResolution(), Vec2(1080, 1920));
  controller->Rotate();
  EXPECT_TRUE(controller->IsLandscape());
  EXPECT_EQ(scaler->ReferenceResolution(), Vec2(1920, 1080));
}

TEST_F(SlotOrientationTest, ASceneThatMayNotTurnStaysSoAndItsRotatorsKeepTheirPlace) {
  controller->InitData(eOrientationType::Landscape, false, scaler);
  // InitData was given false, so this later request to allow turning is refused.
  controller->SetRotateEnabled(true);
  EXPECT_FALSE(controller->RotateEnabled());

  const Ref<CanvasRotateManager> manager = Make<CanvasRotateManager>(nullptr, "Manager");
  const Ref<TransformRotator> rotator = Make<TransformRotator>(manager->Object(), "Moved");
  rotator->landscapeData.position = {10, 20};
  manager->AddObject(rotator);
  // The landscape placement of {10, 20} is not applied on joining, although the scene is
  // landscape, because the scene may not turn.
  EXPECT_EQ(rotator->Object()->LocalPosition(), Vec3(0));
}

TEST_F(SlotOrientationTest, ATallScreenTurnsTheRegisteredManagersAndTheRotatorsTakeTheirPlacement) {
  controller->InitData(eOrientationType::Landscape, true, scaler);
  const Ref<CountingRotateManager> counting = Make<CountingRotateManager>(nullptr, "Counting");
  const Ref<CanvasRotateManager> manager = Make<CanvasRotateManager>(nullptr, "Manager");
  const Ref<TransformRotator> rotator = Make<TransformRotator>(manager->Object(), "Moved");
  rotator->portraitData = {.position = {0, 300}, .rotation = {0, 0, 0}, .scale = {0.5f, 0.5f}};
  // The managers are counted only after these steps, which give both of them time to register.
  Step(2);
  ASSERT_EQ(controller->Managers().size(), 2u);

  // The scene started as landscape, so a screen taller than it is wide calls for a turn; its
  // effects are looked for two steps later.
  Screen::SetResolution({1080, 1920});
  Step(2);
  EXPECT_FALSE(controller->IsLandscape());
  EXPECT_EQ(counting->rotations, 1);
  EXPECT_EQ(rotator->Object()->LocalPosition(), Vec3(0, 300, 0));
  EXPECT_EQ(rotator->Object()->LocalScale().x, 0.5f);

  counting->Object()->Destroy();
  Step();
  EXPECT_EQ(controller->Managers().size(), 1u) << "a manager leaves with its object";
}

TEST_F(SlotOrientationTest, ARotatorTakesAnotherObjectsPlacementForOneOrientationOnly) {
  const Ref<SceneObject> mark = SceneObject::Create("Mark");
  mark->SetLocalPosition({30, -40, 7});
  mark->SetLocalEuler({0, 0, 90});
  mark->SetLocalScale({2, 3, 4});
  const Ref<TransformRotator> rotator = Make<TransformRotator>(nullptr, "Moved");
  rotator->landscapeData.position = {10, 20};
  // The flag names the orientation, as it does in ChangeTransform: false fills the portrait data
  // and leaves the landscape position set above alone.
  rotator->SetTransformData(*mark, false);

  rotator->ChangeTransform(false);
  // The mark's depth of 7 is dropped to 0, and in the same way its depth scale of 4 becomes 1.
  EXPECT_EQ(rotator->Object()->LocalPosition(), Vec3(30, -40, 0)) << "a placement on the canvas's plane";
  EXPECT_THAT(rotator->Object()->LocalEuler(), Near({0, 0, 90}));
  EXPECT_EQ(rotator->Object()->LocalScale(), Vec3(2, 3, 1));
  rotator->ChangeTransform(true);
  EXPECT_EQ(rotator->Object()->LocalPosition(), Vec3(10, 20, 0)) << "the other orientation keeps its own";
}

TEST_F(SlotOrientationTest, ASecondControllerGoesAndTheFirstStays) {
  const Ref<SlotOrientationController> second = Make<SlotOrientationController>(nullptr, "Second");
  // The extra controller is gone only after a step, when the Ref to it reads as empty.
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(SlotOrientationController::Instance(), controller);
  EXPECT_TRUE(WasLogged("Destroy new SlotOrientationController."));
}

}  // namespace
}  // namespace quellin
