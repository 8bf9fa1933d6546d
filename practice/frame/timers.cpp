#include "practice/frame/timers.h"

#include "engine/base/log.h"

namespace quellin::practice {

void Timers::Cancel(AnyRef owner) {
  std::erase_if(m_calls, [&](const auto& entry) { return entry.second.owner == owner; });
}

void Timers::RunDue() {
  const DateTime now = DateTime::UtcNow();
  // Counted first, so that a call that asks for another at once cannot hold the frame.
  for (auto due = std::distance(m_calls.begin(), m_calls.upper_bound(now)); due > 0; --due) {
    if (m_calls.empty() || m_calls.begin()->first > now) break;
    Guarded("A practice server's timer", m_calls.extract(m_calls.begin()).mapped().function);
  }
}

}  // namespace quellin::practice
