/*
 * Checks what is shown for a win without opening a whole machine: payline texts, line coins,
 * effect pools and lifetimes, win texts, orbits, the line panel, story scenes and screen effects.
 * The plain tests call static functions on values alone. Those on WinDisplayTest build small
 * scenes or load templates, and time passes only through Step and RunFor, so many checks stand
 * just before and just after the moment something is due. Effects that are played by name need
 * their template added to a SlotResources first, which the fixture's helper does for the screen
 * effects.
 */
#include <ranges>

#include "core/views/effect_parts.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/skeletal_view.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/base/json.h"
#include "engine/render/3d/particles.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/story_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/lines/display_win_line_coins.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/slot_memory_pool.h"
#include "tests/support/engine_test.h"
#include "tests/support/near.h"

namespace quellin {
namespace {

class WinDisplayTest : public EngineTest {
 protected:
  // The object must exist and carry a Text, since the result is read at once.
  static std::string TextOf(Ref<SceneObject> object) { return object->GetComponent<Text>()->GetText(); }

  // The screen effects of a machine whose one effect `name` lives a second; its event comes only after `eventAt`
  // seconds, when given.
  Ref<ScreenFXManager> ScreenEffects(const std::string& name, std::optional<float> eventAt = std::nullopt) {
    // The resources are not handed to the manager, which comes to the template through them by its
    // name; that name must therefore be the one the test plays.
    const Ref<SlotResources> resources = Make<SlotResources>(nullptr, "Slot");
    const Ref<SceneObject> original = SceneObject::Create(name);
    original->AddComponent<AutoDestroyTimer>()->LifeTimer = 1;
    if (eventAt) original->AddComponent<AutoEventTimer>()->EventTimer = *eventAt;
    resources->AddTemplate(original->Name(), original);
    const Ref<SceneObject> holder = SceneObject::Create("ScreenFX");
    // The pool stands on the same object as the manager, so the copies played become children of
    // the holder and can be looked up there by name.
    holder->AddComponent<SlotMemoryPool>();
    return holder->AddComponent<ScreenFXManager>();
  }
};

TEST(WinLines, PaylinesFileGivesOneTextOfRowsPerCompleteList) {
  // The three lists differ on purpose: the first keeps its inner blank, the second is wrapped in
  // quotes, which are stripped, and the third is never closed and so is dropped.
  const TextAsset file("[[1, 1,1],\r\n\"[0,0,0]\"], [2,2");
  EXPECT_EQ(DisplayWinLines::LoadPayLines(&file), (std::vector<std::string>{"1, 1,1", "0,0,0"}));
  EXPECT_TRUE(DisplayWinLines::LoadPayLines(nullptr).empty());
}

TEST(WinLineCoins, CoinSitsOnTheMiddleOfTheCellsWithoutWilds) {
  struct Case {
    std::vector<GridPos> kept;
    GridPos coin;
  };
  // The coin takes the cell at index (count - 1) / 2, rounded down: five cells give 2, three give
  // 1, two give 0, and the four of the last case give 1, which is {1, 1}.
  for (const Case& each : std::vector<Case>{
           {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, {2, 1}},  // across: the middle reel
           {{{0, 1}, {1, 1}}, {0, 1}},                          // an even count: the lower middle
           {{{3, 0}, {3, 1}, {3, 2}}, {3, 1}},                  // up and down: the middle row
           {{{0, 2}, {1, 1}, {3, 0}, {4, 0}}, {1, 1}},          // a wild left out on reel 2
       }) {
    EXPECT_EQ(DisplayWinLineCoins::MiddleOf(each.kept), each.coin) << each.coin.x << "," << each.coin.y;
  }
  EXPECT_FALSE(DisplayWinLineCoins::MiddleOf({})) << "a line of wilds has no coin";
}

TEST(SymbolEffects, EffectsGoToThePoolOfTheirKind) {
  struct Case {
    std::string_view name;
    bool symbolShaped, kept;
    int pool;
  };
  // A size in the name comes before its letter, so H_01_2x2 goes to pool 3 and H_01_win to pool 1.
  // S and W share pool 2. For effects not shaped like a symbol the kept flag decides first:
  // ufx_winbox moves from pool 5 to 6 with it.
  for (const Case& each : std::vector<Case>{{"H_01_2x2", true, false, 3},
                                            {"H_01_win", true, false, 1},
                                            {"S_01_landing", true, false, 2},
                                            {"W_02_win", true, false, 2},
                                            {"N_03_win", true, false, 0},
                                            {"ufx_winbox", false, false, 5},
                                            {"ufx_winbox", false, true, 6},
                                            {"ufx_nearmiss", false, false, 4}}) {
    EXPECT_EQ(SymbolFXManager::PoolIndexFor(each.name, each.symbolShaped, each.kept), each.pool) << each.name;
  }
}

TEST_F(WinDisplayTest, EffectLivesByItsTimerItsParticlesOrNotAtAll) {
  const Ref<SceneObject> timed = SceneObject::Create("Timed");
  // The timer sits on a child, so it has to be looked for in everything below the effect and not
  // only on the effect itself.
  SceneObject::Create("Part", timed)->AddComponent<AutoDestroyTimer>()->LifeTimer = 2.5f;
  EXPECT_EQ(SlotSceneUtils::GetUFXDestroyTimer(nullptr, timed, true), 2.5f);
  EXPECT_EQ(SlotSceneUtils::GetUFXDestroyTimer(nullptr, timed, false), 0) << "the timer counts only for removal";

  const Ref<ParticleSystem> particles = Make<ParticleSystem>();
  particles->Settings().duration = 1.5f;
  EXPECT_EQ(SlotSceneUtils::GetUFXDestroyTimer(nullptr, particles->Object(), true), 1.5f);
  // Looping particles have no end, so their duration no longer counts and the result is 0, the
  // same as for an object with neither timer nor particles.
  particles->Settings().loop = true;
  EXPECT_EQ(SlotSceneUtils::GetUFXDestroyTimer(nullptr, particles->Object(), true), 0);
  EXPECT_EQ(SlotSceneUtils::GetUFXDestroyTimer(nullptr, SceneObject::Create("Plain"), true), 0);
}

// Rewinding an effect starts its skeleton's clip again from its start, as it was played, and keeps what follows it.
TEST_F(WinDisplayTest, ARewoundEffectStartsItsClipAgainAndKeepsWhatFollowsIt) {
  const Ref<SceneObject> effect = SceneObject::Create("Effect");
  const Ref<SkeletalView> view = Make<SkeletalView>(effect, "Skeleton");
  view->SetSkeleton(ClipSet::Read(ParseJson(R"({"In": {"length": 1}, "Idle": {"length": 0.5}})")));
  view->Play("In");
  view->Queue("Idle", true);
  // This stops inside the first clip of 1 second, so the rewind has something to undo.
  RunFor(0.6s);
  SlotSceneUtils::InitUFXTime(effect);
  EXPECT_EQ(view->CurrentClip(), "In");
  EXPECT_NEAR(view->ClipTime(), 0, 1e-3f);
  // Without the rewind the clip would now be at 1.3 seconds and already over.
  RunFor(0.7s);
  EXPECT_EQ(view->CurrentClip(), "In") << "the whole clip again";
  // In all 1.2 seconds have passed since the rewind, which is beyond the first clip and inside the
  // one queued after it.
  RunFor(0.5s);
  EXPECT_EQ(view->CurrentClip(), "Idle") << "what was queued after it follows";

  view->Play("In", true);
  RunFor(1.5s);
  SlotSceneUtils::InitUFXTime(effect);
  EXPECT_NEAR(view->ClipTime(), 0, 1e-3f);
  // The clip reaches its end twice in this time, so a rewind that lost the looping would have
  // stopped it.
  RunFor(2.5s);
  EXPECT_TRUE(view->IsPlaying()) << "a clip played looping loops on";
  view->Object()->SetActive(false);
  SlotSceneUtils::InitUFXTime(effect);
  EXPECT_NEAR(view->ClipTime(), 0, 1e-3f) << "a hidden skeleton is rewound too";
  // An effect without a skeleton is accepted too; there is simply nothing to rewind.
  SlotSceneUtils::InitUFXTime(SceneObject::Create("Plain"));
}

TEST(SlotSceneUtilsTest, AFlightFollowsAQuadraticCurveThatEndsAtItsPoints) {
  const Vec3 start{0, 0, 0}, control{4, 8, 0}, end{8, 0, 2};
  // The curve is (1-t)² * start + 2t(1-t) * control + t² * end. At 0.25 that gives x = 0.375 * 4 +
  // 0.0625 * 8 = 2, y = 0.375 * 8 = 3 and z = 0.0625 * 2 = 0.125. Times outside 0 to 1 are held to
  // the ends, so -1 gives the start and 3 the end.
  for (const auto& [time, at] : std::vector<std::pair<float, Vec3>>{
           {0, start}, {0.5f, {4, 4, 0.5f}}, {0.25f, {2, 3, 0.125f}}, {1, end}, {-1, start}, {3, end}}) {
    EXPECT_THAT(SlotSceneUtils::BezierCurve(time, start, control, end), Near(at)) << time;
  }
}

// Without a camera to project through, a point is taken into the canvas as it stands; without a canvas it is kept.
TEST_F(WinDisplayTest, APointIsPlacedInsideTheCanvasItLandsOn) {
  const Ref<Canvas> canvas = Make<Canvas>(nullptr, "Canvas");
  canvas->Object()->SetPosition({100, 50, 0});
  // The canvas's position is taken off the point, 130 - 100 = 30 and 40 - 50 = -10, and the depth
  // is dropped.
  EXPECT_EQ(SlotSceneUtils::LocalToPosition(nullptr, canvas, {130, 40, 5}), Vec2(30, -10));
  EXPECT_EQ(SlotSceneUtils::LocalToPosition(nullptr, nullptr, {130, 40, 5}), Vec2(130, 40));
}

TEST_F(WinDisplayTest, EffectReportsItsMomentByItsTimerOrAtOnce) {
  std::vector<std::string> told;
  const auto tell = Callback<void(std::string_view)>(this, [&told](std::string_view name) { told.emplace_back(name); });
  // An effect without an event timer has no moment to wait for, so the callback has already run
  // when the call returns.
  SlotSceneUtils::GetUFXEventCallback(SceneObject::Create("Plain"), tell);
  EXPECT_EQ(told.size(), 1u);
  const Ref<AutoEventTimer> timer = Make<AutoEventTimer>();
  timer->EventTimer = 0.5f;
  // The timer is set to 0.5 seconds: nothing more is told after 0.3, and the second report has
  // come by 0.6.
  SlotSceneUtils::GetUFXEventCallback(timer->Object(), tell);
  RunFor(0.3s);
  EXPECT_EQ(told.size(), 1u);
  RunFor(0.3s);
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(WinDisplayTest, HoldCountPopsAndShowsTheNewCountAtItsMoment) {
  const Ref<SceneObject> root = SceneObject::Create("Hold");
  // The object is kept inactive until both its text and the component are there, so that the
  // component finds the text when it wakes.
  root->SetActive(false);
  const Ref<Text> text = Make<Text>(root, "TextHold");
  const Ref<HoldCellFX> hold = root->AddComponent<HoldCellFX>();
  root->SetActive(true);
  EXPECT_EQ(text->GetText(), "");
  EXPECT_TRUE(hold->UpdateFx(2));
  Step();
  EXPECT_EQ(text->GetText(), "x2") << "two shows from the start of the pop";
  EXPECT_TRUE(hold->UpdateFx(3));
  // The pop is under way here but the old count still stands; the new one is only looked for after
  // 0.8 seconds in all.
  RunFor(0.3s);
  EXPECT_EQ(text->GetText(), "x2");
  EXPECT_LT(text->Object()->LocalScale().x, 1.2f);
  RunFor(0.5s);
  EXPECT_EQ(text->GetText(), "x3") << "any other count shows at the end";
  EXPECT_NEAR(text->Object()->LocalScale().x, 1, 1e-4);
  // The count is 3 already, so there is nothing to change and the call answers false.
  EXPECT_FALSE(hold->UpdateFx(3));
}

TEST_F(WinDisplayTest, LongWinTextShrinksToItsBoxAndShortOneKeepsItsSize) {
  const Ref<AutoScaleText> scale = Make<AutoScaleText>();
  // The scale is the box's width over the text's, 200 / 400 = 0.5, held between 0.1 and 1. A short
  // text is never enlarged, a width of 0 gives 1 instead of a division by zero, and 200 / 100000 =
  // 0.002 is raised to 0.1.
  EXPECT_EQ(scale->ScaleFor(200, 400), 0.5f);
  EXPECT_EQ(scale->ScaleFor(200, 10), 1);
  EXPECT_EQ(scale->ScaleFor(200, 0), 1);
  EXPECT_EQ(scale->ScaleFor(200, 100000), 0.1f);
}

// Free win texts stand where they are asked at the holder's scale, take a font size only when given one, and all go
// at the clear; a label resized meanwhile gets back the size it was made with.
TEST_F(WinDisplayTest, FreeWinTextsStandWhereTheyAreAskedAndGoTogether) {
  const Ref<SceneObject> holder = Instantiate(LoadTemplate("tests/slots/lines/free_win_texts_fixture"));
  const Ref<SlotUI_WinText> texts = holder->GetComponent<SlotUI_WinText>();
  // Looks the texts up afresh on each call, since the ones found earlier may have been destroyed
  // in the meantime.
  const auto made = [&] {
    std::vector<Ref<SlotUI_SymbolWinText>> found;
    // The first child is the label it copies.
    for (const Ref<SceneObject>& child : holder->Children() | std::views::drop(1)) {
      found.push_back(child->GetComponent<SlotUI_SymbolWinText>());
    }
    return found;
  };
  texts->AddSymbolWinText({120, -40, 0}, "x5", 44);
  texts->AddSymbolWinText({-200, 80, 0}, "7", 0);
  const std::vector<Ref<SlotUI_SymbolWinText>> free = made();
  ASSERT_EQ(free.size(), 2u);
  const auto label = [](const Ref<SlotUI_SymbolWinText>& text) {
    return text->Object()->Find("Label")->GetComponent<Text>();
  };
  EXPECT_EQ(free[0]->Object()->Position(), Vec3(120, -40, 0));
  EXPECT_EQ(free[1]->Object()->Position(), Vec3(-200, 80, 0));
  EXPECT_EQ(free[0]->Object()->LocalScale(), Vec3(1));
  EXPECT_EQ(label(free[0])->GetText(), "x5");
  EXPECT_EQ(label(free[0])->FontSize(), 44);
  EXPECT_EQ(label(free[1])->GetText(), "7");
  EXPECT_EQ(label(free[1])->FontSize(), 30) << "no size given keeps the label's";

  const Ref<RectTransform> rectangle = label(free[0])->Object()->Rectangle();
  const Vec2 size = rectangle->SizeDelta();
  rectangle->SetSizeDelta({400, 90});
  free[0]->ResetSize();
  EXPECT_EQ(rectangle->SizeDelta(), size);

  // One text is destroyed from outside before the clear, which must then get past an entry whose
  // object is gone and still remove the other.
  free[0]->Object()->Destroy();
  Step();
  texts->ClearSymbolWinText();
  Step();
  EXPECT_TRUE(made().empty());
  ASSERT_EQ(holder->Children().size(), 1u) << "the label it copies stays";
  texts->AddSymbolWinText({0, 0, 0}, "x2", 0);
  texts->ClearSymbolWinText();
  Step();
  EXPECT_TRUE(made().empty()) << "a clear after a clear goes on from an empty list";
}

// A line's orbit: a spark of a colour of its own travels along the line in the time given, either way, stays its
// delay at the end and hides; with a mask the line takes the mask's place.
TEST_F(WinDisplayTest, AnOrbitTravelsAlongItsLineEitherWayAndHidesAfterItsDelay) {
  const Ref<SceneObject> fixture = Instantiate(LoadTemplate("tests/slots/lines/orbit_line_fixture"));
  const Ref<WinPolyline> line = fixture->Find("Line")->GetComponent<WinPolyline>();
  const Ref<SceneObject> orbit = fixture->Find("Line/Orbit");
  // There are no points and no orbit yet, so the call has nothing to follow and must leave the
  // object as it found it.
  line->DoMoveOrbit(1, false, nullptr, 1, 0, false);
  EXPECT_TRUE(orbit->IsActive()) << "no path before the orbit is made";

  // The points have to be set before the orbit is made, as its path is laid through them.
  line->SetPoints({{-300, 0}, {0, 60}, {300, 0}});
  const Ref<SceneObject> spark = SceneObject::Create("Spark");
  // The scale of 3 is there to show that the copy does not inherit it but starts at 1.
  spark->SetLocalScale(3);
  const Ref<SceneObject> inner = SceneObject::Create("Inner", spark);
  inner->AddComponent<ParticleSystem>()->Settings().colors = {Color(1, 1, 1, 0.5f)};
  line->CreateOrbits(2, 0.5f, spark);
  EXPECT_FALSE(orbit->IsActive());
  ASSERT_EQ(orbit->Children().size(), 1u);
  const Ref<SceneObject> copy = orbit->Children().front();
  EXPECT_EQ(copy->LocalScale(), Vec3(1));
  const std::vector<Color>& colours = copy->GetComponentInChildren<ParticleSystem>()->Settings().colors;
  ASSERT_EQ(colours.size(), 1u);
  // The colour is drawn at random, so only its range can be checked: each channel from 0.1 to 0.6,
  // while the alpha goes from the original's 0.5 to 1.
  for (const float channel : {colours[0].r, colours[0].g, colours[0].b}) {
    EXPECT_GE(channel, 0.1f);
    EXPECT_LE(channel, 0.6f);
  }
  EXPECT_EQ(colours[0].a, 1);

  for (const bool reverse : {false, true}) {
    // The line is symmetrical about x 0, so the end of a run is its start with x negated,
    // whichever way it goes.
    const Vec3 from = reverse ? Vec3(300, 0, 0) : Vec3(-300, 0, 0);
    line->DoMoveOrbit(1, reverse, nullptr, 1, 0, false);
    EXPECT_TRUE(orbit->IsActive());
    EXPECT_EQ(orbit->LocalPosition(), from) << reverse;
    RunFor(0.5s);
    EXPECT_LT(std::abs(orbit->LocalPosition().x), 300) << "on its way: " << reverse;
    EXPECT_GT(orbit->LocalPosition().y, 30) << "through the middle point: " << reverse;
    // The run is now 1.05 seconds old, just past its travel of 1 second: the orbit has arrived and
    // is still shown.
    RunFor(0.55s);
    EXPECT_EQ(orbit->LocalPosition(), Vec3(-from.x, 0, 0)) << reverse;
    EXPECT_TRUE(orbit->IsActive()) << "it stays its delay";
    // At 1.55 seconds the delay is over as well, and the orbit is hidden again, ready for the run
    // the other way.
    RunFor(0.5s);
    EXPECT_FALSE(orbit->IsActive()) << reverse;
  }

  const Ref<RectTransform> mask = fixture->Find("Mask")->Rectangle();
  // With a mask given, the line is anchored to the middle of the right side, and its x becomes the
  // mask's x negated.
  line->DoMoveOrbit(1, false, mask, 1, 0, false);
  const Ref<RectTransform> own = line->Object()->Rectangle();
  EXPECT_EQ(own->AnchorMin(), Vec2(1, 0.5f));
  EXPECT_EQ(own->AnchorMax(), Vec2(1, 0.5f));
  EXPECT_EQ(own->Pivot(), Vec2(1, 0.5f));
  EXPECT_EQ(line->Object()->LocalPosition().x, -mask->Object()->LocalPosition().x);
}

TEST_F(WinDisplayTest, LineCoinShowsTheAmountBeforeItsMultiplierAndEndsWhenItHasRisen) {
  const Ref<SceneObject> coin = Instantiate(LoadTemplate("slots/shared/ufx_linecoin"));
  const Ref<DisplayWinLineCoinItem> item = coin->GetComponent<DisplayWinLineCoinItem>();
  int ended = 0;
  // A multiplier of 1 leaves the amount whole, 1500 written as 1.5K, and its label stays hidden.
  item->SetText(1500, 1, {this, [&ended] { ++ended; }});
  EXPECT_EQ(TextOf(coin->Find("Amount")), "1.5K");
  EXPECT_FALSE(coin->Find("Multiplier")->IsActive());
  RunFor(1.7s);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(coin->Find("Amount")->LocalPosition().y, 0) << "back at its start for the next use";

  // The amount shown is the win before its multiplier, 1500 / 3 = 500, and the x3 appears only
  // later in the rise.
  item->SetText(1500, 3, {this, [&ended] { ++ended; }});
  EXPECT_EQ(TextOf(coin->Find("Amount")), "500");
  RunFor(1.05s);
  EXPECT_TRUE(coin->Find("Multiplier")->IsActive());
  EXPECT_EQ(TextOf(coin->Find("Multiplier")), "x3");
  // The coin is stopped after 1.05 seconds, before it has risen fully, so its callback must not
  // come in the time run afterwards.
  item->Stop();
  RunFor(1s);
  EXPECT_EQ(ended, 1) << "a coin put away early does not end again";
}

// The turn's total counts up to the win before its multiplier in whole points, a fraction rounded half away from
// zero, however many places the division leaves.
TEST_F(WinDisplayTest, TotalWinTextCountsToTheWinBeforeItsMultiplierInWholePoints) {
  const Ref<SceneObject> texts = Instantiate(LoadTemplate("slots/shared/win_text"));
  const Ref<SlotUI_TotalWinText> total = texts->Find("TotalWin")->GetComponent<SlotUI_TotalWinText>();
  struct Case {
    Decimal win;
    int multiplier;
    const char* shown;
  };
  // The cases cover both ways of rounding: 22.51 goes up to 23 and 0.49 down to 0, 1234.5 is the
  // exact half and goes up to 1,235, and 100 / 3 = 33.33... ends at 33.
  for (const Case& each :
       {Case{22.51_dec, 1, "23"}, Case{1234.5_dec, 1, "1,235"}, Case{100, 3, "33"}, Case{0.49_dec, 1, "0"}}) {
    total->ShowDisplayWinText(each.win, each.multiplier);
    // The count has to be finished by now, since the text is compared with its final number.
    RunFor(1.3s);
    EXPECT_EQ(TextOf(texts->Find("TotalWin/Plaque/Amount")), each.shown) << each.win.ToString();
    total->HideDisplayWinText();
  }
}

TEST_F(WinDisplayTest, LineShowsOverThePanelAndIsRevealedFromItsStart) {
  const Ref<SceneObject> display = Instantiate(LoadTemplate("tests/slots/lines/win_lines_fixture"));
  const Ref<DisplayWinLines> lines = display->GetComponent<DisplayWinLines>();
  // The lines are counted only after a step, which gives the display time to set them up.
  Step();
  const Ref<RectTransform> mask = display->Find("Reveal")->Rectangle();
  ASSERT_EQ(lines->LineCount(), 3);
  // There are three lines, numbered 0 to 2, so 3 is the first that does not exist.
  EXPECT_FALSE(lines->ShowLine(3, true, false, false, true));
  EXPECT_FALSE(display->Find("Panel")->IsActive()) << "a line out of range changes nothing";

  EXPECT_TRUE(lines->ShowLine(2, true, true, false, true));
  EXPECT_TRUE(display->Find("Panel")->IsActive());
  EXPECT_TRUE(lines->Lines()[2]->Object()->IsActive());
  // A line that is to be revealed starts behind a mask of no width, which then opens from the side
  // of its pivot.
  EXPECT_EQ(mask->Size().x, 0);
  EXPECT_EQ(mask->Pivot(), Vec2(1, 0.5f)) << "reversed, it opens from the right";

  // A width halfway through the opening makes it visible whether the next call starts the mask
  // over.
  mask->SetWidth(300);
  EXPECT_TRUE(lines->ShowLine(2, true, false, true, false));
  EXPECT_EQ(mask->Size().x, 300) << "a line already shown keeps its mask";
  EXPECT_TRUE(lines->ShowLine(0, true, false, true, false));
  // This line was not shown before and is not to be revealed, so the mask stands fully open around
  // its middle at once.
  EXPECT_EQ(mask->Size().x, 2000);
  EXPECT_EQ(mask->Pivot(), Vec2(0.5f));

  Step();
  // The lines lie below the mask, which has changed its width and pivot, so their position has to
  // be corrected to stay level with the display.
  EXPECT_EQ(display->Find("Reveal/Lines")->Position(), display->Position()) << "the lines stay over the reels";
  lines->HideLineAll();
  EXPECT_FALSE(lines->Lines()[0]->Object()->IsActive());
  EXPECT_TRUE(display->Find("Panel")->IsActive()) << "hiding the lines leaves the panel";
}

TEST_F(WinDisplayTest, StoryDrawsMainScenesOfItsEventAndPlaysItsReward) {
  const Ref<SlotResources> resources = Make<SlotResources>(nullptr, "Slot");
  // The main scenes of event 1 are 201 to 203. The template numbered 200 is of the same event but
  // must not be among those drawn.
  for (const int number : {201, 202, 203, 200}) {
    const Ref<SceneObject> scene = SceneObject::Create(fmt::format("StoryEvent_{}", number));
    scene->AddComponent<AutoDestroyTimer>()->LifeTimer = 2;
    resources->AddTemplate(scene->Name(), scene);
  }
  const Ref<StoryManager> story = Make<StoryManager>(nullptr, "Story");
  story->DoEvent(0);
  EXPECT_FALSE(story->MainEvent()) << "event 0 has no main scenes";
  story->DoEvent(1);
  ASSERT_TRUE(story->MainEvent());
  EXPECT_THAT(story->MainEventKey(), testing::AnyOf("StoryEvent_201", "StoryEvent_202", "StoryEvent_203"));
  // Asking for the event again while its scene is on logs this error and keeps the scene already
  // chosen.
  ExpectError("story event already exists");
  const std::string first = story->MainEventKey();
  story->DoEvent(1);
  EXPECT_EQ(story->MainEventKey(), first);

  // The main scene is gone as soon as the routine is started, before any time has passed; the
  // reward then runs for the 2 seconds its timer gives and is over after 2.2.
  const Routine reward = story->Start(story->DoEventReward(1));
  EXPECT_FALSE(story->MainEvent()) << "the reward ends the main scene first";
  RunFor(2.2s);
  EXPECT_FALSE(reward.IsRunning());
}

TEST_F(WinDisplayTest, ScreenEffectPlaysItsLifeOrIsReturnedAtOnceWhenSkipped) {
  // Its event would come after its life: a copy back in its pool waits for nothing.
  const Ref<ScreenFXManager> screen = ScreenEffects("GameEvent_Convert2", 5);
  const Ref<SceneObject> holder = screen->Object();
  // The answer depends on whether a template of that name has been added, which here holds for one
  // effect only.
  EXPECT_TRUE(screen->IsEvent(eFXType::GameEvent_Convert2));
  EXPECT_FALSE(screen->IsEvent(eFXType::ChangeFeature));

  float life = 0;
  int completed = 0;
  const auto play = [&] {
    screen->Start(screen->DoEvent(eFXType::GameEvent_Convert2, false, {}, {this, [&life](float time) { life = time; }},
                                  {this, [&completed] { ++completed; }}));
  };
  play();
  // The length of the effect is told on the start itself, ahead of the completion that comes a
  // second later.
  EXPECT_EQ(life, 1);
  EXPECT_EQ(screen->SoundName(), "GameEvent_Convert2");
  RunFor(0.5s);
  EXPECT_EQ(completed, 0);
  // Together 1.1 seconds have run, just past the life of 1 second and far short of the event at 5,
  // so completion did not wait for the event.
  RunFor(0.6s);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(holder->Find("GameEvent_Convert2")->IsActive()) << "back in its pool";

  // With skipping on, the effect both completes and goes back to its pool within the call, with no
  // time run.
  screen->UsingSkip = true;
  play();
  EXPECT_EQ(completed, 2) << "a skipped effect finishes at once";
  EXPECT_FALSE(holder->Find("GameEvent_Convert2")->IsActive());
  screen->Start(screen->DoEvent(eFXType::ChangeFeature, false, {}, {}, {this, [&completed] { ++completed; }}));
  EXPECT_EQ(completed, 2) << "without its template nothing plays and nothing completes";
}

TEST_F(WinDisplayTest, AWindowEventPlaysTheNamedEffectItsLifeAndDropsAnotherMeanwhile) {
  const Ref<SceneObject> holder = ScreenEffects("ufx_window")->Object();
  SlotEventAction_Window event;
  event.name = "ufx_window";
  SlotEventAction& bus = *SlotEventAction::Instance();
  // The manager is never called here: the event reaches it over the shared bus, with the effect's
  // name as its only data.
  bus.ExecuteEventAction(event);
  ASSERT_TRUE(holder->Find("ufx_window"));
  EXPECT_TRUE(holder->Find("ufx_window")->IsActive());
  RunFor(0.5s);
  bus.ExecuteEventAction(event);
  EXPECT_EQ(holder->Children().size(), 1u) << "one at a time";
  // The first effect is now 1.1 seconds old and due to be over. Had the second event restarted it,
  // it would still be showing until 1.5 seconds.
  RunFor(0.6s);
  EXPECT_FALSE(holder->Find("ufx_window")->IsActive()) << "back in its pool";
  EXPECT_FALSE(bus.IsPlaying<SlotEventAction_Window>());
}

// A symbol's effect is fitted to what its animation's pictures cover the first time it is shown.
TEST_F(WinDisplayTest, ASymbolEffectTakesItsAnimationsBoundsWhenFirstShown) {
  const Ref<SceneObject> effect = SceneObject::Create("prefab_H_01_win");
  // The effect stays inactive while its parts are added, so that the fitting happens on the
  // SetActive(true) below, when the pictures are already in place.
  effect->SetActive(false);
  effect->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
  effect->AddComponent<SkeletalView>();
  const Ref<SceneObject> flare = SceneObject::Create("Flare", effect);
  flare->AddComponent<RectTransform>()->SetSizeDelta({260, 220});
  flare->AddComponent<Image>();
  effect->AddComponent<SymbolFX>();
  EXPECT_EQ(effect->Rectangle()->Size(), Vec2(200, 200));
  effect->SetActive(true);
  // The flare of 260 by 220 reaches beyond the effect's own 200 by 200 and sets the new size,
  // while the flare itself must not be resized along with its parent.
  EXPECT_EQ(effect->Rectangle()->Size(), Vec2(260, 220));
  EXPECT_EQ(flare->Rectangle()->Size(), Vec2(260, 220));
}

}  // namespace
}  // namespace quellin
