#include "app/deep_link_manager.h"

#include "core/debug.h"
#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"

namespace quellin {

void DeepLinkManager::InitializeToken(std::string linkToken) {
  IsDeepLink = true;
  if (linkToken.empty()) {
    TokenError = true;
    return;
  }
  token = std::move(linkToken);
  try {
    const std::vector<std::string> segments = Split(token, '.');
    if (segments.size() < 2) throw DataError("the link's token has no claims");
    _tokenData = FromJson<TokenData>(DecodeBase64Url(segments[1]));
    agentId = _tokenData->agentId;
  } catch (const std::exception& error) {
    // The token itself stays out of the log.
    Debug::LogError("DeepLinkManager InitializeToken -> {}", error.what());
    token.clear();
    _tokenData.reset();
    TokenError = true;
  }
}

void DeepLinkManager::InitializeAgent(std::string agentCode, bool fromQRCode, std::string qrcodeId) {
  agent = std::move(agentCode);
  isQRCode = fromQRCode;
  QRCodeId = std::move(qrcodeId);
}

void DeepLinkManager::ResetDeepLinkManager() {
  token.clear();
  agent.clear();
  agentId = 0;
  TokenError = IsDeepLink = false;
  _tokenData.reset();
}

}  // namespace quellin
