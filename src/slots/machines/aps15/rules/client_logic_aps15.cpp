#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Plays the engine's rules; what sets the machine apart is how it shows its conversions.
class ClientLogic_Aps15 final : public ClientLogic {};

REGISTER_SLOT_RULES(ClientLogic_Aps15);

}  // namespace quellin
