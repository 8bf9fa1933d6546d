#pragma once

#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"

namespace quellin {

// Whether the machine has connected and its base window is at rest, ready for the player's first spin.
inline bool IsStartedAndAtRest(const Ref<SlotMain>& machine) {
  return machine && machine->IsConnect() && machine->curMachine && machine->curMachine->GetCurrState() == eState::Idle;
}

}  // namespace quellin
