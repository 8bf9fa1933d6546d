#include "engine/base/window_library.h"

#include <SDL.h>

#include "engine/base/shared_library.h"

namespace quellin {
namespace {

// The message bus's library, which the window library opens as it first starts (for input methods and the screen
// saver) and closes when it ends, and what that needs. Opened here one by one, each after what it needs, each finds
// its names among its own first, where the window library's opening would look every one of them up through all of
// the program's libraries. They stay for the process: the bus library keeps some of what it allocates.
constexpr const char* kBusLibraries[] = {"libgpg-error.so.0", "libgcrypt.so.20", "libcap.so.2",     "liblz4.so.1",
                                         "libzstd.so.1",      "liblzma.so.5",    "libsystemd.so.0", "libdbus-1.so.3"};

}  // namespace

int StartWindowLibrary(uint32_t subsystems) {
  [[maybe_unused]] static const bool opened = (SharedLibrary::OpenEach(kBusLibraries), true);
  return SDL_InitSubSystem(subsystems);
}

WindowLibraryThread::~WindowLibraryThread() { SDL_TLSCleanup(); }

}  // namespace quellin
