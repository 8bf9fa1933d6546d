/*
 * Runs timed waits inside a routine and checks both the values they hand out and the frame in
 * which they let the routine go on. Fader awaits the wait it is given and then stores the frame
 * number, so a test can tell a running wait from an ended one. A plain Step is one frame of a
 * sixtieth of a second, which makes 0.5s exactly 30 frames.
 */
#include "engine/animation/fade.h"

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

class Fader final : public Component {
 public:
  Routine Fade(Wait fade) {
    co_await fade;
    ended = Time::Frame();
  }

  // Stays at -1 until a wait has ended, and a routine that is stopped never writes it. It is not
  // reset between fades, so a second fade in the same test has to be compared with the earlier
  // value.
  int64_t ended = -1;
};

class FadeTest : public EngineTest {
 protected:
  Ref<Fader> m_fader = Make<Fader>();
  Ref<CanvasGroup> m_group = m_fader->Object()->AddComponent<CanvasGroup>();
};

TEST_F(FadeTest, StartsAtItsFromAndEndsExactlyOnItsToInTheFrameTheTimeIsOver) {
  const int64_t start = Time::Frame();
  m_fader->Start(m_fader->Fade(FadeAlpha(m_group, 1, 0, 0.5s)));
  EXPECT_EQ(m_group->Alpha(), 1);
  Step(15);
  EXPECT_NEAR(m_group->Alpha(), 0.5f, 1e-4f);
  // Frame 29 of 30 leaves the alpha at 1/30. The next frame must land on exactly 0 and resume the
  // routine in that same frame.
  Step(14);
  EXPECT_GT(m_group->Alpha(), 0);
  EXPECT_EQ(m_fader->ended, -1);
  Step();
  EXPECT_EQ(m_group->Alpha(), 0);
  EXPECT_EQ(m_fader->ended, start + 30);
}

TEST_F(FadeTest, StopsWhereItIsWithItsRoutineAndEndsWithItsGroup) {
  const Routine fade = m_fader->Start(m_fader->Fade(FadeAlpha(m_group, 0, 1, 1s)));
  Step(30);
  fade.Stop();
  const float stopped = m_group->Alpha();
  Step(60);
  EXPECT_NEAR(stopped, 0.5f, 1e-4f);
  EXPECT_EQ(m_group->Alpha(), stopped);

  // The group sits on an object other than the fader's, so destroying it leaves the routine alive
  // to record its end.
  const Ref<CanvasGroup> other = Make<CanvasGroup>();
  m_fader->Start(m_fader->Fade(RealFadeAlpha(other, 1, 0, 1s)));
  Step(10);
  other->Object()->Destroy();
  Step(2);
  EXPECT_NE(m_fader->ended, -1);  // long before its second, and without touching the group that is gone
}

TEST_F(FadeTest, WithoutTimeItEndsAtOnceAndRealTimeIgnoresTheScale) {
  m_fader->Start(m_fader->Fade(FadeAlpha(m_group, 1, 0.25f, 0s)));
  EXPECT_EQ(m_group->Alpha(), 0.25f);
  EXPECT_EQ(m_fader->ended, Time::Frame());

  Time::SetScale(0.5f);
  std::vector<float> scaled, real;
  m_fader->Start(m_fader->Fade(Stepped(1s, [&](float done) { scaled.push_back(done); })));
  m_fader->Start(m_fader->Fade(RealStepped(1s, [&](float done) { real.push_back(done); })));
  // 60 frames are one real second but only half a scaled one, so the real wait reaches 1 and the
  // scaled one 0.5. Both start with a call at 0.
  Step(60);
  EXPECT_EQ(real.back(), 1);
  EXPECT_NEAR(scaled.back(), 0.5f, 1e-4f);
  EXPECT_EQ(real.front(), 0);
  EXPECT_EQ(scaled.front(), 0);
  Time::SetScale(1);
}

