#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the instant games derive their boards and rolls from: the server's hash, revealed when a game ends, and the
// client's hash, which the player chose before it began. Client, test servers and practice servers share these.
namespace quellin {

class Random;

namespace ProvablyFair {

// The SHA-256 of the text's UTF-8 bytes, as 64 lower-case hexadecimal digits.
std::string MakeSHA256(std::string_view key);

// Two digits a byte, either case. Only ever given a hash text; a pair that is not hexadecimal reads as 0.
std::vector<uint8_t> HashToBytes(std::string_view hash);

// The bytes 4g to 4g + 3 (fewer at the end) as a fraction in [0, 1), the first byte most significant.
double HashFraction(const std::vector<uint8_t>& bytes, int group);

// The index that a fraction picks among `candidates`: truncated, so always below `candidates`.
size_t PickIndex(double fraction, size_t candidates);

// The first six digits of the hash of `prefix` and a number drawn below `count`: the client hashes of "test" and the
// servers' "server" hashes.
std::string ShortHash(std::string_view prefix, int count, Random& random);

// A new client hash for a player: 10,000 of them per identifier.
std::string MakeClientHash(std::string_view uid, Random& random);
// A new server hash: 1,000 of them.
std::string MakeServerHash(Random& random);

}  // namespace ProvablyFair
}  // namespace quellin
