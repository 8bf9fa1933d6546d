#pragma once

#include <optional>

#include "net/socket/packets/client.h"
#include "net/socket/packets/holdem.h"

namespace quellin {

// What the player may put in at a hold'em table, and the one action at a time that goes to the dealer. It needs no
// scene: the canvas gives it the table and the player's stack, shows its amounts and sends the packets it returns.
//
// An action blocks the next until the dealer's answer has been shown (`Answered`) or the hand is over (`Result`);
// a return to the table unblocks it too, since an action lost with the connection has no answer coming.
class HoldemBetting {
 public:
  static constexpr int SET_FREEGAME_COUNT = 3;
  // Counts the dealer's actions. An all-in call asked for in one turn is void in any other.
  using TurnTicket = int;

  // A new street, a result or a return: the smallest raise is the big blind again.
  void BetValueClear(Decimal minBetValue);
  // Reads an action into the amounts and then writes it into `info`, whose values must be those from before it.
  // False, with nothing changed, when the action names no seated player.
  bool Apply(const HOLDEM_BETTING& cmd, INFO& info, int mySeat);
  // The amounts of the player's turn, from the pot and the player's stack.
  void Recompute(Decimal pot, Decimal myChips);
  // The action in flight has been answered and shown.
  void Answered() { isBettingWait = false; }
  void Result();
  // Back at the table mid-hand.
  void Rejoin(const INFO& info);
  // And holding cards: the amounts from the table as it stands.
  void RestoreAmounts(const INFO& info, int mySeat, Decimal myChips);

  bool IsMyTurn(int mySeat) const { return mySeat >= 0 && nextBettingIndex == mySeat; }
  // Where a bet or raise starts: with nothing to call, the big blind.
  Decimal Minimum(bool isCheckBet, Decimal minBetValue) const { return isCheckBet ? minBetValue : m_startRaiseChips; }
  // The quick amounts: never under the minimum, and above it never over the stack.
  Decimal MinPreset(Decimal minimum, Decimal myChips) const { return std::min(minimum, myChips); }
  Decimal PotPreset(Decimal multiple, Decimal minimum, Decimal myChips) const;
  Decimal BlindPreset(Decimal multiple, const INFO& info, Decimal minimum, Decimal myChips) const;
  // The stack cut to whole chips.
  static Decimal AllInAmount(Decimal myChips, Decimal chipUnit);
  // Whether a raise can be offered: the stack goes past the call, reaches the raise, and someone is left who could
  // answer it. Where the call takes the whole stack there is nothing left to raise with: the call is the all-in.
  bool CanRaise(const INFO& info, Decimal myChips) const;
  bool StackPassesTheCall(Decimal myChips) const { return nextIndexNeedCallValue < myChips; }

  // The actions: each gives the packet to send, or nothing when it is refused. Folding needs no turn, so that a
  // reserved fold can go as soon as the turn is seen.
  std::optional<HOLDEMBETTINGCMD> Fold(bool isReserved);
  std::optional<HOLDEMBETTINGCMD> Check(bool isReserved, int mySeat);
  // Nothing when the call would take every chip: that is an all-in, which `AllInCall` sends once confirmed.
  std::optional<HOLDEMBETTINGCMD> Call(bool isReserved, int mySeat, Decimal availableChips);
  bool CallTakesAll(Decimal availableChips) const { return callBettingChips >= availableChips; }
  TurnTicket Ticket() const { return m_turn; }
  std::optional<HOLDEMBETTINGCMD> AllInCall(TurnTicket openedIn, int mySeat);
  std::optional<HOLDEMBETTINGCMD> AllIn(int mySeat, Decimal amount);
  std::optional<HOLDEMBETTINGCMD> ChipBet(User::BETSTATE state, Decimal amount, bool isReserved, int mySeat);
  // The turn's time ran out: a check where folding is blocked, else a fold. Sent while nothing is in flight, and then
  // in flight itself, so that a press as the clock ends does not answer the same turn twice.
  std::optional<HOLDEMBETTINGCMD> TimeOut(bool isFoldBlock);

  // The least that the player can put in to raise: what is owed and a raise as large as the round's largest, or the
  // whole stack where that is less.
  Decimal startRaiseChips() const { return m_startRaiseChips; }
  void SetStartRaiseChips(Decimal value) { m_startRaiseChips = value; }

  Decimal callBettingChips, potBettingChips;
  int nextBettingIndex = -1;
  bool isCanBettingCancel = true;
  User::BETSTATE currentBet = User::BETSTATE::RAISE;
  Decimal currentBetValue = 1, nextIndexNeedCallValue, thisTurnBetValue;
  bool isBettingWait = false;
  int freeGameCount = SET_FREEGAME_COUNT;

 private:
  HOLDEMBETTINGCMD Send(User::BETSTATE state, bool isReserved, Decimal coin, int cardOpenType = -1);

  Decimal m_startRaiseChips;
  TurnTicket m_turn = 0;
};

}  // namespace quellin
