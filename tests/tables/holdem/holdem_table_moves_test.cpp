#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "engine/animation/animator.h"
#include "engine/render/canvas.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "practice/frame/commands.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_names.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/practice_test.h"
#include "tests/tables/holdem/holdem_controller_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Picking another table to watch, and moving between tables and levels.

// A table picked from the list of tables to watch, by a watcher (true) or by a player seated here. The watcher
// switches in place: it stops watching this table and asks to watch the picked one. The seated player is told, leaves
// the seat as a seated player's leave goes, and watches the picked table once the server has let the seat go.
using HoldemControllerPickToWatchTest = HoldemControllerOfTheGameEitherWayTest;

TEST_P(HoldemControllerPickToWatchTest, APickedTableIsWatchedOnceThisOneIsLeftAsThePlayerSitsAtIt) {
  const bool watching = GetParam();
  const Ref<GameData> data = GameData::Instance();
  WatchOrSit(watching);
  ASSERT_NO_FATAL_FAILURE(PickToWatch("T2"));
  const auto isWatching = [&] { return data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode); };

  if (watching) {
    EXPECT_EQ(Received("RELAYREMOVECMD").size(), 1u);
    Tell(RELAYREMOVE{});
    EXPECT_TRUE(RunUntil([&] { return !Received("RELAYADDCMD").empty(); }, 10s));
    EXPECT_THAT(Received("RELAYADDCMD"), ElementsAre(R"({"Channel":"T2"})"));
    EXPECT_THAT(Received("REMOVECMD"), IsEmpty());
    return;
  }
  // The seat is still the player's, and the table still treats them as its player.
  EXPECT_FALSE(isWatching());
  EXPECT_NE(data->JoinGameChannel, "T2");
  EXPECT_THAT(Received("RELAYREMOVECMD"), IsEmpty());
  EXPECT_THAT(Received("REMOVECMD"), IsEmpty()) << "not before the player has read the notice";
  const Ref<PopupBase> told = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(told);
  told->OnClick_Close();
  RunFor(1s);
  EXPECT_THAT(Received("REMOVECMD"), ElementsAre(R"({"houseSeq":2,"area":0,"Channel":"T1"})"));
  EXPECT_TRUE(data->ReserveMoveGameAction);

  // The server lets the seat go; the move to the picked table follows the avatar's leave.
  Tell(REMOVE{.Channel = "T1", .index = 0});
  EXPECT_TRUE(RunUntil([&] { return data->JoinGameChannel == "T2"; }, 10s));
  EXPECT_TRUE(isWatching());
  EXPECT_TRUE(data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add)) << "to ask to watch there";
  EXPECT_THAT(Received("RELAYREMOVECMD"), IsEmpty()) << "a seated player has no watching to stop";
}

INSTANTIATE_TEST_SUITE_P(WatchingOrSeated, HoldemControllerPickToWatchTest, testing::Bool());

// A pick made by a player who is all in and has already asked to leave at the hand's end: that leave stands (the
// pick does not press the exit again, which would call it off), and the picked table is watched once the hand is over
// and the seat let go.
TEST_F(HoldemControllerOfTheGameTest, APickMadeWhileTheLeaveWaitsForTheHandKeepsItAndWatchesAfterIt) {
  SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Game_Holdem_1F));
  const Ref<GameData> data = GameData::Instance();
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::TURN, {{0, 0}, {3, 100}}));
  AllowError("Don't Update Wallet");  // the seat's chips, taken from a wallet that this test has not filled
  table->GetMyUser()->betState = BETSTATE::ALLIN;
  const Ref<SidePanel> side = SidePanel::Instance();
  ASSERT_TRUE(side);
  table->ReserveExit(SceneType::Home);  // the leave, once its question is answered
  RunFor(0.5s);
  ASSERT_TRUE(side->isReserveExitState()) << "the leave waits for the hand";
  ASSERT_NO_FATAL_FAILURE(PickToWatch("T2"));
  const Ref<PopupBase> told = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(told);
  told->OnClick_Close();
  RunFor(1s);
  EXPECT_TRUE(side->isReserveExitState());
  EXPECT_TRUE(data->ReserveExitGame);
  EXPECT_TRUE(data->ReserveMoveGameAction);
  EXPECT_THAT(Received("REMOVECMD"), IsEmpty()) << "the player is still in the hand";

  AllowError("winner list NULL");
  Tell(RESULT{});
  EXPECT_EQ(Received("REMOVECMD").size(), 1u) << "the leave at the hand's end";
  Tell(REMOVE{.Channel = "T1", .index = 0});
  EXPECT_TRUE(RunUntil([&] { return data->JoinGameChannel == "T2"; }, 10s));
  EXPECT_TRUE(data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode));
  EXPECT_THAT(Received("RELAYREMOVECMD"), IsEmpty());
}

