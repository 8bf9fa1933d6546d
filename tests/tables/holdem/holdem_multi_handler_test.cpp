#include "tables/holdem/holdem_multi_handler.h"

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/json/lobby_tables.h"
#include "engine/audio/audio_source.h"
#include "engine/base/json.h"
#include "engine/base/not_yet.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "events/time_event.h"
#include "fx/voice_scripts.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/shop.h"
#include "net/http/web_executer.h"
#include "net/models/player_emotion_info.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "practice/frame/ledger.h"
#include "practice/rooms/rooms.h"
#include "profile/game_history_manager.h"
#include "scenes/scene_manager.h"
#include "social/friend_etc_info_data.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/driver.h"
#include "tests/support/holdem_packets.h"
#include "tests/support/practice_test.h"
#include "tests/tables/holdem/holdem_controller_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "tournament/ingame/tournament_wait_popup.h"
#include "ui/keys/input_handler.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(HoldemControllerTest, JoinsOnceTheSocketIsOpenWithTheBuyInAndTheCardKeysLock) {
  ASSERT_EQ(Received("ADDCMD").size(), 1u);
  const ADDCMD add = FromJson<ADDCMD>(Received("ADDCMD")[0]);
  EXPECT_EQ(add.houseSeq, 2);
  EXPECT_EQ(add.SID, 8001);
  EXPECT_EQ(add.buyIn, 152.5_dec);
  ASSERT_TRUE(add.userInfo);
  EXPECT_EQ(add.userInfo->buyIn, 152.5_dec);
  EXPECT_FALSE(add.Replay);
  EXPECT_FALSE(add.publicKey.empty()) << "the server locks the card key with it";
  EXPECT_NE(Received("ADDCMD")[0].find(R"("GameType":"TEXASHOLDEM")"), std::string::npos);
  const Ref<MainHUD> huds = table->holdemCanvas()->HoldemMainHUD();
  EXPECT_EQ(huds->hudList().size(), 9u);
  EXPECT_EQ(huds->chatStickerList().size(), 9u) << "a sticker for every seat, to show what its player sends";
}

TEST_F(HoldemControllerTest, SeatsThePlayerInFrontAndTurnsEverySeatOfTheTable) {
  const Ref<FriendEtcInfoData> friends = FriendEtcInfoData::Instance();
  Sit(0, Player(me, "Me"));
  Sit(2, Player("u2", "P2"));
  Sit(12, Player("u12", "P12"));
  EXPECT_EQ(table->PosIndex, 4);
  EXPECT_TRUE(table->GetUser(6)) << "server seat 2";
  EXPECT_THAT(friends->GetRecommendedFriends(), ElementsAre("u2")) << "those met at the table, not the player";
  EXPECT_EQ(table->info().userList.size(), 9u) << "seat 12 is ignored";

  Tell(Table(INFO::STATE::READY, {{0, 100}, {2, 250}, {5, 50}}, 2));
  EXPECT_EQ(table->info().dealerIndex, 6);
  ASSERT_TRUE(table->GetMyUser());
  EXPECT_EQ(table->GetMyUser()->userInfo->nickname, "P0");
  EXPECT_EQ(table->GetBettingUser(), 3);
  EXPECT_EQ(table->GetBettingUserSeat(), 1 << 4 | 1 << 6 | 1 << 0);
  EXPECT_EQ(table->GetCountGameUser(), 3);
  // Of those in the hand, only the ones who can still bet count as in the game.
  const User::BETSTATE dealt = table->GetUser(6)->betState;
  table->GetUser(6)->betState = User::BETSTATE::ALLIN;
  EXPECT_EQ(table->GetCountGameUser(), 2);
  table->GetUser(0)->betState = User::BETSTATE::DIE;
  EXPECT_EQ(table->GetCountGameUser(), 1);
  EXPECT_EQ(table->GetBettingUser(), 2) << "an all-in player is still in the hand";
  table->GetUser(0)->betState = table->GetUser(6)->betState = dealt;
  const HoldemMultiHandler::Stacks stacks = table->GetMinMaxAvg();
  EXPECT_EQ(stacks.min, 50);
  EXPECT_EQ(stacks.max, 250);
  EXPECT_EQ(stacks.avg, Decimal(400) / 3) << "of the occupied seats only";

  Tell(HOLDEM_INFO{.dealerIndex = 2, .state = INFO::STATE::PREFLOP});
  EXPECT_EQ(table->InfoState(), INFO::STATE::PREFLOP);
  EXPECT_EQ(table->roundBetTimer, 12);
}

TEST_F(HoldemControllerTest, APlayerMovedToAnotherSeatTakesTheUserAlongAndTheOwnSeatFollows) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::NONE, {{0, 100}, {3, 70}}));
  Tell(CHANGEPOS{.startPos = 3, .endPos = 5});
  Tell(CHANGEPOS{.startPos = 0, .endPos = 1});
  Tell(CHANGEPOS{.startPos = 6, .endPos = 2});
  Tell(CHANGEPOS{.startPos = 1, .endPos = 11});
  EXPECT_EQ(table->PosIndex, 5);
  EXPECT_EQ(table->GetMyUser()->userInfo->nickname, "P0");
  EXPECT_FALSE(table->GetUser(7));
  ASSERT_TRUE(table->GetUser(0));
  EXPECT_EQ(table->GetUser(0)->coin.GetCoin(), 70);
}

TEST_F(HoldemControllerTest, TheTurnMovesWithEachActionAndTheBlindsHoldNothingUp) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(HOLDEM_BETTING{.index = 1, .nextIndex = 2, .userBetState = BETSTATE::ONE});
  Tell(HOLDEM_BETTING{.index = 2, .nextIndex = 0, .userBetState = BETSTATE::DOUBLE});
  EXPECT_EQ(table->nextBettingIndex, 4);
  EXPECT_TRUE(table->IsMyTurn());

  Tell(HOLDEM_BETTING{.index = 0, .nextIndex = 1, .userBetState = BETSTATE::CALL});
  EXPECT_FALSE(table->IsMyTurn());
  EXPECT_EQ(table->nextBettingIndex, 5);
  Tell(HOLDEM_BETTING{.index = 1, .nextIndex = 2, .userBetState = BETSTATE::ONE});
  EXPECT_EQ(table->nextBettingIndex, 6) << "once the screen has played the call";
}

