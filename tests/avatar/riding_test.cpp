/*
 * Puts a figure on boards and skates, at home, in the fitting room and on the rankings' podium,
 * and checks what it shows, how fast it goes and which clip it plays. Mounting and gestures take
 * time, so the tests make a request, let the clock run and then look. The riding tests share one
 * avatar dressed by default, whose speed on foot is the measure for the speed on a mount.
 */
#include "avatar/mounts/mount_animation.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/navigation/nav_agent.h"
#include "scenes/scene_manager.h"
#include "tests/avatar/avatar_test.h"
#include "ui/layout/resolution.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

// The numbers asked for run one ahead of the object names: 2 shows Board-1 and 3 shows Skate-2.
constexpr int kSecondBoard = 2, kSkates = 3;

class RidingTest : public AvatarTest {
 protected:
  RidingTest() { m_avatar->SetAction(false, true, {}); }

  // Relative to the speed on foot: 1 means that no mount's speed is left on the agent.
  float SpeedFactor() const { return m_avatar->MyNavMeshAgent()->speed / m_speedOnFoot; }
  bool Shows(std::string_view name) const { return m_avatar->Object()->FindDescendant(name)->IsActiveInHierarchy(); }
  std::string Clip() const { return m_avatar->MyAnimator()->CurrentState().clip->name; }

  // Members are initialised in the order of their declaration, and that order matters: the bare
  // assembler stands before the avatar is built, and the speed is read from the finished avatar
  // before a test mounts it.
  Ref<SceneObject> m_bareAssembler = Instantiate(LoadTemplate("tests/avatar/bare_assembler"));
  Ref<CharacterParts> m_avatar = Assemble("{}");
  float m_speedOnFoot = m_avatar->MyNavMeshAgent()->speed;
};

TEST_F(RidingTest, GetsOnAndOffABoard) {
  m_avatar->SetCharacterMount(true, kSecondBoard, false);
  Step(10);
  EXPECT_FALSE(m_avatar->Ridding()) << "while getting on";
  RunFor(2s);
  EXPECT_TRUE(Shows("Board-1"));
  EXPECT_FALSE(Shows("Board-0"));
  EXPECT_EQ(Clip(), "Board-Idle");
  EXPECT_FLOAT_EQ(SpeedFactor(), 1.8f);

  // Hiding the figure in mid-ride must not end the ride: shown again, it has the board, the clip
  // and the speed it had before.
  m_avatar->Hide();
  m_avatar->SetActive(true);
  RunFor(1s);
  EXPECT_TRUE(Shows("Board-1"));
  EXPECT_EQ(Clip(), "Board-Idle");
  EXPECT_FLOAT_EQ(SpeedFactor(), 1.8f);

  // No exit call appears here. The wait for the mount to end starts right after this call returns
  // true, so keep it ahead of the wait although it reads like a plain check.
  EXPECT_TRUE(m_avatar->Ridding());
  ASSERT_TRUE(RunUntil([&] { return !m_avatar->CheckMount(); }, 3s));
  Step(2);
  EXPECT_FALSE(Shows("Board-1"));
  EXPECT_EQ(Clip(), CharacterParts::IDLE_CLIP);
  EXPECT_FLOAT_EQ(SpeedFactor(), 1);
}

TEST_F(RidingTest, SwapsShoesForSkatesInMidAir) {
  m_avatar->UI_EnterMount(kSecondBoard, true);
  RunFor(2s);
  m_avatar->UI_EnterMount(kSkates, true);
  // Early in the change the shoes still show. They give way to the skates later on the way, and
  // both never count as shown at the end.
  RunFor(0.2s);
  EXPECT_EQ(Shown(m_avatar, Kind::Feet), "Feet-0");
  RunFor(2s);
  EXPECT_EQ(Shown(m_avatar, Kind::Skate), "Skate-2");
  EXPECT_EQ(Shown(m_avatar, Kind::Feet), "");
  EXPECT_FALSE(Shows("Board-1"));
  EXPECT_FLOAT_EQ(SpeedFactor(), 1.4f);

  // Getting off brings the shoes back to the slot that the skates had hidden.
  m_avatar->UI_ExitMount(true, 0);
  RunFor(1s);
  EXPECT_EQ(Shown(m_avatar, Kind::Skate), "");
  EXPECT_EQ(Shown(m_avatar, Kind::Feet), "Feet-0");
  EXPECT_FALSE(m_avatar->CheckMount() || m_avatar->IsEquipMount());
}

