/*
 * Checks the tween helpers of the slots. The tweens they make carry a common id, by which a kill
 * can spare them or end them together, and moves made by TweenMove are also held in a list until
 * they end, are killed or are completed. Nothing advances by itself here: RunFor supplies the
 * time, so its length decides which tweens have ended at a check.
 */
#include "slots/engine/root/slot_tween.h"

#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class SlotTweenTest : public EngineTest {
 protected:
  Ref<SceneObject> symbol = SceneObject::Create("Symbol");
};

TEST_F(SlotTweenTest, AMoveIsListedOncePerMoveUntilItEndsOrIsKilled) {
  const Tween first = SlotTween::TweenMove(symbol, Vec3(0, 100, 0), 0.5s);
  const Tween second = SlotTween::TweenMove(symbol, Vec3(0, 200, 0), 1s);
  // Both moves drive the same object and still give two entries, so the list goes by move and not
  // by object.
  EXPECT_EQ(SlotTween::MoveTransform().size(), 2u);
  // This is past the first move's 0.5 seconds and short of the second's 1, so one entry is left.
  RunFor(0.6s);
  EXPECT_EQ(SlotTween::MoveTransform().size(), 1u);
  second.Kill();
  EXPECT_TRUE(SlotTween::MoveTransform().empty());
}

TEST_F(SlotTweenTest, CompletingTheMovesPutsEveryObjectAtItsEnd) {
  const Ref<SceneObject> other = SceneObject::Create("Other");
  SlotTween::TweenMove(symbol, Vec3(0, 100, 0), 1s);
  SlotTween::TweenMove(other, Vec3(50, 0, 0), 1s);
  SlotTween::CompleteMoves();
  EXPECT_EQ(symbol->Position(), Vec3(0, 100, 0));
  EXPECT_EQ(other->Position(), Vec3(50, 0, 0));
  EXPECT_TRUE(SlotTween::MoveTransform().empty());
}

TEST_F(SlotTweenTest, EverySlotTweenIsSparedByAKillOfAllButTheSlotsAndDiesWithItsId) {
  const Tween tweens[] = {SlotTween::TweenLocalMoveY(symbol, 10, 1s), SlotTween::TweenScale(symbol, 2, 1s),
                          SlotTween::TweenPunchScale(symbol, Vec3(0.2f), 1s),
                          SlotTween::To(
                              symbol, [] { return 0.0f; }, [](float) {}, 1, 1s),
                          SlotTween::Sequence(symbol, true, false).AppendInterval(1s)};
  const Tween lobby = ScaleTo(symbol, 3, 1s).SetId("MAIN_MENU");
  // The ids given here are the ones to spare, the reverse of KillWithId below.
  Tweens::KillAll({SlotTween::EXCLUDE_KEY, "MAIN_MENU"});
  for (const Tween& tween : tweens) EXPECT_TRUE(tween.IsAlive());
  Tweens::KillWithId(SlotTween::EXCLUDE_KEY);
  for (const Tween& tween : tweens) EXPECT_FALSE(tween.IsAlive());
  EXPECT_TRUE(lobby.IsAlive());
}

TEST_F(SlotTweenTest, AMoveAlongTheWorldsXKeepsTheOtherAxesAndIsASlotTween) {
  const Ref<SceneObject> reel = SceneObject::Create("Reel");
  reel->SetPosition({100, 0, 0});
  const Ref<SceneObject> child = SceneObject::Create("Child", reel);
  child->SetPosition({105, 7, 9});
  // The target is in world space: under a reel at x 100, world x 40 becomes a local x of 40 - 100
  // = -60.
  const Tween move = SlotTween::TweenMoveX(child, 40, 1s);
  Tweens::KillAll({SlotTween::EXCLUDE_KEY});
  EXPECT_TRUE(move.IsAlive());
  RunFor(1.1s);
  EXPECT_EQ(child->Position(), Vec3(40, 7, 9));
  EXPECT_EQ(child->LocalPosition(), Vec3(-60, 7, 9));
}

TEST_F(SlotTweenTest, ASequenceThatIsNotAutoKilledCanBePlayedAgain) {
  // The first flag is the automatic kill and the second the pause: false keeps the sequence alive
  // after its end, true makes it wait for Play.
  const Tween sequence = SlotTween::Sequence(symbol, false, true).Append(SlotTween::TweenLocalMoveX(symbol, 10, 0.2s));
  RunFor(0.3s);
  EXPECT_EQ(symbol->LocalPosition().x, 0) << "it was made paused";
  sequence.Play();
  RunFor(0.3s);
  EXPECT_EQ(symbol->LocalPosition().x, 10);
  EXPECT_TRUE(sequence.IsAlive());
}

}  // namespace
}  // namespace quellin
