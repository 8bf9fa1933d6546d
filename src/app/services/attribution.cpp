#include <array>

#include "app/attribution_setting.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/text/conversions.h"
#include "engine/base/strings.h"
#include "engine/transport/fetch.h"
#include "engine/transport/url.h"
#include "platform/app_services.h"

namespace quellin {
namespace {

using Kind = TrackingManager::EventKind;
using Tokens = std::array<std::string_view, 43>;  // by `EventKind`; empty for a kind that is not sent

// The service account's event tokens: the iOS edition's, everyone else's, and those of the server-to-server sender.
constexpr Tokens kAppleTokens = {
    "ujzde8", "gxd6nc", "f10epf", "91dhod", "zdoc9i", "s0j8ht", "9lgmxg", "9edn58", "1u33xt", "plpft7", "",
    "60kvj5", "0ce9uv", "w53efr", "4edt2s", "ywb3wk", "h5dnsi", "pzz5fk", "2z9ri1", "9r0wyo", "jfljoo", "a5lqsa",
    "j08xui", "6d39zz", "zzg4zd", "men2kh", "vdgaj8", "gxbeny", "jqwx4h", "h5344t", "",       "",       "",
    "",       "",       "",       "",       "",       "",       "",       "",       "",       ""};
constexpr Tokens kDefaultTokens = {
    "j4wj99", "ibag7i", "1mnbqn", "s6puq8", "0idw37", "06i8j7", "6b2laj", "lj4h9d", "u7794g", "9dpmrc", "",
    "2u66mr", "26846p", "7q9m2i", "0hz2ue", "p1enth", "jxjqi3", "ogz5ko", "k16zv0", "mwufxb", "v932by", "v7s6eh",
    "ogfqrc", "lri1qz", "j865uf", "rdl1er", "bfqfoe", "qh3av9", "0ric7p", "hkqdlm", "",       "6lrwbq", "cab69m",
    "64p2g1", "58z6tn", "ovmizw", "diaeq1", "kdfy6s", "psc3lk", "r2aqxv", "9upctn", "wlavyf", "4r6mp6"};
constexpr Tokens kServerTokens = {
    "afqfjz", "czbtto", "f7jyu5", "jsjc61", "6i76bo", "fbcixg", "y29db8", "p5qa3e", "68f7e4", "qeqpno", "",
    "cmejvq", "tia4d5", "rgn5s7", "s333h9", "mtf4bs", "3e62ry", "nnefj7", "qxi6rh", "xo55zb", "ka52zt", "j0wyuh",
    "vauvzh", "masqxe", "zyex1r", "drgdsj", "pr16um", "x1bz99", "nfd02i", "s5d9ik", "",       "qzpt49", "zhkken",
    "659o2v", "21i9mp", "flv9fu", "pxqmb0", "y07nyr", "vd5rxi", "67nfrp", "yz21tb", "ic145a", "ez732p"};

std::string_view TokenOf(const Tokens& tokens, Kind kind) {
  const auto index = static_cast<size_t>(kind);
  return index < tokens.size() ? tokens[index] : "";
}

bool IsOff() { return Config::BRINDLE_BUILD(); }

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string form;
  for (const auto& [name, value] : fields) form += (form.empty() ? "" : "&") + name + "=" + EscapeUrl(value);
  return form;
}
std::string Environment() { return Config::IS_TEST() ? "sandbox" : "production"; }

// The two library trackers live as long as the run's tracking does.
struct LibraryTrackers {
  std::unique_ptr<AttributionEventManager> events;
  std::unique_ptr<AdRevenueEventManager> revenue;
};

}  // namespace

void AttributionSetting::AttributionSettingFunc() {
  if (IsOff()) return;
  LibraryTrackers& trackers = Service<LibraryTrackers>();
  trackers.events = std::make_unique<AttributionEventManager>();
  trackers.revenue = std::make_unique<AdRevenueEventManager>();
  AttributionService::Current().Start(Config::ATTRIBUTION_APP_TOKEN(), Config::IS_TEST());
}

std::string AttributionSetting::GetADID() { return IsOff() ? "" : AttributionService::Current().AdvertisingId(); }

AttributionEventManager::AttributionEventManager() {
  TrackingManager::Instance()->AddTracker(this);
  init = true;
}

AttributionEventManager::~AttributionEventManager() {
  if (TrackingManager::IsCreateInstance()) TrackingManager::Instance()->RemoveTracker(this);
}

std::string_view AttributionEventManager::Token(Kind kind) {
  return TokenOf(Config::APPLE_PLATFORM_KX() ? kAppleTokens : kDefaultTokens, kind);
}

void AttributionEventManager::Send(const TrackingManager::EventInfo& info) {
  const std::string_view token = Token(info.kind);
  if (init && !token.empty()) AttributionService::Current().TrackEvent(std::string(token));
}

AdRevenueEventManager::AdRevenueEventManager() {
  TrackingManager::Instance()->AddTracker(this);
  init = true;
}

AdRevenueEventManager::~AdRevenueEventManager() {
  if (TrackingManager::IsCreateInstance()) TrackingManager::Instance()->RemoveTracker(this);
}

REGISTER_COMPONENT(AttributionEventS2SManager);

void AttributionEventS2SManager::OnCreate() {
  Start(AttributionSessionRequest());
  TrackingManager::Instance()->AddTracker(this);
}

void AttributionEventS2SManager::OnDestroy() {
  if (TrackingManager::IsCreateInstance()) TrackingManager::Instance()->RemoveTracker(this);
}

std::string_view AttributionEventS2SManager::Token(Kind kind) { return TokenOf(kServerTokens, kind); }

void AttributionEventS2SManager::Send(const TrackingManager::EventInfo& info) {
  const std::string_view token = Token(info.kind);
  if (init && !token.empty()) Start(SendRequest(Config::Entry("ATTRIBUTION_S2S_URL") + "/event", std::string(token)));
}

Task<> AttributionEventS2SManager::AttributionSessionRequest() {
  const HttpReply reply = co_await Fetch({.url = Config::Entry("COUNTRY_LOOKUP_URL"), .timeout = 5s});
  if (!reply.Succeeded()) throw std::runtime_error("the country look-up failed: " + reply.error);
  const std::vector<std::string> fields = Split(reply.body, ';');
  if (fields.size() > 1 && fields[0] == "1") country_code = ToLower(fields[1]);
  co_await SendRequest(Config::Entry("ATTRIBUTION_S2S_URL") + "/session", "");
}

Task<> AttributionEventS2SManager::SendRequest(std::string url, std::string eventToken) {
  std::vector<std::pair<std::string, std::string>> form = {
      {"external_device_id", GameUtil::GetUniqueDeviceID()},
      {"app_token", Config::Entry("ATTRIBUTION_S2S_APP_TOKEN")},
      {"s2s", "1"},
      {"country", country_code},
      {"environment", Environment()},
  };
  if (!eventToken.empty()) form.emplace_back("event_token", eventToken);
  const HttpHeaders headers = {{"Authorization", "Bearer " + Config::Entry("ATTRIBUTION_S2S_BEARER")},
                               {"Content-Type", "application/x-www-form-urlencoded"}};
  const HttpReply reply = co_await Fetch({.url = url, .method = "POST", .headers = headers, .body = EncodeForm(form)});
  if (reply.Succeeded()) {
    Debug::Log("attribution answer : {}", reply.body);
  } else {
    Debug::Log("attribution request {} failed for {} : {}", url, GameUtil::GetUniqueDeviceID(), reply.status);
  }
  init = true;
}

}  // namespace quellin
