/*
 * Turns the link that opened the client into sign-in and agent data held by the singleton.
 * `ReadLink` finds the link, checks its host and splits its query; a token, if present, goes
 * through `InitializeToken`, which decodes its claims, and the agent's fields are set after that.
 */
#include "app/deep_link_manager.h"

#include "app/client.h"
#include "core/config.h"
#include "core/debug.h"
#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"
#include "engine/transport/url.h"

namespace quellin {
namespace {

constexpr std::string_view kLinkScheme = "quellin://";

std::string FindDeepLink(const Launch& launch) {
  const bool isInArguments = Config::PLATFORM() == Config::Platform::STANDALONE_WIN;
  std::string link;
  for (const std::string& candidate : isInArguments ? launch.arguments : std::vector{launch.address}) {
    if (Contains(candidate, kLinkScheme)) link = candidate.substr(candidate.find(kLinkScheme));
  }
  return link;
}

}  // namespace

void DeepLinkManager::ReadLink(const Launch& launch) {
  const std::string link = FindDeepLink(launch);
  if (link.empty()) return Debug::Log("Command argument is null");
  static const Regex kToken("token=[^&]*");
  Debug::Log("Command argument is {}", kToken.Replace(link, "token="));

  const std::string_view rest = std::string_view(link).substr(kLinkScheme.size());
  // The host ends at the first of these characters, so `link?agent=7` gives `link`; with none of
  // them the whole rest is compared.
  if (!EqualsIgnoreCase(rest.substr(0, rest.find_first_of("/?#")), "link")) return;
  std::map<std::string, std::string> query = ParseQuery(link);
  if (!query["token"].empty()) DeepLinkManager::Instance()->InitializeToken(query["token"]);
  // A key missing from the query reads as an empty string, so a link without an agent overwrites
  // an earlier one.
  DeepLinkManager::Instance()->InitializeAgent(query["agent"], EqualsIgnoreCase(query["qrcode"], "true"),
                                               query["qrcodeId"]);
}

void DeepLinkManager::InitializeToken(std::string linkToken) {
  IsDeepLink = true;
  if (linkToken.empty()) {
    TokenError = true;
    return;
  }
  token = std::move(linkToken);
  try {
    const std::vector<std::string> segments = Split(token, '.');
    // Claims are the second part between dots: `a.b` passes this test, while `a` goes to the
    // handler below.
    if (segments.size() < 2) throw DataError("the link's token has no claims");
    _tokenData = FromJson<TokenData>(DecodeBase64Url(segments[1]));
    agentId = _tokenData->agentId;
  } catch (const std::exception& error) {
    // The token itself stays out of the log.
    Debug::LogError("DeepLinkManager InitializeToken -> {}", error.what());
    // The token was stored before it was decoded, so it has to be emptied here for
    // `IsDeepLinkLogin` to answer false.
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
