#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "practice/holdem/bot.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// Seats 0, 2, 4... with the button on seat 0, and blinds of 5 and 10.
HoldemHand Deal(std::vector<int> stacks, std::string_view cards = {}) {
  Random random(1);
  std::vector<HoldemHand::Player> players;
  for (const int stack : stacks) players.push_back({static_cast<int>(players.size()) * 2, stack});
  return {players, 0, {5, 10, 0}, HoldemHand::Deck(random, cards)};
}

std::vector<Decimal> Stacks(const HoldemHand& hand) {
  std::vector<Decimal> stacks;
  for (const HoldemHand::Player& player : hand.Players()) stacks.push_back(player.stack);
  return stacks;
}

TEST(HoldemHandTest, HeadsUpTheButtonActsFirstThenLastAndTheBigBlindHasItsOption) {
  HoldemHand hand = Deal({100, 100});
  EXPECT_EQ(hand.ToAct(), 0);
  hand.CheckOrCall();
  EXPECT_EQ(hand.ToAct(), 2);
  hand.CheckOrCall();
  EXPECT_EQ(hand.ToAct(), std::nullopt);
  hand.NextStreet();
  EXPECT_EQ(hand.ToAct(), 2);
}

TEST(HoldemHandTest, ARaiseMatchesTheLastAndAShortAllInReopensNothing) {
  HoldemHand hand = Deal({500, 45, 500});
  EXPECT_FALSE(hand.RaiseTo(19));
  EXPECT_TRUE(hand.RaiseTo(30));
  EXPECT_TRUE(hand.RaiseTo(45));
  EXPECT_EQ(hand.MinRaiseTo(), 65);
  hand.CheckOrCall();
  EXPECT_EQ(hand.ToCall(), 15);
  EXPECT_FALSE(hand.CanRaise());
}

TEST(HoldemHandTest, SidePotsAreWonApartAndTheOddChipGoesLeftOfTheButton) {
  HoldemHand hand = Deal({200, 51, 101, 21}, "KcQdKhQs7c2dAcAdKs9h8c4d3h");
  ASSERT_TRUE(hand.RaiseTo(21) && hand.RaiseTo(200));
  hand.CheckOrCall();
  hand.CheckOrCall();
  EXPECT_TRUE(hand.IsRunOut());
  while (!hand.IsOver()) hand.NextStreet();
  EXPECT_EQ(hand.Settle().size(), 4u);
  EXPECT_THAT(Stacks(hand), ElementsAre(45 + 100 + 99, 45, 0, 84));

  hand = Deal({100, 100, 100}, "KcQd7c2dKhQsKs9h8c4d3h");
  hand.CheckOrCall();
  hand.Fold(2);
  while (!hand.IsOver()) hand.ToAct() ? hand.CheckOrCall() : hand.NextStreet();
  hand.Settle();
  EXPECT_THAT(Stacks(hand), ElementsAre(102, 95, 103));
}

// The pot that the table tells holds every chip put in: a bet that no one matched is its owner's once nobody is left
// to act, and it comes back with the pots, as a pot of its own.
TEST(HoldemHandTest, TheBetThatNobodyCanMatchStaysInThePotUntilThePotsArePaid) {
  // Seat 0, the button, goes all in for 400 against the big blind's 100.
  HoldemHand hand = Deal({400, 100}, "2c3dAhAs7c8d9hJsQs");
  ASSERT_TRUE(hand.RaiseTo(400));
  EXPECT_EQ(hand.TotalPot(), 410) << "the big blind can still call";
  hand.CheckOrCall();
  EXPECT_EQ(hand.Uncalled(), 300);
  EXPECT_EQ(hand.TotalPot(), 500);
  while (!hand.IsOver()) hand.NextStreet();
  EXPECT_EQ(hand.TotalPot(), 500) << "the run-out starts every street's bets afresh";
  hand.Settle();
  EXPECT_THAT(Stacks(hand), ElementsAre(300, 200));

  // Everyone folds to a raise: the raise's unmatched part is in the pot till the end.
  hand = Deal({100, 100, 100});
  ASSERT_TRUE(hand.RaiseTo(30));
  hand.Fold(2);
  hand.Fold(4);
  EXPECT_EQ(hand.Uncalled(), 20);
  EXPECT_EQ(hand.TotalPot(), 45);

  // A player who raised and then left gave the chips up: they stay in the pot.
  hand = Deal({100, 100, 100});
  ASSERT_TRUE(hand.RaiseTo(50));
  hand.Fold(0);
  hand.Fold(2);
  EXPECT_EQ(hand.Uncalled(), 0);
  EXPECT_EQ(hand.TotalPot(), 65);
}

TEST(HoldemHandTest, BotsMoveLegallyAndNoChipIsMadeOrLost) {
  Random random(3);
  int flops = 0, showdowns = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<HoldemHand::Player> players(random.Range(2, 10));
    Decimal chips;
    for (int seat = 0; HoldemHand::Player & player : players)
      chips += (player = {seat++, Decimal(random.Range(1, 4000)) / 4}).stack;
    HoldemHand hand(players, 1, {5, 10, round % 2}, HoldemHand::Deck(random));
    while (!hand.IsOver()) {
      if (random.Range(0, 40) == 0) {
        hand.Fold(random.Range(0, 9));
      } else if (!hand.ToAct()) {
        hand.NextStreet();
      } else if (const auto move = HoldemBot(random).Decide(hand, 1, random);
                 move.kind == HoldemBot::Move::Kind::Raise) {
        ASSERT_TRUE(hand.RaiseTo(move.raiseTo));
      } else {
        move.kind == HoldemBot::Move::Kind::Fold ? hand.Fold(*hand.ToAct()) : hand.CheckOrCall();
      }
    }
    flops += hand.CurrentStreet() != HoldemHand::Street::PreFlop;
    showdowns += hand.Contenders() > 1;
    hand.Settle();
    for (const Decimal stack : Stacks(hand)) chips -= stack;
    ASSERT_EQ(chips, 0);
  }
  EXPECT_GT(flops, 120);
  EXPECT_GT(showdowns, 50);
}

}  // namespace
}  // namespace quellin
