/*
 * Keeps an amount of money and its stacks of chips in step. Some operations split the total
 * afresh, largest chip first; others work on the counts and then change chips up or borrow so that
 * the stacks keep their shape. Whatever is less than the smallest chip stays in `Total` and has no
 * chip.
 */
#include "net/models/chips.h"

#include <numeric>

#include "core/debug.h"
#include "engine/base/fields.h"
#include "net/models/joined_room.h"

namespace quellin {
namespace {

constexpr int kLargest = Chips::MAX_CHIP_LIST - 1;

// How many chips of the next denomination ten of this one are worth.
constexpr int64_t TenChangeUpTo(int denomination) {
  // Gives 2, 5, 2 and 5 for the four lower denominations. The largest has no next one and must not
  // be passed.
  return Chips::MAX_CHIP * Chips::unit[denomination] / Chips::unit[denomination + 1];
}

}  // namespace

Chips::Chips(Decimal coin, Decimal chipUnit) : Total(coin) {
  // With a unit of 1, 187 becomes one 100, one 50, three 10s, one 5 and two 1s.
  for (int i = kLargest; i >= 0; --i) {
    const Decimal worth = chipUnit * unit[i];
    list[i] = (coin / worth).ToInt64();
    coin -= worth * list[i];
  }
}

// The constructor divides by this, so a missing or non-positive value gives way to 0.1.
Decimal Chips::Chip1() {
  const std::optional<Decimal> smallest = JoinedRoom::Get().SmallestChip();
  return smallest && *smallest > 0 ? *smallest : 0.1_dec;
}

Decimal Chips::GetMaxUnitChips() { return Chip1() * (unit[kLargest] * MAX_CHIP); }

Decimal Chips::GetChipsSum() const { return std::accumulate(list.begin(), list.end(), Decimal()); }

Decimal Chips::GetAvailableCoin() const {
  const Decimal chipUnit = Chip1();
  Debug::Log("[BET_MAXLOG]{}", chipUnit);
  return (Total / chipUnit).Truncate() * chipUnit;
}

void Chips::Set(Decimal coin, bool smooth) {
  *this = Chips(coin, Chip1());
  if (!smooth) return;
  // Runs downwards so that a chip just broken can supply the next stack: 100 ends as one 50, four
  // 10s, one 5 and five 1s.
  for (int i = kLargest - 1; i >= 0; --i) {
    if (list[i + 1] > 0 && list[i] <= 1) BreakDownInto(i);
  }
}

void Chips::Add(const Chips& chips) {
  ChipCountAdd(*this, chips);
  Carry();
}

// A fresh split leaves nothing to carry.
void Chips::Add(Decimal coin) { Set(Total + coin, false); }

void Chips::Sub(const Chips& chips) {
  Total -= chips.Total;
  for (int i = 0; i <= kLargest; ++i) list[i] -= chips.list[i];
  for (int i = 0; i < kLargest; ++i) {
    if (list[i] >= 0) continue;
    // Rounds the debt up to whole tens: -3 borrows one ten and leaves 7, -11 borrows two and
    // leaves 9. The next stack pays, and its own debt is met on the next pass.
    const int64_t tens = (MAX_CHIP - 1 - list[i]) / MAX_CHIP;
    list[i] += tens * MAX_CHIP;
    list[i + 1] -= tens * TenChangeUpTo(i);
  }
}

Chips& Chips::SetFloor() {
  for (int i = kLargest - 1; i >= 0; --i) {
    // Needs two larger chips, so unlike smoothing it never empties the stack it takes from.
    if (list[i + 1] > 1 && list[i] == 0) BreakDownInto(i);
  }
  return *this;
}

Chips& Chips::ChipCountAdd(const Chips& a, const Chips& b) {
  Total = a.Total + b.Total;
  for (int i = 0; i <= kLargest; ++i) list[i] = a.list[i] + b.list[i];
  return *this;
}

Chips& Chips::ChipCountSub(const Chips& a, const Chips& b) {
  Total = a.Total - b.Total;
  for (int i = 0; i <= kLargest; ++i) {
    list[i] = a.list[i] - b.list[i];
    if (list[i] < 0) {
      // Rebuilds every count from the total, so the loop must stop before it overwrites them.
      Set(Total, false);
      break;
    }
  }
  return *this;
}

Chips operator+(const Chips& a, const Chips& b) {
  Chips sum;
  sum.Add(a);
  sum.Add(b);
  return sum;
}

Chips operator+(const Chips& a, int64_t n) { return Chips(a.Total + n); }

Chips operator-(const Chips& a, const Chips& b) {
  Chips difference;
  difference.Add(a);
  difference.Sub(b);
  return difference;
}

void Chips::Describe(Fields& fields) {
  Decimal chipUnit = Chip1();  // written, but never taken from the wire
  OPTIONAL_FIELDS(list);
  fields.Optional("Chip1", chipUnit);
  OPTIONAL_FIELDS(Total);
}

void Chips::BreakDownInto(int denomination) {
  --list[denomination + 1];
  list[denomination] += unit[denomination + 1] / unit[denomination];
}

void Chips::Carry() {
  for (int i = 0; i < kLargest; ++i) {
    if (list[i] <= MAX_CHIP) continue;
    // 23 ones leave 3 and add four 5s, while exactly 10 stay put.
    const int64_t tens = list[i] / MAX_CHIP;
    list[i] -= tens * MAX_CHIP;
    list[i + 1] += tens * TenChangeUpTo(i);
  }
}

}  // namespace quellin
