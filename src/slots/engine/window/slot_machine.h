#pragma once

#include "slots/engine/window/slot_machine_window.h"

namespace quellin {

// A reel window: one set of reels with everything drawn on and around them, run by its states.
class SlotMachine : public SlotMachineWindow {};

}  // namespace quellin
