/*
 * Checks tweens and sequences by moving one object along x and noting which callbacks ran and in
 * what order. Most tests step whole frames of a sixtieth of a second and compare the position with
 * the share of time gone, which works because Move is linear. Others raise the time scale to 100,
 * so that one frame of 1.67 seconds has to run through a whole sequence.
 */
#include "engine/animation/tween.h"

#include "engine/scene/rect_transform.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

class TweenTest : public EngineTest {
 protected:
  float X() const { return m_object->LocalPosition().x; }
  Tween Move(float x, Seconds duration = 1s) { return LocalMoveXTo(m_object, x, duration).SetEase(Ease::Linear); }
  auto Note(std::string text) {
    // The text is captured by value, because the callback runs long after Note has returned.
    return [this, text] { m_notes.push_back(text); };
  }

  Ref<SceneObject> m_object = SceneObject::Create("Object");
  std::vector<std::string> m_notes;
};

TEST(EaseTest, EveryEaseIsContinuousAndTheKnownValuesHold) {
  for (const Ease ease : EnumValues<Ease>()) {
    // Neighbouring samples lie 1/1000 apart and may differ by at most 0.05. Step is left out
    // because it jumps by design.
    for (int i = 0; i < 1000 && ease != Ease::Step; ++i) {
      ASSERT_NEAR(Evaluate(ease, i / 1000.f), Evaluate(ease, (i + 1) / 1000.f), 0.05f) << EnumName(ease) << i;
    }
  }
  const std::tuple<Ease, float, float> known[] = {{Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutCubic, 0.25f, 0.0625f},
                                                  {Ease::OutBack, 0.5f, 1.0877f},   {Ease::InOutBack, 0.25f, -0.0997f},
                                                  {Ease::OutBounce, 0.5f, 0.7656f}, {Ease::OutElastic, 0.15f, 1.3536f}};
  for (const auto& [ease, t, value] : known) EXPECT_NEAR(Evaluate(ease, t), value, 1e-3f) << EnumName(ease);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactlyOnAnInactiveObject) {
  m_object->SetActive(false);
  const Tween tween = Move(10).SetDelay(0.5s).OnComplete(this, Note("complete")).OnKill(this, Note("kill"));
  Step(15);
  // Moved during the delay, so the tween has to start from 2: half a second after the delay x is 2
  // + 8 / 2 = 6. The y of 7 must survive, since only x is driven.
  m_object->SetLocalPosition({2, 7, 0});
  Step(45);
  EXPECT_NEAR(X(), 6, 1e-3f);
  Step(30);
  EXPECT_EQ(m_object->LocalPosition(), Vec3(10, 7, 0));
  EXPECT_FALSE(tween.IsAlive());
  EXPECT_THAT(m_notes, ElementsAre("complete", "kill"));
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFrameEvenWhenEndless) {
  Move(3, 0s).OnComplete(this, Note("once"));
  // An endless sequence without length would never get through a frame if it repeated, so it runs
  // its callback once and no more.
  Sequence(this).AppendCallback(this, Note("endless")).SetLoops(kEndless);
  Step(3);
  EXPECT_EQ(X(), 3);
  EXPECT_THAT(m_notes, ElementsAre("once", "endless"));
}

TEST_F(TweenTest, DiesWithItsTargetAndReleasesWhatItHeld) {
  ASSERT_EQ(Tweens::LiveCount(), 0u);
  const size_t callbacks = LiveCallbackCount();
  Tween tween = Move(10).SetLoops(kEndless).OnComplete(this, Note("complete")).OnKill(this, Note("kill"));
  // The callback holds a handle to its own tween. The count of live callbacks shows that this
  // cycle is released once the target dies.
  tween.OnUpdate(this, [tween] {});
  Step();
  m_object->DestroyNow();
  Step();
  EXPECT_THAT(m_notes, ElementsAre("kill"));
  EXPECT_EQ(LiveCallbackCount(), callbacks);
}

TEST_F(TweenTest, ALongFrameSkipsNoStepOrCallbackOfASequence) {
  Sequence(this)
      .AppendCallback(this, Note("start"))
      .Append(Move(4, 0.1s).OnComplete(this, Note("moved")))
      .Join(ScaleTo(m_object, 2, 0.2s))
      .Append(Move(1, 0.1s).SetRelative())
      .AppendCallback(this, Note("end"))
      .SetLoops(2)
      .OnComplete(this, Note("complete"));
  Time::SetScale(100);
  // The steps of both turns together take at most 0.8s, so this single frame covers everything.
  // The relative move adds 1 to the 4 before it, in the second turn too.
  Step();
  EXPECT_THAT(m_notes, ElementsAre("start", "moved", "end", "start", "moved", "end", "complete"));
  EXPECT_EQ(X(), 5);
  EXPECT_EQ(m_object->LocalScale(), Vec3(2));
}

TEST_F(TweenTest, AYoyoComesBackThroughItsSteps) {
  const Tween yoyo = Sequence(this).Append(Move(10)).Append(Move(30)).SetLoops(2, LoopKind::Yoyo);
  // 2.5s is two seconds forward, to 30, and half a second back through the second step, to 20.
  Step(150);
  EXPECT_NEAR(X(), 20, 1e-2f);
  Step(90);
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(yoyo.IsAlive());
}

