#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/base/files.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas_batch.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/panel.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "tests/engine/render/canvas_drawing_test.h"

namespace quellin {
namespace {

TEST_F(Drawing, EyeAndPointerAgreeOnWhatIsInFront) {
  const auto first = Box(kScreen, kRed);
  const auto child = Box(kScreen, kGreen, first);
  const auto second = Box(kScreen, kBlue);
  ExpectOnTop(second, 50, 50);

  const auto nested = child->Object()->AddComponent<Canvas>();
  nested->SetSortingOrder(1);
  ExpectOnTop(second, 50, 50);
  nested->SetOverrideSorting(true);
  ExpectOnTop(child, 50, 50);

  second->SetActive(false);
  nested->SetEnabled(false);
  ExpectOnTop(first, 50, 50);

  nested->SetEnabled(true);
  m_canvas->SetEnabled(false);
  EXPECT_FALSE(Hit({50, 50}));
}

TEST_F(Drawing, ComponentsChangedBetweenFramesChangeTheNextFrame) {
  const auto box = Box(kScreen, kRed);
  ExpectOnTop(box, 50, 50);
  box->SetEnabled(false);
  ExpectOnTop(m_ground, 50, 50);
  box->SetEnabled(true);
  ExpectOnTop(box, 50, 50);

  const auto group = box->Object()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  Draw();
  EXPECT_THAT(At(50, 50), Shows({0.5f, 0, 0}));
  group->DestroyComponentNow();
  ExpectOnTop(box, 50, 50);

  const auto mask = Add<Mask>({{0, 0}, {20, 20}});
  const auto masked = Box(kScreen, kGreen, mask);
  ExpectOnTop(box, 50, 50);
  mask->DestroyComponentNow();
  ExpectOnTop(masked, 50, 50);
}

TEST_F(Drawing, MasksNestAndASortedCanvasEscapesThem) {
  const auto outer = Add<Mask>({{20, 20}, {60, 60}});
  outer->radius = 20;
  const auto content = Box({{-100, -100}, {400, 400}}, kRed, Add<Mask>({{30, -20}, {100, 100}}, outer));
  ExpectOnTop(content, 60, 50);
  ExpectOnTop(m_ground, 45, 50);
  ExpectOnTop(m_ground, 85, 50);
  EXPECT_THAT(At(78, 78), Shows(kBlack)) << "the round corner";

  content->Object()->AddComponent<Canvas>()->SetOverrideSorting(true);
  ExpectOnTop(content, 85, 50);
}

TEST_F(Drawing, GroupsMultiplyEvenAcrossCanvases) {
  const auto outer = Add<CanvasGroup>(kScreen);
  const auto inner = Add<CanvasGroup>(kScreen, outer);
  const auto box = Box(kScreen, kWhite, inner);
  box->Object()->AddComponent<Canvas>()->SetOverrideSorting(true);
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  outer->SetBlocksRaycasts(false);
  outer->SetInteractable(false);
  Draw();
  EXPECT_THAT(At(5, 5), Shows({0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(Hit({5, 5}), m_ground);
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*box->Object()));

  inner->SetIgnoreParentGroups(true);
  Draw();
  EXPECT_THAT(At(5, 5), Shows({0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Hit({5, 5}), box);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*box->Object()));
}

TEST_F(Drawing, MaterialsGreyAndAdd) {
  m_ground->SetColor(kBlue);
  Box({{0, 0}, {50, 50}}, kGreen)->SetGrey(true);
  Box({{50, 0}, {50, 50}}, kRed)->SetMaterial(GraphicMaterial::Additive);
  Draw();
  EXPECT_THAT(At(25, 25), Shows({0.587f, 0.587f, 0.587f}));
  EXPECT_THAT(At(75, 25), Shows({1, 0, 1}));
}

TEST_F(Drawing, AButtonInTheCornerIsOverABoxThatMostlyLiesPastTheEdge) {
  m_ground->SetActive(false);
  const auto button = Box({{0, 0}, {12, 12}}, kRed);
  Draw();
  // Only its last 20 pixels are on the screen; over the whole box the points would be 105 apart and all miss.
  const Rect box{{-400, -10}, {420, 30}};
  EXPECT_TRUE(Canvas::IsAnyOver(Canvas::OnScreen(), box));
  EXPECT_FALSE(Canvas::IsAnyOver(Canvas::OnScreen(), Rect{{-400, -10}, {390, 30}})) << "wholly past the edge";
  button->SetActive(false);
  Draw();
  EXPECT_FALSE(Canvas::IsAnyOver(Canvas::OnScreen(), box));
}

TEST_F(Drawing, AButtonNarrowerThanABoxIsFoundBetweenItsCorners) {
  m_ground->SetActive(false);
  // A name plate 200 pixels wide under a round button of 24: points a fifth of the width apart would pass either side.
  Box({{55, 5}, {24, 24}}, kRed);
  Draw();
  EXPECT_TRUE(Canvas::IsAnyOver(Canvas::OnScreen(), Rect{{0, 0}, {200, 30}}));
  EXPECT_FALSE(Canvas::IsAnyOver(Canvas::OnScreen(), Rect{{85, 0}, {115, 30}})) << "beside the button";
}

TEST_F(Drawing, AButtonIsFoundUnderTheEdgeOfALargeBox) {
  Screen::SetResolution({800, 400});
  m_ground->SetActive(false);
  // A near sign with its room round it, whose top reaches into a bar of buttons 40 pixels wide: however large the box,
  // its points stand closer than one button, across as well as down.
  const auto button = Box({{60, 350}, {40, 40}}, kRed);
  Draw();
  const auto isAnyOver = [](Rect box) { return Canvas::IsAnyOver(Canvas::OnScreen(), box); };
  EXPECT_TRUE(isAnyOver(Rect{{0, 60}, {760, 300}})) << "the button's lower 10 pixels inside the box";
  EXPECT_TRUE(isAnyOver(Rect{{0, 0}, {800, 400}})) << "the whole screen";
  EXPECT_FALSE(isAnyOver(Rect{{0, 40}, {760, 300}})) << "just below the button";
  button->Object()->SetActive(false);
  Draw();
  EXPECT_FALSE(isAnyOver(Rect{{0, 60}, {760, 300}}));
}

TEST_F(Drawing, ABoxIsClearOfWhatAMaskCutsOffOrAGroupLetsThePointerThrough) {
  m_ground->SetActive(false);
  const auto isAnyOver = [](Rect box) { return Canvas::IsAnyOver(Canvas::OnScreen(), box); };
  // A bar across the bottom of the screen, shown only in the mask's left half.
  const auto bar = Box({{0, 0}, {200, 40}}, kRed, Add<Mask>({{0, 0}, {100, 100}}));
  // One across the top, in a group.
  const auto group = Add<CanvasGroup>({{0, 60}, {200, 40}});
  Box({{0, 0}, {200, 40}}, kGreen, group);
  Draw();
  const Rect bottomLeft{{20, 10}, {60, 20}}, bottomRight{{120, 10}, {60, 20}}, top{{120, 70}, {60, 20}};
  EXPECT_TRUE(isAnyOver(bottomLeft));
  EXPECT_FALSE(isAnyOver(bottomRight)) << "the bar past the mask's edge";
  EXPECT_TRUE(isAnyOver(top));

  group->SetBlocksRaycasts(false);
  bar->Object()->AddComponent<Canvas>()->SetOverrideSorting(true);
  Draw();
  EXPECT_FALSE(isAnyOver(top)) << "the group lets the pointer through";
  EXPECT_TRUE(isAnyOver(bottomRight)) << "a canvas of its own escapes the mask";
}

TEST_F(Drawing, TheScalerFollowsTheScreenAndTurnedGraphicsAreHitWhereTheyShow) {
  const auto scaler = m_canvas->Object()->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({400, 400});
  EXPECT_EQ(m_canvas->Rectangle()->Size(), Vec2(800, 400));
  scaler->SetMatchWidthOrHeight(0);
  EXPECT_EQ(m_canvas->Rectangle()->Size(), Vec2(400, 200));

  const auto bar = Box({{0, 40}, {100, 20}}, kRed);
  bar->Object()->SetLocalEuler({0, 0, 90});
  Screen::SetResolution({800, 400});
  Step();
  EXPECT_EQ(bar->Object()->Position(), Vec3(100, 100, 0));
  ExpectOnTop(bar, 100, 190);
  ExpectOnTop(m_ground, 190, 100);
}

TEST_F(Drawing, FillsKeepTheRightQuarters) {
  struct Case {
    FillFrom from;
    float amount, start;
    std::string shown;  // top right, then clockwise
  };
  const auto image = Box({{0, 0}, {100, 100}}, kWhite);
  for (const Case& test : std::vector<Case>{{FillFrom::Left, 0.5f, 0, "..##"},
                                            {FillFrom::Right, 0.5f, 0, "##.."},
                                            {FillFrom::Bottom, 0.5f, 0, ".##."},
                                            {FillFrom::Top, 0.5f, 0, "#..#"},
                                            {FillFrom::Clockwise, 0, 0, "...."},
                                            {FillFrom::Clockwise, 0.25f, 0, "#..."},
                                            {FillFrom::Clockwise, 0.75f, 90, ".###"},
                                            {FillFrom::Anticlockwise, 0.75f, 180, "##.#"}}) {
    image->SetFillFrom(test.from, test.start);
    image->SetFillAmount(test.amount);
    Draw();
    std::string shown;
    for (const Color color : {At(75, 75), At(75, 25), At(25, 25), At(25, 75)}) shown += color.r > 0.5f ? '#' : '.';
    EXPECT_EQ(shown, test.shown) << EnumName(test.from) << " " << test.amount;
  }
}

TEST_F(Drawing, SpritesStandUprightKeepTheirShapeAndSlice) {
  for (const auto& sprite : {std::make_shared<Sprite>("painted", Vec2(40), Quarters),
                             std::make_shared<Sprite>(std::make_shared<Texture>(Quarters({40, 40})))}) {
    const auto image = Box(kScreen, kWhite);
    image->SetSprite(sprite);
    Draw();
    EXPECT_THAT(At(75, 75), Shows(kRed));
    EXPECT_THAT(At(125, 25), Shows(kWhite));
    EXPECT_THAT(At(25, 75), Shows(kBlack));

    sprite->border = {22, 22, 10, 10};
    image->FieldsChanged();
    Draw();
    EXPECT_THAT(At(15, 85), Shows(kRed));
    EXPECT_THAT(At(40, 85), Shows(kBlue));
    EXPECT_THAT(At(15, 60), Shows(kGreen));
    image->Object()->DestroyNow();
  }
}

TEST_F(Drawing, APolylineKeepsItsThicknessRoundABend) {
  const auto line = Add<Polyline>({{0, 0}, {0, 0}});
  line->SetPoints({{20, 20}, {100, 20}, {100, 20}, {100, 80}});
  line->SetLineThickness(10);
  Draw();
  for (const Vec2i& on : {Vec2i(17, 20), {60, 24}, {102, 17}, {95, 60}}) EXPECT_THAT(At(on.x, on.y), Shows(kWhite));
  for (const Vec2i& off : {Vec2i(13, 20), {60, 25}, {105, 60}, {100, 86}}) EXPECT_THAT(At(off.x, off.y), Shows(kBlack));
}

TEST_F(Drawing, PanelsSpritesAndTextShareADrawCallAndTexturesAreReleased) {
  for (int i = 0; i < 20; ++i) {
    const auto panel = Add<Panel>({{i * 9, 0}, {40, 40}});
    panel->SetBorder(2, kRed);
    Add<Image>({{0, 0}, {20, 20}}, panel)->SetSprite(Sprite::Emoji(i % 2 ? "🍒" : "🔔"));
    Add<Text>({{0, 0}, {40, 40}}, panel)->SetText(std::to_string(i));
  }
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, 1);

  const int textures = gpu::Stats().liveTextures;
  const auto view = Add<TextureView>(kScreen);
  view->SetTexture(std::make_shared<Texture>(Quarters({8, 8})));
  Draw();
  EXPECT_EQ(gpu::Stats().liveTextures, textures + 1);
  view->Object()->Destroy();
  Step();
  EXPECT_EQ(gpu::Stats().liveTextures, textures);
}

// An opaque box over the whole screen hides what was added before it, which is then not drawn at all, as under a fade
// mask at its full; a box that lets any pixel of it show, or one that the walk cannot be sure of, leaves it drawn.
TEST_F(Drawing, WhatAnOpaqueBoxOverTheWholeScreenHidesIsNotDrawn) {
  // Under it: the ground and a picture.
  Add<TextureView>({{20, 10}, {100, 60}})->SetTexture(std::make_shared<Texture>(Quarters({8, 8})));
  const auto group = Add<CanvasGroup>(kScreen);
  const auto mask = Add<Mask>(kScreen, group);
  const auto cover = Box({{-30, -20}, {260, 140}}, kGreen, mask);
  Box({{150, 60}, {20, 20}}, kRed);
  Draw();
  // The box and the one after it, which cannot join it.
  EXPECT_EQ(gpu::Stats().drawCalls, 2) << "the ground and the picture were drawn under the box";
  for (const Vec2i& point : {Vec2i{0, 0}, {199, 99}, {30, 20}, {100, 50}}) {
    EXPECT_THAT(At(point.x, point.y), Shows(kGreen)) << point.x << "," << point.y;
  }
  EXPECT_THAT(At(160, 70), Shows(kRed)) << "what comes after the box";

  const struct {
    std::string_view what;
    std::function<void()> set, undo;
  } cases[] = {
      {"faded", [&] { cover->SetAlpha(0.99f); }, [&] { cover->SetAlpha(1); }},
      {"in a faded group", [&] { group->SetAlpha(0.99f); }, [&] { group->SetAlpha(1); }},
      {"a pixel short of the edge", [&] { cover->Rectangle()->SetOffsets({1, -20}, {230, 120}); },
       [&] { cover->Rectangle()->SetOffsets({-30, -20}, {230, 120}); }},
      {"with round corners", [&] { cover->SetRadius(4); }, [&] { cover->SetRadius(0); }},
      {"turned", [&] { cover->Object()->SetLocalEuler({0, 0, 2}); },
       [&] { cover->Object()->SetLocalEuler({0, 0, 0}); }},
      {"adding light", [&] { cover->SetMaterial(GraphicMaterial::Additive); },
       [&] { cover->SetMaterial(GraphicMaterial::Normal); }},
      {"under a mask", [&] { mask->Rectangle()->SetOffsets({0, 0}, {200, 99}); },
       [&] { mask->Rectangle()->SetOffsets({0, 0}, {200, 100}); }},
      {"a picture", [&] { cover->SetSprite(Sprite::Emoji("🍒")); }, [&] { cover->SetSprite(nullptr); }},
  };
  for (const auto& one : cases) {
    one.set();
    Draw();
    EXPECT_GT(gpu::Stats().drawCalls, 2) << one.what;
    one.undo();
    Draw();
    EXPECT_EQ(gpu::Stats().drawCalls, 2) << one.what << ", undone";
  }
}

// What a cover hides is readied all the same, as a scene is behind its loading screen: the frame in which the cover
// begins to fade makes no program. In a process of its own, which has made no program yet.
TEST_F(Drawing, WhatAnOpaqueBoxHidesIsReadiedForWhenItFades) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledAsItFades = [&] {
    Screen::SetShowsFrames(true);
    Add<TextureView>({{20, 10}, {100, 60}})->SetTexture(std::make_shared<Texture>(Quarters({8, 8})));
    const auto cover = Box(kScreen, kGreen);
    ReadyToDraw();
    Draw();
    const int before = gpu::Stats().programsCompiled;
    cover->SetAlpha(0.9f);
    Draw();
    if (!(At(30, 60).r > 0.05f)) std::exit(100);  // the red of the picture shows through
    std::exit(std::min(gpu::Stats().programsCompiled - before, 99));
  };
  EXPECT_EXIT(compiledAsItFades(), testing::ExitedWithCode(0), "") << "programs made as the cover faded";
}

// The frames that make no program, as the start's screen shows while the rest loads, make those that no call has taken
// yet, one each, and keep them: the first screen that shows a round corner under a mask, a picture or a greyed control
// then compiles none. In a process of its own, which has made no program yet.
TEST_F(Drawing, TheFramesThatMakeNoProgramMakeThoseThatNothingHasTakenYet) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TemporaryFolder kept;
  const auto compiledByTheNextScreen = [&] {
    StartKeepingProgramsIn(kept.Path());
    for (int frame = 0; frame < 64; ++frame) {
      const int before = gpu::Stats().programsCompiled;
      CanvasBatch::Shared().FrameShown(1);
      if (gpu::Stats().programsCompiled - before > 1) std::exit(98);  // one at most in a frame
    }
    const int before = gpu::Stats().programsCompiled;
    if (!DrawARoundMaskAPictureAndAGreyedBox()) std::exit(100);
    std::exit(std::min(gpu::Stats().programsCompiled - before, 97));
  };
  EXPECT_EXIT(compiledByTheNextScreen(), testing::ExitedWithCode(0), "") << "programs made by the next screen";
}

