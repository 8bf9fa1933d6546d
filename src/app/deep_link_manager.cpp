#include "app/deep_link_manager.h"

#include "engine/base/not_yet.h"

namespace quellin {

void DeepLinkManager::InitializeToken(std::string) { NotYet("DeepLinkManager::InitializeToken"); }

void DeepLinkManager::InitializeAgent(std::string agentCode, bool fromQRCode, std::string qrcodeId) {
  agent = std::move(agentCode);
  isQRCode = fromQRCode;
  QRCodeId = std::move(qrcodeId);
}

}  // namespace quellin
