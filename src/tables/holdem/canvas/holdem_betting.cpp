/*
 * Turns the dealer's actions into what the player owes and may raise, and the player's presses
 * into packets. `Apply` measures an action against the old table record before overwriting it, and
 * `Recompute` then caps the call and the least raise by the stack. `isBettingWait` is shared by
 * all the actions: while it is set each of them returns nothing, until `Answered`, `Result` or
 * `Rejoin` clears it. `m_turn` moves on in `Apply`, `Result` and `Rejoin`, which makes older
 * tickets stale.
 */
#include "tables/holdem/canvas/holdem_betting.h"

#include <algorithm>

namespace quellin {

namespace {

using BETSTATE = User::BETSTATE;

// Null for a seat of -1, one past the list or an empty one, so callers need a single test.
const User* UserAt(const INFO& info, int seat) {
  if (seat < 0 || seat >= std::ssize(info.userList) || !info.userList[seat]) return nullptr;
  return &*info.userList[seat];
}

}  // namespace

void HoldemBetting::BetValueClear(Decimal minBetValue) {
  currentBetValue = minBetValue;
  nextIndexNeedCallValue = 0;
  thisTurnBetValue = 0;
}

bool HoldemBetting::Apply(const HOLDEM_BETTING& cmd, INFO& info, int mySeat) {
  if (!UserAt(info, cmd.index)) return false;
  User& actor = *info.userList[cmd.index];
  ++m_turn;
  thisTurnBetValue = cmd.coin.Total;
  nextBettingIndex = cmd.nextIndex;
  isCanBettingCancel = false;

  // How far this action went over the bet it had to match: the next raise must go at least as far.
  const Decimal raise = cmd.coin.Total - ((info.nowBetting.Total - info.Ante) - actor.nowTurnBet.Total);
  // With no ante, a bet of 200 to match and 100 already in, putting in 500 is a raise of 500 -
  // (200 - 100) = 400. A call gives 0 and a fold less, which the maximum ignores.
  currentBetValue = std::max(currentBetValue, raise);
  if (const User* me = UserAt(info, mySeat)) {
    // Before the flop the blinds may be short, but a call is always to the big blind.
    const bool shortBlind = info.state == INFO::STATE::PREFLOP && cmd.nowBetting.Total < info.BigBlind;
    // With a big blind of 200 and only 120 posted, a player with nothing in owes 200, not 120.
    const Decimal toMatch = shortBlind ? info.BigBlind : cmd.nowBetting.Total;
    nextIndexNeedCallValue = std::max(toMatch - me->nowTurnBet.Total, Decimal());
  }

  info.stake = cmd.stake;
  info.nowBetting = cmd.nowBetting;
  actor.betState = cmd.userBetState;
  actor.coin = cmd.userCoin;
  actor.nowTurnBet = cmd.userNowTurnBet;
  actor.totalBet = cmd.UserTotalBetContainTurnBet();
  return true;
}

void HoldemBetting::Recompute(Decimal pot, Decimal myChips) {
  potBettingChips = pot;
  // Owing 300 with a raise step of 400 makes 700; a stack of 500 caps that at 500, while the call
  // stays 300.
  m_startRaiseChips = std::min(nextIndexNeedCallValue + currentBetValue, myChips);
  callBettingChips = std::min(nextIndexNeedCallValue, myChips);
}

void HoldemBetting::Result() {
  // Voids an all-in question still open from the hand.
  ++m_turn;
  isBettingWait = false;
  potBettingChips = 0;
}

void HoldemBetting::Rejoin(const INFO& info) {
  ++m_turn;
  isBettingWait = false;
  nextBettingIndex = info.nextIndex;
}

// `currentBetValue` must be set before this: it is not restored here, yet `Recompute` adds it to
// what is owed.
void HoldemBetting::RestoreAmounts(const INFO& info, int mySeat, Decimal myChips) {
  const User* me = UserAt(info, mySeat);
  nextIndexNeedCallValue = std::max(info.nowBetting.Total - (me ? me->nowTurnBet.Total : Decimal()), Decimal());
  Recompute(info.stake.Total, myChips);
}

Decimal HoldemBetting::PotPreset(Decimal multiple, Decimal minimum, Decimal myChips) const {
  // The minimum is applied last and so wins over the stack: half of a 900 pot with 400 chips gives
  // 400, but 500 if that is the minimum.
  return std::max(std::min(potBettingChips * multiple, myChips), minimum);
}

Decimal HoldemBetting::BlindPreset(Decimal multiple, const INFO& info, Decimal minimum, Decimal myChips) const {
  // The ante is taken off first: 220 with an ante of 20, three times, is 600.
  return std::max(std::min((info.BigBlind - info.Ante) * multiple, myChips), minimum);
}

Decimal HoldemBetting::AllInAmount(Decimal myChips, Decimal chipUnit) {
  // 1234.56 in units of 0.1 gives 1234.5; without a positive unit the stack stays whole, which
  // also avoids a remainder by zero.
  return chipUnit > 0 ? myChips - myChips % chipUnit : myChips;
}

bool HoldemBetting::CanRaise(const INFO& info, Decimal myChips) const {
  int inHand = 0, allIn = 0;
  for (int seat = 0; seat < std::ssize(info.userList); ++seat) {
    inHand += info.IsPlayGameUserByIndex(seat);
    const User* user = UserAt(info, seat);
    allIn += user && (user->betState == BETSTATE::MAX || user->betState == BETSTATE::ALLIN);
  }
  // With three in the hand and two all in, 3 equals 2 + 1: nobody else could answer a raise.
  return StackPassesTheCall(myChips) && m_startRaiseChips <= myChips && inHand != allIn + 1;
}

HOLDEMBETTINGCMD HoldemBetting::Send(User::BETSTATE state, bool isReserved, Decimal coin, int cardOpenType) {
  isBettingWait = true;
  freeGameCount = SET_FREEGAME_COUNT;
  return {.betState = state, .isReservedBet = isReserved, .CardOpenType = cardOpenType, .coin = Chips(coin)};
}

std::optional<HOLDEMBETTINGCMD> HoldemBetting::Fold(bool isReserved) {
  if (isBettingWait) return std::nullopt;
  return Send(BETSTATE::DIE, isReserved, 0, 0);
}

std::optional<HOLDEMBETTINGCMD> HoldemBetting::Check(bool isReserved, int mySeat) {
  // Tests the uncapped debt, since `callBettingChips` is 0 for an empty stack even when a bet is
  // owed.
  if (isBettingWait || !IsMyTurn(mySeat) || nextIndexNeedCallValue != 0) return std::nullopt;
  return Send(BETSTATE::CHECK, isReserved, 0);
}

std::optional<HOLDEMBETTINGCMD> HoldemBetting::Call(bool isReserved, int mySeat, Decimal availableChips) {
  if (isBettingWait || !IsMyTurn(mySeat) || CallTakesAll(availableChips)) return std::nullopt;
  return Send(BETSTATE::CALL, isReserved, callBettingChips);
}

std::optional<HOLDEMBETTINGCMD> HoldemBetting::AllInCall(TurnTicket openedIn, int mySeat) {
  // The turn may have come round again while the question stood open, so being on turn is not
  // enough: the ticket must match too.
  if (openedIn != m_turn || isBettingWait || !IsMyTurn(mySeat)) return std::nullopt;
  return Send(BETSTATE::MAX, false, callBettingChips);
}

std::optional<HOLDEMBETTINGCMD> HoldemBetting::AllIn(int mySeat, Decimal amount) {
  if (isBettingWait || !IsMyTurn(mySeat)) return std::nullopt;
  isCanBettingCancel = false;
  return Send(BETSTATE::MAX, false, amount);
}

std::optional<HOLDEMBETTINGCMD> HoldemBetting::ChipBet(User::BETSTATE state, Decimal amount, bool isReserved,
                                                       int mySeat) {
  if (isBettingWait || !IsMyTurn(mySeat)) return std::nullopt;
  return Send(state, isReserved, amount);
}

std::optional<HOLDEMBETTINGCMD> HoldemBetting::TimeOut(bool isFoldBlock) {
  // Three time-outs with no action through `Send` between them bring this from 3 to 0.
  --freeGameCount;
  if (isBettingWait) return std::nullopt;
  // The turn's one action: a press that comes after it, as the clock ran out, would be a second answer to the turn.
  // Not counted as the player's own action, so the count of time-outs stays lowered.
  isBettingWait = true;
  return HOLDEMBETTINGCMD{.betState = isFoldBlock ? BETSTATE::CHECK : BETSTATE::DIE,
                          .CardOpenType = isFoldBlock ? -1 : 0};
}

}  // namespace quellin
