#include <GLES3/gl3.h>

#include "engine/assets/template.h"
#include "engine/base/finally.h"
#include "engine/base/sanitizer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_view.h"
#include "engine/render/3d/flats.h"
#include "engine/render/3d/lighting.h"
#include "engine/render/3d/material.h"
#include "engine/render/3d/particles.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "tests/support/canvas_test.h"
#include "tests/support/client_process.h"
#include "tests/support/near.h"
#include "tests/support/solids.h"

namespace quellin {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

// The origin is at pixel (100, 50), and a unit is 10 pixels.
class SolidDrawingTest : public CanvasTest {
 protected:
  SolidDrawingTest() {
    m_camera->orthographic = true;
    m_camera->background = kBlack;
    m_camera->Object()->SetPosition({0, 0, -10});
  }

  Ref<MeshRenderer> AddTile(Color color, Vec3 position) {
    const auto tile = AddSolid(m_tile, position);
    tile->color = color;
    return tile;
  }

  // A red I around (150, 50).
  Ref<TextMesh> AddRedI() {
    const auto text = Make<TextMesh>();
    text->Object()->SetPosition({5, 0, 0});
    text->Object()->SetLocalScale(40);
    text->SetText("I");
    text->SetColor(kRed);
    return text;
  }

  // Over the left of a static wall across the view, whose mesh gives up its data once it is on the device, where only
  // the lamp lights it.
  Ref<PointLight> AddRedLampOnAStaticWall() {
    Make<Lighting>()->atmosphere = {.key = kBlack, .sky = kBlack, .ground = kBlack, .rim = kBlack};
    const auto wall = AddSolid(MeshFrom(R"({"shape": "Quad", "size": 20})"));
    wall->GetMesh()->MakeUnreadable();
    wall->isStatic = true;
    const auto lamp = Make<PointLight>();
    lamp->Object()->SetPosition({-5, 0, -0.5f});
    lamp->color = kRed;
    return lamp;
  }

  // Looking down at 30 degrees, with the key light's highlight straight up from a floor and a faint lamp that reaches
  // all, the solids look the same lit once for their vertices as on each pixel. Either half of the screen shows what
  // the rim and the key add.
  void ExpectLitOnceAsOnEachPixel(Color rim, std::vector<Ref<MeshRenderer>> solids, std::array<const char*, 2> shown) {
    m_camera->Object()->SetPosition({0, 5, -8.66f});
    m_camera->Object()->SetEuler({30, 0, 0});
    const auto lighting = Make<Lighting>();
    const auto lamp = Make<PointLight>();
    lamp->Object()->SetPosition({0, 3, -2});
    lamp->color = {0.1f, 0.1f, 0.1f};
    lamp->range = 20;
    const Atmosphere shining{
        .keyDirection = {0, -0.5f, -0.866f}, .key = {0.3f, 0.3f, 0.3f}, .sky = kBlack, .ground = kBlack, .rim = rim};
    const auto look = [&](const Atmosphere& atmosphere, bool isStatic) {
      lighting->atmosphere = atmosphere;
      for (const auto& solid : solids) solid->isStatic = isStatic;
      Draw();
      return m_picture;
    };
    // How many pixels of each half of the screen are more than that many levels apart.
    const auto apart = [](const Bitmap& one, const Bitmap& other, int levels) {
      std::array<int, 2> count{};
      for (int y = 0; y < one.Size().y; ++y) {
        for (int x = 0; x < one.Size().x; ++x) {
          const Pixel a = one.At(x, y), b = other.At(x, y);
          const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
          count[x >= one.Size().x / 2] += most > levels;
        }
      }
      return count;
    };

    Atmosphere dull = shining;
    dull.key = dull.rim = kBlack;
    const Bitmap perPixel = look(shining, false);
    const auto [left, right] = apart(perPixel, look(dull, false), 20);
    ASSERT_GT(left, 200) << shown[0];
    ASSERT_GT(right, 200) << shown[1];
    EXPECT_THAT(apart(perPixel, look(shining, true), 2), testing::ElementsAre(0, 0));
  }

