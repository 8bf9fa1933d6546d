#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quellin {

// A curve through measured points.
class RatioLerp {
 public:
  struct Vec2 {
    double r, v;
  };

  void Add(double r, double v) { vec2s.push_back({r, v}); }
  // By r, which `GetV` needs.
  void Sort();
  // Beyond its ends, the value of the nearer one.
  double GetV(double r) const;

 private:
  std::vector<Vec2> vec2s;
};

// The chance that a hold'em hand wins, by exact enumeration. A tie never counts as a win. Cards are the table's; with
// one that is no card, or is there twice, there is no answer.
class RatioManager {
 public:
  using Cards = std::span<const uint8_t>;
  // Two of the evaluator's card ids.
  using Hole = std::array<uint8_t, 2>;

  // Over every board that completes a street: how many single opponents the hand beats, how many ordered pairs of
  // opponents holding different cards it beats both of, and how many single opponents there were.
  struct StreetCount {
    int64_t wins = 0, pairs = 0, count = 0;
  };

  static constexpr int kFewestOnACurve = 4, kMostOnACurve = 9;
  // The chance against two hands, then that against three to eight.
  using CurvePoint = std::array<double, kMostOnACurve - kFewestOnACurve + 1>;
  using Curves = std::array<RatioLerp, kMostOnACurve - kFewestOnACurve + 1>;

  // Loads the curves.
  RatioManager();

  // For each face-up hand, the share of the boards on which it alone is best. Empty unless 0, 3 or 4 cards are down.
  static std::vector<double> GetShowdown(const std::vector<std::vector<uint8_t>>& hands, Cards table);
  // The same, as a showdown street's `RatioResult` asks it.
  static std::vector<double> GetTaskShowdown(const std::vector<std::vector<uint8_t>>& hands, Cards table) {
    return GetShowdown(hands, table);
  }

  // One value: the chance against unknown hands, with the player counted in `playerCount`. Exact for two and three
  // players, and from the curves for up to nine. Empty unless 3, 4 or 5 cards are down.
  std::vector<double> GetNoShowdown(Cards hand, Cards table, int playerCount) const;

  // The same on the evaluator's ids, which must all differ, by the number of cards down.
  static std::vector<double> ShowdownCard0(std::span<const Hole> hands);
  static std::vector<double> ShowdownCard3(std::span<const Hole> hands, std::span<const uint8_t, 3> table);
  static std::vector<double> ShowdownCard4(std::span<const Hole> hands, std::span<const uint8_t, 4> table);
  static StreetCount NoShowdownCard3(Hole hand, std::span<const uint8_t, 3> table);
  static StreetCount NoShowdownCard4(Hole hand, std::span<const uint8_t, 4> table);
  static StreetCount NoShowdownCard5(Hole hand, std::span<const uint8_t, 5> table);

  // From the chance `r` against two hands on the flop, turn or river, to that against `playerCount` - 1. Logs an
  // error and gives 0 for a count that has no curve.
  double GetWinRatio3(double r, int playerCount) const { return GetWinRatio(ratioList3, r, playerCount); }
  double GetWinRatio4(double r, int playerCount) const { return GetWinRatio(ratioList4, r, playerCount); }
  double GetWinRatio5(double r, int playerCount) const { return GetWinRatio(ratioList5, r, playerCount); }
  static double GetWinRatio(const Curves& ratioLerpList, double r, int playerCount);

  // With `playerCount` players, the ways to deal the hands of the second opponent on, once the player's two cards
  // and the first opponent's are out: C(43, 2) x C(41, 2) x ... over `playerCount` - 2 factors, 1 for two players or
  // fewer. The same on every street.
  static double GetTotal3(int playerCount) { return GetTotal(playerCount); }
  static double GetTotal4(int playerCount) { return GetTotal(playerCount); }
  static double GetTotal5(int playerCount) { return GetTotal(playerCount); }

 private:
  void Add3(double r, const CurvePoint& values) { Add(ratioList3, r, values); }
  void Add4(double r, const CurvePoint& values) { Add(ratioList4, r, values); }
  void Add5(double r, const CurvePoint& values) { Add(ratioList5, r, values); }
  static void Add(Curves& curves, double r, const CurvePoint& values);
  void Sort();
  static double GetTotal(int playerCount);

  Curves ratioList3, ratioList4, ratioList5;
};

// The chances of the hands of an all-in showdown on one street: asked as the street starts, read once it is shown.
class RatioResult {
 public:
  // Each hand's chance from `ratioManager`, in the order of the hands. Without a manager there are none, and the
  // error is logged.
  void GetTaskShowdown(const RatioManager* ratioManager, const std::vector<std::vector<uint8_t>>& hand,
                       RatioManager::Cards table);
  // Empty until asked, and when there is no answer.
  const std::vector<double>& GetResult() const { return result; }

 private:
  std::vector<double> result;
};

}  // namespace quellin
