/*
 * Checks the betting rules of one player's client without any scene: what there is to call, the
 * smallest raise, the quick amounts, and which presses may be sent. The fixture seats three
 * players, and Act plays the dealer by sending an action through Apply, Answered and Recompute in
 * that order. A press returns a command to send, or nothing when it is refused. Two pieces of
 * state decide most refusals: whose turn it is, and whether an earlier command still waits for its
 * answer.
 */
#include "tables/holdem/canvas/holdem_betting.h"

#include <functional>

#include <gtest/gtest.h>

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;

constexpr int kMe = 4, kLeft = 3, kRight = 5;

// Three players at blinds 1/2 before the flop: the player on 4 has posted the big blind of 2, 3 the small blind.
class HoldemBettingTest : public testing::Test {
 protected:
  HoldemBettingTest() {
    info.state = INFO::STATE::PREFLOP;
    info.BigBlind = 2;
    info.userList.resize(9);
    // Stack and posted blind add up to 100 for each seat: 99 + 1, 98 + 2 and 100 + 0. The stake of
    // 3 below is the two blinds together.
    Seat(kLeft, 99, 1);
    Seat(kMe, 98, 2);
    Seat(kRight, 100, 0);
    info.nowBetting = Chips(2);
    info.stake = Chips(3);
    betting.BetValueClear(2);
  }

  void Seat(int seat, Decimal coin, Decimal bet) {
    User& user = info.userList[seat].emplace();
    user.state = User::STATE::GAME;
    user.coin = Chips(coin);
    user.nowTurnBet = Chips(bet);
  }

  // `seat` puts `coin` in, making its round's bet `nowBetting`; then it is `next`'s turn.
  void Act(int seat, BETSTATE state, Decimal coin, Decimal nowBetting, int next) {
    // This refers into the table that Apply changes, so the command's totals are worked out from
    // it beforehand. Only `coin` is the amount added; the bet, stack and stake are given as they
    // stand after the action.
    const User& user = *info.userList[seat];
    HOLDEM_BETTING cmd;
    cmd.index = seat;
    cmd.nextIndex = next;
    cmd.betState = cmd.userBetState = state;
    cmd.coin = Chips(coin);
    cmd.nowBetting = Chips(std::max(nowBetting, info.nowBetting.Total));
    cmd.stake = Chips(info.stake.Total + coin);
    cmd.userNowTurnBet = Chips(user.nowTurnBet.Total + coin);
    cmd.userCoin = Chips(user.coin.Total - coin);
    // ASSERT_TRUE returns from the function it stands in, so Act has to stay void.
    ASSERT_TRUE(betting.Apply(cmd, info, kMe));
    betting.Answered();
    // Comes last because it takes the stake and the player's stack as Apply has just left them.
    betting.Recompute(info.stake.Total, info.userList[kMe]->coin.Total);
  }

  INFO info;
  HoldemBetting betting;
};

TEST_F(HoldemBettingTest, TheSmallestRaiseIsTheLargestOfTheRoundAndANewStreetResetsIt) {
  Act(kRight, BETSTATE::RAISE, 6, 6, kLeft);  // from 2 to 6: four over the bet to match
  EXPECT_EQ(betting.currentBetValue, 4);
  EXPECT_EQ(info.userList[kRight]->nowTurnBet.Total, 6) << "the table takes the action";
  EXPECT_EQ(info.stake.Total, 9);
  Act(kLeft, BETSTATE::RAISE, 8, 9, kMe);  // from 6 to 9: only three over
  EXPECT_EQ(betting.currentBetValue, 4) << "a smaller raise does not lower it";
  // The player has 2 in against a bet of 9, so 7 to call. The smallest raise adds the round's
  // largest raise to that, 7 + 4 = 11, and the pot is 3 + 6 + 8 = 17.
  EXPECT_EQ(betting.nextIndexNeedCallValue, 7);
  EXPECT_EQ(betting.callBettingChips, 7);
  EXPECT_EQ(betting.startRaiseChips(), 11);
  EXPECT_EQ(betting.potBettingChips, 17);

  betting.BetValueClear(2);
  EXPECT_EQ(betting.currentBetValue, 2);
  EXPECT_EQ(betting.nextIndexNeedCallValue, 0);
}

