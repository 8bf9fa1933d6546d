#include "lobby/match/ui_match_holdem.h"
#include "tests/support/client_journey.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

class MatchLobby : public ClientJourney {
 protected:
  MatchLobby() {
    for (const char* operation : {"PopupBuyIn", "MainMenuProfile::FakeChangeHouseKind"}) AllowNotYet(operation);
  }

  void OpenHoldem(int coin) {
    GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_MatchHoldem_KX, {coin});
    WaitFor("Rooms/List/Entry");
  }
};

TEST_F(MatchLobby, match_lobby) {
  ArriveHome();
  OpenHoldem(2);
  Screenshot("rules");

  Click("People2");
  WaitForGone(WordsWith("Heads").In("Rooms/List"));
  Screenshot("without-heads-up");
}

}  // namespace
}  // namespace quellin
