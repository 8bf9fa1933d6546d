#include "avatar/character_parts.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

using FirstRun = ClientJourney;

// A fresh installation: a new player registers, signs in, arrives home and, after a restart, is signed in again
// without a password.
TEST_F(FirstRun, first_run) {
  Boot();
  Screenshot("title");
  RegisterAtTitle({.id = "riverstone",
                   .password = "Tables&Slots7",
                   .email = "river@example.com",
                   .nickname = "River",
                   .woman = true});
  Screenshot("registered");
  LogIn("riverstone", "Tables&Slots7");
  // A new player is shown the settings first.
  WaitFor(Words("Settings"));
  Click("Header/Back");
  RunFor(1s);
  Screenshot("home");
  EXPECT_EQ(GameMaster::PlayerName(), "River");
  ASSERT_TRUE(Master()->playerParts);
  EXPECT_TRUE(Master()->playerParts->IsActive());
  EXPECT_TRUE(IsShown(Words("River")));
  EXPECT_TRUE(IsShown(Words("1,000")));

  Restart();
  Screenshot("title-again");
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  EXPECT_EQ(GameMaster::PlayerName(), "River");
  EXPECT_EQ(Received("Account/LoginAuth").size(), 1u) << "the restart asked for the password again";
}

}  // namespace
}  // namespace quellin
