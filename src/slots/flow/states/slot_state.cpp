/*
 * Binds a state to its window and forwards a stop to that window.
 */
#include "slots/flow/states/slot_state.h"

#include "slots/engine/window/slot_machine.h"

namespace quellin {

SlotState::SlotState(eState id, SlotMachine& machine) : IState(id), m_machine(&machine) {}

void SlotState::Stop() { m_machine->StopAllRoutines(); }

}  // namespace quellin
