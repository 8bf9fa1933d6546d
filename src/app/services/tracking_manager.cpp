#include "app/tracking_manager.h"

#include <algorithm>

#include "app/app_services_provider.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"

namespace quellin {
namespace {

bool IsOff() { return Config::BRINDLE_BUILD(); }

}  // namespace

void TrackingManager::AddTracker(ITracker* tracker) {
  if (!IsOff() && tracker && std::ranges::find(trackers, tracker) == trackers.end()) trackers.push_back(tracker);
}

void TrackingManager::RemoveTracker(ITracker* tracker) { std::erase(trackers, tracker); }

void TrackingManager::SetUserProperties(PropertiesKind kind, const std::string& value) {
  if (IsOff()) return;
  for (ITracker* tracker : trackers) tracker->SetProperties(kind, value);
}

void TrackingManager::SetUserID(const std::string& userId) {
  if (const Ref<GameMaster> master = GameMaster::Instance(); master && master->appServicesProvider) {
    if (const auto crashes = master->appServicesProvider->crashReportProvider) crashes->SetUserID(userId);
  }
  SetUserProperties(PropertiesKind::user_id, userId);
}

void TrackingManager::Done(const EventInfo& info) {
  if (IsOff()) return;
  EVENT_LIST.push_back(info);
  if (!m_sending.IsRunning()) m_sending = Start(SendRegularly());
}

// Starts at the end of the frame, so that what is done together goes out in turn.
Routine TrackingManager::SendRegularly() {
  co_await EndOfFrame();
  while (!EVENT_LIST.empty()) {
    const EventInfo info = std::move(EVENT_LIST.front());
    EVENT_LIST.pop_front();
    Debug::Log("TrackingManager Send Event : {}", EnumName(info.kind));
    for (ITracker* tracker : std::vector(trackers)) tracker->Send(info);
    if (EVENT_LIST.empty()) break;
    co_await Delay(SEND_DELAY);
  }
}

void TrackingManager::TrackingTournamentEnter(TournamentData::TOURNAMENT_TYPE type) {
  using Type = TournamentData::TOURNAMENT_TYPE;
  switch (type) {
    case Type::KXWT:
      return SendEvent(EventKind::tournament_kxwt_enter).Done();
    case Type::Royal:
      return SendEvent(EventKind::tournament_royal_enter).Done();
    case Type::Special:
      return SendEvent(EventKind::tournament_special_enter).Done();
    case Type::Free:
      return SendEvent(EventKind::tournament_free_enter).Done();
    default:
      return;
  }
}

void TrackingManager::TrackingTournamentTicket(int ticketType, int count) {
  const std::optional<EventKind> kind = GetTicketKind(ticketType);
  if (!kind) return Debug::LogError("TrackingManager : no event for the ticket type {}", ticketType);
  for (int ticket = 0; ticket < count; ++ticket) SendEvent(*kind).Done();
}

std::optional<TrackingManager::EventKind> TrackingManager::GetTicketKind(int ticketType) {
  constexpr int kAgentTickets = 1000;
  switch (ticketType) {
    case 1:
      return EventKind::ticket_special;
    case 2:
      return EventKind::ticket_kxwt;
    case 3:
      return EventKind::ticket_royal;
    case 254:
      return EventKind::ticket_free_buy;
    default:
      if (ticketType > kAgentTickets) return EventKind::ticket_agent;
      return std::nullopt;
  }
}

}  // namespace quellin
