#include <algorithm>

#include "bench/figures.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "slots/lobby/slot_list.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

// Home as the player first sees it: the room, the avatar, the menu and the panel of coins, at 1920 by 1080.
class HomeBench : public ClientJourney {
 protected:
  // Draws into a target of the screen's size, as the window would.
  void Drawn(FunctionRef<void()> measure) {
    Screen::EnsureContext();
    RenderTexture target(Screen::Size());
    const RenderTexture::Scope scope(target);
    Frame();
    Frame();
    measure();
  }
  void Frame() {
    SkipTime(Time::kFrame);
    DrawFrame();
  }
};

TEST_F(HomeBench, HomeFrame) {
  StopReadingTexts();
  ArriveHome();
  SetScreenSize({1920, 1080});
  WaitFor("support_game_panel");
  RunFor(3s);
  Drawn([this] {
    ReportAtMost("home's draw calls", gpu::Stats().drawCalls, 80, "draw calls");
    // The frame without drawing is the client's own work; drawing adds the batches and the software driver's.
    ReportAtMost("home's frame before drawing, 99th percentile", Percentile99(300, [this] { SkipTime(Time::kFrame); }),
                 2, "ms");
    ReportAtMost("home's frame drawn in the software driver, 99th percentile", Percentile99(300, [this] { Frame(); }),
                 16.7, "ms");
  });
}

// The slot lobby over home on the widest screen the client is played on. Each machine's picture there covers more than
// a corner of the shared atlas and is drawn from a texture of its own. It is held to home's goal, whose room it stands
// over.
TEST_F(HomeBench, SlotLobbyFrame) {
  StopReadingTexts();
  ArriveHome();
  SetScreenSize({2560, 1080});
  WaitFor("support_game_panel");
  Click("Games/Slots");
  WaitUntil("the machines are listed", [] {
    return std::ranges::any_of(Scenes::FindComponents<SlotListItem>(),
                               [](const Ref<SlotListItem>& cell) { return cell->IsActiveInHierarchy(); });
  });
  RunFor(3s);
  Drawn([this] {
    ReportAtMost("the slot lobby's draw calls at 2560 by 1080", gpu::Stats().drawCalls, 80, "draw calls");
    ReportFigure("the slot lobby's frame drawn in the software driver at 2560 by 1080, 99th percentile",
                 Percentile99(300, [this] { Frame(); }), "ms");
  });
}

}  // namespace
}  // namespace quellin
