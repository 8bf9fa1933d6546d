#pragma once

#include <map>
#include <vector>

namespace quellin {

// The overlay of an all-in showdown, one row for each hand.
class HighlightShowdown {
 public:
  // Chances of winning alone, spread so that they sum to one: the share of ties goes to every hand, and with nothing
  // known (all 0, or all -1 for not worked out) each hand gets an equal share.
  static std::vector<double> ReCalculateRatioDict(const std::vector<double>& ratios);
  static std::map<int, double> ReCalculateRatioDict(const std::map<int, double>& ratios);
};

}  // namespace quellin