  Ref<Camera> m_camera = Make<Camera>();
  std::shared_ptr<Mesh> m_tile = MeshFrom(R"({"shape": "Quad", "size": 2, "glow": 1})");
};

TEST_F(SolidDrawingTest, SolidsHideWhatIsBehindAndTranslucentOnesBlendFromTheBack) {
  AddTile(kRed.WithAlpha(0.5f), {0, 0, 0});
  AddTile(kGreen.WithAlpha(0.5f), {0, 0, 1});
  AddTile(kBlue, {0, 0, 2});
  AddTile(kWhite, {0, 0, 3});
  AddTile(kGreen, {4, 0, 0})->Object()->SetLocalScale({-1, 1, 1});
  AddTile(kGreen, {-4, 0, 0})->Object()->SetEuler({0, 180, 0});
  Draw();
  EXPECT_THAT(At(100, 50), Shows({0.5f, 0.25f, 0.25f}));
  EXPECT_THAT(At(140, 50), Shows(kGreen)) << "a mirrored object keeps its front";
  EXPECT_THAT(At(60, 50), Shows(kBlack)) << "a back is not drawn";
}

// A software driver clears as a pass over every pixel, so the screen is cleared only where the first camera leaves
// pixels that it does not clear itself.
TEST_F(SolidDrawingTest, TheScreenIsClearedOnlyWhereTheFirstCameraLeavesItsPixels) {
  AddTile(kRed, {0, 0, 0});
  const Color nothing = Color::FromRgb(0x0B0E1C);
  const struct {
    const char* what;
    CameraClear clear;
    Rect viewport;
    int clears;
    Color left, right;
  } cases[] = {
      {"the whole screen, cleared", CameraClear::Color, {{0, 0}, {1, 1}}, 2, kBlack, kBlack},
      // After the whole screen, whose black its last column would still show.
      {"all but the last column", CameraClear::Color, {{0, 0}, {0.995f, 1}}, 4, kBlack, nothing},
      {"the left half", CameraClear::Color, {{0, 0}, {0.5f, 1}}, 4, kBlack, nothing},
      {"the right half", CameraClear::Color, {{0.5f, 0}, {0.5f, 1}}, 4, nothing, kBlack},
      {"the depth alone", CameraClear::Depth, {{0, 0}, {1, 1}}, 3, nothing, nothing},
  };
  for (const auto& [what, clear, viewport, clears, left, right] : cases) {
    m_camera->clear = clear;
    m_camera->viewport = viewport;
    Draw();
    Draw();  // the first also clears the smoothed picture that it makes
    EXPECT_EQ(gpu::Stats().clears, clears) << what;
    EXPECT_THAT(At(2, 2), Shows(left)) << what;
    EXPECT_THAT(At(199, 97), Shows(right)) << what;
    if (viewport.size.x == 1) EXPECT_THAT(At(100, 50), Shows(kRed)) << what;
  }
}

// A room's middle is nearer than what stands at its walls, yet it hides none of it, so that drawn first, every pixel of
// its walls would be shaded and then covered again. Drawn after, the depth test lets it through only where nothing is;
// where a tile lies right on the wall, at the same depth, the one drawn last shows.
TEST_F(SolidDrawingTest, ARoomRoundTheEyeIsDrawnAfterTheSolidsInIt) {
  AddSolid(MeshFrom(R"({"shapes": [
      {"shape": "Quad", "size": 20, "glow": 1, "color": "#0000FF", "position": [0, 0, 1]},
      {"shape": "Quad", "size": 20, "glow": 1, "color": "#0000FF", "position": [0, 0, -20]}]})"));
  AddTile(kRed, {0, 0, 1});
  AddTile(kGreen, {4, 0, 0.5f});
  Draw();
  EXPECT_THAT(At(100, 50), Shows(kBlue)) << "the room after the tile on its wall";
  EXPECT_THAT(At(140, 50), Shows(kGreen)) << "a tile before the wall";
  EXPECT_THAT(At(60, 50), Shows(kBlue));
}

TEST_F(SolidDrawingTest, ARendererCanLeaveOutTheShadowsOfItsMesh) {
  AddTile(kWhite, {0, 0, 1})->Object()->SetLocalScale({4, 1, 1});
  const auto figure = AddSolid(MeshFrom(R"({"shapes": [
      {"shape": "Quad", "size": [1, 1, 1], "glow": 1, "color": "#FF0000", "position": [-3, 0, 0]},
      {"shape": "Shadow", "size": [2, 1, 2], "rotation": [-90, 0, 0], "position": [2, 0, 0]}]})"));
  Draw();
  EXPECT_THAT(At(120, 50), testing::Not(Shows(kWhite))) << "the shadow darkens the tile behind";
  figure->castShadows = false;
  Draw();
  EXPECT_THAT(At(120, 50), Shows(kWhite));
  EXPECT_THAT(At(70, 50), Shows(kRed)) << "the rest of the mesh stays";
}

TEST_F(SolidDrawingTest, ACameraDrawsIntoEachFormatThatTheDeviceCanDrawInto) {
  AddTile(kRed, {0, 0, 0});
  EXPECT_TRUE(RenderTexture::CanRender(RenderFormat::ARGB32));
  EXPECT_FALSE(RenderTexture::CanRender(RenderFormat::RGB9E5));
  for (const RenderFormat format :
       {RenderFormat::ARGB32, RenderFormat::ARGB4444, RenderFormat::RGB565, RenderFormat::ARGBHalf}) {
    if (!RenderTexture::CanRender(format)) continue;
    m_camera->target = std::make_shared<RenderTexture>(Vec2i(200, 100), 1, format);
    Draw();
    const Bitmap picture = m_camera->target->ReadPixels();
    EXPECT_THAT(picture.At(100, 50).ToColor(), Shows(kRed, 9)) << EnumName(format);
    EXPECT_THAT(picture.At(10, 10).ToColor(), Shows(kBlack, 9)) << EnumName(format);
  }
}

// A camera's gradient runs from its background at the bottom to its top colour, and takes the place of whatever a
// camera before it drew in its viewport, translucent parts included, which a picture filmed for a canvas keeps.
TEST_F(SolidDrawingTest, ACamerasGradientTakesThePlaceOfWhatLayInItsViewport) {
  const auto target = std::make_shared<RenderTexture>(Vec2i(200, 100));
  m_camera->background = kRed;
  m_camera->target = target;
  const auto over = Make<Camera>();
  over->depth = 1;
  over->viewport = {{0.5f, 0}, {0.5f, 1}};
  over->background = kBlue.WithAlpha(0.5f);
  over->backgroundTop = kGreen.WithAlpha(0.5f);
  over->target = target;
  Draw();
  const Bitmap picture = target->ReadPixels();  // its rows from the top
  const struct {
    Vec2i pixel;
    Color shows;
  } cases[] = {{{150, 98}, kBlue.WithAlpha(0.5f)}, {{150, 1}, kGreen.WithAlpha(0.5f)}, {{50, 50}, kRed}};
  for (const auto& [pixel, shows] : cases) {
    const Color color = picture.At(pixel.x, pixel.y).ToColor();
    EXPECT_THAT(color, Shows(shows, 6)) << pixel.x << ", " << pixel.y;
    EXPECT_NEAR(color.a, shows.a, 0.02f) << pixel.x << ", " << pixel.y;
  }
}

