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
  for (int i = 0; i < 2; ++i) {
    SkipTime(Time::kFrame);
    DrawFrame();
  }
  // The client's own work of a frame: all of it but what the driver does with the batches.
  ReportAtMost("a full hold'em table's frame before drawing, 99th percentile",
               Percentile99(300, [this] { SkipTime(Time::kFrame); }), 4, "ms");
}

}  // namespace
}  // namespace quellin
