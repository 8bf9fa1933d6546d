// Linked into every program of the `order` flavour, whose code calls the two functions below on entering each of its
// functions. The first call of each function is noted, in order, as its offset from the program's start; a process
// started with QUELLIN_CALL_ORDER=FILE writes what it has noted to FILE when it is sent SIGUSR1. record.py turns that
// into the order in which the release link lays out the code.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

extern "C" const char __ehdr_start[];  // the program's first byte, which the linker places at its start

namespace {

constexpr size_t kMostCalls = 1 << 20;
uintptr_t g_calls[kMostCalls];
std::atomic<size_t> g_count;
int g_file = -1;

__attribute__((no_sanitize("coverage"))) void WriteCalls(int) {
  const size_t count = std::min(g_count.load(), kMostCalls);
  const char* bytes = reinterpret_cast<const char*>(g_calls);
  for (size_t done = 0, size = count * sizeof g_calls[0]; done < size;) {
    const ssize_t written = write(g_file, bytes + done, size - done);
    if (written <= 0) break;
    done += written;
  }
  close(g_file);
}

}  // namespace

extern "C" __attribute__((no_sanitize("coverage"))) void __sanitizer_cov_trace_pc_guard_init(uint32_t* start,
                                                                                             uint32_t* stop) {
  if (start == stop || *start) return;  // once for each module
  std::fill(start, stop, 1);
  const char* path = std::getenv("QUELLIN_CALL_ORDER");
  if (!path || g_file >= 0) return;
  g_file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  unsetenv("QUELLIN_CALL_ORDER");  // the helper programs that this one starts must not write over it
  struct sigaction action{};
  action.sa_handler = WriteCalls;
  if (g_file >= 0) sigaction(SIGUSR1, &action, nullptr);
}

extern "C" __attribute__((no_sanitize("coverage"))) void __sanitizer_cov_trace_pc_guard(uint32_t* guard) {
  if (!__atomic_exchange_n(guard, 0, __ATOMIC_RELAXED)) return;
  const size_t index = g_count.fetch_add(1, std::memory_order_relaxed);
  if (index < kMostCalls) {
    g_calls[index] =
        reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - reinterpret_cast<uintptr_t>(__ehdr_start);
  }
}
