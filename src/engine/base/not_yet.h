#pragma once

#include <string_view>

#include "engine/base/event.h"

namespace quellin {

enum class Unbuilt {
  Operation,
  Screen,  // the player asked for it, and is told that it is coming soon
};

// The body of an operation that is not written yet. Logs once for each name.
void NotYet(std::string_view operation, Unbuilt what = Unbuilt::Operation);

// Fires at every `NotYet` call.
Event<std::string_view, Unbuilt>& NotYetCalled();

}  // namespace quellin
