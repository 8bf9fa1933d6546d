#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "data/json/lobby_tables.h"
#include "engine/animation/animator.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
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
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/practice_test.h"
#include "tests/tables/holdem/holdem_controller_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Leaving a table or a tournament, as asked or as the connection or the chips give out, and watching a table.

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
    EXPECT_EQ(Contains(text, "Bonus KXP"), step.isNamed) << step.what << ": " << text;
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
