/*
 * Drives the draws of Random from one 256-bit state: Seed fills it, Bits advances it, and the rest
 * reduce those bits to ranges, fractions or points. A seeded sequence depends on how many times
 * each function calls Bits, so changing that shifts what follows. NewGuid uses the system's source
 * instead.
 */
#include "engine/base/random.h"

#include <bit>
#include <cmath>
#include <random>

#include <fmt/format.h>

namespace quellin {
namespace {

// Rounding may land on `max`, which the range leaves out.
template <class Real>
Real Between(Real min, Real max, Real fraction) {
  const Real value = min + (max - min) * fraction;
  // With equal bounds nextafter returns that same bound.
  return value == max ? std::nextafter(max, min) : value;
}

}  // namespace

Random::Random() {
  std::random_device system;
  Seed(static_cast<int64_t>(uint64_t{system()} << 32 | system()));
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

// SplitMix64 spreads the seed, so that neighbouring seeds give unrelated sequences.
void Random::Seed(int64_t seed) {
  auto counter = static_cast<uint64_t>(seed);
  for (uint64_t& word : m_state) {
    word = counter += 0x9E3779B97F4A7C15;
    word = (word ^ word >> 30) * 0xBF58476D1CE4E5B9;
    word = (word ^ word >> 27) * 0x94D049BB133111EB;
    word ^= word >> 31;
  }
}

// xoshiro256**: 32 bytes of state, so that reseeding for a single pick costs nothing.
uint64_t Random::Bits() {
  auto& [a, b, c, d] = m_state;
  const uint64_t result = std::rotl(b * 5, 7) * 9, shifted = b << 17;
  c ^= a;
  d ^= b;
  b ^= c;
  a ^= d;
  c ^= shifted;
  d = std::rotl(d, 45);
  return result;
}

size_t Random::Index(size_t count) {
  // Returns without advancing the state.
  if (count == 0) return 0;
  // This is 2^64 modulo `count`. Redrawing that many of the lowest values leaves a whole multiple
  // of `count`, so the remainders are equally likely; for 3 it is 1, and just the value 0 is
  // redrawn.
  const uint64_t biased = (0 - count) % count;
  uint64_t bits = Bits();
  while (bits < biased) bits = Bits();
  return bits % count;
}

int64_t Random::Range(int64_t min, int64_t max) {
  const auto from = static_cast<uint64_t>(min), to = static_cast<uint64_t>(max);
  // Unsigned arithmetic lets the span exceed the signed maximum. Reversed bounds 5 and 2 give 5 -
  // Index(3), so 5, 4 or 3.
  return static_cast<int64_t>(min <= max ? from + Index(to - from) : from - Index(from - to));
}

float Random::Range(float min, float max) { return Between(min, max, Fraction()); }

double Random::Range(double min, double max) { return Between(min, max, PreciseFraction()); }

// Keeps 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and none rounds
// up to 1.
float Random::Fraction() { return static_cast<float>(Bits() >> 40) * 0x1p-24f; }

double Random::PreciseFraction() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    // Braces fix the order of the draws, x before y, which call parentheses would not.
    const Vec2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 point = InsideUnitSphere();
    // Points within 0.1 of the centre are redrawn, which keeps a zero length out of the division.
    if (glm::dot(point, point) > 0.01f) return glm::normalize(point);
  }
}

std::string NewGuid() {
  std::random_device system;
  std::array<uint8_t, 16> bytes{};
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(system());
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
  bytes[8] = (bytes[8] & 0x3F) | 0x80;  // the standard variant
  std::string text = fmt::format("{:02x}", fmt::join(bytes, ""));
  // Positions count the hyphens already inserted, so they must ascend.
  for (const size_t hyphen : {8, 13, 18, 23}) text.insert(hyphen, 1, '-');
  return text;
}

}  // namespace quellin
