#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/math.h"

struct SDL_Window;

namespace quellin {

class Bitmap;

// What the player looks at: a window, or in a headless run just a size. Positions are in pixels from the bottom left.
namespace Screen {

Vec2i Size();
inline int Width() { return Size().x; }
inline int Height() { return Size().y; }
// The whole screen, less what a notch or rounded corner hides.
Rect SafeArea();
// Of the display that shows the window.
Vec2i DisplaySize();

// Full screen takes the display's own size, and `size` is then what the window returns to. A window is never made
// larger than the display's free area: it then takes the largest size of the same proportions that fits.
void SetResolution(Vec2i size, bool fullScreen = false);
// The largest size in the proportions of `size` that fits in `room`, and never larger than `size`.
Vec2i FitWithin(Vec2i size, Vec2i room);
// The corner that centres `size` in the `room` whose corner is `corner`; one too large starts at that corner.
Vec2i CentredWithin(Vec2i size, Vec2i corner, Vec2i room);
void SetFullScreen(bool fullScreen);

// Samples a pixel for what cameras draw; 1 is none. Canvases smooth their own edges.
int AntiAliasing();
void SetAntiAliasing(int samples);

// Stops the display from dimming while the player only watches.
void SetKeepAwake(bool keepAwake);

// Draws the scenes as they stand and returns the picture. Works headless too.
Bitmap Capture();
void SaveScreenshot(const std::filesystem::path& pngFile);

// Pretends that the display hides these pixels at its left, bottom, right and top edge.
void SetSafeInsets(Vec4 insets);

// Returns a headless screen to what it is at the start. The screen outlives the engine, so each test does this.
void ResetHeadless();

// Until this is called the screen is headless, at 1280x720. Throws when there is no display.
void OpenWindow(std::string_view title);
// Null when headless.
SDL_Window* Window();
// Called before each frame is drawn: whether it may be drawn at `Size()`, the size that it was laid out at. The window
// opens hidden and shows with the first frame swapped, at the size and place given to it by then. A frame readied and
// never swapped failed to draw, and the window shows as the next one is readied. Where the driver's picture of the
// window has kept an older size, as the window was given another since by the program (`SetResolution` gives it at
// once) or by someone else, the last frame is swapped again, unseen before the first, for the driver to take the new
// size. Where the driver has taken a size that the window's events read so far do not tell yet, the frame waits for
// them. False for a frame that is then neither drawn nor swapped: the next, laid out once the events are read, comes
// in its place.
bool MayDrawFrame();
void SwapWindow();
// Whether the frames drawn are shown to the player one by one: with a window, or headless once told so (a test that
// draws each frame as a window would). Work that only spares a shown frame its wait is done only then: headless, only
// the screenshots are drawn, and each works out what it shows.
bool ShowsFrames();
// Headless only, until `ResetHeadless`.
void SetShowsFrames(bool shows);
// From the coordinates of the window's events, which count points from the top left.
Vec2 FromWindowPoint(Vec2 point);
Vec2 ToWindowPoint(Vec2 pixel);

// Runs `draw` on a thread of its own with the window's drawing context, which this thread gives up meanwhile: until
// `TakeBackContext` nothing on this thread may use the driver. Headless, `draw` runs here and now.
void LendContext(std::function<void()> draw);
// Waits for what `LendContext` runs, makes the context this thread's again, and throws what that threw.
void TakeBackContext();

// Makes the drawing context if there is none yet. Throws when the device cannot draw.
void EnsureContext();

}  // namespace Screen
}  // namespace quellin
