/*
 * Builds and sends signed POST requests. The signature is made from the secret key and the JSON
 * that the caller passes, and travels with the client id in the headers. OnCreate takes the
 * address and the key from configuration where they are still empty, and Set replaces the id and
 * the key.
 */
#include "auth/identity/api_webgl_executer.h"

#include "core/config.h"
#include "core/debug.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/transport/fetch.h"
#include "net/secrets.h"

namespace quellin {

REGISTER_COMPONENT(APIWebGlExecuter);

// `secretKey` is left out of the described fields; it comes from Set or from configuration.
void APIWebGlExecuter::Describe(Fields& fields) { OPTIONAL_FIELDS(baseUrl, clientID); }

void APIWebGlExecuter::OnCreate() {
  if (baseUrl.empty()) baseUrl = Config::Entry("BROWSER_API_URL");
  if (secretKey.empty()) secretKey = Config::Entry("BROWSER_API_SECRET");
}

void APIWebGlExecuter::Set(std::string p_clientID, std::string p_secretKey) {
  clientID = std::move(p_clientID);
  secretKey = std::move(p_secretKey);
}

std::string APIWebGlExecuter::SHA256Encrypt(std::string_view input) { return EncodeBase64(Sha256(input)); }

Task<std::optional<std::string>> APIWebGlExecuter::SendSigned(RequestHeader requestHeader, std::string signedJson) {
  const std::string url = baseUrl + requestHeader.GetRoute();
  // For the key `k` and the JSON `{}` the hashed text is `k.{}`; another separator or order would
  // give another signature.
  const std::string signature = SHA256Encrypt(secretKey + "." + signedJson);
  Debug::Log("Send : {}", url);
  // The lower-case scheme and the odd content type are what the server reads.
  const HttpHeaders headers = {{"Authorization", "bearer " + signature},
                               {"Vendor-Id", clientID},
                               {"Content-Type", "application/json;+charset=utf-8"}};
  const HttpReply reply =
      co_await Fetch({.url = url, .method = "POST", .headers = headers, .body = requestHeader.RequestData()});
  // An empty body counts as no answer, so Send does not try to parse it.
  if (!reply.Succeeded() || reply.body.empty()) co_return std::nullopt;
  Debug::Log("WebExecuter, url : {}\nResponse: {}", url, MaskSecrets(reply.body));
  co_return reply.body;
}

void APIWebGlExecuter::LogUnreadable(const std::string& route, const std::exception& error) {
  Debug::LogError("{} -> {}", route, error.what());
}

}  // namespace quellin
