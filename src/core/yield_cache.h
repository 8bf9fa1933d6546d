#pragma once

#include "engine/tasks/wait.h"

namespace quellin::YieldCache {

// A wait is a value that allocates nothing, so every routine can have its own.
inline Wait WaitForSeconds(Seconds time) { return Delay(time); }

}  // namespace quellin::YieldCache
