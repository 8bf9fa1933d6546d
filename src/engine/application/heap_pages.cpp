/*
 * Restarts a quiet period at each change and calls back once it runs out.
 */
#include "engine/application/heap_pages.h"

#include <utility>

namespace quellin {

HeapPages::HeapPages(std::function<void()> handBack) : m_handBack(std::move(handBack)) {}

void HeapPages::FrameShown(size_t loaded, bool compiling, double now) {
  const bool loadedMore = loaded != std::exchange(m_loaded, loaded);
  // The exchange comes first, since `||` would skip it and leave `m_compiling` stale.
  if (compiling != std::exchange(m_compiling, compiling) || loadedMore) {
    m_changedAt = now;
  } else if (m_changedAt && now - *m_changedAt >= kQuietSeconds) {
    m_changedAt.reset();
    m_handBack();
  }
}

}  // namespace quellin
