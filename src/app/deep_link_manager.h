#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "engine/base/fields.h"

namespace quellin {

struct Launch;

// What the link that opened the client, or a scanned agent's code, has brought.
class DeepLinkManager final : public Singleton<DeepLinkManager> {
 public:
  // The claims of a link's token. Only `agentId` is read.
  struct TokenData {
    int32_t agentId = 0;
    int64_t nbf = 0, exp = 0, iat = 0;  // Unix seconds
    std::string iss, aud;
    RECORD_FIELDS(agentId, nbf, exp, iat, iss, aud)
  };

  // The last "quellin://" among the arguments on Windows, and the address that opened the client elsewhere. Only
  // the host "link" counts; its token is left out of the log.
  static void ReadLink(const Launch& launch);

  bool IsDeepLinkLogin() const { return !token.empty(); }

  // A token whose claims cannot be read is refused: `TokenError`, and no token. Its expiry is the web executer's to
  // test.
  void InitializeToken(std::string linkToken);
  void InitializeAgent(std::string agentCode, bool fromQRCode, std::string qrcodeId);
  // Forgets the agent.
  void Clear() { InitializeAgent("", false, ""); }
  // At a sign-out: the link does not sign the player in again.
  void ForgetToken() { token.clear(); }
  void ResetDeepLinkManager();

  int agentId = 0;
  std::string token;
  bool TokenError = false;
  bool IsDeepLink = false;  // a token was offered in this run
  std::string agent;
  bool isQRCode = false;
  std::string QRCodeId;

 private:
  std::optional<TokenData> _tokenData;
};

}  // namespace quellin
