#include "engine/render/screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include "engine/base/files.h"
#include "engine/base/shared_library.h"
#include "engine/base/strings.h"
#include "engine/base/window_library.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/texture.h"
#include "engine/render/window_manager.h"

namespace quellin::Screen {
namespace {

constexpr Vec2i kHeadlessDisplay{1920, 1080};
constexpr Vec2i kSmallestWindow{640, 360};
// The code generator that the system's GL drivers compile shaders with, which their opening brings in, and what it
// needs beyond the program's libraries. Its opening binds thousands of its own names, each looked up through all of the
// program's libraries first, and opened so beforehand takes about 16 ms where it took about 25. It and the program
// share no state through the names that both define (the standard library's inline functions).
constexpr const char* kDriverLibraries[] = {"libtinfo.so.6",  "libedit.so.2", "libz3.so.4",     "libicudata.so.72",
                                            "libicuuc.so.72", "libxml2.so.2", "libLLVM-15.so.1"};

// Whether the GL dispatch library would draw with the system's own drivers: every EGL vendor that it would try is
// theirs. With another vendor's driver the code generator may never be needed, and is left to that driver.
bool DrawsWithSystemDrivers() try {
  std::vector<std::filesystem::path> vendors;
  if (const char* files = std::getenv("__EGL_VENDOR_LIBRARY_FILENAMES")) {
    for (const std::string& file : Split(files, ':')) vendors.emplace_back(file);
  } else {
    const char* folders = std::getenv("__EGL_VENDOR_LIBRARY_DIRS");
    for (const std::string& folder :
         Split(folders ? folders : "/etc/glvnd/egl_vendor.d:/usr/share/glvnd/egl_vendor.d", ':')) {
      std::error_code missing;
      for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        if (entry.path().extension() == ".json") vendors.push_back(entry.path());
      }
    }
  }
  return !vendors.empty() && std::ranges::all_of(vendors, [](const std::filesystem::path& vendor) {
    const std::optional<std::string> text = ReadFileIfPresent(vendor);
    return text && Contains(*text, "libEGL_mesa.so");
  });
} catch (const std::exception&) {
  return false;  // which costs only time
}

struct State {
  SDL_Window* window = nullptr;
  bool hasContext = false;
  Vec2i windowedSize{1280, 720};
  bool fullScreen = false;
  Vec4 insets{0};
  int samples = 4;
  bool showsFrames = false;  // headless
  bool shown = false;
  bool readied = false;  // a frame was readied while the window was hidden
  // The size of the window's picture as the driver last took it: it does so only as the context is first made current
  // and as a frame is swapped, and until then draws a window made larger into the old size, of which the window shows
  // the wrong corner, and a window made smaller only in part. A software driver of the X window system takes it only
  // at its first drawing into the window or reading from it after a swap (`DrawsAt`); this is then the size of the
  // frame swapped last.
  Vec2i drawnSize{0};
  bool takesSizeLate = false;
  bool waited = false;  // a frame was not drawn for the window's events that were yet to be read
} state;

// What the context is lent to, if anything.
struct Lent {
  SDL_GLContext context = nullptr;
  std::future<void> done;
} lent;

int Display() { return std::max(SDL_GetWindowDisplayIndex(state.window), 0); }

Vec2 PixelsPerPoint() {
  if (!state.window) return Vec2(1);
  Vec2i points;
  SDL_GetWindowSize(state.window, &points.x, &points.y);
  return Vec2(Size()) / Vec2(glm::max(points, 1));
}

// With no display at all the window library falls back on one that nobody can see.
bool HasDisplay() {
  if (StartWindowLibrary(SDL_INIT_VIDEO) != 0) return false;
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

// The display's free area and the frame that a window manager puts round the window, in points. None for a window off
// screen, which no display shows.
struct Room {
  SDL_Rect usable;
  int top = 0, left = 0, bottom = 0, right = 0;
};

std::optional<Room> RoomOnDisplay() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  Room room;
  if (driver == "offscreen" || driver == "dummy" || SDL_GetDisplayUsableBounds(Display(), &room.usable) != 0)
    return std::nullopt;
  SDL_GetWindowBordersSize(state.window, &room.top, &room.left, &room.bottom, &room.right);
  return room;
}

// Where no window manager keeps a window on the screen, one asked for larger than the display's free area would have
// its edges out of sight: it is made as large as fits there instead, in the same proportions.
Vec2i FitOnDisplay(Vec2i points) {
  const std::optional<Room> room = RoomOnDisplay();
  if (!room) return points;
  return FitWithin(points, {room->usable.w - room->left - room->right, room->usable.h - room->top - room->bottom});
}

// The window library centres the window without its frame, whose title bar would then be cut off at the top of a
// window as tall as the free area.
void CentreOnDisplay() {
  const std::optional<Room> room = RoomOnDisplay();
  if (!room) {
    const int centered = SDL_WINDOWPOS_CENTERED_DISPLAY(Display());
    SDL_SetWindowPosition(state.window, centered, centered);
    return;
  }
  Vec2i points;
  SDL_GetWindowSize(state.window, &points.x, &points.y);
  const Vec2i corner = CentredWithin(points + Vec2i(room->left + room->right, room->top + room->bottom),
                                     {room->usable.x, room->usable.y}, {room->usable.w, room->usable.h});
  SDL_SetWindowPosition(state.window, corner.x + room->left, corner.y + room->top);
}

// Shows the window once.
void Show() {
  if (std::exchange(state.shown, true)) return;
  SDL_ShowWindow(state.window);
  // A window manager's frame is known only once the window shows, and it must fit on the display too. The window
  // library learns of the frame from the events that came with the showing, which it is given here: they would
  // otherwise come only with the next frame, when nothing fits the window again.
  if (state.fullScreen) return;
  SDL_PumpEvents();
  Vec2i points;
  SDL_GetWindowSize(state.window, &points.x, &points.y);
  if (const Vec2i fitted = FitOnDisplay(points); fitted != points) {
    SDL_SetWindowSize(state.window, fitted.x, fitted.y);
    CentreOnDisplay();
  }
}

// Whether the driver draws the window's picture at `size`. A software driver of the X window system takes the window's
// size only at its first drawing into the window or reading from it after a swap, however late in the frame that comes,
// and a window resized in between by someone else, a window manager or the player, would have a frame laid out at the
// size that its events told drawn into a picture of the new size, from the bottom left, and shown cut off at its top.
// So the corner pixel of `size` is read, which has it take the size now if it has not, with the pixels beside and above
// it, which it leaves as they were where they are beyond its picture: twice, in case the picture holds what they were.
bool DrawsAt(Vec2i size) {
  if (!state.takesSizeLate) return size == state.drawnSize;
  GLint target = 0, source = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &source);
  if (target || source) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A clear of nothing is a drawing, and the reading cuts what it reads to the size taken before.
  glClear(0);
  std::array<std::array<uint32_t, 4>, 2> read;
  read[0].fill(0x5A5A5A5A);
  read[1].fill(0xA5A5A5A5);
  for (auto& pixels : read) glReadPixels(size.x - 1, size.y - 1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (target) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
  if (source) glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(source));
  const auto within = [&read](int at) { return read[0][at] != 0x5A5A5A5A || read[1][at] != 0xA5A5A5A5; };
  return within(0) && !within(1) && !within(2) && !within(3);
}

}  // namespace

