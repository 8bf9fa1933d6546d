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

// The library sets up each kind of work (ciphers, digests, key pairs) when it is first asked for one, about a
// millisecond for the first cipher alone; this sets them up beforehand, as on a thread beside the window's opening.
// Never fails: what cannot be set up now is tried again when it is used.
void ReadyCiphers();

}  // namespace quellin
