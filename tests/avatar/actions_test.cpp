#include "avatar/animation/character_action.h"
#include "avatar/animation/dealer_action.h"
#include "avatar/animation/emotion_controller.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"
#include "tables/common/seats/base_object.h"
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

// A figure placed in a scene that waves once and goes back to rest, each way in a 0.5 s blend.
class WatchedFigureTest : public DataTest {
 protected:
  WatchedFigureTest() {
    m_animator->SetController(AnimatorController::Read(ParseJson(R"({"fade": 0.5,
        "Default": {"clip": {"name": "Lobby-Rest", "length": 1, "loop": true, "Arm": {"x": 0}}},
        "Wave": {"trigger": "Wave", "next": "Default",
                 "clip": {"name": "Lobby-Wave", "length": 1, "Arm": {"x": {"0": 0, "1": 1}}}}})")));
    Step();
  }

  Ref<SceneObject> m_root = SceneObject::Create("Figure");
  Ref<SceneObject> m_arm = SceneObject::Create("Arm", m_root);
  Ref<Animator> m_animator = m_root->AddComponent<Animator>();
  Ref<CharacterActionByEvent> m_figure = m_root->AddComponent<CharacterActionByEvent>();
};

// What a table or a scene asks of the animator: which state plays or comes next, how far, and which clip.
TEST_F(WatchedFigureTest, TheStatePlayingTheOneComingAndTheClipAreAnsweredByName) {
  const AnimationBase& base = *m_figure;
  EXPECT_TRUE(base.IsAnimation("Default"));
  EXPECT_FALSE(base.IsAnimation("")) << "no condition yet";
  EXPECT_TRUE(base.IsContainAnimationName("Rest"));

  m_figure->StartAction("Wave");
  Step(6);
  EXPECT_TRUE(base.IsAnimation("Default")) << "still blending out of it";
  EXPECT_TRUE(base.IsNextAnimation("Wave"));
  EXPECT_TRUE(base.IsNextAnimation("  ")) << "a blank name is the last condition";
  EXPECT_FALSE(base.IsNextAnimation("Default"));
  EXPECT_FALSE(base.IsAnimatorPlaying("Wave"));
  EXPECT_TRUE(base.IsContainAnimationName("Rest")) << "the current state's clip";

  RunFor(0.5s);
  EXPECT_FALSE(base.IsNextAnimation("Wave"));
  EXPECT_TRUE(base.IsAnimatorPlaying("Wave"));
  EXPECT_TRUE(base.IsAnimatorPlaying(""));
  EXPECT_TRUE(base.IsContainAnimationName("Wave"));
  EXPECT_FALSE(base.IsContainAnimationName("Rest"));
  EXPECT_FALSE(m_figure->IsAnimatorEnd());

  RunFor(0.5s);  // through once, and blending back to rest
  EXPECT_TRUE(base.IsAnimation("Wave"));
  EXPECT_FALSE(base.IsAnimatorPlaying("Wave")) << "past its end";
  EXPECT_TRUE(m_figure->IsAnimatorEnd());
  EXPECT_TRUE(base.IsNextAnimation("Default"));

  m_animator->SetController(nullptr);
  EXPECT_FALSE(base.IsContainAnimationName(""));
  EXPECT_FALSE(base.IsNextAnimation("Default"));
  EXPECT_FALSE(base.IsAnimatorPlaying("Wave"));
}

// A watched state has no answer until it has been seen, then whether it plays, then no once the animator has left it.
TEST_F(WatchedFigureTest, AWatchedStateIsUnknownUntilSeenThenPlayingThenOver) {
  m_figure->SetLastPlayAnim("Wave");
  EXPECT_EQ(m_figure->IsAnimatorPlaying(""), std::nullopt);
  m_figure->StartAction("Wave");
  RunFor(0.6s);
  EXPECT_EQ(m_figure->IsAnimatorPlaying(""), true);
  EXPECT_EQ(m_figure->IsAnimatorPlaying("Default"), false) << "another state, once the watched one was seen";
  RunFor(0.5s);
  EXPECT_EQ(m_figure->IsAnimatorPlaying(""), false) << "through once";
  RunFor(0.5s);
  ASSERT_TRUE(m_figure->IsAnimation("Default"));
  EXPECT_EQ(m_figure->IsAnimatorPlaying(""), false) << "left";
  EXPECT_EQ(m_figure->IsAnimatorPlaying(""), false) << "and stays so";
  m_figure->SetLastPlayAnim("Wave");
  EXPECT_EQ(m_figure->IsAnimatorPlaying(""), std::nullopt) << "watched afresh";
}

// A chair or a chip, moved by a figure of its own.
template <class Prop>
Ref<BaseObject> MakeProp(std::string name) {
  const Ref<SceneObject> object = SceneObject::Create(std::move(name));
  object->AddComponent<CharacterAction>();
  return object->AddComponent<Prop>();
}

using SeatPropsTest = DataTest;

// The props of a seat: letting them go keeps the chair, which belongs to the table, where destroying them takes all.
TEST_F(SeatPropsTest, LettingThemGoKeepsTheChairAndDestroyingThemTakesEach) {
  const Ref<CharacterAction> player = SceneObject::Create("Player")->AddComponent<CharacterAction>();
  for (const bool destroys : {false, true}) {
    const Ref<BaseObject> chair = MakeProp<BaseChair>("Chair"), chip = MakeProp<BaseChip>("Chip");
    player->emotionController().SetData(std::vector{chair, chip});
    destroys ? player->emotionController().ClearActionObjectList() : player->emotionController().ClearObject();
    Step();
    EXPECT_EQ(static_cast<bool>(chair), !destroys);
    EXPECT_FALSE(chip);
    player->emotionController().ClearObject();
    if (chair) chair->Object()->DestroyNow();
  }
}

}  // namespace
}  // namespace quellin
