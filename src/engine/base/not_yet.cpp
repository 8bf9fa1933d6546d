/*
 * Keeps the names already warned about, and the event, in function-local statics that appear at
 * first use; the warning is logged before the event fires.
 */
#include "engine/base/not_yet.h"

#include <set>
#include <string>

#include "engine/base/log.h"

namespace quellin {

void NotYet(std::string_view operation, Unbuilt what) {
  static std::set<std::string> logged;
  if (logged.emplace(operation).second) Log::Warning("{} is not built yet", operation);
  NotYetCalled()(operation, what);
}

Event<std::string_view, Unbuilt>& NotYetCalled() {
  static Event<std::string_view, Unbuilt> event;
  return event;
}

}  // namespace quellin
