// The window system's headers define common words, such as None and Status, as macros: only the window library's own
// headers come in here.
#include "engine/render/window_manager.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include "engine/base/shared_library.h"

namespace quellin::Screen::detail {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
QUELLIN_LIBRARY_FUNCTIONS(XlibFunctions, "libX11.so.6", X, InternAtom, GetWindowProperty, Free);

// A running window manager names a window of its own in this property of the root window. One that has gone leaves
// the name behind, and is taken for one still there.
bool HasWindowManager(::Display* display) try {
  static const XlibFunctions x;
  const Atom check = x.InternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  const bool named = x.GetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                         &format, &count, &after, &value) == Success &&
                     type == XA_WINDOW && count == 1;
  if (value) x.Free(value);
  return named;
} catch (const std::runtime_error&) {
  return false;  // no library to ask with, as if none answered
}
#endif

}  // namespace

bool IsWindowManaged(SDL_Window* window) {
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (!window || !SDL_GetWindowWMInfo(window, &system)) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (system.subsystem == SDL_SYSWM_X11) return HasWindowManager(system.info.x11.display);
#endif
  return true;
}

}  // namespace quellin::Screen::detail
