#include "bench/figures.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

// Home as the player first sees it: the room, the avatar, the menu and the panel of coins, at 1920 by 1080.
class HomeBench : public ClientJourney {};

TEST_F(HomeBench, HomeFrame) {
  StopReadingTexts();
  ArriveHome();
  SetScreenSize({1920, 1080});
  WaitFor("support_game_panel");
  RunFor(3s);

  Screen::EnsureContext();
  RenderTexture target(Screen::Size());
  const RenderTexture::Scope scope(target);
  const auto frame = [this] {
    SkipTime(Time::kFrame);
    DrawFrame();
  };
  frame();
  frame();
  ReportAtMost("home's draw calls", gpu::Stats().drawCalls, 80, "draw calls");
  // The frame without drawing is the client's own work; drawing adds the batches and the software driver's.
  ReportAtMost("home's frame before drawing, 99th percentile", Percentile99(300, [this] { SkipTime(Time::kFrame); }), 2,
               "ms");
  ReportAtMost("home's frame drawn in the software driver, 99th percentile", Percentile99(300, frame), 16.7, "ms");
}

}  // namespace
}  // namespace quellin
