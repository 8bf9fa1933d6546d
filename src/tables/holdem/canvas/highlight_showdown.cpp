#include "tables/holdem/canvas/highlight_showdown.h"

#include <numeric>

namespace quellin {

std::vector<double> HighlightShowdown::ReCalculateRatioDict(const std::vector<double>& ratios) {
  const double n = static_cast<double>(ratios.size());
  const double sum = std::accumulate(ratios.begin(), ratios.end(), 0.0);
  std::vector<double> spread;
  spread.reserve(ratios.size());
  for (const double ratio : ratios) {
    spread.push_back(sum > 0 ? (ratio + (1 - sum)) / (sum + n * (1 - sum)) : 1 / n);
  }
  return spread;
}

std::map<int, double> HighlightShowdown::ReCalculateRatioDict(const std::map<int, double>& ratios) {
  std::vector<double> values;
  for (const auto& [seat, ratio] : ratios) values.push_back(ratio);
  values = ReCalculateRatioDict(values);
  std::map<int, double> spread;
  size_t i = 0;
  for (const auto& [seat, ratio] : ratios) spread[seat] = values[i++];
  return spread;
}

}  // namespace quellin