TEST_F(RidingTest, TakesAnUnknownMountForNone) {
  m_avatar->SetCharacterMount(true, 777, false);
  m_avatar->UI_EnterMount(-4, false);
  EXPECT_FALSE(m_avatar->CheckMount() || m_avatar->IsEquipMount());

  m_avatar->SetCharacterMount(true, kSecondBoard, false);
  RunFor(2s);
  // On foot an unknown mount does nothing, but during a ride it gets the figure off the board.
  // That takes a while, hence the wait.
  m_avatar->SetCharacterMount(true, 777, false);
  EXPECT_TRUE(RunUntil([&] { return !m_avatar->CheckMount(); }, 3s));
  EXPECT_FLOAT_EQ(SpeedFactor(), 1);
}

TEST_F(RidingTest, AMountChangeWhileCulledWaitsUntilTheAvatarShows) {
  m_avatar->SetActive(false);
  // The request is kept while the avatar is inactive: a second passes without a mount, and the
  // ride begins once it is shown.
  m_avatar->action->SetMount(true, kSecondBoard);
  RunFor(1s);
  EXPECT_FALSE(m_avatar->CheckMount());
  m_avatar->SetActive(true);
  RunFor(2.5s);
  EXPECT_TRUE(m_avatar->isMount());
  EXPECT_TRUE(Shows("Board-1"));

  // Only the last change counts.
  m_avatar->SetActive(false);
  // Off and then on again, both while hidden. Had the first request been carried out, the figure
  // would not be riding at the end.
  m_avatar->action->SetMount(false, kSecondBoard);
  m_avatar->action->SetMount(true, kSecondBoard);
  m_avatar->SetActive(true);
  RunFor(2.5s);
  EXPECT_TRUE(m_avatar->isMount());
}

TEST_F(RidingTest, GettingOffWakesTheBoardOnlyOutsideTheWorldScenes) {
  for (const bool world : {false, true}) {
    SceneManager::Instance()->SetSceneName(world ? "Street-Main" : "Home");
    m_avatar->SetCharacterMount(true, kSecondBoard, false);
    RunFor(2s);
    const auto board = m_avatar->Object()->FindDescendant("Orl-Mount-1")->GetComponent<Animator>();
    // With the animator off, its state after the ride tells whether getting off switched it on: it
    // does at home and does not in the street.
    board->SetEnabled(false);  // switched off during the ride
    m_avatar->UI_ExitMount(true, 0);
    RunFor(3s);
    // The figure must be off the board before the animator is judged, or the check could come too
    // early.
    ASSERT_FALSE(m_avatar->CheckMount() || Shows("Board-1"));
    EXPECT_EQ(board->IsEnabled(), !world) << (world ? "in the street" : "at home");
  }
}

// The riding controllers kept by sort of mount and gender, and the clips of a figure that a mount replaces.
TEST_F(RidingTest, TheFirstRidingControllerOfASortAndGenderStaysAndEachKindHasItsClip) {
  using Sort = MountItemScriptData::Sort;
  const auto controller = [] { return AnimatorController::Read(ParseJson(R"({"Default": null})")); };
  const Ref<MountAnimationManager> kept = MountAnimationManager::Instance();
  // The manager is a shared instance, so entries are cleared before the test and again at its end.
  kept->riddingAnimationClear();
  const auto first = controller(), second = controller();
  EXPECT_TRUE(kept->AddAnimatorCon(Sort::Board, Gender::Man, first));
  // A taken place refuses a second controller and keeps the first. The same controller may still
  // stand under the other gender.
  EXPECT_FALSE(kept->AddAnimatorCon(Sort::Board, Gender::Man, second));
  EXPECT_TRUE(kept->AddAnimatorCon(Sort::Board, Gender::Woman, second));
  EXPECT_EQ(kept->GetAnimatorCon(Sort::Board, Gender::Man), first);
  EXPECT_EQ(kept->GetAnimatorCon(Sort::Board, Gender::Woman), second);
  EXPECT_FALSE(kept->GetAnimatorCon(Sort::Skate, Gender::Man));
  kept->riddingAnimationClear();
  EXPECT_FALSE(kept->GetAnimatorCon(Sort::Board, Gender::Man));

  using Kind = MovableAnimationCharacter::Kind;
  MovableAnimationCharacter clips;
  clips._characterMove = AnimationClip::Read(ParseJson("{}"), "Board-Move");
  clips._characterMountOut = AnimationClip::Read(ParseJson("{}"), "Board-Out");
  // Only the two clips set above have names; Idle, left unset, and the value 4 give none.
  const std::pair<Kind, std::optional<std::string>> cases[] = {{Kind::Move, "Board-Move"},
                                                               {Kind::Out, "Board-Out"},
                                                               {Kind::Idle, std::nullopt},
                                                               {static_cast<Kind>(4), std::nullopt}};
  for (const auto& [kind, name] : cases) EXPECT_EQ(clips.GetClipNameWhatKind(kind), name) << ToInt(kind);
}

