#pragma once

#include <string>

#include "core/singleton.h"

namespace quellin {

// What the link that opened the client, or a scanned agent's code, has brought.
class DeepLinkManager final : public Singleton<DeepLinkManager> {
 public:
  bool IsDeepLinkLogin() const { return !token.empty(); }

  void InitializeToken(std::string linkToken);
  void InitializeAgent(std::string agentCode, bool fromQRCode, std::string qrcodeId);
  // Forgets the agent.
  void Clear() { InitializeAgent("", false, ""); }
  // At a sign-out: the link does not sign the player in again.
  void ForgetToken() { token.clear(); }

  int agentId = 0;
  std::string token;
  bool TokenError = false;
  bool IsDeepLink = false;  // a token was offered in this run
  std::string agent;
  bool isQRCode = false;
  std::string QRCodeId;
};

}  // namespace quellin
