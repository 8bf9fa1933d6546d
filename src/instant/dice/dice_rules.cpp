/*
 * Turns a pair of hashes into a roll and settles a bet on it. Roll hashes the server hash followed
 * by the client hash, so swapping the two changes the result, and RollOfBytes scales the digest's
 * first four bytes; the remaining functions price the bet and judge it.
 */
#include "instant/dice/dice_rules.h"

#include <string>

#include "instant/common/provably_fair.h"

namespace quellin::Dice {

float RollOfBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  // Each quotient and each partial sum is rounded to a float before the next step.
  const float q0 = static_cast<float>(b0) / 256.0f;
  const float q1 = static_cast<float>(b1) / 65536.0f;
  const float q2 = static_cast<float>(b2) / 16777216.0f;
  const float q3 = static_cast<float>(b3) / 4294967296.0f;
  float fraction = q0;
  fraction = fraction + q1;
  fraction = fraction + q2;
  fraction = fraction + q3;
  const float scaled = fraction * 10001.0f;
  // The cast drops the fraction: bytes 128, 0, 0, 0 give 0.5, then 5000.5, then 5000 and a roll of
  // 50.
  const auto whole = static_cast<float>(static_cast<int>(scaled));
  return whole / 100.0f;
}

float Roll(std::string_view serverHash, std::string_view clientHash) {
  const std::vector<uint8_t> bytes =
      ProvablyFair::HashToBytes(ProvablyFair::MakeSHA256(std::string(serverHash) + std::string(clientHash)));
  return RollOfBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

int WinChance(int target, bool isRollUp) { return isRollUp ? 100 - target : target; }

Decimal Multiplier(int chance) {
  if (chance <= 0) return 0;
  // A chance of 95 gives 104.21, cut to 104, then 1.04.
  return (Decimal(9900) / Decimal(chance)).Truncate() / 100;
}

bool IsWin(float roll, int target, bool isRollUp) {
  return isRollUp ? roll >= static_cast<float>(target) : roll <= static_cast<float>(target);
}

}  // namespace quellin::Dice
