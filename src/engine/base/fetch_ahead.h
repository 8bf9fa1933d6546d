#pragma once

#include <cstddef>

#include "engine/base/ref.h"

namespace quellin {

// Asks the processor to bring a whole object into its cache without waiting for it, so that reads of scattered objects
// a few steps later overlap instead of each stalling in turn. It changes nothing and never faults.
template <class T>
void FetchAhead(const T* object) {
  if (!object) return;
  constexpr size_t kLine = 64;
  const auto* bytes = reinterpret_cast<const std::byte*>(object);
  for (size_t at = 0; at < sizeof(T); at += kLine) __builtin_prefetch(bytes + at);
}

// The slot through which a reference reaches its target, the step before the target itself.
inline void FetchSlotAhead(AnyRef ref) { __builtin_prefetch(&detail::g_refSlots[ref.Slot()]); }

}  // namespace quellin
