#include "tests/support/canvas_test.h"

#include <functional>

#include "engine/render/3d/camera.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/canvas_batch.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/panel.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};
constexpr Rect kScreen{{0, 0}, {200, 100}};

// Red over green on the left, blue over white on the right.
Bitmap Quarters(Vec2i size) {
  Bitmap bitmap(size, kWhite);
  bitmap.Paste(Bitmap({size.x / 2, size.y}, kGreen), {0, 0});
  bitmap.Paste(Bitmap(size / 2, kRed), {0, 0});
  bitmap.Paste(Bitmap(size / 2, kBlue), {size.x / 2, 0});
  return bitmap;
}

class Drawing : public CanvasTest {
 protected:
  Ref<Image> Box(Rect area, Color color, Ref<Component> parent = nullptr) {
    const auto image = Add<Image>(area, parent);
    image->SetColor(color);
    return image;
  }

  Ref<Graphic> Hit(Vec2 point) {
    const auto canvases = Canvas::InDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
      if (const auto graphic = (*canvas)->GraphicAt(point)) return graphic;
    }
    return nullptr;
  }

  void ExpectOnTop(Ref<Graphic> graphic, int x, int y) {
    Draw();
    EXPECT_THAT(At(x, y), Shows(graphic->GetColor()));
    EXPECT_EQ(Hit(Vec2(x, y)), graphic);
  }

  Ref<Image> m_ground = Box(kScreen, kBlack);
};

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

TEST_F(Drawing, APanelHasCornersGradientBorderAndGlow) {
  const auto panel = Add<Panel>({{50, 10}, {100, 80}});
  panel->SetRadius(20);
  panel->SetFill({kRed, kBlue});
  panel->SetBorder(4, kGreen);
  Draw();
  EXPECT_THAT(At(51, 11), Shows(kBlack));
  EXPECT_THAT(At(51, 50), Shows(kGreen));
  EXPECT_THAT(At(57, 17), Shows(kGreen));
  EXPECT_THAT(At(100, 69), Shows({0.75f, 0, 0.25f}, 8));

  panel->SetFill({kClear});
  panel->SetGlow(20, kWhite);
  Draw();
  EXPECT_THAT(At(60, 50), Shows(kBlack)) << "a glow stays outside";
  EXPECT_GT(At(48, 50).r, At(40, 50).r);
  EXPECT_GT(At(40, 50).r, 0.05f);
}

// Its triangles are a panel's, but a box that ends short of infinity keeps them on the general program.
class BoxedPanel final : public Panel {
 public:
  void TakeTheGeneralProgram() {
    m_general = true;
    MarkDirty();
  }

 protected:
  void AddPicture(CanvasMesh& mesh) override {
    Panel::AddPicture(mesh);
    if (!m_general) return;
    for (CanvasVertex& vertex : mesh.vertices) vertex.boxHalfSize = Vec2(CanvasVertex::kFar / 2);
  }

 private:
  bool m_general = false;
};

// Very large boxes with square corners, no soft edge and no ring take a cheaper program, which must draw what the
// general one does with the same triangles.
TEST_F(Drawing, ASquarePanelDrawsWithTheCheaperProgramAsTheGeneralOneDoes) {
  Screen::SetResolution({500, 300});
  const auto panel = Add<BoxedPanel>({{20.3f, 10.6f}, {450.4f, 280.2f}});
  panel->SetFill({kRed, kBlue});
  // Just outside each edge and corner, on them, and the gradient's ends and middle.
  const std::vector<Vec2i> points = {{19, 9},  {19, 150},  {245, 9},  {471, 291}, {471, 150}, {245, 291},
                                     {20, 10}, {470, 290}, {245, 11}, {245, 150}, {245, 289}};
  const int64_t before = CanvasBatch::Shared().SquareCallsDrawn();
  Draw();
  EXPECT_GT(CanvasBatch::Shared().SquareCallsDrawn(), before) << "the square panel took the general program";
  std::vector<Color> cheap;
  for (const Vec2i& point : points) cheap.push_back(At(point.x, point.y));
  EXPECT_THAT(cheap[9], Shows({0.5f, 0, 0.5f}, 8)) << "the gradient's middle";

  panel->TakeTheGeneralProgram();
  const int64_t general = CanvasBatch::Shared().SquareCallsDrawn();
  Draw();
  EXPECT_EQ(CanvasBatch::Shared().SquareCallsDrawn(), general);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_THAT(At(points[i].x, points[i].y), Shows(cheap[i], 1)) << points[i].x << "," << points[i].y;
  }
}

