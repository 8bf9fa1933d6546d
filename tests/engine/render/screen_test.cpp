#include "engine/render/screen.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#undef None  // a name of the window system's that the engine's headers use too
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/shared_library.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu.h"

namespace quellin {
namespace {

TEST(ScreenTest, AWindowTooLargeForTheDisplayTakesTheLargestSizeOfItsProportionsThatFits) {
  struct Case {
    Vec2i size, room, fitted;
  };
  for (const Case& fit : {
           Case{{1600, 900}, {1280, 720}, {1280, 720}},    // a screen of the same proportions
           Case{{1600, 900}, {1366, 738}, {1312, 738}},    // less a panel: the height decides
           Case{{1920, 1080}, {1280, 1024}, {1280, 720}},  // a squarer screen: the width decides
           Case{{1600, 900}, {1920, 1050}, {1600, 900}},   // room enough: never made larger
           Case{{1600, 900}, {0, 0}, {1600, 900}},         // a display that tells nothing
       }) {
    const Vec2i fitted = Screen::FitWithin(fit.size, fit.room);
    EXPECT_EQ(fitted.x, fit.fitted.x) << fit.size.x << "x" << fit.size.y << " in " << fit.room.x << "x" << fit.room.y;
    EXPECT_EQ(fitted.y, fit.fitted.y) << fit.size.x << "x" << fit.size.y << " in " << fit.room.x << "x" << fit.room.y;
  }
}

// The window is placed with its frame, whose title bar would otherwise be cut off at the top of a window as tall as
// the free area.
TEST(ScreenTest, AWindowCentredWithItsFrameKeepsItWithinTheFreeArea) {
  struct Case {
    Vec2i size, corner, room, centred;
  };
  for (const Case& place : {
           Case{{1874, 1080}, {0, 0}, {1920, 1080}, {23, 0}},     // as tall as the display: the frame's top at its top
           Case{{1282, 747}, {0, 32}, {1920, 1048}, {319, 182}},  // below a panel
           Case{{2000, 1200}, {10, 20}, {1920, 1080}, {10, 20}},  // too large: from the area's corner, never above it
       }) {
    const Vec2i centred = Screen::CentredWithin(place.size, place.corner, place.room);
    EXPECT_EQ(centred.x, place.centred.x) << place.size.x << "x" << place.size.y;
    EXPECT_EQ(centred.y, place.centred.y) << place.size.x << "x" << place.size.y;
  }
}

// A window opened at a size larger than the display's free area fits on it, as one given a size later does. It needs a
// display to open on, and a process of its own for the window.
TEST(ScreenDeathTest, AWindowOpenedLargerThanTheDisplayFitsOnIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto open = [] {
    unsetenv("SDL_VIDEODRIVER");
    Screen::SetResolution({Bitmap::kMaxSide, Bitmap::kMaxSide * 9 / 16}, false);
    try {
      Screen::OpenWindow("Fits");
    } catch (const std::runtime_error& error) {
      std::fprintf(stderr, "no window to measure: %s\n", error.what());  // a display named but not there
      std::_Exit(0);
    }
    SDL_Rect usable{};
    SDL_GetDisplayUsableBounds(0, &usable);
    int width = 0, height = 0;
    SDL_GetWindowSize(Screen::Window(), &width, &height);
    std::fprintf(stderr, "%dx%d in %dx%d\n", width, height, usable.w, usable.h);
    std::_Exit(width <= usable.w && height <= usable.h ? 0 : 1);
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(0), "");
}

// Full screen covers the display also where no window manager answers the request, which then leaves the window as it
// was. The window server is asked for the window's true size: the window library would answer with the size it
// believes in.
TEST(ScreenDeathTest, AWindowMadeFullScreenCoversTheDisplay) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto open = [] {
    unsetenv("SDL_VIDEODRIVER");
    Screen::SetResolution({1280, 720}, false);
    try {
      Screen::OpenWindow("Covers");
    } catch (const std::runtime_error& error) {
      std::fprintf(stderr, "no window to measure: %s\n", error.what());
      std::_Exit(0);
    }
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    void* library = dlopen("libX11.so.6", RTLD_LAZY);
    if (!SDL_GetWindowWMInfo(Screen::Window(), &system) || system.subsystem != SDL_SYSWM_X11 || !library) {
      std::fprintf(stderr, "not a window of the X window system\n");
      std::_Exit(0);
    }
    using Attributes = int (*)(::Display*, ::Window, XWindowAttributes*);
    const auto attributes = reinterpret_cast<Attributes>(dlsym(library, "XGetWindowAttributes"));
    const auto sync = reinterpret_cast<int (*)(::Display*, int)>(dlsym(library, "XSync"));
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    Screen::SetResolution({display.w, display.h}, true);
    XWindowAttributes window{};
    for (int wait = 0; wait < 50 && (window.width != display.w || window.height != display.h); ++wait) {
      for (SDL_Event event; SDL_PollEvent(&event);) {
      }
      SDL_Delay(10);
      sync(system.info.x11.display, 0);
      attributes(system.info.x11.display, system.info.x11.window, &window);
    }
    std::fprintf(stderr, "%dx%d on %dx%d\n", window.width, window.height, display.w, display.h);
    std::_Exit(window.width == display.w && window.height == display.h ? 0 : 1);
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(0), "");
}

QUELLIN_LIBRARY_FUNCTIONS(XlibFunctions, "libX11.so.6", X, OpenDisplay, InternAtom, ChangeProperty, Sync,
                          GetWindowAttributes, CreateSimpleWindow, DestroyWindow, GetImage, MoveResizeWindow);

// A display server of the test's own, which ends with the process. Its name, or nothing when it cannot start.
std::string StartDisplayServer(const std::string& size) {
  int name[2];
  if (pipe(name) != 0) return "";
  const pid_t test = getpid();
  if (fork() == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != test) std::_Exit(0);  // the test ended before the server was tied to it
    close(name[0]);
    const std::string told = std::to_string(name[1]);
    const std::string screen = size + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", told.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr);
    std::_Exit(127);
  }
  close(name[1]);
  std::string number;
  for (char digit = 0; read(name[0], &digit, 1) == 1 && digit != '\n';) number += digit;
  close(name[0]);
  return number.empty() ? "" : ":" + number;
}

