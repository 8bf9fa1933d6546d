/*
 * Puts the sign-in providers on one object and implements the small ones. A guest trades the
 * device's id for a token from the server, while the Apple and Google Play providers finish at
 * once with nothing.
 */
#include "auth/identity/signin_providers.h"

#include "auth/identity/google_signin_providers.h"
#include "core/debug.h"
#include "core/text/conversions.h"
#include "net/http/routes/token.h"
#include "net/http/web_executer.h"

namespace quellin {

REGISTER_COMPONENT(SigninProviders);

void SigninProviders::OnCreate() {
  guestProviders = Object()->AddComponent<GuestSigninProviders>();
  googleProviders = Object()->AddComponent<GoogleSigninProviders>();
  appleProviders = Object()->AddComponent<AppleSigninProviders>();
  accountAuthProviders = Object()->AddComponent<AccountAuthSigninProviders>();
}

void SigninProviders::Logout() { googleProviders->signOut(); }

Task<std::string> GuestSigninProviders::Signin(Ref<WebExecuter> web) {
  const auto answer = co_await web->Call(JWTCustomIssue{.uid = GameUtil::GetUniqueDeviceID()});
  // No answer and a refusal end alike in an empty token, so a caller must test for that before
  // signing in with it.
  if (!answer || !answer->IsDone()) {
    Debug::Log("GuestSigninProviders Authenticate fail");
    co_return "";
  }
  Debug::Log("GuestSigninProviders token received");
  co_return answer->token;
}

Task<std::optional<AppleUserInfo>> AppleSigninProviders::Signin() { co_return std::nullopt; }

Task<std::string> GooglePlaySigninProviders::Signin() { co_return ""; }

}  // namespace quellin
