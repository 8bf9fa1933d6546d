#pragma once

#include <cstdint>

namespace quellin {

// Starts parts of the window library (the flags of SDL_InitSubSystem, whose result it gives), as every part of the
// engine that uses it does.
int StartWindowLibrary(uint32_t subsystems);

}  // namespace quellin