// Smoothing blends the pixels that a slanted edge crosses with what lies behind; without it each pixel is one or the
// other. The screen's canvases are drawn after it, as they are.
TEST_F(SolidDrawingTest, AntiAliasingBlendsTheEdgesOfWhatACameraDraws) {
  AddTile(kWhite, {0, 0, 0})->Object()->SetEuler({0, 0, 30});
  Add<Image>({{150, 20}, {30, 30}})->SetColor(kGreen);
  const int device = Screen::AntiAliasing();
  const Finally restore([device] { Screen::SetAntiAliasing(device); });
  const auto blended = [&](int samples) {
    Screen::SetAntiAliasing(samples);
    Draw();
    int count = 0;
    for (int y = 30; y < 70; ++y) {
      for (int x = 80; x < 120; ++x) {
        const float grey = At(x, y).r;
        EXPECT_NEAR(At(x, y).g, grey, 0.02f) << x << ", " << y;
        count += grey > 0.05f && grey < 0.95f;
      }
    }
    EXPECT_THAT(At(165, 35), Shows(kGreen)) << samples << " samples";
    EXPECT_THAT(At(100, 50), Shows(kWhite)) << samples << " samples";
    return count;
  };
  EXPECT_EQ(blended(1), 0);
  // The tile's outline is about 80 pixels long.
  EXPECT_GT(blended(4), 40);
}

// A software driver keeps each triangle that it is sent, with the inputs of its pixels, until the frame is drawn. Sent
// in batches, a frame of 300,000 grew the process by 21 MB instead of 107, and looks the same.
TEST_F(SolidDrawingTest, AFrameOfManyTrianglesIsDrawnWithoutHoldingThemAll) {
  AddTile(kGreen, {0, 0, 1});
  Draw();  // the shaders compiled, the target made
  MeshData data = m_tile->Data();
  const std::vector<uint32_t> quad = data.subMeshes.at(0).indices;
  for (int copy = 1; copy < 1'000; ++copy) data.Indices().insert(data.Indices().end(), quad.begin(), quad.end());
  const auto many = std::make_shared<Mesh>(std::move(data));
  for (int solid = 0; solid < 150; ++solid) AddSolid(many)->color = kRed;
  [[maybe_unused]] const size_t before = ResidentBytes();  // not checked under the sanitizers
  Draw();
  EXPECT_THAT(At(100, 50), Shows(kRed));
  EXPECT_THAT(At(60, 50), Shows(kBlack));
#if !QUELLIN_ADDRESS_SANITIZER  // whose quarantine keeps what is freed
  // Signed, for the process may also shrink meanwhile, as when the kernel takes back pages of its code.
  EXPECT_LT(int64_t(ResidentBytes()) - int64_t(before), 40 << 20);
#endif
}

TEST_F(SolidDrawingTest, WhatTheCameraCannotSeeIsNotDrawn) {
  const auto seen = AddTile(kRed, {10.5f, 0, 0}), outside = AddTile(kRed, {11.5f, 0, 0}),
             masked = AddTile(kRed, {0, 0, 0});
  masked->Object()->SetLayer(Layers::kUi);
  m_camera->layers.FromValue(ParseJson(R"(["all", "-UI"])"));
  EXPECT_TRUE(seen->IsVisible());
  EXPECT_FALSE(outside->IsVisible() || masked->IsVisible());
  Draw();
  const int calls = gpu::Stats().drawCalls;
  seen->SetEnabled(false);
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, calls - 1);
  outside->SetEnabled(false);
  masked->SetEnabled(false);
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, calls - 1);
}

TEST_F(SolidDrawingTest, OverridesAndOwnMaterialsChangeOneRendererOnly) {
  Bitmap stripes({2, 1}, kRed);
  stripes.At(1, 0) = Pixel::From(kGreen);
  const auto material = std::make_shared<Material>();
  material->SetTexture(std::make_shared<Texture>(stripes, Sampling{.repeat = true, .smooth = false, .mipmaps = false}));
  const auto plain = AddTile(kWhite, {-4, 0, 0}), shifted = AddTile(kWhite, {0, 0, 0}),
             dark = AddTile(kWhite, {4, 0, 0});
  for (const auto& tile : {plain, shifted, dark}) tile->SetMaterial(material);
  shifted->Overrides().Set(MaterialKey::kTextureRect, Vec4(1, 1, 0.5f, 0));
  dark->OwnMaterial().SetColor({0.5f, 0.5f, 0.5f});
  Draw();
  EXPECT_THAT(At(55, 50), Shows(kRed));
  EXPECT_THAT(At(95, 50), Shows(kGreen));
  EXPECT_THAT(At(135, 50), Shows({0.5f, 0, 0}));
}

// A template's pictures, hidden parts' too, are painted and sent to the device before its copies are first drawn, so
// that the frame that first shows them paints none: a table's cards show first at its first deal.
TEST_F(SolidDrawingTest, TheTexturesOfAHiddenTreeReachTheDeviceBeforeItIsFirstDrawn) {
  int painted = 0;
  const auto paint = [&painted] {
    ++painted;
    return Bitmap({1, 1}, kGreen);
  };
  const auto material = std::make_shared<Material>();
  material->SetTexture(std::make_shared<Texture>(Vec2i(1), paint, Sampling{.smooth = false, .mipmaps = false}));
  const Ref<SceneObject> root = SceneObject::Create("Cards");
  const auto face = AddSolid(m_tile, Vec3(0), SceneObject::Create("Face", root));
  face->SetMaterial(material);
  face->Object()->SetActive(false);
  SendTexturesToDevice(*root);
  EXPECT_EQ(painted, 1);
  face->Object()->SetActive(true);
  Draw();
  EXPECT_EQ(painted, 1) << "the first draw painted the picture again";
  EXPECT_THAT(At(100, 50), Shows(kGreen));
}

