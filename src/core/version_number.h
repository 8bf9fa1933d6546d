#pragma once

#include <cstdint>
#include <string_view>

namespace quellin {

// "1.2.3" gives 1,002,003. A part that is not a whole number counts as 0.
int64_t getVersion(std::string_view versionString);

}  // namespace quellin
