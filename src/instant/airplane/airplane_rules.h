#pragma once

#include <string>
#include <vector>

#include "instant/airplane/airplane_protocol.h"

// The rounds of Airplane as the servers schedule them: a second of pause, five of betting, a flight of up to ten
// seconds whose multiplier climbs 0.01 every tenth of a second, and five seconds to show where it ended.
namespace quellin {

class Random;

namespace Airplane {

inline constexpr size_t kMostPastValues = 30;
inline constexpr float kFlightStep = -0.1f;

// The schedule of a round that starts at `start`, with a flight of `flightSeconds`.
std::vector<TimeInfo> BuildSchedule(DateTime start, double flightSeconds);
// From 0 to 10 s in hundredths.
double DrawFlightLength(Random& random);
// Where the flight of that schedule ends: one step of 0.01 for each whole step of |timeValue| that it lasts.
Decimal FinalMultiplier(const std::vector<TimeInfo>& schedule);
// The multiplier shown `now` during the flight: the start value plus one step for each whole step interval since it
// began, but never beyond the final one.
Decimal FlightValueAt(const std::vector<TimeInfo>& schedule, DateTime now);

// The bets and the auto-collect targets.
std::vector<Decimal> BetSteps();
std::vector<Decimal> AutoCollectSteps();

}  // namespace Airplane
}  // namespace quellin