TEST_F(HoldemBettingTest, BeforeTheFlopACallIsToTheBigBlindAndNeverMoreThanTheStack) {
  info.nowBetting = Chips(1);
  info.userList[kMe]->nowTurnBet = Chips(0);
  Act(kRight, BETSTATE::CALL, 1, 1, kMe);
  EXPECT_EQ(betting.nextIndexNeedCallValue, 2) << "a short blind still asks for the big blind";

  info.userList[kMe]->coin = Chips(5);
  // The seat had 1 in, so 20 more makes 21. The player, with nothing in, would owe 21, but the
  // call and the smallest raise both stop at the stack of 5.
  Act(kLeft, BETSTATE::RAISE, 20, 21, kMe);
  EXPECT_EQ(betting.callBettingChips, 5);
  EXPECT_EQ(betting.startRaiseChips(), 5);
}

TEST_F(HoldemBettingTest, AnActionOfNobodyChangesNothing) {
  HOLDEM_BETTING cmd;
  // Seat 7 exists but is empty, while 12 is past the nine seats. The next seat given is a real
  // one, so the last check shows that a refused action does not pass the turn on either.
  cmd.index = 7;
  cmd.nextIndex = kMe;
  EXPECT_FALSE(betting.Apply(cmd, info, kMe));
  cmd.index = 12;
  EXPECT_FALSE(betting.Apply(cmd, info, kMe));
  EXPECT_EQ(betting.nextBettingIndex, -1);
}

TEST_F(HoldemBettingTest, EachActionGoesOnceUntilTheDealerHasAnsweredIt) {
  Act(kRight, BETSTATE::CALL, 2, 2, kMe);
  const Decimal chips = 98;
  struct Case {
    const char* name;
    std::function<std::optional<HOLDEMBETTINGCMD>()> press;
    BETSTATE sent;
    Decimal coin;
  };
  const Case cases[] = {
      {"fold", [&] { return betting.Fold(false); }, BETSTATE::DIE, 0},
      {"check", [&] { return betting.Check(false, kMe); }, BETSTATE::CHECK, 0},
      {"call", [&] { return betting.Call(false, kMe, chips); }, BETSTATE::CALL, 0},
      {"raise", [&] { return betting.ChipBet(BETSTATE::RAISE, 6, false, kMe); }, BETSTATE::RAISE, 6},
      {"all-in", [&] { return betting.AllIn(kMe, chips); }, BETSTATE::MAX, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees the block left by the case before, since each case ends with its command still
    // unanswered.
    betting.Answered();
    const std::optional<HOLDEMBETTINGCMD> first = c.press();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->betState, c.sent);
    EXPECT_EQ(first->coin.Total, c.coin);
    EXPECT_EQ(first->CardOpenType, c.sent == BETSTATE::DIE ? 0 : -1) << "a fold asks for the cards to be shown";
    EXPECT_TRUE(betting.isBettingWait);
    EXPECT_FALSE(c.press()) << "a second press while the first is in flight";
  }
  // The all-in of the last case is still in flight, so even a ticket of the current turn is
  // refused.
  EXPECT_FALSE(betting.AllInCall(betting.Ticket(), kMe));
}

TEST_F(HoldemBettingTest, OnlyAFoldGoesOutsideTheTurnAndACheckNeedsNothingToCall) {
  Act(kMe, BETSTATE::CALL, 0, 2, kRight);
  EXPECT_FALSE(betting.Check(false, kMe));
  EXPECT_FALSE(betting.Call(false, kMe, 98));
  EXPECT_FALSE(betting.ChipBet(BETSTATE::RAISE, 6, false, kMe));
  EXPECT_FALSE(betting.AllIn(kMe, 98));
  EXPECT_FALSE(betting.Check(false, -1)) << "an observer has no turn";

  Act(kRight, BETSTATE::RAISE, 6, 6, kMe);
  EXPECT_FALSE(betting.Check(false, kMe)) << "four to call";
  const std::optional<HOLDEMBETTINGCMD> reserved = betting.Fold(true);
  ASSERT_TRUE(reserved);
  EXPECT_TRUE(reserved->isReservedBet);
}

