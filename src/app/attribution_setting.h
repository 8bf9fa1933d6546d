#pragma once

#include <string>

#include "app/tracking_manager.h"
#include "engine/scene/component.h"

// The attribution service: its client library gets the product events as tokens, and a sender of our own posts the
// session and the events to its server-to-server endpoint. The Brindle build has none of it.
namespace quellin {

namespace AttributionSetting {

// Starts the library and registers its two trackers.
void AttributionSettingFunc();
// Empty while the service has given this installation none.
std::string GetADID();

}  // namespace AttributionSetting

class AttributionEventManager final : public Tracked, public TrackingManager::ITracker {
 public:
  AttributionEventManager();
  ~AttributionEventManager() override;

  void SetProperties(TrackingManager::PropertiesKind, const std::string&) override {}
  void Send(const TrackingManager::EventInfo& info) override;
  std::string GetEventName(TrackingManager::EventKind kind) const override { return EnumName(kind); }
  // Empty for a kind that the service is not told of.
  static std::string_view Token(TrackingManager::EventKind kind);

  bool init = false;
};

class AdRevenueEventManager final : public Tracked, public TrackingManager::ITracker {
 public:
  AdRevenueEventManager();
  ~AdRevenueEventManager() override;

  void SetProperties(TrackingManager::PropertiesKind, const std::string&) override {}
  void Send(const TrackingManager::EventInfo&) override {}
  std::string GetEventName(TrackingManager::EventKind kind) const override { return EnumName(kind); }

  bool init = false;
};

// Starts the session when it is made; events count from its first answer on.
class AttributionEventS2SManager final : public Component, public TrackingManager::ITracker {
 public:
  void SetProperties(TrackingManager::PropertiesKind, const std::string&) override {}
  void Send(const TrackingManager::EventInfo& info) override;
  std::string GetEventName(TrackingManager::EventKind kind) const override { return EnumName(kind); }
  static std::string_view Token(TrackingManager::EventKind kind);

  Task<> AttributionSessionRequest();
  // No `eventToken` for the session.
  Task<> SendRequest(std::string url, std::string eventToken);

  bool init = false;
  std::string country_code;

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace quellin
