// The window system's headers define common words, such as None and Status, as macros: nothing more of the engine's
// than the one call comes in here.
#include "tests/support/window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/input/window_input.h"

namespace quellin {

void PostWindowSystemButton(bool down, unsigned long milliseconds) {
  SDL_SysWMmsg message{};
  message.subsystem = SDL_SYSWM_X11;
#if defined(SDL_VIDEO_DRIVER_X11)
  message.msg.x11.event.xbutton.type = down ? ButtonPress : ButtonRelease;
  message.msg.x11.event.xbutton.button = Button1;
  message.msg.x11.event.xbutton.time = milliseconds;
#endif
  SDL_Event event{};
  event.syswm = {.type = SDL_SYSWMEVENT, .msg = &message};
  Input::PostWindowEvent(event);
}

}  // namespace quellin
