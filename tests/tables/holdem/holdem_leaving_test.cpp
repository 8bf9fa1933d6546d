#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "data/json/lobby_tables.h"
#include "engine/animation/animator.h"
#include "engine/base/json.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/socket/network_connection_checker.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_names.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/practice_test.h"
#include "tests/tables/holdem/holdem_controller_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/keys/input_handler.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Leaving a table, watching others from it and moving between tables, levels and tournaments.

// A table that lists the player's seat as free has let the player go without being asked.
TEST_F(HoldemControllerAtTheTableTest, ATableWithoutTheOwnSeatSendsThePlayerHome) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  const auto isTold = [] {
    const Ref<PopupBase> shown = PopupManager::Instance()->GetCurrentPopup();
    return shown && shown->IsCurrentType(POPUP_TYPE::NetworkMessage_Error);
  };
  Tell(Table(INFO::STATE::NONE, {{0, 100}, {3, 100}}));
  EXPECT_FALSE(isTold());

  Tell(Table(INFO::STATE::NONE, {{3, 100}}));
  EXPECT_TRUE(isTold());
}

// Chips bet at a table are its own: however the player leaves it, the table watched next asks them about no chips of
// theirs in its hand.
TEST_F(HoldemControllerAtTheTableTest, LeavingATableForgetsThatThePlayerHadChipsInItsHand) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {3, 100}}));
  Tell(HOLDEM_BETTING{.index = 3, .nextIndex = 0, .userBetState = BETSTATE::CALL});
  EXPECT_FALSE(GameData::Instance()->IsHoldemBetting) << "another seat's bet";
  Tell(HOLDEM_BETTING{.index = 0, .nextIndex = 3, .userBetState = BETSTATE::CALL});
  ASSERT_TRUE(GameData::Instance()->IsHoldemBetting);
  table->Object()->Destroy();
  RunFor(0.5s);
  EXPECT_FALSE(GameData::Instance()->IsHoldemBetting);
}

TEST_F(HoldemControllerTest, AResultWithoutWinnersStillEndsSoThatDeparturesAndAReservedExitGoOn) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {3, 100}}));
  table->ReserveExit(SceneType::Home);
  EXPECT_TRUE(GameData::Instance()->ReserveExitGame);
  EXPECT_THAT(Received("REMOVECMD"), IsEmpty()) << "the player is in the hand";

  Tell(RESULT{});
  EXPECT_THAT(Received("REMOVECMD"), ElementsAre(R"({"houseSeq":0,"area":0,"Channel":"T1"})"));
  EXPECT_EQ(Received("NEXTCMD").back(), R"({"turn":20000,"IsFast":false})");
  Tell(REMOVE{.index = 3});
  EXPECT_FALSE(table->GetUser(7));
}

// Asked once the hand's result has come, the player leaves at once, and is not kept for the next hand and its blinds.
TEST_F(HoldemControllerTest, AnExitAskedForWhileTheResultIsShownLeavesAtOnce) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {3, 100}}));
  Tell(RESULT{});
  ASSERT_THAT(Received("REMOVECMD"), IsEmpty());
  table->ReserveExit(SceneType::Home);
  RunFor(0.5s);
  EXPECT_FALSE(GameData::Instance()->ReserveExitGame);
  EXPECT_THAT(Received("REMOVECMD"), ElementsAre(R"({"houseSeq":0,"area":0,"Channel":"T1"})"));
}

// A reserved move that comes to nothing, as when its buy-in is refused, leaves the player at a table that has let them
// go, as a watcher (true) or from their seat: a leave asked for then tells the server nothing, and goes, once.
using HoldemControllerReservedMoveTest = HoldemControllerOfTheGameEitherWayTest;