// A seat's action goes to the table with one of the player's equipped emotions of its kind, -1 when none is equipped
// or there is no record of them, and nothing for an action that plays none.
TEST_F(HoldemControllerOfTheGameTest, AnActionIsSentWithAnEquippedEmotionOfItsKind) {
  using Kind = EmotionScriptData::Kind;
  Servers().faults.Drop("USERACTIONCMD", practice::Faults::kAlways);  // heard by the test, which plays the dealer
  auto emotions = std::make_shared<PlayerEmotionInfo>();
  emotions->SetEmotion(Kind::Win, "-1,4,-1");
  master->playerQuickEmotionInfo = emotions;
  table->Send_UserActionCmd(7, ToInt(Kind::Win));
  table->Send_UserActionCmd(7, ToInt(Kind::TableAct));
  table->Send_UserActionCmd(8, InGameNetworkHandler::kNoEmotion);
  master->playerQuickEmotionInfo = nullptr;
  table->Send_UserActionCmd(7, ToInt(Kind::Win));
  ASSERT_TRUE(RunUntil([&] { return Received("USERACTIONCMD").size() == 4; }, 5s));
  std::vector<std::pair<int, float>> sent;
  for (const std::string& text : Received("USERACTIONCMD")) {
    const USERACTIONCMD command = FromJson<USERACTIONCMD>(text);
    sent.emplace_back(command.action, command.progress);
  }
  EXPECT_THAT(sent, ElementsAre(std::pair(7, 4.f), std::pair(7, -1.f), std::pair(8, 0.f), std::pair(7, -1.f)));
}

// While a seat's fold is played out, its box reads "Fold": the line over the board no longer says that it is to act.
TEST_F(HoldemControllerSeatingTest, ASeatThatHasFoldedIsNoLongerShownToAct) {
  const Ref<Text> line = FourSeatedAfterTheBlinds();
  ASSERT_EQ(line->GetText(), "P3 to act");
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  // Dealt in: the fold is played out with the cards thrown in.
  table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>()->IsCanSqueeze = true;

  Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(Act(3, 0, BETSTATE::DIE, 0));
  const Ref<TableGameHUD> box = canvas->PlayerHUDs.at(table->GetRotate(3)).As<TableGameHUD>();
  bool both = false;
  const auto nextTurn = [&] {
    both = both || (box->state() == PlayerHUD::HUD_STATE::FOLD && line->GetText() == "P3 to act");
    return line->GetText() == "P0 to act";
  };
  ASSERT_TRUE(RunUntil(nextTurn, 10s)) << line->GetText();
  EXPECT_EQ(box->state(), PlayerHUD::HUD_STATE::FOLD);
  EXPECT_FALSE(both) << "\"P3 to act\" over a box that reads \"Fold\"";
}

// An action heard while a street is being dealt opens no turn: the turn is named once the street's cards are down.
TEST_F(HoldemControllerSeatingTest, NoSeatIsShownToActWhileTheDealerDeals) {
  const Ref<Text> line = FourSeatedAfterTheBlinds();
  ASSERT_EQ(line->GetText(), "P3 to act");
  ASSERT_TRUE(table->DealerCamera);
  table->DealerCamera->SetActive(true);
  Tell(Act(3, 0, BETSTATE::CALL, 2));
  RunFor(3s);
  EXPECT_EQ(line->GetText(), "");
  const Ref<TableGameHUD> next = table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(0)).As<TableGameHUD>();
  EXPECT_EQ(next->TimerValue(), 0) << "its turn has not started";
}

TEST_F(HoldemControllerTest, AHandIsDealtShownAndSettledWithTheAcknowledgementsTheDealerAwaits) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::READY, {{0, 100}, {1, 100}}));
  Tell(CARD{.index = 0, .list = {14, 60}});
  EXPECT_EQ(table->myCard0, 14);
  EXPECT_EQ(table->myCard1, 0) << "a byte that is no card";
  EXPECT_THAT(Received("NEXTCMD"), ElementsAre(R"({"turn":10000,"IsFast":false})"));

  Tell(CARD{.index = -1, .list = {1, 2, 3, 4}});
  EXPECT_THAT(table->dealerCard, ElementsAre(1, 2, 3, 4, 0)) << "a flop that was never shown is filled in";

  Tell(SHOWDOWNRESULT{});
  RunFor(1s);  // the hands are shown a while before the streets go on
  EXPECT_THAT(Received("ANITURNCMD"), ElementsAre(R"({"aniTurn":4,"IsFast":false})", R"({"aniTurn":2,"IsFast":false})"))
      << "the turn once it is on the board, then the showdown";
  table->GetUser(5)->betState = BETSTATE::CALL;
  Tell(RESULT{.list = {WINER{.index = 1, .coin = 20}}, .coinList = {80, 120}});
  EXPECT_EQ(table->GetUser(5)->betState, BETSTATE::NO) << "the hand's betting is over";
  RunFor(1s);
  EXPECT_EQ(table->GetMyUser()->coin.GetCoin(), 80);
  RunFor(3s);  // and the outcome for three
  EXPECT_EQ(table->GetMyUser()->coin.GetCoin(), 80);
  EXPECT_EQ(table->GetUser(5)->coin.GetCoin(), 120);
  EXPECT_EQ(Received("NEXTCMD").size(), 2u);
  EXPECT_EQ(Received("NEXTCMD").back(), R"({"turn":20000,"IsFast":false})");
  EXPECT_FALSE(GameData::Instance()->isGameResultPlaying);
  Tell(Table(INFO::STATE::READY, {{0, 80}, {1, 120}}));
  EXPECT_THAT(table->dealerCard, ElementsAre(0, 0, 0, 0, 0)) << "the next hand clears the board";
}

