/*
 * Tests layout helpers, animations and small scene components on a canvas of 200 by 100 units.
 * Most cases place a rectangle, image or text, call one helper and compare the resulting geometry
 * with numbers that follow from the sizes chosen. Animated cases run the engine to a moment where
 * the expected value can be worked out by hand, with a tolerance for the length of a frame. The
 * last case also looks at files written to the data folder.
 */
#include "core/diagnostics/images.h"
#include "core/diagnostics/profiler_controller.h"
#include "core/file_util.h"
#include "core/scene/game_util.h"
#include "core/scene/placement_components.h"
#include "core/scene/tweening.h"
#include "engine/base/json.h"
#include "engine/base/serialize.h"
#include "engine/render/3d/camera.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

using testing::HasSubstr;

using GameUtilTest = CanvasTest;

TEST_F(GameUtilTest, InsetsCountInwardAndKeepTheOthers) {
  const Ref<RectTransform> rect = AddRect({{5, 5}, {10, 10}});
  GameUtil::SetRectTransformReset(rect);
  GameUtil::SetRectLeftRight(rect, 10, 30);
  GameUtil::SetRectBottom(rect, 20);
  GameUtil::SetRectTop(rect, 5);
  // The right and top insets count back from the canvas edges: 200 - 30 = 170 and 100 - 5 = 95.
  // The left and bottom ones are the corner itself, so no later setter disturbed an earlier one.
  EXPECT_EQ(rect->WorldCorners()[0], Vec3(10, 20, 0));
  EXPECT_EQ(rect->WorldCorners()[2], Vec3(170, 95, 0));
}

TEST_F(GameUtilTest, AnImageTakesItsSpritesProportionsAndItsChildrenKeepTheirs) {
  for (const auto scale : {GameUtil::SetImageScale, GameUtil::SetImageScaleWithOutChild}) {
    const Ref<Image> image = Add<Image>({{0, 0}, {400, 400}});
    const Ref<RectTransform> child = AddRect({{0, 0}, {10, 10}}, image);
    image->SetSprite(std::make_shared<Sprite>("wide", Vec2(200, 100), Sprite::Painter()));
    scale(image->Rectangle(), image, true);
    // The sprite is twice as wide as it is high, so a square image keeps its width and halves its
    // height. The child takes the inverse, 2, and so looks unchanged on screen.
    EXPECT_EQ(image->Object()->LocalScale(), Vec3(1, 0.5f, 1));
    EXPECT_EQ(child->Object()->LocalScale(), Vec3(1, 2, 1));
  }
}

TEST_F(GameUtilTest, AFrameGrowsByHowMuchLargerItIsThanItsImagesSprite) {
  for (const bool isHorizon : {true, false}) {
    const Ref<RectTransform> frame = AddRect({{0, 0}, {400, 400}});
    const Ref<Image> image = Add<Image>({{0, 0}, {10, 10}}, frame);
    image->SetSprite(std::make_shared<Sprite>("wide", Vec2(200, 100), Sprite::Painter()));
    GameUtil::SetImageParentScale(frame, image, isHorizon);
    // The frame's side is divided by the sprite's: 400 / 200 = 2 by width, 400 / 100 = 4 by
    // height. That factor goes to every axis of the frame.
    EXPECT_EQ(frame->Object()->LocalScale(), Vec3(isHorizon ? 2 : 4)) << isHorizon;
    EXPECT_EQ(image->Object()->LocalScale(), isHorizon ? Vec3(1, 0.5f, 1) : Vec3(1)) << isHorizon;
  }
}

TEST_F(GameUtilTest, ARectangleIsCentredOnItsParent) {
  const Ref<RectTransform> rect = AddRect({{5, 5}, {10, 10}});
  // Pivot, scale and position start away from their centred values, so the checks below cannot
  // pass by default.
  rect->SetPivot(Vec2(0, 1));
  rect->Object()->SetLocalScale(3);
  GameUtil::SetRectTransformCenter(rect);
  EXPECT_EQ(rect->Pivot(), Vec2(0.5f));
  EXPECT_EQ(rect->AnchorMin(), Vec2(0.5f));
  EXPECT_EQ(rect->AnchorMax(), Vec2(0.5f));
  EXPECT_EQ(rect->AnchoredPosition(), Vec2(0));
  EXPECT_EQ(rect->Object()->LocalScale(), Vec3(1));
  EXPECT_EQ(rect->Object()->LocalPosition(), Vec3(0));
}