Vec2i Size() {
  if (!state.window) return state.fullScreen ? kHeadlessDisplay : state.windowedSize;
  Vec2i size;
  SDL_GL_GetDrawableSize(state.window, &size.x, &size.y);
  return glm::max(size, 1);
}

Rect SafeArea() {
  const Vec2 min(state.insets.x, state.insets.y);
  return {min, Vec2(Size()) - min - Vec2(state.insets.z, state.insets.w)};
}

Vec2i DisplaySize() {
  SDL_DisplayMode mode;
  if (!state.window || SDL_GetDesktopDisplayMode(Display(), &mode) != 0) return kHeadlessDisplay;
  return glm::round(Vec2(mode.w, mode.h) * PixelsPerPoint());
}

Vec2i CentredWithin(Vec2i size, Vec2i corner, Vec2i room) { return corner + glm::max((room - size) / 2, 0); }

Vec2i FitWithin(Vec2i size, Vec2i room) {
  if (room.x <= 0 || room.y <= 0) return size;
  const float scale = std::min({1.0f, float(room.x) / float(size.x), float(room.y) / float(size.y)});
  return glm::max(Vec2i(glm::floor(Vec2(size) * scale + 1e-3f)), 1);
}

void SetResolution(Vec2i size, bool fullScreen) {
  state.windowedSize = glm::clamp(size, 1, Bitmap::kMaxSide);
  // A window manager keeps the size that the window has as it goes full screen, to give back when that ends.
  if (!fullScreen) SetFullScreen(false);
  if (state.window) {
    const Vec2i points = FitOnDisplay(glm::round(Vec2(state.windowedSize) / PixelsPerPoint()));
    SDL_SetWindowSize(state.window, points.x, points.y);
    CentreOnDisplay();
  }
  if (fullScreen) SetFullScreen(true);
}

