#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "practice/frame/accounts.h"
#include "practice/frame/database.h"

namespace quellin::practice {

// All of the money. A coin is a `houseSeq`. No balance is ever negative, and each is the sum of its entries.
class Ledger {
 public:
  struct Entry {
    AccountId account = 0;
    int coin = 0;
    Decimal amount;   // negative for a debit
    Decimal balance;  // afterwards
    std::string reason;
    DateTime time;
  };

  explicit Ledger(Database& database);

  // Zero for a coin that the account does not hold.
  Decimal Balance(AccountId account, int coin) const;
  // Every coin that was ever credited, even with nothing.
  std::map<int, Decimal> Balances(AccountId account) const;
  // Oldest first.
  std::vector<Entry> History(AccountId account, DateTime since = {}) const;

  // Gives the new balance. Throws std::invalid_argument for a negative amount. Name the game first in `reason`, as in
  // "slot bet", so that statistics can group by it.
  Decimal Credit(AccountId account, int coin, Decimal amount, const std::string& reason);
  // Books nothing and gives false when the balance does not cover the amount, or the amount is negative.
  [[nodiscard]] bool Debit(AccountId account, int coin, Decimal amount, const std::string& reason);

  // Once for each entry, when its transaction has been kept.
  Event<const Entry&> Changed;

 private:
  Decimal Book(AccountId account, int coin, Decimal amount, const std::string& reason);

  Database& m_database;
};

}  // namespace quellin::practice
