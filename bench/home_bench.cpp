#include <algorithm>
#include <optional>
#include <string>

#include "bench/figures.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "slots/lobby/slot_list.h"
#include "tests/support/client_journey.h"
#include "tests/support/target_of_its_own.h"

namespace quellin {
namespace {

// Home as the player first sees it: the room, the avatar, the menu and the panel of coins, at 1920 by 1080.
class HomeBench : public ClientJourney {
 protected:
  // Draws into a target of the screen's size whose depth, as the window's, no picture can hold, so that a still view
  // keeps over its picture what it keeps in the window and draws its frame as it does there, rather than as into a
  // picture whose depth it may copy. A window on a software driver keeps 32 bits of depth, which the driver draws into
  // nowhere else: this keeps none, and the window's clearing of it is left out. It keeps its rows from the top, as the
  // window does. A frame at rest is checked to be drawn as in the window (a driver that draws nothing keeps no
  // picture).
  void Drawn(FunctionRef<void()> measure) {
    Screen::EnsureContext();
    DrawWithTheWindowsSamples();
    const TargetOfItsOwn target(true);
    target.Bind();
    AtRest();
    if (!IsTimingOwnWork()) {
      const int shown = gpu::Stats().keptOverShown;
      Frame();
      EXPECT_EQ(gpu::Stats().keptOverShown, shown + 1) << "a frame at rest drawn over the kept pictures";
      EXPECT_EQ(gpu::Stats().depthCopies, 0) << "a window of the software driver's takes no copy of a picture's depth";
    }
    gpu::Finish();
    measure();
  }
  // The same, of a screen whose views keep no picture, which test a depth of the target's own as they do the window's.
  void DrawnWithDepth(FunctionRef<void()> measure) {
    Screen::EnsureContext();
    DrawWithTheWindowsSamples();
    RenderTexture target(Screen::Size());
    const RenderTexture::Scope scope(target);
    AtRest();
    gpu::Finish();
    measure();
  }
  // The first frames make the pictures that home's camera keeps, of its room and of the shade over it: the figures
  // are those of the frames at rest over them.
  void AtRest() {
    for (int frame = 0; frame < 4; ++frame) Frame();
  }
  void Frame() {
    SkipTime(Time::kFrame);
    DrawFrame();
  }
  // A software driver shades and fills on threads of its own, most of a drawn frame's work, after the main thread has
  // sent it. So a drawn frame is timed until the driver has finished it: on the wall, which a frame's goal means, and
  // in the processor time of every thread, which the load moves less; the main thread's own is shown beside them.
  void ReportDrawn(const std::string& what, std::optional<double> goal) {
    const Percentiles drawn = Percentiles99(300, [this] {
      Frame();
      gpu::Finish();
    });
    if (goal) {
      ReportAtMost(what, drawn.wall, *goal, "ms");
    } else {
      ReportFigure(what, drawn.wall, "ms");
    }
    ReportFigure("The same, the processor time of every thread, 99th percentile", drawn.process, "ms");
    ReportFigure("The same, the main thread's alone, 99th percentile", drawn.thread, "ms");
  }
};

TEST_F(HomeBench, HomeFrame) {
  StopReadingTexts();
  ArriveHome();
  SetScreenSize({1920, 1080});
  WaitFor("support_game_panel");
  RunFor(3s);
  Drawn([this] {
    if (IsTimingOwnWork()) return TellOwnWork([this] { Frame(); });
    ReportAtMost("home's draw calls", gpu::Stats().drawCalls, 80, "draw calls");
    // The client's own work of a frame is its update and its drawing's; the driver does the rest.
    ReportAtMost("home's frame with its drawing, in a driver that draws nothing, 99th percentile",
                 OwnWorkOfADrawnFrame("HomeBench.HomeFrame").percentile99, 2, "ms");
    ReportFigure("The same, before drawing", Percentile99(300, [this] { SkipTime(Time::kFrame); }), "ms");
    // The game runs at 60 frames a second, so a drawn frame has 16.7 ms: the rate's own bound, where the 2 ms above is
    // the bound on the client's work.
    ReportDrawn("home's frame drawn and finished in the software driver, wall time, 99th percentile", 16.7);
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
    ReportDrawn("the slot lobby's frame at 2560 by 1080 drawn and finished, wall time, 99th percentile", std::nullopt);
  });
}

// The first floor as a player arriving sees it: the hall, its bar and four tables under ten lamps.
TEST_F(HomeBench, FloorFrame) {
  StopReadingTexts();
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  RunFor(3s);
  DrawnWithDepth([this] {
    ReportFigure("the first floor's draw calls", gpu::Stats().drawCalls, "draw calls");
    ReportDrawn("the first floor's frame drawn and finished in the software driver, wall time, 99th percentile",
                std::nullopt);
  });
}

}  // namespace
}  // namespace quellin
