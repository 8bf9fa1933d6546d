#pragma once

#include <string>

#include "avatar/character_assembler.h"
#include "net/models/tournament_data.h"

namespace quellin {

// The champion of a tournament, as the table saw the last seat taken; the winner's scene shows it.
struct TournamentWinner {
  int symbol = 0, frame = 0;
  std::string nickname;
  CharacterAssembler::Gender gender{};
  CharacterAssembler::PartMap partsDict;
  TournamentData tournamentData;
  int prizeCoinHouseSeq = 0;  // 0 for none
  Decimal prizeCoinValue;
  int prizeCoin2HouseSeq = 0;
  Decimal prizeCoin2Value;
  int tournamentTicketType = 0, tournamentTicketCount = 0;
  Decimal tpPoint;  // tournament points, which the table does not learn
};

}  // namespace quellin
