#include "engine/render/screen.h"

#include <cstdlib>
#include <stdexcept>

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/render/bitmap.h"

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

}  // namespace
}  // namespace quellin
