#include <algorithm>

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "data/csv/coin_script.h"
#include "data/csv/script.h"
#include "data/lang.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tests/journeys/holdem_hand.h"

namespace quellin::journeys {

// Three players all in before the flop, each with a stack of their own: the short stack of 40 with eights, a bot of
// 100 with kings, and the player with 200 and ace-deuce. The board gives the eights a set on the flop and a full house
// on the river; the kings keep their pair and take the side pot with two pair.
class SidePot : public HoldemHand {
 protected:
  static constexpr int kKings = 0, kEights = 2;

  // What the screen shows of the run-out after each of the dealer's steps.
  struct Step {
    size_t board;        // cards of the board dealt
    std::string leader;  // the hand named on the showdown's panel, the leader's
    std::string eights;  // the hand named in the eights' column of the overlay
  };

  practice::HoldemTable& AllInThreeWays() {
    m_account = ArriveHome();
    m_before = Money();
    const auto [entry, table] = EmptyTableOfTheList();
    table.SeatBot(kKings, 100);
    table.SeatBot(kEights, 40);
    // Dealt by seat, two each, then the board.
    table.StackDeck("KsKhAc2c8d8h4d8s6d7s4h");
    BuyInAtTheMost(entry);
    WaitForGone(WordsWith("Pick the view"));
    WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
    RunFor(0.5s);
    Press(Key::A);
    Tap(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the hands' overlay", [&] { return IsHighlightOpen(); }, 60s);
    return table;
  }

  // The ledger's balance of the wallet's coin with its sub coin, which a buy-in spends first.
  Decimal Money() {
    const int coin = Master()->GetWalletKind();
    const int subCoin = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
    return Servers().ledger.Balance(m_account.id, coin) + Servers().ledger.Balance(m_account.id, subCoin);
  }

  static size_t Dealt() { return 5 - std::ranges::count(Table()->dealerCard, 0); }

  static std::string Nickname(int serverSeat) {
    return Table()->GetUser(Table()->GetRotate(serverSeat))->userInfo->nickname;
  }

  static std::string Named(const char* key) { return Lang::GET_UI(key); }

  std::string EightsColumn() const {
    for (const Ref<HighlightShowdownPlayerItem>& row : Canvas()->highlightShowdown()->Rows()) {
      if (row->Object()->IsActive() && row->PlayerIndex() == Table()->GetRotate(kEights)) return row->HandNameText();
    }
    return {};
  }

  Decimal m_before;
};

// Each street of the run-out comes out in full before any outcome, the showdown's panel names the leader's hand as
// the board stands, and the outcome names the winner of the main pot with the hand that the whole board gives it.
TEST_F(SidePot, a_three_way_all_in_with_a_side_pot_runs_the_board_out_before_its_outcome) {
  SetScreenSize({1920, 1080});
  practice::HoldemTable& table = AllInThreeWays();
  const int me = Table()->GetRotate(kBesideTheBot);
  ASSERT_EQ(table.Hand()->Pots().size(), 3u) << "a main pot, a side pot and the player's chips that nobody matched";
  const Ref<HoldemShowdownPanel> panel = Canvas()->ShowdownPanel();

  const std::vector<Step> expected = {
      {0, Named("HOLDEM_HAND_ONE"), Named("HOLDEM_HAND_ONE")},
      {3, Named("HOLDEM_HAND_THREE"), Named("HOLDEM_HAND_THREE")},
      {4, Named("HOLDEM_HAND_THREE"), Named("HOLDEM_HAND_THREE")},
      {5, Named("HOLDEM_HAND_FULL"), Named("HOLDEM_HAND_FULL")},
  };
  size_t acknowledged = 0;
  bool isOutcomeEarly = false;
  for (size_t step = 0; step < expected.size(); ++step) {
    SCOPED_TRACE(fmt::format("after {} cards of the board", expected[step].board));
    // The client acknowledges the showdown, then each street, once it has shown it.
    WaitUntil(
        "the step shown",
        [&] {
          isOutcomeEarly |= GameData::Instance()->isGameResultPlaying;
          return Received("ANITURNCMD").size() > acknowledged;
        },
        60s);
    EXPECT_FALSE(isOutcomeEarly) << "an outcome before the board is out";
    acknowledged = Received("ANITURNCMD").size();
    EXPECT_EQ(Received("ANITURNCMD").back(), fmt::format(R"({{"aniTurn":{},"IsFast":false}})", 2 + step));
    EXPECT_EQ(Dealt(), expected[step].board);
    EXPECT_EQ(panel->HandNameText(), expected[step].leader);
    EXPECT_EQ(panel->WinnerNameText(), Nickname(expected[step].board == 0 ? kKings : kEights));
    EXPECT_EQ(EightsColumn(), expected[step].eights);
    RunFor(0.6s);  // the cards' flight onto the panel
    EXPECT_EQ(panel->PotText(), "240") << "the main pot and the side pot, without the chips that nobody matched";
    Screenshot(fmt::format("board-{}", expected[step].board));
  }

  WaitUntil("the outcome", [&] { return std::ranges::count(panel->WinningPlaces(), true) > 0; }, 60s);
  EXPECT_EQ(Dealt(), 5u);
  EXPECT_EQ(panel->HandNameText(), Named("HOLDEM_HAND_FULL"));
  EXPECT_EQ(panel->WinnerNameText(), Nickname(kEights)) << "the winner of the main pot";
  // The eights' full house: both eights in hand, the board's eight and its two fours.
  EXPECT_THAT(panel->WinningPlaces(), testing::ElementsAre(true, true, true, true, false, false, true));
  Screenshot("outcome");
  WaitUntil("the hand's end", [&] { return !table.Hand(); }, 60s);
  EXPECT_EQ(table.Stacks().at(kEights), 120) << "the main pot, three times 40";
  EXPECT_EQ(table.Stacks().at(kKings), 120) << "the side pot, twice 60";
  EXPECT_EQ(table.Stacks().at(kBesideTheBot), 100) << "the chips that the kings could not match";
  EXPECT_EQ(Table()->GetPlayer(me).As<HoldemPlayer>()->MyChips->_Chips().GetCoin(), 100);

  // Off the table, the ledger pays back what the player has left.
  WaitUntil("the result over", [] { return !GameData::Instance()->isGameResultPlaying; }, 60s);
  Leave("Go home", [] { return !Table(); });
  ExpectTheWalletAsTheLedger();
  EXPECT_EQ(Money(), m_before - 200 + 100);
}

}  // namespace quellin::journeys
