/*
 * Turns a profile reply into the client's own profile record, and nets one day of a wallet's wins
 * and losses.
 */
#include "net/http/routes/player.h"

namespace quellin {

// Designated initialisers must follow the order in which PlayerProfile declares its members, so
// reordering that struct means reordering this list. GoldStatus is left out and keeps its default.
PlayerProfile PlayerProfile::From(const PlayerNickNameProfileResponse& reply) {
  return {.Item = reply.item,
          .Mount = reply.mount,
          .Friend = reply.friends,
          .Seed = reply.seed,
          .Symbol = reply.symbol,
          .Mail = reply.mail,
          .Mileage = reply.mileage,
          .BaccaraWinPercent = reply.baccaraWinPercent,
          .BlackWinPercent = reply.blackWinPercent,
          .HoldemWinPercent = reply.holdemWinPercent,
          .CoinWalletList = reply.pwil};
}

// Sums plus minus minus for the seven game groups. With baccaraPlus 500, baccaraMinus 200,
// slotPlus 50, slotMinus 400 and the rest zero, the result is 300 - 350 = -50.
Decimal DateUseWalletInfo::GetCalculateAllValue() const {
  return (baccaraPlus - baccaraMinus) + (blackjackPlus - blackjackMinus) + (holdemPlus - holdemMinus) +
         (slotPlus - slotMinus) + (bigWheelPlus - bigWheelMinus) + (lottoPlus - lottoMinus) +
         (tournamentPlus - tournamentMinus);
}

}  // namespace quellin
