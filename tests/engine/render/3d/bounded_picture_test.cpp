#include <functional>
#include <span>

#include "engine/render/3d/camera_view.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "tests/engine/render/3d/solid_drawing_test.h"

namespace quellin {
namespace {

// A picture 100 by 80 at (20, 10) of a red tile, 16 pixels a side at its middle, filmed over a clear background by a
// camera that draws only what the tile can cover.
class BoundedPictureTest : public SolidDrawingTest {
 protected:
  BoundedPictureTest() {
    m_camera->SetEnabled(false);
    m_filming->orthographic = true;
    m_filming->background = kClear;
    m_filming->drawBoundsOnly = true;
    m_filming->Object()->SetPosition({0, 0, -10});
    m_view->SetCamera(m_filming);
  }

  // Each step's screen, and that the picture is clear outside the pixels that the step's bounds gave.
  std::vector<Bitmap> Screens(std::span<const std::function<void()>> steps) {
    std::vector<Bitmap> screens;
    for (size_t i = 0; i < steps.size(); ++i) {
      steps[i]();
      Step();
      Draw();
      screens.push_back(m_picture);
      const Rect bounded = m_filming->BoundedPixels();
      const Bitmap picture = m_filming->target->ReadPixels();  // its rows from the top
      int outside = 0;
      for (int y = 0; y < picture.Size().y; ++y)
        for (int x = 0; x < picture.Size().x; ++x)
          outside += picture.At(x, y).a > 0 && !bounded.Contains({x + 0.5f, picture.Size().y - 1 - y + 0.5f});
      EXPECT_EQ(outside, 0) << "step " << i;
    }
    return screens;
  }

  Ref<Camera> m_filming = Make<Camera>();
  Ref<CameraView> m_view = Add<CameraView>({{20, 10}, {100, 80}});
  Ref<MeshRenderer> m_tile = AddSolid(MeshFrom(R"({"shape": "Quad", "size": 2})"));
};

// The part drawn is the tile's bounds with the margin; as the tile moves, grows and the camera nears it, what was drawn
// before is cleared and the screen is the one that the whole picture gives.
TEST_F(BoundedPictureTest, APictureDrawnOnlyWithinItsBoundsIsClearBesideThemAndShowsAsTheWholeOne) {
  m_tile->color = kRed;
  const std::function<void()> steps[] = {
      [] {},
      [&] { m_tile->Object()->SetPosition({3, 1, 0}); },
      [&] { m_tile->Object()->SetLocalScale(2); },
      [&] { m_filming->orthographicSize = 3; },
      [&] { m_tile->Object()->SetPosition({-4, -2, 0}); },
      [&] { m_tile->Object()->SetPosition({40, 0, 0}); },
      [&] { m_tile->Object()->SetPosition({0, 0, 0}); },
  };
  m_tile->Object()->SetPosition({0, 0, 0});
  Step();
  Draw();
  EXPECT_EQ(m_filming->BoundedPixels(), (Rect{{40, 30}, {20, 20}}));
  EXPECT_GT(At(70, 50).r, 0.8f) << "the tile";
  EXPECT_THAT(At(50, 50), Shows(Color::FromRgb(0x0B0E1C))) << "the picture is clear beside the tile";
  const std::vector<Bitmap> bounded = Screens(steps);
  m_tile->Object()->SetLocalScale(1);
  m_filming->orthographicSize = 5;
  m_filming->drawBoundsOnly = false;
  const std::vector<Bitmap> whole = Screens(steps);
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_TRUE(std::ranges::equal(bounded[i].Pixels(), whole[i].Pixels())) << "step " << i;
}

// Puts its object where it is told in a late update, which runs after those of what was enabled before it.
class LateMove final : public Component {
 public:
  Vec3 to{0};

