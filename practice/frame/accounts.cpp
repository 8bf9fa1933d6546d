#include "practice/frame/accounts.h"

#include "engine/crypto/digest.h"

namespace quellin::practice {
namespace {

// Null, so that any number of accounts can be without the name.
Cell Name(const std::string& name) { return name.empty() ? Cell() : Cell(name); }

std::optional<Account> ToAccount(const std::optional<Row>& found) {
  if (!found) return std::nullopt;
  const Row& row = *found;
  return Account{row[0].Integer(), row[1].Text(), row[2].Text(), row[3].Text(), row[4].Int(), row[5].Text()};
}

}  // namespace

Accounts::Accounts(Database& database, int passwordCost) : m_database(database), m_passwordCost(passwordCost) {
  database.Run(R"(CREATE TABLE IF NOT EXISTS accounts (
      id INTEGER PRIMARY KEY AUTOINCREMENT, login TEXT UNIQUE COLLATE NOCASE, email TEXT UNIQUE COLLATE NOCASE,
      nickname TEXT UNIQUE COLLATE NOCASE, gender INTEGER, role TEXT, password TEXT))");
  database.Run(R"(CREATE TABLE IF NOT EXISTS records (
      account INTEGER NOT NULL, kind TEXT NOT NULL, json TEXT NOT NULL, PRIMARY KEY (account, kind)))");
}

Account Accounts::Create(Account account, const std::string& password) {
  m_database.Transaction([&] {
    account.id = m_database.Run("INSERT INTO accounts DEFAULT VALUES RETURNING id")[0][0].Integer();
    Update(account);
    SetPassword(account.id, password);
  });
  return account;
}

void Accounts::Update(const Account& account) {
  m_database.Run(
      "UPDATE accounts SET login = ?, email = ?, nickname = ?, gender = ?, role = ? WHERE id = ?",
      {Name(account.login), Name(account.email), Name(account.nickname), account.gender, account.role, account.id});
}

std::optional<Account> Accounts::Find(AccountId id) const {
  return ToAccount(m_database.First("SELECT * FROM accounts WHERE id = ?", {id}));
}

std::optional<Account> Accounts::FindByLogin(const std::string& login) const {
  return ToAccount(m_database.First("SELECT * FROM accounts WHERE login = ?", {login}));
}

std::optional<Account> Accounts::FindByEmail(const std::string& email) const {
  return ToAccount(m_database.First("SELECT * FROM accounts WHERE email = ?", {email}));
}

std::optional<Account> Accounts::FindByNickname(const std::string& nickname) const {
  return ToAccount(m_database.First("SELECT * FROM accounts WHERE nickname = ?", {nickname}));
}

std::vector<Account> Accounts::All() const {
  std::vector<Account> accounts;
  for (const Row& row : m_database.Run("SELECT * FROM accounts ORDER BY id")) accounts.push_back(*ToAccount(row));
  return accounts;
}

void Accounts::SetPassword(AccountId id, const std::string& password) {
  m_database.Run("UPDATE accounts SET password = ? WHERE id = ?",
                 {password.empty() ? Cell() : Cell(HashPassword(password, m_passwordCost)), id});
}

bool Accounts::PasswordMatches(AccountId id, const std::string& password) const {
  const auto row = m_database.First("SELECT password FROM accounts WHERE id = ?", {id});
  return row && quellin::PasswordMatches(password, row->at(0).Text());
}

std::string Accounts::LoadText(AccountId id, const std::string& kind) const {
  const auto row = m_database.First("SELECT json FROM records WHERE account = ? AND kind = ?", {id, kind});
  return row ? row->at(0).Text() : "{}";
}

void Accounts::StoreText(AccountId id, const std::string& kind, const std::string& json) {
  m_database.Run("REPLACE INTO records VALUES (?, ?, ?)", {id, kind, json});
}

}  // namespace quellin::practice
