#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"

namespace quellin {

// Plays on the engine's states alone.
class SlotMain_Aps3 final : public SlotMain {};

REGISTER_COMPONENT(SlotMain_Aps3);

}  // namespace quellin
