#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "bench/figures.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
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

  const size_t shaped = TextLayout::ShapeCount();
  ReportAtMost("A frame of that canvas, unchanged", AllocationsIn(frame), 0, "allocations");
  ReportAtMost("The same frame", TextLayout::ShapeCount() - shaped, 0, "texts shaped");
}

// Wall time from starting the program to its saying that its frames are shown, the best of several runs. How long
// it then takes to close is not counted.
double SecondsToFirstFrame(const std::string& command) {
  std::chrono::duration<double> best = 1h;
  for (int run = 0; run < 10; ++run) {
    const auto start = std::chrono::steady_clock::now();
    FILE* const output = popen((command + " 2>/dev/null").c_str(), "r");
    if (!output) throw std::runtime_error("cannot run " + command);
    bool shown = false;
    for (std::array<char, 4096> line{}; !shown && std::fgets(line.data(), line.size(), output);) {
      shown = std::string_view(line.data()) == Application::kFramesShown;
    }
    const auto end = std::chrono::steady_clock::now();
    EXPECT_EQ(pclose(output), 0) << command;
    EXPECT_TRUE(shown) << command;
    best = std::min<std::chrono::duration<double>>(best, end - start);
  }
  return best.count();
}

TEST(StartBench, FirstFrame) {
  const TemporaryFolder data;
  const std::string prefix = fmt::format("QUELLIN_DATA='{}' SDL_VIDEODRIVER=offscreen '{}'/", data.Path().string(),
                                         std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  ReportAtMost("Start to first frame, against a bare window",
               SecondsToFirstFrame("QUELLIN_FRAMES=1 " + prefix + "quellin --deployment deploy/practice.yaml") /
                   SecondsToFirstFrame(prefix + "quellin-bare-window"),
               1.5);
}

}  // namespace
}  // namespace quellin
