/*
 * Turns seconds played into a blind level and a countdown, using intervals that Of reads once from
 * the tournament's data.
 */
#include "tournament/ingame/tournament_blind_clock.h"

#include <algorithm>
#include <cmath>

#include "data/csv/tournament_scripts.h"
#include "net/models/tournament_data.h"

namespace quellin {

TournamentBlindClock TournamentBlindClock::Of(const TournamentData& data, const TournamentBlindScript* blinds) {
  TournamentBlindClock clock{.firstInterval = static_cast<double>(data.levelUpInterval),
                             .secondInterval = static_cast<double>(data.levelUpInterval2),
                             .entrySeconds = (data.enterTime - data.startTime).TotalSeconds()};
  if (!blinds) return clock;
  int last = 0;
  for (const TournamentBlindScriptData* row : blinds->GET_TYPE_ALL(data.blindType)) last = std::max(last, row->level);
  // With no rows the default cap stands, so the upper bound in Level is at least 1.
  if (last > 0) clock.lastLevel = std::min(last, kMaxBlindLevel);
  return clock;
}

int TournamentBlindClock::Level(double played, bool early) const {
  if (firstInterval <= 0) return 1;
  double level = 0;
  if (early || secondInterval <= 0) {
    level = std::trunc(played / firstInterval) + 1;
  } else {
    const double closedIn = std::trunc(entrySeconds / firstInterval);
    // With 600 s levels, then 300 s ones, and entry closing at 1800 s, 2500 s played gives 3 +
    // trunc(700 / 300) + 1 = level 6.
    level = closedIn + std::trunc((played - closedIn * firstInterval) / secondInterval) + 1;
  }
  // Clamped while still a double, so the cast stays in range.
  return static_cast<int>(std::clamp(level, 1.0, static_cast<double>(lastLevel)));
}

double TournamentBlindClock::SecondsToNextLevel(double played, bool early) const {
  // On an exact multiple fmod is 0 and a full interval is left, just as Level steps up.
  if (early || secondInterval <= 0) return firstInterval > 0 ? firstInterval - std::fmod(played, firstInterval) : 0;
  return secondInterval - std::fmod(played - entrySeconds, secondInterval);
}

}  // namespace quellin
