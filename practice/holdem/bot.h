#pragma once

#include "practice/holdem/hand.h"

namespace quellin {

// Plays by the strength of its cards against the price of staying in, with a temperament and the odd bluff. It sees
// only what a player in its seat would.
class HoldemBot {
 public:
  struct Move {
    enum class Kind { Fold, CheckOrCall, Raise };

    Kind kind;
    Decimal raiseTo;
  };

  explicit HoldemBot(Random& random);

  // A legal move for the player to act; raises are whole numbers of `chip` wherever the range allows.
  Move Decide(const HoldemHand& hand, Decimal chip, Random& random) const;

 private:
  double m_looseness;   // added to what it thinks of its cards
  double m_aggression;  // how often it bets a good hand
};

}  // namespace quellin
