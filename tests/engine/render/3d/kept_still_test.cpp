#include "engine/render/3d/kept_still.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include <GLES3/gl3.h>

#include "engine/render/3d/camera_view.h"
#include "engine/render/3d/material.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/canvas_mesh.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/panel.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "tests/engine/render/3d/solid_drawing_test.h"
#include "tests/support/target_of_its_own.h"

namespace quellin {
namespace {

// A still camera that keeps its solids draws with one sample a pixel, as a window on a software driver does: a red tile
// before a translucent green one and a lit static wall, with a translucent white tile that moves across them.
class KeptStillTest : public SolidDrawingTest {
 protected:
  KeptStillTest() {
    Screen::SetAntiAliasing(1);
    m_camera->backgroundTop = kBlue;
    m_camera->keepStill = true;
    m_lighting = Make<Lighting>();
    m_lighting->atmosphere = {.key = kBlack, .sky = {0.2f, 0.2f, 0.2f}, .ground = kBlack, .rim = kBlack};
    m_wall = AddSolid(MeshFrom(R"({"shape": "Quad", "size": [10, 6]})"), {6, 0, 3});
    m_wall->isStatic = true;
    m_lamp = Make<PointLight>();
    m_lamp->Object()->SetPosition({6, 0, 2});
    m_lamp->color = kRed;
    m_front = AddTile(kRed, {0, 0, 0});
    m_behind = AddTile(kGreen.WithAlpha(0.5f), {0, 0, 1});
    m_moving = AddTile(kWhite.WithAlpha(0.5f), {-8, 1, -1});
  }
  ~KeptStillTest() override { Screen::SetAntiAliasing(m_samples); }

  // The frames drawn over a kept picture of the solids, and the pictures of them made, since the last call.
  std::pair<int, int> Counted() {
    const std::pair counts(gpu::Stats().keptStillShown, gpu::Stats().stillKept);
    return {counts.first - std::exchange(m_counted.first, counts.first),
            counts.second - std::exchange(m_counted.second, counts.second)};
  }
  // The pixels that differ from those drawn without the kept picture.
  int ApartFromUnkept() {
    const Bitmap kept = m_picture;
    m_camera->keepStill = false;
    Draw();
    m_camera->keepStill = true;
    int apart = 0;
    for (size_t i = 0; i < kept.Pixels().size(); ++i) apart += kept.Pixels()[i] != m_picture.Pixels()[i];
    m_picture = kept;
    return apart;
  }

  // Each of `frames` from `first` on is the same as that frame drawn without the kept picture, once `place(i)` has set
  // the scene of frame i again: by `drawn`, or into a picture.
  void ExpectAsDrawnInFull(const std::vector<Bitmap>& frames, size_t first, const std::function<void(size_t)>& place,
                           const std::function<Bitmap()>& drawn = nullptr) {
    m_camera->keepStill = false;
    for (size_t i = first; i < frames.size(); ++i) {
      place(i);
      if (drawn) {
        m_picture = drawn();
      } else {
        Draw();
      }
      EXPECT_TRUE(std::ranges::equal(frames[i].Pixels(), m_picture.Pixels())) << "frame " << i;
    }
  }

