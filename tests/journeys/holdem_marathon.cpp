#include <random>

#include "practice/holdem/holdem_tables.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin {
namespace {

constexpr int kHands = 100;

// A long session at one table: the player acts at random within the rules while bots come and go, and the table
// never stalls. Whenever a hand is over, every stack on the screen is the dealer's.
class HoldemMarathon : public HoldemTableJourney {
 protected:
  bool IsMyTurnShown() const {
    return Table() && Table()->IsMyTurn() && IsClickable(Target("betting_bar(Clone)/Group/Actions/Fold"));
  }

  // What the dealer has against what the screen shows, seat by seat; empty when they agree.
  std::string StackDifferences() const {
    std::string differences;
    const std::vector<std::optional<Decimal>> stacks = m_table->Stacks();
    for (int seat = 0; seat < std::ssize(stacks); ++seat) {
      if (!stacks[seat]) continue;
      const Ref<HoldemPlayer> shown = Table()->GetPlayer(Table()->GetRotate(seat)).As<HoldemPlayer>();
      const Decimal onScreen = shown && shown->MyChips ? shown->MyChips->_Chips().GetCoin() : Decimal(-1);
      if (onScreen != *stacks[seat]) {
        differences +=
            fmt::format("seat {}: {} shown, {} dealt; ", seat, onScreen.ToString(), stacks[seat]->ToString());
      }
    }
    return differences;
  }

  // Fold, call or check, or a raise by the amount that the bar offers first. The player checks whenever it is free
  // and calls only small amounts, so that the stack lasts the session.
  void ActAtRandom(std::mt19937& random) {
    const size_t sent = Received("HOLDEMBETTINGCMD").size();
    const int choice = std::uniform_int_distribution(0, 9)(random);
    const Target raise("betting_bar(Clone)/Group/Actions/Bet");
    const Decimal toCall = Table()->holdemCanvas()->tableGameBettingUI()->callValue();
    const Decimal stack = Table()->GetMyPlayer()->MyChips->_Chips().GetCoin();
    const Target call("betting_bar(Clone)/Group/Actions/Call");
    const bool isFree = toCall == 0;
    if (!IsClickable(call) || (!isFree && (choice < 5 || toCall * 10 > stack))) {
      Click("betting_bar(Clone)/Group/Actions/Fold");
    } else if (choice == 9 && stack > 100 && IsClickable(raise)) {
      Click(raise);
    } else {
      Click(call);
    }
    // A bet of every chip is confirmed first.
    const Target allIn = Words("All-in").In("check_box(Clone)");
    WaitUntil(
        "the action to go", [&] { return Received("HOLDEMBETTINGCMD").size() > sent || IsClickable(allIn); }, 30s);
    if (Received("HOLDEMBETTINGCMD").size() > sent) return;
    Click(allIn);
    WaitUntil("the all-in to go", [&] { return Received("HOLDEMBETTINGCMD").size() > sent; }, 30s);
  }

  practice::HoldemTable* m_table = nullptr;
};

TEST_F(HoldemMarathon, holdem_marathon) {
  m_table = &SitDown();
  m_table->SetBotsComeAndGo(true);
  std::mt19937 random(20261228);
  const int first = m_table->HandsPlayed();
  int checked = 0;
  while (m_table->HandsPlayed() < first + kHands) {
    const int hand = m_table->HandsPlayed();
    const Target playOn = Words("Play on");
    // The screen is searched ten times a second: searched at every frame, it took a third of the session's time,
    // which on a busy machine brought the session near the test run's limit.
    int frame = 0;
    WaitUntil(
        "a turn or the hand's end",
        [&] {
          if (!m_table->Hand() || m_table->HandsPlayed() != hand) return true;
          return ++frame % 6 == 0 && (IsMyTurnShown() || IsShown(playOn));
        },
        180s);
    // An hour in, the reality check asks for a break over the bar; the player plays on.
    if (IsShown(playOn)) {
      RunFor(0.5s);
      Click(playOn);
      WaitForGone(playOn);
      continue;
    }
    if (m_table->Hand() && m_table->HandsPlayed() == hand) {
      RunFor(0.2s);
      if (IsMyTurnShown()) ActAtRandom(random);
      continue;
    }
    // Between two hands: the screen has shown the result, and its stacks are the dealer's.
    if (m_table->HandsPlayed() == hand && hand > first) {
      // The arrivals and departures of the bots that the dealer has just told reach the screen too.
      WaitUntil("the stacks", [&] { return StackDifferences().empty() || m_table->Hand(); }, 10s);
      EXPECT_EQ(StackDifferences(), "") << "after hand " << hand;
      ++checked;
    }
    WaitUntil("the next hand", [&] { return m_table->Hand() != nullptr || !Table(); }, 60s);
    if (!Table() || m_table->Stacks().at(kServerSeat) == std::nullopt) break;
  }
  EXPECT_GE(m_table->HandsPlayed(), first + kHands) << "the player's seat went after " << checked << " hands";
  EXPECT_GE(checked, kHands - 5) << "most hands were compared before the next began";
  Screenshot("after-a-hundred-hands");
}

}  // namespace
}  // namespace quellin
