/*
 * Carries a player from a password or a device to a login token, and handles password resets, id
 * changes and account deletion. Tokens form a chain: signing in gives a Custom token, which buys a
 * Refresh token, which buys an Identity token, and Issue then hands out the Login token. Both
 * routes that take a password share one check, which also keeps the count of wrong attempts. A
 * pending deletion is stored with the account and takes effect through a share in the player's
 * profile request.
 */
#include "auth/register/field_rules.h"
#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "net/http/routes/account.h"
#include "net/http/routes/community.h"
#include "net/http/routes/token.h"
#include "practice/app/player_info.h"
#include "practice/auth/credentials.h"
#include "practice/frame/routes.h"

namespace quellin::practice {
namespace {

struct FailedSignIns {
  uint8_t count = 0;
  RECORD_FIELDS(count)
};

// It works beside the real one until that is changed, so that asking for it locks nobody out.
struct TemporaryPassword {
  std::string hash;
  RECORD_FIELDS(hash)
};

// Gives the wrong attempts in a row, this one included: 0 for the right password.
uint8_t TryPassword(Accounts& accounts, AccountId id, const std::string& password) {
  // An empty hash means that no temporary password is in force, so it must be ruled out before
  // comparing.
  const std::string temporary = accounts.Load<TemporaryPassword>(id).hash;
  const bool right =
      accounts.PasswordMatches(id, password) || (!temporary.empty() && PasswordMatches(password, temporary));
  // The sum is an int, so after 255 failures it is capped at 255. Wrapping round to 0 would tell
  // the callers that the password was right.
  const uint8_t count = right ? 0 : std::min(accounts.Load<FailedSignIns>(id).count + 1, UINT8_MAX);
  // Stored on success as well, which resets the row: after two failures a third gives 3, and the
  // right password then brings it back to 0.
  accounts.Store(id, FailedSignIns{count});
  return count;
}

template <class Response>
Response WrongPassword(uint8_t count) {
  // Returned as a response instead of refused through Require, so that the number of failures can
  // travel with the error.
  Response response;
  response.error = Response::ERROR_PASSWORD;
  response.invalidCount = count;
  return response;
}

template <class Request>
Account AccountOf(Call& call, const Request& request) {
  const std::optional<Account> account = call.servers.accounts.FindByLogin(request.id);
  Require(account.has_value(), Request::Response::ERROR_NOT_FOUND_ACCOUNT);
  return *account;
}

// Turns a token back into its account. The kind must match, so a token from one step of the chain
// cannot stand in for another.
Account Bearer(Call& call, TokenKind kind, const std::string& token) {
  const std::optional<Account> account = call.servers.tokens.Verify(kind, token);
  Require(account.has_value(), 1);
  return *account;
}

AccountLoginAuthResponse LoginAuth(Call& call, const AccountLoginAuth& request) {
  const Account account = AccountOf(call, request);
  if (const uint8_t failed = TryPassword(call.servers.accounts, account.id, request.pw))
    return WrongPassword<AccountLoginAuthResponse>(failed);
  return {.token = call.servers.tokens.Issue(TokenKind::Custom, account)};
}

// A guest's account has the device for its login, in a form that no id can take, and no password.
JWTIssueCustomIssueRespons CustomIssue(Call& call, const JWTCustomIssue& request) {
  Require(!request.uid.empty(), ResponseHeader::ERROR_UID);
  Accounts& accounts = call.servers.accounts;
  const std::string login = "guest:" + request.uid;
  // The first call from a device creates its account; later calls find the same one by this login.
  const std::optional<Account> known = accounts.FindByLogin(login);
  return {.token =
              call.servers.tokens.Issue(TokenKind::Custom, known ? *known : accounts.Create({.login = login}, ""))};
}

AccountGetFirebaseUserInfoResponse GetUserInfo(Call& call, const AccountGetFirebaseUserInfo& request) {
  const Account account = Bearer(call, TokenKind::Custom, request.idToken);
  return {.uid = account.UserId(), .refreshToken = call.servers.tokens.Issue(TokenKind::Refresh, account)};
}

AccountGetFirebaseTokenResponse GetToken(Call& call, const AccountGetFirebaseToken& request) {
  const Account account = Bearer(call, TokenKind::Refresh, request.refreshToken);
  return {.idToken = call.servers.tokens.Issue(TokenKind::Identity, account)};
}

// The account is already there once a token was issued for it. What is asked is whether it has
// been registered, which shows in its nickname.
AccountContainResponse Contain(Call& call, const AccountContain&) { return {.exist = !call.account.nickname.empty()}; }

AccountRegisterResponse Register(Call& call, const AccountRegister& request) {
  Require(call.account.nickname.empty(), AccountRegisterResponse::ERROR_EXIST);
  // Only a player who claims to be an adult must bring the result of an identity check.
  Require(!request.adult || !request.dupInfo.empty(), AccountRegisterResponse::ERROR_NOT_CERT);
  call.account.nickname = FreeNickname(call.servers);
  call.servers.accounts.Update(call.account);
  return {};
}

JWTIssueResponse Issue(Call& call, const JWTIssue&) {
  return {.token = call.servers.tokens.Issue(TokenKind::Login, call.account)};
}

AccountResetAuthResponse ResetAuth(Call& call, const AccountResetAuth& request) {
  Accounts& accounts = call.servers.accounts;
  const Account account = AccountOf(call, request);
  if (const uint8_t failed = TryPassword(accounts, account.id, request.pw))
    return WrongPassword<AccountResetAuthResponse>(failed);
  // Judged after the old password, so only someone who knows that learns what is wrong with the
  // new one. A refusal here leaves both the current and the temporary password working.
  Require(FieldRules::JudgePassword(request.newpw).IsValid(), AccountResetAuthResponse::ERROR_PW_FORMAT);
  accounts.SetPassword(account.id, request.newpw);
  // An empty record ends the temporary password; otherwise it would go on opening the account
  // beside the new one.
  accounts.Store(account.id, TemporaryPassword());
  return {};
}

AccountResetAuthSendMailResponse ResetAuthSendMail(Call& call, const AccountResetAuthSendMail& request) {
  const Account account = AccountOf(call, request);
  const size_t at = account.email.find('@');
  // An account without a mail address, such as one just made for a guest, has nowhere to send a
  // password.
  Require(at != std::string::npos, AccountResetAuthSendMailResponse::ERROR_NOT_FOUND_ACCOUNT);
  const std::string password = MakePassword();
  // Only the hash is stored; the password itself goes out in the mail below.
  call.servers.accounts.Store(account.id,
                              TemporaryPassword{HashPassword(password, call.servers.settings.passwordCost)});
  call.servers.SendMail({account.email, "Your temporary password", "Your temporary password is " + password});
  // Shows at most two characters before the @: "player" becomes "pl***" and "a" becomes "a***".
  // The minimum keeps a short name from pulling the @ into the visible part.
  return {.email = account.email.substr(0, std::min<size_t>(at, 2)) + "***" + account.email.substr(at)};
}

AccountChangeIdResponse ChangeId(Call& call, const AccountChangeId& request) {
  Require(FieldRules::JudgeId(request.id).IsValid(), AccountChangeIdResponse::ERROR_ID);
  // This also refuses the account's own present id, since the search finds the account itself.
  Require(!call.servers.accounts.FindByLogin(request.id), AccountChangeIdResponse::ERROR_EXIST_ID);
  call.account.login = request.id;
  call.servers.accounts.Update(call.account);
  return {};
}

AccountWithdrawResponse Withdraw(Call& call, const AccountWithdraw&) {
  Accounts& accounts = call.servers.accounts;
  Require(!accounts.Load<AccountDeletion>(call.account.id).pending, AccountWithdrawResponse::ERROR_ALREADY_WITHDRAW);
  // Nothing is deleted here. The mark can be taken back by WithdrawCancel, which stores a fresh
  // record with it unset.
  accounts.Store(call.account.id, AccountDeletion{true});
  return {};
}

AccountWithdrawCancelResponse WithdrawCancel(Call& call, const AccountWithdrawCancel&) {
  Accounts& accounts = call.servers.accounts;
  Require(accounts.Load<AccountDeletion>(call.account.id).pending, AccountWithdrawCancelResponse::ERROR_STATE_NORMAL);
  accounts.Store(call.account.id, AccountDeletion());
  return {};
}

// Runs as a share of the profile request, so refusing here ends that request before its login
// token is issued.
void RefuseWhileDeleting(Call& call, PlayerInfoResponse&) {
  Require(!call.servers.accounts.Load<AccountDeletion>(call.account.id).pending,
          PlayerInfoResponse::ERROR_CHURNED_USER);
}

CommunityCreateInquiryNoPlayerResponse CreateInquiry(Call& call, const CommunityCreateInquiryNoPlayerRequest& request) {
  Require(!request.content.empty() && FieldRules::ContainsEmail(request.email), 2);
  call.servers.SendMail({request.email, "We have your inquiry", request.content});
  return {};
}

}  // namespace

// Five random bytes give ten hex digits, thirteen characters in all. The fixed start guarantees a
// letter, a digit and a symbol whatever the bytes are.
std::string MakePassword() { return "q7!" + EncodeHex(SecureRandomBytes(5)); }

std::string FreeNickname(Servers& servers) {
  // With 3 accounts the search starts at Player1003 and moves up past names already taken. The
  // name is not reserved, so the caller must store it before asking for another.
  for (size_t number = 1000 + servers.accounts.All().size();; ++number) {
    std::string nickname = fmt::format("Player{}", number);
    if (!servers.accounts.FindByNickname(nickname)) return nickname;
  }
}

PRACTICE_ROUTES(LoginAuth, CustomIssue, GetUserInfo, GetToken, ResetAuth, ResetAuthSendMail, ChangeId, Withdraw,
                WithdrawCancel, CreateInquiry);
PRACTICE_IDENTITY_ROUTES(Contain, Register, Issue);
PRACTICE_PLAYER_INFO(RefuseWhileDeleting);

}  // namespace quellin::practice