TEST_F(GameUtilTest, TheSafeCallsActOnTheObjectAndPassOverAMissingOne) {
  const Ref<RectTransform> flipped = AddRect({{0, 0}, {10, 10}}), destroyed = AddRect({{0, 0}, {10, 10}});
  GameUtil::SafeActiveFlip(flipped);
  EXPECT_FALSE(flipped->Object()->IsActive());
  GameUtil::SafeActiveFlip(flipped);
  EXPECT_TRUE(flipped->Object()->IsActive());
  GameUtil::SafeDestory(destroyed);
  Step();
  // A reference to a destroyed object tests as false, and the safe calls below must accept it as
  // they accept null.
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(flipped);
  GameUtil::SafeActiveFlip(destroyed);
  GameUtil::SafeDestory(destroyed);
  GameUtil::SafeText(nullptr, "nothing");
}

TEST_F(GameUtilTest, ATextThatDoesNotFitIsCutBetweenCharacters) {
  const Ref<Text> text = Add<Text>({{0, 0}, {160, 32}});
  GameUtil::SetTextOverlapComma(text->Rectangle(), text, "Short", "...");
  EXPECT_EQ(text->GetText(), "Short");
  GameUtil::SetTextOverlapComma(text->Rectangle(), text, "éééééééééééééééééééééééééééé", "...");
  // The group makes the repetition count whole characters. An é takes two bytes in UTF-8, so a cut
  // between them would leave a stray byte and fail the match. The range leaves room for the width
  // of the glyphs.
  EXPECT_THAT(text->GetText(), testing::MatchesRegex(R"((é){6,10}\.\.\.)"));
  // Too narrow for even one letter, which leaves the ending alone.
  text->Rectangle()->SetWidth(10);
  GameUtil::SetTextOverlapComma(text->Rectangle(), text, "Narrow", "...");
  EXPECT_EQ(text->GetText(), "...");
}

TEST_F(GameUtilTest, OnlyOneSearchFindsHiddenObjects) {
  const Ref<RectTransform> hidden = GameUtil::MakeObject<RectTransform>(m_canvas->Object(), "Hidden");
  // The null entry is passed over and the object after it is still hidden.
  GameUtil::SafeActive(std::vector<Ref<RectTransform>>{nullptr, hidden}, false);
  EXPECT_FALSE(GameUtil::GetChild(m_canvas->Object(), "Hidden"));
  EXPECT_EQ(GameUtil::FindObjectInChild(m_canvas->Object(), "Hidden"), hidden->Object());
}

TEST_F(GameUtilTest, ThePulseEndsAndTheMarqueeAndBlinkRepeat) {
  const Ref<RectTransform> badge = AddRect({{0, 0}, {100, 20}});
  const Ref<Text> text = Add<Text>({{0, 0}, {10, 10}});
  int completions = 0;
  GameUtil::RectTransformScaleAnimByYoyo(badge, 2s, 3, {this, [&] { ++completions; }});
  GameUtil::RollingTextAnimByTotalTime(badge, text, 60, 80);  // from 80 to -80 in two seconds
  GameUtil::BlinkTextAnim(text, 0.75s, 0.5s);
  RunFor(1s);
  // Half of the 2 s pulse has passed, so the scale is at its peak of 3; the other half brings it
  // back to 1 and reports completion once.
  EXPECT_NEAR(badge->Object()->LocalScale().x, 3, 0.1);
  EXPECT_NEAR(text->Rectangle()->AnchoredPosition().x, 0, 2);
  EXPECT_EQ(text->Alpha(), 1);
  RunFor(1.5s);
  EXPECT_EQ(badge->Object()->LocalScale().x, 1);
  EXPECT_EQ(completions, 1);
  // At 2.5 s the marquee is half a second into its second run: 80 - 0.5 * 80 = 40.
  EXPECT_NEAR(text->Rectangle()->AnchoredPosition().x, 40, 2);
  // One blink lasts 0.75 + 0.5 = 1.25 s, so 2.5 s is the end of the second.
  EXPECT_NEAR(text->Alpha(), 0, 0.1);
}

