/*
 * Drives the animator, the clip player and the skeletal view over a small tree, a root with one
 * child called Bone, using controllers and clips written as short JSON texts. Poses are read back
 * from the bone. Clip events, state behaviours and completion callbacks all write into one
 * Notebook on the root, so the order of its notes is the order in which things fired. A frame is a
 * sixtieth of a second, and a time scale of 100 makes one frame last about 1.67 seconds, longer
 * than several whole clips.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/pose_mixer.h"
#include "engine/animation/skeletal_view.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Receives clip events: Describe registers the action under the name "Note", so an event written
// as 'Note(a)' in a clip calls Note with the text "a".
class Notebook final : public Component {
 public:
  void Describe(Fields& fields) override { fields.Action("Note", &Notebook::Note); }
  void Note(std::string text) { notes.push_back(std::move(text)); }

  std::vector<std::string> notes;
};

// Writes a state's entering and leaving into the Notebook beside the animator. The Notebook has to
// be on the same object, because the result of GetComponent is used unchecked.
class NotingBehaviour final : public StateBehaviour {
 public:
  void Describe(Fields& fields) override { fields.Required("label", m_label); }
  void OnStateEnter(Animator& animator) override { animator.GetComponent<Notebook>()->Note("enter " + m_label); }
  void OnStateExit(Animator& animator) override { animator.GetComponent<Notebook>()->Note("exit " + m_label); }

 private:
  std::string m_label;
};
// The registered name is what a controller's 'behaviours' refer to; a name that is not registered
// makes reading the controller fail, as the 'Nobody' case below expects.
REGISTER_CLASS(StateBehaviour, NotingBehaviour);

// JSON with single quotes.
Value Parse(std::string text) {
  // Every single quote is replaced, so the test texts cannot contain an apostrophe.
  std::ranges::replace(text, '\'', '"');
  return ParseJson(text);
}

class AnimationTest : public EngineTest {
 protected:
  Ref<Animator> MakeAnimator(std::string controller) {
    const auto animator = m_root->AddComponent<Animator>();
    animator->SetController(AnimatorController::Read(Parse(controller)));
    return animator;
  }
  Ref<SkeletalView> MakeView(std::string skeleton) {
    const auto view = m_root->AddComponent<SkeletalView>();
    view->SetSkeleton(ClipSet::Read(Parse(skeleton)));
    return view;
  }
  Vec3 Place() const { return m_bone->LocalPosition(); }
  // Hands over the notes and leaves the list empty, so each check sees only what was noted since
  // the last one.
  std::vector<std::string> TakeNotes() { return std::exchange(m_notebook->notes, {}); }
  auto Note(std::string text) {
    return Callback<>(this, [this, text] { m_notebook->Note(text); });
  }

  Ref<SceneObject> m_root = SceneObject::Create("Root");
  // Clips find this child by its name, so the 'Bone' in the JSON texts must match it.
  Ref<SceneObject> m_bone = SceneObject::Create("Bone", m_root);
  Ref<Notebook> m_notebook = m_root->AddComponent<Notebook>();
};

TEST_F(AnimationTest, ATemplatePlaysItsInlineAndSharedClips) {
  const auto lamp = Instantiate(LoadTemplate("tests/animation/lamp"));
  const auto bulb = lamp->GetComponentInChildren<Image>();
  Step(15);
  EXPECT_NEAR(lamp->GetComponent<CanvasGroup>()->Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(bulb->GetColor().r, 0.5f, 1e-3f);
  EXPECT_NEAR(bulb->Rectangle()->AnchoredPosition().y, 0, 1e-2f);
  Step(15 + 45);
  EXPECT_EQ(bulb->Rectangle()->AnchoredPosition(), Vec2(5, 10));
  EXPECT_EQ(bulb->GetSprite(), Assets().Load<Sprite>("icon:settings"));
  EXPECT_NEAR(bulb->FillAmount(), 0.75f, 1e-3f);

  const auto animator = lamp->GetComponent<Animator>();
  // A loose track is one whose target the lamp does not have; the clip has exactly one, and its
  // description mentions the missing name.
  EXPECT_THAT(PoseMixer::FindLooseTracks(*animator->CurrentState().clip, *lamp), ElementsAre(HasSubstr("Missing")));
  // Rebinding puts back the sprite from before the animation at once, without a step in between.
  animator->Rebind();
  EXPECT_EQ(bulb->GetSprite(), Assets().Load<Sprite>("icon:home"));
}

TEST_F(AnimationTest, ABadDescriptionNamesThePlace) {
  // Each text breaks one rule of the format. The message has to lead to the place, from the state
  // through the object to the property, as in "A: Bone: x".
  const std::pair<std::string, std::string> cases[] = {
      {"{'A': {'Bone': {'x': {'1': 0, '0.5': 1}}}}", "A: Bone: x: the keys are out of order"},
      {"{'A': {'Bone': {'x': [0, 1]}}}", "needs the clip's length"},
      {"{'A': {'Bone': {'x': {'0': [1, 'Wobbly']}}}}", "unknown ease 'Wobbly'"},
      {"{'A': {'next': 'B'}}", "A: there is no state 'B'"},
      {"{'A': {'blend': 'x', 'clips': [{'at': [0, 1], 'clip': {}}]}}", "`at` for each parameter"},
      {"{'A': {'behaviours': {'Nobody': {}}}}", "A: Nobody: there is no such"},
      {"{}", "needs a state"}};
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { AnimatorController::Read(Parse(text)); }, testing::ThrowsMessage<DataError>(HasSubstr(message)));
  }
}

TEST_F(AnimationTest, EveryEventFiresOnceInPlayingOrderAtAnyTimeScale) {
  const auto animator = MakeAnimator(R"-({'Default': null,
      'Deal': {'trigger': 'Deal', 'next': 'Default', 'length': 0.5, 'events': {'0': 'Note(a)', 'end': 'Note(c)'}},
      'Back': {'trigger': 'Back', 'speed': -1, 'length': 0.5, 'events': {'0': 'Note(a)', 'end': 'Note(c)'}}})-");
  // Adds an event from code between the two written ones, so both kinds must be merged in time
  // order.
  for (const auto& clip : animator->Clips()) clip->AddEvent({0.2f, "Note", "b"});
  // At 0.37 the 100 frames cover about 0.62s, still enough for the clip of 0.5s. At 100 a single
  // frame runs past the whole clip, and no event may be lost or repeated. Back plays at speed -1,
  // from its end to 0, so its notes come in reverse.
  for (const float scale : {1.f, 0.37f, 100.f}) {
    Time::SetScale(scale);
    animator->SetTrigger("Deal");
    Step(100);
    EXPECT_THAT(TakeNotes(), ElementsAre("a", "b", "c")) << scale;
    EXPECT_EQ(animator->CurrentState().name, "Default");
    animator->SetTrigger("Back");
    Step(100);
    EXPECT_THAT(TakeNotes(), ElementsAre("c", "b", "a")) << scale;
  }
}

TEST_F(AnimationTest, ALoopFiresItsEventsForEachTurnOfALongFrameUntilOneChangesTheState) {
  Time::SetScale(100);
  const auto animator =
      MakeAnimator("{'Spin': {'length': 0.5, 'loop': true, 'events': {'0.1': 'Note(a)'}}, 'Rest': null}");
  Step();
  // One frame lasts 1.67s here, and the event at 0.1 in a loop of 0.5 falls at 0.1, 0.6, 1.1 and
  // 1.6.
  EXPECT_EQ(TakeNotes().size(), 4u);
  // The first event now changes the state, so the further turns of Spin in the same frame must not
  // fire theirs.
  animator->EventReached.Add(this, [&] { animator->Play("Rest"); });
  Step(2);
  EXPECT_EQ(TakeNotes().size(), 1u);
}

// Reads the flag only once the delay is over, so the flag must outlive the task.
Task<bool> IsSetAfter(Seconds delay, const bool* flag) {
  co_await Delay(delay);
  co_return *flag;
}

TEST_F(AnimationTest, CompletionComesNoLaterThanAWaitOfTheSameLengthFromAnyPhase) {
  for (const float length : {0.1f, 0.5f, 0.73f, 2.f}) {
    for (const Phase phase : {Phase::Input, Phase::Animation, Phase::EndOfFrame}) {
      const auto view = MakeView(fmt::format("{{'Win': {{'length': {}}}}}", length));
      bool isComplete = false;
      std::optional<Task<bool>> wait;
      // Play and the wait start together in the tested phase. Once `wait` is set, the later calls
      // of the handler do nothing.
      Engine::On(phase).Add(view, [&] {
        if (wait) return;
        view->Play("Win", false, {.onComplete = {this, [&] { isComplete = true; }}});
        wait = IsSetAfter(view->Length("Win"), &isComplete);
      });
      // Three frames are 0.05s, less than the shortest length of 0.1s, so nothing may be complete
      // yet.
      Step(3);
      EXPECT_FALSE(isComplete);
      EXPECT_TRUE(Await(*wait)) << length << " from phase " << ToInt(phase);
      // The handler was added with the view as its owner and refers to locals of this turn, so the
      // view is destroyed before they go out of scope.
      view->DestroyComponentNow();
    }
  }
}

TEST_F(AnimationTest, ATransitionBlendsTwoStatesAndTellsTheirBehaviours) {
  const auto animator = MakeAnimator(R"({'fade': 0.5,
      'A': {'Bone': {'x': 2, 'scale': 3}, 'behaviours': {'NotingBehaviour': {'label': 'A'}}},
      'B': {'when': {'Open': true}, 'length': 1, 'Bone': {'x': 6}, 'behaviours': {'NotingBehaviour': {'label': 'B'}}}})");
  Step();
  animator->SetBool("Open", true);
  // 15 frames are half of the 0.5s fade, so x is (2 + 6) / 2 = 4. B has no scale track, so the
  // scale blends towards the bone's own 1: (3 + 1) / 2 = 2. A remains the current state while the
  // fade runs.
  Step(15);
  EXPECT_EQ(animator->CurrentState().name, "A");
  EXPECT_NEAR(animator->NextState()->normalizedTime, 0.25f, 1e-3f);
  EXPECT_NEAR(Place().x, 4, 1e-3f);
  EXPECT_NEAR(m_bone->LocalScale().x, 2, 1e-3f);
  // 120 frames since the change are 2s of a clip of 1s: the normalized time goes on counting past
  // 1 although the clip does not loop.
  Step(105);
  EXPECT_NEAR(animator->CurrentState().normalizedTime, 2, 1e-3f);
  EXPECT_EQ(m_bone->LocalScale(), Vec3(1));
  EXPECT_THAT(TakeNotes(), ElementsAre("enter A", "enter B", "exit A"));
}

TEST_F(AnimationTest, TriggersResetAndDeactivationStartsOver) {
  const auto animator = MakeAnimator("{'Idle': null, 'Up': {'trigger': 'Up', 'Bone': {'y': {'0': 0, '0.1': 5}}}}");
  animator->SetTrigger("Up");
  // A trigger that is taken back before the next step has no effect.
  animator->ResetAllTriggers();
  Step();
  EXPECT_EQ(animator->CurrentState().name, "Idle");

  animator->SetTrigger("Up");
  animator->SetFloat("idleX", 1);
  // Up drives y alone, so x must keep the 3 set here, and the y of 1 is the value to return to
  // once the animation lets go.
  m_bone->SetLocalPosition({3, 1, 0});
  Step(30);
  EXPECT_EQ(Place(), Vec3(3, 5, 0));
  // Deactivating drops the animation: the bone's y returns to 1, the first state is current again
  // and the float parameter is back at 0.
  m_root->SetActive(false);
  m_root->SetActive(true);
  Step();
  EXPECT_EQ(Place(), Vec3(3, 1, 0));
  EXPECT_EQ(animator->GetFloat("idleX"), 0);
}

TEST_F(AnimationTest, SpeedAndParametersControlTheTime) {
  const auto animator = MakeAnimator(R"({'Slide': {'Bone': {'x': {'0': 0, '1': 10}}},
                                         'Squeeze': {'timeBy': 'progress', 'Bone': {'x': {'0': 0, '1': 10}}}})");
  animator->SetSpeed(0);
  // The second argument is the normalized time to start from, and the pose is applied even at
  // speed 0: 0.8 of the way to 10 is 8. Half a second at speed -1 then leads back to 0.3, which is
  // 3.
  animator->Play("Slide", 0.8f);
  Step(10);
  EXPECT_NEAR(Place().x, 8, 1e-3f);
  animator->SetSpeed(-1);
  Step(30);
  EXPECT_NEAR(Place().x, 3, 1e-3f);

  // 'timeBy' takes the time from the parameter, so the speed of -1 that is still set does not move
  // it.
  animator->Play("Squeeze");
  animator->SetFloat("progress", 0.6f);
  Step(5);
  EXPECT_NEAR(Place().x, 6, 1e-3f);
  // With both time arguments at 0.1 the value covers half of what is left: 0.6 + 0.4 / 2 = 0.8.
  animator->SetFloat("progress", 1, 0.1f, 0.1f);
  EXPECT_NEAR(animator->GetFloat("progress"), 0.8f, 1e-3f);
}

TEST_F(AnimationTest, BlendsWeighTheirClipsAndOverridesStayPrivate) {
  const auto animator = MakeAnimator(R"({
      'Move': {'blend': 'x', 'clips': [{'at': 0, 'clip': {'name': 'Stand', 'Bone': {'x': 0}}},
                                       {'at': 1, 'clip': {'Bone': {'x': 10}}}, {'at': 3, 'clip': {'Bone': {'x': 0}}}]},
      'Reach': {'blend': ['x', 'y'], 'clips': [{'at': [0, 0], 'clip': {'Bone': {'x': 1}}},
                                               {'at': [1, 0], 'clip': {'Bone': {'x': 3}}},
                                               {'at': [0, 1], 'clip': {'Bone': {'x': 7}}}]}})");
  // A point on a clip's place yields that clip alone, and a point between two mixes them: x = 2
  // lies halfway between the clips at 1 and 3, so (10 + 0) / 2 = 5. A point outside the range,
  // such as -4, takes the nearest clip.
  const std::tuple<const char*, Vec2, float> cases[] = {{"Reach", {0, 1}, 7},
                                                        {"Reach", {0.5f, 0}, 2},
                                                        {"Move", {2, 0}, 5},
                                                        {"Move", {0.25f, 0}, 2.5f},
                                                        {"Move", {-4, 0}, 0}};
  for (const auto& [state, point, x] : cases) {
    animator->Play(state);
    animator->SetFloat("x", point.x);
    animator->SetFloat("y", point.y);
    Step();
    EXPECT_NEAR(Place().x, x, 1e-4f) << state << point.x;
  }

  const auto shared = animator->Controller();
  animator->SetController(shared->MakeOverride());
  // The override replaces the clip by its name. Stand alone has weight at x of 0 or below, so its
  // -9 arrives undiluted, while the shared controller keeps its own clips.
  ASSERT_TRUE(animator->Controller()->Override("Stand", AnimationClip::Read(Parse("{'Bone': {'x': -9}}"))));
  Step();
  EXPECT_EQ(Place().x, -9);
  EXPECT_EQ(shared->Clips(), shared->BaseClips());
}

// The sizes that a clip scales an object through, for what is painted before it plays: between the keys as well as at
// them, where an ease overshoots the last, and only the object's own. A title that bursts in from twice its size as it
// fades in from clear is never seen at its largest, the size most costly to paint, which is left out.
TEST_F(AnimationTest, AClipsScalesOfAnObjectTakeInAnEaseThatOvershootsAndLeaveOutWhereItIsClear) {
  const auto clip = AnimationClip::Read(Parse(
      "{'Plaque': {'scale': {'0': 0.4, '0.3': [1.12, 'OutBack'], '0.45': 1}}, 'Plaque/Rays': {'scale': {'0': 3}}, "
      "'Title': {'alpha': {'0': 0, '0.3': 1}, 'scale': {'0': 2.2, '0.45': 1}}, "
      "'Emblem': {'alpha': {'0': 1}, 'scale': {'0': 2.2, '0.45': 1}}}"));
  const auto scales = clip->ScalesOf("Plaque");
  ASSERT_TRUE(scales);
  EXPECT_FLOAT_EQ(scales->first, 0.4f);
  // OutBack runs about a tenth of the way past its target: 1.12 + 0.1 * 0.72 is roughly 1.19, more
  // than either key.
  EXPECT_THAT(scales->second, testing::AllOf(testing::Gt(1.17f), testing::Lt(1.22f)));
  EXPECT_EQ(clip->ScalesOf("Plaque/Rays"), std::pair(3.f, 3.f));
  // The whole path is compared, so the last part of 'Plaque/Rays' alone finds nothing.
  EXPECT_FALSE(clip->ScalesOf("Rays"));
  const auto title = clip->ScalesOf("Title");
  ASSERT_TRUE(title);
  EXPECT_FLOAT_EQ(title->first, 1);
  // At 0 the title is still clear, so its 2.2 does not count, but the slightly smaller size just
  // after it does. The emblem is opaque from the start and keeps its full 2.2.
  EXPECT_THAT(title->second, testing::AllOf(testing::Gt(2.1f), testing::Lt(2.2f)));
  EXPECT_EQ(clip->ScalesOf("Emblem"), std::pair(1.f, 2.2f));
}

TEST_F(AnimationTest, AnEventMayDestroyItsObjectOrTakeTheControllerAway) {
  // Destroying has to come second, because afterwards there is no root left to add an animator to.
  for (const bool destroys : {false, true}) {
    const auto animator = MakeAnimator("{'A': {'Bone': {'x': 1}, 'events': {'0': ['First', 'Note(second)']}}}");
    animator->EventReached.Add(this, [&] { destroys ? m_root->DestroyNow() : animator->SetController(nullptr); });
    Step(2);
    // Only one branch is evaluated, so the notes are not touched once the root and its Notebook
    // are gone. In the other case the second event at time 0 must not have fired.
    EXPECT_TRUE(destroys ? !m_root : TakeNotes().empty());
  }
}

TEST_F(AnimationTest, TheClipPlayerStopsAtEitherEndAndKeepsThePose) {
  const auto player = m_root->AddComponent<ClipPlayer>();
  player->SetClipSet(ClipSet::Read(Parse("{'Rise': {'Bone': {'dy': {'0': 1, '0.5': 4}}}}")));
  EXPECT_FALSE(player->Play("Fall"));
  player->Play("Rise");
  Step(30);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(Place().y, 4);

  // Playing backwards needs a start at the end of the clip; from 0.5s the 30 frames lead to the
  // first key and its offset of 1.
  player->SetTime("Rise", 0.5f);
  player->SetSpeed("Rise", -1);
  player->Play("Rise");
  Step(30);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(Place().y, 1);
}

TEST_F(AnimationTest, TheSkeletalViewRunsItsQueueThroughALongFrame) {
  const auto view = MakeView("{'In': {'length': 0.5, 'events': {'0.2': 'Note(show)'}}, 'Idle': {'length': 0.5}}");
  view->Play("In", false, {.onComplete = Note("opened")});
  view->Queue("Idle", true, {.onComplete = Note("looped")});
  Time::SetScale(100);
  Step();
  // The frame of 1.67s spends 0.5 on In, and the remaining 1.17 carry Idle through two full turns
  // and into a third, hence "looped" twice.
  EXPECT_THAT(TakeNotes(), ElementsAre("show", "opened", "looped", "looped"));
  EXPECT_EQ(view->CurrentClip(), "Idle");
  // The clip time of a loop is not wrapped: it is 1.17, not 0.17.
  EXPECT_NEAR(view->ClipTime(), 100 / 60.f - 0.5f, 1e-3f);
}

TEST_F(AnimationTest, TheSkeletalViewSeeksToItsEndAndWearsSkins) {
  const auto view = MakeView(R"-({'In': {'Bone': {'dx': {'0': 0, '2': 4}}, 'events': {'1': 'Note(passed)'}},
                                 'skins': {'Wide': {'Bone': {'x': 10}}}})-");
  view->Play("In", false, {.onComplete = Note("complete")});
  // Seeking jumps over the event at 1s without firing it, but the completion still comes with the
  // following steps.
  view->Seek(view->Length("In"));
  Step(3);
  EXPECT_THAT(TakeNotes(), ElementsAre("complete"));

  EXPECT_FALSE(view->SetSkin("Tall"));
  view->SetSkin("Wide");
  // The skin sets the bone's base of 10, and the clip's 'dx' adds its last value of 4 on top,
  // without a step. Clear takes away the clip's part only.
  EXPECT_EQ(Place().x, 14);
  view->Clear();
  EXPECT_EQ(Place().x, 10);
  view->SetSkin("default");
  EXPECT_EQ(Place().x, 0);
}

// A view's bounds are what its pictures cover; fitted to them, its rectangle moves about its origin and the pictures
// stay where they were.
TEST_F(AnimationTest, TheSkeletalViewFitsItsRectangleToItsPicturesWhereTheyAre) {
  const auto view = MakeView("{'In': {'length': 0.5}}");
  const auto own = m_root->AddComponent<RectTransform>();
  own->SetSizeDelta({100, 100});
  const auto picture = [&](std::string name) {
    const Ref<SceneObject> made = SceneObject::Create(name, m_root);
    made->AddComponent<RectTransform>();
    made->AddComponent<Image>();
    return made->Rectangle();
  };
  const Ref<RectTransform> fill = picture("Fill"), star = picture("Star");
  fill->Stretch();
  star->SetSizeDelta({40, 40});
  star->SetAnchoredPosition({70, 0});
  // The fill covers -50 to 50 and the star 50 to 90, so the bounds start at -50 and are 140 wide.
  EXPECT_EQ(view->Bounds(), (Rect{{-50, -50}, {140, 100}}));
  // Taken before the fitting, because the stretched fill would otherwise grow along with its
  // parent's rectangle.
  const auto fillCorners = fill->WorldCorners(), starCorners = star->WorldCorners();
  const Vec3 origin = m_root->Position();

  view->MatchRectToBounds();
  EXPECT_EQ(own->LocalRect(), (Rect{{-50, -50}, {140, 100}}));
  EXPECT_EQ(m_root->Position(), origin);
  EXPECT_EQ(fill->WorldCorners(), fillCorners);
  EXPECT_EQ(star->WorldCorners(), starCorners);
  view->MatchRectToBounds();
  EXPECT_EQ(own->LocalRect(), (Rect{{-50, -50}, {140, 100}})) << "fitted once, it stays";
}

}  // namespace
}  // namespace quellin
