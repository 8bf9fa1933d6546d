// The window system's headers define common words, such as None and Status, as macros: only the window library's own
// headers come in here.
#include "engine/input/system_events.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace quellin::Input::detail {

double ButtonTimeOf(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& message = event.syswm.msg->msg.x11.event;
  if (message.type != ButtonPress && message.type != ButtonRelease) return 0;
  // Buttons 4 to 7 are the wheel's notches.
  if (message.xbutton.button < Button1 || message.xbutton.button > Button3) return 0;
  return static_cast<double>(message.xbutton.time) / 1000;
#else
  (void)event;
  return 0;
#endif
}

}  // namespace quellin::Input::detail
