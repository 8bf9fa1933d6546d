/*
 * Covers the join context kept by GameData: bet rules, replayed seats, the developer's file,
 * stored rooms and entrance areas. Most tests fill a rule list, a file or stored preferences, call
 * one method and read the fields it leaves. Some restart the engine in between to tell what is
 * stored from what is only held in memory.
 */
#include "app/game_data.h"

#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "engine/base/files.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GameDataTest : public DataTest {
 protected:
  // Asked for anew on each use, so a test that restarts the engine does not keep hold of the
  // earlier instance.
  static Ref<GameData> Join() { return GameData::Instance(); }

  // Reports the same room twice with an engine step between, which the tests count as one visit.
  void Visit(const std::string& room) {
    Join()->UpdateEnteredRoom(room);
    Step();
    Join()->UpdateEnteredRoom(room);
  }
};

TEST_F(GameDataTest, TakesChipsFromWhicheverTableKnowsTheRule) {
  // A rule from the loaded data, for the games that use the other rule table; rule 9001 below is
  // put into BetRuleScript alone.
  const BetRule1ScriptData& tableRule = GetScript<BetRule1Script>()->GetList().back();
  Join()->BetRuleScript.ChangeDataList({{.id = 9001, .type = 102, .chip1 = 10, .chip2 = 50}});

  ASSERT_TRUE(Join()->SetGameData({.roomBetRule = 9001, .channel = "a", .buyIN = 200}));
  EXPECT_EQ(Join()->JoinRoomCoinSeq, 102);
  EXPECT_EQ(Join()->JoinRoomChipIndex, 2);

  // Set between two joins, so that the empty address after the second one shows that a join clears
  // it. The scheme is added to the bare host and port.
  Join()->SetJoinHouseRoomServerURL("club:4040");
  EXPECT_EQ(Join()->JoinHouseRoomServerURL(), "wss://club:4040");
  ASSERT_TRUE(
      Join()->SetGameData({.roomBetRule = tableRule.id, .gameType = GAMETYPE::BLACKJACK_MULTI, .channel = "b"}));
  EXPECT_EQ(Join()->JoinRoomChips.front(), tableRule.chip1);
  EXPECT_EQ(Join()->JoinBuyIN, 200) << "no buy-in keeps the last";
  EXPECT_THAT(Join()->JoinHouseRoomServerURL(), IsEmpty());

  // Rule 9002 is in neither table. The refused join must leave the earlier one whole, hence the
  // check that the channel is still "b" and not "c".
  ExpectError("no bet rule 9002");
  EXPECT_FALSE(Join()->SetGameData({.roomBetRule = 9002, .channel = "c"}));
  EXPECT_EQ(Join()->JoinGameChannel, "b");

  Join()->IsUnableCreateRoom = true;
  ASSERT_TRUE(Join()->SetGameData({.roomBetRule = 9001, .roomFake = true, .isFriendRoom = true}));
  EXPECT_FALSE(Join()->IsUnableCreateRoom) << "a refusal to open a table was the last join's";
}

// A hold'em rule asks for its least buy-in, and the rule of another game for its holding; the game decides the table.
TEST_F(GameDataTest, ARuleAsksToHoldItsLeastBuyInOrItsHolding) {
  const BetRule1ScriptData& tableRule = GetScript<BetRule1Script>()->GetList().back();
  // A holding of zero would not show whether the amount was really read from the rule.
  ASSERT_GT(tableRule.holding_amount, 0);
  // Each rule is known to one table only, so asking for it with a game of the other table has to
  // give no amount.
  Join()->BetRuleScript.ChangeDataList({{.id = 9001, .type = 102, .min_buy_in = 40, .max_buy_in = 200}});
  const struct {
    GAMETYPE game;
    int rule;
    std::optional<Decimal> least;
  } cases[] = {
      {GAMETYPE::TEXASHOLDEM, 9001, Decimal(40)},
      {GAMETYPE::BLACKJACK_MULTI, tableRule.id, tableRule.holding_amount},
      {GAMETYPE::BACCARA, tableRule.id, tableRule.holding_amount},
      {GAMETYPE::TEXASHOLDEM, tableRule.id, std::nullopt},
      {GAMETYPE::BACCARA_MULTI, 9001, std::nullopt},
      {GAMETYPE::BACCARA_MULTI, 0, std::nullopt},  // the table's header line
  };
  // Comes from the multi-table baccarat case, which looks for 9001 in the table that lacks it.
  ExpectError("not exist id : 9001");
  for (const auto& [game, rule, least] : cases)
    EXPECT_EQ(Join()->LeastToJoin(game, rule), least) << ToInt(game) << " " << rule;
}