// A frame makes none ahead that the last one made ahead would carry past its length, as a slow driver's start
// would have all its frames run long. In a process of its own, which has made no program yet.
TEST_F(Drawing, TheFramesThatMakeNoProgramMakeNoneAheadPastTheirLength) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TemporaryFolder kept;
  const auto compiledAhead = [&] {
    StartKeepingProgramsIn(kept.Path());
    const int before = gpu::Stats().programsCompiled;
    for (int frame = 0; frame < 64; ++frame) CanvasBatch::Shared().FrameShown(0);
    for (int frame = 0; frame < 64; ++frame) CanvasBatch::Shared().FrameShown(1e-7);
    if (gpu::Stats().programsCompiled != before + 1)
      std::exit(10 + std::min(gpu::Stats().programsCompiled - before, 80));
    CanvasBatch::Shared().FrameShown(1);
    std::exit(gpu::Stats().programsCompiled - before);
  };
  EXPECT_EXIT(compiledAhead(), testing::ExitedWithCode(2), "") << "programs compiled ahead, from the first";
}

// One made ahead that took longer than any frame has left, as a compile that the machine's load held up, is followed
// by the next once the frames after it had as much left between them, where it ended the making ahead for good. In a
// process of its own, which has made no program yet.
TEST_F(Drawing, AProgramMadeAheadThatTookLongerThanAnyFrameHasLeftHoldsUpTheNextOnlyForAWhile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TemporaryFolder kept;
  const auto framesToTheNext = [&] {
    StartKeepingProgramsIn(kept.Path());
    CanvasBatch::Shared().FrameShown(1);
    const int before = gpu::Stats().programsCompiled;
    CanvasBatch::Shared().FrameShown(1);
    if (gpu::Stats().programsCompiled != before + 1) std::exit(1);
    // 10 µs each, less than any compile: a second of them in all.
    for (int frame = 1; frame <= 100'000; ++frame) {
      CanvasBatch::Shared().FrameShown(1e-5);
      if (gpu::Stats().programsCompiled != before + 1) std::exit(frame > 1 ? 0 : 2);
    }
    std::exit(3);
  };
  EXPECT_EXIT(framesToTheNext(), testing::ExitedWithCode(0), "") << "the next made ahead";
}

