#include "tests/support/client_journey.h"

namespace quellin {
namespace {

using Editions = ClientJourney;

TEST_F(Editions, brindle_edition) {
  Config::Current().BRINDLE_BUILD = true;
  ArriveHome(0);
  Screenshot("home");
  EXPECT_TRUE(GameMaster::KOR());
  EXPECT_EQ(GameMaster::GameTitle(), "Brenmoor");
}

TEST_F(Editions, android_platform) {
  Config::Current().PLATFORM = Config::Platform::ANDROID;
  ArriveHome(1);
  Screenshot("home");
  EXPECT_EQ(GameMaster::PlayerName(), Servers().settings.accounts.at(1).nickname);
}

}  // namespace
}  // namespace quellin
