#include "bench/figures.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin {
namespace {

// A full table in play, at 1920 by 1080: eight players, their cards, chips and boxes, the board and the bar.
class HoldemTableBench : public HoldemTableJourney {};

TEST_F(HoldemTableBench, HoldemTableFrame) {
  SetScreenSize({1920, 1080});
  SitDown();
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 60s);

  Screen::EnsureContext();
  RenderTexture target(Screen::Size());
  const RenderTexture::Scope scope(target);
  const auto frame = [this] {
    SkipTime(Time::kFrame);
    DrawFrame();
  };
  frame();
  frame();
  if (IsTimingOwnWork()) return TellOwnWork(frame);
  // The client's own work of a frame: all of it but what the driver does with the batches (`OwnWorkOfADrawnFrame`).
  ReportAtMost("a full hold'em table's frame with its drawing, in a driver that draws nothing, 99th percentile",
               OwnWorkOfADrawnFrame("HoldemTableBench.HoldemTableFrame").percentile99, 4, "ms");
  ReportFigure("The same, before drawing", Percentile99(300, [this] { SkipTime(Time::kFrame); }), "ms");
}

}  // namespace
}  // namespace quellin
