/*
 * Turns text into a hash, a hash into bytes and bytes into fractions that pick an index. No step
 * but the drawing of a short hash uses chance, so the same hashes give the same result wherever
 * they are worked out.
 */
#include "instant/common/provably_fair.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"

namespace quellin::ProvablyFair {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

std::string MakeSHA256(std::string_view key) { return EncodeHex(Sha256(key), HexCase::Lower); }

std::vector<uint8_t> HashToBytes(std::string_view hash) {
  // An odd last digit is dropped: seven digits give three bytes.
  std::vector<uint8_t> bytes(hash.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<uint8_t>(HexDigit(hash[2 * i]) * 16 + HexDigit(hash[2 * i + 1]));
  }
  return bytes;
}

double HashFraction(const std::vector<uint8_t>& bytes, int group) {
  const size_t first = static_cast<size_t>(group) * 4;
  if (first >= bytes.size()) return 0;
  const size_t count = std::min<size_t>(4, bytes.size() - first);
  double fraction = 0;
  // The bytes 128, 64, 0, 0 give 128/256 + 64/65536 = 0.5009765625.
  for (size_t k = 1; k <= count; ++k) fraction += bytes[first + k - 1] / std::pow(256.0, static_cast<double>(k));
  return fraction;
}

size_t PickIndex(double fraction, size_t candidates) {
  const auto index = static_cast<size_t>(fraction * static_cast<double>(candidates));
  // With 25 candidates, 0.5 gives 12.5 and so index 12; the cap keeps even a fraction of 1 at 24.
  return std::min(index, candidates - 1);
}

std::string ShortHash(std::string_view prefix, int count, Random& random) {
  return MakeSHA256(std::string(prefix) + std::to_string(random.Range(0, count))).substr(0, 6);
}

std::string MakeClientHash(std::string_view uid, Random& random) { return ShortHash(uid, 10000, random); }

std::string MakeServerHash(Random& random) { return ShortHash("server", 1000, random); }

}  // namespace quellin::ProvablyFair
