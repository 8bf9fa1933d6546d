#pragma once

#include <optional>

namespace quellin {

class TournamentBlindScript;
class TournamentData;

// A tournament's blind level and the time to the next, from the seconds played. Levels last one interval while entry
// is open and another after; after entry closes they are numbered on from the level in which it closed. They never
// pass the last level of the tournament's blind table, nor `kMaxBlindLevel`.
struct TournamentBlindClock {
  static constexpr int kMaxBlindLevel = 100;

  double firstInterval = 0, secondInterval = 0;  // seconds
  double entrySeconds = 0;                       // from the start to the close of entry
  int lastLevel = kMaxBlindLevel;

  // `lastLevel` from the blind table, which may hold fewer levels.
  static TournamentBlindClock Of(const TournamentData& data, const TournamentBlindScript* blinds);

  // `early`: entry is still open, or the game is a sit-and-go.
  int Level(double played, bool early) const;
  double SecondsToNextLevel(double played, bool early) const;
};

}  // namespace quellin
