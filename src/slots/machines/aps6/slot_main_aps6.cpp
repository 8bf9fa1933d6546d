#include "slots/engine/root/slot_main.h"

namespace quellin {

// Plays on the engine's states alone: the wheel, its three free games and the walking wilds are all in the rules.
class SlotMain_Aps6 final : public SlotMain {};

REGISTER_COMPONENT(SlotMain_Aps6);

}  // namespace quellin
