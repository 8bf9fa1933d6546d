/*
 * Cancels unprotected classes only; a cancelled class's next run makes a new source.
 */
#include "slots/engine/events/slot_event_action.h"

namespace quellin {

void SlotEventAction::CancelAllEventAction() {
  for (auto& [type, item] : _eventActionList) {
    if (!item->isProtected) item->Cancel();
  }
}

}  // namespace quellin
