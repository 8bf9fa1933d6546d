#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "instant/airplane/airplane_protocol.h"
#include "practice/frame/servers.h"

namespace quellin::practice {

// The one Airplane round that every player shares, with a few bots for company. Rounds follow each other without a
// gap; the round moves on when it is looked at after a phase has ended, so nothing runs while nobody plays.
class AirplaneRound final : public Tracked {
 public:
  struct Seat {
    AccountId account = 0;  // 0 for a bot
    Airplane::UserInfo info;
    Decimal botTarget;  // where a bot collects
  };

  explicit AirplaneRound(Servers& servers);

  Airplane::eState State();
  const std::vector<Airplane::TimeInfo>& Schedule();
  Decimal FinalMultiplier();
  // The multiplier of the flight now; the start value before it takes off.
  Decimal CurrentMultiplier();
  DateTime Now() const { return DateTime::UtcNow() + m_clockOffset; }
  std::vector<std::string> PastValues() const { return {m_pastValues.begin(), m_pastValues.end()}; }

  // The players as `account` sees them.
  std::vector<Airplane::UserInfo> Players(AccountId account);
  Seat* SeatOf(AccountId account);
  void Sit(AccountId account, const std::string& nickname, Decimal bet);

  // The servers' clock, as far off the device's as this; for trying clients against a server in another zone. A new
  // round starts on the new clock.
  void SetClockOffset(TimeSpan offset);
  // Puts the servers' clock back under the round in play, as a clock that falls behind the client's does.
  void TurnClockBack(TimeSpan by) { m_clockOffset -= by; }
  // Every round from the next on flies this long, in seconds; nothing draws them again.
  void SetFlightLength(std::optional<double> seconds) { m_flight = seconds; }

 private:
  void CatchUp();
  void StartRound(DateTime start);
  void SeatBots();

  Servers& m_servers;
  TimeSpan m_clockOffset;
  Airplane::eState m_state = Airplane::eState::Ready;
  std::vector<Airplane::TimeInfo> m_schedule;
  std::deque<std::string> m_pastValues;
  std::vector<Seat> m_seats;
  std::optional<double> m_flight;
};

}  // namespace quellin::practice
