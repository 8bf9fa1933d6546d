#include "engine/render/panel.h"

#include <functional>

#include "engine/render/canvas_batch.h"
#include "tests/engine/render/canvas_drawing_test.h"

namespace quellin {
namespace {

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

}  // namespace
}  // namespace quellin