// Has the process's windows open on a display server of its own; a test without one passes, as one without a display
// does.
void DrawOnDisplayServerOfItsOwn(const std::string& size = "1920x1080") {
  const std::string display = StartDisplayServer(size);
  if (display.empty()) {
    std::fprintf(stderr, "no display server to start\n");
    std::_Exit(0);
  }
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
}

// The window's names on its own display server; the process ends where it has none.
struct ServerWindow {
  ::Display* server;
  ::Window window;
};
ServerWindow WindowOnServer() {
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (!SDL_GetWindowWMInfo(Screen::Window(), &system) || system.subsystem != SDL_SYSWM_X11) std::_Exit(3);
  return {system.info.x11.display, system.info.x11.window};
}

// A window manager keeps the window's place and size for when full screen ends, also by its own key: the window must
// have the size asked for it by then, and not the display's. Where none runs, the window covers the display itself.
// A running manager names a window of its own on the root window, which names itself; one that has gone leaves the
// name of a window that is gone too. On a display of its own the test writes those names, and no manager answers,
// which leaves the window as it was when it asked.
TEST(ScreenDeathTest, AWindowMadeFullScreenKeepsItsSizeOnlyUnderAWindowManagerThatRuns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  enum class Manager { kNone, kRunning, kGone };
  struct Case {
    Manager manager;
    int width, height;
  };
  for (const Case& what :
       {Case{Manager::kRunning, 1600, 900}, Case{Manager::kNone, 1920, 1080}, Case{Manager::kGone, 1920, 1080}}) {
    const auto open = [&what] {
      DrawOnDisplayServerOfItsOwn();
      const XlibFunctions x;
      ::Display* server = x.OpenDisplay(nullptr);
      if (!server) std::_Exit(2);
      const ::Window root = DefaultRootWindow(server);
      ::Window named = root;
      if (what.manager == Manager::kGone) named = x.CreateSimpleWindow(server, root, 0, 0, 1, 1, 0, 0, 0);
      if (what.manager != Manager::kNone)
        x.ChangeProperty(server, root, x.InternAtom(server, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32,
                         PropModeReplace, reinterpret_cast<const unsigned char*>(&named), 1);
      if (what.manager == Manager::kGone) x.DestroyWindow(server, named);
      x.Sync(server, False);

      Screen::SetResolution({1280, 720}, false);
      Screen::OpenWindow("Managed");
      Screen::SetResolution({1600, 900}, true);
      const ServerWindow managed = WindowOnServer();
      XWindowAttributes window{};
      for (int wait = 0; wait < 50 && (wait < 20 || window.width != what.width || window.height != what.height);
           ++wait) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        SDL_Delay(10);
        x.Sync(managed.server, False);
        x.GetWindowAttributes(managed.server, managed.window, &window);
      }
      std::fprintf(stderr, "%dx%d\n", window.width, window.height);
      std::_Exit(window.width == what.width && window.height == what.height ? 0 : 1);
    };
    EXPECT_EXIT(open(), testing::ExitedWithCode(0), "") << "manager " << int(what.manager);
  }
}

