#include "avatar/animation/dealer_action.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using DealerKind = Holdem_DealerAnimType;

// The hold'em dealer as a table lays it: the controller comes with the dealer's choice, after the first frame.
class DealerActionTest : public DataTest {
 protected:
  DealerActionTest() {
    m_dealer = Instantiate(LoadTemplate("avatar/acting/dealer"))->AddComponent<Holdem_DealerAction>();
    Step(2);
    m_dealer->SetDealer(0, GAMETYPE::TEXASHOLDEM);
  }

  bool Ends() {
    return RunUntil([&] { return m_dealer->IsFinishedLastAnimation(CharacterAnimationBase::kEnd); }, 10s);
  }

  Ref<Holdem_DealerAction> m_dealer;
};

TEST_F(DealerActionTest, AControllerInstalledAfterTheFirstFrameGetsItsMarkers) {
  m_dealer->StartAction(DealerKind::CardsShuffle_0, 0);
  ASSERT_TRUE(Ends());
  EXPECT_THAT(m_dealer->CompletedFrames(), testing::ElementsAre(0, 1, -1));
}

TEST_F(DealerActionTest, AnActionWithoutAClipCountsAsFinishedAtOnce) {
  const std::pair<DealerKind, int> cases[] = {{DealerKind::BaccaraIdle_0, 0},  // no row in this table
                                              {DealerKind::DealTheCards_Flop_0, 5},
                                              {DealerKind::None, 0}};
  for (const auto& [kind, index] : cases) {
    RunFor(2s);
    m_dealer->StartAction(DealerKind::DealTheCards, 0);
    Step(2);  // under way, with none of its markers reached
    ASSERT_FALSE(m_dealer->IsFinishedLastAnimation(0));
    EXPECT_EQ(m_dealer->StartAction(kind, index), "") << EnumName(kind);
    EXPECT_TRUE(m_dealer->IsFinishedLastAnimation(7)) << EnumName(kind);
  }
}

TEST_F(DealerActionTest, TheExtraSpeedAddsToTheDealersOwn) {
  const Ref<Animator> animator = m_dealer->GetComponent<Animator>();
  m_dealer->StartAction(DealerKind::DealTheCards_Flop_0, 0);
  EXPECT_FLOAT_EQ(animator->Speed(), AnimationBase::DEALER_ANIMATION_SPEED);
  m_dealer->SetAmimationSpeed(AnimationBase::DEALER_BONUS_SPEED_RATIO);
  EXPECT_FLOAT_EQ(animator->Speed(), 1.45f);
  RunFor(0.2s);
  m_dealer->SetAmimationSpeed(0);
  const float before = animator->CurrentState().normalizedTime;
  RunFor(0.2s);
  EXPECT_FLOAT_EQ(animator->Speed(), AnimationBase::DEALER_ANIMATION_SPEED);
  EXPECT_GT(animator->CurrentState().normalizedTime, before) << "the clip plays on";
  m_dealer->StartAction(DealerKind::DealTheCards_River_0, 0);
  EXPECT_FLOAT_EQ(animator->Speed(), AnimationBase::DEALER_ANIMATION_SPEED);
}

}  // namespace
}  // namespace quellin