// Each start of a test runs it anew in a process of its own, and keeps its programs in the folder that the test's own
// process made, until the test ends.
class KeptAcrossStarts {
 public:
  KeptAcrossStarts() {
    if (std::getenv(kName)) return;
    setenv(kName, m_folder.emplace().Path().c_str(), 1);
  }
  ~KeptAcrossStarts() {
    if (m_folder) unsetenv(kName);
  }
  std::filesystem::path Path() const { return std::getenv(kName); }

 private:
  static constexpr const char* kName = "QUELLIN_KEPT_ACROSS_STARTS";
  std::optional<TemporaryFolder> m_folder;
};

// The first frame, to whose end the start is timed, makes none ahead however much of it is left, where a start that
// found some kept made the next there. Each start in a process of its own.
TEST_F(Drawing, TheFirstFrameMakesNoneAhead) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KeptAcrossStarts kept;
  const auto start = [&](bool first) {
    StartKeepingProgramsIn(kept.Path());
    if (first) {
      for (int frame = 0; frame < 4; ++frame) CanvasBatch::Shared().FrameShown(1);
      std::exit(0);
    }
    const int before = gpu::Stats().programsCompiled;
    if (before != 0) std::exit(99);  // the first frame loaded what it drew
    CanvasBatch::Shared().FrameShown(1);
    if (gpu::Stats().programsCompiled != before) std::exit(1);
    CanvasBatch::Shared().FrameShown(1);
    std::exit(gpu::Stats().programsCompiled == before + 1 ? 0 : 2);
  };
  EXPECT_EXIT(start(true), testing::ExitedWithCode(0), "") << "the first start";
  EXPECT_EXIT(start(false), testing::ExitedWithCode(0), "") << "programs made ahead after the first frame";
}