// The using-declaration makes the inherited slide callable from the test.
struct Drawer final : CacheObjectTweener {
  using CacheObjectTweener::TweenAnchorPosX;
};

using SmallComponentTest = CanvasTest;

TEST_F(SmallComponentTest, AnInterruptedSlideStillArrives) {
  const Ref<RectTransform> rect = AddRect({{0, 0}, {10, 10}});
  const Ref<Drawer> drawer = Make<Drawer>();
  drawer->TweenAnchorPosX(rect, 100, 1s, Ease::Linear);
  drawer->TweenAnchorPosX(rect, 200, 1s, Ease::Linear);
  RunFor(0.5s);
  // The second call first brings the interrupted slide to its end at 100, then moves on from
  // there, so halfway is 150. Starting from 0 it would be 100.
  EXPECT_NEAR(rect->AnchoredPosition().x, 150, 2);
  // Destroying the tweener in mid-slide puts the rectangle at its target, so it is not left
  // halfway.
  drawer->Object()->DestroyNow();
  EXPECT_EQ(rect->AnchoredPosition().x, 200);
}

TEST_F(SmallComponentTest, ResolutionScalingAppliesAtEachEnabling) {
  const Ref<ResolutionUtility> utility = Add<ResolutionUtility>({{0, 0}, {10, 10}});
  ReadFields(ParseJson(R"({"_useResolutionControl": true, "_ratioNumber": 1.5, "_width": true})"),
             [&](Fields& fields) { utility->Describe(fields); });
  // The fields are read before this loop, so both enablings use them. The width goes from 10 to 30
  // to 90: the factor applies to the current size and adds up over repeated enabling.
  for (const bool enabled : {false, true, false, true}) utility->SetEnabled(enabled);
  EXPECT_EQ(utility->Rectangle()->Size(), Vec2(90, 10));
}

TEST_F(SmallComponentTest, ALabelFollowsItsPointAndAChildStaysUpright) {
  const Ref<Rotate> spinner = Make<Rotate>();
  spinner->Object()->SetPosition({-1, 0, 10});
  const Ref<RotateForce> upright = Make<RotateForce>(spinner->Object());
  const Ref<PointLookAt> label = Add<PointLookAt>({{0, 0}, {10, 10}});
  // The spinner stands at x = -1 and the offset of 1 moves the point to x = 0, straight ahead of
  // the camera. The label therefore lands on the canvas centre, (100, 50).
  label->SetTarget(Make<Camera>(), spinner->Object(), 1, 0);
  RunFor(0.5s);
  EXPECT_NEAR(spinner->Object()->Euler().y, 50, 2);
  // The parent has turned by about 50 degrees, and the child still faces along z.
  EXPECT_NEAR(upright->Object()->Forward().z, 1, 1e-3);
  EXPECT_NEAR(distance(label->Object()->Position(), Vec3(100, 50, 0)), 0, 0.01);
}

TEST_F(SmallComponentTest, TheProfilerShowsNothingUntilItIsEnabled) {
  const Ref<ProfilerController> profiler = Make<ProfilerController>();
  Step();
  EXPECT_EQ(profiler->StatsText(), "");
  profiler->SetEnabled(true);
  Step(2);
  // The system figure must start with a digit other than 0, while the GC figure may be 0.
  EXPECT_THAT(profiler->GetComponentInChildren<Text>()->GetText(),
              testing::ContainsRegex(
                  "^Frame Time: [0-9.]+ ms\nGC Memory: [0-9]+ MB\nSystem Memory: [1-9][0-9]* MB\nDraw Calls"));
  EXPECT_THAT(*FileManager::LoadFromFile("AvailableStats.txt"), HasSubstr("Render\t\t - Draw Calls Count"));
  GameUtil::CaptureScreenshot();
  // No frame is run after the capture, so the folder must already hold the picture when the call
  // returns.
  EXPECT_FALSE(is_empty(DataFolder() / "ScreenShot"));
}

}  // namespace
}  // namespace quellin
