#pragma once

#include <string_view>

#include "app/game_master.h"
#include "lobby/profile/main_menu_profile.h"
#include "tests/support/client_journey.h"
#include "wallet/wallet.h"

namespace quellin {

// The lobby's lasting pieces, at home, where a signed-in player has every coin.
class LobbyHome : public ClientJourney {
 protected:
  void SetUp() override {
    ClientJourney::SetUp();
    ArriveHome();
    WaitFor("support_game_panel");
    RunFor(1.5s);  // the wallet's switch to the default coin reconnects the rooms after a second
  }

  static Ref<MainMenuProfile> Bar() { return MainMenuProfile::Instance(); }
  static Wallet& MyWallet() { return *GameMaster::Instance()->wallet; }
  // Of the bar, shown or not.
  static Ref<SceneObject> Part(std::string_view path) { return Bar()->Object()->Find(path); }
};

}  // namespace quellin
