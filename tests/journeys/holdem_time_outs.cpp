#include <gmock/gmock.h>

#include "tests/journeys/holdem_hand.h"

namespace quellin::journeys {
namespace {

// A seated player who lets the turns run out: the table counts the turns in a row, not the hands.
class HoldemTimeOuts : public HoldemHand {
 protected:
  // Lets each own turn run out until `done`, and says how many turns that was. A turn counts once it is offered on
  // the bar.
  int LetTheTurnsRunOutUntil(const char* what, FunctionRef<bool()> done) {
    int turns = 0;
    bool isOffered = false;
    WaitUntil(
        what,
        [&] {
          const bool offered = IsMyTurnShown();
          turns += offered && !isOffered;
          isOffered = offered;
          return done();
        },
        900s);
    return turns;
  }
  bool IsLeft() const { return !Received("REMOVECMD").empty(); }
  // The bets the player sent, in order, as the servers read them.
  std::vector<User::BETSTATE> States() const {
    std::vector<User::BETSTATE> states;
    for (const HOLDEMBETTINGCMD& bet : Bets()) states.push_back(bet.betState);
    return states;
  }
  void ExpectToldAndPaidBack() {
    WaitFor(Words("\"You sat out several turns in a row, so you have left the table.\""), 60s);
    EXPECT_EQ(Received("REMOVECMD").size(), 1u);
    EXPECT_EQ(Booked("holdem buy-in"), 1);
    EXPECT_EQ(Booked("holdem cash-out"), 1);
    ExpectTheWalletAsTheLedger();
  }
};

// Three turns run out and the player stays; the fourth in a row, a fold by the clock each, sends the player away, with
// the seat's chips back in the wallet.
TEST_F(HoldemTimeOuts, the_fourth_turn_in_a_row_run_out_leaves_the_table) {
  SitDown();
  const int turns = LetTheTurnsRunOutUntil("the table to let the player go", [&] { return IsLeft(); });
  EXPECT_EQ(turns, 4);
  using enum User::BETSTATE;
  EXPECT_THAT(States(), testing::ElementsAre(DIE, DIE, DIE, DIE));
  for (const HOLDEMBETTINGCMD& bet : Bets()) EXPECT_FALSE(bet.isReservedBet);
  ExpectToldAndPaidBack();
}

// One action of the player's own, here a fold at the third turn, gives back the whole allowance: four more turns run
// out before the table is left.
TEST_F(HoldemTimeOuts, an_action_between_the_turns_run_out_starts_the_count_again) {
  SitDown();
  EXPECT_EQ(LetTheTurnsRunOutUntil("two turns run out", [&] { return Bets().size() == 2; }), 2);
  WaitUntil("the third turn", [&] { return IsMyTurnShown(); }, 240s);
  Tap("betting_bar(Clone)/Group/Actions/Fold");
  WaitUntil("the fold to go", [&] { return Bets().size() == 3; });
  EXPECT_EQ(LetTheTurnsRunOutUntil("the table to let the player go", [&] { return IsLeft(); }), 4);
  EXPECT_EQ(Bets().size(), 7u);
  ExpectToldAndPaidBack();
}

}  // namespace
}  // namespace quellin::journeys
