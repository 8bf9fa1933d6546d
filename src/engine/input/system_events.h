#pragma once

union SDL_Event;

namespace quellin::Input::detail {

// When a message of the window system itself (`SDL_SYSWMEVENT`) says that the left, middle or right mouse button went
// down or up, in seconds on the window system's own clock; 0 for any other event. The window library stamps its own
// events only as it takes them in, once a frame, so across a slow frame two presses a moment apart would seem far
// apart.
double ButtonTimeOf(const SDL_Event& event);

}  // namespace quellin::Input::detail
