#pragma once

#include <optional>

#include "engine/base/decimal.h"
#include "engine/base/ref.h"
#include "engine/tasks/task.h"
#include "net/http/routes/player.h"
#include "net/models/room_info.h"

// What every way to a hold'em table does with the buy-in.
namespace quellin::HoldemBuyIn {

// Sends "Player/SetReBuyIn" with the wait overlay up until the answer, a lost one too. True when the server took it
// and the player is still where they asked; a refusal has been shown to the player.
Task<bool> Set(PlayerSetReBuyIn request);
// Where the lists find the last buy-in of a level of the selected coin.
void Remember(int level, Decimal value);

// At a table the seat that the servers keep is the table's own, which a move to another leaves first. One who only
// watches a table has no seat there: a kept seat elsewhere is theirs to be offered, as away from the tables.
bool IsSeatedAtATable();
// The servers give a seat that they keep for the player back for any join, whatever level it asks for. Unless seated
// at a table: the seat as the servers tell it now, or nothing when there is none or no answer.
Task<std::optional<GameServerData::RoomInfo>> AskKeptSeat();
// Asks whether to go back to that seat, with its chips, in place of a buy-in that would never be taken: "Go back"
// takes the player there, in the seat's coin (`coin` where the rules do not know the seat's); declined, it is still
// kept and nothing else happens. `owner` holds the answer.
void OfferKeptSeat(AnyRef owner, const GameServerData::RoomInfo& room, int coin);
// To the kept seat: the join that takes it back, with no buy-in, once a table watched meanwhile is left.
void GoBackToKeptSeat(const GameServerData::RoomInfo& room, int coin);
// Turns the profile bar to the coin that bought the seat, where the coin is held: the table's answer to the join
// tells what is left of the bar's coin. At the table itself the room server's connection is kept
// (`isConnectSocket` false), as the switch would otherwise close it and open it again.
void ShowPayingCoin(int coin, bool isConnectSocket = true);
// Closes the menu and opens the hold'em table that the join data names, as the match lobby, a kept seat and a reserved
// seat end. The selected game chooses the table server, and may still be baccarat's.
void MoveToTable();

}  // namespace quellin::HoldemBuyIn