TEST_F(HoldemControllerAtTheTableTest, ADealThatLeavesThePlayerOutWaitsForNoSqueeze) {
  Sit(0, Player(me, "Me"));
  INFO hand = Table(INFO::STATE::READY, {{0, 100}, {1, 100}, {2, 100}});
  hand.userList[0]->state = User::STATE::READY;  // sat down after the hand began
  Tell(hand);
  Tell(CARD{.index = HoldemMultiHandler::CARD_IN_OBSERVER_MODE, .list = {0, 0}});
  RunFor(2s);
  EXPECT_THAT(Received("NEXTCMD"), ElementsAre(R"({"turn":10000,"IsFast":false})"))
      << "the deal is shown although the own seat has no cards to squeeze";
}

// A queue cleared for a reconnect or another table ends the deal that was showing, which would otherwise acknowledge
// it on the new connection.
TEST_F(HoldemControllerAtTheTableTest, AClearedQueueEndsTheDealItWasShowingAndAcknowledgesNothing) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::READY, {{0, 100}, {1, 100}}));
  Tell(CARD{.index = 0, .list = {14, 27}});
  ASSERT_THAT(Received("NEXTCMD"), IsEmpty()) << "the deal is still under way";
  HoldemSocketHandlerMananger::Instance()->HoldemSocket()->ClearJobQueue();
  RunFor(10s);
  EXPECT_THAT(Received("NEXTCMD"), IsEmpty());
  Tell(CARD{.index = 0, .list = {14, 27}});
  RunFor(10s);
  EXPECT_THAT(Received("NEXTCMD"), ElementsAre(R"({"turn":10000,"IsFast":false})")) << "the queue goes on";
}

// The dealer by itself: back to rest, and a line after its wait.
TEST_F(HoldemControllerAtTheTableTest, TheDealerRestsAndSpeaksByItself) {
  Sit(0, Player(me, "Me"));
  Tell(Table(INFO::STATE::NONE, {{0, 100}}));
  const Ref<Holdem_DealerAction> dealer = table->TableDealer();
  ASSERT_TRUE(dealer);
  const std::string deal = dealer->StartAction(Holdem_DealerAnimType::DealTheCards, -1);
  RunFor(0.1s);
  ASSERT_TRUE(dealer->IsAnimation(deal));
  table->DealerIdleAction();
  RunFor(0.1s);
  EXPECT_FALSE(dealer->IsAnimation(deal));

  const auto woman = std::dynamic_pointer_cast<VoiceDealer>(VoicScriptDefault::Of(VOICE_TYPE::DEALER_W_0));
  ASSERT_TRUE(woman);
  const AssetRef<AudioClip> line = woman->GetClipAsync(VoiceDealerType::HoldemBet);
  const auto isSaid = [&] {
    return std::ranges::any_of(Scenes::FindComponents<AudioSource>(), [&](const Ref<AudioSource>& source) {
      return source->IsPlaying() && source->Clip() == line;
    });
  };
  table->PlayDealerSound(VoiceDealerType::HoldemBet, 1s);
  RunFor(0.9s);
  EXPECT_FALSE(isSaid());
  EXPECT_TRUE(RunUntil(isSaid)) << "the table's dealer, a woman, says it";
}

// Folded players were dealt in, so two at the table with cards make it heads-up.
TEST_F(HoldemControllerTest, TwoDealtInMakeTheTableHeadsUpThoughOneHasFolded) {
  INFO hand = Table(INFO::STATE::FLOP, {{1, 100}, {2, 100}, {3, 100}});
  hand.userList[2]->betState = BETSTATE::DIE;
  hand.userList[3]->state = User::STATE::READY;
  Tell(hand);
  EXPECT_EQ(table->SetPlayingUserCnt(), 2);
  EXPECT_TRUE(table->info().IsHeadsUp);
}

// A player who reads the stacks in big blinds keeps reading them so when the table sends its state again.
TEST_F(HoldemControllerAtTheTableTest, TheTablesStateKeepsTheStacksInTheDisplayThePlayerChose) {
  const Ref<TableGameHUD> box = TwoSeatedAtABlindOf2();
  table->holdemCanvas()->OnClickChnageBBFunc(true);
  ASSERT_EQ(box->WalletText(), ClientCoinManager::ConvertCoinToBBString(20, 2, false));

  Tell(Table(INFO::STATE::READY, {{0, 100}, {3, 30}}));
  EXPECT_EQ(box->WalletText(), ClientCoinManager::ConvertCoinToBBString(15, 2, false));
}

// A seat's stack reads the same in coins and in big blinds, whichever way its figure came: the table's state with a
// bet already in front of the seat, an action, or the hand's result.
TEST_F(HoldemControllerAtTheTableTest, AStackReadsTheSameInCoinsAndInBigBlinds) {
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<TableGameHUD> box = TwoSeatedAtABlindOf2();
  const auto expectStack = [&](Decimal coins, const char* after) {
    canvas->OnClickChnageBBFunc(true);
    EXPECT_EQ(box->WalletText(), ClientCoinManager::ConvertCoinToBBString(coins / 2, 2, false)) << after;
    canvas->OnClickChnageBBFunc(false);
    EXPECT_EQ(box->WalletText(), ClientCoinManager::ConvertCoinToString(coins, false)) << after;
  };
  INFO info = Table(INFO::STATE::PREFLOP, {{0, 100}, {3, 30}});
  info.userList[3]->nowTurnBet = Chips(10);
  info.userList[3]->nowTurnLastBet = Chips(10);
  Tell(info);
  expectStack(30, "the table's state, 10 in front of the seat");

  canvas->OnClickChnageBBFunc(true);
  Tell(HOLDEM_BETTING{.index = 3,
                      .nextIndex = 0,
                      .coin = Chips(6),
                      .betState = BETSTATE::RAISE,
                      .userNowTurnBet = Chips(16),
                      .userCoin = Chips(24),
                      .userBetState = BETSTATE::RAISE});
  RunFor(3s);
  canvas->OnClickChnageBBFunc(false);
  expectStack(24, "a raise of 6 read in big blinds");

  canvas->OnClickChnageBBFunc(true);
  Tell(RESULT{.list = {WINER{.index = 3, .coin = 60}}, .coinList = {70, 0, 0, 60}});
  RunFor(5s);
  canvas->OnClickChnageBBFunc(false);
  expectStack(60, "a result read in big blinds");
}

