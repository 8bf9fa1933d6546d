/*
 * Checks whether the app services can be used, and passes analytics, crash reports and push
 * messages on to them. `OnStart` begins the check and `OnUpdate` takes up its answer; `Initialize`
 * relies on that answer, so it belongs after `m_initializeComplete` is set. Each provider has a
 * flag of its own and drops what it is given while that is unset.
 */
#include "app/app_services_provider.h"

#include "core/config.h"
#include "core/debug.h"

namespace quellin {
namespace {

bool IsRelease() { return Config::BUILD() == Config::Build::RELEASE; }

}  // namespace

REGISTER_COMPONENT(AppServicesProvider);
REGISTER_COMPONENT(AnalyticsProvider);
REGISTER_COMPONENT(CrashReportProvider);
REGISTER_COMPONENT(PushMessageProvider);

void AppServicesProvider::OnStart() {
  try {
    // The callback holds the answer queue and not `this`, and does nothing but put the answer
    // there.
    AppServices::Current().CheckDependencies(
        [answer = m_answer](bool available, std::string status) { answer->Put({available, std::move(status)}); });
  } catch (const std::exception& error) {
    Debug::LogException(error);
    // A check that could not begin counts as complete, so that a wait for it ends;
    // `m_isInitialized` is not set.
    m_initializeComplete = true;
  }
}

// The check's answer is taken up here, on the main thread.
void AppServicesProvider::OnUpdate() {
  // Once an answer is taken the queue is not looked at again, so only the first one counts.
  if (m_initializeComplete) return;
  const auto answers = m_answer->Take();
  if (answers.empty()) return;
  const auto& answer = answers.front();
  if (answer.first) {
    Debug::Log("App services : every dependency is there");
  } else {
    Debug::Log("App services : dependencies not resolved : {}", answer.second);
  }
  m_isInitialized = answer.first;
  m_initializeComplete = true;
}

void AppServicesProvider::Initialize() {
  analyticsProvider = Object()->GetOrAddComponent<AnalyticsProvider>();
  messagingProvider = Object()->GetOrAddComponent<PushMessageProvider>();
  crashReportProvider = Object()->GetOrAddComponent<CrashReportProvider>();
  // The providers are attached even after a failed check, so the pointers are set, but analytics
  // and push are then not started.
  if (!m_isInitialized) return;
  analyticsProvider->Initialized();
  messagingProvider->Initialized();
}

void AppServicesProvider::ReportException(const std::exception& exception) {
  // Before `Initialize` there is no provider, and the exception is dropped.
  if (crashReportProvider) crashReportProvider->RecordException(exception);
}

// Empty before `Initialize`, and after it until a token has come.
std::string AppServicesProvider::regId() const { return messagingProvider ? messagingProvider->regId() : ""; }

void AnalyticsProvider::Initialized() {
  // Only a release build registers as a tracker and sends analytics.
  m_isInitialized = IsRelease();
  if (m_isInitialized) TrackingManager::Instance()->AddTracker(this);
}

void AnalyticsProvider::OnDestroy() {
  // Asks first whether the manager exists, so that teardown does not call on `Instance()` without
  // one.
  if (TrackingManager::IsCreateInstance()) TrackingManager::Instance()->RemoveTracker(this);
}

void AnalyticsProvider::SetProperties(TrackingManager::PropertiesKind kind, const std::string& value) {
  if (!m_isInitialized) return;
  // The user id has a call of its own; other kinds are sent as properties under their enum names.
  if (kind == TrackingManager::PropertiesKind::user_id) return AppServices::Current().SetAnalyticsUserId(value);
  AppServices::Current().SetAnalyticsProperty(EnumName(kind), value);
}

void AnalyticsProvider::Send(const TrackingManager::EventInfo& info) {
  if (!m_isInitialized) return;
  const std::string name = GetEventName(info.kind);
  // An event kind without a name is left out of analytics.
  if (name.empty()) return;
  std::vector<std::pair<std::string, AppServices::Value>> values;
  for (const auto& parameter : info.parameters) values.emplace_back(EnumName(parameter.kind), parameter.value);
  AppServices::Current().LogAnalyticsEvent(name, values);
}

void CrashReportProvider::Initialized() {
  m_isInitialized = IsRelease();
  // Called in other builds too, where it passes false.
  AppServices::Current().ReportUncaughtExceptionsAsFatal(m_isInitialized);
}

void CrashReportProvider::SetUserID(const std::string& userId) {
  if (m_isInitialized) AppServices::Current().SetCrashUserId(userId);
}

void CrashReportProvider::Log(const std::string& message) {
  if (m_isInitialized) AppServices::Current().CrashLog(message);
}

void CrashReportProvider::SetKey(Key key, const std::string& value) {
  if (!m_isInitialized) return;
  AppServices::Current().SetCrashKey(EnumName(key), value);
  // Repeats the key in the crash log, where its changes can be read in order with the other
  // messages.
  Log(fmt::format("{} : {}", EnumName(key), value));
}

void CrashReportProvider::RecordException(const std::exception& exception) {
  if (m_isInitialized) AppServices::Current().RecordException(exception.what());
}

void PushMessageProvider::Initialized() {
  Debug::Log("PushMessageProvider : starting");
  // On other platforms push is not started and the registration id stays empty.
  if (Config::PLATFORM() != Config::Platform::ANDROID) {
    m_regId.clear();
    m_isInitialized = false;
    return;
  }
  m_isInitialized = true;
  // The callbacks only fill the queues, which they hold themselves; `OnUpdate` does the rest.
  AppServices::Current().StartPush(
      [tokens = m_tokens](std::string token) { tokens->Put(std::move(token)); },
      [received = m_received](AppServices::PushMessage message) { received->Put(std::move(message)); });
}

std::string PushMessageProvider::regId() const { return m_regId; }

void PushMessageProvider::OnUpdate() {
  for (std::string& token : m_tokens->Take()) {
    Debug::Log("PushMessageProvider : a registration token has come");  // not what it is
    // If several tokens came since the last update, the last one stays.
    m_regId = std::move(token);
  }
  for (const auto& message : m_received->Take()) {
    Debug::Log("Received a push message from : {}", message.from);
    // A message may carry data alone, so the notification line is logged only if there is a title
    // or a body.
    if (!message.title.empty() || !message.body.empty()) {
      Debug::Log("Notification : {} : {}", message.title, message.body);
    }
    for (const auto& [key, value] : message.data) Debug::Log("  {}: {}", key, value);
  }
}

}  // namespace quellin
