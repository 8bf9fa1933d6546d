#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/enum.h"
#include "practice/frame/accounts.h"

namespace quellin::practice {

// In the order of a sign-in: a password buys a custom token, that a refresh token, that identity tokens, and one of
// those the login token. No kind passes for another.
NAMED_ENUM(TokenKind, Custom, Refresh, Identity, Login);

// Signed web tokens. Their key is made with the database, so they outlast a restart and fit no other servers.
class Tokens {
 public:
  explicit Tokens(Accounts& accounts);

  std::string Issue(TokenKind kind, const Account& account) const;
  // Nothing for a token that is forged, expired or of another kind.
  std::optional<Account> Verify(TokenKind kind, std::string_view token) const;

 private:
  std::string Sign(std::string_view headAndClaims) const;

  Accounts& m_accounts;
  std::string m_key;
};

}  // namespace quellin::practice
