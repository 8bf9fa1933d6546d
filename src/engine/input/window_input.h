#pragma once

union SDL_Event;

namespace quellin::Input {

// Posts what a window event says about the input devices, if anything.
void PostWindowEvent(const SDL_Event& event);

// Looking for gamepads takes time, so it waits until something asks for a stick.
void WatchGamepads();

}  // namespace quellin::Input
