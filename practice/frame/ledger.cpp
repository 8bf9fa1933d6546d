/*
 * Keeps the money as a table that this code only reads and adds to. Each row carries the balance
 * after it, so the newest row of an account and coin is its balance. Credit and Debit check the
 * amount and pass it on with its sign to Book, which adds it to the last balance, writes the next
 * row and announces it after the commit.
 */
#include "practice/frame/ledger.h"

namespace quellin::practice {

Ledger::Ledger(Database& database) : m_database(database) {
  // Amounts are TEXT because SQLite has no exact decimal type; a REAL column would round them.
  database.Run(R"(CREATE TABLE IF NOT EXISTS ledger (
      id INTEGER PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts, coin INTEGER NOT NULL,
      amount TEXT NOT NULL, balance TEXT NOT NULL, reason TEXT NOT NULL, time INTEGER NOT NULL))");
  database.Run("CREATE INDEX IF NOT EXISTS ledger_by_wallet ON ledger (account, coin, id)");
}

Decimal Ledger::Balance(AccountId account, int coin) const {
  const auto latest = m_database.First(
      "SELECT balance FROM ledger WHERE account = ? AND coin = ? ORDER BY id DESC LIMIT 1", {account, coin});
  return latest ? latest->at(0).Amount() : Decimal();
}

std::map<int, Decimal> Ledger::Balances(AccountId account) const {
  std::map<int, Decimal> balances;
  // SQLite takes the bare column `balance` from the row that holds max(id). Without max(id) in the
  // query, a group could give the balance of an older row.
  for (const Row& row :
       m_database.Run("SELECT coin, balance, max(id) FROM ledger WHERE account = ? GROUP BY coin", {account})) {
    balances[row[0].Int()] = row[1].Amount();
  }
  return balances;
}

std::vector<Ledger::Entry> Ledger::History(AccountId account, DateTime since) const {
  std::vector<Entry> entries;
  for (const Row& row : m_database.Run(
           "SELECT coin, amount, balance, reason, time FROM ledger WHERE account = ? AND time >= ? ORDER BY id",
           {account, since})) {
    entries.push_back({account, row[0].Int(), row[1].Amount(), row[2].Amount(), row[3].Text(), row[4].Time()});
  }
  return entries;
}

Decimal Ledger::Credit(AccountId account, int coin, Decimal amount, const std::string& reason) {
  if (amount < 0) throw std::invalid_argument("a credit cannot be negative: " + reason);
  return Book(account, coin, amount, reason);
}

bool Ledger::Debit(AccountId account, int coin, Decimal amount, const std::string& reason) {
  if (amount < 0 || amount > Balance(account, coin)) return false;
  // A debit of zero succeeds without a row, while a credit of zero does book one. With a balance
  // of 10, a debit of 3 books -3 and the balance 7.
  if (amount > 0) Book(account, coin, -amount, reason);
  return true;
}

Decimal Ledger::Book(AccountId account, int coin, Decimal amount, const std::string& reason) {
  const Entry entry{account, coin, amount, Balance(account, coin) + amount, reason, DateTime::UtcNow()};
  m_database.Run("INSERT INTO ledger (account, coin, amount, balance, reason, time) VALUES (?, ?, ?, ?, ?, ?)",
                 {account, coin, amount, entry.balance, reason, entry.time});
  m_database.AfterCommit([this, entry] { Changed(entry); });
  return entry.balance;
}

}  // namespace quellin::practice
