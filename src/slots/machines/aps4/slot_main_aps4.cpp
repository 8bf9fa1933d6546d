#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/states/spin_end_state.h"
#include "slots/hud/hud_manager.h"

namespace quellin {

// A spin that starts the respins shows its win on the respin HUD and leaves the balance to the feature's end.
class SpinEndState_Aps4 final : public SpinEndState {
 public:
  explicit SpinEndState_Aps4(SlotMachine& machine) : SpinEndState(eState::SpinEnd, machine) {}

 protected:
  void UpdateUserInfo() override {
    const Ref<SlotMain> main = m_machine->Main();
    const SpinResult* turn = main->GetTurn();
    if (!turn || turn->featureCount < 1) return SpinEndState::UpdateUserInfo();
    if (const Ref<HudManager> hud = main->Hud()) hud->UpdateWin(turn->prize, eHudState::Respin);
  }
};

class SlotMain_Aps4 final : public SlotMain {
 public:
  void InitState(SlotMachine& machine) override {
    SlotMain::InitState(machine);
    machine.AddState(std::make_shared<SpinEndState_Aps4>(machine));
  }
};

REGISTER_COMPONENT(SlotMain_Aps4);

}  // namespace quellin
