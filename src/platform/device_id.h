#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace quellin {

// Forty hexadecimal digits that stay the same on this device, and say nothing about it to anyone else. A machine
// without an identity of its own gets a random one, kept in the data folder.
std::string DeviceId();

// The identity that DeviceId hides: the first that the data folder's own file or one of `systemFiles` holds, else a new
// random one, kept in the data folder, or for the rest of this run where that folder cannot be written.
std::string MachineIdentity(std::span<const std::filesystem::path> systemFiles);

}  // namespace quellin
