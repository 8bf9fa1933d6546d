#pragma once

union SDL_Event;

namespace quellin::Input {

// Posts what a window event says about the input devices, if anything.
void PostWindowEvent(const SDL_Event& event);

}  // namespace quellin::Input