TEST_F(FadeTest, AheadTheFrameItIsMadeInCountsItsOwnTimeAndTheWaitEndsAFrameAfterTheLastStep) {
  Step();  // into a frame that has a length
  const int64_t start = Time::Frame();
  std::vector<float> done;
  m_fader->Start(m_fader->Fade(SteppedAhead(0.5s, [&](float d) { done.push_back(d); })));
  ASSERT_EQ(done.size(), 1u);
  // The first call comes at once and already counts the current frame: 1/60 of a second out of 0.5
  // is 1/30. The value 1 is therefore reached at start + 29, and the wait ends one frame later
  // without a further call, which gives 30 calls.
  EXPECT_NEAR(done[0], 1 / 30.f, 1e-4f);
  Step(14);
  EXPECT_NEAR(done.back(), 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(done.back(), 1);
  EXPECT_EQ(m_fader->ended, -1);
  Step();
  EXPECT_EQ(m_fader->ended, start + 30);
  EXPECT_EQ(done.size(), 30u);

  m_fader->Start(m_fader->Fade(FadeAlphaAhead(m_group, 1, 0, 0.25s)));
  EXPECT_NEAR(m_group->Alpha(), 1 - 1 / 15.f, 1e-4f);
  m_fader->Start(m_fader->Fade(SteppedAhead(0s, [&](float d) { done.push_back(d); })));
  EXPECT_EQ(done.back(), 1);
  EXPECT_EQ(m_fader->ended, Time::Frame());
}

TEST_F(FadeTest, WhileItsStepGoesOnItGetsTheScaledTimeGoneAndTheWaitEndsInTheFrameThatItStops) {
  Time::SetScale(0.5f);
  const int64_t start = Time::Frame();
  std::vector<float> gone;
  // The step gets the total time gone, not the frame's share: at half scale 0.1s gives 0.05, and
  // 0.04s more gives 0.07. The fourth call returns false and ends the wait in that frame.
  m_fader->Start(m_fader->Fade(SteppedWhile([&](float t) {
    gone.push_back(t);
    return gone.size() < 4;
  })));
  Engine::Get().Step(0.1s);
  Engine::Get().Step(0.04s);
  EXPECT_THAT(gone, ElementsAre(0, FloatNear(0.05f, 1e-6f), FloatNear(0.07f, 1e-6f)));
  EXPECT_EQ(m_fader->ended, -1);
  Engine::Get().Step(0.02s);
  EXPECT_EQ(gone.size(), 4u);
  EXPECT_EQ(m_fader->ended, start + 3);

  m_fader->Start(m_fader->Fade(SteppedWhile([](float) { return false; })));
  EXPECT_EQ(m_fader->ended, Time::Frame());
  Time::SetScale(1);
}

TEST_F(FadeTest, FadingToATargetGoesFromWhereTheGroupStandsAtItsSpeed) {
  m_group->SetAlpha(0.5f);
  const int64_t start = Time::Frame();
  m_fader->Start(m_fader->Fade(FadeAlphaTo(m_group, 0, 2)));
  Step(14);
  EXPECT_NEAR(m_group->Alpha(), 0.5f - 14 / 30.f, 1e-4f);
  Step();
  EXPECT_EQ(m_group->Alpha(), 0);
  EXPECT_EQ(m_fader->ended, start + 15);  // a quarter of a second: half the way at two a second

  m_fader->Start(m_fader->Fade(FadeAlphaTo(m_group, 0, 2)));
  EXPECT_EQ(m_fader->ended, Time::Frame());  // already there
}

TEST_F(FadeTest, AGraphicFadesItsOwnAlphaTheSameWayAndStopsWhenItIsGone) {
  const Ref<Image> image = Make<Image>();
  const int64_t start = Time::Frame();
  // The image starts at alpha 1, so at a speed of 1 a second the way to 0.25 takes 0.75s, or 45
  // frames.
  m_fader->Start(m_fader->Fade(FadeAlphaTo(image, 0.25f, 1)));
  Step(30);
  EXPECT_NEAR(image->Alpha(), 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(image->Alpha(), 0.25f);
  EXPECT_EQ(m_fader->ended, start + 45);

  m_fader->Start(m_fader->Fade(FadeAlphaTo(image, 1, 1)));
  Step(10);
  image->Object()->Destroy();
  Step(2);
  // The whole fade would have needed 45 frames, so a changed value after 12 shows that the loss of
  // the image ended the wait.
  EXPECT_NE(m_fader->ended, start + 45);
}

}  // namespace
}  // namespace quellin