// A start that finds the programs that an earlier one made ahead kept loads none of them ahead, which it would only
// give back again, and its first screen loads those that it takes. Each start in a process of its own.
TEST_F(Drawing, AStartThatFindsTheProgramsKeptMakesNoneAheadAndItsScreenLoadsItsOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KeptAcrossStarts kept;
  const auto start = [&](bool first) {
    StartKeepingProgramsIn(kept.Path());
    const int compiled = gpu::Stats().programsCompiled, loaded = gpu::Stats().programsLoaded;
    for (int frame = 0; frame < 64; ++frame) CanvasBatch::Shared().FrameShown(1);
    if (first) std::exit(gpu::Stats().programsCompiled - compiled > 40 ? 0 : 99);
    if (gpu::Stats().programsLoaded != loaded) std::exit(std::min(gpu::Stats().programsLoaded - loaded, 80));
    if (!DrawARoundMaskAPictureAndAGreyedBox()) std::exit(100);
    std::exit(gpu::Stats().programsCompiled != compiled ? 101 : gpu::Stats().programsLoaded > loaded ? 0 : 102);
  };
  EXPECT_EXIT(start(true), testing::ExitedWithCode(0), "") << "the first start";
  EXPECT_EXIT(start(false), testing::ExitedWithCode(0), "") << "programs loaded ahead by the second";
}