TEST_P(HoldemControllerReservedMoveTest, ALeaveAfterAReservedMoveCameToNothingTellsTheServerNothing) {
  const bool watching = GetParam();
  const Ref<GameData> data = GameData::Instance();
  int moves = 0;
  const auto reserveAMove = [&] { data->ReserveMoveGameAction = {data, [&moves] { ++moves; }}; };
  const auto leave = [&] {
    table->ReserveExit(SceneType::Home);
    RunFor(0.5s);
  };
  const auto sent = [&] { return Received("RELAYREMOVECMD").size() + Received("REMOVECMD").size(); };
  WatchOrSit(watching);
  reserveAMove();
  leave();
  ASSERT_EQ(Received(watching ? "RELAYREMOVECMD" : "REMOVECMD").size(), 1u);
  if (watching) {
    Tell(RELAYREMOVE{});
  } else {
    Tell(REMOVE{.index = 0});
    RunFor(5s);  // the avatar takes its leave
  }
  ASSERT_EQ(moves, 1);

  // The move came to nothing; the player picks another table, and leaves again, twice.
  reserveAMove();
  leave();
  leave();
  EXPECT_EQ(moves, 2) << "the leave goes as the table's exit goes, once";
  EXPECT_EQ(sent(), 1u) << "nothing more is sent";
}

INSTANTIATE_TEST_SUITE_P(WatchingOrSeated, HoldemControllerReservedMoveTest, testing::Bool());

// A watcher's camera goes round the seated players one by one, and starts the round again when a player comes or goes.
TEST_F(HoldemControllerTest, AWatchersRoundOfTheSeatsStartsAgainWhenThePlayersChange) {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  const auto seats = [&](std::vector<int> serverSeats) {
    std::vector<int> shown;
    for (const int seat : serverSeats) shown.push_back(table->GetRotate(seat));
    std::ranges::sort(shown);
    return shown;
  };
  Tell(Table(INFO::STATE::NONE, {{1, 100}, {3, 100}, {5, 100}}));
  const std::vector<int> three = seats({1, 3, 5});
  std::vector<int> looked;
  for (int turn = 0; turn < 4; ++turn) looked.push_back(table->GetCameraIndex_Observer());
  EXPECT_THAT(looked, ElementsAre(three[0], three[1], three[2], three[0]));

  Tell(Table(INFO::STATE::NONE, {{1, 100}, {3, 100}, {5, 100}, {7, 100}}));
  EXPECT_EQ(table->GetCameraIndex_Observer(), seats({1, 3, 5, 7})[0]) << "from the first seat again";
  Tell(Table(INFO::STATE::NONE, {}));
  EXPECT_EQ(table->GetCameraIndex_Observer(), table->PosIndex) << "nobody to look at";
}

// Once the server has let a watcher go, the leave is over: asked for again while the table goes, it sends nothing.
// The table's connection ending takes the seat's chips off the lobby's bar, however the table was left.
TEST_F(HoldemControllerOfTheGameTest, TheEndOfTheTablesConnectionTakesItsChipsOffTheBar) {
  AllowError("Don't Update Wallet");  // the seat's chips, taken from a wallet that this test has not filled
  Sit(0, Player(me, "Me"), 40);
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  ASSERT_EQ(bar->buyINchips(), 40);
  HoldemSocketHandlerMananger::Instance()->Object()->Destroy();
  RunFor(0.1s);
  EXPECT_EQ(bar->buyINchips(), 0);
}

TEST_F(HoldemControllerOfTheGameTest, AWatcherLetGoAsksToLeaveNoMore) {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  table->ReserveExit(SceneType::Home);
  RunFor(0.5s);
  ASSERT_EQ(Received("RELAYREMOVECMD").size(), 1u);
  Tell(RELAYREMOVE{});
  table->ReserveExit(SceneType::Home);
  RunFor(0.5s);
  EXPECT_EQ(Received("RELAYREMOVECMD").size(), 1u);
  EXPECT_THAT(Received("REMOVECMD"), IsEmpty());
}

