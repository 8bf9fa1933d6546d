#pragma once

// The codes with which the instant-game servers refuse a request; the texts are "ERROR_" + the game's error key +
// "_" + the code, such as ERROR_TOWER_3.
namespace quellin::InstantError {

enum : int {
  kNoGame = 1,    // no game is in play, or the round is not in the phase for it
  kBadStake = 2,  // a bet the bet panel could not send, or a difficulty, target or count outside the game's range
  kNoMoney = 3,   // the wallet does not cover the bet
  kBadPick = 4,   // a cell that is not open for a pick, or a collect value above the flight's
};

}  // namespace quellin::InstantError