// A pick made while the table has yet to answer the player's join: the seat that the answer gives is left as any seat
// is, and the picked table watched after it; a join refused instead leaves no seat, and the table is watched at once.
using HoldemControllerPickBeforeTheSeatTest = HoldemControllerOfTheGameEitherWayTest;

TEST_P(HoldemControllerPickBeforeTheSeatTest, APickMadeBeforeTheSeatIsGivenIsWatchedOnceTheJoinIsAnswered) {
  const bool seated = GetParam();
  const Ref<GameData> data = GameData::Instance();
  ASSERT_EQ(Received("ADDCMD").size(), 1u) << "the join, unanswered";
  ASSERT_NO_FATAL_FAILURE(PickToWatch("T2"));
  const Ref<PopupBase> told = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(told);
  told->OnClick_Close();
  RunFor(1s);
  EXPECT_NE(data->JoinGameChannel, "T2") << "not before the table has answered";
  if (!seated) {
    Tell(ADD{.Error = ADD_ERROR::FULL});
    EXPECT_TRUE(RunUntil([&] { return data->JoinGameChannel == "T2"; }, 10s));
    EXPECT_TRUE(data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode));
    EXPECT_THAT(Received("RELAYREMOVECMD"), IsEmpty());
    return;
  }
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::NONE, {{0, 100}}));
  AllowError("Don't Update Wallet");
  EXPECT_TRUE(RunUntil([&] { return !Received("REMOVECMD").empty(); }, 5s)) << "the seat given is left";
  EXPECT_THAT(Received("REMOVECMD"), ElementsAre(R"({"houseSeq":2,"area":0,"Channel":"T1"})"));
  Tell(REMOVE{.Channel = "T1", .index = 0});
  EXPECT_TRUE(RunUntil([&] { return data->JoinGameChannel == "T2"; }, 10s));
  EXPECT_TRUE(data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode));
  EXPECT_THAT(Received("RELAYREMOVECMD"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(SeatedOrRefused, HoldemControllerPickBeforeTheSeatTest, testing::Bool());

// A move to another table darkens the screen until the new table's state comes; a table left before, as when the next
// table refuses a watcher, takes the mask along, or the screen that follows would stay dark.
TEST_F(HoldemControllerTest, ATableLeftInTheMiddleOfAMoveLiftsTheMoveMask) {
  const Ref<GameUIManager> screens = GameUIManager::Instance();
  screens->FadeInMask(0s);
  RunFor(0.5s);
  ASSERT_TRUE(screens->IsMaskShown());
  table->Object()->Destroy();
  RunFor(0.5s);
  EXPECT_FALSE(screens->IsMaskShown());
}

// The clock of the player's turn goes with the table it was running for, which a move to another table takes before
// the screen: its end would fold at a table that is no longer there.
TEST_F(HoldemControllerTest, TheClockOfThePlayersTurnStopsWithItsTable) {
  Sit(0, Player(me, "Me"));
  const Ref<MainHUD> clock = table->holdemCanvas()->HoldemMainHUD();
  clock->TimerActive(0, 2, false);
  ASSERT_TRUE(clock->IsTimerRunning());
  table->Object()->Destroy();
  RunFor(3s);
  ASSERT_TRUE(clock) << "the screen outlives its table";
  EXPECT_FALSE(clock->IsTimerRunning());
}

TEST_F(HoldemControllerTest, AMoveToAnotherTableClearsTheOldOneBeforeTheQueueGoesOn) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::FLOP, {{0, 100}, {2, 100}}));
  Tell(CARD{.index = -1, .list = {1, 2, 3}});
  Tell(CHANGECHANNEL{.Result = ERROR::NOJOIN});
  EXPECT_TRUE(table->GetUser(6)) << "a refused move changes nothing";
  EXPECT_THAT(table->dealerCard, ElementsAre(1, 2, 3, 0, 0));

  Tell(CHANGECHANNEL{});
  EXPECT_TRUE(table->GetUser(6)) << "the screen is still going black";
  Tell(CHANGECHANNEL{});  // a second move while one runs adds nothing
  Sit(5, Player("u5", "P5"));
  RunFor(2s);
  EXPECT_FALSE(table->GetUser(6));
  EXPECT_FALSE(table->GetUser(4));
  EXPECT_THAT(table->dealerCard, ElementsAre(0, 0, 0, 0, 0));
  EXPECT_TRUE(table->GetUser(0)) << "the new table's arrival came after the clearing";
}

