#pragma once

#include <cstdint>
#include <vector>

#include "net/socket/packets/holdem.h"

namespace quellin {

// A dealer's `HOLDEM_BETTING`: `seat` acted and `next` is to act; the amounts are what the action put in, what is
// left of the stack, what the seat has in this round, the bet to match and the pot, all after the action. An all-in
// raise (`MAX`) leaves the seat `ALLIN`.
inline HOLDEM_BETTING HoldemAction(int seat, int next, User::BETSTATE state, Decimal coin, Decimal left,
                                   Decimal roundBet, Decimal toMatch, Decimal pot, int turn = 0, int bettingType = 0) {
  return {.turn = turn,
          .index = seat,
          .nextIndex = next,
          .bettingType = bettingType,
          .CardOpenType = CARD::CardOpenType::GET_CARD,
          .coin = Chips(coin),
          .stake = Chips(pot),
          .nowBetting = Chips(toMatch),
          .betState = state,
          .userNowTurnBet = Chips(roundBet),
          .userCoin = Chips(left),
          .userBetState = state == User::BETSTATE::MAX ? User::BETSTATE::ALLIN : state};
}

// The cards of a hand that a player comes back to: the board so far, and the two hole cards of server seat `seat`.
inline HOLDEM_CARDINIT HoldemReturn(std::vector<uint8_t> board, int seat, uint8_t card1, uint8_t card2) {
  HOLDEM_CARDINIT cards;
  cards.dealerCard.list = std::move(board);
  cards.cardList.resize(9);
  cards.cardList.at(seat) =
      HOLDEM_CARDINIT::CardSet{.CardOpenType = CARD::CardOpenType::GET_CARD, .Card1 = card1, .Card2 = card2};
  return cards;
}

}  // namespace quellin
