#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/canvas.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/canvas_test.h"

namespace quellin {

inline constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};
inline constexpr Rect kScreen{{0, 0}, {200, 100}};

// Red over green on the left, blue over white on the right.
inline Bitmap Quarters(Vec2i size) {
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

  // A red picture 250 units square in `image`, painted for the pixels that it covers.
  static void ShowTile(const Ref<Image>& image) {
    image->SetSprite(std::make_shared<Sprite>("tile", Vec2(250), [](Vec2i pixels) { return Bitmap(pixels, kRed); }));
  }

  // `count` of those on a canvas of their own, drawn after the others.
  void TilesOnALaterCanvas(int count) {
    const auto later = Make<Canvas>();
    later->SetSortingOrder(1);
    for (int i = 0; i < count; ++i) {
      const auto rectangle = Make<RectTransform>(later->Object());
      rectangle->SetSize({250, 250});
      ShowTile(rectangle->Object()->AddComponent<Image>());
    }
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

  // As a start does, in a process of its own: programs kept in `folder`, frames shown and the first one drawn.
  void StartKeepingProgramsIn(const std::filesystem::path& folder) {
    gpu::KeepProgramsIn(folder);
    Screen::SetShowsFrames(true);
    Draw();
  }

  // Draws what takes programs that the first frame took none of: a round box under a round mask, a picture and a
  // greyed box. Says whether the box under the mask shows.
  bool DrawARoundMaskAPictureAndAGreyedBox() {
    const auto mask = Add<Mask>({{20, 20}, {60, 60}});
    mask->radius = 10;
    Box({{0, 0}, {80, 80}}, kRed, mask)->SetRadius(4);
    Add<TextureView>({{100, 10}, {50, 50}})->SetTexture(std::make_shared<Texture>(Quarters({8, 8})));
    Box({{0, 90}, {40, 40}}, kGreen)->SetGrey(true);
    Draw();
    return At(50, 50).r > 0.5f;
  }

  Ref<Image> m_ground = Box(kScreen, kBlack);
};

}  // namespace quellin
