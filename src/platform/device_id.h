#pragma once

#include <string>

namespace quellin {

// Forty hexadecimal digits that stay the same on this device, and say nothing about it to anyone else. A machine
// without an identity of its own gets a random one, kept in the data folder.
std::string DeviceId();

}  // namespace quellin
