#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace quellin {

// Loading parses files into trees that are freed when it is done, and the driver's compiler gives back its tables a
// second after its last shader: both leave free pages amid the heap, which the allocator keeps, as by itself it gives
// back only the heap's top. A second after the last load or release, those pages go back to the system. The second is
// the clock's, not sixty frames: on a busy machine the frames came slower and the title held its 5 MB of them for up
// to three seconds.
class HeapPages {
 public:
  static constexpr double kQuietSeconds = 1;

  explicit HeapPages(std::function<void()> handBack);

  // Once a frame is shown, with how many assets have been loaded, whether the compiler is held, and the real time.
  void FrameShown(size_t loaded, bool compiling, double now);

 private:
  std::function<void()> m_handBack;
  size_t m_loaded = 0;
  bool m_compiling = false;
  std::optional<double> m_changedAt;  // until the pages are handed back
};

}  // namespace quellin
