#include "platform/device_info.h"

#include <fstream>

#include <fmt/format.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace quellin::DeviceInfo {
namespace {

utsname System() {
  utsname system{};
  uname(&system);
  return system;
}

}  // namespace

std::string Name() { return System().nodename; }

std::string OperatingSystem() {
  const utsname system = System();
  return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

int64_t ResidentMemory() {
  int64_t mappedPages = 0;
  int64_t residentPages = 0;
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE);
}

int64_t HeapMemory() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.arena + heap.hblkhd);
}

}  // namespace quellin::DeviceInfo