// A table left just as its connection drops, while its restore waits to connect again, ends that restore: the next
// table, whose connection drops in turn, takes its seat back.
TEST_F(HoldemControllerOfTheGameTest, ATableLeftAsItsConnectionDropsLeavesTheNextTableItsRestore) {
  const NetworkConnectionChecker& checker = *master->NetworkConnectChecker;
  practice::Sockets& sockets = Servers().Get<practice::Sockets>();
  sockets.Cut(practice::Port::Tables);
  ASSERT_TRUE(RunUntil([&] { return checker.IsRestoring(); }, 1s));
  table->Object()->Destroy();
  RunFor(0.5s);
  EXPECT_FALSE(checker.IsRestoring());

  const size_t joins = Received("ADDCMD").size();
  table = Make<HoldemMultiHandler>();
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() > joins; }, 10s));
  sockets.Cut(practice::Port::Tables);
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() > joins + 1; }, 10s)) << "no join again";
  EXPECT_TRUE(FromJson<ADDCMD>(Received("ADDCMD").back()).Replay);
}

// A re-entry join that the server never answers, on a connection that stays open, is given up: the connection is
// dropped and the restore joins again.
TEST_F(HoldemControllerOfTheGameTest, AnUnansweredReentryJoinIsSentAgain) {
  ASSERT_TRUE(RunUntil([&] { return !Received("ADDCMD").empty(); }, 10s));
  const size_t joins = Received("ADDCMD").size();
  Servers().faults.Drop("ADDCMD");
  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() > joins; }, 10s));
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() > joins + 1; }, 20s)) << "no join again";
  EXPECT_TRUE(FromJson<ADDCMD>(Received("ADDCMD").back()).Replay);
}

// A first join lost on its way leaves no cover standing: the connection is dropped and the restore joins again.
TEST_F(HoldemControllerOfTheGameTest, AnUnansweredFirstJoinIsSentAgain) {
  ASSERT_TRUE(RunUntil([&] { return !Received("ADDCMD").empty(); }, 10s));
  ASSERT_EQ(Received("ADDCMD").size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() > 1; }, 20s)) << "no join again";
  EXPECT_TRUE(FromJson<ADDCMD>(Received("ADDCMD").back()).Replay);
}

// A leave lost on its way, on a connection that stays open, does not keep the player at the table: the connection is
// dropped, and the restore takes the seat back to leave it again.
TEST_F(HoldemControllerOfTheGameTest, AnUnansweredLeaveIsSentAgain) {
  AllowError("Don't Update Wallet");  // the seat's chips, taken from a wallet that this test has not filled
  Sit(0, Player(me, "Me"), 40);
  const size_t joins = Received("ADDCMD").size();
  Servers().faults.Drop("REMOVECMD");
  table->ReserveExit(SceneType::Home);
  ASSERT_TRUE(RunUntil([&] { return !Received("REMOVECMD").empty(); }, 2s));
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() > joins; }, 20s)) << "still waiting at the table";
  EXPECT_TRUE(FromJson<ADDCMD>(Received("ADDCMD").back()).Replay);
}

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

TEST_F(HoldemControllerTest, OnlyThePlayersOwnSeatRunningDryLeavesTheTable) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 0}, {3, 0}}));
  Tell(EMPTY{.index = 3, .IsEmpty = true});
  Tell(EMPTY{.index = 3, .IsEmpty = false});
  Tell(EMPTY{.index = 7, .IsEmpty = true});
  EXPECT_FALSE(table->GetUser(7)->IsEmpty);
  EXPECT_THAT(Received("REMOVECMD"), IsEmpty());

  Tell(EMPTY{.index = 0, .IsEmpty = true});
  EXPECT_TRUE(table->GetMyUser()->IsEmpty);
  EXPECT_THAT(Received("REMOVECMD"), ElementsAre(R"({"houseSeq":0,"area":0,"Channel":"T1"})"))
      << "with no charges left";
}

