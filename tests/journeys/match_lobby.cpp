#include "app/game_data.h"
#include "lobby/match/ui_match_holdem.h"
#include "tests/support/client_journey.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

class MatchLobby : public ClientJourney {
 protected:
  MatchLobby() { AllowNotYet("PopupBuyIn"); }

  void OpenHoldem() {
    Click("Games/Holdem");
    WaitFor("Rooms/List/Entry");
    RunFor(1s);
  }
};

TEST_F(MatchLobby, match_lobby) {
  ArriveHome();
  OpenHoldem();
  Screenshot("rules");
  EXPECT_THAT(TextsOf("Rooms/List/Seats/Count"), testing::Contains("9"));
  Click("People2");
  Click("People9");
  RunFor(0.5s);
  EXPECT_THAT(TextsOf("Rooms/List/Seats/Count"), testing::Each("6"));
  Screenshot("without-heads-up");
}

}  // namespace
}  // namespace quellin
