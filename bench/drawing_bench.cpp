/*
 * Fills a canvas with two thousand small widgets and checks that they draw in few calls, and that
 * drawing them again unchanged allocates nothing and shapes no text. The frames go into a texture
 * of the screen's size, and the figures come after two frames already drawn.
 */
#include <array>

#include "bench/figures.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/panel.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/text/text_layout.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

using DrawingBench = CanvasTest;

TEST_F(DrawingBench, TwoThousandWidgets) {
  Screen::SetResolution({1920, 1080});
  const std::array icons{Sprite::Icon("star"), Sprite::Emoji("🍒"), Sprite::Emoji("🔔")};
  for (int i = 0; i < 2'000; ++i) {
    // Forty columns by fifty rows, filling 1920 by 1050: widget 41 stands in column 1 of row 1, at
    // 48, 21.
    const auto panel = Add<Panel>({{i % 40 * 48, i / 40 * 21}, {46, 20}});
    panel->SetRadius(6);
    panel->SetBorder(1, kBlack);
    Add<Image>({{2, 2}, {16, 16}}, panel)->SetSprite(icons[i % icons.size()]);
    const auto label = Add<Text>({{18, 0}, {28, 20}}, panel);
    label->SetFontSize(10);
    label->SetText(std::to_string(i));
  }
  Screen::EnsureContext();
  RenderTexture target(Screen::Size());
  const RenderTexture::Scope scope(target);
  const auto frame = [&] {
    Step();
    DrawFrame();
  };
  frame();
  frame();
  ReportAtMost("2,000 widgets, each a panel, a sprite and a text", gpu::Stats().drawCalls, 10, "draw calls");

  // Taken before the next report, whose `AllocationsIn` draws the frame that the difference
  // covers.
  const size_t shaped = TextLayout::ShapeCount();
  ReportAtMost("A frame of that canvas, unchanged", AllocationsIn(frame), 0, "allocations");
  ReportAtMost("The same frame", TextLayout::ShapeCount() - shaped, 0, "texts shaped");
}

}  // namespace
}  // namespace quellin
