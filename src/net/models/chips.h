#pragma once

#include <array>
#include <cstdint>

#include "engine/base/decimal.h"

namespace quellin {

class Fields;

// An amount at a card table. `Total` is the money; `list` is how the stacks show it, in counts of five denominations
// of the joined room's chip unit.
class Chips {
 public:
  static constexpr int MAX_CHIP_LIST = 5;
  static constexpr int MAX_VIEW_CHIP_LIST = 5;
  static constexpr int MAX_CHIP = 10;  // an addition changes up whatever exceeds this count
  static constexpr Decimal MAX_COIN = 100'000'000'000'000'000_dec;  // not enforced
  using Counts = std::array<int64_t, MAX_CHIP_LIST>;
  static constexpr Counts unit{1, 5, 10, 50, 100};

  Chips() = default;
  explicit Chips(Decimal coin) { Set(coin, false); }
  // For a server, which has many rooms and has joined none.
  Chips(Decimal coin, Decimal chipUnit);

  // The worth of the smallest chip: 0.1 outside a room.
  static Decimal Chip1();
  static int64_t GetUnitChips(int index) { return unit.at(index); }
  static Decimal GetMaxUnitChips();

  Decimal GetCoin() const { return Total; }
  Decimal GetChips(int i) const { return list.at(i); }
  int64_t GetBettingChips(int i) const { return list.at(i); }
  // The number of chips.
  Decimal GetChipsSum() const;
  // The total, cut to whole chips.
  Decimal GetAvailableCoin() const;
  const Chips& EnableChipsChange() const { return *this; }

  // Uses the largest chips that fit. `smooth` then breaks one down wherever a smaller denomination is bare.
  void Set(Decimal coin, bool smooth = false);
  void Set(const Chips& chips) { Set(chips.Total, false); }

  void Add(const Chips& chips);
  void Add(Decimal coin);
  // Borrows from the larger denominations; the largest count may go negative.
  void Sub(const Chips& chips);
  void Sub(Decimal coin) { Sub(Chips(coin)); }

  // Breaks a chip down for each denomination that has none.
  Chips& SetFloor();
  // These two work count by count, so the stacks keep their shape where they can.
  Chips& ChipCountAdd(const Chips& a, const Chips& b);
  Chips& ChipCountSub(const Chips& a, const Chips& b);

  friend Chips operator+(const Chips& a, const Chips& b);
  friend Chips operator+(const Chips& a, int64_t n);
  friend Chips operator-(const Chips& a, const Chips& b);
  friend Chips operator*(const Chips& a, int64_t n) { return Chips(a.Total * n); }
  friend Chips operator/(const Chips& a, int64_t n) { return Chips(a.Total / n); }

  void Describe(Fields& fields);

  Counts list{};
  Decimal Total;

 private:
  void BreakDownInto(int denomination);
  void Carry();
};

}  // namespace quellin
