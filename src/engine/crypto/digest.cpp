/*
 * Computes digests, keyed digests, random bytes and password hashes with OpenSSL. A password hash
 * is text made by HashWithSalt from a cost, a salt and the derived key. Checking a password reads
 * cost and salt back out of the stored text, derives the key again and compares the two texts
 * whole, so both sides must keep to the same layout.
 */
#include "engine/crypto/digest.h"

#include <charconv>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/crypto/encoding.h"
#include "engine/crypto/openssl_support.h"

namespace quellin {
namespace {

constexpr std::string_view kPasswordScheme = "scrypt$";
// In bytes, twice that as hex digits. PasswordMatches cuts the salt out by this size, so changing
// it stops stored hashes from matching.
constexpr size_t kSaltSize = 16;

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(kind), '\0');
  Require(EVP_Digest(bytes.data(), bytes.size(), Raw(digest), nullptr, kind, nullptr), "digest failed");
  return digest;
}

// "scrypt$COST$SALT$KEY"
std::string HashWithSalt(std::string_view password, int cost, std::string_view salt) {
  constexpr uint64_t kMemoryLimit = 256 << 20;
  std::string key(32, '\0');
  // scrypt needs about 128 * 8 * 2^cost bytes: 32 MiB at cost 15 and 128 MiB at 17. Cost 18 comes
  // out just above the limit and is refused.
  Require(cost > 0 && cost < 32 &&
              EVP_PBE_scrypt(password.data(), password.size(), Raw(salt), salt.size(), uint64_t{1} << cost, 8, 1,
                             kMemoryLimit, Raw(key), key.size()),
          "unusable password cost");
  return fmt::format("{}{}${}${}", kPasswordScheme, cost, salt, EncodeHex(key));
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }
std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }
std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }
std::string Sha512(std::string_view bytes) { return Digest(EVP_sha512(), bytes); }

std::string HmacSha256(std::string_view key, std::string_view message) {
  std::string mac(32, '\0');
  // An empty view may hold a null pointer, so an empty key is passed as a real empty string.
  Require(
      HMAC(EVP_sha256(), key.empty() ? "" : key.data(), Length(key), Raw(message), message.size(), Raw(mac), nullptr),
      "HMAC failed");
  return mac;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  // The sizes come first because CRYPTO_memcmp reads the same count from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // RAND_bytes may report failure with a negative number, which would pass as true without the
  // comparison to 1.
  Require(RAND_bytes(Raw(bytes), Length(bytes)) == 1, "the system has no randomness");
  return bytes;
}

std::string HashPassword(std::string_view password, int cost) {
  // scrypt is salted with the 32 hex digits themselves, not with the 16 bytes they stand for.
  return HashWithSalt(password, cost, EncodeHex(SecureRandomBytes(kSaltSize)));
}

bool PasswordMatches(std::string_view password, std::string_view hash) {
  if (!hash.starts_with(kPasswordScheme)) return false;
  int cost = 0;
  const char* costEnd = std::from_chars(hash.data() + kPasswordScheme.size(), hash.data() + hash.size(), cost).ptr;
  const std::string_view rest = hash.substr(costEnd - hash.data());
  // For scrypt$15$SALT$KEY the rest begins at the dollar sign after 15, so the salt starts one
  // further. A cost that is missing or overflows an int stays 0 and matches nothing.
  return cost > 0 && !rest.empty() && SecretsEqual(hash, HashWithSalt(password, cost, rest.substr(1, 2 * kSaltSize)));
}

}  // namespace quellin
