#pragma once

struct SDL_Window;

namespace quellin::Screen::detail {

// Whether something places and sizes the window on the screen, and so answers a request for full screen: a window
// manager of the X window system, which says so on the root window, or the compositor of any other window system.
// False for a window that no window system shows.
bool IsWindowManaged(SDL_Window* window);

}  // namespace quellin::Screen::detail
