#include "engine/assets/template.h"
#include "engine/base/finally.h"
#include "engine/base/sanitizer.h"
#include "engine/render/3d/material.h"
#include "engine/render/3d/particles.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/3d/solid_drawing_test.h"
#include "tests/support/client_process.h"
#include "tests/support/near.h"

namespace quellin {
namespace {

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

// Solid skins of one mesh are drawn in one call, each bent as its own bones are, even with another solid drawn between
// them in the order nearest first.
TEST_F(SolidDrawingTest, SolidSkinsOfOneMeshAreDrawnInOneCall) {
  const auto first = AddLimb({0, 0, 0});
  const auto bent = AddLimb({3, 0, 0}), far = AddLimb({-6, 0, 0});
  for (const auto& skin : {bent, far}) skin->SetMesh(first->GetMesh());
  bent->Object()->Parent()->FindDescendant("Upper")->SetLocalEuler({0, 0, -90});
  AddTile(kGreen, {4.5f, -3, 0});
  Draw();
  const int calls = gpu::Stats().drawCalls;
  EXPECT_THAT(At(100, 68), Shows(kWhite));
  EXPECT_THAT(At(138, 60), Shows(kWhite));
  EXPECT_THAT(At(130, 68), Shows(kBlack));
  EXPECT_THAT(At(40, 68), Shows(kWhite));
  EXPECT_THAT(At(145, 20), Shows(kGreen));

  for (const auto& skin : {bent, far}) skin->Object()->SetActive(false);
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, calls);
}

// A skin's bones are sent before the camera clears, so that the clear goes out with the draws: a software driver would
// otherwise draw it as a pass of its own over the pixels.
TEST_F(SolidDrawingTest, ASkinsBonesSendNoBatchOfTheirOwn) {
  AddTile(kGreen, {4.5f, -3, 0});
  const auto batchesOfAFrame = [&] {
    Draw();
    const int before = gpu::Stats().batchesSent;
    Draw();
    return gpu::Stats().batchesSent - before;
  };
  const int plain = batchesOfAFrame();
  AddLimb();
  EXPECT_EQ(batchesOfAFrame(), plain);
  EXPECT_THAT(At(100, 68), Shows(kWhite));
}

// A call takes the bones of 64 skins at most: a crowd of more takes another call, and each skin is still drawn where
// its own bones put it.
TEST_F(SolidDrawingTest, ACrowdOfSkinsBeyondWhatACallTakesIsDrawnInMoreCalls) {
  const auto first = AddLimb();
  Draw();
  const int callsForOne = gpu::Stats().drawCalls;
  first->Object()->Parent()->SetLocalPosition({-8.75f, -4.5f, 0});
  std::vector<Vec2i> places;
  for (int i = 0; i < 72; ++i) {
    const Vec2 at(-8.75f + 0.5f * float(i % 36), i < 36 ? -4.5f : 0.5f);
    if (i > 0) AddLimb(Vec3(at, 0))->SetMesh(first->GetMesh());
    places.push_back(Vec2i(Vec2(100, 50) + 10.f * at + Vec2(0, 10)));
  }
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, callsForOne + 1);
  for (const Vec2i& place : places) EXPECT_THAT(At(place.x, place.y), Shows(kWhite)) << place.x << ", " << place.y;
  EXPECT_THAT(At(places[0].x + 2, places[0].y), Shows(kBlack));
}

// Lit skins of one mesh are drawn together only with those that the same lamps reach, however they lie in the mesh's
// list: a figure under a red lamp and one under none are two calls, and two lamps and the dark three.
TEST_F(SolidDrawingTest, LitSkinsOfOneMeshAreDrawnTogetherByTheLampsThatReachThem) {
  const auto first = AddLimb({-6, 0, 0});
  Draw();
  const int callsForOne = gpu::Stats().drawCalls;
  const auto red = Make<PointLight>(), green = Make<PointLight>();
  red->Object()->SetPosition({-5.5f, 1, -0.5f});
  red->color = kRed;
  red->range = 1.5f;
  green->Object()->SetPosition({6.5f, 1, -0.5f});
  green->color = kGreen;
  green->range = 1.5f;
  // In the mesh's list the lamps' figures come between each other.
  for (const float x : {3.f, 6.f, -5.f, 4.f, 7.f}) AddLimb({x, 0, 0})->SetMesh(first->GetMesh());
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, callsForOne + 2) << "one call for each set of lamps";
  green->Object()->SetActive(false);
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, callsForOne + 1) << "the green lamp's figures join the dark ones";
  red->Object()->SetActive(false);
  Draw();
  EXPECT_EQ(gpu::Stats().drawCalls, callsForOne);
}

// A skinned part that two cameras see is drawn within the bounds that each tested, worked out once for each camera.
TEST_F(SolidDrawingTest, EachCameraWorksASkinsBoundsOutOnceAFrame) {
  const auto skin = AddLimb();
  const auto other = AddCameraOverTheRightHalf();
  ASSERT_TRUE(other->ViewFrustum().Sees(skin->WorldBounds()));
  Draw();
  const uint64_t before = SkinnedMeshRenderer::BoundsWorkedOut();
  for (int frame = 0; frame < 3; ++frame) Draw();
  EXPECT_EQ(SkinnedMeshRenderer::BoundsWorkedOut() - before, 3u * 2);
  EXPECT_THAT(At(100, 55), Shows(kWhite));
}

// So is a plain mesh's, and a text's, which each lays out in its own way.
TEST_F(SolidDrawingTest, EachCameraWorksAMeshsBoundsOutOnceAFrame) {
  const auto tile = AddTile(kGreen, {0, 0, 0});
  const auto text = AddRedI();
  text->Object()->SetPosition({-3, 0, 0});
  const auto other = AddCameraOverTheRightHalf();
  ASSERT_TRUE(other->ViewFrustum().Sees(tile->WorldBounds()));
  ASSERT_TRUE(other->ViewFrustum().Sees(text->WorldBounds()));
  Draw();
  const uint64_t before = MeshRenderer::BoundsWorkedOut();
  for (int frame = 0; frame < 3; ++frame) Draw();
  EXPECT_EQ(MeshRenderer::BoundsWorkedOut() - before, 3u * 2 * 2);
  EXPECT_THAT(At(95, 50), Shows(kGreen));
  EXPECT_THAT(At(70, 50), Shows(kRed));
  EXPECT_THAT(At(150, 50), Shows(kGreen));
  EXPECT_THAT(At(120, 50), Shows(kRed));
}

// Each camera turns a text that faces the camera to itself: one standing edge on to them both reads in both.
TEST_F(SolidDrawingTest, ATextThatFacesTheCameraFacesEachCamera) {
  const auto text = AddRedI();
  text->faceCamera = true;
  text->Object()->SetEuler({0, 90, 0});
  const auto other = AddCameraOverTheRightHalf();
  other->Object()->SetPosition({8, 0, -10});
  Draw();
  EXPECT_THAT(At(150, 50), Shows(kRed));
  EXPECT_THAT(At(120, 50), Shows(kRed));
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