  int m_samples = Screen::AntiAliasing();
  Ref<MeshRenderer> m_wall, m_front, m_behind, m_moving;
  Ref<PointLight> m_lamp;
  Ref<Lighting> m_lighting;
  std::pair<int, int> m_counted{gpu::Stats().keptStillShown, gpu::Stats().stillKept};
};

// The first frame of a view is drawn as any other, the second makes the picture and the ones after draw over it; what
// moves in front of the solids, or behind them where the kept depth hides it, changes nothing of that.
TEST_F(KeptStillTest, AStillViewDrawsWhatMovesOverThePictureOfItsSolidsAsItWouldDrawItAll) {
  std::vector<Bitmap> frames;
  std::vector<std::pair<int, int>> counts;
  constexpr float kMoves[] = {-6, -4, 4, 0};
  for (const float x : kMoves) {
    m_moving->Object()->SetPosition({x, 1, -1});
    Draw();
    frames.push_back(m_picture);
    counts.push_back(Counted());
  }
  EXPECT_THAT(counts, testing::ElementsAre(std::pair(0, 0), std::pair(1, 1), std::pair(1, 0), std::pair(1, 0)));
  EXPECT_EQ(gpu::Stats().clears, 0) << "a frame drawn over the picture clears nothing";
  EXPECT_EQ(gpu::Stats().depthCopies, 1) << "the picture's colour and depth, copied onto the target";
  EXPECT_THAT(At(100, 45), Shows(kRed)) << "the translucent tile behind the red one showed through";
  EXPECT_THAT(At(100, 55), Shows({1, 0.5f, 0.5f})) << "the moving tile over the red one";
  EXPECT_THAT(At(150, 45), testing::Not(Shows(kBlack))) << "the lamp lights the wall";
  ExpectAsDrawnInFull(frames, 0, [&](size_t i) { m_moving->Object()->SetPosition({kMoves[i], 1, -1}); });
}

// What a still view draws after its solids is kept with them up to the first thing that moved, in the order that it is
// drawn: the picture is made again with more once more holds still, and with less once something kept changes.
TEST_F(KeptStillTest, AStillViewKeepsAllThatItDrawsBeforeTheFirstThingThatMovedInTheOrderDrawn) {
  // Added nearest first and drawn farthest first, over each other and the wall: the other way round, they would blend
  // into other colours.
  const auto near = AddTile(kBlue.WithAlpha(0.5f), {5, -1, 1.5f});
  AddTile(kGreen.WithAlpha(0.5f), {4, -2, 2});
  // Nearer than the moving tile wherever it goes, so drawn after it.
  const auto last = AddTile(kWhite.WithAlpha(0.5f), {-3, -3, -2});
  struct Frame {
    float movingX, lastX, nearAlpha;
    std::pair<int, int> counted;
    int drawnOverPicture;  // draw calls beside those of a frame with nothing to draw over it, or -1
  };
  constexpr Frame kFrames[] = {
      // Drawn in full.
      {-6, -3, 0.5f, {0, 0}, -1},
      // The solids and the two tiles behind the moving one kept, then the moving tile and the one in front of it
      // drawn over them.
      {-4, -3, 0.5f, {1, 1}, -1},
      {4, -3, 0.5f, {1, 0}, 2},
      // All held still: all kept.
      {4, -3, 0.5f, {1, 1}, -1},
      {4, -3, 0.5f, {1, 0}, 0},
      // The last thing drawn moves: all before it kept.
      {4, -2, 0.5f, {1, 1}, -1},
      {4, -1, 0.5f, {1, 0}, 1},
      // A translucent thing kept changes: all before it kept, and drawn after it the tile behind the red one, which
      // lies nearer, as well as the two tiles after that.
      {4, 0, 0.6f, {1, 1}, -1},
      {4, 1, 0.7f, {1, 0}, 4},
  };
  const auto set = [&](const Frame& frame) {
    m_moving->Object()->SetPosition({frame.movingX, 1, -1});
    last->Object()->SetPosition({frame.lastX, -3, -2});
    near->color = kBlue.WithAlpha(frame.nearAlpha);
  };
  std::vector<Bitmap> frames;
  std::vector<std::pair<int, int>> counts;
  std::vector<int> drawCalls;
  for (const Frame& frame : kFrames) {
    set(frame);
    Draw();
    frames.push_back(m_picture);
    counts.push_back(Counted());
    drawCalls.push_back(gpu::Stats().drawCalls);
  }
  for (size_t i = 0; i < std::size(kFrames); ++i) {
    EXPECT_EQ(counts[i], kFrames[i].counted) << "frame " << i;
    if (kFrames[i].drawnOverPicture >= 0)
      EXPECT_EQ(drawCalls[i] - drawCalls[4], kFrames[i].drawnOverPicture) << "frame " << i;
  }
  ExpectAsDrawnInFull(frames, 0, [&](size_t i) { set(kFrames[i]); });
}

// Whatever the kept things are drawn from, changed once, is drawn as any other frame is or over a picture of what was
// drawn before it, made in that frame, and the next frame makes the picture again with all.
TEST_F(KeptStillTest, AnyChangeToWhatTheKeptThingsAreDrawnFromMakesTheirPictureAgain) {
  const auto texture = std::make_shared<Texture>(Bitmap({1, 1}, kWhite), Sampling{.smooth = false, .mipmaps = false});
  const auto material = std::make_shared<Material>();
  material->SetTexture(texture);
  m_front->SetMaterial(material);
  // A picture that another view draws, on a tile of its own.
  const auto drawn = std::make_shared<RenderTexture>(Vec2i(4, 4));
  const auto shown = std::make_shared<Material>();
  shown->SetTexture(drawn);
  AddTile(kWhite, {4, -3, 0})->SetMaterial(shown);
  // A skin whose bounds stay as they are while it bends, so that only its bones change.
  const auto limb = AddLimb({-6, -4, 0});
  limb->fixedBounds = Bounds{{-2, -1, -1}, {2, 3, 1}};
  constexpr int kHiddenLayer = 31;
  m_camera->layers = kAllLayers & ~(LayerMask{1} << kHiddenLayer);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the camera moves", [&] { m_camera->Object()->SetPosition({0.5f, 0, -10}); }},
      {"the camera turns", [&] { m_camera->Object()->SetEuler({0, 0, 5}); }},
      {"its view widens", [&] { m_camera->orthographicSize = 6; }},
      {"a solid moves", [&] { m_front->Object()->SetPosition({1, 0, 0}); }},
      {"a solid's colour", [&] { m_front->color = kGreen; }},
      {"a solid's mesh", [&] { m_tile->SetData(MeshFrom(R"({"shape": "Quad", "size": 2, "glow": 0.5})")->Data()); }},
      {"a solid's texture", [&] { texture->SetPixels(Bitmap({1, 1}, kRed)); }},
      {"a solid's texture written in part", [&] { texture->Write(Bitmap({1, 1}, kBlue), {0, 0}); }},
      {"a solid's texture drawn into",
       [&] {
         const RenderTexture::Scope scope(*drawn);
         gpu::ClearColor(kRed);
       }},
      {"a bone turns", [&] { limb->Object()->Parent()->FindDescendant("Upper")->SetLocalEuler({0, 0, -90}); }},
      {"a solid comes", [&] { AddTile(kGreen, {-4, -3, 0}); }},
      {"a solid's layer leaves the camera's", [&] { m_front->Object()->SetLayer(kHiddenLayer); }},
      {"a solid's layer comes back", [&] { m_front->Object()->SetLayer(0); }},
      {"a lamp moves", [&] { m_lamp->Object()->SetPosition({7, 0, 2}); }},
      {"a lamp's colour", [&] { m_lamp->color = kGreen; }},
      {"a lamp fades", [&] { m_lamp->intensity = 0.5f; }},
      {"the fog", [&] { m_lighting->atmosphere.fog = kRed.WithAlpha(0.5f); }},
      {"where the fog begins", [&] { m_lighting->atmosphere.fogRange = {5, 12}; }},
      {"the light", [&] { Make<Lighting>()->atmosphere = {.sky = kGreen}; }},
      {"the backdrop", [&] { m_camera->backgroundTop = kGreen; }},
      {"the screen's size", [&] { Screen::SetResolution({220, 100}); }},
      {"the camera's viewport", [&] { m_camera->viewport = {{0, 0}, {0.5f, 1}}; }},
      {"the camera off and on again",
       [&] {
         m_camera->SetEnabled(false);
         m_camera->SetEnabled(true);
       }},
      {"a translucent thing's colour", [&] { m_behind->color = kBlue.WithAlpha(0.5f); }},
      {"a translucent thing moves", [&] { m_behind->Object()->SetPosition({0, 0.5f, 1}); }},
      {"a solid goes", [&] { m_front->SetEnabled(false); }},
  };
  for (const auto& [change, make] : changes) {
    Draw();
    Draw();
    Draw();
    ASSERT_EQ(Counted(), std::pair(2, 1)) << "before " << change;
    make();
    Draw();
    const auto [shown, made] = Counted();
    EXPECT_EQ(shown, made) << change << ": drawn over the picture made before it";
    Draw();
    EXPECT_EQ(Counted(), std::pair(1, 1)) << change << ", the frame after";
    Draw();
    EXPECT_EQ(Counted(), std::pair(1, 0)) << change << ", the second frame after";
    EXPECT_EQ(ApartFromUnkept(), 0) << change;
  }
  Screen::SetResolution({200, 100});
}

// The cells that what moves reaches into, joined into few rectangles that overlap nowhere, within the view.
TEST(KeptStillCells, JoinTheCellsThatWhatMovesReachesIntoIntoRectanglesThatOverlapNowhere) {
  const Rect view{{0, 0}, {100, 70}};
  const Rect covered[] = {{{1, 1}, {2, 2}}, {{12, 2}, {3, 3}}, {{2, 12}, {20, 2}}, {{95, 65}, {20, 20}}};
  EXPECT_THAT(KeptStill::Cells(covered, view, 10),
              testing::ElementsAre(Rect{{0, 0}, {20, 10}}, Rect{{0, 10}, {30, 10}}, Rect{{90, 60}, {10, 10}}));
  EXPECT_THAT(KeptStill::Cells({}, view, 10), testing::IsEmpty());
}

TEST(KeptStillMatched, MatchesThePiecesThatStayInTheirOrderPastThoseAddedTakenAwayOrChanged) {
  constexpr size_t kNone = KeptStill::kNone;
  const std::vector<std::string> before = {"", "a", "b", "c", "d", "e"};
  const std::pair<std::vector<std::string>, std::vector<size_t>> cases[] = {
      {before, {kNone, 1, 2, 3, 4, 5}},                                     // what shows a picture never matches
      {{"", "a", "x", "b", "c", "d", "e"}, {kNone, 1, kNone, 2, 3, 4, 5}},  // added
      {{"", "a", "c", "d", "e"}, {kNone, 1, 3, 4, 5}},                      // taken away
      {{"", "a", "x", "c", "y", "e"}, {kNone, 1, kNone, 3, kNone, 5}},      // changed
      {{"e", "d"}, {5, kNone}},                                             // in another order
  };
  for (const auto& [keys, matched] : cases) EXPECT_EQ(KeptStill::Matched(keys, before), matched);
}

// A window whose kind of depth no picture can hold is stood in for by a target that keeps none: each frame is then
// drawn over the kept picture in a second one, whose colour alone the target takes, and which draws over the picture's
// own depth rather than a copy of it.
TEST_F(KeptStillTest, ATargetWhoseDepthCannotBeCopiedTakesTheFrameDrawnOverThePictureInOneOfItsOwn) {
  Screen::EnsureContext();
  TargetOfItsOwn target;
  std::vector<Bitmap> frames;
  std::vector<std::pair<int, int>> counts;
  constexpr float kMoves[] = {-6, -4, 4, 0};
  for (const float x : kMoves) {
    m_moving->Object()->SetPosition({x, 1, -1});
    frames.push_back(target.Drawn());
    counts.push_back(Counted());
  }
  EXPECT_THAT(counts, testing::ElementsAre(std::pair(0, 0), std::pair(1, 1), std::pair(1, 0), std::pair(1, 0)));
  EXPECT_EQ(gpu::Stats().clears, 1) << "the target's own depth, which the screen's clear no longer reaches";
  EXPECT_EQ(gpu::Stats().depthCopies, 0) << "the frame's picture draws over the kept depth itself";
  m_picture = frames.back();
  EXPECT_THAT(At(100, 45), Shows(kRed)) << "the translucent tile behind the red one showed through";
  EXPECT_THAT(At(100, 55), Shows({1, 0.5f, 0.5f})) << "the moving tile over the red one";
  // The first frame was drawn in full, into a target without depth: the others are as a target with depth shows them.
  ExpectAsDrawnInFull(frames, 1, [&](size_t i) { m_moving->Object()->SetPosition({kMoves[i], 1, -1}); });
}

// Over the kept depth, a solid that moved would write its depth into the picture that the next frames start from, and
// moving away it would be hidden by itself: in a target whose depth cannot be copied, a frame with a solid that moved
// is drawn in full, and the picture is kept again once it stops.
TEST_F(KeptStillTest, ATargetWhoseDepthCannotBeCopiedDrawsInFullTheFramesInWhichASolidMoved) {
  Screen::EnsureContext();
  TargetOfItsOwn target;
  // Around (50, 20), clear of all else, so that the target's lack of depth changes none of its pixels.
  const auto far = AddTile(kGreen, {-5, -3, 1});
  constexpr float kDepths[] = {1, 1, 1, 1.5f, 2, 2.5f, 2.5f, 2.5f};
  std::vector<std::pair<int, int>> counts;
  for (size_t i = 0; i < std::size(kDepths); ++i) {
    far->Object()->SetPosition({-5, -3, kDepths[i]});
    m_moving->Object()->SetPosition({-6 + float(i), 1, -1});
    m_picture = target.Drawn();
    counts.push_back(Counted());
    EXPECT_THAT(At(50, 20), Shows(kGreen)) << "frame " << i;
  }
  EXPECT_THAT(counts, testing::ElementsAre(std::pair(0, 0), std::pair(1, 1), std::pair(1, 0), std::pair(0, 0),
                                           std::pair(0, 0), std::pair(0, 0), std::pair(1, 1), std::pair(1, 0)));
}

// A wide, dark radial gradient, whose noise a target rounds by the rows of its pixels as it keeps them.
class DarkGlow final : public Graphic {
 protected:
  void BuildMesh(CanvasMesh& mesh) override {
    mesh.AddBox({Area()},
                {.from = Color(0.2f, 0.1f, 0.3f, 0.7f), .to = Color(0.05f, 0.05f, 0.1f, 0.4f), .radial = true});
  }
};

// Over a still view, the screen's canvases and a picture that another camera films (under the shade, as home's avatar
// is) are drawn from a picture of the view with the canvases kept over it: each frame draws again only the cells that
// the moving tile, the filmed picture and the pieces of the calls that changed cover, as they are and as the picture
// holds them, and the picture takes a piece once it has held still. Text drawn from the atlas and a picture drawn from
// a texture of its own are kept too, each until what it is drawn from changes. What each frame shows is that of
// drawing it all, in 8 bits, from `first` on, drawn by `drawn`.
class KeptOverTest : public KeptStillTest {
 protected:
  // Large enough that the shades take calls of their own, as they do on a screen of any size.
  KeptOverTest() { Screen::SetResolution({800, 400}); }
  ~KeptOverTest() override { Screen::SetResolution({200, 100}); }