// A seat kept at a friends' table is gone back to as one, and a public seat as a public one, whatever the last join
// was: the wallet splits the buy-in by it.
TEST_F(GameDataTest, AKeptSeatIsAtAFriendsTableExactlyWhereTheServersSaySo) {
  Join()->BetRuleScript.ChangeDataList({{.id = 9001, .type = 101, .chip1 = 1}});
  for (const bool isPrivate : {true, false}) {
    SCOPED_TRACE(isPrivate ? "a friends' table" : "a public table");
    // Starts from the opposite value, so a replay that left the flag alone would fail in both
    // rounds.
    Join()->IsFriendRoom = !isPrivate;
    ASSERT_TRUE(Join()->SetReplayGameData({.isPrivateChannel = isPrivate,
                                           .roomName = "kept",
                                           .GameType = GAMETYPE::TEXASHOLDEM,
                                           .number = 4,
                                           .SID = 9001}));
    EXPECT_EQ(Join()->IsFriendRoom, isPrivate);
    EXPECT_TRUE(Join()->JoinRoomIsReplay);
    EXPECT_EQ(Join()->JoinGameChannel, "kept");
  }
}

// The developer's join context is found in the data folder whatever folder the client was started from. It is read
// once: later scenes get the same record again, and a file that cannot be read changes nothing.
TEST_F(GameDataTest, ReadsTheDevelopersJoinContextFromTheDataFolderOnce) {
  const TemporaryFolder elsewhere;
  const std::filesystem::path started = std::filesystem::current_path();
  // Moves the process away from its starting folder, so a path relative to the working folder
  // would miss the file.
  std::filesystem::current_path(elsewhere.Path());

  WriteFileAtomically(GameUtil::GameDataPah(),
                      R"({"JoinRoomNumber": 7, "JoinRoomBetRule": 12, "JoinRoomFake": true, "JoinRoomEntry": true,
                          "JoinRoomDealer": 3, "JoinBuyIN": 40, "JoinRoomChipIndex": 1, "JoinRoomChips": [1, 5]})");
  Join()->SetGameDataForTestMaster();
  EXPECT_EQ(Join()->JoinRoomNumber, 7);
  EXPECT_EQ(Join()->JoinRoomBetRuleID, 12);
  // The file's JoinRoomFake ends up in JoinRoomCreater; the two names differ.
  EXPECT_TRUE(Join()->JoinRoomCreater);
  EXPECT_TRUE(Join()->JoinRoomEntry);
  EXPECT_EQ(Join()->JoinRoomDealer, 3);
  EXPECT_EQ(Join()->JoinBuyIN, 40);
  EXPECT_EQ(Join()->JoinRoomChipIndex, 1);
  EXPECT_THAT(Join()->JoinRoomChips, ElementsAre(1, 5));

  // Three numbers tell the outcomes apart: 9 would mean the file was read again, -1 that nothing
  // was applied, and 7 that the kept record was used.
  WriteFileAtomically(GameUtil::GameDataPah(), R"({"JoinRoomNumber": 9})");
  Join()->JoinRoomNumber = -1;
  Join()->SetGameDataForTestMaster();
  EXPECT_EQ(Join()->JoinRoomNumber, 7) << "the kept record, not the file again";

  // The restart drops the kept record, so the file is read again. Its JSON breaks off after the
  // colon, and the room number stays at -1.
  RestartEngine();
  WriteFileAtomically(GameUtil::GameDataPah(), "{\"JoinRoomNumber\": ");
  Join()->SetGameDataForTestMaster();
  EXPECT_EQ(Join()->JoinRoomNumber, -1);
  EXPECT_TRUE(WasLogged("cannot be read"));

  // The working folder belongs to the whole process, so it is put back for the tests that follow.
  // The checks above are EXPECTs, which let the test run on to this line after a failure.
  std::filesystem::current_path(started);
}