TEST_F(SolidDrawingTest, LampsLightOnlyWhatIsInRange) {
  Make<Lighting>()->atmosphere = {.key = kBlack, .sky = kBlack, .ground = kBlack, .rim = kBlack};
  AddSolid(MeshFrom(R"({"shape": "Quad", "size": 20})"));
  const auto lamp = Make<PointLight>();
  lamp->Object()->SetPosition({-5, 0, -0.5f});
  lamp->color = kRed;
  Draw();
  EXPECT_THAT(At(50, 50), Shows(kRed, 15));
  EXPECT_THAT(At(110, 50), Shows(kBlack));
}

TEST_F(SolidDrawingTest, AStaticMeshLitOnceForItsVerticesShowsTheLampsPoolsAsEachPixelWouldAndFollowsALamp) {
  Make<Lighting>()->atmosphere = {.key = kBlack, .sky = kBlack, .ground = kBlack, .rim = kBlack};
  // Two triangles much bigger than the pools, which light at their corners alone would miss.
  const auto wall = AddSolid(MeshFrom(R"({"shape": "Quad", "size": 20})"));
  const auto warm = Make<PointLight>(), cool = Make<PointLight>();
  warm->color = {1, 0.6f, 0.2f};
  warm->range = 4;
  cool->Object()->SetPosition({3, 1, -1.5f});
  cool->color = {0.3f, 0.4f, 1};
  cool->range = 3;
  // Across both pools, their edges and the dark between them.
  constexpr std::array<std::pair<int, int>, 10> kSamples{
      {{60, 50}, {75, 50}, {85, 62}, {45, 38}, {30, 50}, {100, 55}, {130, 60}, {142, 52}, {120, 72}, {155, 66}}};
  const auto look = [&](bool isStatic) {
    wall->isStatic = isStatic;
    Draw();
    std::vector<Color> seen;
    for (const auto [x, y] : kSamples) seen.push_back(At(x, y));
    return std::pair(seen, gpu::Stats().triangles);
  };

  for (const Vec3& place : {Vec3(-4, 0, -1), Vec3(-1, -2, -0.6f)}) {
    warm->Object()->SetPosition(place);
    const auto [perPixel, triangles] = look(false);
    ASSERT_THAT(At(100 + int(place.x * 10), 50 + int(place.y * 10)), Not(Shows(kBlack, 60)));
    std::vector<testing::Matcher<Color>> same;
    for (const Color color : perPixel) same.push_back(Shows(color, 2));
    const auto [baked, bakedTriangles] = look(true);
    EXPECT_THAT(baked, testing::ElementsAreArray(same)) << "the warm lamp at " << place.x << ", " << place.y;
    EXPECT_GT(bakedTriangles, triangles) << "the lamps' light is worked out where the triangles are split";
  }
}

// Lit once, a static mesh is drawn in parts by what shines on them: the highlight on a glossy floor, the rim on a wall
// turned from the eye, neither on a glowing tile. Each looks as it does lit on each pixel.
TEST_F(SolidDrawingTest, AStaticMeshKeepsItsRimAndHighlightWhereTheyShine) {
  const auto room = AddSolid(MeshFrom(R"({"shapes": [
      {"shape": "Box", "size": [6, 0.1, 6], "position": [-4, 0, 0], "color": "#404040", "gloss": 1},
      {"shape": "Box", "size": [4, 4, 0.1], "rotation": [0, -60, 0], "position": [4, 1, 0], "color": "#404040"},
      {"shape": "Box", "size": [1, 1, 0.1], "position": [0, 2, 0], "color": "#00FF00", "glow": 1}]})"));
  ExpectLitOnceAsOnEachPixel({0.6f, 0.6f, 0.6f}, {room}, {"the highlight on the floor", "the rim on the wall"});
  EXPECT_THAT(At(100, 67), Shows(kGreen)) << "the glowing tile";
}

