#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "auth/identity/http_listener.h"
#include "engine/scene/component.h"

namespace quellin {

// The OAuth 2.0 authorisation-code flow with PKCE, through the device's browser and a loopback listener.
class GoogleSigninProviders final : public Component {
 public:
  // An ID token; empty when the sign-in fails or is abandoned.
  Task<std::string> Signin();
  // Abandons a sign-in that is waiting for the browser.
  void signOut();

  static std::string CodeChallenge(std::string_view codeVerifier);

 private:
  void OnQuit() override { m_listener.Stop(); }

  Task<std::string> HandleAuthorizationResponse(std::string address, std::string state, std::string codeVerifier);

  HttpListener m_listener;
  std::optional<TaskSource<std::string>> m_returned;  // the address that the browser comes back with
};

}  // namespace quellin
