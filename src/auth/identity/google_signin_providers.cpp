/*
 * Signs the player in with Google through the device's browser and gives back the ID token. Signin
 * opens the authorization page and waits until the listener receives the address that the browser
 * returns to; HandleAuthorizationResponse checks that address, and ExchangeCode trades its code
 * for the token. The code verifier and the state are made anew for each sign-in and handed along
 * as arguments. Failure comes back as an empty string.
 */
#include "auth/identity/google_signin_providers.h"

#include "app/web_view.h"
#include "core/config.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/transport/fetch.h"
#include "engine/transport/url.h"

namespace quellin {
namespace {

struct TokenReply {
  std::string id_token;
  RECORD_FIELDS(id_token)
};

// 32 bytes become 43 Base64url characters before any padding, the shortest length that PKCE allows
// for a verifier.
std::string RandomSecret() { return EncodeBase64Url(SecureRandomBytes(32)); }
// From the deployment.
const std::string& redirectURI() { return Config::Entry("LOOPBACK_RETURN_URL"); }
const std::string& authorizationEndpoint() { return Config::Entry("GOOGLE_AUTHORIZATION_URL"); }
const std::string& tokenEndpoint() { return Config::Entry("GOOGLE_TOKEN_URL"); }
const std::string& clientSecret() { return Config::Entry("GOOGLE_CLIENT_SECRET"); }

Task<std::string> ExchangeCode(std::string code, std::string codeVerifier) {
  const HttpReply reply = co_await Fetch({
      .url = tokenEndpoint(),
      .method = "POST",
      .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
      .body = fmt::format(
          "code={}&redirect_uri={}&client_id={}&client_secret={}&code_verifier={}&scope=&grant_type=authorization_code",
          EscapeUrl(code), EscapeUrl(redirectURI()), Config::Entry("GOOGLE_CLIENT_ID"), clientSecret(), codeVerifier),
  });
  if (!reply.Succeeded()) {
    Debug::LogError("Authorization code exchange failed.{}", reply.error);
    co_return "";
  }
  // A body that does not parse falls back to an empty TokenReply, and so to an empty token.
  co_return TryFromJson<TokenReply>(reply.body).value_or(TokenReply()).id_token;
}

}  // namespace

// The challenge goes out with the browser's request and the verifier only with the code exchange,
// which lets the token endpoint match the two.
std::string GoogleSigninProviders::CodeChallenge(std::string_view codeVerifier) {
  return EncodeBase64Url(Sha256(codeVerifier));
}

Task<std::string> GoogleSigninProviders::Signin() {
  // Completes a sign-in that is still waiting, before its source in `m_returned` is replaced
  // below.
  signOut();
  const std::string codeVerifier = RandomSecret(), state = RandomSecret();
  const std::string request = fmt::format(
      "{}?response_type=code&scope=openid%20profile&redirect_uri={}&client_id={}&state={}&code_challenge={}"
      "&code_challenge_method=S256&",
      authorizationEndpoint(), EscapeUrl(redirectURI()), Config::Entry("GOOGLE_CLIENT_ID"), state,
      CodeChallenge(codeVerifier));

  // The listener's callback, `m_returned` and the wait below share this source: the browser's
  // return completes it with an address, signOut with an empty string.
  const TaskSource<std::string> returned;
  m_returned = returned;
  const bool listening =
      m_listener.Start(redirectURI(), {this, [returned](const std::string& address) { returned.Complete(address); }},
                       "OAuth callback received. You can close this window.");
  // Where no browser opens, the player is told so, as by every page the client hands to the browser.
  if (!listening || !WebView::OpenInBrowser(request)) signOut();

  // If the listener or the browser did not start, signOut has already completed the source, so
  // this wait ends with an empty address.
  const std::string address = co_await returned.GetTask();
  m_listener.Stop();
  if (address.empty()) co_return "";
  co_return co_await HandleAuthorizationResponse(address, state, codeVerifier);
}

void GoogleSigninProviders::signOut() {
  // The exchange empties the member before completing, so a second call finds nothing to do.
  if (const auto returned = std::exchange(m_returned, std::nullopt)) returned->Complete("");
}

Task<std::string> GoogleSigninProviders::HandleAuthorizationResponse(std::string address, std::string state,
                                                                     std::string codeVerifier) {
  // An error is looked for first, since such an address need not carry a code. The code is used
  // only after the state matches the one sent, so an answer to some other request is refused.
  auto query = ParseQuery(address);
  if (query.contains("error")) {
    Debug::LogError("OAuth authorization error: {}", query["error"]);
  } else if (!query.contains("code") || !query.contains("state")) {
    Debug::LogError("OAuth authorization error response.");
  } else if (!SecretsEqual(query["state"], state)) {
    Debug::LogError("Received request with invalid state: {}", query["state"]);
  } else {
    co_return co_await ExchangeCode(query["code"], codeVerifier);
  }
  co_return "";
}

}  // namespace quellin