// What decides a part is the normal as the object turns it, any corner of a triangle that the rim reaches, however
// faintly, and a gloss that the material gives where the vertices have none: a ball's top catches a rim that fades to
// nothing at its pole, and a floor stood up on its edge is a wall.
TEST_F(SolidDrawingTest, AStaticMeshKeepsTheRimAndHighlightOfItsMaterialAndItsTurn) {
  const auto ball = AddSolid(
      MeshFrom(R"({"shape": "Sphere", "size": 4, "segments": 16, "rings": 4, "color": "#404040"})"), {-4, 0, 0});
  ball->Overrides().Set(MaterialKey::kGloss, 1.f);
  const auto floor = AddSolid(MeshFrom(R"({"shape": "Plane", "size": [4, 1, 4], "color": "#404040"})"), {4, 0, 0});
  floor->Object()->SetEuler({-90, -60, 0});
  ExpectLitOnceAsOnEachPixel({2, 2, 2}, {ball, floor}, {"the ball's shine", "the rim on the floor stood up"});
}

// A translucent static mesh keeps the order in which its triangles are laid over each other, whatever shines on
// them: the glossy pane in front is drawn after the dull one behind, lit once as on each pixel.
TEST_F(SolidDrawingTest, AStaticMeshLaysItsTranslucentTrianglesOverEachOtherInItsOwnOrder) {
  Make<Lighting>()->atmosphere = {.key = kBlack, .sky = kWhite, .ground = kWhite, .rim = kBlack};
  const auto panes = AddSolid(MeshFrom(R"({"shapes": [
      {"shape": "Quad", "size": 4, "color": "#FF000080", "position": [0, 0, 1]},
      {"shape": "Quad", "size": 4, "color": "#00FF0080", "gloss": 1}]})"));
  const auto lamp = Make<PointLight>();
  lamp->Object()->SetPosition({0, 0, -0.5f});
  lamp->color = {0.2f, 0.2f, 0.2f};
  lamp->range = 10;
  Draw();
  const Color perPixel = At(100, 50);
  ASSERT_GT(perPixel.g, perPixel.r) << "the pane in front over the one behind";
  const int triangles = gpu::Stats().triangles;
  panes->isStatic = true;
  Draw();
  ASSERT_GT(gpu::Stats().triangles, triangles) << "lit once";
  EXPECT_THAT(At(100, 50), Shows(perPixel, 2));
}

// The fog begins 12 in front of the eye and covers all from 14 on. What lies wholly nearer is drawn without it, and
// that is a part of the picture only where a thing reaches no farther.
TEST_F(SolidDrawingTest, FogCoversWhatReachesWhereItBegins) {
  m_camera->orthographic = false;
  Make<Lighting>()->atmosphere = {.fog = kRed, .fogRange = {12, 14}};
  AddTile(kGreen, {-6, 0, 1});
  AddTile(kGreen, {6, 0, 4});
  // Its middle is nearer than the fog, its left end farther.
  const auto turned = AddTile(kGreen, {0, 0, 1.5f});
  turned->Object()->SetEuler({0, 60, 0});
  turned->Object()->SetLocalScale({3, 1, 1});
  Draw();
  EXPECT_THAT(At(30, 50), Shows(kGreen)) << "a tile before the fog";
  EXPECT_THAT(At(160, 50), Shows(kRed)) << "a tile in the fog";
  EXPECT_THAT(At(115, 50), Shows(kGreen)) << "the near end of the turned tile";
  EXPECT_GT(At(88, 50).r, 0.6f) << "the far end of the turned tile";
}

TEST_F(SolidDrawingTest, AStaticMeshThatGaveUpItsDataIsLitOnItsPixelsOnceItsLampMoves) {
  const auto lamp = AddRedLampOnAStaticWall();
  Draw();
  EXPECT_THAT(At(50, 50), Shows(kRed, 15));
  EXPECT_GT(gpu::Stats().triangles, 2) << "the first lamp's light is baked while the mesh still holds its data";
  lamp->Object()->SetPosition({5, 0, -0.5f});
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kRed, 15));
  EXPECT_THAT(At(50, 50), Shows(kBlack));
  // Its main-memory copy went once it was on the device, so there is nothing left to bake again from.
  EXPECT_EQ(gpu::Stats().triangles, 2);
}

// Each copy of a shared static mesh is kept while it is drawn, however many places or cameras' lamps share the mesh:
// one made again each frame would cost each frame the mesh's whole bake.
TEST_F(SolidDrawingTest, AStaticMeshSharedByManyRenderersIsBakedOnceForEach) {
  Make<Lighting>()->atmosphere = {.key = kBlack, .sky = kBlack, .ground = kBlack, .rim = kBlack};
  const auto tile = MeshFrom(R"({"shape": "Quad", "size": 2})");
  // Nine tiles across the view, each with a lamp of its own just in front.
  for (int i = 0; i < 9; ++i) {
    const Vec3 place(i * 2.2f - 8.8f, 0, 0);
    AddSolid(tile, place)->isStatic = true;
    const auto lamp = Make<PointLight>();
    lamp->Object()->SetPosition(place + Vec3(0, 0, -0.3f));
    lamp->range = 1.2f;
  }
  const int before = gpu::Stats().lightsBaked;
  Draw();
  EXPECT_EQ(gpu::Stats().lightsBaked - before, 9);
  const int triangles = gpu::Stats().triangles;
  EXPECT_GT(triangles, 9 * 2) << "each tile is drawn from its copy";
  Draw();
  EXPECT_EQ(gpu::Stats().lightsBaked - before, 9) << "no copy is made again";
  EXPECT_EQ(gpu::Stats().triangles, triangles);
}

TEST_F(SolidDrawingTest, AStaticMeshSeenByTwoCamerasWithOtherLampsIsBakedOnceForEach) {
  Make<Lighting>()->atmosphere = {.key = kBlack, .sky = kBlack, .ground = kBlack, .rim = kBlack};
  const auto wall = AddSolid(MeshFrom(R"({"shape": "Quad", "size": 4})"));
  wall->isStatic = true;
  const auto near = Make<PointLight>(), onlyOther = Make<PointLight>();
  near->Object()->SetPosition({-1, 0, -0.3f});
  near->range = 2;
  onlyOther->Object()->SetPosition({1, 0, -0.3f});
  onlyOther->range = 2;
  onlyOther->Object()->SetLayer(Layers::kUi);
  m_camera->layers.FromValue(ParseJson(R"(["all", "-UI"])"));
  // Beside the first, seeing every layer.
  const auto other = Make<Camera>();
  other->orthographic = true;
  other->clear = CameraClear::Depth;
  other->viewport = {{0.5f, 0}, {0.5f, 1}};
  other->depth = 1;
  other->Object()->SetPosition({0, 0, -10});
  const int before = gpu::Stats().lightsBaked;
  Draw();
  EXPECT_EQ(gpu::Stats().lightsBaked - before, 2);
  Draw();
  Draw();
  EXPECT_EQ(gpu::Stats().lightsBaked - before, 2) << "neither camera's copy is made again";
}

// So that a scene's first frame does no more work than the next: a camera that has not yet turned to a static mesh
// has its light worked out as drawing it will find it, and that mesh may give up its data at once.
TEST_F(SolidDrawingTest, ACameraWorksOutTheLightOfTheStaticMeshesThatItWillSeeBeforeItLooksAtThem) {
  AddRedLampOnAStaticWall();
  const auto hidden = AddSolid(MeshFrom(R"({"shape": "Quad", "size": 2})"), {0, 0, -0.2f});
  hidden->isStatic = true;
  hidden->Object()->SetLayer(Layers::kUi);
  m_camera->layers.FromValue(ParseJson(R"(["all", "-UI"])"));
  m_camera->Object()->SetPosition({100, 0, -10});
  const int before = gpu::Stats().lightsBaked;
  m_camera->ReadyToDraw();
  EXPECT_EQ(gpu::Stats().lightsBaked - before, 1) << "the wall only, out of its view but on its layers";
  m_camera->Object()->SetPosition({0, 0, -10});
  Draw();
  EXPECT_EQ(gpu::Stats().lightsBaked - before, 1);
  EXPECT_GT(gpu::Stats().triangles, 2) << "drawn from the copy";
  EXPECT_THAT(At(50, 50), Shows(kRed, 15));
  EXPECT_THAT(At(150, 50), Shows(kBlack));
}

// Nor does any frame that shows a scene wait for the driver to compile a program, however the eye and the things move:
// what lay before the fog reaches into it and the reverse, and a figure walks among more lamps. In a process of its
// own, which has made none of the programs yet.
TEST_F(SolidDrawingTest, ACameraMakesTheProgramsOfWhatItMayDrawBeforeItLooksAtIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledWhileDrawing = [&] {
    m_camera->orthographic = false;
    Draw();  // the screen's own
    Make<Lighting>()->atmosphere = {.fog = kRed, .fogRange = {12, 14}};
    for (const float x : {-3.f, 0.f, 3.f}) {
      const auto lamp = Make<PointLight>();
      lamp->Object()->SetPosition({x, 0, -0.5f});
      lamp->range = 3;
    }
    AddTile(kGreen, {-2, 0, 0});
    AddTile(kGreen.WithAlpha(0.5f), {2, 0, 10});
    const auto figure = AddLimb({-6, -1, 0});
    AddSolid(MeshFrom(R"({"shape": "Quad", "size": 20})"), {0, 0, 11})->isStatic = true;
    m_camera->ReadyToDraw();
    const int ready = gpu::Stats().programsCompiled;
    if (ready == 0) std::exit(100);
    Draw();
    m_camera->Object()->SetPosition({0, 0, -20});  // the near tile in the fog
    Draw();
    m_camera->Object()->SetPosition({0, 0, 5});  // the far one before it
    Draw();
    m_camera->Object()->SetPosition({0, 0, -10});
    figure->Object()->Parent()->SetPosition({0, -1, 0});  // among three lamps, where one lit it
    Draw();
    std::exit(std::min(gpu::Stats().programsCompiled - ready, 99));
  };
  EXPECT_EXIT(compiledWhileDrawing(), testing::ExitedWithCode(0), "") << "the programs compiled in the frames";
}

TEST_F(SolidDrawingTest, ASkinBendsWithItsBonesAndCanMoveToAnotherSkeleton) {
  const auto skin = AddLimb();
  skin->Object()->Parent()->FindDescendant("Upper")->SetLocalEuler({0, 0, -90});
  Draw();
  EXPECT_THAT(At(100, 55), Shows(kWhite));
  EXPECT_THAT(At(108, 60), Shows(kWhite));
  EXPECT_THAT(At(100, 68), Shows(kBlack));
  EXPECT_THAT(skin->WorldBounds().max, Near({1, 1.1f, 0.1f}));

  const auto other = AddLimb({50, 0, 0});
  skin->BindBones(other->Object()->Parent());
  EXPECT_THAT(skin->WorldBounds().Center(), Near({50, 1, 0}));
}

TEST_F(SolidDrawingTest, SpritesAndTextsStandInTheScene) {
  const auto sprite = Make<SpriteRenderer>();
  sprite->sprite = std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap({4, 4}, kBlue)));
  sprite->SetSize({2, 2});
  sprite->faceCamera = true;
  sprite->Object()->SetEuler({0, 90, 0});
  const auto text = AddRedI();
  Draw();
  EXPECT_THAT(At(107, 57), Shows(kBlue));
  EXPECT_THAT(At(150, 50), Shows(kRed));
  text->SetText("");
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kBlack));
}

