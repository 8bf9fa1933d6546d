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
QUELLIN_LIBRARY_FUNCTIONS(XlibFunctions, "libX11.so.6", X, InternAtom, GetWindowProperty, Free, Sync, SetErrorHandler);

// The window that `window` names in the property `check`, or None; None also for a window that is gone, which the
// server answers with an error.
::Window NamedIn(const XlibFunctions& x, ::Display* display, ::Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  ::Window named = None;
  if (x.GetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &value) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<const ::Window*>(value);
  if (value) x.Free(value);
  return named;
}

// An error from the server while a window that may be gone is asked after: the usual handler would end the program.
int Ignore(::Display*, XErrorEvent*) { return 0; }

// A running window manager names a window of its own in this property of the root window, and that window names
// itself. One that has gone, as when it ended without tidying or was stopped, leaves the root's name behind; the
// window it named went with it.
bool HasWindowManager(::Display* display) try {
  static const XlibFunctions x;
  const Atom check = x.InternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const ::Window named = NamedIn(x, display, DefaultRootWindow(display), check);
  if (named == None) return false;
  x.Sync(display, False);
  const auto usual = x.SetErrorHandler(Ignore);
  const ::Window itself = NamedIn(x, display, named, check);
  x.Sync(display, False);
  x.SetErrorHandler(usual);
  return itself == named;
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
