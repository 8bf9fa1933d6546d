#pragma once

#include <cstdint>

namespace quellin {

// Starts parts of the window library (the flags of SDL_InitSubSystem, whose result it gives), as every part of the
// engine that uses it does.
int StartWindowLibrary(uint32_t subsystems);

// Held by a thread of ours for as long as it calls the window library. The library keeps a thread's last error and its
// current GL window and context in memory of its own, which it frees by itself only for the threads that it starts.
class WindowLibraryThread {
 public:
  WindowLibraryThread() = default;
  WindowLibraryThread(const WindowLibraryThread&) = delete;
  WindowLibraryThread& operator=(const WindowLibraryThread&) = delete;
  ~WindowLibraryThread();
};

}  // namespace quellin
