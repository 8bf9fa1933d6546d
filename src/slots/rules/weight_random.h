#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/random.h"

namespace quellin {

// Picks one key of a table of weights, each with a chance in proportion to its weight. The table is the caller's and
// is read at every draw. A key of weight 0 is never drawn while another weighs more; when all weigh 0, the last key
// of the sorted table is.
template <class T>
class WeightRandom {
 public:
  WeightRandom(const std::map<T, int>& weights, Random& random) : _weights(weights), _random(random) {}

  T TakeOne() const {
    const auto sorted = Sort(_weights);
    int64_t total = 0;
    for (const auto& [key, weight] : sorted) total += weight;
    int64_t r = total > 0 ? _random.Range(int64_t{0}, total) : 0;
    for (const auto& [key, weight] : sorted) {
      if (r < weight) return key;
      r -= weight;
    }
    return sorted.back().first;
  }

  // Lightest first; equal weights keep the table's order.
  static std::vector<std::pair<T, int>> Sort(const std::map<T, int>& weights) {
    std::vector<std::pair<T, int>> sorted(weights.begin(), weights.end());
    std::ranges::stable_sort(sorted, {}, &std::pair<T, int>::second);
    return sorted;
  }

 private:
  const std::map<T, int>& _weights;
  Random& _random;
};

namespace WeightRandoms {

template <class T>
WeightRandom<T> From(const std::map<T, int>& rate, Random& random) {
  return WeightRandom<T>(rate, random);
}

}  // namespace WeightRandoms

}  // namespace quellin
