#include "bench/figures.h"
#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/minigame_manager.h"
#include "slots/hud/hud_manager.h"
#include "slots/hud/hud_spin.h"
#include "slots/popups/win_popup_manager.h"
#include "tests/support/journey.h"
#include "tests/support/objects_made_in_play.h"

namespace quellin {
namespace {

// The first machine spinning on its own rules, on endless automatic spins, at 1920 by 1080.
class SlotMachineBench : public Journey {
 protected:
  // At rest in its base game, with no win shown.
  static bool Rests(const SlotMain& main) {
    const Ref<SlotMachine> window = main.curMachine;
    return window && window->sid == 0 && window->GetCurrState() == eState::Idle && !window->IsPlayToMachine() &&
           !main.WinPopup()->IsOpenPopup;
  }

  // As a player plays through the pick of free tumbles that five tumbles in a row open, which waits for a tap even
  // during automatic spins: the first item that takes one. A machine left waiting there would count as spinning.
  static void PickWhereAsked(const SlotMain& main) {
    if (main.curMachine->GetCurrState() != eState::MinigameStart || !main.Resource()->minigameManager()) return;
    for (const Ref<Button>& item : main.Resource()->minigameManager()->GetComponentsInChildren<Button>()) {
      if (!item->IsInteractable()) continue;
      item->Press();
      return;
    }
  }

  // Runs for `time`, playing through the picks.
  void RunPicking(const SlotMain& main, Seconds time) {
    (void)RunUntil(
        [&] {
          PickWhereAsked(main);
          return false;
        },
        time);
  }

  // Frames the machine spends spinning, of `frames` run from now; each spin's start is marked on `look`.
  int FramesSpinning(const SlotMain& main, int frames, ObjectsMadeInPlay* look = nullptr) {
    int spinning = 0;
    // Automatic spins pass from one spin's end to the next's start within a frame: a spin starts where the machine
    // asks for its result.
    const auto starting = [&] {
      const eState state = main.curMachine->GetCurrState();
      return state == eState::SpinStart || state == eState::SpinResponse || state == eState::FsSpinStart ||
             state == eState::FsSpinResponse || state == eState::RsSpinStart || state == eState::RsSpinResponse;
    };
    bool wasStarting = starting();
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      PickWhereAsked(main);
      if (starting() && !wasStarting && look) look->Spin();
      wasStarting = starting();
      if (main.curMachine->GetCurrState() != eState::Idle) ++spinning;
    }
    return spinning;
  }
};

TEST_F(SlotMachineBench, SpinningMachineFrame) {
  StopReadingTexts();
  SetScreenSize({1920, 1080});
  Await(LoadAllTables());
  // Frames are shown from the start, as in a window, so that the machine's ready step, which runs once it is built,
  // paints what it and its spins show into the atlas; one is drawn at every step until the machine rests, as a
  // player's client draws them. With no scene manager here there is no loading screen, and the ready step runs in the
  // step after that, undrawn: it needs frames shown, not drawn.
  Screen::SetShowsFrames(true);
  Screen::EnsureContext();
  RenderTexture target(Screen::Size());
  const RenderTexture::Scope scope(target);
  LoadSceneNow("slots/machines/aps1/Caverns-1.scene");
  Ref<SlotMain> main;
  ASSERT_TRUE(RunUntil([&] {
    DrawFrame();
    main = Scenes::FindComponent<SlotMain>();
    return main && main->IsConnect() && main->curMachine && main->curMachine->GetCurrState() == eState::Idle;
  }));
  // The copies that the pools have out at rest are what the reels show.
  const ObjectsMadeInPlay atRest;
  // As the player starts them: the automatic spins' panel, and its endless choice. The machine's flag alone spins once.
  const Ref<HudSpin> spin = main->Hud()->Layouts().front()->hudSpin();
  spin->OnClickAutoPanel();
  spin->OnClickAutoPanel(-1);
  RunPicking(*main, 600s);

  // A pool grows by a batch the first time a spin shows more of its copies at once than any before, and keeps them; a
  // spin may first do so an hour into the spins, and free spins may first play, or first land a symbol on one of their
  // reels, within the minute, so that growth and those first batches are left out, and what is made at every spin
  // counts. A pool of small batches may grow more than once to a new most at once: whether all it grew by came back is
  // seen once the machine rests, and only for a pool that grew in one spin of the minute.
  ObjectsMadeInPlay look;
  // A machine that stopped would make no objects and take no time, whatever a spin costs.
  ASSERT_GT(FramesSpinning(*main, 3600, &look), 1800) << "the machine spins for most of the minute";
  look.End();

  const auto frame = [] {
    Engine::Get().Step(Time::kFrame);
    DrawFrame();
  };
  frame();
  frame();
  if (IsTimingOwnWork()) return TellOwnWork(frame);
  ReportAtMost("a spinning machine's draw calls", gpu::Stats().drawCalls, 40, "draw calls");
  ReportAtMost("a spinning machine's frame with its drawing, in a driver that draws nothing, 99th percentile",
               OwnWorkOfADrawnFrame("SlotMachineBench.SpinningMachineFrame").percentile99, 2, "ms");
  ReportFigure("The same, before drawing", Percentile99(600, [] { Engine::Get().Step(Time::kFrame); }), "ms");
  EXPECT_GT(FramesSpinning(*main, 60), 30) << "the machine still spins after the timed frames";

  // Once the spins stop and all that they showed has ended, the pools have out again only what the reels show.
  main->StopAutoSpin();
  ASSERT_TRUE(RunUntil(
      [&] {
        PickWhereAsked(*main);
        return Rests(*main);
      },
      300s))
      << "the machine comes to rest";
  RunFor(10s);
  ASSERT_TRUE(Rests(*main));
  ReportAtMost("scene objects made by a minute of steady spins", static_cast<double>(look.NotKept(atRest)), 0,
               "objects");
  ReportAtMost("pool copies that eleven minutes of spins handed out and never put back",
               static_cast<double>(atRest.CopiesNotPutBack()), 0, "copies");
}

}  // namespace
}  // namespace quellin
