/*
 * Connects RemotePlayer clients to the configured world URL and checks which packets each one
 * hears, or asks the World service directly who is present. A test opens its sockets first, then
 * joins a channel, and lets time run after each command so that the relayed packets can arrive
 * before it looks for them.
 */
#include <gmock/gmock.h>

#include "core/config.h"
#include "practice/world/world.h"
#include "tests/support/practice_test.h"
#include "tests/support/remote_player.h"

namespace quellin::practice {
namespace {

const ChannelInfo kFloor{.type = CHANNEL_TYPE::HOUSE, .house = 2, .channel = 1};

class WorldServerTest : public PracticeTest {
 protected:
  static std::string Url() { return Config::META_SERVER_URL(); }

  // A failed ASSERT returns from this helper alone, so the calling test still runs on with its
  // failure recorded.
  void Open(RemotePlayer& player) {
    ASSERT_TRUE(RunUntil([&] { return player.IsOpen(); }, 1s));
  }
};

TEST_F(WorldServerTest, RelaysArrivalsMovesAndExitsOfAChannel) {
  RemotePlayer first(Url(), "Astrid"), second(Url(), "Bram");
  Open(first);
  Open(second);
  first.Join(kFloor, {1, 0, 1});
  RunFor(0.1s);
  // Joins only after the first player's arrival has had time to settle, since the list on arrival
  // is expected to hold it.
  second.Join(kFloor, {2, 0, 2});
  RunFor(0.1s);
  EXPECT_TRUE(second.Heard<META_ADD>(first.Key())) << "the list on arrival holds those there";
  EXPECT_TRUE(second.Heard<META_ADD>(second.Key()));

  second.MoveTo({3, 0, 4});
  RunFor(0.1s);
  EXPECT_TRUE(first.Heard<META_MOVE>(second.Key()));
  EXPECT_TRUE(second.Heard<META_MOVE>(second.Key())) << "the sender hears its own move";

  second.Leave();
  RunFor(0.1s);
  EXPECT_TRUE(first.Heard<META_EXIT>(second.Key()));
}

TEST_F(WorldServerTest, FillsAFloorWithBotsThatStroll) {
  RemotePlayer player(Url());
  Open(player);
  player.Join(kFloor, {0, 0, -6});
  RunFor(0.1s);
  // The one added is the player, whom Present counts along with the bots.
  EXPECT_EQ(Servers().Get<World>().Present(kFloor.type, kFloor.house, kFloor.channel).size(), World::kBotsPerFloor + 1);
  RunFor(7s);
  EXPECT_TRUE(std::ranges::any_of(
      Servers().Get<World>().Present(kFloor.type, kFloor.house, kFloor.channel),
      [&](const MetaUser& bot) { return bot.n64 != player.Key() && player.Heard<META_MOVE>(bot.n64); }));

  // Nor does a bot stop on the carpet behind the arrival, between the player and the camera.
  for (int second = 0; second < 60; ++second) {
    RunFor(1s);
    for (const MetaUser& bot : Servers().Get<World>().Present(kFloor.type, kFloor.house, kFloor.channel)) {
      // The player arrived at z -6, so the strip begins half a unit behind that and reaches 1.5 to
      // either side.
      if (bot.n64 != player.Key()) EXPECT_FALSE(std::abs(bot.x) < 1.5f && bot.z < -6.5f) << bot.x << ", " << bot.z;
    }
  }
}

TEST_F(WorldServerTest, TurnsAwayAPlayerWhoSpeaksForAnother) {
  RemotePlayer impostor(Url(), "Cyra");
  Open(impostor);
  UserInfo someoneElse{.nickname = "Astrid"};
  // The key is the sender's own and only the nickname differs from the one it connected with. The
  // empty channel also shows that a refused arrival brings in no bots.
  impostor.SendRaw(ToJson(Msg::MSG(META_ADDCMD{
      .Channel = 1, .UserInfo = someoneElse, .Type = CHANNEL_TYPE::HOUSE, .house = 2, .n64 = impostor.Key()})));
  RunFor(0.1s);
  EXPECT_TRUE(Servers().Get<World>().Present(CHANNEL_TYPE::HOUSE, 2, 1).empty());
}

TEST_F(WorldServerTest, ListsTheChannelsOfAKind) {
  const auto reply = Servers().Get<World>().Channels(CHANNEL_TYPE::STREET, 2);
  ASSERT_EQ(reply.size(), World::kChannelsPerKind);
  EXPECT_EQ(reply[0].channel, 1);
  EXPECT_EQ(reply[0].max, World::kChannelMax);
}

}  // namespace
}  // namespace quellin::practice
