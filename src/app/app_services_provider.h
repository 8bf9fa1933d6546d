#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking_manager.h"
#include "engine/scene/component.h"
#include "platform/app_services.h"

namespace quellin {

class AnalyticsProvider;

// What the kit hands over from its own threads, for the main one to take up.
template <class T>
class Handover {
 public:
  void Put(T item) {
    const std::lock_guard lock(m_lock);
    m_items.push_back(std::move(item));
  }
  std::vector<T> Take() {
    const std::lock_guard lock(m_lock);
    return std::exchange(m_items, {});
  }

 private:
  std::mutex m_lock;
  std::vector<T> m_items;
};

class CrashReportProvider;
class PushMessageProvider;

// Analytics, crash reports and push messages, on the game master's object. Where the kit is missing, as on a
// desktop, every provider stays uninitialised and ignores what it is asked.
class AppServicesProvider final : public Component {
 public:
  // Whether the kit is there, and whether the check for that has ended.
  bool IsInitialized() const { return m_isInitialized; }
  bool InitializeComplete() const { return m_initializeComplete; }

  // Makes the three providers, and starts analytics and push messages when the kit is there.
  void Initialize();
  void ReportException(const std::exception& exception);
  // The push registration token; empty until known.
  std::string regId() const;

  Ref<AnalyticsProvider> analyticsProvider;
  Ref<PushMessageProvider> messagingProvider;
  Ref<CrashReportProvider> crashReportProvider;

 private:
  void OnStart() override;
  void OnUpdate() override;

  const std::shared_ptr<Handover<std::pair<bool, std::string>>> m_answer =
      std::make_shared<Handover<std::pair<bool, std::string>>>();
  bool m_isInitialized = false, m_initializeComplete = false;
};

class AnalyticsProvider final : public Component, public TrackingManager::ITracker {
 public:
  // Only in release builds; it then tracks.
  void Initialized();
  bool IsInitialized() const { return m_isInitialized; }

  void SetProperties(TrackingManager::PropertiesKind kind, const std::string& value) override;
  void Send(const TrackingManager::EventInfo& info) override;
  // It sends no product events, only the user's id and properties.
  std::string GetEventName(TrackingManager::EventKind) const override { return {}; }

 private:
  void OnDestroy() override;

  bool m_isInitialized = false;
};

class CrashReportProvider final : public Component {
 public:
  NAMED_ENUM(Key, Scene, SigninProvider, BuildMode);

  // Only in release builds; uncaught exceptions are then fatal.
  void Initialized();
  bool IsInitialized() const { return m_isInitialized; }

  void SetUserID(const std::string& userId);
  void Log(const std::string& message);
  void SetKey(Key key, const std::string& value);
  void SetScene(const std::string& value) { SetKey(Key::Scene, value); }
  void SetLoginPlatform(const std::string& value) { SetKey(Key::SigninProvider, value); }
  void RecordException(const std::exception& exception);

 private:
  bool m_isInitialized = false;
};

class PushMessageProvider final : public Component {
 public:
  // Only Android registers for push messages.
  void Initialized();
  bool IsInitialized() const { return m_isInitialized; }
  std::string regId() const;

 private:
  void OnUpdate() override;

  // Messages are only logged.
  const std::shared_ptr<Handover<std::string>> m_tokens = std::make_shared<Handover<std::string>>();
  const std::shared_ptr<Handover<AppServices::PushMessage>> m_received =
      std::make_shared<Handover<AppServices::PushMessage>>();
  std::string m_regId;
  bool m_isInitialized = false;
};

}  // namespace quellin
