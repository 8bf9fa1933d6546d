/*
 * Takes the player through an identity check on an outside page and reports an accepted result to
 * the server. Request fetches sealed request data, shows the page, waits for the address that
 * carries the result, and decrypts it with the key and iv of that same request data. The web view
 * and the loopback listener complete one shared task source, so either of them can end the wait.
 */
#include "auth/identity/nice_api.h"

#include "app/game_master.h"
#include "app/web_view.h"
#include "auth/notices.h"
#include "core/debug.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/rsa_key.h"
#include "engine/transport/url.h"
#include "net/http/routes/identity.h"
#include "net/sealed_record.h"

namespace quellin {
namespace {

constexpr int kAdultAge = 19;
constexpr std::string_view kResultPage = "VerifyResult";

// The answer's key is hex text that only this RSA pair can decrypt; what comes out opens the
// sealed record. A DataError on the way is logged and gives nothing, which the caller treats like
// a refused request.
std::optional<GetRquestDataBin> Unseal(const NiceAPIGetRquestDataResponse& answer, const RsaKey& rsa) {
  try {
    return UnsealRecord<GetRquestDataBin>(answer.data, rsa.Decrypt(DecodeHex(answer.key)));
  } catch (const DataError& error) {
    Debug::LogException(error);
    return std::nullopt;
  }
}

}  // namespace

// Moves the present back nineteen years instead of counting an age: at noon on 2024-03-10 the
// limit is noon on 2005-03-10, so "20050310" passes and "20050311" does not. A birthdate that
// cannot be parsed counts as not adult.
bool NiceAPI::IsAdult(std::string_view birthdate, DateTime localNow) {
  const std::optional<DateTime> born = TryParseExact(birthdate, "yyyyMMdd");
  return born && *born < localNow.AddYears(-kAdultAge);
}

std::optional<NiceAPI::NiceApiVerifyResultData> NiceAPI::VerifyResult(std::string_view enc_data, std::string_view key,
                                                                      std::string_view iv) {
  auto result = TryFromJson<NiceApiVerifyResultData>(Crypto::AESDecrypt128(enc_data, key, iv));
  if (result && result->resultcode == "0000" && IsAdult(result->birthdate, DateTime::Now())) return result;
  return std::nullopt;
}

Task<bool> NiceAPIManager::Request() {
  // Cleared before the first wait, so that a run that fails or is closed cannot leave the values
  // of an earlier one. The check of m_dupInfo below relies on it.
  m_connInfo.clear();
  m_dupInfo.clear();
  const std::optional<GetRquestDataBin> request = co_await FetchRequestData();
  if (!request) co_return false;

  const std::string address = co_await ShowServicePage(*request);
  // An empty address means that the player closed the page, which leaves nothing to read and no
  // view to close.
  if (!address.empty()) {
    Debug::Log("The verification result arrived");
    if (const auto result = NiceAPI::VerifyResult(ParseQuery(address)["enc_data"], request->key, request->iv)) {
      m_connInfo = result->ci;
      m_dupInfo = result->di;
    }
    WebView::CLOSE();
  }
  if (!m_dupInfo.empty()) {
    // The report is not awaited: this method returns without knowing whether it arrived, and a
    // network error is only logged.
    GameMaster::Instance()->webExecuter->Request(
        NickApiSuccess{.connInfo = m_connInfo, .dupInfo = m_dupInfo}, {},
        {.networkErrorAction = {this, [] { Debug::Log("The verification was not reported"); }}});
  }
  Debug::Log("closeWebview serviceResult : {}", m_dupInfo.empty() ? "False" : "True");
  co_return true;
}

Task<std::optional<GetRquestDataBin>> NiceAPIManager::FetchRequestData() {
  // The same pair must last across the call below, since its public half goes out with the request
  // and its private half opens the answer.
  const RsaKey rsa = RsaKey::Generate(512);
  // Thirteen digits for any date this century.
  const std::string requestNo = std::to_string(DateTime::UtcNow().UnixMilliseconds());
  const auto answer = co_await GameMaster::Instance()->webExecuter->Call(NiceAPIGetRquestData{
      .modulus = EncodeHex(rsa.Modulus(), HexCase::Upper),
      .exponent = EncodeHex(rsa.Exponent(), HexCase::Upper),
      .req_no = requestNo,
  });
  if (!answer) co_return std::nullopt;
  const std::optional<GetRquestDataBin> request = answer->IsDone() ? Unseal(*answer, rsa) : std::nullopt;
  // Covers both a refusal and an answer that cannot be unsealed. A call without an answer has
  // already returned without this message.
  if (!request)
    Notices::ShowError(FormatText(Lang::GET_UI("ERROR_ADULT_CERT_REQUEST_FAIL"), "", Config::SUPPORT_EMAIL()));
  co_return request;
}

// The result may come through the web view, through the listener or both; the first one counts.
Task<std::string> NiceAPIManager::ShowServicePage(GetRquestDataBin request) {
  const TaskSource<std::string> ended;
  // Addresses without the result page's name are ignored. The listener's path is built from the
  // same name, so its addresses pass this test too.
  const Callback<void(const std::string&)> watch{this, [ended](const std::string& address) {
                                                   if (Contains(address, kResultPage)) ended.Complete(address);
                                                 }};
  Debug::Log("Opening the verification page");
  m_listener.Start(fmt::format("{}{}/", Config::Entry("LOOPBACK_RETURN_URL"), kResultPage), watch);
  WebView::SHOW(
      fmt::format("{}?m=service&token_version_id={}&enc_data={}&integrity_value={}",
                  Config::Entry("IDENTITY_CHECK_URL"), EscapeUrl(request.token_version_id), EscapeUrl(request.enc_data),
                  EscapeUrl(request.intergrity_value)),
      {.startedCallback = watch, .loadedCallback = watch, .closeAction = {this, [ended] { ended.Complete(""); }}});
  const std::string address = co_await ended.GetTask();
  m_listener.Stop();
  co_return address;
}

}  // namespace quellin
