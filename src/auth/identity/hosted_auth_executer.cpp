/*
 * Signs in at the platform's identity service and keeps the resulting user id through the base
 * class. Ask turns the service's callbacks into answers that a task can wait for, and the
 * credentials of every provider take the same path through UserIdOf. The service holds a current
 * user of its own, which HasUser goes by, so signing out fully means clearing both that user and
 * the stored values.
 */
#include "auth/identity/hosted_auth_executer.h"

#include "core/debug.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

using Answer = IdentityService::Answer;
using Kind = IdentityService::Credential::Kind;

// Brings an answer from the service's thread to the main one. Only the first answer counts.
Task<Answer> Ask(std::function<void(IdentityService&, IdentityService::Completion)> request) {
  // Both lambdas hold a copy of the source, since the service may call back after `request` has
  // returned.
  const TaskSource<Answer> answered;
  request(IdentityService::Current(), [answered](Answer given) {
    Engine::Post([answered, given = std::move(given)] { answered.Complete(given); });
  });
  co_return co_await answered.GetTask();
}

}  // namespace

void HostedAuthExecuter::Init(std::string rgbKey, std::string rgbIV) {
  IAuthExecuter::Init(std::move(rgbKey), std::move(rgbIV));
  const IdentityService& service = IdentityService::Current();
  Debug::Log("identity application {}, project {}", service.AppId(), service.ProjectId());
}

void HostedAuthExecuter::ClearToken() {
  IAuthExecuter::ClearToken();
  // The base class clears only the cached and stored values; without this the service could still
  // report a current user to HasUser.
  SignOut();
}

void HostedAuthExecuter::SignOut() { IdentityService::Current().SignOut(); }

bool HostedAuthExecuter::HasUser() const { return IdentityService::Current().HasCurrentUser(); }

Task<bool> HostedAuthExecuter::AuthAnonymous(std::string customToken) {
  return SignIn("AuthAnonymous", {Kind::CustomToken, std::move(customToken)});
}

Task<bool> HostedAuthExecuter::AuthGoogle(std::string idToken) {
  return SignIn("AuthGoogle", {Kind::Google, std::move(idToken)});
}

Task<bool> HostedAuthExecuter::AuthApple(AppleUserInfo userInfo) {
  // The raw nonce goes along with Apple's token; the other kinds of credential leave that value
  // out.
  return SignIn("AuthApple", {Kind::Apple, userInfo.identityToken, userInfo.rawNonce});
}

Task<bool> HostedAuthExecuter::AuthFacebook(std::string accessToken) {
  return SignIn("AuthFacebook", {Kind::Facebook, std::move(accessToken)});
}

// The Link methods skip SignIn, and with it ClearToken and StoreUser, but UserIdOf still signs in
// at the service.
Task<std::string> HostedAuthExecuter::AuthGoogleLink(std::string idToken) {
  return UserIdOf("AuthGoogleLink", {Kind::Google, std::move(idToken)});
}

Task<std::string> HostedAuthExecuter::AuthAppleLink(AppleUserInfo userInfo) {
  return UserIdOf("AuthAppleLink", {Kind::Apple, userInfo.identityToken, userInfo.rawNonce});
}

Task<std::string> HostedAuthExecuter::AuthFacebookLink(std::string accessToken) {
  return UserIdOf("AuthFacebookLink", {Kind::Facebook, std::move(accessToken)});
}

Task<bool> HostedAuthExecuter::SignIn(std::string operation, IdentityService::Credential credential) {
  // The old identity goes first, so a failed sign-in leaves no user rather than the former one.
  ClearToken();
  const std::string uid = co_await UserIdOf(operation, credential);
  if (uid.empty()) {
    Debug::Log("OnAuthAnonymous: Error uid");
    // An answer that succeeded with an empty id ends here too; signing out again keeps HasUser
    // from finding a user whose id was not stored.
    SignOut();
    co_return false;
  }
  Debug::Log("OnAuthAnonymous: uid {}", uid);
  StoreUser(uid);
  co_return true;
}

Task<std::string> HostedAuthExecuter::UserIdOf(std::string operation, IdentityService::Credential credential) {
  Debug::Log(operation);
  const Answer answer =
      co_await Ask([credential](IdentityService& service, auto done) { service.SignIn(credential, std::move(done)); });
  // A cancelled sign-in also gives an empty id, but has no line in the log for its outcome.
  if (answer.outcome == Answer::Outcome::Failed) Debug::Log("{} fail : {}", operation, answer.text);
  if (answer.outcome != Answer::Outcome::Succeeded) co_return "";
  Debug::Log("{}: {}", credential.kind == Kind::CustomToken ? "AuthGuest" : operation, answer.text);
  co_return answer.text;
}

Task<std::string> HostedAuthExecuter::FetchToken() {
  // The member function pointer fits Ask's parameter because it is called with the service first
  // and the completion second.
  const Answer answer = co_await Ask(&IdentityService::FetchToken);
  if (answer.outcome == Answer::Outcome::Succeeded) co_return answer.text;
  Debug::Log("OnCheckToken: Error token");
  co_return "";
}

// Acts on the service's user alone: the cached token and the stored user id stay until ClearToken
// is called.
Task<bool> HostedAuthExecuter::DeleteCredentail() {
  Debug::Log("DeleteCredentail");
  const Answer answer = co_await Ask(&IdentityService::DeleteCurrentUser);
  switch (answer.outcome) {
    case Answer::Outcome::Succeeded:
      Debug::Log("User deleted successfully.");
      co_return true;
    case Answer::Outcome::Cancelled:
      Debug::LogError("DeleteAsync was canceled.");
      break;
    case Answer::Outcome::Failed:
      Debug::LogError("DeleteAsync encountered an error: {}", answer.text);
      break;
  }
  co_return false;
}

}  // namespace quellin