using HomeTest = RidingTest;

TEST_F(HomeTest, IdlesAtHomeUntilItLeavesForTheFittingRoom) {
  SceneManager::Instance()->SetSceneName("Home");
  // Asked for before the avatar is shown at home, since the checks below look at the chip's
  // animator.
  m_avatar->LoadChipAnimatorAsync();
  m_avatar->ShowHome();
  EXPECT_EQ(m_avatar->Object()->Position(), CharacterParts::HomeCharacterPos);
  const auto isTossing = [&] { return m_avatar->ChipAnimator()->IsActive(); };
  // No toss comes in the first 9 seconds. One then starts within 300, is over within 9 more, and
  // another follows, so the idle repeats.
  EXPECT_FALSE(RunUntil(isTossing, 9s));
  ASSERT_TRUE(RunUntil(isTossing, 300s));
  ASSERT_TRUE(RunUntil([&] { return !isTossing(); }, 9s));
  ASSERT_TRUE(RunUntil(isTossing, 300s));

  // The device type is set before the fitting room opens, because it decides where the figure
  // stands there.
  m_avatar->OnChangeResolution({.deviceType = DeviceType::Tablet});
  m_avatar->ShowFittingRoom();
  EXPECT_EQ(m_avatar->Object()->Position(), CharacterParts::TabletFittingRoomCharacterPos);
  EXPECT_FALSE(RunUntil(isTossing, 100s));

  // Leaving the fitting room takes up the tossing again, with the navigation agent switched off.
  m_avatar->HideFittingRoom();
  EXPECT_FALSE(m_avatar->MyNavMeshAgent()->IsEnabled());
  EXPECT_TRUE(RunUntil(isTossing, 300s));
}

// A figure of the rankings' podium makes its place's gesture once; below fifth place it makes none, and a second call
// while one plays is let go.
TEST_F(HomeTest, APodiumFigureGesturesOnceForItsPlace) {
  const Ref<Animator> animator = m_avatar->MyAnimator();
  // Counts the coming state as well as the current one, since during a blend the new state is not
  // yet the current one.
  const auto plays = [&](std::string_view state) {
    return animator->CurrentState().name == state || (animator->NextState() && animator->NextState()->name == state);
  };
  const auto anyRanking = [&] {
    return Contains(animator->CurrentState().name, "RankingIdle") ||
           (animator->NextState() && Contains(animator->NextState()->name, "RankingIdle"));
  };
  m_avatar->PlayingIdleAction_Ranking(6);
  EXPECT_FALSE(RunUntil(anyRanking, 3s));
  m_avatar->PlayingIdleAction_Ranking(3);
  // Comes while the third place's gesture is under way and is dropped, not queued: no ranking
  // state follows once that gesture ends.
  m_avatar->PlayingIdleAction_Ranking(1);
  ASSERT_TRUE(RunUntil([&] { return plays("RankingIdle-3"); }, 1s));
  ASSERT_TRUE(RunUntil([&] { return !anyRanking(); }, 10s));
  EXPECT_FALSE(RunUntil(anyRanking, 10s)) << "once, and not the second place's";
  // With nothing playing, the same request is now taken.
  m_avatar->PlayingIdleAction_Ranking(1);
  EXPECT_TRUE(RunUntil([&] { return plays("RankingIdle-1"); }, 1s));
}

// The champion's trophy is made once, in the figure's hand, and shown or hidden.
TEST_F(HomeTest, TheChampionsTrophyIsMadeOnceAndShownOrHidden) {
  const Ref<SceneObject> trophy = m_avatar->WinTrophyObject();
  ASSERT_TRUE(trophy);
  EXPECT_EQ(m_avatar->WinTrophyObject(), trophy);
  // It hangs directly under the figure's object, so destroying the figure takes it along.
  EXPECT_EQ(trophy->Parent(), m_avatar->Object());
  m_avatar->SetActiveTrophy(false);
  EXPECT_FALSE(trophy->IsActive());
  m_avatar->SetActiveTrophy(true);
  EXPECT_TRUE(trophy->IsActive());
  m_avatar->Object()->DestroyNow();
  EXPECT_FALSE(trophy) << "it goes with the figure";
}

}  // namespace
}  // namespace quellin
