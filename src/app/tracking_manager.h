#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "core/singleton.h"
#include "net/models/tournament_data.h"

namespace quellin {

// Hands product events and user properties to every tracker: one event every 1.5 s, in the order they were done.
// The Brindle build tracks nothing.
class TrackingManager final : public SingletonMono<TrackingManager> {
 public:
  static constexpr Seconds SEND_DELAY = 1.5s;

  // The names are what the trackers call them.
  NAMED_ENUM(EventKind, account_create_ID, account_create_ID_step1, account_create_ID_step2, account_create_ID_step3,
             account_create_ID_register, account_login, tournament_free_enter, tournament_special_enter,
             tournament_royal_enter, tournament_kxwt_enter, tournament_agent_enter, room_usdt_1_enter,
             room_usdt_10_enter, room_usdt_100_enter, room_usdt_500_enter, room_usdt_1000_enter, room_usdt_2000_enter,
             room_usdt_3000_enter, room_usdt_5000_enter, room_usdt_10000_enter, room_usdt_20000_enter,
             room_usdt_50000_enter, room_usdt_100000_enter, room_usdt_500000_enter, room_usdt_1000000_enter,
             ticket_free, ticket_free_buy, ticket_special, ticket_royal, ticket_kxwt, ticket_agent,
             wallet_deposit_trc20_first, wallet_deposit_erc20_first, wallet_deposit_0_100, wallet_deposit_100_1000,
             wallet_deposit_1000_10000, wallet_deposit_10000, wallet_withdraw_trc20_first, wallet_withdraw_erc20_first,
             wallet_withdraw_0_100, wallet_withdraw_100_1000, wallet_withdraw_1000_10000, wallet_withdraw_10000);
  NAMED_ENUM(ParameterKind, scene, time, platform, room_number, room_type, gmae_number, seat_number, bet_type,
             chip_value, card_value, card_open, card_hand, gender, tutorial_number, price, package_name, level,
             currency_code, patch_number);
  NAMED_ENUM(PropertiesKind, user_id, login_platform, create_date, gender, last_login_date, silver, gold, os, country,
             language, device_model, device_id, client_version, network_type, build_mode, tutorial_number, buy_value,
             package_name, level, watch_count);

  struct Parameter {
    ParameterKind kind{};
    std::variant<int, float, std::string> value;
  };

  struct EventInfo {
    EventInfo& AddParameter(ParameterKind parameter, std::variant<int, float, std::string> value) {
      parameters.push_back({parameter, std::move(value)});
      return *this;
    }
    // Queues it with the manager that made it.
    void Done() const { DoneAction(*this); }

    EventKind kind{};
    std::vector<Parameter> parameters;
    Callback<void(const EventInfo&)> DoneAction;
  };

  class ITracker {
   public:
    virtual ~ITracker() = default;
    virtual void SetProperties(PropertiesKind kind, const std::string& value) = 0;
    virtual void Send(const EventInfo& info) = 0;
    virtual std::string GetEventName(EventKind kind) const = 0;
  };

  // Held as long as the tracker is registered; the manager does not own it.
  void AddTracker(ITracker* tracker);
  void RemoveTracker(ITracker* tracker);
  EventInfo SendEvent(EventKind kind) { return {kind, {}, {this, &TrackingManager::Done}}; }
  void SetUserProperties(PropertiesKind kind, const std::string& value);
  // Also to the crash reports, in every build.
  void SetUserID(const std::string& userId);
  void Done(const EventInfo& info);

  void TrackingTournamentEnter(TournamentData::TOURNAMENT_TYPE type);
  void TrackingTournamentTicket(int ticketType, int count);
  // Nothing for a type that no kind covers.
  static std::optional<EventKind> GetTicketKind(int ticketType);

 private:
  Routine SendRegularly();

  std::deque<EventInfo> EVENT_LIST;
  std::vector<ITracker*> trackers;
  Routine m_sending;
};

}  // namespace quellin