void SetFullScreen(bool fullScreen) {
  // Where no window manager answers the request, the library only takes the window for one as large as the display
  // and has it drawn so, while it stays as it was: the picture would be cut, and the pointer would miss what it shows.
  // So the window covers the display first, as a window manager would have made it. Where one answers, it keeps the
  // window's place and size to give back when full screen ends, by its own key too: so the window is left as it is.
  SDL_Rect display;
  if (state.window && fullScreen && !(SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN) &&
      !detail::IsWindowManaged(state.window) && SDL_GetDisplayBounds(Display(), &display) == 0) {
    SDL_SetWindowPosition(state.window, display.x, display.y);
    SDL_SetWindowSize(state.window, display.w, display.h);
  }
  if (state.window && SDL_SetWindowFullscreen(state.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    return;
  state.fullScreen = fullScreen;
}

int AntiAliasing() { return state.samples; }

void SetAntiAliasing(int samples) { state.samples = std::max(samples, 1); }

void SetKeepAwake(bool keepAwake) {
  if (state.window) keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

Bitmap Capture() {
  EnsureContext();
  RenderTexture target(Size());
  {
    const RenderTexture::Scope scope(target);
    DrawFrame();
  }
  Bitmap picture = target.ReadPixels();
  for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
  return picture;
}

void SaveScreenshot(const std::filesystem::path& pngFile) { Capture().SavePng(pngFile); }

void SetSafeInsets(Vec4 insets) { state.insets = insets; }

void ResetHeadless() {
  if (!state.window) state = {.hasContext = state.hasContext};
}

void OpenWindow(std::string_view title) {
  if (state.hasContext) throw std::logic_error("The window must be opened before anything is drawn");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (DrawsWithSystemDrivers()) SharedLibrary::OpenEach(kDriverLibraries);
  if (!HasDisplay()) throw std::runtime_error("There is no display to open a window on. Start it from a desktop.");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Hidden until its first frame, so that the size and place that the start gives it are the first that the player
  // sees.
  state.window = SDL_CreateWindow(
      std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, state.windowedSize.x,
      state.windowedSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!state.window) {
    throw std::runtime_error(fmt::format("Cannot open a window with OpenGL ES 3.0: {}", SDL_GetError()));
  }
  SDL_SetWindowMinimumSize(state.window, kSmallestWindow.x, kSmallestWindow.y);
  // It opens as large as fits, as a window later given a size does: a stored size that matches the one it opened at
  // is not given again. That is before the context, which takes the window's size as it is first made current.
  if (const Vec2i fitted = FitOnDisplay(state.windowedSize); fitted != state.windowedSize) {
    SDL_SetWindowSize(state.window, fitted.x, fitted.y);
    CentreOnDisplay();
  }
  if (!SDL_GL_CreateContext(state.window)) {
    throw std::runtime_error(fmt::format("Cannot open a window with OpenGL ES 3.0: {}", SDL_GetError()));
  }
  state.hasContext = true;
  state.drawnSize = Size();
  SDL_GL_SetSwapInterval(1);
  if (gpu::IsDrawnInSoftware()) state.samples = 1;
  state.takesSizeLate = gpu::IsDrawnInSoftware() && std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
  if (state.fullScreen) SetFullScreen(true);
  // Textures that statics hold are destroyed after the driver has shut down. Without a context that does nothing.
  std::atexit([] { SDL_GL_MakeCurrent(state.window, nullptr); });
}

SDL_Window* Window() { return state.window; }

bool MayDrawFrame() {
  if (!state.window) return true;
  // A frame readied before and never swapped failed to draw, as every frame may on a driver that refuses a program:
  // the window shows without it, so that the player has a window to close and the error takes its usual way.
  if (!state.shown && std::exchange(state.readied, true)) {
    Show();
    return true;
  }
  if (state.shown && !state.takesSizeLate) return true;
  const Vec2i laidOut = Size();
  if (DrawsAt(laidOut)) {
    state.waited = false;
    return true;
  }
  // A picture that the driver has just made at another size holds nothing yet, which a swap would show, and the
  // window's events that tell of that size are yet to be read: the frame waits for them. Once only, should they tell of
  // yet another size by then: the frame is then drawn as it is, of which the window shows a part.
  if (state.shown && !DrawsAt(state.drawnSize)) {
    state.waited = !state.waited;
    return !state.waited;
  }
  // Swapped again, the last frame, or nothing unseen before the first, has the driver take the size that the window
  // has been given since.
  SDL_GL_SwapWindow(state.window);
  state.drawnSize = Size();
  if (DrawsAt(laidOut)) return true;
  if (!state.shown) state.readied = false;  // since it is not drawn
  return false;
}

void SwapWindow() {
  if (!state.window) return;
  Show();
  SDL_GL_SwapWindow(state.window);
  state.drawnSize = Size();
}

bool ShowsFrames() { return state.window || state.showsFrames; }

void SetShowsFrames(bool shows) { state.showsFrames = shows; }

Vec2 FromWindowPoint(Vec2 point) {
  const Vec2 pixel = point * PixelsPerPoint();
  return {pixel.x, Height() - pixel.y};
}

Vec2 ToWindowPoint(Vec2 pixel) { return Vec2(pixel.x, Height() - pixel.y) / PixelsPerPoint(); }

void LendContext(std::function<void()> draw) {
  if (!state.window || lent.done.valid()) {
    draw();
    return;
  }
  lent.context = SDL_GL_GetCurrentContext();
  SDL_GL_MakeCurrent(state.window, nullptr);
  lent.done = std::async(std::launch::async, [window = state.window, context = lent.context, draw = std::move(draw)] {
    const WindowLibraryThread thread;
    if (SDL_GL_MakeCurrent(window, context) != 0) {
      throw std::runtime_error(fmt::format("Cannot draw beside the start: {}", SDL_GetError()));
    }
    struct Release {
      SDL_Window* window;
      ~Release() { SDL_GL_MakeCurrent(window, nullptr); }
    } release{window};
    draw();
  });
}

void TakeBackContext() {
  if (!lent.done.valid()) return;
  std::future<void> done = std::move(lent.done);
  done.wait();
  if (SDL_GL_MakeCurrent(state.window, lent.context) != 0) {
    throw std::runtime_error(fmt::format("Cannot draw after the start: {}", SDL_GetError()));
  }
  done.get();
}

void EnsureContext() {
  if (state.hasContext) return;
  static const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  const EGLContext context = eglInitialize(display, nullptr, nullptr)
                                 ? eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes)
                                 : EGL_NO_CONTEXT;
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    throw std::runtime_error(fmt::format("Cannot draw without a window: EGL error {:#x}", eglGetError()));
  }
  state.hasContext = true;
  std::atexit([] { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); });
}

}  // namespace quellin::Screen
