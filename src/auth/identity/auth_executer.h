#pragma once

#include <memory>
#include <optional>
#include <string>

#include "auth/identity/apple_user_info.h"
#include "net/http/web_executer.h"

namespace quellin {

// The first level of signing in: it holds the player's identity, keeps it between runs, and hands out the identity
// token that buys the login token. A sign-in forgets the identity before it, and says whether there is one now.
class IAuthExecuter : public Tracked, public IAuthTokenSource {
 public:
  // `hosted` talks to the identity service itself; otherwise the web API acts for it, and is reached through `web`.
  static std::unique_ptr<IAuthExecuter> Create(bool hosted, Ref<WebExecuter> web);

  // The deployment's AUTH_AES_KEY and AUTH_AES_IV, under which the identity is stored.
  virtual void Init(std::string rgbKey, std::string rgbIV);

  std::string GetToken() const final { return _token; }
  void CheckToken(Callback<void(bool)> result) final;
  void ClearTokenExpTime() final;
  // Signs out.
  virtual void ClearToken();
  // Takes up the stored identity; false when there is none.
  virtual bool CheckProviderUserId();

  virtual Task<bool> AuthAnonymous(std::string customToken) = 0;
  virtual Task<bool> AuthGoogle(std::string idToken) = 0;
  virtual Task<bool> AuthApple(AppleUserInfo userInfo) = 0;

  // These give the provider's user id, or nothing, and leave the stored identity alone.
  virtual Task<std::string> AuthGoogleLink(std::string idToken) = 0;
  virtual Task<std::string> AuthAppleLink(AppleUserInfo userInfo) = 0;

 protected:
  std::string Encrypt(const std::string& text) const;
  std::string Decrypt(const std::string& stored) const;
  void StoreUser(std::string uid);
  void CacheToken(std::string token);
  virtual void ForgetStoredUser();

  std::string _uid;

 private:
  virtual bool HasUser() const = 0;

  // Empty when it fails.
  virtual Task<std::string> FetchToken() = 0;

  Task<> Refresh(Callback<void(bool)> result);

  std::string _rgbKey, _rgbIV;
  std::string _token;
  int64_t _tokenExpTime = 0;  // when the cached token runs out, in Unix seconds
};

// Lets the web API act for the identity service. It knows only custom tokens: a provider's sign-in fails.
class CustomAuthExecuter final : public IAuthExecuter {
 public:
  explicit CustomAuthExecuter(Ref<WebExecuter> web) : m_web(web) {}

  void ClearToken() override;
  bool CheckProviderUserId() override;
  Task<bool> AuthAnonymous(std::string customToken) override;
  Task<bool> AuthGoogle(std::string idToken) override;
  Task<bool> AuthApple(AppleUserInfo userInfo) override;
  Task<std::string> AuthGoogleLink(std::string idToken) override;
  Task<std::string> AuthAppleLink(AppleUserInfo userInfo) override;

 private:
  bool HasUser() const override { return !_uid.empty() && !_refreshToken.empty(); }
  void ForgetStoredUser() override;
  Task<std::string> FetchToken() override;

  Ref<WebExecuter> m_web;
  std::string _refreshToken;
};

}  // namespace quellin
