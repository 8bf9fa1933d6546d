#pragma once

#include <vector>

#include "net/http/routes/virtual_currency.h"
#include "practice/frame/servers.h"

namespace quellin::practice {

// An account's record of its transfers. What has been completed is in the ledger too, as "deposit" or "withdrawal".
struct CoinTransfers {
  std::vector<VirtualCurrencyLogData> withdrawals, deposits;
  RECORD_FIELDS(withdrawals, deposits)
};

// What the account may still lose of a coin before the first of its loss limits is reached: 0 or less once it is.
// What its sub coin paid in its stead, as `Pay` takes it, counts too.
Decimal LossLeft(Servers& servers, AccountId account, int coin);

}  // namespace quellin::practice
