#pragma once

#include <string>
#include <string_view>

// Digests are raw bytes: `EncodeHex(Sha256(text))` prints one.
namespace quellin {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string Sha512(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);

// Compares in a time that does not tell where the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

// From the system's cryptographic source, which cannot be seeded.
std::string SecureRandomBytes(size_t count);

// A salted, deliberately slow hash, as text that carries its own salt and cost. The work is 2^cost.
std::string HashPassword(std::string_view password, int cost = 15);
bool PasswordMatches(std::string_view password, std::string_view hash);

}  // namespace quellin
