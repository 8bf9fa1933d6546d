#pragma once

#include <array>
#include <cstdint>

#include "engine/base/date_time.h"

// Generators whose exact sequences matter. For plain chance, use `Random`.
namespace quellin {

// Every client draws the same sequence during one week, Monday to Sunday. Knuth's subtractive generator.
class WeeklyRandom {
 public:
  explicit WeeklyRandom(DateTime curDate) : WeeklyRandom(GetSeed(curDate)) {}
  // From the clock, so no two clients agree.
  WeeklyRandom();
  explicit WeeklyRandom(int32_t seed);

  // The week's Monday as the number yyyymmdd.
  static int32_t GetSeed(DateTime date);

  // Each is below its upper bound: 1, 2147483647, `max`. Throws std::out_of_range when `min` exceeds `max`.
  double NextDouble();
  int32_t NextInt();
  int32_t NextInt(int32_t min, int32_t max);

 private:
  std::array<int32_t, 56> m_table{};  // from index 1
  int m_next = 0;
  int m_lagged = 21;
};

// A small linear congruential generator.
class CongruentialRandom {
 public:
  explicit CongruentialRandom(int64_t seed = 0) : m_seed(seed) {}

  double NextDouble();
  float NextFloat();
  int NextInRange(int min, int max);

 private:
  int64_t Step();

  int64_t m_seed;
};

// The engine's one such generator, seeded with 0 at first.
namespace PseudoRandomUtil {

void SetSeed(int64_t seed);
double RandomDouble();
float RandomFloat();
int RandomIntRange(int min, int max);
float RandomFloatRange(float min, float max);

}  // namespace PseudoRandomUtil
}  // namespace quellin
