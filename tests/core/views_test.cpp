/*
 * Drives view components and scene helpers frame by frame and checks where objects end up.
 * Animation and timer tests advance the clock with Step or RunFor, since nothing moves between
 * those calls; the transform helpers are checked at once.
 */
#include "core/views/animation_ctrl.h"
#include "core/views/effect_parts.h"
#include "core/views/extensions.h"
#include "core/views/objeck_edit_mode.h"
#include "engine/assets/template.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using ViewsTest = EngineTest;

TEST_F(ViewsTest, AClipIsRewoundFromWhereItIsOrFromItsEnd) {
  const auto lift = Instantiate(LoadTemplate("tests/core/lift"));
  const auto control = lift->GetComponent<AnimationCtrl>();
  EXPECT_FALSE(control->ResetAnimation("Down"));
  // Set at 0.6 of the clip with false as the last argument, the lift stands at height 6 and five
  // frames do not move it.
  control->PlayAnimationAt("Up", 0.6f, false);
  Step(5);
  EXPECT_NEAR(lift->LocalPosition().y, 6, 1e-3f);

  // With false as the last argument the rewind goes on from height 6 instead of jumping to the
  // end. After 14 frames it is near 3.5, and the five frames after the stop show that it stays
  // there.
  control->PlayAnimation("Up", true, false);
  Step(14);
  control->StopAnimation("Up");
  Step(5);
  EXPECT_NEAR(lift->LocalPosition().y, 3.5f, 0.2f);

  // Without that argument the rewind starts from the clip's end, so one frame later the lift is
  // above 9 although it stood near 3.5.
  control->PlayAnimation("Up", true);
  Step();
  EXPECT_GT(lift->LocalPosition().y, 9);
  RunFor(1s);
  EXPECT_FALSE(control->IsPlaying());
  EXPECT_EQ(lift->LocalPosition().y, 0);
}

TEST_F(ViewsTest, AOneOffClipReturnsToTheRestingOne) {
  const auto lift = Instantiate(LoadTemplate("tests/core/lift"));
  lift->GetComponent<AnimationCtrl>()->PlayAnimationAndReturn("Rest", "Up");
  RunFor(0.9s);
  EXPECT_GT(lift->LocalPosition().y, 8);
  // Now 1.1 s have passed and "Rest" has taken over. Its height of -1 cannot be mistaken for 0,
  // where "Up" begins.
  RunFor(0.2s);
  EXPECT_EQ(lift->LocalPosition().y, -1);
}

TEST_F(ViewsTest, EachEventTimerFiresOnce) {
  const auto timer = Make<AutoEventTimer>();
  timer->EventTimer = 0.51f;
  int fired = 0;
  // The wait outlasts the first 30 frames, so the second call comes while the first is pending. If
  // it restarted the timer, nothing would have fired by the check below; instead the first fires
  // there and the second later.
  for (int i = 0; i < 2; ++i, Step(30)) timer->DoEventTimer({this, [&] { ++fired; }});
  EXPECT_EQ(fired, 1);
  RunFor(2s);
  EXPECT_EQ(fired, 2);
}

TEST_F(ViewsTest, BuildingReplacesWhatWasThere) {
  const auto list = Make<ObjeckEditMode<AutoDestroyTimer>>();
  const auto original = Make<AutoDestroyTimer>()->Object();
  // An inactive child that the list did not build; it has to go as well, which is why the
  // comparison below includes inactive ones.
  Make<AutoDestroyTimer>(list->Object())->SetActive(false);
  // DestroyNow removes the object at once, so the child count is right without a Step in between.
  const auto destroy = [](Ref<AutoDestroyTimer> old) { old->Object()->DestroyNow(); };
  for (const int count : {3, 2, 0}) {
    list->Build(list->Object(), original, count, {this, destroy});
    EXPECT_EQ(list->objs(), list->GetComponentsInChildren<AutoDestroyTimer>(Inactive::Include));
    EXPECT_EQ(list->Object()->ChildCount(), count);
  }
}

TEST_F(ViewsTest, TheSearchForAParentSkipsTheObjectItself) {
  const auto outer = Make<AutoDestroyTimer>(), inner = Make<AutoDestroyTimer>(outer->Object());
  // An inactive parent is still found. The second search starts at an object that has the type
  // itself and yet finds nothing, as it begins one level up.
  outer->SetActive(false);
  EXPECT_EQ(Extensions::FindParentWithType<AutoDestroyTimer>(inner->Object()), outer);
  EXPECT_FALSE(Extensions::FindParentWithType<AutoDestroyTimer>(outer->Object()));
}

TEST_F(ViewsTest, AClearedObjectLosesItsChildrenAndAResetOneItsPlacement) {
  const auto parent = Make<AutoDestroyTimer>()->Object();
  Make<AutoDestroyTimer>(parent), Make<AutoDestroyTimer>(parent);
  EXPECT_EQ(Extensions::Clear(parent), parent);
  Step();
  EXPECT_EQ(parent->ChildCount(), 0);
  parent->SetLocalPosition(Vec3(1, 2, 3));
  parent->SetLocalRotation(FromEuler(Vec3(0, 90, 0)));
  parent->SetLocalScale(4);
  Extensions::Reset(parent);
  EXPECT_EQ(parent->LocalPosition(), Vec3(0));
  EXPECT_EQ(parent->LocalRotation(), kNoRotation);
  EXPECT_EQ(parent->LocalScale(), Vec3(1));
}

TEST_F(ViewsTest, OneAxisOfTheWorldPositionIsReplacedOrMoved) {
  const auto parent = Make<AutoDestroyTimer>()->Object(), moved = Make<AutoDestroyTimer>(parent)->Object();
  parent->SetPosition(Vec3(10, 20, 30));
  parent->SetLocalScale(2);  // so that a local step is half a world one
  moved->SetLocalPosition(Vec3(1, 2, 3));
  Extensions::SetXPosition(moved, 5);
  Extensions::SetYPosition(moved, 6);
  Extensions::SetZPosition(moved, 7);
  EXPECT_EQ(moved->Position(), Vec3(5, 6, 7));
  Extensions::AddXPosition(moved, 1);
  Extensions::AddYPosition(moved, 2);
  Extensions::AddZPosition(moved, 3);
  EXPECT_EQ(moved->Position(), Vec3(6, 8, 10));
  // The moves are in world units; the local position follows from the parent: (6 - 10) / 2 = -2,
  // (8 - 20) / 2 = -6, (10 - 30) / 2 = -10.
  EXPECT_EQ(moved->LocalPosition(), Vec3(-2, -6, -10));
}

}  // namespace
}  // namespace quellin
