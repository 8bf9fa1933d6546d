#pragma once

#include <string_view>

#include "engine/base/decimal.h"

// Dice: one roll from 0 to 100 with two decimals against a target and a direction.
namespace quellin::Dice {

inline constexpr int kUpMin = 5, kUpMax = 98, kDownMin = 2, kDownMax = 95;

// From the first four bytes of the hash of server hash + client hash, in 32-bit floating point throughout, so that
// every machine gets the same bits: normally 0.00 to 100.00, and 100.01 when the fraction rounds up to exactly 1.
float Roll(std::string_view serverHash, std::string_view clientHash);
// The roll from a digest's first four bytes.
float RollOfBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);

// In percent: 100 - target for Up, the target for Down.
int WinChance(int target, bool isRollUp);
// 99 / chance, cut to two decimals; 0 for a chance of 0 or less.
Decimal Multiplier(int chance);
// Up wins at or above the target, Down at or below.
bool IsWin(float roll, int target, bool isRollUp);

}  // namespace quellin::Dice
