// Linked into every program of the `order` flavour, whose code calls the two functions below on entering each of its
// functions. The first call of each function is noted, in order, as its offset from the program's start; a process
// started with QUELLIN_CALL_ORDER=FILE writes what it has noted to FILE when it is sent SIGUSR1. record.py turns that
// into the order in which the release link lays out the code.
//
// The code of the libraries linked from their archives calls nothing here, so the program's code is kept from running
// until it is first reached, a page at a time: the first instruction run in each page is noted too, in the same order,
// and the page is let run from then on. That finds each archive's code that the start runs, at the cost of the
// functions that share a page with one run before them.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" const char __ehdr_start[];  // the program's first byte, which the linker places at its start
// The section of the code below that runs when a page is first reached, which is never kept from running.
extern "C" const char __start_quellin_recorder[], __stop_quellin_recorder[];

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

constexpr uintptr_t kPage = 4096;
uintptr_t g_codeStart, g_codeEnd;  // the program's code that is kept from running until reached

#define QUELLIN_RECORDER __attribute__((section("quellin_recorder"), no_sanitize("coverage")))

// Without the C library, whose calls go through the program's own code.
QUELLIN_RECORDER __attribute__((always_inline)) inline long SystemCall(long number, uintptr_t a, uintptr_t b, long c) {
  long result;
  asm volatile("syscall" : "=a"(result) : "0"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
  return result;
}

QUELLIN_RECORDER void NotePage(int, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  // A fault of the program's own ends it as one.
  if (address < g_codeStart || address >= g_codeEnd) SystemCall(SYS_exit_group, 128 + SIGSEGV, 0, 0);
  const size_t index = g_count.fetch_add(1, std::memory_order_relaxed);
  if (index < kMostCalls) g_calls[index] = address - reinterpret_cast<uintptr_t>(__ehdr_start);
  SystemCall(SYS_mprotect, address & ~(kPage - 1), kPage, PROT_READ | PROT_EXEC);
}

// Keeps the program's code but the recorder's from running until it is first reached.
__attribute__((no_sanitize("coverage"))) void NoteEachPageFirstRun() {
#if defined(__x86_64__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type == PT_LOAD && (header.p_flags & PF_X)) {
            g_codeStart = (info->dlpi_addr + header.p_vaddr + kPage - 1) & ~(kPage - 1);
            g_codeEnd = (info->dlpi_addr + header.p_vaddr + header.p_memsz) & ~(kPage - 1);
          }
        }
        return 1;  // the program is the first
      },
      nullptr);
  struct sigaction noting{};
  noting.sa_sigaction = NotePage;
  noting.sa_flags = SA_SIGINFO;
  sigaction(SIGSEGV, &noting, nullptr);
  const uintptr_t recorder = reinterpret_cast<uintptr_t>(__start_quellin_recorder) & ~(kPage - 1);
  const uintptr_t recorderEnd = (reinterpret_cast<uintptr_t>(__stop_quellin_recorder) + kPage - 1) & ~(kPage - 1);
  if (g_codeStart < recorder) mprotect(reinterpret_cast<void*>(g_codeStart), recorder - g_codeStart, PROT_READ);
  if (recorderEnd < g_codeEnd) mprotect(reinterpret_cast<void*>(recorderEnd), g_codeEnd - recorderEnd, PROT_READ);
#endif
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
  if (g_file < 0) return;
  sigaction(SIGUSR1, &action, nullptr);
  NoteEachPageFirstRun();
}

extern "C" __attribute__((no_sanitize("coverage"))) void __sanitizer_cov_trace_pc_guard(uint32_t* guard) {
  if (!__atomic_exchange_n(guard, 0, __ATOMIC_RELAXED)) return;
  const size_t index = g_count.fetch_add(1, std::memory_order_relaxed);
  if (index < kMostCalls) {
    g_calls[index] =
        reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - reinterpret_cast<uintptr_t>(__ehdr_start);
  }
}
