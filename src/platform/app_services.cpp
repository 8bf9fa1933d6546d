#include "platform/app_services.h"

#include "engine/scene/engine.h"

namespace quellin {
namespace {

class UnavailableAppServices final : public AppServices {
  void CheckDependencies(std::function<void(bool, std::string)> done) override { done(false, "Unavailable"); }
  void SetAnalyticsUserId(const std::string&) override {}
  void SetAnalyticsProperty(const std::string&, const std::string&) override {}
  void LogAnalyticsEvent(const std::string&, const std::vector<std::pair<std::string, Value>>&) override {}
  void SetCrashUserId(const std::string&) override {}
  void SetCrashKey(const std::string&, const std::string&) override {}
  void CrashLog(const std::string&) override {}
  void ReportUncaughtExceptionsAsFatal(bool) override {}
  void RecordException(const std::string&) override {}
  void StartPush(std::function<void(std::string)>, std::function<void(PushMessage)>) override {}
};

class UnavailableAttribution final : public AttributionService {
  void Start(const std::string&, bool) override {}
  std::string AdvertisingId() const override { return {}; }
  void TrackEvent(const std::string&) override {}
};

struct InstalledServices {
  std::shared_ptr<AppServices> app = std::make_shared<UnavailableAppServices>();
  std::shared_ptr<AttributionService> attribution = std::make_shared<UnavailableAttribution>();
  std::shared_ptr<TrackingConsent> consent;
  std::shared_ptr<EmbeddedBrowser> browser;
};

InstalledServices& Installed() { return Service<InstalledServices>(); }

}  // namespace

AppServices& AppServices::Current() { return *Installed().app; }
void AppServices::Install(std::shared_ptr<AppServices> services) { Installed().app = std::move(services); }

AttributionService& AttributionService::Current() { return *Installed().attribution; }
void AttributionService::Install(std::shared_ptr<AttributionService> service) {
  Installed().attribution = std::move(service);
}

TrackingConsent* TrackingConsent::Installed() { return quellin::Installed().consent.get(); }
void TrackingConsent::Install(std::shared_ptr<TrackingConsent> consent) {
  quellin::Installed().consent = std::move(consent);
}

EmbeddedBrowser* EmbeddedBrowser::Installed() { return quellin::Installed().browser.get(); }
void EmbeddedBrowser::Install(std::shared_ptr<EmbeddedBrowser> browser) {
  quellin::Installed().browser = std::move(browser);
}

}  // namespace quellin
