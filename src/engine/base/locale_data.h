#pragma once

#include <string_view>

#include "engine/base/format.h"

namespace quellin {

// The conventions of a language and region as the locale data gives them, read afresh on each call; the invariant
// culture's for a name that the data does not know. Culture::Named keeps what this reads, and holds the cultures that
// the client uses whatever the device's written out.
Culture ReadCulture(std::string_view name);

}  // namespace quellin
