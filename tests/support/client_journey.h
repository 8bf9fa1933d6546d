#pragma once

#include "app/client.h"
#include "app/game_master.h"
#include "tests/support/journey.h"

namespace quellin {

class HoldemMultiHandler;

class SlotMain;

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
  // Quits, and boots again on the same data folder. A quit that was asked for ends as the program ends it: once the
  // work that holds the end is done.
  void Restart(Launch launch = {});
  // Steps the frames that the program still runs after a quit was asked for; gives the real time that took.
  double FinishQuitting();
  // As `Restart`, but the next start finds the settings as a client killed now leaves them: with what it has written,
  // and without what only a pause or a quit saves.
  void RestartAfterHardStop(Launch launch = {});
  // Types a seeded account's id and password into the title screen, and waits for the home scene.
  practice::Account SignInAtTitle(size_t account = 0);
  // `Boot` and `SignInAtTitle`.
  practice::Account ArriveHome(size_t account = 0);

  struct NewPlayer {
    std::string id, password, email, nickname;
    bool woman = false;
    bool doubleClicks = false;  // the code's send and check and the last step's button, each pressed twice at once
  };
  // Goes through the three steps of the registration from the title screen, with the code that the servers mail, and
  // ends at the login panel.
  void RegisterAtTitle(const NewPlayer& player);
  // Types an id and a password into the login panel, which is open, and sends them.
  void SubmitLogIn(std::string_view id, std::string_view password);
  // `SubmitLogIn`, and waits for the home scene.
  void LogIn(std::string_view id, std::string_view password);
  // The last text that the servers mailed to that address; empty when none.
  std::string LastMailTo(std::string_view address) const;

  // From the lobby's menu to the settings' first page, once it is up.
  void OpenSettings();
  // From the lobby's menu, through the settings' account tab; the title then loads.
  void SignOut();
  // The account of that nickname signs in on another device, as that device's presence on the bus tells this one.
  void SignInElsewhere(const std::string& nickname);
  void WaitForTitle();
  // Until that scene has loaded and started, and nothing covers it any more.
  void WaitForScene(SceneType scene);
  // From home, by the offer with those words ("Back to your table"), through its question, to that scene.
  void GoBackFromHome(const std::string& offer, SceneType scene);
  // In a slot machine's scene: until its machine is connected and at rest.
  Ref<SlotMain> WaitForMachine();
  // At home: until the go buttons have slid in, with the side panel that covers them put away.
  void ShowGoButtons();
  // From home, through the go button, to the first floor and its channel.
  void GoToFloor();
  // One frame that takes that long, with the servers' clocks.
  void SkipTime(Seconds time) { Engine::Get().Step(time); }

  static Ref<GameMaster> Master() { return GameMaster::Instance(); }
  // Whether the home screen is the one in front.
  static bool AtHome();
  // The hold'em table of the scene; empty where there is none.
  static Ref<HoldemMultiHandler> Table();
  // At a hold'em table: waits for a seat's bet on show, and expects it to carry the mark of the coin.
  void ExpectABetMarkedWith(int houseSeq);

 private:
  struct Inbox final : Tracked {
    std::vector<practice::Servers::Mail> mails;
  };
  Inbox m_inbox;
};

}  // namespace quellin
