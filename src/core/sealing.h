#pragma once

#include <optional>
#include <string>
#include <string_view>

// Protects a text at rest with this installation's random key. The key is in the device's `SecretStore`; where there is
// none, in the owner-only file "sealing.key" of the data folder.
namespace quellin {

std::string Seal(std::string_view secret);
bool IsSealed(std::string_view text);
// Nothing for a text that was altered or sealed with another key.
std::optional<std::string> Unseal(std::string_view sealed);

}  // namespace quellin
