#include "tests/support/canvas_test.h"

namespace quellin {

CanvasTest::CanvasTest() {
  Screen::SetResolution({200, 100});
  m_canvas = Make<Canvas>();
}

Ref<RectTransform> CanvasTest::AddRect(Rect area, Ref<Component> parent) {
  const auto rectangle = Make<RectTransform>(parent ? parent->Object() : m_canvas->Object());
  rectangle->SetAnchors({0, 0}, {0, 0});
  rectangle->SetOffsets(area.min, area.Max());
  return rectangle;
}

MATCHER_P2(IsNearColor, expected, levels, "is near #" + expected.ToHex()) {
  const Vec3 difference = glm::abs(Vec3(arg.r - expected.r, arg.g - expected.g, arg.b - expected.b));
  return std::max({difference.x, difference.y, difference.z}) * 255 <= levels;
}

testing::Matcher<Color> Shows(Color expected, int levels) { return IsNearColor(expected, levels); }

void PrintTo(const Color& color, std::ostream* stream) { *stream << '#' << color.ToHex(true); }

}  // namespace quellin
