#pragma once

#include <cstdint>
#include <string>

namespace quellin::DeviceInfo {

std::string Name();
// "Linux 6.1.0 x86_64"
std::string OperatingSystem();

// Of this process, in bytes: what is in physical memory, and what the allocator has reserved.
int64_t ResidentMemory();
int64_t HeapMemory();

}  // namespace quellin::DeviceInfo