TEST_F(HoldemControllerTest, TooManyTurnsRunOutLeaveACashTableAtTheFold) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::FLOP, {{0, 100}, {3, 100}}));
  table->CheckFreeCount(HOLDEM_BETTING{.index = 4, .userBetState = BETSTATE::CALL}, -1);
  table->CheckFreeCount(HOLDEM_BETTING{.index = 7, .userBetState = BETSTATE::DIE}, -1);
  table->CheckFreeCount(HOLDEM_BETTING{.index = 4, .userBetState = BETSTATE::DIE}, 0);
  RunFor(0.5s);
  EXPECT_THAT(Received("REMOVECMD"), IsEmpty());
  table->CheckFreeCount(HOLDEM_BETTING{.index = 4, .userBetState = BETSTATE::DIE}, -1);
  RunFor(0.5s);
  EXPECT_EQ(Received("REMOVECMD").size(), 1u);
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

TEST_F(HoldemControllerTest, LeavingATournamentTableWithoutASeatLeavesTheTournamentAndWithOneTheTable) {
  GameData::Instance()->tournamentData = TournamentData{};
  GameData::Instance()->tournamentData->seq = 12;
  GameData::Instance()->tournamentData->houseSeq = 101;
  table->LeaveGame();
  RunFor(0.5s);
  ASSERT_EQ(Received("TOURNAMENTREMOVECMD").size(), 1u);
  const TOURNAMENTREMOVECMD leave = FromJson<TOURNAMENTREMOVECMD>(Received("TOURNAMENTREMOVECMD")[0]);
  EXPECT_EQ(leave.TournamentSeq, 12);
  EXPECT_EQ(leave.houseSeq, 101);
  EXPECT_THAT(Received("REMOVECMD"), IsEmpty());

  Sit(0, Player(me, "Me"));
  table->LeaveGame();
  RunFor(0.5s);
  EXPECT_EQ(Received("REMOVECMD").size(), 1u) << "a seated player leaves the table";
  EXPECT_EQ(Received("TOURNAMENTREMOVECMD").size(), 1u);
}

// The leave question may still be open when the next hand is dealt: from then on it says that the player leaves when
// that hand ends, and names the chips that its ante and blinds leave, not those of the question's opening.
TEST_F(HoldemControllerSeatingTest, TheLeaveQuestionFollowsAHandDealtWhileItIsOpen) {
  SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Game_Holdem_1F));
  GameData::Instance()->entranceTableLocation = SceneType::Home;
  ExtraContentsData_Table::NewCreate();  // the places' names, none here
  AllowError("Not Exist Type = Scene");
  AllowError("Don't Update Wallet");
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RESULT, {{0, 100}, {3, 100}}));
  GameData::Instance()->IsHoldemBetting = true;
  const Ref<GoButton> go = Make<GoButton>();
  go->IsLeaveWaitingForHand = {table, [this] { return table->IsExitWaitingForHand(); }};
  const auto chips = [] {
    return "Your " + ClientCoinManager::ConvertCoinToString(MainMenuProfile::Instance()->buyINchips()) + " ";
  };
  go->OnClickExitButton(false);
  RunFor(1s);
  const Ref<PopupMsg> question = PopupManager::Instance()->GetCurrentPopup().As<PopupMsg>();
  ASSERT_TRUE(question);
  const std::string before = chips();
  EXPECT_THAT(question->MsgText(), testing::HasSubstr(before));
  EXPECT_THAT(question->MsgText(), testing::Not(testing::HasSubstr("when this hand ends")));

  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {3, 100}}));
  table->GetMyPlayer()->MyChips->SetCoin(Chips(98), false);  // the ante
  RunFor(0.5s);
  ASSERT_NE(chips(), before);
  EXPECT_THAT(question->MsgText(), testing::HasSubstr("You will leave when this hand ends."));
  EXPECT_THAT(question->MsgText(), testing::HasSubstr(chips()));

  // All in: every chip is in the pot, and what goes back is what the hand leaves, not the 0 in front of the player.
  table->GetMyPlayer()->MyChips->SetCoin(Chips(0), false);
  RunFor(0.5s);
  EXPECT_THAT(question->MsgText(), testing::Not(testing::HasSubstr("Your 0 ")));
  EXPECT_THAT(question->MsgText(), testing::HasSubstr("The chips you hold then return to your wallet."));
}