TEST_F(TweenTest, AReusableSequencePausesSeeksReversesAndRewindsItself) {
  const Tween sequence = Sequence(this).SetReusable().Pause().Append(Move(10)).OnRewind(this, Note("rewind"));
  sequence.InsertCallback(0.25s, {this, Note("passed")});
  Step(5);
  EXPECT_EQ(X(), 0);
  // From 5 at 0.5s, a quarter of a second backwards leads to 2.5. Neither the seek nor the way
  // back fires the callback at 0.25s; only the forward run after Restart does.
  sequence.Seek(0.5s).PlayBackward();
  Step(15);
  EXPECT_NEAR(X(), 2.5f, 1e-2f);
  Step(15);
  EXPECT_THAT(m_notes, ElementsAre("rewind"));

  sequence.OnComplete(this, [sequence] { sequence.Rewind(); }).Restart();
  Step(70);
  EXPECT_EQ(X(), 0);
  EXPECT_THAT(m_notes, ElementsAre("rewind", "passed", "rewind"));
  // Being reusable keeps the sequence alive after it has completed, so its callback can rewind it.
  EXPECT_TRUE(sequence.IsAlive());
}

TEST_F(TweenTest, ACallbackThatKillsTheSequenceEndsItThere) {
  const Tween sequence = Sequence(this);
  sequence.AppendCallback(this, [sequence] { sequence.Kill(); })
      .Append(Move(10, 0.01s))
      .AppendCallback(this, Note("x"));
  Step();
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(m_notes.empty());
}

TEST_F(TweenTest, CompleteAllSparesEndlessPausedAndExceptedTweensAndThoseItCauses) {
  // Each completion starts the next tween with the same callback, so CompleteAll must leave out
  // the tweens it causes or it would never finish.
  std::function<void()> chain = [&] { ScaleTo(m_object, 3, 1s).OnComplete(this, chain); };
  chain();
  const Tween endless = RotateBy(m_object, {0, 0, 360}, 1s).SetLoops(kEndless);
  const Tween paused = Sequence(this).AppendCallback(this, Note("paused")).Pause();
  const Tween spared = Move(10).SetId("SLOT");
  Tweens::CompleteAll(TweenCallbacks::Run, {"SLOT"});
  EXPECT_EQ(m_object->LocalScale(), Vec3(3));
  EXPECT_TRUE(endless.IsPlaying() && spared.IsPlaying() && paused.IsAlive());

  spared.OnComplete(this, Note("complete")).OnKill(this, Note("kill"));
  Tweens::KillAll({"SLOT"});
  EXPECT_EQ(Tweens::LiveCount(), 1u);
  // Skip still brings the tween to its end at 10 but leaves out its completion callback; the kill
  // callback runs all the same.
  Tweens::CompleteAll(TweenCallbacks::Skip);
  EXPECT_EQ(X(), 10);
  EXPECT_THAT(m_notes, ElementsAre("kill"));
}

TEST_F(TweenTest, ARectangleStandsForItsObjectAsTarget) {
  const auto rectangle = m_object->AddComponent<RectTransform>();
  // The second tween belongs to the fixture, so killing those of the rectangle must not touch it.
  const Tween slide = SlideXTo(rectangle, 5, 1s), other = Sequence(this).AppendInterval(1s);
  EXPECT_TRUE(Tweens::IsPlaying(m_object));
  Tweens::Kill(rectangle);
  EXPECT_FALSE(slide.IsAlive());
  EXPECT_TRUE(other.IsAlive());
}

TEST_F(TweenTest, APunchReturnsAndAPathIsTravelledAtAnEvenSpeed) {
  PunchScale(m_object, 0.5f, 0.5s);
  LocalMoveAlong(m_object, {{1, 0, 0}, {1, 9, 0}}, 1s, PathShape::Straight).SetEase(Ease::Linear);
  float largest = 0;
  for (int frame = 0; frame < 30; ++frame, Step()) largest = std::max(largest, m_object->LocalScale().x);
  EXPECT_NEAR(largest, 1.5f, 0.03f);
  EXPECT_EQ(m_object->LocalScale(), Vec3(1));
  // The path is 1 + 9 = 10 long, so half the time covers 5: 1 along x and then 4 up.
  EXPECT_NEAR(m_object->LocalPosition().y, 4, 1e-2f);
}

Task<bool> Finished(Tween tween) { co_return co_await tween; }

TEST_F(TweenTest, AWaiterLearnsWhetherTheTweenArrived) {
  EXPECT_TRUE(Await(Finished(Move(10))));
  EXPECT_EQ(X(), 10);

  const Task<bool> interrupted = Finished(Move(20));
  m_object->Destroy();
  EXPECT_FALSE(Await(interrupted, 0.1s));
  // Awaiting an empty tween does not suspend, so the task is done at once.
  EXPECT_TRUE(Finished({}).IsDone());
}

TEST_F(TweenTest, AFailingSetterEndsOnlyItsOwnTween) {
  ExpectError("broken");
  // The setter throws when it is called; the error is reported and that tween ends, while the move
  // beside it goes on to its target.
  const Tween broken = ValueFromTo(this, 0, 1, 1s, [](float) { throw std::runtime_error("broken"); });
  Move(10);
  Step(60);
  EXPECT_FALSE(broken.IsAlive());
  EXPECT_EQ(X(), 10);
}

}  // namespace
}  // namespace quellin