  void ExpectTheCallsKept(const std::function<Bitmap()>& drawn, size_t first,
                          const std::function<Bitmap()>& drawnInFull = nullptr) {
    const auto filming = Make<Camera>();
    filming->orthographic = true;
    filming->background = kBlack.WithAlpha(0.5f);
    filming->Object()->SetPosition({-4, 1, -10});
    const auto view = Add<CameraView>({{160, 280}, {120, 80}});
    view->SetCamera(filming);
    const auto shade = Add<Panel>({{0, 0}, {800, 400}});
    shade->SetRaycastTarget(false);
    Add<Panel>({{0, 320}, {800, 80}})->SetFill({kBlack.WithAlpha(0), kBlack.WithAlpha(0.8f)});
    Add<DarkGlow>({{300, 20}, {460, 260}});
    // Large and round, so a call of its own after the shades, which the text does not join.
    const auto badge = Add<Panel>({{20, 20}, {420, 250}});
    badge->SetRadius(8);
    // Drawn from the atlas, with a round panel over it in the same call, and after them a picture from a texture of
    // its own over both.
    const auto text = Add<Text>({{480, 40}, {240, 120}});
    text->SetColor(kGreen);
    const auto dot = Add<Panel>({{500, 60}, {60, 40}});
    dot->SetRadius(6);
    const auto sign = Add<TextureView>({{540, 80}, {140, 90}});
    Color signShown = kRed;
    const auto picture = std::make_shared<Texture>(Bitmap({4, 4}, signShown.WithAlpha(0.5f)));
    sign->SetTexture(picture);
    struct Frame {
      float movingX;
      float shadeAlpha;
      std::pair<int, int> over;  // pictures with the calls kept made or drawn again in part, and frames drawn over one
      float badgeAlpha = 0.5f;
      float movingScale = 1;
      float movingZ = -1;
      const char* text = "ab";
      Color sign = kRed;
      int times = 1;  // drawn that many times, the moving tile a little further each time
      float dotX = 500;
    };
    const Frame kFrames[] = {
        // Drawn in full, then over the view's picture alone as it is made, and over the one of the calls too.
        {-6, 0.85f, {0, 0}},
        {-5, 0.85f, {1, 1}},
        // The moving tile passes under the filmed picture and over the text.
        {-4, 0.85f, {0, 1}},
        // Behind the red tile, which the kept depth hides it behind.
        {0, 0.85f, {0, 1}, 0.5f, 1, 0.5f},
        {-4, 0.85f, {0, 1}},
        {2, 0.85f, {0, 1}},
        // All holds still: the view's picture is made again with the tile, and the one with the calls over it too.
        {2, 0.85f, {1, 1}},
        {2, 0.85f, {0, 1}},
        // The shade changes, which covers it all: that frame is drawn in full, and the next makes the picture again.
        {2, 0.7f, {0, 0}},
        {2, 0.7f, {1, 1}},
        {3, 0.7f, {1, 1}},
        {4, 0.7f, {0, 1}},
        {5, 0.7f, {0, 1}},
        // A call kept changes in a frame where what moves covers most of the view, which is drawn in full; the frames
        // after draw it again within its cells, as the picture holds it and as it is, until it has held still.
        {4.5f, 0.7f, {0, 0}, 0.3f, 12},
        {5, 0.7f, {0, 1}, 0.3f},
        {4.5f, 0.7f, {0, 8}, 0.3f, 1, -1, "ab", kRed, 8},
        {4, 0.7f, {1, 1}, 0.3f},
        // The text changes between calls that stay: it is drawn again within its cells with what lies over it.
        {4.5f, 0.7f, {0, 1}, 0.3f, 1, -1, "ac"},
        {4, 0.7f, {0, 9}, 0.3f, 1, -1, "ac", kRed, 9},
        {4.5f, 0.7f, {1, 1}, 0.3f, 1, -1, "ac", kRed, 1, 500},
        // So does the texture's picture, whose pixels change where nothing else does.
        {4, 0.7f, {0, 1}, 0.3f, 1, -1, "ac", kBlue},
        {4.5f, 0.7f, {0, 1}, 0.3f, 1, -1, "ac", kBlue},
        // A piece that moves is drawn again where it was as well as where it is, until the picture takes it there
        // with the texture's picture, which has held still long enough.
        {4, 0.7f, {0, 1}, 0.3f, 1, -1, "ac", kBlue, 1, 620},
        {4.5f, 0.7f, {1, 9}, 0.3f, 1, -1, "ac", kBlue, 9, 620},
        {4, 0.7f, {0, 1}, 0.3f, 1, -1, "ac", kBlue, 1, 620},
    };
    const auto set = [&](const Frame& frame, int time) {
      m_moving->Object()->SetPosition({frame.movingX + 0.1f * float(time), 1, frame.movingZ});
      m_moving->Object()->SetLocalScale(frame.movingScale);
      shade->SetFill({kBlack.WithAlpha(frame.shadeAlpha), kBlack.WithAlpha(0)});
      badge->SetFill({kWhite.WithAlpha(frame.badgeAlpha)});
      text->SetText(frame.text);
      dot->Rectangle()->SetOffsets({frame.dotX, 60}, {frame.dotX + 60, 100});
      if (frame.sign != std::exchange(signShown, frame.sign))
        picture->SetPixels(Bitmap({4, 4}, frame.sign.WithAlpha(0.5f)));
      Step();
    };
    std::vector<Bitmap> frames;
    std::vector<std::pair<const Frame*, int>> drawnFrom;
    std::vector<std::pair<int, int>> counts;
    std::pair<int, int> before{gpu::Stats().overKept, gpu::Stats().keptOverShown};
    const int copiesDrawn = gpu::Stats().copiesDrawn;
    bool restedBefore = false;
    for (const Frame& frame : kFrames) {
      for (int time = 0; time < frame.times; ++time) {
        set(frame, time);
        const std::array counted{gpu::Stats().overKept, gpu::Stats().stillKept, gpu::Stats().keptOverShown,
                                 gpu::Stats().copiesWaited};
        frames.push_back(drawn());
        drawnFrom.emplace_back(&frame, time);
        // In a frame over both pictures as they were, after another, the filmed picture is sent before the view: its
        // copies wait for it once, and for what moves with it.
        const bool rested = gpu::Stats().overKept == counted[0] && gpu::Stats().stillKept == counted[1] &&
                            gpu::Stats().keptOverShown == counted[2] + 1;
        if (rested && restedBefore)
          EXPECT_LE(gpu::Stats().copiesWaited - counted[3], 1) << "copies that waited, row " << (&frame - kFrames);
        restedBefore = rested;
      }
      const std::pair now{gpu::Stats().overKept, gpu::Stats().keptOverShown};
      counts.emplace_back(now.first - before.first, now.second - before.second);
      before = now;
    }
    for (size_t i = 0; i < std::size(kFrames); ++i) {
      EXPECT_EQ(counts[i], kFrames[i].over) << "row " << i;
    }
    // A software driver draws a copy at many times the cost of copying the pixels as they lie.
    EXPECT_EQ(gpu::Stats().copiesDrawn, copiesDrawn) << "the pictures' cells copied by drawing them";
    m_picture = frames.back();
    EXPECT_THAT(At(560, 240), testing::Not(Shows(kBlack))) << "the moving tile under the shade";
    ExpectAsDrawnInFull(frames, first, [&](size_t i) { set(*drawnFrom[i].first, drawnFrom[i].second); }, drawnInFull);
  }
};

TEST_F(KeptOverTest, TheCallsOverAStillViewAreKeptWithItsPictureAndOnlyWhatMovesOrChangedIsDrawnAgainUnderThem) {
  ExpectTheCallsKept(
      [&] {
        Draw();
        return m_picture;
      },
      0);
}

// In a target whose depth takes no copy, what moves is drawn over the kept depth in the frame's own picture, whose
// colour the target takes only in the cells that it covers.
TEST_F(KeptOverTest, ATargetWhoseDepthCannotBeCopiedTakesOnlyTheCellsOfWhatMovesFromTheFramesOwnPicture) {
  Screen::EnsureContext();
  TargetOfItsOwn target;
  // The first frame was drawn in full, into a target without depth: the others are as a target with depth shows them.
  ExpectTheCallsKept([&] { return target.Drawn(); }, 1);
}

// A window on a software driver keeps its rows from the top, and so rounds the edges and gradients of what is drawn
// into it otherwise than a picture upright does: its pictures are drawn upside down too, and each frame is that of
// drawing it all into the window.
TEST_F(KeptOverTest, ATargetWithItsRowsFromTheTopTakesFromPicturesDrawnAsItIs) {
  Screen::EnsureContext();
  TargetOfItsOwn target(true), withDepth(true, true);
  // The first frame was drawn in full, into a target without depth: the others are as a target with depth shows them.
  ExpectTheCallsKept([&] { return target.Drawn(); }, 1, [&] { return withDepth.Drawn(); });
}

// One with its rows from the top whose depth a picture can hold takes the view's picture and its depth by a copy, and
// each frame is still that of drawing it all there.
TEST_F(KeptOverTest, ATargetWithItsRowsFromTheTopAndADepthToCopyTakesFromPicturesDrawnAsItIs) {
  Screen::EnsureContext();
  TargetOfItsOwn target(true, true);
  ExpectTheCallsKept([&] { return target.Drawn(); }, 0, [&] { return target.Drawn(); });
}

// The pictures kept upside down for such a target are turned back onto one that keeps its rows from the bottom, a
// screenshot taken between its frames: each pixel is within a level of the frame drawn in full there, where only the
// edges and gradients are rounded otherwise.
TEST_F(KeptOverTest, PicturesKeptUpsideDownAreTurnedBackOntoATargetThatIsNot) {
  Screen::EnsureContext();
  Add<Panel>({{0, 0}, {800, 400}})->SetFill({kBlack.WithAlpha(0.6f), kBlack.WithAlpha(0)});
  const auto text = Add<Text>({{480, 40}, {240, 120}});
  text->SetText("ab");
  text->SetColor(kGreen);
  TargetOfItsOwn target(true);
  const auto place = [&](float x) {
    m_moving->Object()->SetPosition({x, 1, -1});
    Step();
  };
  for (const float x : {-6.f, -5.f, -4.f}) {
    place(x);
    target.Drawn();
  }
  const int shown = gpu::Stats().keptOverShown;
  place(-3.5f);
  Draw();
  ASSERT_EQ(gpu::Stats().keptOverShown, shown + 1) << "drawn over the pictures kept for the other target";
  const Bitmap kept = m_picture;
  m_camera->keepStill = false;
  Draw();
  int apart = 0;
  for (size_t i = 0; i < kept.Pixels().size(); ++i) {
    const Pixel a = kept.Pixels()[i], b = m_picture.Pixels()[i];
    apart += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 1;
  }
  EXPECT_EQ(apart, 0);
}

// The picture of the calls kept over the view, where it is first made in a screenshot between the frames of a target
// with its rows from the top, is drawn as the view's picture for that target is: the frames after are each that of
// drawing it all there.
TEST_F(KeptOverTest, ThePictureOfTheCallsFirstMadeInAScreenshotKeepsTheRowsOfTheViewsPicture) {
  Screen::EnsureContext();
  Add<Panel>({{0, 0}, {800, 400}})->SetFill({kBlack.WithAlpha(0.6f), kBlack.WithAlpha(0)});
  Add<DarkGlow>({{300, 20}, {460, 260}});
  TargetOfItsOwn target(true), withDepth(true, true);
  const auto place = [&](float x, float scale) {
    m_moving->Object()->SetPosition({x, 1, -1});
    m_moving->Object()->SetLocalScale(scale);
    Step();
  };
  place(-6, 1);
  target.Drawn();
  // The view's picture is made; what moves covers most of it, so nothing is kept over it yet.
  place(-5, 12);
  target.Drawn();
  const int made = gpu::Stats().overKept;
  place(-4, 1);
  Draw();
  ASSERT_EQ(gpu::Stats().overKept, made + 1) << "the calls' picture made in the screenshot";
  const std::vector<float> xs{-3.5f, -3, -2.5f};
  std::vector<Bitmap> frames;
  const int shown = gpu::Stats().keptOverShown;
  for (const float x : xs) {
    place(x, 1);
    frames.push_back(target.Drawn());
  }
  ASSERT_EQ(gpu::Stats().keptOverShown, shown + int(xs.size()));
  ExpectAsDrawnInFull(frames, 0, [&](size_t i) { place(xs[i], 1); }, [&] { return withDepth.Drawn(); });
}

// The calls after those kept draw from the atlas, which starts again as they are drawn where building them filled it:
// in that frame none of them is taken before the view draws, as each would then draw from what the atlas held no more.
TEST_F(KeptOverTest, AFrameWhoseCanvasesFillTheAtlasDrawsThemAfterAStillViewAsAlways) {
  Add<Panel>({{0, 0}, {800, 400}})->SetFill({kBlack.WithAlpha(0.5f)});
  CanvasAtlas& atlas = CanvasAtlas::Shared();
  Step(120);
  atlas.StartAgainAtFirstSide();  // empty and small, whatever the tests before left in it, so that it can grow
  constexpr int kTile = 250;      // with its edges 252 pixels
  // As many as the atlas holds at its size.
  const auto tiles = [&](Color color, float left) {
    const int count = atlas.Side() / (kTile + 4) * (atlas.Side() / (kTile + 4));
    std::vector<Ref<Image>> shown;
    for (int i = 0; i < count; ++i) {
      const auto paint = [color](Vec2i pixels) { return Bitmap(pixels, color); };
      shown.push_back(Add<Image>({{left + float(i), 0}, {kTile, kTile}}));
      shown.back()->SetSprite(std::make_shared<Sprite>("tile", Vec2(kTile), paint));
    }
    return shown;
  };
  tiles(kRed, 0);  // filled at once, so it grows
  for (const float x : {-6.f, -5.f, -4.f, -3.5f}) {
    m_moving->Object()->SetPosition({x, 1, -1});
    Step();
    Draw();
  }
  const int shown = gpu::Stats().keptOverShown;
  ASSERT_GT(shown, 0);
  EXPECT_THAT(At(150, 40), Shows(kRed));
  Step(120);  // long after the atlas started, so that it starts again once it is full rather than grow
  const int generation = atlas.Generation();
  const auto green = tiles(kGreen, 500);
  m_moving->Object()->SetPosition({-3, 1, -1});
  Step();
  Draw();
  ASSERT_NE(atlas.Generation(), generation);
  EXPECT_THAT(At(150, 40), Shows(kRed));
  EXPECT_THAT(At(650, 40), Shows(kGreen));
  // Once they are gone, it holds what is left again, and the frames are drawn over the view.
  const int full = gpu::Stats().keptOverShown;
  for (const Ref<Image>& tile : green) tile->SetActive(false);
  for (const float x : {-2.f, -1.f, 0.f}) {
    m_moving->Object()->SetPosition({x, 1, -1});
    Step();
    Draw();
    EXPECT_THAT(At(150, 40), Shows(kRed));
    EXPECT_THAT(At(650, 40), testing::Not(Shows(kGreen)));
  }
  EXPECT_GT(gpu::Stats().keptOverShown, full);
}

// In a target whose depth takes no copy, the frame's own picture holds the view's colour between frames, where only
// what moved was drawn: while a speck moves on across the edges of the cells, the translucent tile under it, drawn
// before it, moves and stops, so that the view's picture is made again without it and again with it where it stopped,
// and the window is made smaller for a few frames and then as it was. No frame shows the view as it was before.
TEST_F(KeptOverTest, TheFramesOwnPictureNeverShowsTheViewAsItWasBeforeItsPictureWasMadeAgain) {
  Screen::EnsureContext();
  Add<Panel>({{0, 0}, {800, 400}})->SetFill({kBlack.WithAlpha(0.6f), kBlack.WithAlpha(0)});
  const Vec2i large = Screen::Size(), small{640, 320};
  Screen::SetResolution(small);
  TargetOfItsOwn smaller;
  Screen::SetResolution(large);
  TargetOfItsOwn target;
  constexpr float kBehind[] = {0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  const auto smallAt = [](size_t i) { return i >= 13 && i < 16; };
  const auto at = [&](size_t i) {
    Screen::SetResolution(smallAt(i) ? small : large);
    m_moving->Object()->SetPosition({-1.5f + 0.3f * float(i), 1, -1});
    m_behind->Object()->SetPosition({kBehind[i], 0, 1});
    Step();
  };
  std::vector<Bitmap> frames;
  std::vector<int> made, over;
  for (size_t i = 0; i < std::size(kBehind); ++i) {
    at(i);
    const int stillKept = gpu::Stats().stillKept, shown = gpu::Stats().keptOverShown;
    frames.push_back((smallAt(i) ? smaller : target).Drawn());
    made.push_back(gpu::Stats().stillKept - stillKept);
    over.push_back(gpu::Stats().keptOverShown - shown);
  }
  // The first frame at each size is drawn in full, and the next makes the view's picture.
  EXPECT_THAT(made, testing::ElementsAre(0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0));
  EXPECT_THAT(over, testing::ElementsAre(0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1));
  // Those drawn in full went into a target without depth: the others are as a target with depth shows them.
  m_camera->keepStill = false;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (over[i] == 0) continue;
    at(i);
    Draw();
    EXPECT_TRUE(std::ranges::equal(frames[i].Pixels(), m_picture.Pixels())) << "frame " << i;
  }
}

// A call drawn again within each cell that it reaches costs a draw for each: over a view whose cells would take too
// many, only the calls before the first that draws from the atlas or a texture are kept, as in a window, and the rest
// are drawn whole, once each, while the number of calls changes back and forth.
TEST_F(KeptOverTest, ManyCallsOverManyCellsAreDrawnWholeOnceEach) {
  // Two filmed pictures apart from each other and from the moving tile, so three rectangles of cells.
  const auto filming = Make<Camera>();
  filming->orthographic = true;
  filming->background = kBlack.WithAlpha(0.5f);
  filming->Object()->SetPosition({-4, 1, -10});
  for (const Vec2& corner : {Vec2(20, 300), Vec2(700, 20)}) Add<CameraView>({corner, {60, 60}})->SetCamera(filming);
  Add<Panel>({{0, 0}, {800, 400}})->SetFill({kBlack.WithAlpha(0.5f)});
  // Each of its own texture, so a call of its own, over all that the moving tile crosses.
  constexpr int kPictures = 100;
  for (int i = 0; i < kPictures; ++i) {
    Add<TextureView>({{0, 0}, {800, 400}})
        ->SetTexture(std::make_shared<Texture>(Bitmap({2, 2}, kWhite.WithAlpha(0.004f))));
  }
  // And one more call in every other frame, so that their number changes back and forth.
  const auto blinking = Add<TextureView>({{0, 0}, {800, 400}});
  blinking->SetTexture(std::make_shared<Texture>(Bitmap({2, 2}, kWhite.WithAlpha(0.004f))));
  const auto at = [&](size_t i) {
    m_moving->Object()->SetPosition({-6 + 0.5f * float(i), 1, -1});
    blinking->SetActive(i % 2 == 0);
  };
  std::vector<Bitmap> frames;
  for (size_t i = 0; i < 12; ++i) {
    at(i);
    Step();
    const int shown = gpu::Stats().keptOverShown;
    Draw();
    frames.push_back(m_picture);
    EXPECT_LT(gpu::Stats().drawCalls, kPictures + 20) << "each picture's call drawn again in each of the cells";
    if (i >= 2) EXPECT_GT(gpu::Stats().keptOverShown, shown) << "frame " << i << " drawn in full";
  }
  ExpectAsDrawnInFull(frames, 0, at);
}

// Where the picture would not be the camera's own or not each pixel's, or something after the solids writes depth
// that the next frame would find, every frame is drawn in full.
TEST_F(KeptStillTest, AViewIsDrawnInFullWhereItsSolidsCannotBeKept) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"several samples a pixel", [&] { Screen::SetAntiAliasing(4); }},
      {"a camera that keeps what lay in its view", [&] { m_camera->clear = CameraClear::Depth; }},
      {"a solid drawn among the translucent things",
       [&] {
         const auto material = std::make_shared<Material>();
         material->queueOffset = kTranslucentQueue - kSolidQueue;
         AddTile(kWhite, {8, -2, 0})->SetMaterial(material);
       }},
  };
  for (const auto& [why, make] : cases) {
    make();
    for (int frame = 0; frame < 3; ++frame) {
      Draw();
      EXPECT_EQ(Counted(), std::pair(0, 0)) << why;
    }
    EXPECT_EQ(ApartFromUnkept(), 0) << why;
    Screen::SetAntiAliasing(1);
    m_camera->clear = CameraClear::Color;
  }
}

}  // namespace
}  // namespace quellin
