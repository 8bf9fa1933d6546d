#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/enum.h"

namespace quellin {

// The hosted app-services kit: analytics, crash reports and push messages. A desktop has none, and says so.
// Completions may come on any thread.
class AppServices {
 public:
  using Value = std::variant<int, float, std::string>;
  struct PushMessage {
    std::string from, title, body;
    std::vector<std::pair<std::string, std::string>> data;
  };

  // The one installed for this engine, or else one that reports itself unusable.
  static AppServices& Current();
  static void Install(std::shared_ptr<AppServices> services);

  virtual ~AppServices() = default;

  // Checks, and where it can mends, what the kit needs; `done` gets whether all is there, and the status's name.
  virtual void CheckDependencies(std::function<void(bool available, std::string status)> done) = 0;

  virtual void SetAnalyticsUserId(const std::string& userId) = 0;
  virtual void SetAnalyticsProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogAnalyticsEvent(const std::string& name, const std::vector<std::pair<std::string, Value>>& values) = 0;

  virtual void SetCrashUserId(const std::string& userId) = 0;
  virtual void SetCrashKey(const std::string& key, const std::string& value) = 0;
  virtual void CrashLog(const std::string& line) = 0;
  virtual void ReportUncaughtExceptionsAsFatal(bool fatal) = 0;
  virtual void RecordException(const std::string& description) = 0;

  // Push messages start the registration at start-up; each token, the first and every later one, goes to `token`.
  virtual void StartPush(std::function<void(std::string)> token, std::function<void(PushMessage)> received) = 0;
};

// The attribution service's client library.
class AttributionService {
 public:
  static AttributionService& Current();
  static void Install(std::shared_ptr<AttributionService> service);

  virtual ~AttributionService() = default;

  // Verbose, and sending also in the background.
  virtual void Start(const std::string& appToken, bool sandbox) = 0;
  // Empty while the service has given this installation none.
  virtual std::string AdvertisingId() const = 0;
  virtual void TrackEvent(const std::string& eventToken) = 0;
};

// The phone system's request for consent to tracking across other companies' applications.
class TrackingConsent {
 public:
  NAMED_ENUM(State, NotDetermined, Restricted, Denied, Authorized);

  // Null where the system has no such request, as on a desktop.
  static TrackingConsent* Installed();
  static void Install(std::shared_ptr<TrackingConsent> consent);

  virtual ~TrackingConsent() = default;

  virtual State Current() const = 0;
  // Asks the player; `answered` comes from `Update`.
  virtual void Request(std::function<void(State)> answered) = 0;
  // Once a frame, on the main thread.
  virtual void Update() = 0;
};

// A browser view inside the window, above everything.
class EmbeddedBrowser {
 public:
  struct Events {
    std::function<void(const std::string&)> message, error, loaded, started, hooked;
  };
  struct Settings {
    bool transparent = false, zoom = true;
    int cornerRadius = 0;
    int margins[4] = {120, 120, 120, 120};  // left, top, right, bottom, in pixels
  };
  class View {
   public:
    virtual ~View() = default;
    virtual void Load(const std::string& url) = 0;
    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;
    // The page may answer through its bridge, as a message.
    virtual void RunScript(const std::string& script) = 0;
  };

  // Null where there is none, as on a desktop.
  static EmbeddedBrowser* Installed();
  static void Install(std::shared_ptr<EmbeddedBrowser> browser);

  virtual ~EmbeddedBrowser() = default;

  // Events come on the main thread, and may destroy the view from within. The view closes when it is destroyed.
  virtual std::unique_ptr<View> Open(const Settings& settings, Events events) = 0;
};

}  // namespace quellin