// The result of the old table's hand goes with the move, at once and closed once; one that closed before the move
// is not played again.
TEST_F(HoldemControllerTest, AMoveToAnotherTableClosesTheResultOnShowAndNoOther) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {2, 100}}));
  // The first choice of a view, which would take the panel away with the old view.
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s));
  RunFor(1s);
  const Ref<HoldemResultPanel> panel = table->holdemCanvas()->ResultPanel();
  const Ref<CanvasGroup> look = panel->Object()->GetComponent<CanvasGroup>();
  int closed = 0;
  panel->SetAfterAction({panel, [&closed] { ++closed; }});
  const RESULT result{.list = {WINER{.index = 4, .coin = 30}}};
  const auto show = [&] {
    panel->Show(table->info().userList, 4, 4, {1, 2, 3, 4, 5}, result, false, 2, 30);
    RunFor(2s);
    ASSERT_GT(look->Alpha(), 0.9f);
  };
  const auto move = [&] {
    Tell(CHANGECHANNEL{});
    ASSERT_TRUE(RunUntil([&] { return !table->GetUser(6); }, 5s)) << "the old table cleared";
  };

  show();
  panel->Start(panel->CoClose());  // as the hand's end does
  RunFor(5s);
  ASSERT_EQ(closed, 1);
  ASSERT_LE(look->Alpha(), 0);
  move();
  RunFor(0.2s);
  EXPECT_LE(look->Alpha(), 0) << "the closed result is not shown again";
  EXPECT_EQ(closed, 1);
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {2, 100}}));  // the new table, which ends the move

  show();
  move();
  EXPECT_FALSE(panel->Object()->IsActive()) << "nothing of the old hand is left over the new table";
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(panel->IsShow()) << "the old hand's end, if still under way, has nothing left to close";
}

TEST_F(HoldemControllerTest, ALevelChangeOnTheSameSceneIsConfirmedAndAMergeJoinsTheTargetTable) {
  SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Game_Holdem_T1));
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::NONE, {{0, 100}, {2, 100}}));
  Tell(LEVELUPCHANNEL{.RoomLevel = INFO::ROOM_LEVEL::START_2});
  EXPECT_THAT(Received("LEVELUPCOMPLETECMD"), IsEmpty()) << "not before the old table is cleared";
  RunFor(2s);
  EXPECT_EQ(Received("LEVELUPCOMPLETECMD").size(), 1u);
  EXPECT_FALSE(GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::LevelUP));

  Tell(Table(INFO::STATE::NONE, {{0, 100}, {2, 100}}));  // the new table ends the change
  Tell(MERGE{.SourceName = "T1", .TargetName = "T7", .RoomLevel = INFO::ROOM_LEVEL::START_2});
  EXPECT_TRUE(RunUntil([&] { return !Received("RELAYADDCMD").empty(); }, 10s));
  EXPECT_THAT(Received("RELAYADDCMD"), ElementsAre(R"({"Channel":"T7"})"));
  EXPECT_EQ(GameData::Instance()->JoinGameChannel, "T7");
}

// A merge into a table of a level played in another scene: the seated player (false) goes there as a seated player,
// joined by the tournament's server, which the confirmation of the level change reaches; a watcher (true) goes there
// to watch, by the watchers' server.
using HoldemControllerMergeTest = HoldemControllerOfTheGameEitherWayTest;

TEST_P(HoldemControllerMergeTest, AMergeIntoAnotherScenesLevelKeepsTheSeatedPlayerSeated) {
  const bool watching = GetParam();
  const Ref<GameData> data = GameData::Instance();
  SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Game_Holdem_T1));
  data->tournamentData = TournamentData{};
  WatchOrSit(watching);
  Tell(MERGE{.SourceName = "T1", .TargetName = "T7", .RoomLevel = INFO::ROOM_LEVEL::START_3});
  ASSERT_TRUE(RunUntil([&] { return data->JoinGameChannel == "T7"; }, 10s));
  RunFor(0.5s);
  EXPECT_TRUE(data->IsInGamePlayerState(GameData::InGamePlayerState::LevelUP)) << "to confirm there";
  EXPECT_EQ(data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add), watching);
  EXPECT_EQ(SocketEvents::Get().CurrentJoin().isObserver, watching) << "the server that the next scene joins";
  EXPECT_THAT(Received("RELAYADDCMD"), IsEmpty()) << "nothing asked of this table's server";
}

INSTANTIATE_TEST_SUITE_P(WatchingOrSeated, HoldemControllerMergeTest, testing::Bool());

}  // namespace
}  // namespace quellin
