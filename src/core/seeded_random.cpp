/*
 * Draws repeatable numbers from a seed through two unrelated generators. The weekly one fills a
 * table of 55 numbers and then subtracts entries a fixed distance apart; the congruential one
 * steps a single number. A draw changes the state, so equal seeds agree only while the calls keep
 * the same kind and order.
 */
#include "core/seeded_random.h"

#include <limits>
#include <stdexcept>

#include "core/debug.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeedBase = 161803398;
constexpr int64_t kModulus = 2796203;

// Wraps at 32 bits, which a seed above the base relies on.
int32_t Subtract(int32_t a, int32_t b) {
  const auto difference = static_cast<int32_t>(int64_t{a} - b);
  return difference < 0 ? difference + kBig : difference;
}

}  // namespace

WeeklyRandom::WeeklyRandom() : WeeklyRandom(static_cast<int32_t>(DateTime::UtcNow().UnixMilliseconds())) {}

WeeklyRandom::WeeklyRandom(int32_t seed) {
  int32_t previous = kSeedBase - (seed == std::numeric_limits<int32_t>::min() ? kBig : std::abs(seed));
  int32_t current = 1;
  m_table[55] = previous;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps visit each index from 1 to 54 once.
    m_table[21 * i % 55] = current;
    previous = std::exchange(current, Subtract(previous, current));
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i <= 55; ++i) m_table[i] = Subtract(m_table[i], m_table[1 + (i + 30) % 55]);
  }
}

int32_t WeeklyRandom::GetSeed(DateTime date) {
  // Monday, 1, goes back (1 + 6) % 7 = 0 days and Sunday, 0, goes back 6.
  const DateTime monday = date.AddDays(-((ToInt(date.DayOfWeek()) + 6) % 7));
  return monday.Year() * 10000 + monday.Month() * 100 + monday.Day();
}

int32_t WeeklyRandom::NextInt() {
  m_next = m_next % 55 + 1;
  m_lagged = m_lagged % 55 + 1;
  // Capped at 2147483646, since the quotient by `kBig` must stay below 1.
  return m_table[m_next] = std::min(Subtract(m_table[m_next], m_table[m_lagged]), kBig - 1);
}

double WeeklyRandom::NextDouble() { return NextInt() * (1.0 / kBig); }

int32_t WeeklyRandom::NextInt(int32_t min, int32_t max) {
  if (min > max) throw std::out_of_range("the range's bounds are reversed");
  const int64_t range = int64_t{max} - min;
  if (range <= kBig) return static_cast<int32_t>(NextDouble() * range) + min;
  const double magnitude = NextInt();
  // A range wider than `kBig` takes two draws, the second for the sign. The sum runs from 0 to 2 *
  // kBig - 2, which keeps the fraction below 1.
  const double fraction = ((NextInt() % 2 == 0 ? -magnitude : magnitude) + (kBig - 1)) / (2.0 * kBig - 1);
  return static_cast<int32_t>(static_cast<int64_t>(fraction * range) + min);
}

int64_t CongruentialRandom::Step() {
  // Unsigned, so that a large seed wraps instead of overflowing. Seed 0 leads to 5, 630 and 78755.
  return m_seed = static_cast<int64_t>(static_cast<uint64_t>(m_seed) * 125 + 5) % kModulus;
}

double CongruentialRandom::NextDouble() { return static_cast<double>(Step()) / kModulus; }
float CongruentialRandom::NextFloat() { return static_cast<float>(Step()) / kModulus; }
int CongruentialRandom::NextInRange(int min, int max) { return min + static_cast<int>(NextFloat() * (max - min)); }

namespace PseudoRandomUtil {

void SetSeed(int64_t seed) {
  Debug::Log("seed:{}", seed);
  // The four draws below share this state, so a call to one shifts what the others give next.
  Service<CongruentialRandom>() = CongruentialRandom(seed);
}

double RandomDouble() { return Service<CongruentialRandom>().NextDouble(); }
float RandomFloat() { return Service<CongruentialRandom>().NextFloat(); }
int RandomIntRange(int min, int max) { return Service<CongruentialRandom>().NextInRange(min, max); }
float RandomFloatRange(float min, float max) { return (max - min) * RandomFloat() + min; }

}  // namespace PseudoRandomUtil
}  // namespace quellin