// The window is hidden until its first frame, and shows at the size given to it by then: fitted to a small display,
// or the stored size that the start gives it, and fitted again with the frame that a window manager tells of as it
// shows. That frame fills it whole, though the driver took the size that the window opened at. The frame is one colour
// within the drawn area alone, as the start's is, and the window server is asked what it shows.
TEST(ScreenDeathTest, AWindowFirstShowsAtTheSizeGivenToItWithItsFirstFrameWhole) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* display;
    Vec2i given;  // none: as opened
    bool fullScreen;
    Vec2i shown;
    std::array<long, 4> frame{};  // left, right, top and bottom, as a window manager tells them
  };
  for (const Case& what : {
           Case{"1920x1080", {1600, 900}, false, {1600, 900}},
           Case{"640x360", {0, 0}, false, {640, 360}},
           Case{"1920x1080", {1600, 900}, true, {1920, 1080}},
           Case{"1920x1080", {1920, 1080}, false, {1872, 1053}, {1, 1, 22, 5}},
       }) {
    const auto open = [&what] {
      DrawOnDisplayServerOfItsOwn(what.display);
      const XlibFunctions x;
      Screen::SetResolution({1280, 720}, false);
      Screen::OpenWindow("First");
      const auto [server, window] = WindowOnServer();
      XWindowAttributes attributes{};
      x.Sync(server, False);
      x.GetWindowAttributes(server, window, &attributes);
      if (attributes.map_state != IsUnmapped) {
        std::fprintf(stderr, "shown before its first frame\n");
        std::_Exit(4);
      }
      if (what.frame[2]) {
        x.ChangeProperty(server, window, x.InternAtom(server, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                         PropModeReplace, reinterpret_cast<const unsigned char*>(what.frame.data()), 4);
      }
      if (what.given.x) Screen::SetResolution(what.given, what.fullScreen);

      if (!Screen::MayDrawFrame()) std::_Exit(8);
      const Vec2i size = Screen::Size();
      glViewport(0, 0, size.x, size.y);
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, size.x, size.y);
      glClearColor(1, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      Screen::SwapWindow();
      glFinish();
      for (int wait = 0; wait < 50 && attributes.map_state != IsViewable; ++wait) {
        SDL_Delay(10);
        x.Sync(server, False);
        x.GetWindowAttributes(server, window, &attributes);
      }
      std::fprintf(stderr, "shown %dx%d\n", attributes.width, attributes.height);
      if (attributes.width != what.shown.x || attributes.height != what.shown.y) std::_Exit(5);
      XImage* shown = x.GetImage(server, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
      if (!shown) std::_Exit(6);
      int wrong = 0;
      for (int py = 0; py < attributes.height; py += 8) {
        for (int px = 0; px < attributes.width; px += 8) wrong += XGetPixel(shown, px, py) != shown->red_mask;
      }
      std::fprintf(stderr, "%d pixels of %d not drawn\n", wrong, (attributes.width / 8) * (attributes.height / 8));
      std::_Exit(wrong == 0 ? 0 : 7);
    };
    EXPECT_EXIT(open(), testing::ExitedWithCode(0), "") << what.display << " given " << what.given.x;
  }
}

// A window resized by someone else, a window manager or the player, as its frame is drawn shows that frame whole from
// its top left, at the size that it was laid out at, where the driver drew it into a picture of the new size from the
// bottom left, cut off at its top. One resized after its events were read and before the frame is drawn has that frame
// left out: the next, laid out at the new size, comes in its place. One resized before its events were read, or given
// a size by the program itself, has the frame drawn whole at the new size. The next frame fills the new size. Larger,
// smaller, and to the display's size. One resized again before the events of the frame left out are read has the next
// frame drawn as it is, of which the window shows a part, rather than left out for good: the driver takes no new size
// before a swap. The one after fills the last size. The frame is a band of one colour at its top over another, within
// the drawn area alone, as the client's frames are, and the window server is asked what it shows.
TEST(ScreenDeathTest, AWindowResizedAsAFrameIsMadeShowsNoFrameCutAndTheNextAtTheNewSize) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  enum class Resized { kAsItIsDrawn, kAfterTheEvents, kBeforeTheEvents, kByItself };
  struct Case {
    Vec2i from, to;
    Resized when;
    Vec2i again{0};  // and resized to this before the next frame's events
  };
  for (const Case& what : {
           Case{{1280, 720}, {1600, 900}, Resized::kAsItIsDrawn},
           Case{{1600, 900}, {1100, 700}, Resized::kAsItIsDrawn},
           Case{{1100, 700}, {1920, 1080}, Resized::kAsItIsDrawn},
           Case{{1280, 720}, {1600, 900}, Resized::kAfterTheEvents},
           Case{{1600, 900}, {1100, 700}, Resized::kAfterTheEvents},
           Case{{1280, 720}, {1600, 900}, Resized::kAfterTheEvents, {1100, 700}},
           Case{{1280, 720}, {1600, 900}, Resized::kBeforeTheEvents},
           Case{{1600, 900}, {1100, 700}, Resized::kBeforeTheEvents},
           Case{{1280, 720}, {1600, 900}, Resized::kByItself},
           Case{{1600, 900}, {1100, 700}, Resized::kByItself},
       }) {
    const auto resize = [&what] {
      DrawOnDisplayServerOfItsOwn();
      const XlibFunctions x;
      ::Display* someoneElse = x.OpenDisplay(nullptr);
      if (!someoneElse) std::_Exit(2);
      Screen::SetResolution(what.from, false);
      Screen::OpenWindow("Resized");
      const auto [server, window] = WindowOnServer();
      const auto resizeBySomeoneElse = [&](Vec2i to) {
        x.MoveResizeWindow(someoneElse, window, 0, 0, unsigned(to.x), unsigned(to.y));
        x.Sync(someoneElse, False);
      };
      const auto resizeBeforeTheEvents = [&](Vec2i to) {
        resizeBySomeoneElse(to);
        for (int wait = 0; wait < 100 && Screen::Size() != to; ++wait) {
          SDL_PumpEvents();
          SDL_Delay(1);
        }
      };
      constexpr int kBand = 16;
      // As the frames are run: the window's events read, the frame laid out, readied and drawn. Its size where drawn.
      const auto frame = [&](bool resizedMeanwhile) -> std::optional<Vec2i> {
        const auto now = [&](Resized when) { return resizedMeanwhile && what.when == when; };
        if (now(Resized::kBeforeTheEvents)) resizeBeforeTheEvents(what.to);
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        if (now(Resized::kAfterTheEvents)) resizeBySomeoneElse(what.to);
        if (now(Resized::kByItself)) Screen::SetResolution(what.to);
        const Vec2i size = Screen::Size();
        if (!Screen::MayDrawFrame()) return std::nullopt;
        if (now(Resized::kAsItIsDrawn)) resizeBySomeoneElse(what.to);
        glViewport(0, 0, size.x, size.y);
        glEnable(GL_SCISSOR_TEST);
        for (const bool top : {true, false}) {
          glScissor(0, top ? size.y - kBand : 0, size.x, top ? kBand : size.y - kBand);
          glClearColor(top ? 0 : 1, 0, top ? 1 : 0, 1);
          glClear(GL_COLOR_BUFFER_BIT);
        }
        Screen::SwapWindow();
        glFinish();
        x.Sync(server, False);
        return size;
      };
      for (int shown = 0; shown < 3; ++shown) {
        if (frame(false) != what.from) std::_Exit(3);
      }
      // The pixels of the window's top left that are wrong: a band at the top over the other colour, across `size`.
      const auto wrong = [&](Vec2i size) {
        XWindowAttributes attributes{};
        x.GetWindowAttributes(server, window, &attributes);
        XImage* picture = x.GetImage(server, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                     AllPlanes, ZPixmap);
        if (!picture) std::_Exit(5);
        int wrong = 0;
        for (int py = 0; py < size.y; py += 4) {
          for (int px = 0; px < size.x; px += 8) {
            wrong += XGetPixel(picture, px, py) != (py < kBand ? picture->blue_mask : picture->red_mask);
          }
        }
        XDestroyImage(picture);
        return wrong;
      };
      const std::optional<Vec2i> drawn = frame(true);
      const std::optional<Vec2i> expected = what.when == Resized::kAsItIsDrawn      ? std::optional(what.from)
                                            : what.when == Resized::kAfterTheEvents ? std::nullopt
                                                                                    : std::optional(what.to);
      if (drawn != expected) std::_Exit(6);
      const int cut = drawn ? wrong(glm::min(*drawn, what.to)) : 0;
      const Vec2i last = what.again == Vec2i(0) ? what.to : what.again;
      if (what.again != Vec2i(0)) {
        resizeBeforeTheEvents(what.again);
        if (frame(false) != what.again) std::_Exit(8);
      }
      const std::optional<Vec2i> next = frame(false);
      const int notFilled = wrong(last);
      std::fprintf(stderr, "the frame: %d pixels wrong; the next at %dx%d: %d\n", cut, next.value_or(Vec2i(0)).x,
                   next.value_or(Vec2i(0)).y, notFilled);
      std::_Exit(cut == 0 && next == last && notFilled == 0 ? 0 : 7);
    };
    EXPECT_EXIT(resize(), testing::ExitedWithCode(0), "")
        << what.from.x << " to " << what.to.x << ", resized " << int(what.when) << ", again to " << what.again.x;
  }
}

