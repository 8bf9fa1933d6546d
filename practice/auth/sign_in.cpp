#include "net/http/routes/account.h"
#include "practice/frame/routes.h"

namespace quellin::practice {
namespace {

struct FailedSignIns {
  uint8_t count = 0;
  RECORD_FIELDS(count)
};

AccountLoginAuthResponse LoginAuth(Call& call, const AccountLoginAuth& request) {
  Accounts& accounts = call.servers.accounts;
  const std::optional<Account> account = accounts.FindByLogin(request.id);
  Require(account.has_value(), AccountLoginAuthResponse::ERROR_NOT_FOUND_ACCOUNT);

  AccountLoginAuthResponse response;
  if (accounts.PasswordMatches(account->id, request.pw)) {
    response.token = call.servers.tokens.Issue(TokenKind::Custom, *account);
  } else {
    response.error = AccountLoginAuthResponse::ERROR_PASSWORD;
    response.invalidCount = std::min(accounts.Load<FailedSignIns>(account->id).count + 1, UINT8_MAX);
  }
  accounts.Store(account->id, FailedSignIns{response.invalidCount});
  return response;
}

AccountContainResponse Contain(Call& call, const AccountContain&) { return {.exist = !call.account.nickname.empty()}; }

}  // namespace

PRACTICE_ROUTES(LoginAuth);
PRACTICE_IDENTITY_ROUTES(Contain);

}  // namespace quellin::practice