// The restart leaves just the stored preferences. An add that started from an empty list would
// overwrite "first" and "den" instead of joining them.
TEST_F(GameDataTest, AddsToTheRoomsThatAnEarlierRunStored) {
  Join()->AddCacheEnteredRoom("first");
  Join()->AddInviteRoom("den", "Odette");
  RestartEngine();

  Join()->AddCacheEnteredRoom("second");
  Join()->AddInviteRoom("attic", "Marlow");
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefs::Key::EnterRoomName), R"(["first","second"])");
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefs::Key::InviteRoomName), R"({"den":"Odette","attic":"Marlow"})");
  EXPECT_TRUE(Join()->IsInviteRoom("den"));

  // Keeps the stored rooms that the given list also names: "den" is not listed and goes, "attic"
  // stays with its owner, and "unknown" is not added because it was never stored.
  Join()->RefreshInviteRoom({"attic", "unknown"});
  EXPECT_THAT(Join()->GetInviteRoomList(), ElementsAre("attic"));
  EXPECT_TRUE(Join()->IsOwnerRoom("attic", "Marlow"));
  EXPECT_TRUE(Join()->IsInviteRoom("attic"));
  EXPECT_FALSE(Join()->IsInviteRoom("den"));
  EXPECT_FALSE(Join()->IsInviteRoom("unknown"));

  // Stored text that is not valid JSON counts as no rooms.
  PlayerPrefs::SetString(PlayerPrefs::Key::EnterRoomName, "{damaged");
  EXPECT_THAT(Join()->GetEnteredRoomList(), IsEmpty());
}

TEST_F(GameDataTest, RemembersTenLeftRoomsForHalfAnHour) {
  // Eleven visits, one more than is kept, so the oldest room, "0", drops out and the rest stay in
  // order of visit.
  for (int room = 0; room < 11; ++room) Visit(std::to_string(room));
  EXPECT_THAT(Join()->GetRecentlyEnteredRoom(), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9", "10"));

  Visit("5");
  Engine::Get().Step(29min);
  EXPECT_THAT(Join()->GetRecentlyEnteredRoom(), ElementsAre("5")) << "a return forgets the others";
  // 29 minutes and 61 seconds make 30 minutes and 1 second, just past the limit.
  Engine::Get().Step(61s);
  EXPECT_THAT(Join()->GetRecentlyEnteredRoom(), IsEmpty());
}

TEST_F(GameDataTest, MapsEntrancesToAreas) {
  using enum SceneType;
  // Both pub entrances, indoor and street, share area 6, so an area number does not lead back to a
  // single entrance.
  for (const auto& [entrance, area] :
       {std::pair(Home, 0), {Indoor_Stadium, 1}, {Indoor_KX_3F, 5}, {Indoor_Holdem_Pub_1, 6}, {Street_Holdem_Pub, 6}}) {
    Join()->entranceTableLocation = entrance;
    EXPECT_EQ(Join()->GetAreaNumber(), area) << EnumName(entrance);
  }
  // Entrance 7 has a scene of its own; -1 and 8 lie outside the known numbers on either side and
  // fall back to the main hall.
  EXPECT_EQ(GameData::GetEntranceScene(7), Street_Holdem_Pub);
  EXPECT_EQ(GameData::GetEntranceScene(-1), Indoor_Main);
  EXPECT_EQ(GameData::GetEntranceScene(8), Indoor_Main);
}

}  // namespace
}  // namespace quellin