// Bets made before the switch to big blinds read in big blinds with the rest, on the seat's pill as in its box.
TEST_F(HoldemControllerAtTheTableTest, ASwitchToBigBlindsRewritesTheBetsAlreadyMade) {
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<TableGameHUD> box = TwoSeatedAtABlindOf2();
  box->UpdateBettingValue(Chips(6), Chips(6), 2, false);
  ASSERT_EQ(box->BetValueText(), "6");
  canvas->OnClickChnageBBFunc(true);
  EXPECT_EQ(box->BetValueText(), ClientCoinManager::ConvertCoinToBBString(3, 2, false));
  canvas->OnClickChnageBBFunc(false);
  EXPECT_EQ(box->BetValueText(), "6");
}

// A first seat in a tournament points to the tournament's details, once; a return to its table does not.
TEST_F(HoldemControllerSeatingTest, AFirstSeatInATournamentShowsItsGuideAndAReturnDoesNot) {
  const Ref<SceneObject> guide = table->holdemCanvas()->tournamentIngameUI()->Object()->Find("Level/Guide");
  for (const bool isReplay : {true, false}) {
    GameData::Instance()->tournamentData = TournamentData{};
    Tell(ADD{.userInfo = Player(me, "Me"),
             .Coin = Chips(100),
             .Channel = "T1",
             .index = 0,
             .Error = ADD_ERROR::NONE,
             .Replay = isReplay});
    RunFor(0.5s);
    ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
    EXPECT_EQ(guide->IsActive(), !isReplay) << (isReplay ? "a return" : "a first seat");
  }
}

// A tournament table's answer to a seat takes its wait down first, a refusal as well as a seat: the refused player sees
// the table go, not the wait for a start that will not come.
TEST_F(HoldemControllerSeatingTest, ATournamentSeatAnsweredEitherWayTakesTheWaitDownAtOnce) {
  const Ref<TournamentIngameUI> overlay = table->holdemCanvas()->tournamentIngameUI();
  const Ref<SceneObject> wait = overlay->WaitPopup()->Object();
  for (const ADD_ERROR answer : {ADD_ERROR::NONE, ADD_ERROR::FULL}) {
    GameData::Instance()->tournamentData = TournamentData{};
    overlay->Init(*GameData::Instance()->tournamentData, true);
    ASSERT_TRUE(wait->IsActiveInHierarchy()) << EnumName(answer);
    bool left = false;
    GameData::Instance()->ReserveMoveGameAction = {this, [&] { left = true; }};  // the way out, kept at hand
    Dealer()->Send(
        ADD{.userInfo = Player("u3", "P3"), .Coin = Chips(100), .Channel = "T1", .index = 3, .Error = answer});
    EXPECT_TRUE(RunUntil([&] { return !wait->IsActiveInHierarchy(); }, 0.1s)) << EnumName(answer);
    EXPECT_EQ(left, answer != ADD_ERROR::NONE) << EnumName(answer);
  }
}

// What a game takes from the player comes off the seat's allowance: the blinds and the player's own ante as well as the
// bets. In the Brindle edition, at a gold table, the chip panel offers no more than the allowance has left; a result
// gives it back whole. In the standard edition, or at another coin, only the chips count.
class HoldemBettingAllowanceTest : public HoldemControllerSeatingTest, public testing::WithParamInterface<bool> {
 protected:
  HoldemBettingAllowanceTest() : HoldemControllerSeatingTest({.seats = true, .master = true, .brindle = GetParam()}) {}
};

TEST_P(HoldemBettingAllowanceTest, AGamesBetsAndTheOwnAnteComeOffItUntilTheResult) {
  const bool capped = GetParam();
  MainMenuProfile::Instance()->houseKind = ToInt(WalletKind::Gold);
  Sit(0, Player(me, "Me"));
  INFO hand = SeatThreeAtAnAnte();
  Tell(hand);
  AllowError("Don't Update Wallet");
  const Ref<HoldemPlayer> mine = table->GetMyPlayer();
  ASSERT_TRUE(mine);
  const Decimal whole = 700'000'000;
  ASSERT_EQ(mine->TotalBettingLimit.totalBettingLeft, whole);
  mine->TotalBettingLimit.UpdateTotalBetting(whole - 30);

  // The blinds with their antes; the big blind's packet brings the others' antes, the player's among them.
  Tell(HoldemAction(1, 2, BETSTATE::ONE, 12, 88, 12, 12, 22));
  Tell(HoldemAction(2, 3, BETSTATE::DOUBLE, 22, 78, 22, 22, 38));
  EXPECT_TRUE(RunUntil([&] { return table->GetMyUser()->betState == BETSTATE::ANTE; }, 5s));
  EXPECT_EQ(mine->TotalBettingLimit.totalBettingLeft, 28) << "the player's own ante";
  Tell(HoldemAction(3, 0, BETSTATE::CALL, 20, 78, 22, 22, 58));
  Tell(HoldemAction(0, 1, BETSTATE::CALL, 20, 78, 22, 22, 78));
  EXPECT_EQ(mine->TotalBettingLimit.totalBettingLeft, 8) << "the call";
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  EXPECT_TRUE(RunUntil([&] { return table->GetMyUser()->coin.GetCoin() == 78; }, 5s));
  EXPECT_EQ(canvas->GetMaxBetValue(), capped ? 8 : 78);
  MainMenuProfile::Instance()->houseKind = ToInt(WalletKind::Silver);
  EXPECT_EQ(canvas->GetMaxBetValue(), 78) << "not a gold table";
  MainMenuProfile::Instance()->houseKind = ToInt(WalletKind::Gold);

  Tell(RESULT{.list = {WINER{.index = 1, .coin = 80}}, .coinList = {78, 158, 78, 78}});
  EXPECT_EQ(mine->TotalBettingLimit.totalBettingLeft, whole) << "the next game's";
}

