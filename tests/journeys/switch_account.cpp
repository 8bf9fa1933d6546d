#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "net/nats/messages.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

class SwitchAccount : public ClientJourney {
 protected:
  // As if the device had been put away for that long.
  void PutAwayFor(Seconds time) {
    Engine::Get().SetPaused(true);
    SkipTime(time);
    Engine::Get().SetPaused(false);
  }

  static size_t Count(const auto& found) { return found.size(); }
};

TEST_F(SwitchAccount, switch_account) {
  const practice::SeedAccount& marlow = Servers().settings.accounts.at(0);
  const practice::SeedAccount& odette = Servers().settings.accounts.at(1);
  ArriveHome(0);
  Screenshot("first-home");

  // A month later the session has expired: back to the title, signed out.
  PutAwayFor(std::chrono::days(31));
  WaitFor(WordsWith("session has expired"));
  Screenshot("expired");
  Click(Words("OK"));
  WaitForTitle();
  ASSERT_TRUE(IsShown("Choices/LogIn"));

  // Somebody else signs in, and nothing of the first account is left.
  Click("Choices/LogIn");
  LogIn(odette.id, odette.password);
  Screenshot("second-home");
  EXPECT_EQ(GameMaster::PlayerName(), odette.nickname);
  EXPECT_FALSE(IsShown(Words(marlow.nickname)));
  EXPECT_TRUE(IsShown(Words(odette.nickname)));
  EXPECT_EQ(Count(Scenes::FindComponents<MasterCanvas>(Inactive::Include)), 1u);
  EXPECT_EQ(Count(Scenes::FindComponents<MainMenu>(Inactive::Include)), 1u);
  EXPECT_TRUE(Master()->joinTournamentList.empty());

  // Three hours and a second away also lead back to the title, and the next start signs in by itself.
  const size_t visits = Received("Log/ClientHome").size();
  PutAwayFor(10801s);
  WaitForTitle();
  EXPECT_EQ(Received("Log/ClientHome").size(), visits + 1);
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);

  // The same account signed in on another device takes over.
  RunFor(2s);
  for (int popup = 0; popup < 3 && IsShown(Words("OK")); ++popup) {
    Click(Words("OK"));
    RunFor(1s);
  }
  const NatsRecords::ConnectPlayer other{"another-device", DateTime::UtcNow().AddSeconds(1)};
  Servers().bus.Publish(practice::Bus::TopicOf(odette.nickname), NatsRecords::Kind::CONNECT,
                        PlayerChat::TOPIC_KIND::None, EncodeRecord(other, JsonMode::Full));
  WaitFor(WordsWith("another device"));
  RunFor(2s);
  Screenshot("pushed-out");
}

}  // namespace
}  // namespace quellin
