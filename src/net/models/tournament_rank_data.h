#pragma once

#include <string>
#include <vector>

#include "net/models/tournament_data.h"

namespace quellin {

// One row of a tournament's rank list.
struct TournamentRankData {
  struct PrizeData {
    PrizeType type = PrizeType::None;
    int id = 0;         // the coin's house, or the ticket type
    std::string value;  // as shown

    bool operator==(const PrizeData&) const = default;
  };

  // A final rank, shared by `sameRankCount` players; 0 for a player who dropped out.
  TournamentRankData(int rank, std::string nickname, int symbol, int frame, int reentryCount, Decimal bbValue,
                     Decimal sameRankCount, const TournamentData& tournamentData);
  // Live chips; -1 for a player who dropped out.
  TournamentRankData(int rank, std::string nickname, int reentryCount, int symbol, int frame, Decimal bbValue,
                     Decimal chips);
  // A registered player.
  TournamentRankData(int rank, std::string nickname, int symbol, int frame);

  static std::vector<PrizeData> GetPrizeData(const TournamentData& tournament, int rank, Decimal count);

  int rank;
  std::string nickname;
  int reentryCount = 0;
  int symbol, frame;
  bool isChips = false;
  Decimal bbValue;       // the big blind now
  bool isClose = false;  // the tournament has ended
  std::vector<PrizeData> coins;
};

}  // namespace quellin
