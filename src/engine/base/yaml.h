#pragma once

#include <string_view>

#include "engine/base/value.h"

namespace quellin {

// An unquoted true, false or JSON number gets that kind; every other scalar is a string. Throws DataError, naming the
// line.
Value ParseYaml(std::string_view text);

}  // namespace quellin
