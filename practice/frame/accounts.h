#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/type_name.h"
#include "practice/frame/database.h"

namespace quellin::practice {

using AccountId = int64_t;

// Of `login`, `email` and `nickname` each may be empty, and is otherwise unique whatever its letter case.
struct Account {
  // As the client knows it: the tokens' `nameid`.
  std::string UserId() const { return std::to_string(id); }

  AccountId id = 0;
  std::string login;
  std::string email;
  std::string nickname;  // empty until the user has registered as a player
  int gender = 0;
  std::string role;
};

class Accounts {
 public:
  Accounts(Database& database, int passwordCost);

  // Gives the account with its id. Nobody can sign in with an empty password. These two throw when a name is taken.
  Account Create(Account account, const std::string& password);
  void Update(const Account& account);

  std::optional<Account> Find(AccountId id) const;
  std::optional<Account> FindByLogin(const std::string& login) const;
  std::optional<Account> FindByEmail(const std::string& email) const;
  std::optional<Account> FindByNickname(const std::string& nickname) const;
  std::vector<Account> All() const;

  void SetPassword(AccountId id, const std::string& password);
  bool PasswordMatches(AccountId id, const std::string& password) const;

  // A feature's own record for an account, one of each class, for what needs no table of its own. It is kept under the
  // class's name, and is a default one until stored. Id 0 is nobody's: for what the servers keep for all.
  template <class Record>
  Record Load(AccountId id) const {
    return FromJson<Record>(LoadText(id, TypeName<Record>()));
  }

  template <class Record>
  void Store(AccountId id, const Record& record) {
    StoreText(id, TypeName<Record>(), ToJson(record));
  }

 private:
  std::string LoadText(AccountId id, const std::string& kind) const;
  void StoreText(AccountId id, const std::string& kind, const std::string& json);

  Database& m_database;
  int m_passwordCost;
};

}  // namespace quellin::practice
