#include "slots/rules/scatter_move_logic.h"
#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Three scatters open the minigame; on its windows moving symbols respin.
class ClientLogic_Aps16 final : public ScatterMoveLogic {
 public:
  ClientLogic_Aps16() : ScatterMoveLogic({kFreeSpinWindow, kRespinWindow, kRespinWindow + 1}, true) {}
};

REGISTER_SLOT_RULES(ClientLogic_Aps16);

}  // namespace quellin