 private:
  void OnLateUpdate() override { Object()->SetPosition(to); }
};

// The view takes its part once everything has moved: a tile that moves after the view's late update shows whole in
// that same frame.
TEST_F(BoundedPictureTest, WhatMovesAfterTheViewsLateUpdateShowsWholeInThatFrame) {
  m_tile->color = kRed;
  const auto move = m_tile->Object()->AddComponent<LateMove>();
  const std::function<void()> steps[] = {
      [] {},
      [&] { move->to = {3, 1, 0}; },
      [&] { move->to = {-4, -2, 0}; },
      [&] { move->to = {40, 0, 0}; },
      [&] { move->to = {0, 0, 0}; },
  };
  const std::vector<Bitmap> bounded = Screens(steps);
  m_filming->drawBoundsOnly = false;
  const std::vector<Bitmap> whole = Screens(steps);
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_TRUE(std::ranges::equal(bounded[i].Pixels(), whole[i].Pixels())) << "step " << i;
}

// A picture made again where the last one lay, at its size, is not the one that the camera drew into: here something
// else has drawn all over it before the camera's next frame.
TEST_F(BoundedPictureTest, APictureMadeAgainAtTheSameAddressAndSizeIsDrawnWhole) {
  const std::function<void()> steps[] = {
      [] {},
      [&] {
        RenderTexture& picture = *m_filming->target;
        const Vec2i size = picture.Size();
        const int samples = picture.Samples();
        const RenderFormat format = picture.Format();
        std::destroy_at(&picture);
        std::construct_at(&picture, size, samples, format);
        const RenderTexture::Scope scope(picture);
        gpu::ClearColor(kBlue);
      },
  };
  Screens(steps);
}

// The first frame after the screen's size or its samples a pixel change, and after the view was hidden (a scene over
// it) while the tile moved, shows as the whole picture does.
TEST_F(BoundedPictureTest, AResizeAChangeOfSamplesAndAHiddenViewShowAsTheWholePictureDoes) {
  m_tile->color = kRed;
  const std::function<void()> steps[] = {
      [] {},
      [] { Screen::SetResolution({300, 150}); },
      [] {},
      [] { Screen::SetAntiAliasing(1); },
      [] { Screen::SetAntiAliasing(4); },
      [&] { m_view->SetEnabled(false); },
      [&] {
        m_tile->Object()->SetPosition({3, 1, 0});
        m_view->SetEnabled(true);
      },
      [] { Screen::SetResolution({200, 100}); },
  };
  const std::vector<Bitmap> bounded = Screens(steps);
  m_tile->Object()->SetPosition({0, 0, 0});
  m_filming->drawBoundsOnly = false;
  const std::vector<Bitmap> whole = Screens(steps);
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_TRUE(std::ranges::equal(bounded[i].Pixels(), whole[i].Pixels())) << "step " << i;
}

// A view that grows with the screen shows, in the first frame after the screen's size changes, the picture that the
// frames after it show, drawn at its new size, whether the camera draws its bounds only or not.
TEST_F(BoundedPictureTest, TheFirstFrameAfterAResizeShowsThePictureAtTheViewsNewSize) {
  m_tile->color = kRed;
  const Ref<RectTransform> rectangle = m_view->Rectangle();
  rectangle->SetAnchors({0, 0}, {1, 1});
  rectangle->SetOffsets({20, 10}, {-80, -10});
  for (const bool boundsOnly : {true, false}) {
    m_filming->drawBoundsOnly = boundsOnly;
    for (const Vec2i& size : {Vec2i(300, 150), Vec2i(200, 100)}) {
      Screen::SetResolution(size);
      Step();
      Draw();
      const Bitmap first = m_picture;
      EXPECT_EQ(m_filming->target->Size(), size - Vec2i(100, 20)) << "bounds only " << boundsOnly;
      Step();
      Draw();
      EXPECT_TRUE(std::ranges::equal(first.Pixels(), m_picture.Pixels()))
          << size.x << "x" << size.y << ", bounds only " << boundsOnly;
    }
  }
}

// A view scaled within its canvas, by its own scale or by what holds it, as home's avatar is on screens of some shapes,
// has its camera draw at the pixels that it covers there: it shows what an unscaled view of that size shows, where it
// showed a smaller picture stretched.
TEST_F(BoundedPictureTest, AScaledViewHasItsPictureDrawnAtThePixelsThatItCovers) {
  m_tile->color = kRed;
  const Ref<RectTransform> view = m_view->Rectangle();
  view->SetPivot({0, 0});
  view->SetOffsets({20, 10}, {140, 82});
  Step();
  Draw();
  const Bitmap unscaled = m_picture;
  EXPECT_EQ(m_filming->target->Size(), Vec2i(120, 72));

  view->SetOffsets({20, 10}, {100, 58});
  view->Object()->SetLocalScale(1.5f);
  Step();
  Draw();
  EXPECT_EQ(m_filming->target->Size(), Vec2i(120, 72)) << "scaled itself";
  EXPECT_TRUE(std::ranges::equal(unscaled.Pixels(), m_picture.Pixels())) << "scaled itself";

  const Ref<RectTransform> holder = AddRect({});
  holder->SetPivot({0, 0});
  holder->SetOffsets({20, 10}, {100, 58});
  holder->Object()->SetLocalScale(1.5f);
  view->Object()->SetLocalScale(1);
  view->Object()->SetParent(holder->Object(), Keep::Local);
  view->SetOffsets({0, 0}, {80, 48});
  Step();
  Draw();
  EXPECT_EQ(m_filming->target->Size(), Vec2i(120, 72)) << "scaled by its holder";
  EXPECT_TRUE(std::ranges::equal(unscaled.Pixels(), m_picture.Pixels())) << "scaled by its holder";
}

// A canvas in the world that the camera sees but that shows nothing leaves it drawing only its bounds; one that shows
// something has it draw whole. Seen by a mark beside the part, which only a frame drawn whole clears.
TEST_F(BoundedPictureTest, OnlyAWorldCanvasThatShowsSomethingHasTheCameraDrawWhole) {
  const auto canvas = Make<Canvas>();
  canvas->SetSpace(CanvasSpace::World);
  canvas->Object()->SetPosition({0, 0, 5});
  canvas->Rectangle()->SetSize({4, 4});
  const auto box = Add<Image>({{0, 0}, {1, 1}}, canvas);
  for (const bool shows : {false, true}) {
    box->SetEnabled(shows);
    Step();
    Draw();
    {
      const RenderTexture::Scope scope(*m_filming->target);
      gpu::SetScissor({{2, 2}, {4, 4}});
      gpu::ClearColor(kBlue);
    }
    Step();
    Draw();
    const Bitmap picture = m_filming->target->ReadPixels();
    EXPECT_EQ(picture.At(3, picture.Size().y - 4).a > 0, !shows) << "shows " << shows;
  }
}

// What a canvas in the world shows beyond the solids' bounds is drawn with the whole picture, and shown with it.
TEST_F(BoundedPictureTest, WhatAWorldCanvasShowsBesideTheSolidsShowsAsInTheWholePicture) {
  m_tile->color = kRed;
  const auto canvas = Make<Canvas>();
  canvas->SetSpace(CanvasSpace::World);
  canvas->Object()->SetPosition({0, 0, 5});
  canvas->Rectangle()->SetSize({8, 8});
  const auto box = Add<Image>({{0, 0}, {1, 1}}, canvas);
  box->SetColor(kBlue);
  const std::function<void()> steps[] = {
      [] {},
      [&] { box->SetEnabled(false); },
      [&] { box->SetEnabled(true); },
  };
  std::vector<Bitmap> bounded;
  for (const auto& step : steps) {
    step();
    Step();
    Draw();
    bounded.push_back(m_picture);
  }
  box->SetEnabled(true);
  m_filming->drawBoundsOnly = false;
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i]();
    Step();
    Draw();
    EXPECT_TRUE(std::ranges::equal(bounded[i].Pixels(), m_picture.Pixels())) << "step " << i;
  }
  EXPECT_TRUE(std::ranges::any_of(m_picture.Pixels(), [](const auto& pixel) { return pixel.b > 200 && pixel.r < 50; }))
      << "the box shows";
}

TEST_F(BoundedPictureTest, TheBoundsGrowWithWhatTheCameraSeesAndAreTheWholeViewWhereThePictureIsNotClear) {
  const Rect first = m_filming->BoundedPixels();
  const auto grown = [&](const Rect& before) {
    const Rect now = m_filming->BoundedPixels();
    return now.min.x < before.min.x && now.min.y < before.min.y && now.Max().x > before.Max().x &&
           now.Max().y > before.Max().y;
  };
  m_tile->Object()->SetLocalScale(1.5f);
  EXPECT_TRUE(grown(first)) << "the pose";
  const Rect scaled = m_filming->BoundedPixels();
  m_filming->orthographicSize = 4;
  EXPECT_TRUE(grown(scaled)) << "the camera";
  const Rect whole = m_filming->PixelRect();
  m_filming->boundsMargin = 0;
  m_tile->Object()->SetPosition({40, 0, 0});
  EXPECT_EQ(m_filming->BoundedPixels().size, Vec2(0)) << "nothing seen";
  m_tile->Object()->SetPosition({0, 0, 0});
  m_filming->background = kBlack;
  EXPECT_EQ(m_filming->BoundedPixels(), whole) << "a background";
}

}  // namespace
}  // namespace quellin
