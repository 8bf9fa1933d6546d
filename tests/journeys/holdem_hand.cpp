#include "app/game_data.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "net/http/web_executer.h"
#include "net/socket/packets/client.h"
#include "practice/holdem/holdem_tables.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin {
namespace {

constexpr int kOwnScreenSeat = 4;

// From home to a nine-seat hold'em table, where the player sits at the server's seat 7 and plays whole hands.
class HoldemHand : public HoldemTableJourney {
 protected:
  static Ref<HoldemCanvas> Canvas() { return Table()->holdemCanvas(); }
  static Ref<TableGameBettingUI> Bar() { return Canvas()->tableGameBettingUI(); }
  // The bar offers the turn once the action before it has been shown, not when the packet names the player.
  bool IsMyTurnShown() const {
    return Table() && Table()->IsMyTurn() && Table()->GetCurrentHoldemState() == HoldemState::MyTurn &&
           IsClickable(Words("Fold"));
  }

  std::vector<HOLDEMBETTINGCMD> Bets() const {
    std::vector<HOLDEMBETTINGCMD> bets;
    for (const std::string& json : Received("HOLDEMBETTINGCMD")) bets.push_back(FromJson<HOLDEMBETTINGCMD>(json));
    return bets;
  }

  // Each shown stack against the dealer's.
  void ExpectStacksAsTheServerHas() {
    const std::vector<std::optional<Decimal>> stacks = m_table->Stacks();
    for (int seat = 0; seat < std::ssize(stacks); ++seat) {
      if (!stacks[seat]) continue;
      const Ref<HoldemPlayer> shown = Table()->GetPlayer(Table()->GetRotate(seat)).As<HoldemPlayer>();
      EXPECT_EQ(shown->MyChips->_Chips().GetCoin(), *stacks[seat]) << "server seat " << seat;
    }
  }

  practice::HoldemTable* m_table = nullptr;
};

TEST_F(HoldemHand, holdem_hand) {
  SetScreenSize({1280, 720});
  Debug::SetEnabledLog(true);  // as for a player who uploads the log
  // Two cards for each seat from the lowest up, the player's last, then the board: aces for the player, who makes
  // three of them on the flop.
  practice::HoldemTable& table = SitDown("7c2d8h3s9d4c6h2s5d3c9hKsKh8dAhAdAs7dQc2hJs");
  m_table = &table;
  EXPECT_EQ(Table()->PosIndex, kOwnScreenSeat);
  EXPECT_EQ(Table()->GetReverseRotate(Table()->PosIndex), kServerSeat);
  WaitUntil("the avatars", [] { return Table()->GetPlayer(0) && Table()->GetPlayer(0)->_Player(); }, 20s);
  Screenshot("seated");

  // The deal: two cards to every seat from the one after the button, and the player's own brought up.
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 40s);
  EXPECT_EQ(Table()->myCard0, 14) << "the ace of hearts";
  EXPECT_EQ(Table()->myCard1, 27) << "the ace of diamonds";
  Screenshot("dealt");

  // The player's turns of the hand: a call or a check first, then a raise by the slider, then checks and calls.
  const int hand = table.HandsPlayed();
  const Target bar("betting_bar(Clone)/Group/Actions");
  for (int turn = 0; table.HandsPlayed() == hand && turn < 8; ++turn) {
    WaitUntil("the player's turn or the hand's end", [&] { return !table.Hand() || IsMyTurnShown(); }, 120s);
    if (!table.Hand()) break;
    RunFor(0.5s);
    const size_t sent = Bets().size();
    if (turn == 1 && IsClickable(Target("betting_bar(Clone)/Group/ChipSlot/ChipPanel/SliderRow/Slider"))) {
      Drag("betting_bar(Clone)/Group/ChipSlot/ChipPanel/SliderRow/Slider/Track/Handle", {120, 0});
      const Decimal shown = Bar()->myBetValue();
      Screenshot("raise-by-slider");
      Click("betting_bar(Clone)/Group/Actions/Bet");
      WaitUntil("the raise to go", [&] { return Bets().size() > sent; });
      EXPECT_EQ(Bets().back().coin.GetCoin(), shown) << "the amount shown is the amount sent";
      continue;
    }
    const Decimal shown = Bar()->callValue();
    const Decimal mine = Table()->GetMyUser()->coin.GetCoin();
    if (turn == 0) Screenshot("my-turn");
    // Once by its key, else by its button.
    if (turn == 2) {
      Press(Key::Space);
    } else {
      Click("betting_bar(Clone)/Group/Actions/Call");
    }
    // A call of every chip is an all-in, which the player confirms.
    if (shown >= mine) Click(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the action to go", [&] { return Bets().size() > sent; });
    const User::BETSTATE expected = shown >= mine ? User::BETSTATE::MAX
                                    : shown > 0   ? User::BETSTATE::CALL
                                                  : User::BETSTATE::CHECK;
    EXPECT_EQ(Bets().back().betState, expected) << "turn " << turn;
    if (shown > 0) EXPECT_EQ(Bets().back().coin.GetCoin(), shown) << "the call shown is the call sent";
  }

  // Between this hand and the next, the stacks shown are the dealer's.
  WaitUntil("the hand's end", [&] { return !table.Hand() || table.HandsPlayed() != hand; }, 120s);
  ASSERT_EQ(table.HandsPlayed(), hand) << "the next hand began before the stacks were compared";
  ExpectStacksAsTheServerHas();
  Screenshot("after-result");

  // The view from above, and back.
  Click("RightTop/Camera");
  WaitUntil("the top view", [] { return Table()->CameraController == Table()->TopViewCameraController; }, 10s);
  RunFor(1s);
  Screenshot("top-view");
  Press(Key::Digit1);
  WaitUntil("the surround view", [] { return Table()->CameraController == Table()->HoldemCameraController; }, 10s);

  // Leaving in the middle of the next hand only reserves the exit; the result carries it out.
  WaitUntil(
      "the next hand's cards", [] { return Table()->GetMyPlayer() && Table()->GetMyPlayer()->IsCanSqueeze; }, 120s);
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  RunFor(0.5s);  // the popup's fade
  Screenshot("leave");
  Click(Words("Go home"));
  WaitUntil("the reserved exit", [] { return GameData::Instance()->ReserveExitGame; }, 10s);
  EXPECT_TRUE(Received("REMOVECMD").empty()) << "the player is still in the hand";
  WaitForScene(SceneType::Home);
  EXPECT_EQ(Received("REMOVECMD").size(), 1u);
  const int coin = Master()->GetWalletKind();
  WaitUntil(
      "the wallet to follow the ledger",
      [&] { return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin); }, 30s);
  Screenshot("home");

  // The log names neither the login token that the join carried nor the table's key or the player's cards.
  EXPECT_TRUE(WasLogged(R"(\"Token\":\"***\")"));  // inside the frame's text
  EXPECT_TRUE(WasLogged(R"("key":"***")"));
  EXPECT_TRUE(WasLogged(R"("slist":"***")"));
  EXPECT_FALSE(WasLogged(WebExecuter::token().GetToken()));
}

}  // namespace
}  // namespace quellin
