/*
 * Creates accounts in two ways: from a full form with a mailed code, or from a short form where
 * the server picks the credentials. For the full form the client asks for a code, may verify it,
 * and then sends it again with the form, so the code stays valid until the account exists. Each
 * route makes its checks before it creates anything, and the first that fails decides the error.
 * Agents are ordinary accounts told apart by their role.
 */
#include <map>

#include "auth/register/field_rules.h"
#include "engine/base/strings.h"
#include "net/http/routes/account.h"
#include "practice/auth/credentials.h"
#include "practice/frame/routes.h"
#include "practice/player/wallets.h"

namespace quellin::practice {
namespace {

using Errors = CreateAuthAndAccountRegisterResponse;

// The latest code mailed to each address.
struct MailedCodes {
  explicit MailedCodes(Servers&) {}

  // Codes are compared as text, and an address that was never sent one is refused like a wrong
  // code.
  bool Accepts(const std::string& email, const std::string& code) const {
    const auto found = byEmail.find(ToLower(email));
    return found != byEmail.end() && found->second == code;
  }

  // Keyed by the address in lower case, so SendCode, Accepts and the final erase agree however the
  // player types it. A new code replaces the earlier one.
  std::map<std::string, std::string> byEmail;
};

// False both for an unknown nickname and for a player who is not an agent, so callers report the
// two alike.
bool IsAgent(Servers& servers, const std::string& nickname) {
  const std::optional<Account> account = servers.accounts.FindByNickname(nickname);
  return account && account->role == kAgentRole;
}

CheckIdDuplicateResponse CheckIdDuplicate(Call& call, const CheckIdDuplicateRequest& request) {
  return {.isDuplicate = call.servers.accounts.FindByLogin(request.id).has_value()};
}

AccountCheckAgentResponse CheckAgent(Call& call, const AccountCheckAgent& request) {
  Require(IsAgent(call.servers, request.agentNickname), AccountCheckAgentResponse::ERROR_AGENT);
  return {.isAgent = true};
}

// The agent named stands for the player once the agent confirms it, which happens outside the game.
SetAgentResponse SetAgent(Call& call, const SetAgentRequest& request) {
  Require(IsAgent(call.servers, request.agentNickname), SetAgentResponse::RESERVATION_AGENT_USER_1);
  // Only the wish is recorded; the player's account itself is left unchanged.
  call.servers.accounts.Store(call.account.id, AgentReservation{request.agentNickname});
  return {};
}

AccountSendEmailVerificationCodeResponse SendCode(Call& call, const AccountSendEmailVerificationCode& request) {
  using Response = AccountSendEmailVerificationCodeResponse;
  Require(FieldRules::IsEmail(request.email), Response::ERROR_INVALID_EMAIL_FORMAT);
  Require(!call.servers.accounts.FindByEmail(request.email), Response::ERROR_EXIST_EMAIL);
  // Padded to four digits: 42 is mailed as "0042" and must be typed that way.
  const std::string code = fmt::format("{:04}", call.servers.random.Range(0, 10000));
  call.servers.Get<MailedCodes>().byEmail[ToLower(request.email)] = code;
  call.servers.SendMail({request.email, "Your verification code", "Your verification code is " + code});
  return {};
}

AccountVerifyEmailVerificationCodeResponse VerifyCode(Call& call, const AccountVerifyEmailVerificationCode& request) {
  using Response = AccountVerifyEmailVerificationCodeResponse;
  Require(FieldRules::IsEmail(request.email), Response::ERROR_INVALID_EMAIL_FORMAT);
  // The code is left in place, because the registration that follows checks it a second time.
  Require(call.servers.Get<MailedCodes>().Accepts(request.email, request.code), Response::ERROR_WRONG_CODE);
  return {};
}

// The nickname is the player's choice here, and the agent may be left out.
CreateAuthAndAccountRegisterResponse CreateAuthAndAccountRegister(Call& call,
                                                                  const CreateAuthAndAccountRegisterRequest& request) {
  Servers& servers = call.servers;
  // The order of these checks sets which error a form with several mistakes gets. All of them come
  // before the account is created, so a refused form leaves nothing behind and can be sent again
  // with the same code.
  Require(FieldRules::JudgeId(request.id).IsValid(), Errors::ERROR_ID_FORMAT);
  Require(FieldRules::JudgePassword(request.pw).IsValid(), Errors::ERROR_PW_FORMAT);
  Require(!servers.accounts.FindByLogin(request.id), Errors::ERROR_EXIST_ID);
  Require(FieldRules::IsEmail(request.email), Errors::ERROR_INVALID_EMAIL_FORMAT);
  Require(servers.Get<MailedCodes>().Accepts(request.email, request.code), Errors::ERROR_WRONG_CODE);
  // SendCode has checked this already, but an account with the address may have been created since
  // the code was mailed.
  Require(!servers.accounts.FindByEmail(request.email), Errors::ERROR_EXIST_EMAIL);
  Require(FieldRules::IsAdult(request.birthDay, DateTime::UtcNow()), Errors::ERROR_NOT_ADULT);
  Require(request.agentNickname.empty() || IsAgent(servers, request.agentNickname), Errors::ERROR_AGENT);
  Require(FieldRules::JudgeNickname(request.nickname).IsValid(), Errors::ERROR_FORMAT);
  Require(!servers.accounts.FindByNickname(request.nickname), Errors::ERROR_NICKNAME);

  const Account account = servers.accounts.Create(
      {.login = request.id, .email = request.email, .nickname = request.nickname, .gender = request.gender},
      request.pw);
  Welcome(servers, account.id);
  // The code is used up only now that the account exists.
  servers.Get<MailedCodes>().byEmail.erase(ToLower(request.email));
  return {};
}

// The server picks the id, the nickname and the password, and mails them.
CreateAuthSimpleResponse CreateAuthSimple(Call& call, const CreateAuthSimpleRequest& request) {
  Servers& servers = call.servers;
  Require(FieldRules::IsEmail(request.email), Errors::ERROR_INVALID_EMAIL_FORMAT);
  Require(!servers.accounts.FindByEmail(request.email), Errors::ERROR_EXIST_EMAIL);
  Require(FieldRules::IsAdult(request.birthDay, DateTime::UtcNow()), Errors::ERROR_NOT_ADULT);
  // Unlike the full form, this one makes no exception for an empty agent name.
  Require(IsAgent(servers, request.agentNickname), Errors::ERROR_AGENT);

  // The id is the nickname in lower case, such as "player1003" for "Player1003". The nickname must
  // be declared first, since the id is built from it.
  const std::string nickname = FreeNickname(servers), id = ToLower(nickname), password = MakePassword();
  // FreeNickname looks only at nicknames, so a player may already have chosen this very id as a
  // login.
  Require(!servers.accounts.FindByLogin(id), Errors::ERROR_EXIST_ID);
  Welcome(servers, servers.accounts.Create({.login = id, .email = request.email, .nickname = nickname}, password).id);
  // The response is empty, so this mail is how the player learns the id and the password.
  servers.SendMail({request.email, "Your account", fmt::format("Your ID is {} and your password is {}", id, password)});
  return {};
}

}  // namespace

PRACTICE_ROUTES(CheckIdDuplicate, CheckAgent, SetAgent, SendCode, VerifyCode, CreateAuthAndAccountRegister,
                CreateAuthSimple);

}  // namespace quellin::practice
