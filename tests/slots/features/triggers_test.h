#pragma once

#include <map>
#include <set>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_bigsymbol.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_move.h"
#include "slots/features/triggers/trigger_open_reel.h"
#include "slots/features/triggers/trigger_real_convert.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/triggers/trigger_symbol_pattern.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/slot_replies.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {

// The three-reel test machine with a convert, a stack and a move trigger on its base window.
class TriggerTest : public SlotSceneTest {
 protected:
  TriggerTest() {
    Open("tests/slots/lines/Triggers-90.scene");
    machine = window;
  }

  void Spin(SlotBetData reply) {
    reply.lastBalance = main->TotalUserCoin - main->TotalBet();
    main->virtualServer()->Logic()->SetCannedReplies({std::move(reply)}, 0);
    main->OnClickSpinButton();
    ASSERT_TRUE(RunUntil(
        [&] {
          return main->curMachine->sid == 0 && main->curMachine->GetCurrState() == eState::Idle &&
                 !main->curMachine->IsPlayToMachine();
        },
        120s));
  }

  // The turn the triggers read, as if its reply had just come.
  void SetTurn(SpinResult turn) {
    main->slotBetData = Reply({std::move(turn)});
    main->TurnIndex = 0;
  }

  // Steps the routine to its end; the seconds it took.
  float Play(Routine routine) {
    const double start = Time::Now();
    const Routine running = machine->Start(std::move(routine));
    EXPECT_TRUE(RunUntil([&] { return !running.IsRunning(); }));
    return static_cast<float>(Time::Now() - start);
  }

  Ref<SlotMachine> machine;  // the base window, which the triggers are given
};

inline SymbolStrips Grid(int reels, int rows, std::string fill = "N_01") {
  return SymbolStrips(reels, SymbolStrip(rows, fill));
}

// The triggers of the forms fixture, which no window of the test machine carries.
class TriggerFormsTest : public TriggerTest {
 protected:
  template <class T>
  Ref<T> Form(const char* name) {
    return m_forms->Find(name)->GetComponent<T>();
  }

  // A spin that stops with scatters at `scatters`, which the held cells' trigger takes in.
  void LandHeld(Ref<TriggerHoldCell> cells, std::vector<GridPos> scatters) {
    machine->end_strips = Grid(3, 3);
    for (const GridPos p : scatters) machine->end_strips[p.x][p.y] = "S_01";
    cells->Make(machine);
    Play(cells->Action(machine));
  }

  Ref<SceneObject> m_forms = Instantiate(LoadTemplate("tests/slots/lines/trigger_forms_fixture"));
};

}  // namespace quellin