// A folder that cannot be written keeps no program: each made ahead would be compiled again by the screen that takes
// it, so no more than the first is made ahead.
TEST_F(Drawing, TheFramesThatMakeNoProgramMakeNoneAheadWhereNoneCanBeKept) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TemporaryFolder folder;
  const auto compiledAhead = [&] {
    WriteCacheFile(folder.Path() / "file", "");
    StartKeepingProgramsIn(folder.Path() / "file" / "programs");
    const int before = gpu::Stats().programsCompiled;
    for (int frame = 0; frame < 64; ++frame) CanvasBatch::Shared().FrameShown(1);
    std::exit(std::min(gpu::Stats().programsCompiled - before, 99));
  };
  EXPECT_EXIT(compiledAhead(), testing::ExitedWithCode(1), "") << "programs compiled ahead";
}

// The compiler's tables are handed back after an idle second and made again for the next shader, which may use any of
// the built-in functions.
TEST_F(Drawing, ShadersStillCompileAfterTheIdleCompilerIsHandedBack) {
  constexpr std::string_view kVertex = "void main() { gl_Position = vec4(clamp(vec3(gl_VertexID), 0.0, 1.0), 1.0); }";
  constexpr std::string_view kFragment =
      "out vec4 o_color;\nvoid main() { o_color = vec4(smoothstep(0.0, 1.0, length(gl_FragCoord.xy))); }";
  Draw();
  {
    const gpu::Shader before("before", kVertex, kFragment);
  }
  for (int frame = 1; frame < gpu::kCompilerIdleFrames; ++frame) gpu::FrameShown();
  EXPECT_TRUE(gpu::Stats().holdsCompiler);
  gpu::FrameShown();
  EXPECT_FALSE(gpu::Stats().holdsCompiler);

  const gpu::Shader after("after", kVertex, kFragment);
  EXPECT_TRUE(gpu::Stats().holdsCompiler);
  Box({{10, 10}, {20, 20}}, kGreen);
  Draw();
  EXPECT_THAT(At(15, 15), Shows(kGreen));
}

