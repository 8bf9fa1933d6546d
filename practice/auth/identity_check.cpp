/*
 * Plays both sides of an identity verification: the route that opens a check and the page that
 * completes it. Opening a check makes a token, a key and an iv, remembers them with the client's
 * request number, and returns them sealed so that only the holder of the RSA private key can read
 * them. The page looks the token up, seals the configured person's details with the remembered key
 * and redirects the browser to the client. The two meet only in the map of pending checks.
 */
#include <map>

#include "core/crypto.h"
#include "engine/base/factory.h"
#include "engine/base/json.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/rsa_key.h"
#include "engine/transport/url.h"
#include "net/http/routes/identity.h"
#include "practice/frame/routes.h"

// The adult identity verification, with the verifying service's page beside it. The service confirms whoever the
// servers' settings name as the person in front of the device.
namespace quellin::practice {
namespace {

// A verification that the service page has not answered yet.
struct PendingCheck {
  // The key and iv handed out when the check was opened; the page must seal its result with the
  // same pair for the client to open it.
  std::string requestNo, key, iv;
};

struct IdentityChecks {
  explicit IdentityChecks(Servers&) {}

  std::map<std::string, PendingCheck> byTokenVersion;
};

std::string RandomText(Random& random, size_t length) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text(length, ' ');
  for (char& letter : text) letter = kLetters[random.Index(kLetters.size())];
  return text;
}

NiceAPIGetRquestDataResponse GetRquestData(Call& call, const NiceAPIGetRquestData& request) {
  using Response = NiceAPIGetRquestDataResponse;
  Servers& servers = call.servers;
  // Optional because the key is built inside the try block but used after it.
  std::optional<RsaKey> client;
  try {
    client = RsaKey::FromPublic(DecodeHex(request.modulus), DecodeHex(request.exponent));
  } catch (const DataError&) {
    // Malformed hex or key data from the client becomes an ordinary refusal.
    throw Refusal{Response::ERROR_ISSUE_TOKEN};
  }
  Require(!request.req_no.empty(), Response::ERROR_ISSUE_TOKEN);

  const GetRquestDataBin page{
      .token_version_id = RandomText(servers.random, 20),
      .enc_data = RandomText(servers.random, 32),
      .intergrity_value = RandomText(servers.random, 44),
      .key = RandomText(servers.random, 16),
      .iv = RandomText(servers.random, 16),
  };
  servers.Get<IdentityChecks>().byTokenVersion[page.token_version_id] = {request.req_no, page.key, page.iv};

  // Two layers: this one-time key of 32 characters (256 bits) seals the page data, and the
  // client's RSA key seals this key.
  const std::string sealingKey = RandomText(servers.random, 32);
  return {
      .key = EncodeHex(client->Encrypt(sealingKey), HexCase::Upper),
      .data =
          Crypto::AESEncrypt256(ToJson(page, JsonMode::Fields), sealingKey, servers.settings.deployment.Entry("IV")),
  };
}

NickApiSuccessResponse Success(Call&, const NickApiSuccess&) { return {}; }

// The service's page: it confirms the person at once and sends the browser back to the client's loopback address.
Page CheckPage(Servers& servers, const PageQuery& query) {
  auto& pending = servers.Get<IdentityChecks>().byTokenVersion;
  // A missing parameter is treated like an unknown token, and both get the expiry message.
  const auto found = query.contains("token_version_id") ? pending.find(query.at("token_version_id")) : pending.end();
  if (found == pending.end()) return {.text = "This verification has expired. Please start again."};
  // Copied before the erase, which destroys the entry. Erasing it lets each token complete one
  // check only, so reloading the page shows the expiry message.
  const PendingCheck check = found->second;
  pending.erase(found);

  const ServerSettings::Person& person = servers.settings.person;
  // Derived from name and birth date, so the same person gets the same ci and di in each check.
  // The hash gives 64 hex digits, of which di takes the first 32.
  const std::string identity = EncodeHex(Sha256(person.name + person.birthdate));
  const NiceAPI::NiceApiVerifyResultData result{
      .resultcode = person.resultcode,
      .requestno = check.requestNo,
      .authtype = "M",
      .name = person.name,
      .utf8_name = person.name,
      .birthdate = person.birthdate,
      .nationalinfo = "0",
      .ci = "CI" + identity,
      .di = "DI" + identity.substr(0, 32),
  };
  // The key has 16 characters, the 128 bits that this cipher needs.
  const std::string sealed = Crypto::AESEncrypt128(ToJson(result, JsonMode::Fields), check.key, check.iv);
  return {.location = fmt::format("{}VerifyResult/?enc_data={}",
                                  servers.settings.deployment.Entry("LOOPBACK_RETURN_URL"), EscapeUrl(sealed))};
}

PRACTICE_ROUTES(GetRquestData, Success);
AT_START_UP(AddPage("identity-check", CheckPage));

}  // namespace
}  // namespace quellin::practice