INSTANTIATE_TEST_SUITE_P(EitherEdition, HoldemBettingAllowanceTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Brindle" : "Standard"; });

// The question of a first table waits at most five seconds; the player's own turn does not wait under it.
TEST_F(HoldemControllerSeatingTest, TheFirstTurnTakesTheViewThatTheQuestionWouldTake) {
  const auto question = [] {
    const Ref<PopupBase> top = PopupManager::Instance()->GetCurrentPopup();
    return top && top->IsCurrentType(POPUP_TYPE::Popup_Camera);
  };
  ASSERT_TRUE(question());
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  // Heads-up and told briskly: the turn comes as the question's five seconds run out, before it has shown its choice
  // and gone.
  INFO hand = Table(INFO::STATE::READY, {{0, 100}, {1, 100}});
  hand.userList[0]->userInfo = Player(me, "Me");
  const Ref<practice::Peer> dealer = Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0);
  const auto tell = [&](const auto& packet) {
    dealer->Send(packet);
    RunFor(0.2s);
  };
  tell(hand);
  tell(HOLDEM_INFO{.dealerIndex = 0, .state = INFO::STATE::PREFLOP});
  tell(HoldemAction(0, 1, BETSTATE::ONE, 1, 99, 1, 1, 1, 1));
  tell(HoldemAction(1, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3, 2));
  tell(CARD{.index = 0, .list = {40, 39}});
  bool askedBeforeTheTurn = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (table->GetCurrentHoldemState() == HoldemState::MyTurn) return true;
        askedBeforeTheTurn = question();
        return false;
      },
      5s));
  ASSERT_TRUE(askedBeforeTheTurn) << "the question was still up as the turn came";
  EXPECT_FALSE(question());
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefs::Key::HoldemDefaultCamera), ToInt(HUD_CAMERA_STATE::SURROUND_VIEW));
}