// A glow set beyond its object, as one at a figure's head is, shines round what stands there, at the size it has at
// the object, and leaves it unwashed.
TEST_F(SolidDrawingTest, AGlowSetBeyondItsObjectShinesRoundWhatStandsThere) {
  m_camera->orthographic = false;
  AddTile(kRed, {0, 0, 0.1f});  // the face, just beyond the point that the glow is placed at
  const auto glow = Make<Glow>();
  glow->size = Vec2(6);
  glow->color = kWhite.WithAlpha(0.6f);
  Draw();
  EXPECT_THAT(At(100, 50), testing::Not(Shows(kRed))) << "washed over";
  const Color round = At(122, 50);
  glow->behind = 1;
  Draw();
  EXPECT_THAT(At(100, 50), Shows(kRed));
  EXPECT_THAT(At(122, 50), Shows(round, 8)) << "the same size on the screen";
  EXPECT_GT(round.r, 0.1f) << "round the face";
}

// However small its object, the glow's bounds hold the patch drawn `behind` it, which is in metres: a fog that begins
// between the object and the patch covers the patch.
TEST_F(SolidDrawingTest, AGlowSetBeyondASmallObjectLiesWithinItsBounds) {
  m_camera->orthographic = false;
  const auto lighting = Make<Lighting>();
  const auto glow = Make<Glow>();
  glow->size = Vec2(12);
  glow->color = kWhite;
  glow->behind = 4;
  for (const float scale : {1.f, 0.1f, 0.03f}) {
    glow->Object()->SetLocalScale(scale);
    lighting->atmosphere = {.fog = kBlack.WithAlpha(0), .fogRange = {13, 13.5f}};
    Draw();
    ASSERT_GT(At(100, 50).r, 0.5f) << scale;
    lighting->atmosphere.fog = kBlack;
    Draw();
    EXPECT_THAT(At(100, 50), Shows(kBlack)) << "the patch 14 from the eye, at a scale of " << scale;
  }
}

