/*
 * Checks three helpers that managers and screens build on: a singleton looked up in the scene,
 * access to an object through either it or its component, and a group of buttons unwired together.
 * The singleton tests depend on order, since a lookup changes what `IsCreateInstance` answers, and
 * destroying the manager or quitting changes it back or shuts it off.
 */
#include "engine/render/canvas.h"
#include "engine/widgets/button.h"
#include "tests/support/engine_test.h"
#include "ui/component_access.h"
#include "ui/observed_buttons.h"
#include "ui/singleton_manager.h"

namespace quellin {
namespace {

class PitBoss final : public SingletonManager<PitBoss> {};

using ManagerBasesTest = EngineTest;

TEST_F(ManagerBasesTest, ASceneHeldManagerIsFoundOnceAndNeverMade) {
  EXPECT_FALSE(PitBoss::Instance());
  EXPECT_FALSE(PitBoss::IsCreateInstance());

  const Ref<PitBoss> placed = Make<PitBoss>();
  EXPECT_FALSE(PitBoss::IsCreateInstance()) << "asking whether there is one searches";
  EXPECT_EQ(PitBoss::Instance(), placed);
  EXPECT_TRUE(PitBoss::IsCreateInstance());

  placed->Object()->DestroyNow();
  EXPECT_FALSE(PitBoss::IsCreateInstance());
}

TEST_F(ManagerBasesTest, NoManagerIsReachedWhileTheApplicationQuits) {
  Make<PitBoss>();
  EXPECT_FALSE(PitBoss::_ApplicationIsQuitting());
  // The flag proves that the handler ran; without it the expectations inside could be skipped
  // unnoticed.
  bool told = false;
  Engine::Get().Quitting.Add(this, [&] {
    told = true;
    EXPECT_TRUE(PitBoss::_ApplicationIsQuitting());
    EXPECT_FALSE(PitBoss::Instance()) << "though it is still there";
  });
  RestartEngine();
  EXPECT_TRUE(told);
  EXPECT_FALSE(PitBoss::_ApplicationIsQuitting()) << "a new run starts afresh";
}

TEST_F(ManagerBasesTest, ComponentAccessReachesTheObjectFromEitherHolder) {
  const Ref<PitBoss> boss = Make<PitBoss>();
  const Ref<SceneObject> object = boss->Object();
  EXPECT_EQ(ComponentAccess::ObjectOf(boss.Get()), object);
  EXPECT_EQ(ComponentAccess::ObjectOf(object.Get()), object);

  const Ref<CanvasGroup> added = ComponentAccess::AddComponent<CanvasGroup>(boss.Get());
  EXPECT_EQ(added->Object(), object);
  // Asked through the object this time, it must hand back the group added through the component
  // rather than make a second one.
  EXPECT_EQ(ComponentAccess::GetOrAddComponent<CanvasGroup>(object.Get()), added);

  // A plain `Tracked` is neither a component nor a scene object, so there is nothing to reach and
  // the call throws.
  const Tracked neither;
  EXPECT_THROW(ComponentAccess::ObjectOf(&neither), std::invalid_argument);
}

// Unwiring takes every listener off the buttons it was given, others' too, passes over one that is gone and forgets
// them all, so that a button wired afterwards elsewhere keeps its listener.
TEST_F(ManagerBasesTest, ObservedButtonsAreUnwiredTogetherAndThenForgotten) {
  ObservedButtons observed;
  const Ref<Button> deal = Make<Button>(nullptr, "Deal"), fold = Make<Button>(nullptr, "Fold");
  const Ref<Button> gone = Make<Button>(nullptr, "Gone");
  int deals = 0, folds = 0, others = 0;
  observed.ObserveClickBtn(deal, {this, [&] { ++deals; }});
  observed.ObserveClickBtn(fold, {this, [&] { ++folds; }});
  observed.ObserveClickBtn(gone, {this, [] {}});
  deal->Clicked.Add(this, [&] { ++others; });
  deal->Clicked();
  fold->Clicked();
  EXPECT_EQ(std::tuple(deals, folds, others), std::tuple(1, 1, 1));

  gone->Object()->DestroyNow();
  observed.ClearBtnListener();
  deal->Clicked();
  fold->Clicked();
  EXPECT_EQ(std::tuple(deals, folds, others), std::tuple(1, 1, 1));

  // Added after the first clearing, this listener must outlive the second: `others` goes from 1 to
  // 2, and would stay at 1 if `fold` were still remembered.
  fold->Clicked.Add(this, [&] { ++others; });
  observed.ClearBtnListener();
  fold->Clicked();
  EXPECT_EQ(others, 2);
}

}  // namespace
}  // namespace quellin
