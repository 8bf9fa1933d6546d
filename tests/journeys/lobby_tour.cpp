#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

// From home, through every way that the home screen offers.
class LobbyTour : public ClientJourney {};

TEST_F(LobbyTour, lobby_tour) {
  ArriveHome();
  WaitFor("Profile/Info/Wallet");
  RunFor(1s);
  Screenshot("home_16x9");
  SetScreenSize({2400, 1080});
  RunFor(0.5s);
  Screenshot("home_20x9");
  SetScreenSize({1440, 1080});
  RunFor(0.5s);
  Screenshot("home_4x3");
}

}  // namespace
}  // namespace quellin
