/*
 * Declares the executer that talks to the platform's identity service directly, and adds Facebook
 * sign-in and the deletion of a user to the common interface.
 */
#pragma once

#include "auth/identity/auth_executer.h"
#include "platform/identity_service.h"

namespace quellin {

// Signs in at the platform's identity service.
class HostedAuthExecuter final : public IAuthExecuter {
 public:
  void Init(std::string rgbKey, std::string rgbIV) override;
  void ClearToken() override;

  Task<bool> AuthAnonymous(std::string customToken) override;
  Task<bool> AuthGoogle(std::string idToken) override;
  Task<bool> AuthApple(AppleUserInfo userInfo) override;
  // Facebook is not part of IAuthExecuter, so callers need this concrete type for it.
  Task<bool> AuthFacebook(std::string accessToken);
  Task<std::string> AuthGoogleLink(std::string idToken) override;
  Task<std::string> AuthAppleLink(AppleUserInfo userInfo) override;
  Task<std::string> AuthFacebookLink(std::string accessToken);

  // Deletes the service's current user.
  Task<bool> DeleteCredentail();
  // The given token gets the same one-hour expiry, counted from now, as a fetched one.
  void SetToken(std::string token) { CacheToken(std::move(token)); }
  // Ends only the service's session; ClearToken also drops the cached and stored identity.
  void SignOut();

 private:
  bool HasUser() const override;
  Task<std::string> FetchToken() override;

  Task<bool> SignIn(std::string operation, IdentityService::Credential credential);
  Task<std::string> UserIdOf(std::string operation, IdentityService::Credential credential);
};

}  // namespace quellin
