/*
 * Lays out a round as four phases that follow one another in time, and reads the flight's
 * multiplier back from them. Both readings count steps from the end of betting, which is the
 * take-off, so a value taken in flight and the final one agree. The entries must stand in the
 * order of eState from Ready on, because they are looked up by that value.
 */
#include "instant/airplane/airplane_rules.h"

#include <cmath>

#include "engine/base/random.h"

namespace quellin::Airplane {
namespace {

// `from` is also the phase's length in seconds: at one less each second, 5 reaches 0 as a
// five-second phase ends.
TimeInfo Countdown(Decimal from, DateTime end) {
  return {.maxValue = from, .currentValue = from, .increaseValue = -1, .timeValue = -1.0f, .endGameTime = end};
}

}  // namespace

std::vector<TimeInfo> BuildSchedule(DateTime start, double flightSeconds) {
  const DateTime readyEnd = start.AddSeconds(1);
  const DateTime bettingEnd = readyEnd.AddSeconds(5);
  const DateTime playEnd = bettingEnd + TimeSpan::FromMilliseconds(std::round(flightSeconds * 1000));
  const TimeInfo play{
      .maxValue = 10, .currentValue = 1, .increaseValue = 0.01_dec, .timeValue = kFlightStep, .endGameTime = playEnd};
  return {Countdown(1, readyEnd), Countdown(5, bettingEnd), play, Countdown(5, playEnd.AddSeconds(5))};
}

// Cuts off what lies below a hundredth: a draw of 3.456 gives 3.45.
double DrawFlightLength(Random& random) { return std::trunc(random.Range(0.0f, 10.0f) * 100.0) / 100; }

Decimal FinalMultiplier(const std::vector<TimeInfo>& schedule) {
  const TimeInfo& betting = schedule.at(ToInt(eState::Betting));
  const TimeInfo& play = schedule.at(ToInt(eState::Play));
  const double seconds = (play.endGameTime - betting.endGameTime).TotalSeconds();
  // The step is read as a float widened to a double, so a whole number of tenths falls just below its count.
  const Decimal steps(seconds / std::abs(static_cast<double>(play.timeValue)));
  // Only whole hundredths count: 2.57 s is just under 25.7 steps, so the flight ends at 1.25.
  return play.currentValue + (steps * play.increaseValue * 100).Truncate() / 100;
}

Decimal FlightValueAt(const std::vector<TimeInfo>& schedule, DateTime now) {
  const TimeInfo& betting = schedule.at(ToInt(eState::Betting));
  const TimeInfo& play = schedule.at(ToInt(eState::Play));
  if (now <= betting.endGameTime) return play.currentValue;
  const double step = std::abs(static_cast<double>(play.timeValue));
  const auto steps = static_cast<int64_t>((now - betting.endGameTime).TotalSeconds() / step);
  // The cap matters once `now` is past the landing, when the step count would go on growing.
  return std::min(play.currentValue + Decimal(steps) * play.increaseValue, FinalMultiplier(schedule));
}

std::vector<Decimal> BetSteps() { return {100, 200, 300, 400, 500}; }

std::vector<Decimal> AutoCollectSteps() {
  std::vector<Decimal> steps;
  // Divided as a Decimal, 11 gives 1.1, not 1. The ranges don't overlap, so the targets rise
  // without duplicates.
  for (int tenth = 11; tenth <= 19; ++tenth) steps.push_back(Decimal(tenth) / 10);
  for (int value = 2; value <= 10; ++value) steps.emplace_back(value);
  for (int value = 15; value <= 50; value += 5) steps.emplace_back(value);
  for (int value = 60; value <= 100; value += 10) steps.emplace_back(value);
  for (int value = 200; value <= 1000; value += 100) steps.emplace_back(value);
  return steps;
}

}  // namespace quellin::Airplane
