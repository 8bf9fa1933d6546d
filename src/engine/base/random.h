#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/math.h"

namespace quellin {

// Chance for play and presentation; not for secrets. Equal seeds give equal sequences on every device, which the
// standard distributions do not promise.
class Random {
 public:
  // Seeded from the system.
  Random();
  explicit Random(int64_t seed) { Seed(seed); }

  // The main thread's source. Tests seed it.
  static Random& Shared();

  void Seed(int64_t seed);

  uint64_t Bits();
  // From `min` up to but not including `max`; `min` when they are equal. Reversed bounds count down from `min`.
  int Range(int min, int max) { return static_cast<int>(Range(int64_t{min}, int64_t{max})); }
  int64_t Range(int64_t min, int64_t max);
  float Range(float min, float max);
  double Range(double min, double max);
  // From 0 up to but not including `count`.
  size_t Index(size_t count);
  // From 0 up to but not including 1.
  float Fraction();
  double PreciseFraction();
  bool Chance(double probability) { return PreciseFraction() < probability; }

  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

  // Throws std::out_of_range when there are no items.
  template <class Items>
  decltype(auto) Pick(Items& items) {
    if (std::empty(items)) throw std::out_of_range("nothing to pick from");
    return *std::next(std::begin(items), Index(std::size(items)));
  }

  template <class Items>
  void Shuffle(Items& items) {
    using std::swap;
    for (size_t left = std::size(items); left > 1; --left) swap(items[left - 1], items[Index(left)]);
  }

 private:
  std::array<uint64_t, 4> m_state{};
};

// A random identifier in 36 lower-case characters, from the system's source whatever the seeds.
std::string NewGuid();

}  // namespace quellin
