#pragma once

#include "slots/flow/states/slot_state.h"

namespace quellin {

// The reel layout of a reel window: builds the reels from a template and arranges them.
class SlotMachineWindow : public StateMachine<eState> {};

}  // namespace quellin