// Asking for the own cards to be shown is a call whose card-open type is 0, at once or once after the wait.
TEST_F(HoldemControllerTest, TheOwnCardsAreAskedForAtOnceOrAfterTheWait) {
  Servers().faults.Drop("HOLDEMBETTINGCMD", practice::Faults::kAlways);
  Sit(0, Player(me, "Me"));
  table->SendCardOpen();
  RunFor(0.2s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  const HOLDEMBETTINGCMD call = FromJson<HOLDEMBETTINGCMD>(Received("HOLDEMBETTINGCMD")[0]);
  EXPECT_EQ(call.betState, BETSTATE::CALL);
  EXPECT_EQ(call.CardOpenType, 0);
  table->SendCardOpenDelay(1s);
  RunFor(0.6s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u) << "not before the wait";
  RunFor(1s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 2u);
  RunFor(1s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 2u) << "once";
}

// Without a seat the own seat number is the board's; the board is no hand of the watcher's.
TEST_F(HoldemControllerTest, AWatcherKeepsNoCardsOfTheBoardAsItsOwn) {
  const Ref<GameHistoryManager> history = GameHistoryManager::Instance();
  INFO hand = Table(INFO::STATE::FLOP, {{1, 100}, {2, 100}});
  hand.channelName = "T1";
  hand.gameIndex = 7;
  Tell(hand);
  Tell(CARD{.index = -1, .list = {1, 2, 3}});
  EXPECT_THAT(table->dealerCard, ElementsAre(1, 2, 3, 0, 0));
  EXPECT_THAT(history->GetHoldemMyCard("TEXASHOLDEMT1", 7, "Me"), ElementsAre(0, 0));
}

TEST_F(HoldemControllerAtTheTableTest, ASeatWithoutALineOfItsOwnLeavesItToTheDealer) {
  const Ref<HoldemPlayer> seat = table->GetPlayer(5).As<HoldemPlayer>();
  ASSERT_TRUE(seat);
  ASSERT_FALSE(seat->HasSound(VoicPlayerType::Check)) << "nobody sits there";
  const auto woman = std::dynamic_pointer_cast<VoiceDealer>(VoicScriptDefault::Of(VOICE_TYPE::DEALER_W_0));
  ASSERT_TRUE(woman);
  seat->NotifyVoice(VoicPlayerType::Check);
  const AssetRef<AudioClip> line = woman->GetClipAsync(VoiceDealerType::HoldemBet);
  EXPECT_TRUE(std::ranges::any_of(Scenes::FindComponents<AudioSource>(), [&](const Ref<AudioSource>& source) {
    return source->IsPlaying() && source->Clip() == line;
  })) << "the table's dealer, a woman, says it";
}

// The player sits down with 100 in the house coin, whose wallet holds 400 and its sub coin 300.
class HoldemOwnTopUpTest : public HoldemControllerSeatingTest {
 protected:
  HoldemOwnTopUpTest() {
    ClientCoinManager::Instance()->InitClientCoin();
    MainMenuProfile::Instance()->houseKind = coin;
  }

  // A hand leaves the player 5.
  void SitAndLoseAllBut5() {
    const PlayerWalletInfo held[] = {{.houseSeq = coin, .point = 400}, {.houseSeq = subCoin, .point = 300}};
    master->wallet->Init(held, 0, 0, 0);
    UserInfo mine = Player(me, "Me");
    mine.point = 400;
    mine.kx_point = 300;
    Tell(ADD{.userInfo = mine, .Coin = Chips(100), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE});
    const Ref<HoldemPlayer> own = table->GetMyPlayer();
    ASSERT_TRUE(own && own->MyChips);
    own->MyChips->SetCoin(Chips(5), false);
    ASSERT_EQ(MainMenuProfile::Instance()->buyINchips(), 5);
  }
  // The table between hands, where it has topped the player up.
  void ToppedUpTo(Decimal stack) {
    INFO between = Table(INFO::STATE::READY, {{2, stack}, {5, 100}});
    between.BigBlind = 10;
    Tell(between);
  }

  // The ledger's balance of the house becomes `balance`, as the servers' own bookings would make it.
  void Book(int house, Decimal balance) {
    practice::Ledger& ledger = Servers().ledger;
    const practice::AccountId account = SeededAccount().id;
    const Decimal change = balance - ledger.Balance(account, house);
    if (change > 0) ledger.Credit(account, house, change, "test");
    if (change < 0) ASSERT_TRUE(ledger.Debit(account, house, -change, "test"));
  }

  const int coin = Houses::kDefault;
  const int subCoin = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
};

// A top-up between hands comes off the wallet as the servers take it: out of the sub coin first, but out of the coin
// alone at a friends' table, which is bought into with the coin alone.
TEST_F(HoldemOwnTopUpTest, ATopUpComesOffTheWalletAsTheServersTakeIt) {
  ASSERT_GT(subCoin, 0);
  for (const bool isFriendRoom : {false, true}) {
    SCOPED_TRACE(isFriendRoom ? "at a friends' table" : "at a public table");
    GameData::Instance()->IsFriendRoom = isFriendRoom;
    SitAndLoseAllBut5();
    ToppedUpTo(100);
    EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
    EXPECT_EQ(master->GetWalletCoin(coin), isFriendRoom ? 305 : 400);
    EXPECT_EQ(master->GetWalletCoin(subCoin), isFriendRoom ? 300 : 205);
  }
}

// The servers pay for a top-up at the hand's end, and their figures may reach the wallet before the table's new stack
// does: those figures count it already, so it does not come off again, and the figures are asked for once more, which
// count whatever came meanwhile.
TEST_F(HoldemOwnTopUpTest, ATopUpThatTheServersFiguresAlreadyCountComesOffOnce) {
  GameData::Instance()->IsFriendRoom = false;
  SitAndLoseAllBut5();

  // The table tops the 5 up to 100 out of the sub coin, and the wallet is told the servers' figures after it.
  Book(coin, 400);
  Book(subCoin, 205);
  master->Send_PlayerUpdateWallet();
  RunFor(0.5s);
  ASSERT_EQ(master->GetWalletCoin(subCoin), 205);
  Book(subCoin, 229);  // a reward booked before the table's stack arrives
  ToppedUpTo(100);
  RunFor(0.5s);
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
  EXPECT_EQ(master->GetWalletCoin(coin), 400);
  EXPECT_EQ(master->GetWalletCoin(subCoin), 229);

  // The next top-up, with no figures told in between, comes off the wallet as usual.
  table->GetMyPlayer()->MyChips->SetCoin(Chips(5), false);
  ToppedUpTo(50);
  EXPECT_EQ(master->GetWalletCoin(coin), 400);
  EXPECT_EQ(master->GetWalletCoin(subCoin), 184);
}

// The servers book a claimed time reward before they answer the claim, and their figures may reach the wallet first:
// the reward then does not come on top of them. Claimed with no figure told meanwhile, it is added as the answer says.
TEST_F(HoldemOwnTopUpTest, ATimeRewardThatTheServersFiguresAlreadyCountIsAddedOnce) {
  SitAndLoseAllBut5();
  const Ref<TimeEvent> reward = Scenes::FindComponent<TimeEvent>(Inactive::Include);
  ASSERT_TRUE(reward);
  AllowError("playerQuickEmotionInfo==null");  // the side panel's emotions, which this test has not signed in for
  for (Ref<SceneObject> shown = reward->Object(); shown; shown = shown->Parent()) shown->SetActive(true);
  ASSERT_TRUE(reward->Object()->IsActiveInHierarchy());
  Book(coin, 400);
  Book(subCoin, 300);
  const std::string answer = fmt::format(R"({{"rewardHouseSeq":{},"reward":24}})", subCoin);

  Servers().faults.Answer("TimeEvent/Reward", answer, 1, 2s);
  reward->OnClickReward();
  RunFor(0.5s);
  Book(subCoin, 324);
  master->Send_PlayerUpdateWallet();
  RunFor(0.5s);
  ASSERT_EQ(master->GetWalletCoin(subCoin), 324) << "told before the claim is answered";
  RunFor(2s);
  EXPECT_EQ(master->GetWalletCoin(subCoin), 324);

  Servers().faults.Answer("TimeEvent/Reward", answer, 1, 0.5s);
  Book(subCoin, 348);
  reward->OnClickReward();
  RunFor(1s);
  EXPECT_EQ(master->GetWalletCoin(subCoin), 348);
  EXPECT_EQ(master->GetWalletCoin(coin), 400);
}

// Seated, the wallet's row can stand in front of the buy-in box, which stays up behind it: the box's amount does not
// show through the row.
TEST_F(HoldemOwnTopUpTest, TheWalletRowInFrontOfTheBuyInBoxHidesItsAmount) {
  AllowError("playerQuickEmotionInfo==null");  // the side panel's emotions, which this test has not signed in for
  SitAndLoseAllBut5();
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  bar->ChangeWalletToBuyIn();
  ASSERT_EQ(bar->ProfileWalletState(), MainMenuProfile::ProfileState::Profile);
  const Ref<SceneObject> row = bar->Object()->Find("Info/Wallet");
  for (Ref<SceneObject> shown = bar->Object(); shown; shown = shown->Parent()) shown->SetActive(true);
  ASSERT_TRUE(row && row->IsActiveInHierarchy() && bar->Object()->Find("BuyIn")->IsActiveInHierarchy());
  const Rect area = Pointer::ScreenRect(*row->Rectangle());
  ASSERT_GT(area.size.x * area.size.y, 0);
  const auto rowPixels = [&area] {
    const Bitmap shot = Screen::Capture();
    std::vector<uint32_t> pixels;
    for (int y = int(area.min.y); y < int(area.Max().y); ++y) {
      for (int x = int(area.min.x); x < int(area.Max().x); ++x) {
        const Pixel pixel = shot.At(x, shot.Size().y - 1 - y);
        pixels.push_back(pixel.r << 16 | pixel.g << 8 | pixel.b);
      }
    }
    return pixels;
  };
  RunFor(1s);
  const std::vector<uint32_t> with5 = rowPixels();
  bar->UpdateBuyINvalue(88888888);
  RunFor(1s);
  EXPECT_TRUE(rowPixels() == with5) << "the buy-in box's new amount shows through the wallet's row";
}

// Seated, the switch turns the bar from the buy-in box to the wallet's row and back: it stays at hand with the row in
// front, which covers the box.
TEST_F(HoldemOwnTopUpTest, TheSwitchTurnsTheBarToTheWalletAndBack) {
  AllowError("playerQuickEmotionInfo==null");  // the side panel's emotions, which this test has not signed in for
  SitAndLoseAllBut5();
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  for (Ref<SceneObject> shown = bar->Object(); shown; shown = shown->Parent()) shown->SetActive(true);
  ASSERT_EQ(bar->ProfileWalletState(), MainMenuProfile::ProfileState::BuyIn);
  table->holdemCanvas()->ChooseFirstCameraNow();
  RunFor(0.5s);
  Driver player;
  const Ref<SceneObject> change = bar->Object()->Find("Switch");
  ASSERT_TRUE(change);
  for (const auto state : {MainMenuProfile::ProfileState::Profile, MainMenuProfile::ProfileState::BuyIn}) {
    player.Click(change, 2s);
    RunFor(0.2s);
    EXPECT_EQ(bar->ProfileWalletState(), state);
    EXPECT_EQ(bar->Object()->Find("Info")->IsActiveInHierarchy(), state == MainMenuProfile::ProfileState::Profile);
  }
  // A change of the wallet, as the buy-in that sitting down pays, shows it over the box for a moment: the switch brings
  // the box back at once, and it stays.
  bar->FloatingCoin(-2, 0);
  RunFor(0.2s);
  ASSERT_TRUE(bar->Object()->Find("Info")->IsActiveInHierarchy());
  player.Click(change, 2s);
  for (const Seconds after : {0.2s, 2.0s}) {
    RunFor(after);
    EXPECT_EQ(bar->ProfileWalletState(), MainMenuProfile::ProfileState::BuyIn);
    EXPECT_FALSE(bar->Object()->Find("Info")->IsActiveInHierarchy()) << "the wallet still in front";
  }
}

// Figures that the servers gave before they paid for a top-up may reach the wallet after the table's new stack, which
// took the top-up off: they do not count it, so they are not written but asked for again, and those count it.
TEST_F(HoldemOwnTopUpTest, FiguresGivenBeforeATopUpThatArriveAfterItsStackAreAskedForAgain) {
  GameData::Instance()->IsFriendRoom = false;
  SitAndLoseAllBut5();
  Book(coin, 400);
  Book(subCoin, 300);
  const std::string before =
      fmt::format(R"({{"pwil":[{{"houseSeq":{},"point":400}},{{"houseSeq":{},"point":300}}]}})", coin, subCoin);
  Servers().faults.Answer("Player/UpdateWallet", before, 1, 1s);
  master->Send_PlayerUpdateWallet();
  RunFor(0.2s);

  Book(subCoin, 205);
  ToppedUpTo(100);
  ASSERT_EQ(master->GetWalletCoin(subCoin), 205) << "no figure was told since the last stack";
  RunFor(1.5s);
  EXPECT_EQ(master->GetWalletCoin(subCoin), 205);
  EXPECT_EQ(master->GetWalletCoin(coin), 400);
}

// Gold, which the free charges top up, is a coin of the Brindle edition.
class HoldemFreeChargeTest : public HoldemControllerTest {
 protected:
  HoldemFreeChargeTest() : HoldemControllerTest({.master = true, .brindle = true}) {}
};

// The servers book a free charge of gold at a moment that the client does not know, and their figures may count it
// before the table tells it, or not: added at once, it is settled by the servers' figures, asked for after it.
TEST_F(HoldemFreeChargeTest, AFreeChargeOfGoldIsSettledByTheFiguresAskedForAfterIt) {
  practice::Ledger& ledger = Servers().ledger;
  const practice::AccountId account = SeededAccount().id;
  for (const bool countedFirst : {true, false}) {
    SCOPED_TRACE(countedFirst ? "the figures counted it first" : "the table told it first");
    const Decimal before = ledger.Balance(account, Houses::kGold);
    const PlayerWalletInfo held[] = {{.houseSeq = Houses::kGold, .point = before}};
    master->wallet->Init(held, 0, 0, 0);
    ASSERT_EQ(master->GetWalletCoin(Houses::kGold), before);
    ledger.Credit(account, Houses::kGold, 1500, "free charge");
    if (countedFirst) {
      master->Send_PlayerUpdateWallet();
      RunFor(0.5s);
      ASSERT_EQ(master->GetWalletCoin(Houses::kGold), before + 1500);
    }
    table->CheckFreeCharge({{.nickname = "Me", .addPoint = 1500, .todayCount = 1}});
    RunFor(0.5s);
    EXPECT_EQ(master->GetWalletCoin(Houses::kGold), before + 1500);
  }
}

TEST_F(HoldemControllerTest, AnObserverStaysOneAndAPlayerWhoHasJustSatDownWaitsForTheDeal) {
  const std::tuple<HoldemState, HoldemState, HoldemState> cases[] = {
      {HoldemState::Wait, HoldemState::MyTurn, HoldemState::Wait},
      {HoldemState::Wait, HoldemState::Start, HoldemState::Start},
      {HoldemState::Wait, HoldemState::NetworkError, HoldemState::NetworkError},
      {HoldemState::OtherTurn, HoldemState::MyTurn, HoldemState::MyTurn},
      {HoldemState::Observer, HoldemState::None, HoldemState::Observer},  // for good, so the last
  };
  for (const auto& [before, asked, after] : cases) {
    table->SetMyHoldemState(HoldemState::None);
    table->SetMyHoldemState(before);
    table->SetMyHoldemState(asked);
    EXPECT_EQ(table->GetCurrentHoldemState(), after) << EnumName(before) << " asked " << EnumName(asked);
  }
}

TEST_F(HoldemControllerTest, OtherPlayersSymbolsAndEmotionsReachTheirTurnedSeatsAndNoOthers) {
  Sit(0, Player(me, "Me"));
  Sit(2, Player("u2", "P2"));
  Tell(SYMBOLCHANGE{.index = 2, .id = 7, .frame = 3});
  Tell(EMOTIONCHANGE{.index = 2, .kind = ToInt(EmotionScriptData::Kind::Idle), .v = "5,6"});
  const User* other = table->GetUser(6);
  ASSERT_TRUE(other && other->userInfo && other->userInfo->emotion);
  EXPECT_EQ(other->userInfo->symbol, 7);
  EXPECT_EQ(other->userInfo->frame, 3);
  EXPECT_EQ(other->userInfo->emotion->GetEmotionString(EmotionScriptData::Kind::Idle), "5,6");

  // Seats that do not exist or hold nobody, as a stale or hostile sender may name.
  for (const int seat : {-1, 5, 9, 1000}) {
    Tell(SYMBOLCHANGE{.index = seat, .id = 9, .frame = 9});
    Tell(EMOTIONCHANGE{.index = seat, .kind = ToInt(EmotionScriptData::Kind::Idle), .v = "1"});
  }
  EXPECT_EQ(table->GetUser(6)->userInfo->symbol, 7);
  for (int seat = 0; seat < 9; ++seat) {
    if (seat != 4 && seat != 6) EXPECT_FALSE(table->GetUser(seat)) << seat;
  }
}

// The table hears of the player's new symbol only once the web has put it on.
TEST_F(HoldemControllerOfTheGameTest, OnlyAnEquippedSymbolIsAnnouncedAtTheTable) {
  Servers().faults.Drop("SYMBOLCHANGECMD", practice::Faults::kAlways);
  Servers().faults.Fail("Symbol/Equip", SymbolEquipResponse::ERROR_DB);
  master->webExecuter->Request(SymbolEquip{.equip = 7, .frameEquip = 3}, {this, [](const SymbolEquipResponse&) {}});
  RunFor(1s);
  EXPECT_THAT(Received("SYMBOLCHANGECMD"), IsEmpty());

  Servers().faults.Answer("Symbol/Equip", R"({"error":0,"id":7,"frameId":3})");
  master->webExecuter->Request(SymbolEquip{.equip = 7, .frameEquip = 3}, {this, [](const SymbolEquipResponse&) {}});
  RunFor(1s);
  ASSERT_EQ(Received("SYMBOLCHANGECMD").size(), 1u);
  const SYMBOLCHANGECMD sent = FromJson<SYMBOLCHANGECMD>(Received("SYMBOLCHANGECMD")[0]);
  EXPECT_EQ(sent.id, 7);
  EXPECT_EQ(sent.frame, 3);
}

TEST_F(HoldemControllerOfTheGameTest, TheChatKeyAsksTheLobbysSidePanelForItsChat) {
  std::vector<std::string> asked;
  NotYetCalled().Add(this, [&](std::string_view operation, Unbuilt) { asked.emplace_back(operation); });
  const Ref<InputHandler> keys = table->Object()->GetComponent<InputHandler>();
  ASSERT_TRUE(keys);
  keys->Execute(Key::C, true);
  keys->Execute(Key::C, false);
  // Bound again, the keys reach the new receivers, not the ones that the first binding made and this one replaced.
  table->SetKeyBind();
  RunFor(0.3s);  // the side panel takes no second click at once
  keys->Execute(Key::C, true);
  keys->Execute(Key::C, false);
  NotYetCalled().RemoveAll(this);
  EXPECT_THAT(asked, ElementsAre("ChatPanel_KX", "ChatPanel_KX")) << "as its chat button does";
}

TEST_F(HoldemControllerOfTheGameTest, AFreeTopUpOfThePlayersGoldIsToldToThatPlayerOnly) {
  const auto isTold = [] {
    const Ref<PopupBase> shown = PopupManager::Instance()->GetCurrentPopup();
    return shown && shown->IsCurrentType(POPUP_TYPE::PlayerChargeCoin);
  };
  table->CheckFreeCharge({{.nickname = "Someone", .addPoint = 7, .todayCount = 1}});
  EXPECT_FALSE(isTold()) << "another player's top-up";

  table->CheckFreeCharge(
      {{.nickname = "Someone", .addPoint = 7, .todayCount = 1}, {.nickname = "Me", .addPoint = 1500, .todayCount = 3}});
  ASSERT_TRUE(isTold());
  EXPECT_THAT(PopupManager::Instance()->GetCurrentPopup().As<PopupMsg>()->MsgText(),
              testing::HasSubstr("1,500 gold for free. That is top-up 3 of 10"));
}

// The answers to a tournament's entry that keep the player at the table: a full table or the house's own shows nothing,
// and the others each say why at once, in a popup whose every button leaves.
TEST_F(HoldemControllerTest, ATournamentsEntryAnsweredAtTheTableSaysWhyOrNothing) {
  for (const auto& [result, popup] : {std::pair(ERROR::FULL, POPUP_TYPE::None),
                                      {ERROR::HOUSE_ADMIN, POPUP_TYPE::None},
                                      {ERROR::END, POPUP_TYPE::TOURNAMENT_ERROR_NOJOIN},
                                      {ERROR::REBUYIN_OVER, POPUP_TYPE::TournamentReentryOver},
                                      {ERROR::OUT_PLAYER, POPUP_TYPE::TournamentOutPlayer},
                                      {ERROR::SAME_DEVICE, POPUP_TYPE::TournamentErrorSameDevice}}) {
    const Ref<PopupBase> before = PopupManager::Instance()->GetCurrentPopup();
    Tell(TOURNAMENTADD{.Result = result, .isGamePlaying = true});
    const Ref<PopupBase> shown = PopupManager::Instance()->GetCurrentPopup();
    if (popup == POPUP_TYPE::None) {
      EXPECT_EQ(shown, before) << EnumName(result);
    } else {
      ASSERT_TRUE(shown && shown != before) << EnumName(result);
      EXPECT_EQ(shown->GetPopupType(), popup) << EnumName(result);
    }
  }
}

TEST_F(HoldemControllerTest, TournamentNumbersNeedATournamentAndABigBlindWithoutALevelIsPassedOver) {
  Sit(0, Player(me, "Me"));
  Tell(TOURNAMENTINFO{.UserCount = 5, .JoinCount = 9, .JoinUserCount = 12});
  EXPECT_FALSE(GameData::Instance()->tournamentData);

  GameData::Instance()->tournamentData = TournamentData{};
  GameData::Instance()->tournamentData->blindType = 1;
  Tell(TOURNAMENTINFO{.UserCount = 5, .JoinCount = 9, .JoinUserCount = 12});
  const TournamentData& tournament = *GameData::Instance()->tournamentData;
  EXPECT_EQ(tournament.playingUserCount, 5);
  EXPECT_EQ(tournament.joinPlayer, 9);
  EXPECT_EQ(tournament.playerCount, 12);

  INFO hand = Table(INFO::STATE::READY, {{0, 100}, {2, 100}});
  hand.BigBlind = 12345;
  ExpectError("Not Found Blind Level");
  Tell(hand);
  RunFor(3s);
  EXPECT_TRUE(GameData::Instance()->tournamentData);
}

}  // namespace
}  // namespace quellin
