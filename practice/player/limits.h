#pragma once

#include <vector>

#include "net/http/routes/limit.h"
#include "net/http/routes/virtual_currency.h"
#include "practice/frame/servers.h"

namespace quellin::practice {

// An account's record of its transfers. What has been completed is in the ledger too, as "deposit" or "withdrawal".
struct CoinTransfers {
  std::vector<VirtualCurrencyLogData> withdrawals, deposits;
  RECORD_FIELDS(withdrawals, deposits)
};

inline constexpr LimitCycle kLimitCycles[] = {LimitCycle::d1, LimitCycle::d7, LimitCycle::d30};
// The start of a cycle's running window. Windows follow each other without a gap, counted from the first day of the
// calendar.
DateTime WindowStart(LimitCycle cycle);
// What the hold'em buy-ins among the ledger's `entries` paid in a coin in the cycle's running window.
Decimal BoughtInWindow(const std::vector<Ledger::Entry>& entries, int coin, LimitCycle cycle);

// What the account may still lose of a coin before the first of its loss limits is reached: 0 or less once it is.
// What its sub coin paid in its stead, as `Pay` takes it, counts too.
Decimal LossLeft(Servers& servers, AccountId account, int coin);

}  // namespace quellin::practice
