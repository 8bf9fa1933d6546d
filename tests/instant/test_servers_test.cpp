// The local test servers that stand in for the instant-game servers when a game's scene runs on its own.
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "instant/airplane/airplane_rules.h"
#include "instant/airplane/airplane_server.h"
#include "instant/dice/dice_rules.h"
#include "instant/dice/dice_server.h"
#include "instant/mines/mines_server.h"
#include "instant/tower/tower_server.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// Answers land here: every test server answers inside the call.
template <class T>
struct Catch {
  // The callback writes through this, so the Catch must outlive the call it is passed to and must
  // not be moved in between.
  Callback<void(const T&)> Reply() {
    return {Forever(), [this](const T& reply) { last = reply; }};
  }
  T last{};
};

using InstantTestServersTest = EngineTest;

// Unlike the practice routes, this server multiplies the stake by the number of rows cleared, with
// no regard to difficulty.
TEST_F(InstantTestServersTest, TowerPaysTheRowsClearedAndRecordsEveryGame) {
  const Ref<TowerServerManager> manager = Make<TowerServerManager>();
  TowerTestServer server(manager, "test");
  Catch<ResponseTowerGameStart> started;
  server.GameStart("c0ffee", Tower::eGameType::Hard, 100, started.Reply(), {});
  Catch<ResponseTowerCollect> collect;
  server.Collect(collect.Reply(), {});
  EXPECT_EQ(collect.last.reward, 100);  // row 0 pays 1 on the test server

  // An automatic game of five picks: all safe pays five times, a trap nothing; both keep all five picks.
  Catch<ResponseTowerAutoBetting> game;
  server.AutoBetting("c0ffee", Tower::eGameType::Easy, 100, {0, 0, 0, 0, 0}, game.Reply(), {});
  const auto board = Tower::BoardTraps(game.last.serverHash, "c0ffee", Tower::eGameType::Easy);
  bool lost = false;
  // Easy has four columns and each pick is column 0, so the cells to look at are 0, 4, 8, 12 and
  // 16. One trap among them loses the whole game.
  for (int row = 0; row < 5; ++row) lost = lost || board[static_cast<size_t>(row * 4)];
  EXPECT_EQ(game.last.reward, lost ? 0 : 500);
  Catch<ResponseTowerPastInfo> past;
  server.PastInfo(past.Reply(), {});
  ASSERT_EQ(past.last.pastInfo.size(), 2u);
  // The oldest game comes first: entry 0 is the one collected without a pick, entry 1 the
  // automatic one.
  EXPECT_EQ(past.last.pastInfo[1].positions.size(), 5u);
  EXPECT_EQ(past.last.pastInfo[0].multiplier, 1);
}

TEST_F(InstantTestServersTest, MinesPaysItsRowAndClampsToTheLastEntry) {
  const Ref<MinesServerManager> manager = Make<MinesServerManager>();
  MinesTestServer server(manager, "test");
  // Two mines leave 25 - 2 = 23 safe cells with one entry each, so a row's index is its number of
  // mines less one.
  ASSERT_EQ(server.Multipliers[1].size(), 23u);
  EXPECT_EQ(server.Multipliers[1][3], 2.52_dec);
  EXPECT_EQ(server.Multipliers[9].back(), 8.10_dec);
  server.GameStart("c0ffee", 2, 100, {}, {});
  Catch<ResponseMinesCollect> collect;
  server.Collect(collect.Reply(), {});
  EXPECT_EQ(collect.last.reward, 102);
  Catch<ResponseMinesPastInfo> past;
  server.PastInfo(past.Reply(), {});
  // One game was played here, so the other 30 were in the history from the start.
  EXPECT_EQ(past.last.pastInfo.size(), 31u);
}

TEST_F(InstantTestServersTest, DicePaysTheBoardsMultiplier) {
  const Ref<DiceServerManager> manager = Make<DiceServerManager>();
  DiceTestServer server(manager, "test");
  // Rolls are random, so each is recomputed from its revealed hash. Rolling up from 7 pays 1.06,
  // or 106 on 100.
  for (int round = 0; round < 20; ++round) {
    Catch<ResponseDiceBetting> roll;
    server.Betting("c0ffee", 100, 7, true, roll.Reply(), {});
    const float value = Dice::Roll(roll.last.serverHash, "c0ffee");
    EXPECT_EQ(roll.last.rewardValue, value >= 7 ? 106 : 0) << value;
  }
}

TEST_F(InstantTestServersTest, AirplaneRoundsKeepTheirFinalMultipliers) {
  Airplane::AirplaneTestServer server("test");
  EXPECT_EQ(server.State(), Airplane::eState::Ready);
  Catch<ResponseAirplaneGameInfo> info;
  server.GameInfo(info.Reply(), {});
  EXPECT_TRUE(info.last.pastValues.empty());
  EXPECT_EQ(info.last.rewardValue, Airplane::FinalMultiplier(info.last.timeInfo));
  // The first ask found no past values and 31 more leave 30, so asking adds to the list only up to
  // that length.
  for (int ask = 0; ask < 31; ++ask) server.GameInfo(info.Reply(), {});
  EXPECT_EQ(info.last.pastValues.size(), 30u);

  server.BettingAccept(100, {}, {});
  server.BettingAccept(200, {}, {});
  Catch<ResponseAirplaneBettingCollect> collect;
  server.BettingCollect(1.53_dec, collect.Reply(), {});
  // The later bet is the one cashed out: 200 * 1.53 = 306. The list puts it first, and the bet of
  // 100 stays uncollected at 0.
  EXPECT_EQ(collect.last.rewardValue, 306);
  Catch<ResponseAirplaneUserInfo> players;
  server.UserInfo(players.Reply(), {});
  ASSERT_EQ(players.last.userInfo.size(), 2u);
  EXPECT_EQ(players.last.userInfo[0].collectValue, 1.53_dec);
  EXPECT_EQ(players.last.userInfo[1].collectValue, 0);
}

}  // namespace
}  // namespace quellin