// The cheaper program leaves out the box's own sums only: under a round, soft mask and a group's alpha, tinted, turned,
// scaled and reaching past the screen, a square panel draws as the general program draws it, between the small panels
// before and after it.
TEST_F(Drawing, ASquarePanelMaskedTurnedAndFadedDrawsAsTheGeneralProgramDoes) {
  Screen::SetResolution({500, 300});
  m_ground->SetActive(false);
  const auto group = Add<CanvasGroup>({{0, 0}, {500, 300}});
  group->SetAlpha(0.7f);
  const auto mask = Add<Mask>({{30, 20}, {430, 250}}, group);
  mask->radius = 40;
  mask->softness = 6;
  Add<Panel>({{60, 40}, {30, 30}}, mask)->SetFill({kGreen});
  const auto panel = Add<BoxedPanel>({{-150, -60}, {700, 380}}, mask);
  panel->SetFill({kRed, kBlue});
  panel->SetTint({1, 0.8f, 0.6f});
  panel->Object()->SetLocalEuler({0, 0, 17});
  panel->Object()->SetLocalScale(1.2f);
  Add<Panel>({{380, 200}, {40, 40}}, mask)->SetFill({kWhite});

  const int64_t before = CanvasBatch::Shared().SquareCallsDrawn();
  Draw();
  EXPECT_GT(CanvasBatch::Shared().SquareCallsDrawn(), before) << "the square panel took the general program";
  // The gradient has no green: the white panel drawn after it shows through the group's alpha only if it lies over it.
  EXPECT_GT(At(430, 240).g, 0.68f) << "the small panel drawn after it, over it";
  const Bitmap cheap = m_picture;

  panel->TakeTheGeneralProgram();
  const int64_t general = CanvasBatch::Shared().SquareCallsDrawn();
  Draw();
  EXPECT_EQ(CanvasBatch::Shared().SquareCallsDrawn(), general);
  int compared = 0;
  for (int y = 0; y < 300; y += 7) {
    for (int x = 0; x < 500; x += 7) {
      const Color was = cheap.At(x, cheap.Size().y - 1 - y).ToColor();
      EXPECT_THAT(At(x, y), Shows(was, 1)) << x << "," << y;
      compared += was.r + was.g + was.b > 0.05f;
    }
  }
  EXPECT_GT(compared, 1000) << "points that the panels cover";
}

TEST_F(Drawing, ALargePanelWithARoundCornerOrAnEdgeTakesTheGeneralProgram) {
  struct Case {
    std::string_view what;
    std::function<void(Panel&)> set;
    Rect area{{20, 10}, {400, 280}};
  };
  const Case cases[] = {
      {"a round corner", [](Panel& panel) { panel.SetRadius(20); }},
      {"a border", [](Panel& panel) { panel.SetBorder(4, kGreen); }},
      {"a glow", [](Panel& panel) { panel.SetGlow(10, kWhite); }},
      {"a hairline, smoothed past its edges", [](Panel&) {}, {{-50'000, 50}, {100'000, 1}}},
  };
  Screen::SetResolution({500, 300});
  m_ground->SetActive(false);
  for (const Case& one : cases) {
    const auto panel = Add<Panel>(one.area);
    panel->SetFill({kRed});
    one.set(*panel);
    const int64_t before = CanvasBatch::Shared().SquareCallsDrawn();
    Draw();
    EXPECT_EQ(CanvasBatch::Shared().SquareCallsDrawn(), before) << one.what;
    panel->Object()->Destroy();
    Step();
  }

  // A large square panel keeps its cheaper call when a round one follows, large or small.
  Add<Panel>({{-100, -100}, {700, 500}})->SetFill({kBlue});
  const auto round = Add<Panel>({{20, 10}, {400, 280}});
  round->SetRadius(20);
  round->SetFill({kRed});
  Add<Panel>({{440, 250}, {40, 40}}, round)->SetRadius(8);
  const int64_t before = CanvasBatch::Shared().SquareCallsDrawn();
  Draw();
  EXPECT_EQ(CanvasBatch::Shared().SquareCallsDrawn(), before + 1);
  EXPECT_THAT(At(21, 11), Shows(kBlue)) << "the round corner";
  EXPECT_THAT(At(200, 150), Shows(kRed));
}

