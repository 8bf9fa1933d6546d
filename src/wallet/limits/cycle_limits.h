#pragma once

#include <map>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "net/http/routes/limit.h"

namespace quellin {

// The earliest time for a text that is none.
DateTime ReadLimitTime(std::string_view text);
// The earliest time when the start is unreadable.
DateTime WindowEnd(std::string_view startTime, LimitCycle cycle);
// Changes of a limit are counted by calendar month, in UTC.
bool IsInAnotherMonth(DateTime time);

// One kind of limit, by coin and cycle.
template <class Record, Decimal Record::* kLimit>
class CycleLimits {
 public:
  using Cycles = OrderedMap<LimitCycle, Record>;

  bool IsEmpty() const { return m_coins.empty(); }
  Cycles& operator[](int coin) { return m_coins[coin]; }

  // These give null for what is not there.
  const Cycles* Find(int coin) const {
    const auto found = m_coins.find(coin);
    return found == m_coins.end() ? nullptr : &found->second;
  }
  Cycles* Find(int coin) { return const_cast<Cycles*>(std::as_const(*this).Find(coin)); }

  const Record* Find(int coin, LimitCycle cycle) const {
    const Cycles* cycles = Find(coin);
    return cycles ? cycles->Find(cycle) : nullptr;
  }
  Record* Find(int coin, LimitCycle cycle) { return const_cast<Record*>(std::as_const(*this).Find(coin, cycle)); }

  // The coin's smallest limit; of equal ones, that which was stored first.
  const Record* Binding(int coin) const {
    const Cycles* cycles = Find(coin);
    if (!cycles) return nullptr;
    const Record* binding = nullptr;
    for (const auto& [cycle, record] : *cycles) {
      if (record.*kLimit < (binding ? binding->*kLimit : Decimal::MaxValue())) binding = &record;
    }
    return binding;
  }

 private:
  std::map<int, Cycles> m_coins;
};

}  // namespace quellin