// A frame that fails to draw is never swapped, as on a driver that refuses a program: the window shows all the same
// with the next frame readied, where it stayed hidden with nothing to close while the frames failed one by one.
TEST(ScreenDeathTest, AWindowShowsThoughItsFirstFrameFailsToDraw) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto open = [] {
    DrawOnDisplayServerOfItsOwn();
    const XlibFunctions x;
    Screen::OpenWindow("Failing");
    const auto [server, window] = WindowOnServer();
    const auto mapped = [&] {
      XWindowAttributes attributes{};
      for (int wait = 0; wait < 50; ++wait, SDL_Delay(10)) {
        x.Sync(server, False);
        x.GetWindowAttributes(server, window, &attributes);
        if (attributes.map_state == IsViewable) return true;
      }
      return false;
    };
    bool failed = false;
    const auto drawFrame = [&failed] {
      Screen::MayDrawFrame();
      Guarded("A phase of the frame", [&failed] {
        failed = true;
        const gpu::Shader broken("broken", "void main() { gl_Position = vec4(0); }", "out vec4 color; void main() {");
        failed = false;
        Screen::SwapWindow();
      });
    };
    drawFrame();
    if (!failed) std::_Exit(4);
    if (mapped()) {
      std::fprintf(stderr, "shown before a frame was drawn\n");
      std::_Exit(5);
    }
    drawFrame();
    std::_Exit(mapped() ? 0 : 6);
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quellin
