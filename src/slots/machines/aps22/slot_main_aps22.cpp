#include "slots/engine/root/slot_main.h"

namespace quellin {

// Plays on the engine's states alone; what sets the machine apart is in its rules.
class SlotMain_Aps22 final : public SlotMain {};

REGISTER_COMPONENT(SlotMain_Aps22);

}  // namespace quellin
