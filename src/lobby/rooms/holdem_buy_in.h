#pragma once

#include "engine/base/decimal.h"
#include "engine/tasks/task.h"
#include "net/http/routes/player.h"

// What every way to a hold'em table does with the buy-in.
namespace quellin::HoldemBuyIn {

// Sends "Player/SetReBuyIn" with the wait overlay up until the answer, a lost one too. True when the server took it
// and the player is still where they asked; a refusal has been shown to the player.
Task<bool> Set(PlayerSetReBuyIn request);
// Where the lists find the last buy-in of a level of the selected coin.
void Remember(int level, Decimal value);

}  // namespace quellin::HoldemBuyIn
