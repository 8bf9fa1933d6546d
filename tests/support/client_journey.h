#pragma once

#include "app/client.h"
#include "app/game_master.h"
#include "tests/support/journey.h"

namespace quellin {

// The whole client, started as `main` starts it. Most journeys, and tests that need a signed-in player, begin with
//
//   const practice::Account player = ArriveHome();
//
// For another edition or platform, change `Config::Current()` first.
class ClientJourney : public Journey {
 protected:
  ClientJourney();

  // From the start of the process until the title screen waits for the player.
  void Boot(Launch launch = {});
  // Quits, and boots again on the same data folder.
  void Restart(Launch launch = {});
  // Types a seeded account's id and password into the title screen, and waits for the home scene.
  practice::Account SignInAtTitle(size_t account = 0);
  // `Boot` and `SignInAtTitle`.
  practice::Account ArriveHome(size_t account = 0);

  void WaitForTitle();
  // Until that scene has loaded and started, and nothing covers it any more.
  void WaitForScene(SceneType scene);
  // One frame that takes that long, with the servers' clocks.
  void SkipTime(Seconds time) { Engine::Get().Step(time); }

  static Ref<GameMaster> Master() { return GameMaster::Instance(); }
};

}  // namespace quellin
