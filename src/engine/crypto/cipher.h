#pragma once

#include <string>
#include <string_view>

// Block ciphers over raw bytes, all with PKCS #7 padding. A key or vector of the wrong length, and a message that does
// not decipher, throw DataError.
namespace quellin {

// The key's length (16, 24 or 32 bytes) chooses the strength. The vector has 16 bytes.
std::string EncryptAesCbc(std::string_view plain, std::string_view key, std::string_view iv);
std::string DecryptAesCbc(std::string_view secret, std::string_view key, std::string_view iv);
std::string EncryptAesEcb(std::string_view plain, std::string_view key);
std::string DecryptAesEcb(std::string_view secret, std::string_view key);

// A key of 16 bytes is the two-key form, one of 24 the three-key form.
std::string EncryptTripleDesEcb(std::string_view plain, std::string_view key);
std::string DecryptTripleDesEcb(std::string_view secret, std::string_view key);

}  // namespace quellin