// Texts share sheets of glyphs that grow as glyphs are added: what was built before stays right, and so is what is new.
TEST_F(SolidDrawingTest, TextsStayRightWhileLaterGlyphsGrowTheirSheet) {
  const auto text = AddRedI();
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kRed));

  // Rows of glyphs that no other test shows, ending in the Cyrillic letter that looks like an I.
  const auto rows = Make<TextMesh>();
  rows->Object()->SetPosition({0, 0, -100});
  rows->SetText("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЀЁЂЃЄЅЇЈЉЊЋЌЍЎЏ\u0406");
  ASSERT_TRUE(rows->GetMesh());
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kRed)) << "built before the sheet grew";
  text->SetText("\u0406");
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kRed)) << "a glyph of the grown part";
}

TEST_F(SolidDrawingTest, ParticlesAreDrawnInTheSceneAndInTheirTurnOnACanvas) {
  const auto inScene = Make<ParticleSystem>(), onCanvas = Add<ParticleSystem>({{20, 40}, {20, 20}});
  inScene->Settings() = {.size = Vec2(4), .colors = {kRed}};
  onCanvas->Settings() = {.size = Vec2(60), .colors = {kGreen}};
  Add<Image>({{32, 40}, {20, 20}})->SetColor(kBlue);
  inScene->Emit(1);
  onCanvas->Emit(1);
  Step();
  Draw();
  EXPECT_THAT(At(100, 50), Shows(kRed));
  EXPECT_THAT(At(28, 50), Shows(kGreen));
  EXPECT_THAT(At(34, 50), Shows(kBlue));
  RunFor(1.1s);
  Draw();
  EXPECT_THAT(At(28, 50), Shows(kBlack));
}

TEST_F(SolidDrawingTest, AViewShowsTheFigureOnACanvasAndStopsItsCameraWhenHidden) {
  m_camera->SetEnabled(false);
  const auto view = Instantiate(LoadTemplate("tests/figure/view"), m_canvas->Object());
  Step();
  Draw();
  const Color waistcoat = At(103, 55);
  EXPECT_GT(waistcoat.r, waistcoat.g * 2);
  view->GetComponent<Graphic>()->SetEnabled(false);
  EXPECT_TRUE(Camera::All().empty());
}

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

