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

}  // namespace quellin::practice
