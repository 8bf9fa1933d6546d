/*
 * Keeps one shared round going without a timer: State, Schedule and Players first run CatchUp,
 * which steps the phase forward against the schedule and opens the next round once the last phase
 * has ended. Phase, schedule and seats belong together, so StartRound replaces all three. Bots
 * likewise collect when Players is asked, not at the moment the flight passes their target.
 */
#include "practice/instant/airplane_round.h"

#include "engine/base/format.h"
#include "instant/airplane/airplane_rules.h"

namespace quellin::practice {
namespace {

// Needs at least as many names as SeatBots may seat, since a bot takes the name at its own index.
constexpr const char* kBotNames[] = {"SkyRider", "LuckyAce", "Nimbus77", "Jetstream", "GoldWing", "Aviator9"};

}  // namespace

AirplaneRound::AirplaneRound(Servers& servers) : m_servers(servers) { StartRound(Now()); }

void AirplaneRound::SetClockOffset(TimeSpan offset) {
  m_clockOffset = offset;
  // The old schedule holds times of the old clock, so the round starts over and its seats are
  // dropped.
  StartRound(Now());
}

void AirplaneRound::StartRound(DateTime start) {
  m_state = Airplane::eState::Ready;
  m_schedule = Airplane::BuildSchedule(start, m_flight ? *m_flight : Airplane::DrawFlightLength(m_servers.random));
  m_seats.clear();
  SeatBots();
}

void AirplaneRound::SeatBots() {
  std::vector<std::string> names(std::begin(kBotNames), std::end(kBotNames));
  m_servers.random.Shuffle(names);
  const int count = m_servers.random.Range(2, 5);
  const std::vector<Decimal> bets = Airplane::BetSteps();
  for (int i = 0; i < count; ++i) {
    // The target is drawn in hundredths: 250 becomes 2.5.
    Seat bot{.info = {.nickname = names[static_cast<size_t>(i)], .betMoney = m_servers.random.Pick(bets)},
             .botTarget = Decimal(m_servers.random.Range(110, 400)) / 100};
    m_seats.push_back(std::move(bot));
  }
}

void AirplaneRound::CatchUp() {
  for (int phases = 0; phases < 8; ++phases) {
    const DateTime end = m_schedule.at(static_cast<size_t>(ToInt(m_state))).endGameTime;
    if (Now() <= end) return;
    if (m_state == Airplane::eState::End) {
      // Must come before StartRound, which replaces the schedule that the final value is read
      // from.
      m_pastValues.push_back(Format("#,0.##", FinalMultiplier()));
      if (m_pastValues.size() > Airplane::kMostPastValues) m_pastValues.pop_front();
      // A round starts where the last ended, unless nobody looked for longer than a round.
      StartRound((Now() - end).TotalSeconds() > 30 ? Now() : end);
    } else {
      m_state = static_cast<Airplane::eState>(ToInt(m_state) + 1);
    }
  }
}

Airplane::eState AirplaneRound::State() {
  CatchUp();
  return m_state;
}

const std::vector<Airplane::TimeInfo>& AirplaneRound::Schedule() {
  CatchUp();
  return m_schedule;
}

// Does not catch up by itself: CatchUp calls it while closing a round and would otherwise enter
// itself again.
Decimal AirplaneRound::FinalMultiplier() { return Airplane::FinalMultiplier(m_schedule); }

Decimal AirplaneRound::CurrentMultiplier() { return Airplane::FlightValueAt(Schedule(), Now()); }

std::vector<Airplane::UserInfo> AirplaneRound::Players(AccountId account) {
  CatchUp();
  const bool flown = m_state >= Airplane::eState::Play;
  const Decimal reached = flown ? CurrentMultiplier() : Decimal(0);
  std::vector<Airplane::UserInfo> players;
  for (Seat& seat : m_seats) {
    if (seat.account == 0 && flown && seat.info.collectValue.IsZero() && seat.botTarget <= reached) {
      seat.info.collectValue = seat.botTarget;
      seat.info.rewardValue = seat.info.betMoney * seat.botTarget;
    }
    // A copy, so that isMe, which depends on who asks, stays out of the shared seat.
    Airplane::UserInfo shown = seat.info;
    shown.isMe = account != 0 && seat.account == account;
    players.push_back(std::move(shown));
  }
  return players;
}

// The pointer holds until Sit adds a seat or a new round clears them.
AirplaneRound::Seat* AirplaneRound::SeatOf(AccountId account) {
  const auto found = std::ranges::find(m_seats, account, &Seat::account);
  return found == m_seats.end() ? nullptr : &*found;
}

void AirplaneRound::Sit(AccountId account, const std::string& nickname, Decimal bet) {
  m_seats.push_back({.account = account, .info = {.nickname = nickname, .betMoney = bet}});
}

PRACTICE_FEATURE(AirplaneRound);

}  // namespace quellin::practice