// A radial gradient from red at its middle to blue at its edge.
class RadialBox final : public Graphic {
 protected:
  void BuildMesh(CanvasMesh& mesh) override { mesh.AddBox({Area()}, {.from = kRed, .to = kBlue, .radial = true}); }
};

// A call with neither a radial gradient nor anything grey takes a program that leaves both out; a call that joins
// either keeps them, for every graphic in it.
TEST_F(Drawing, OnlyACallWithARadialGradientOrGreyWorksThemOut) {
  Box({{10, 10}, {40, 40}}, kGreen);
  int64_t plain = CanvasBatch::Shared().PlainCallsDrawn();
  Draw();
  EXPECT_EQ(CanvasBatch::Shared().PlainCallsDrawn(), plain + 1);
  EXPECT_THAT(At(30, 30), Shows(kGreen));

  struct Case {
    std::string_view what;
    std::function<void()> add;
    Vec2i point;
    Color shows;
  };
  const std::vector<Case> cases = {
      {"the middle of a radial gradient", [this] { Add<RadialBox>({{100, 0}, {100, 100}}); }, {150, 50}, kRed},
      {"a grey box", [this] { Box({{60, 10}, {30, 30}}, kRed)->SetGrey(true); }, {75, 25}, {0.299f, 0.299f, 0.299f}},
  };
  for (const Case& each : cases) {
    each.add();
    plain = CanvasBatch::Shared().PlainCallsDrawn();
    Draw();
    EXPECT_EQ(CanvasBatch::Shared().PlainCallsDrawn(), plain) << each.what;
    EXPECT_THAT(At(each.point.x, each.point.y), Shows(each.shows, 4)) << each.what;
    EXPECT_THAT(At(30, 30), Shows(kGreen)) << each.what << ": the plain box in the same call";
  }
  EXPECT_LT(At(197, 50).r, 0.2f) << "the radial gradient's edge";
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

// Stripes two pixels wide, on sides that are odd at several levels: a level missing or of the wrong size would leave
// the texture unusable, and black.
TEST_F(Drawing, ATextureSeenFromFarShowsTheMeanOfItsPixels) {
  Bitmap stripes({90, 54}, kBlack);
  for (int x = 0; x < 90; x += 4) stripes.Paste(Bitmap({2, 54}, kWhite), {x, 0});
  const auto view = Add<TextureView>({{20, 20}, {6, 4}});
  view->SetTexture(std::make_shared<Texture>(stripes));
  Draw();
  for (int x = 21; x < 25; ++x) EXPECT_THAT(At(x, 22), Shows({0.5f, 0.5f, 0.5f}, 8)) << x;
}

// Too large for the shared atlas, a sprite on a screen gets a texture of its own, painted for the pixels that it covers
// rather than for the world's close views: once for each size it is shown at, whatever else of it changes.
TEST_F(Drawing, ALargeSpriteIsPaintedForThePixelsItCovers) {
  std::vector<Vec2i> painted;
  const auto paint = [&](Vec2i pixels) {
    painted.push_back(pixels);
    return Quarters(pixels);
  };
  const auto sprite = std::make_shared<Sprite>("backdrop", Vec2(1920, 1080), paint);
  const auto backdrop = Box({{-300, -150}, {800, 400}}, kWhite);
  backdrop->SetSprite(sprite);
  Draw();
  ASSERT_EQ(painted.size(), 1u);
  // 711 by 400 pixels, and a little more in steps of size, in its own shape: a picture that keeps its proportions
  // would otherwise leave a margin.
  EXPECT_THAT(painted[0].x, testing::AllOf(testing::Ge(711), testing::Le(780)));
  EXPECT_NEAR(float(painted[0].x) / float(painted[0].y), 16.f / 9, 0.01f);
  EXPECT_THAT(At(60, 80), Shows(kRed));
  EXPECT_THAT(At(60, 20), Shows(kGreen));
  EXPECT_THAT(At(140, 80), Shows(kBlue));
  EXPECT_THAT(At(140, 20), Shows(kWhite));

  backdrop->SetColor({1, 1, 1, 0.5f});
  Box({{-300, -150}, {800, 400}}, kWhite)->SetSprite(sprite);
  Draw();
  EXPECT_EQ(painted.size(), 1u);

  backdrop->Rectangle()->SetSize({1000, 500});
  Draw();
  ASSERT_EQ(painted.size(), 2u);
  // 889 pixels and at most a thirty-second of a doubling more: a picture of its own is painted close to its size.
  EXPECT_THAT(painted[1].x, testing::AllOf(testing::Ge(889), testing::Le(909)));
}

// A picture that would take a good part of the atlas gets a texture of its own on a screen, which holds no more than
// its pixels, where two of them made the atlas double. A long thin one still shares the atlas.
TEST_F(Drawing, ALargePictureOnAScreenHasATextureOfItsOwnAndLeavesTheAtlasAlone) {
  Draw();
  const CanvasAtlas& atlas = CanvasAtlas::Shared();
  const int rows = atlas.GetTexture().Size().y, textures = gpu::Stats().liveTextures;
  std::vector<Vec2i> painted;
  for (const auto& [area, color] : {std::pair(Rect{{0, 0}, {400, 300}}, kRed), {Rect{{100, 0}, {400, 300}}, kGreen}}) {
    const auto paint = [&painted, color](Vec2i pixels) {
      painted.push_back(pixels);
      return Bitmap(pixels, color);
    };
    Box(area, kWhite)->SetSprite(std::make_shared<Sprite>("picture", area.size, paint));
  }
  Draw();
  EXPECT_EQ(atlas.GetTexture().Size().y, rows);
  EXPECT_EQ(gpu::Stats().liveTextures, textures + 2);
  ASSERT_EQ(painted.size(), 2u);
  // In its own texture's fine steps of size, where the atlas's would have painted 431 pixels.
  EXPECT_THAT(painted[0].x, testing::AllOf(testing::Ge(400), testing::Le(409)));
  EXPECT_THAT(At(50, 50), Shows(kRed));
  EXPECT_THAT(At(150, 50), Shows(kGreen));

  Box({{0, 80}, {600, 20}}, kWhite)->SetSprite(std::make_shared<Sprite>("band", Vec2(600, 20), [](Vec2i pixels) {
    return Bitmap(pixels, kBlue);
  }));
  Draw();
  EXPECT_EQ(gpu::Stats().liveTextures, textures + 2);
  EXPECT_THAT(At(50, 90), Shows(kBlue));
}

// What earlier screens left in the atlas is dropped before it grows: a table reached from home has no use for home's
// glyphs, and a doubled atlas takes four times the memory. (Before the test below, which grows it to the largest.)
TEST_F(Drawing, AFullAtlasStartsAgainAtItsSizeWhenEarlierFramesFilledIt) {
  constexpr int kTile = 250;  // shared, and sixteen of them fill the first atlas
  const auto tiles = [&](Color color) {
    const int side = CanvasAtlas::Shared().GetTexture().Size().x;
    const int count = side / (kTile + 4) * (side / (kTile + 4)) * 3 / 5 + 1;
    std::vector<Ref<Image>> shown;
    for (int i = 0; i < count; ++i) {
      const auto paint = [color](Vec2i pixels) { return Bitmap(pixels, color); };
      shown.push_back(Box({{i * 4.f, -100}, {kTile, kTile}}, kWhite));
      shown.back()->SetSprite(std::make_shared<Sprite>("tile", Vec2(kTile), paint));
    }
    return shown;
  };
  const auto first = tiles(kRed);
  Draw();
  const int side = CanvasAtlas::Shared().GetTexture().Size().x;
  EXPECT_THAT(At(150, 50), Shows(kRed));
  Step(120);
  for (const Ref<Image>& tile : first) tile->SetActive(false);
  tiles(kGreen);
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kGreen));
  EXPECT_EQ(CanvasAtlas::Shared().GetTexture().Size().x, side);
}

