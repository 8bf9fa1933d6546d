#pragma once

#include <functional>
#include <string_view>

#include "engine/base/event.h"

union SDL_Event;

namespace quellin::Application {

// Opens the window, makes the engine, calls `start`, and runs frames until the window is closed or the engine is asked
// to quit. Returns the process's exit status; a failure to start is told in plain words on the standard error stream.
// While the window is minimised the engine is paused, and its frames go on undrawn.
// For checks of the real program, $QUELLIN_FRAMES ends the run after that many frames, with `kFramesShown` on the
// standard output.
// `beside` is work that needs neither the window nor the engine, done on a thread of its own while the window opens;
// `start` follows it, and a failure in it is told as a failure to start, before one of the window's.
inline constexpr std::string_view kFramesShown = "frames shown\n";
int Run(std::string_view title, const std::function<void()>& start, const std::function<void()>& beside = {});

// Sets the allocator's limits for large blocks to their first values and keeps them there, as `Run` does once the first
// frame is shown. Left to itself the allocator raises them to the largest block freed so far, up to 32 MiB: after one
// large picture painted at start, the large blocks that frames and shader compilers use for a moment are cut from the
// heap, and the process keeps their memory. The threads beside the main one share one arena, which `Run` sets before it
// starts any.
void SetUpAllocator();

// Raised before each frame, for every event of the window and the input devices.
Event<const SDL_Event&>& EventReceived();

}  // namespace quellin::Application
