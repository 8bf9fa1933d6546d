#pragma once

#include <cstdint>
#include <ctime>

namespace quellin {

// The processor time that the calling thread has had, in nanoseconds: what its own work cost, whatever else the
// machine ran meanwhile.
inline int64_t ThreadNanoseconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return time.tv_sec * 1'000'000'000 + time.tv_nsec;
}

}  // namespace quellin