// A software driver keeps every row of a texture, so the atlas's texture has only the rows in use, and more rows keep
// what it held: nothing is painted again and the first picture still shows.
TEST_F(Drawing, TheAtlasGrowsByRowsAndKeepsWhatItHolds) {
  CanvasAtlas& atlas = CanvasAtlas::Shared();
  atlas.Reset();  // empty, whatever the tests before left in it, and as large as they made it
  int paints = 0;
  const auto first = Box({{10, 10}, {40, 40}}, kWhite);
  first->SetSprite(std::make_shared<Sprite>("first", Vec2(40), [&](Vec2i pixels) {
    ++paints;
    return Bitmap(pixels, kGreen);
  }));
  Draw();
  const int rows = atlas.GetTexture().Size().y, generation = atlas.Generation();
  ASSERT_LT(rows, atlas.Side());
  // Tiles as large as the atlas takes, and more of them than its first rows hold.
  constexpr int kTile = 250;
  const int tiles = atlas.Side() / kTile * (rows / kTile + 1);
  for (int i = 0; i < tiles; ++i) {
    const auto paint = [](Vec2i pixels) { return Bitmap(pixels, kRed); };
    Box({{100 + i * 20.f, -200}, {kTile, kTile}}, kWhite)
        ->SetSprite(std::make_shared<Sprite>("tile", Vec2(kTile), paint));
  }
  Draw();
  EXPECT_GT(atlas.GetTexture().Size().y, rows);
  EXPECT_LT(atlas.GetTexture().Size().y, atlas.Side());
  EXPECT_EQ(atlas.Generation(), generation);
  EXPECT_EQ(paints, 1);
  EXPECT_THAT(At(30, 30), Shows(kGreen));
  EXPECT_THAT(At(150, 40), Shows(kRed));
}

