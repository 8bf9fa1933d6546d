#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/render/3d/lighting.h"
#include "engine/render/3d/renderer.h"
#include "tests/support/canvas_test.h"
#include "tests/support/solids.h"

namespace quellin {

inline constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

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

  // A second camera that draws what the first sees over the right half of the screen, without clearing it.
  Ref<Camera> AddCameraOverTheRightHalf() {
    const auto other = Make<Camera>();
    other->depth = 1;
    other->viewport = {{0.5f, 0}, {0.5f, 1}};
    other->clear = CameraClear::Nothing;
    other->orthographic = true;
    other->Object()->SetPosition({0, 0, -10});
    return other;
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

}  // namespace quellin
