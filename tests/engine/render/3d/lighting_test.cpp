#include "engine/render/3d/material.h"
#include "engine/render/gpu.h"
#include "tests/engine/render/3d/solid_drawing_test.h"

namespace quellin {
namespace {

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

}  // namespace
}  // namespace quellin
