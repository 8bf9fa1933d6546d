#pragma once

#include <optional>
#include <string>

#include "auth/identity/apple_user_info.h"
#include "engine/scene/component.h"

// What obtains the credential that an `IAuthExecuter` signs in with. A token is empty when there is none. Like
// `WebExecuter::Call`, a request that the client takes over (maintenance) ends its awaiter with `Cancelled`.
namespace quellin {

class GoogleSigninProviders;
class WebExecuter;

class GuestSigninProviders final : public Component {
 public:
  // A custom token for this device.
  Task<std::string> Signin(Ref<WebExecuter> web);
};

// No platform that this client is built for offers these two, so both come back with nothing.
class AppleSigninProviders final : public Component {
 public:
  Task<std::optional<AppleUserInfo>> Signin();
};

class GooglePlaySigninProviders final : public Component {
 public:
  Task<std::string> Signin();
};

// The requests of id and password accounts. Each shows the server's refusal to the player.
class AccountAuthSigninProviders final : public Component {
 public:
  struct NewAccount {
    std::string id, pw, email, code, nickname;
    uint8_t gender = 0;
    std::string agentNickname, birthDay;
    bool isSimple = false;
  };
  struct SimpleAccount {
    std::string email, birthDay, agentNickname, qrcodeId;
  };

  // A custom token.
  Task<std::string> Signin(Ref<WebExecuter> web, std::string id, std::string pw);

  // These two give the answer's code, 0 once the account exists; nothing when no answer came.
  Task<std::optional<int>> Join(Ref<WebExecuter> web, NewAccount account);
  Task<std::optional<int>> Join(Ref<WebExecuter> web, SimpleAccount account);
  // Makes the credentials alone, without a player.
  Task<bool> Join(Ref<WebExecuter> web, std::string id, std::string pw, std::string email, std::string code);

  Task<bool> ChangePassword(Ref<WebExecuter> web, std::string id, std::string pw, std::string newpw);
  // Of the signed-in player.
  Task<bool> ChangeId(Ref<WebExecuter> web, std::string id);
};

// On the game master's object, to which it adds the providers.
class SigninProviders final : public Component {
 public:
  // Part of every sign-out: abandons a sign-in that is still waiting for the browser.
  void Logout();

  Ref<GuestSigninProviders> guestProviders;
  Ref<GoogleSigninProviders> googleProviders;
  Ref<AppleSigninProviders> appleProviders;
  Ref<AccountAuthSigninProviders> accountAuthProviders;

 private:
  void OnCreate() override;
};

}  // namespace quellin