// Entries of another height fill the room beside a tall one rather than opening rows of their own below it: glyphs of
// many sizes beside the title's pictures took twice the rows they needed.
TEST_F(Drawing, ShorterEntriesFillTheAtlasBesideATallOne) {
  CanvasAtlas& atlas = CanvasAtlas::Shared();
  atlas.Reset();
  const auto painted = [](Color color) { return [color](Vec2i pixels) { return Bitmap(pixels, color); }; };
  Box({{0, 0}, {256, 256}}, kWhite)->SetSprite(std::make_shared<Sprite>("tall", Vec2(256), painted(kRed)));
  Draw();
  const int rows = atlas.GetTexture().Size().y, refusals = atlas.Refusals();
  // Two layers of half its height beside it, each with its edge of a pixel.
  const int halves = 2 * ((atlas.Side() - 258) / 130);
  for (int i = 0; i < halves; ++i) {
    Box({{120 + i * 2.f, 0}, {128, 128}}, kWhite)
        ->SetSprite(std::make_shared<Sprite>("half", Vec2(128), painted(kGreen)));
  }
  Draw();
  EXPECT_EQ(atlas.GetTexture().Size().y, rows);
  EXPECT_EQ(atlas.Refusals(), refusals);
  EXPECT_THAT(At(60, 60), Shows(kRed));
  EXPECT_THAT(At(190, 60), Shows(kGreen));
}

