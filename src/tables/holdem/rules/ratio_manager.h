#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quellin {

// A curve through measured points.
class RatioLerp {
 public:
  void Add(double r, double v);
  // Beyond its ends, the value of the nearer one.
  double GetV(double r) const;

 private:
  std::vector<std::pair<double, double>> vec2s;  // by r
};

// The chance that a hold'em hand wins, by exact enumeration. A tie never counts as a win. Cards are the table's; with
// one that is no card, or is there twice, there is no answer.
class RatioManager {
 public:
  using Cards = std::span<const uint8_t>;

  // Loads the curves.
  RatioManager();

  // For each face-up hand, the share of the boards on which it alone is best. Empty unless 0, 3 or 4 cards are down.
  static std::vector<double> GetShowdown(const std::vector<std::vector<uint8_t>>& hands, Cards table);

  // One value: the chance against unknown hands, with the player counted in `playerCount`. Exact for two and three
  // players, and from the curves for up to nine. Empty unless 3, 4 or 5 cards are down.
  std::vector<double> GetNoShowdown(Cards hand, Cards table, int playerCount) const;

 private:
  static constexpr int kFewestOnACurve = 4, kMostOnACurve = 9;
  using Curves = std::array<RatioLerp, kMostOnACurve - kFewestOnACurve + 1>;

  static double GetWinRatio(const Curves& ratioLerpList, double r, int playerCount);

  // For the flop, turn and river: from the chance against two hands to that against more.
  std::array<Curves, 3> m_ratioLists;
};

}  // namespace quellin
