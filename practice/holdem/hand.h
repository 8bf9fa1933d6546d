#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/decimal.h"

namespace quellin {

class Random;

// The rules of one hand of no-limit hold'em. It knows nothing of time or packets: its table asks whose turn it is,
// applies the action, and deals the next street when it is ready to.
class HoldemHand {
 public:
  enum class Street { PreFlop, Flop, Turn, River };

  struct Stakes {
    Decimal smallBlind, bigBlind, ante;
    // A split pot is shared in these; what is over goes to the first winner after the button.
    Decimal chip = 1;
  };

  struct Player {
    int seat = 0;
    Decimal stack;  // not yet put in
    std::vector<uint8_t> cards;
    Decimal bet;        // in this round
    Decimal lastPut;    // by the player's last action in this round
    Decimal committed;  // in the whole hand, with the ante and `bet`
    bool folded = false;
    // The round's bet when the player last acted.
    std::optional<Decimal> actedAt;

    bool IsAllIn() const { return !folded && stack == 0; }
    bool CanAct() const { return !folded && stack > 0; }
  };

  struct Pot {
    Decimal amount;
    // Seats, from the first after the button.
    std::vector<int> contenders;
    // Once settled: each winning seat with its share.
    std::vector<std::pair<int, Decimal>> winners;
  };

  // A shuffled deck that begins with the named cards ("AhKd..."). Each player takes two cards in a row, from the lowest
  // seat up; then come the five of the board.
  static std::vector<uint8_t> Deck(Random& random, std::string_view stacked = {});

  // Takes the antes and blinds and deals. `players` are two or more seats with chips, in rising order, among them
  // `button`.
  HoldemHand(std::vector<Player> players, int button, Stakes stakes, const std::vector<uint8_t>& deck);

  const std::vector<Player>& Players() const { return m_players; }
  // Null for a seat that was not dealt in.
  const Player* At(int seat) const;
  int Button() const { return m_button; }
  int SmallBlindSeat() const { return m_smallBlindSeat; }
  int BigBlindSeat() const { return m_bigBlindSeat; }
  Street CurrentStreet() const { return m_street; }
  // The cards that are down.
  std::vector<uint8_t> Board() const;
  // Every chip put in, this round's bets and what is `Uncalled` among them: the pot is what it was until the pots are
  // paid.
  Decimal TotalPot() const;
  // Once nobody is left to act, what one player put in beyond all the others: no one can win it, and it goes back to
  // that player with the pots, as a last pot of that player alone. What a player who folded had put in stays in them.
  Decimal Uncalled() const;
  int Contenders() const;

  // Nothing once the round's betting is over.
  std::optional<int> ToAct() const { return m_toAct; }
  // What everyone has to match in this round.
  Decimal CurrentBet() const { return m_currentBet; }
  // These four are about the player to act. A call never costs more than the stack.
  Decimal ToCall() const;
  // False when a call takes all the chips, nobody is left to answer, or only short all-ins came since the last action.
  bool CanRaise() const;
  // As totals for the round.
  Decimal MinRaiseTo() const;
  Decimal MaxRaiseTo() const;

  // Also out of turn, for a player who leaves. The last contender cannot fold.
  void Fold(int seat);
  void CheckOrCall();
  // False, changing nothing, outside the range.
  bool RaiseTo(Decimal total);

  // No street is left to deal, or no one to contest the pot.
  bool IsOver() const { return Contenders() == 1 || (!m_toAct && m_street == Street::River); }
  // The round is over and at most one player has chips left, so the cards can be turned up.
  bool IsRunOut() const;
  // Who would act first on the next street.
  std::optional<int> FirstOfNextStreet() const;
  void NextStreet();

  // The main pot, then the side pots. A bet that nobody matched is a last pot with one contender.
  std::vector<Pot> Pots() const;
  // Pays the pots into the stacks of a hand that is over.
  std::vector<Pot> Settle();
  // As `CardSet` gives it, with the board so far.
  int64_t ValueOf(int seat) const;

 private:
  Player& Mutable(int seat) { return const_cast<Player&>(*At(seat)); }
  // Everyone, clockwise, ending with `seat`.
  std::vector<const Player*> After(int seat) const;
  int PlayersWithChips() const;
  void Put(Player& player, Decimal amount);
  void PassTurn(int from);

  std::vector<Player> m_players;
  int m_button, m_smallBlindSeat, m_bigBlindSeat;
  Stakes m_stakes;
  std::vector<uint8_t> m_board;
  Street m_street = Street::PreFlop;
  std::optional<int> m_toAct;
  Decimal m_currentBet, m_lastRaise;
};

}  // namespace quellin