TEST_F(HoldemBettingTest, ACallOfEveryChipIsAnAllInThatCountsOnlyInTheTurnItWasAskedIn) {
  info.userList[kMe]->coin = Chips(10);
  // The bet of 12 less the 2 already posted leaves 10 to call, exactly the stack. Such a call has
  // to go through AllInCall with the ticket of the turn in which it was asked.
  Act(kRight, BETSTATE::RAISE, 12, 12, kMe);
  ASSERT_TRUE(betting.CallTakesAll(10));
  EXPECT_FALSE(betting.Call(false, kMe, 10)) << "not a call: an all-in";

  // The confirmation is still open when the time runs out and the dealer folds the player.
  const HoldemBetting::TurnTicket asked = betting.Ticket();
  Act(kMe, BETSTATE::DIE, 0, 12, kLeft);
  EXPECT_FALSE(betting.AllInCall(asked, kMe));
  info.nextIndex = kMe;  // or the connection goes, and the player is back on the same turn
  // The turn is back on the same seat, yet the old ticket stays void: a ticket stands for one
  // turn, not for a seat.
  betting.Rejoin(info);
  EXPECT_FALSE(betting.AllInCall(asked, kMe)) << "the confirmation of a turn that is over";

  const std::optional<HOLDEMBETTINGCMD> allIn = betting.AllInCall(betting.Ticket(), kMe);
  ASSERT_TRUE(allIn);
  EXPECT_EQ(allIn->betState, BETSTATE::MAX);
  EXPECT_EQ(allIn->coin.Total, 10) << "the call amount, which is the stack";
  EXPECT_FALSE(betting.AllInCall(betting.Ticket(), kMe));
}

TEST_F(HoldemBettingTest, AReturnToTheTableUnblocksAnActionLostWithTheConnection) {
  Act(kRight, BETSTATE::CALL, 2, 2, kMe);
  ASSERT_TRUE(betting.Fold(false));
  info.nextIndex = kMe;
  // The fold above got no answer, so its block would otherwise hold. Rejoin takes up the turn from
  // the table state, and RestoreAmounts works out the call again: the bet of 2 less the 2 already
  // in is 0.
  betting.Rejoin(info);
  betting.RestoreAmounts(info, kMe, 98);
  EXPECT_FALSE(betting.isBettingWait);
  EXPECT_EQ(betting.nextIndexNeedCallValue, 0);
  EXPECT_TRUE(betting.Check(false, kMe));
  betting.Result();
  EXPECT_FALSE(betting.isBettingWait) << "and so does the end of the hand";
  EXPECT_EQ(betting.potBettingChips, 0);
}

TEST_F(HoldemBettingTest, QuickAmountsStayBetweenTheMinimumAndTheStack) {
  Act(kRight, BETSTATE::RAISE, 6, 6, kMe);  // pot 9, minimum raise 8
  const Decimal minimum = betting.Minimum(false, 2);
  EXPECT_EQ(minimum, 8);
  EXPECT_EQ(betting.Minimum(true, 2), 2) << "with nothing to call, a bet starts at the big blind";
  struct Case {
    Decimal multiple, stack, pot, blinds;
  };
  // With a pot of 9 and a big blind of 2, a multiple of 2 asks for 18 of the pot or 4 in blinds,
  // and the 4 is lifted to the minimum of 8. A stack of 12 cuts the 18 to 12. In the last case the
  // stack of 5 is below the minimum, and both presets give the minimum; MinPreset gives the stack
  // instead.
  for (const Case& c :
       {Case{0.333333_dec, 98, 8, 8}, Case{2, 98, 18, 8}, Case{2, 12, 12, 8}, Case{10, 15, 15, 15}, Case{1, 5, 8, 8}}) {
    SCOPED_TRACE(c.multiple.ToString() + " " + c.stack.ToString());
    EXPECT_EQ(betting.PotPreset(c.multiple, minimum, c.stack), c.pot);
    EXPECT_EQ(betting.BlindPreset(c.multiple, info, minimum, c.stack), c.blinds);
  }
  EXPECT_EQ(betting.MinPreset(minimum, 5), 5);
  // An all-in is rounded down to whole chips of the smallest size, so 10.37 in chips of 0.1
  // becomes 10.3.
  EXPECT_EQ(HoldemBetting::AllInAmount(10.37_dec, 0.1_dec), 10.3_dec);
  EXPECT_EQ(HoldemBetting::AllInAmount(10, 1), 10);
}