// A canvas program that no draw has used for some seconds is given back, and made again when it is next needed.
TEST_F(Drawing, AProgramThatIsNoLongerUsedIsGivenBackAndMadeAgain) {
  const auto picture = Box({{100, 0}, {100, 100}}, kWhite);
  picture->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture>(Quarters({64, 64}))));
  Draw();
  EXPECT_THAT(At(120, 80), Shows(kRed));
  picture->SetActive(false);
  Step(400);
  Draw();
  const int compiled = gpu::Stats().programsCompiled;
  picture->SetActive(true);
  Draw();
  EXPECT_EQ(gpu::Stats().programsCompiled, compiled + 1);
  EXPECT_THAT(At(120, 80), Shows(kRed));
  EXPECT_THAT(At(180, 20), Shows(kWhite));
}

TEST_F(Drawing, EverythingStillShowsWhenTheSharedAtlasOverflows) {
  // More tiles than the largest atlas holds, each small enough to share it; those out of sight are painted too, and
  // the last sixty show a strip each.
  constexpr int kCount = 400, kShown = 60;
  for (int i = 0; i < kCount; ++i) {
    const int strip = i - (kCount - kShown);
    const auto paint = [strip](Vec2i pixels) { return Bitmap(pixels, {std::max(strip, 0) / 60.f, 1, 0}); };
    Box({{strip < 0 ? -1000.f : strip * 3.f, -100}, {250, 250}}, kWhite)
        ->SetSprite(std::make_shared<Sprite>("tile", Vec2(1), paint));
  }
  Draw();
  for (int i = 0; i < kShown; ++i) EXPECT_THAT(At(i * 3 + 1, 50), Shows({i / 60.f, 1, 0})) << i;
}

// The driver finishes what a frame drew from the atlas before the atlas may be written, so a frame paints what is new
// in it before it draws: here text after a masked panel and on a second canvas, and a sprite drawn by a camera.
TEST_F(Drawing, AFramePaintsItsNewGlyphsAndSpritesBeforeItDraws) {
  m_ground->SetActive(false);  // which would cover what the camera draws
  const auto masked = Add<Panel>({{0, 0}, {100, 50}});
  masked->SetColor(kRed);
  masked->Object()->AddComponent<Mask>();
  Add<Text>({{0, 0}, {100, 50}}, masked)->SetText("ab");
  Add<Text>({{100, 0}, {100, 50}})->SetText("cd");
  const auto over = Make<Canvas>();
  over->SetSortingOrder(10);
  Add<Text>({{0, 50}, {100, 50}}, over)->SetText("ef");
  const auto camera = Make<Camera>();
  camera->Object()->SetPosition({0, 0, -10});
  const auto seen = Make<Canvas>();
  seen->SetSpace(CanvasSpace::Camera);
  seen->SetCamera(camera);
  Box({{100, 50}, {100, 50}}, kWhite, seen)->SetSprite(std::make_shared<Sprite>("green", Vec2(8), [](Vec2i pixels) {
    return Bitmap(pixels, kGreen);
  }));

  const int late = CanvasAtlas::Shared().LateWrites();
  Draw();
  EXPECT_GT(gpu::Stats().drawCalls, 3);
  EXPECT_EQ(CanvasAtlas::Shared().LateWrites(), late);
  EXPECT_THAT(At(150, 75), Shows(kGreen));
  const auto inked = [&](Rect area) {
    int count = 0;
    for (int y = int(area.min.y); y < int(area.Max().y); ++y) {
      for (int x = int(area.min.x); x < int(area.Max().x); ++x) count += At(x, y).r > 0.5f && At(x, y).g > 0.5f;
    }
    return count;
  };
  EXPECT_GT(inked({{0, 0}, {100, 50}}), 10);
  EXPECT_GT(inked({{100, 0}, {100, 50}}), 10);
  EXPECT_GT(inked({{0, 50}, {100, 50}}), 10);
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
