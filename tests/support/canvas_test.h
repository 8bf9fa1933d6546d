#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "tests/support/engine_test.h"

namespace quellin {

// A screen of 200x100 pixels with an overlay canvas on which a unit is a pixel.
class CanvasTest : public EngineTest {
 protected:
  CanvasTest();

  // On a new object, placed from the bottom left of its parent; by default that is the canvas.
  template <class T>
  Ref<T> Add(Rect area, Ref<Component> parent = nullptr) {
    return AddRect(area, parent)->Object()->AddComponent<T>();
  }
  Ref<RectTransform> AddRect(Rect area, Ref<Component> parent = nullptr);

  // Draws the screen, for `At` to look at.
  void Draw() { m_picture = Screen::Capture(); }
  // From the bottom left.
  Color At(int x, int y) const { return m_picture.At(x, m_picture.Size().y - 1 - y).ToColor(); }

  Ref<Canvas> m_canvas;
  Bitmap m_picture;
};

// Matches a colour whose channels are within `levels` of 255 of these.
testing::Matcher<Color> Shows(Color expected, int levels = 3);

void PrintTo(const Color& color, std::ostream* stream);

}  // namespace quellin