TEST_F(HoldemBettingTest, NoRaiseIsOfferedWhenEveryoneElseIsAllIn) {
  // Short of the player's stack, so that a raise past their call would be there to make.
  Seat(kRight, 50, 0);
  Seat(kLeft, 49, 1);
  Act(kRight, BETSTATE::ALLIN, 50, 50, kLeft);
  Act(kLeft, BETSTATE::ALLIN, 49, 50, kMe);
  EXPECT_FALSE(betting.CanRaise(info, 98));
  // Set directly rather than through Act, so the amounts stay as they were and only this seat's
  // state can change the answer.
  info.userList[kLeft]->betState = BETSTATE::CALL;
  EXPECT_TRUE(betting.CanRaise(info, 98)) << "one is left to answer";
}

// With 98 behind the big blind of 2: a raise to 60 leaves chips past the call, a raise to 100 or more takes them all,
// and the call is then the whole stack with nothing left to raise with.
TEST_F(HoldemBettingTest, NoRaiseIsOfferedWhereTheCallTakesTheWholeStack) {
  Seat(kRight, 200, 0);
  Seat(kLeft, 200, 1);
  struct Case {
    int seat;
    Decimal to;
    bool canRaise;
  };
  for (const Case& c : {Case{kRight, 60, true}, Case{kLeft, 100, false}, Case{kRight, 150, false}}) {
    // `to` is the seat's whole bet, so what it already has in is taken off: 60 - 0, 100 - 1, then
    // 150 - 60. The cases build on each other and must keep their order. The player's 2 leaves 58,
    // 98 and 148 to call against a stack of 98.
    Act(c.seat, BETSTATE::RAISE, c.to - info.userList[c.seat]->nowTurnBet.Total, c.to, kMe);
    EXPECT_EQ(betting.CanRaise(info, 98), c.canRaise) << "raised to " << c.to.ToString();
  }
}

TEST_F(HoldemBettingTest, ATimeOutChecksWhereFoldingIsBlockedAndCountsDown) {
  std::optional<HOLDEMBETTINGCMD> sent = betting.TimeOut(true);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->betState, BETSTATE::CHECK);
  betting.Answered();
  sent = betting.TimeOut(false);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->betState, BETSTATE::DIE);
  // Each time-out takes one off the count: 3, 2, 1. The player's own fold below sets it back to 3,
  // and a time-out that sends nothing because an action is in flight still lowers it.
  EXPECT_EQ(betting.freeGameCount, 1);
  Act(kRight, BETSTATE::CALL, 2, 2, kMe);
  ASSERT_TRUE(betting.Fold(false));
  EXPECT_EQ(betting.freeGameCount, 3) << "the player's own action";
  EXPECT_FALSE(betting.TimeOut(false)) << "nothing while an action is in flight";
  EXPECT_EQ(betting.freeGameCount, 2);
}

// The clock runs out as the player presses: the dealer takes one answer to a turn, so the press goes nowhere.
TEST_F(HoldemBettingTest, ATimeOutIsTheTurnsOneActionAndAPressAfterItSendsNothing) {
  info.userList[kMe]->coin = Chips(10);
  Act(kRight, BETSTATE::RAISE, 12, 12, kMe);
  const HoldemBetting::TurnTicket asked = betting.Ticket();  // an all-in call waiting for its confirmation
  ASSERT_TRUE(betting.TimeOut(false));
  EXPECT_FALSE(betting.ChipBet(BETSTATE::RAISE, 8, false, kMe));
  EXPECT_FALSE(betting.AllIn(kMe, 10));
  EXPECT_FALSE(betting.AllInCall(asked, kMe));
  EXPECT_FALSE(betting.Fold(false));

  // Act also answers the command in flight, so the refusals after it come from the turn having
  // passed to another seat, not from the block.
  Act(kMe, BETSTATE::DIE, 0, 12, kLeft);  // the fold comes back, and the turn is another's
  EXPECT_FALSE(betting.isBettingWait);
  EXPECT_FALSE(betting.ChipBet(BETSTATE::RAISE, 8, false, kMe)) << "nor is a raise held for a later turn";
  EXPECT_FALSE(betting.AllInCall(asked, kMe));
}

}  // namespace
}  // namespace quellin