TEST_F(Drawing, CameraCanvasesFillTheirViewportsBehindTheOverlays) {
  m_ground->Rectangle()->SetOffsets({0, 0}, {200, 20});
  const auto addView = [&](Rect viewport, float depth, Color color) {
    const auto camera = Make<Camera>();
    camera->Object()->SetPosition({depth, 2, 3});
    camera->Object()->SetEuler({20, 130, 0});
    camera->viewport = viewport;
    camera->depth = depth;
    const auto canvas = Make<Canvas>();
    canvas->SetSortingOrder(100 - depth);
    canvas->SetSpace(CanvasSpace::Camera);
    canvas->SetCamera(camera);
    return Box({{0, 0}, {50, 100}}, color, canvas);
  };
  const auto front = addView({{0.125f, 0}, {0.5f, 1}}, 10, kGreen);
  const auto back = addView({{0, 0}, {1, 1}}, 1, kRed);
  ExpectOnTop(back, 22, 50);
  ExpectOnTop(front, 28, 50);
  ExpectOnTop(front, 72, 97);
  ExpectOnTop(m_ground, 28, 10);
  EXPECT_FALSE(Hit({78, 50}));
}

// A layer inside the screen's canvas that a camera of its choosing draws, as an effect is shown over what one camera
// looks at: within that camera's view, among what it sees, and nowhere else.
TEST_F(Drawing, ACanvasInsideAnotherCanBeAimedThroughACameraOfItsOwn) {
  const auto view = [&](Rect viewport) {
    const auto camera = Make<Camera>();
    camera->viewport = viewport;
    camera->depth = 1;
    camera->background = kBlue;
    return camera;
  };
  const auto left = view({{0, 0}, {0.5f, 1}}), right = view({{0.5f, 0}, {0.5f, 1}});
  m_ground->SetActive(false);
  const auto overlay = Box({{140, 0}, {20, 20}}, kGreen);
  const auto layer = AddRect(kScreen)->Object()->AddComponent<Canvas>();
  const auto effect = Box(kScreen, kRed, layer);
  ExpectOnTop(effect, 150, 10);
  EXPECT_THAT(At(50, 50), Shows(kRed)) << "drawn with the screen's canvas, over both views";

  layer->SetSpace(CanvasSpace::Camera);
  layer->SetCamera(right);
  EXPECT_EQ(layer->GetCamera(), right);
  EXPECT_EQ(m_canvas->GetCamera(), nullptr) << "the screen's canvas stays as it is";
  ExpectOnTop(effect, 150, 50);
  EXPECT_THAT(At(50, 50), Shows(kBlue)) << "the other camera's view";
  ExpectOnTop(overlay, 150, 10);  // the screen's overlays stay over what the camera draws

  layer->SetCamera(left);
  ExpectOnTop(effect, 50, 50);
  EXPECT_THAT(At(150, 50), Shows(kBlue));

  m_canvas->SetEnabled(false);
  Draw();
  EXPECT_THAT(At(50, 50), Shows(kBlue)) << "hidden with the canvas round it";
  EXPECT_FALSE(Hit({50, 50}));
}

TEST_F(Drawing, AWorldCanvasIsSeenThroughACameraThatDrawsIntoAView) {
  const auto camera = Make<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 50;
  camera->background = kBlue;
  camera->target = std::make_shared<RenderTexture>(Vec2i(64), 4);
  const auto canvas = Make<Canvas>();
  canvas->SetSpace(CanvasSpace::World);
  canvas->Object()->SetPosition({0, 0, 10});
  canvas->Rectangle()->SetSize({100, 100});
  Box({{0, 50}, {50, 50}}, kRed, canvas);
  Add<TextureView>({{0, 0}, {100, 100}})->SetTexture(camera->target);
  Draw();
  EXPECT_THAT(At(25, 75), Shows(kRed));
  EXPECT_THAT(At(25, 25), Shows(kBlue));
  EXPECT_THAT(At(150, 50), Shows(kBlack));

  camera->layers = 0;
  Draw();
  EXPECT_THAT(At(25, 75), Shows(kBlue));
}

}  // namespace
}  // namespace quellin