// The leave question names the bonus coin only where it paid for chips still at the seat, which is what the servers pay
// back into it: a top-up adds its own part to no more of the old one than the chips that the hands left.
TEST_F(HoldemControllerSeatingTest, TheLeaveQuestionNamesTheBonusOnlyWhereItPaidForTheChips) {
  SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Game_Holdem_1F));
  GameData::Instance()->entranceTableLocation = SceneType::Home;
  ExtraContentsData_Table::NewCreate();  // the places' names, none here
  AllowError("Not Exist Type = Scene");
  Wallet& wallet = *master->wallet;
  const PlayerWalletInfo coins[] = {{.houseSeq = Houses::kDefault, .subCoinSeq = Houses::kEditionPoint, .point = 1000},
                                    {.houseSeq = Houses::kEditionPoint}};
  wallet.Init(coins, 0, 0, 0);
  ClientCoinManager::Instance()->InitClientCoin();
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  ASSERT_TRUE(bar->ChangeWalletKind(WalletKind::None, Houses::kDefault, false));
  GameData::Instance()->IsHoldemBetting = true;
  const Ref<GoButton> go = Make<GoButton>();
  const auto asked = [&] {
    go->OnClickExitButton(false);
    RunFor(1s);
    const Ref<PopupMsg> question = PopupManager::Instance()->GetCurrentPopup().As<PopupMsg>();
    if (!question) return std::string("no question");
    std::string text = question->MsgText();
    question->OnClick_Close();
    RunFor(1s);
    return text;
  };

  struct Step {
    const char* what;
    Decimal bonus;                // in the wallet as the chips are paid for
    std::optional<Decimal> left;  // the chips before a top-up to 40; none for a buy-in of 40
    bool isNamed;
  };
  const Step steps[] = {
      {"a buy-in that the bonus paid 30 of", 30, std::nullopt, true},
      {"a top-up from the coin alone, 10 of the bonus's chips still there", 0, 10, true},
      {"a top-up from the coin alone, the bonus's chips lost", 0, 0, false},
      {"a buy-in that the bonus had nothing for", 0, std::nullopt, false},
      {"a top-up that the bonus paid for", 25, 10, true},
  };
  for (const Step& step : steps) {
    wallet.UpdateValue(Houses::kEditionPoint, step.bonus);
    if (step.left) bar->UpdateBuyINvalue(*step.left);
    bar->InitHoldemBuyIN(40, !step.left);
    const std::string text = asked();
    EXPECT_THAT(text, testing::HasSubstr("Your 40 USDT return to your wallet")) << step.what;
    EXPECT_EQ(text.find("Bonus KXP") != std::string::npos, step.isNamed) << step.what << ": " << text;
  }

  // A seat come back to was paid for out of the bar's sight: the bonus may have paid for it.
  bar->HideHoldemBuyIN();
  bar->ShowKeptHoldemSeat(40);
  EXPECT_THAT(asked(), testing::HasSubstr("into Bonus KXP first")) << "a kept seat";

  // All in with chips that the bonus paid for: what the hand leaves goes back into it first, and no figure is named.
  bar->HideHoldemBuyIN();
  wallet.UpdateValue(Houses::kEditionPoint, 30);
  bar->InitHoldemBuyIN(40, true);
  bar->UpdateBuyINvalue(0);
  go->IsLeaveWaitingForHand = {go, [] { return true; }};
  const std::string allIn = asked();
  EXPECT_THAT(allIn, testing::HasSubstr("The chips you hold then return to your wallet, into Bonus KXP first"));
  EXPECT_THAT(allIn, testing::Not(testing::HasSubstr("Your 0 ")));
}

}  // namespace
}  // namespace quellin
