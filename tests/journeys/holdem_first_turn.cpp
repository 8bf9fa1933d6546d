#include "engine/base/clock.h"
#include "tests/journeys/holdem_hand.h"

namespace quellin::journeys {
namespace {

constexpr const char* kFold = "betting_bar(Clone)/Group/Actions/Fold";
constexpr const char* kCall = "betting_bar(Clone)/Group/Actions/Call";

// Sat down at an idle table beside one bot, the player comes after the table's last button and so, two-handed, has
// it and acts first in the very first hand. The turn's seat is named with the big blind, before the cards are dealt;
// the turn itself opens once they are down, and the bar lights with it, whatever of the sit-down is still settling.
TEST_F(HoldemHand, the_first_hand_after_sitting_down_can_open_with_the_players_turn) {
  SetScreenSize({1366, 768});
  m_account = ArriveHome();
  const auto [entry, table] = EmptyTableOfTheList();
  table.SeatBot(1, 200);
  BuyInAtTheMost(entry);
  ASSERT_EQ(table.Seats().at(0)->occupant.account, m_account.id) << "the player's seat is the button's";
  WaitUntil("the player's turn", [&] { return Table()->GetCurrentHoldemState() == HoldemState::MyTurn; }, 60s);
  EXPECT_EQ(table.HandsPlayed(), 1);
  EXPECT_TRUE(Bets().empty());
  const float opened = Time::Now();
  WaitUntil("the turn's buttons", [&] { return IsClickable(kFold) && IsClickable(kCall); }, 1s);
  EXPECT_LT(Time::Now() - opened, 0.5f) << "the turn's buttons lit late";
  EXPECT_EQ(Bar()->callValue(), 1) << "the small blind's call";
  Screenshot("first-turn");
  EXPECT_EQ(CallOrCheck(false), User::BETSTATE::CALL);
}

}  // namespace
}  // namespace quellin::journeys
