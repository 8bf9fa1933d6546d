/*
 * Carries the turn's pattern index to the machine's pattern widget at the end of a spin. The spin
 * end state added by InitState does its own part in a hook and then hands over to the engine's;
 * the five-of-a-kind hook alone never does. The widget is optional, so each use tests it first.
 */
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/widgets/ui_symbol_pattern.h"
#include "slots/flow/states/spin_end_state.h"

namespace quellin {

// Shows the turn's pattern with every win popup, clears it after a spin without a win, and has no five-of-a-kind
// presentation.
class SpinEndState_Aps11 final : public SpinEndState {
 public:
  explicit SpinEndState_Aps11(SlotMachine& machine) : SpinEndState(eState::SpinEnd, machine) {}

 protected:
  Routine FirstCheck() override {
    m_machine->DoSpinEnd();
    co_await SpinEndState::FirstCheck();
  }

  Routine CoUpdateWinPopup(float) override {
    const SpinResult* turn = m_machine->Main()->GetTurn();
    if (m_machine->uiSymbolPattern && turn) m_machine->uiSymbolPattern->SetPattern(turn->symbolPatternIdx);
    // The base gets 0 in place of the value passed in.
    co_await SpinEndState::CoUpdateWinPopup(0);
  }

  void LoseGameEnd() override {
    if (m_machine->uiSymbolPattern) m_machine->uiSymbolPattern->Clear();
    SpinEndState::LoseGameEnd();
  }

  // Waiting one frame keeps this a coroutine while the base's presentation is left out.
  Routine ShowWinFiveOfKind(SpinResult) override { co_await NextFrame(); }
};

class SlotMain_Aps11 final : public SlotMain {
 public:
  void InitState(SlotMachine& machine) override {
    SlotMain::InitState(machine);
    machine.AddState(std::make_shared<SpinEndState_Aps11>(machine));
  }
};

REGISTER_COMPONENT(SlotMain_Aps11);

}  // namespace quellin