// A still camera that keeps its solids draws with one sample a pixel, as a window on a software driver does: a red tile
// before a translucent green one and a lit static wall, with a translucent white tile that moves across them.
class KeptSolidsTest : public SolidDrawingTest {
 protected:
  KeptSolidsTest() {
    Screen::SetAntiAliasing(1);
    m_camera->backgroundTop = kBlue;
    m_camera->keepSolids = true;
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
  ~KeptSolidsTest() override { Screen::SetAntiAliasing(m_samples); }

  // The frames drawn over a kept picture of the solids, and the pictures of them made, since the last call.
  std::pair<int, int> Counted() {
    const std::pair counts(gpu::Stats().keptSolidsShown, gpu::Stats().solidsKept);
    return {counts.first - std::exchange(m_counted.first, counts.first),
            counts.second - std::exchange(m_counted.second, counts.second)};
  }
  // The pixels that differ from those drawn without the kept picture.
  int ApartFromUnkept() {
    const Bitmap kept = m_picture;
    m_camera->keepSolids = false;
    Draw();
    m_camera->keepSolids = true;
    int apart = 0;
    for (size_t i = 0; i < kept.Pixels().size(); ++i) apart += kept.Pixels()[i] != m_picture.Pixels()[i];
    m_picture = kept;
    return apart;
  }

  int m_samples = Screen::AntiAliasing();
  Ref<MeshRenderer> m_wall, m_front, m_behind, m_moving;
  Ref<PointLight> m_lamp;
  Ref<Lighting> m_lighting;
  std::pair<int, int> m_counted{gpu::Stats().keptSolidsShown, gpu::Stats().solidsKept};
};

// The first frame of a view is drawn as any other, the second makes the picture and the ones after draw over it; what
// moves in front of the solids, or behind them where the kept depth hides it, changes nothing of that.
TEST_F(KeptSolidsTest, AStillViewDrawsWhatMovesOverThePictureOfItsSolidsAsItWouldDrawItAll) {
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
  EXPECT_THAT(At(100, 45), Shows(kRed)) << "the translucent tile behind the red one showed through";
  EXPECT_THAT(At(100, 55), Shows({1, 0.5f, 0.5f})) << "the moving tile over the red one";
  EXPECT_THAT(At(150, 45), testing::Not(Shows(kBlack))) << "the lamp lights the wall";
  m_camera->keepSolids = false;
  for (size_t i = 0; i < frames.size(); ++i) {
    m_moving->Object()->SetPosition({kMoves[i], 1, -1});
    Draw();
    EXPECT_TRUE(std::ranges::equal(frames[i].Pixels(), m_picture.Pixels())) << "frame " << i;
  }
}

// What a still view draws after its solids is kept with them up to the first thing that moved, in the order that it is
// drawn: the picture is made again with more once more holds still, and with less once something kept changes.
TEST_F(KeptSolidsTest, AStillViewKeepsAllThatItDrawsBeforeTheFirstThingThatMovedInTheOrderDrawn) {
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
  m_camera->keepSolids = false;
  for (size_t i = 0; i < frames.size(); ++i) {
    set(kFrames[i]);
    Draw();
    EXPECT_TRUE(std::ranges::equal(frames[i].Pixels(), m_picture.Pixels())) << "frame " << i;
  }
}

// Whatever the kept things are drawn from, changed once, is drawn as any other frame is or over a picture of what was
// drawn before it, made in that frame, and the next frame makes the picture again with all.
TEST_F(KeptSolidsTest, AnyChangeToWhatTheKeptThingsAreDrawnFromMakesTheirPictureAgain) {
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

// A window whose kind of depth no picture can hold, as a software driver's may keep, is stood in for by a target that
// keeps none: each frame is then drawn over the kept picture in a second one, whose colour alone the target takes.
TEST_F(KeptSolidsTest, ATargetWhoseDepthCannotBeCopiedTakesTheFrameDrawnOverThePictureInOneOfItsOwn) {
  Screen::EnsureContext();
  const Vec2i size = Screen::Size();
  GLuint frame = 0, colour = 0;
  glGenFramebuffers(1, &frame);
  glBindFramebuffer(GL_FRAMEBUFFER, frame);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  const auto drawn = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    DrawFrame();
    Bitmap picture(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    picture.FlipRows();
    for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
    return picture;
  };
  const Finally freed([&] {
    glDeleteFramebuffers(1, &frame);
    glDeleteRenderbuffers(1, &colour);
  });
  std::vector<Bitmap> frames;
  std::vector<std::pair<int, int>> counts;
  constexpr float kMoves[] = {-6, -4, 4, 0};
  for (const float x : kMoves) {
    m_moving->Object()->SetPosition({x, 1, -1});
    frames.push_back(drawn());
    counts.push_back(Counted());
  }
  EXPECT_THAT(counts, testing::ElementsAre(std::pair(0, 0), std::pair(1, 1), std::pair(1, 0), std::pair(1, 0)));
  EXPECT_EQ(gpu::Stats().clears, 1) << "the target's own depth, which the screen's clear no longer reaches";
  m_picture = frames.back();
  EXPECT_THAT(At(100, 45), Shows(kRed)) << "the translucent tile behind the red one showed through";
  EXPECT_THAT(At(100, 55), Shows({1, 0.5f, 0.5f})) << "the moving tile over the red one";
  // The first frame was drawn in full, into a target without depth: the others are as a target with depth shows them.
  m_camera->keepSolids = false;
  for (size_t i = 1; i < frames.size(); ++i) {
    m_moving->Object()->SetPosition({kMoves[i], 1, -1});
    Draw();
    EXPECT_TRUE(std::ranges::equal(frames[i].Pixels(), m_picture.Pixels())) << "frame " << i;
  }
}

// Where the picture would not be the camera's own or not each pixel's, or something after the solids writes depth
// that the next frame would find, every frame is drawn in full.
TEST_F(KeptSolidsTest, AViewIsDrawnInFullWhereItsSolidsCannotBeKept) {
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

using ParticlesTest = EngineTest;

TEST_F(ParticlesTest, EmitForTheirDurationAtAnyFrameRateAndHoldWhilePaused) {
  for (const float timeScale : {1.f, 10.f}) {
    Time::SetScale(timeScale);
    const auto system = Make<ParticleSystem>();
    system->Settings() = {.duration = 2, .rate = 10, .burst = 5, .lifetime = Vec2(3)};
    RunFor(2.5 / timeScale);
    system->Pause();
    RunFor(1s);
    system->Play();
    Step();
    EXPECT_EQ(system->Count(), 25u);
    RunFor(2.6 / timeScale);
    EXPECT_FALSE(system->IsPlaying());
  }
}

TEST(Model, AMirroredShapeFollowsTheBoneOfTheOtherSide) {
  const auto mesh = MeshFrom(
      R"({"skeleton": [{"name": "Hips"}, {"name": "Hand_L", "parent": "Hips", "position": [-1, 0, 0], "mirror": true}],
      "color": "#FF0000", "shapes": [{"shape": "Box", "position": [-1, 0, 0], "bones": ["Hand_L"], "mirror": true}]})");
  const MeshData& data = mesh->Data();
  for (size_t i = 0; i < data.vertices.size(); ++i)
    ASSERT_EQ(data.bones[data.weights[i].bones[0]].name, data.vertices[i].position.x < 0 ? "Hand_L" : "Hand_R");
  EXPECT_THAT(mesh->BoneBounds().at(1).Center(), Near(Vec3(0)));
  EXPECT_EQ(data.vertices.back().color, PackColor(kRed));
  EXPECT_THROW(MeshFrom(R"({"shape": "Box", "bones": ["Tail"]})"), DataError);
}

}  // namespace
}  // namespace quellin
