#pragma once

#include "engine/render/canvas.h"
#include "engine/render/image.h"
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

}  // namespace quellin
