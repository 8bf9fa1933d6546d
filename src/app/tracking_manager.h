#pragma once

#include <string>

#include "core/singleton.h"

namespace quellin {

// Hands product events and user properties to every tracker.
class TrackingManager final : public SingletonMono<TrackingManager> {
 public:
  NAMED_ENUM(EventKind, account_create_ID, account_create_ID_step1, account_create_ID_step2, account_create_ID_step3,
             account_create_ID_register, account_login);
  NAMED_ENUM(PropertiesKind, user_id, login_platform, create_date, gender, last_login_date, silver, gold, os, country,
             language, device_model, device_id, client_version, network_type, build_mode, tutorial_number, buy_value,
             package_name, level, watch_count);

  struct EventInfo {
    // Queues it.
    void Done() const;

    EventKind kind{};
  };

  EventInfo SendEvent(EventKind kind) { return {kind}; }
  void SetUserProperties(PropertiesKind kind, const std::string& value);
  void SetUserID(const std::string& userId);
};

}  // namespace quellin
