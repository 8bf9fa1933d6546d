/*
 * Works out from the player's entry, the tournament's buy-in type and the current UTC time which
 * actions are open to the player. Each test checks first that there is an entry.
 */
#include "net/http/routes/tournament.h"

namespace quellin {

using Entry = TournamentPlayer::State;

bool TournamentGetInfoResponse::IsTournamentRegister() const {
  // The time limit applies to a cancelled entry, which can register again only before `enterTime`.
  return !player || (player->state == Entry::Cancel && t.enterTime > DateTime::UtcNow());
}

bool TournamentGetInfoResponse::IsTournamentEntrance() const {
  return player && (player->state == Entry::Playing || player->state == Entry::Join);
}

bool TournamentGetInfoResponse::IsEntranceReentry() const {
  return player && player->state == Entry::Join && player->buyCount != 0 &&
         t.buyinType == TournamentData::BuyinType::ReEntry;
}

bool TournamentGetInfoResponse::IsReplay() const {
  // A player with no games yet counts only up to and including `enterTime`.
  return player && player->state == Entry::Playing && (player->gameCount != 0 || DateTime::UtcNow() <= t.enterTime);
}

}  // namespace quellin
