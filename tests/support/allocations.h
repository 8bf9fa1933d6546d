#pragma once

#include <cstddef>

#include "engine/base/function_ref.h"

namespace quellin {

// How often the call allocates on this thread. Under the address sanitizer, which brings its own allocator, always 0.
size_t AllocationsIn(FunctionRef<void()> work);

}  // namespace quellin
