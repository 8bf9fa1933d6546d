#include "tables/holdem/holdem_multi_handler.h"

#include <map>

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/animation/character_action.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "core/crypto.h"
#include "core/player_prefs.h"
#include "core/scene/placement_components.h"
#include "data/all_tables.h"
#include "data/json/lobby_tables.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/base/json.h"
#include "engine/base/not_yet.h"
#include "engine/input/pointer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "fx/voice_scripts.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/shop.h"
#include "net/http/web_executer.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "practice/rooms/rooms.h"
#include "profile/game_history_manager.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_names.h"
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
#include "tests/support/holdem_packets.h"
#include "tests/support/practice_test.h"
#include "tests/support/ui_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/keys/input_handler.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"
#include "world/background.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using BETSTATE = User::BETSTATE;

// Counts the times its object is hidden.
class HiddenCount final : public Component {
 public:
  int times = 0;

 private:
  void OnDisable() override { ++times; }
};

// What the controller has round it, besides the practice servers.
struct Surroundings {
  bool seats = false, master = false;
  bool brindle = false;  // the edition
};

// A table whose dealer is played by the test, seat by seat: the player sits at the server's seat 0, which the screen
// shows as seat 4. By itself the controller has no seats to show and no game master to hear the web; these can be
// asked for.
class HoldemControllerTest : public PracticeTest {
 protected:
  explicit HoldemControllerTest(Surroundings with = {}) {
    if (with.brindle) Config::Current().BRINDLE_BUILD = true;
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    const practice::Account account = SignIn();
    me = account.UserId();
    GameMaster::PlayerName() = "Me";
    // The dealer of this table is the test, which hears what the client sends.
    for (const char* command : {"ADDCMD", "NEXTCMD", "ANITURNCMD", "REMOVECMD", "RELAYADDCMD", "RELAYREMOVECMD",
                                "LEVELUPCOMPLETECMD", "TOURNAMENTREMOVECMD"}) {
      Servers().faults.Drop(command, practice::Faults::kAlways);
    }
    SocketEvents::Get().CurrentJoin = {this, [] { return SocketEvents::Join{.walletKind = 2}; }};
    Crypto::CreateRSA();
    GameData::Instance()->JoinBuyIN = 152.5_dec;
    GameData::Instance()->JoinRoomBetRuleID = 8001;
    if (with.master) {
      master = GameMaster::FindOrCreate();
      Await(master->InitMasterCanvas());
      // Without an avatar of the player's own.
      SocketEvents::Get().MyUserInfo = {this, [this] { return Player(me, "Me"); }};
    }
    if (with.seats) {
      GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
      Instantiate(LoadTemplate("tables/holdem/holdem_table"));
    }
    table = Make<HoldemMultiHandler>();
    EXPECT_TRUE(RunUntil([&] { return !Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).empty(); }));
    RunFor(0.5s);
  }

  template <class Packet>
  void Tell(const Packet& packet) {
    Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(packet);
    RunFor(0.5s);
  }

  static UserInfo Player(std::string uid, std::string nickname) {
    return {.uid = std::move(uid), .nickname = std::move(nickname)};
  }
  void Sit(int serverSeat, UserInfo who, Decimal coin = 100) {
    Tell(ADD{.userInfo = std::move(who),
             .Coin = Chips(coin),
             .Channel = "T1",
             .index = serverSeat,
             .Error = ADD_ERROR::NONE});
  }
  // Watches the table, or sits alone at the server's seat 0 between hands.
  void WatchOrSit(bool watching) {
    if (watching) return GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
    Sit(0, Player(me, "Me"));
    Tell(Table(INFO::STATE::NONE, {{0, 100}}));
    AllowError("Don't Update Wallet");  // the seat's chips, taken from a wallet that this test has not filled
  }
  // Nine seats by the server's numbers, those given in the hand.
  static INFO Table(INFO::STATE state, std::vector<std::pair<int, Decimal>> seats, int dealer = 0) {
    INFO info{.dealerIndex = dealer, .state = state};
    info.userList.resize(9);
    for (const auto& [seat, coin] : seats) {
      User user;
      user.userInfo = Player("u" + std::to_string(seat), "P" + std::to_string(seat));
      user.coin = Chips(coin);
      user.state = User::STATE::GAME;
      info.userList[seat] = user;
    }
    return info;
  }

  // Every seat taken, the player's at the server's seat 0 unless watching, on the flop; every box shows a bet and a
  // crown, and the board is up.
  void FillTheTableOnTheFlop(bool watching) {
    if (watching) {
      WatchOrSit(true);
    } else {
      Sit(0, Player(me, "Me"));
    }
    for (int seat = watching ? 0 : 1; seat < 9; ++seat)
      Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
    std::vector<std::pair<int, Decimal>> seats;
    for (int seat = 0; seat < 9; ++seat) seats.emplace_back(seat, 100);
    INFO hand = Table(INFO::STATE::FLOP, seats);
    if (!watching) hand.userList[0]->userInfo = Player(me, "Me");
    Tell(hand);
    for (const Ref<TableGameHUD>& hud : table->holdemCanvas()->PlayerHUDs) {
      hud->UpdateBettingValue(Chips(20000), Chips(20000), 2, false);
      hud->ActiveCrown(true);
    }
    table->holdemCanvas()->PublicCardPanel()->Show();
  }

  // Opens the list of tables to watch over this table, and picks `room` from it.
  void PickToWatch(const std::string& room) {
    SceneManager::Instance()->SetSceneName(std::string(SceneNames::SceneName_Game_Holdem_1F));
    const Ref<PopupObserveRoomList> list =
        PopupManager::Instance()->ShowPopup<PopupObserveRoomList>(POPUP_TYPE::ObserveRoomList);
    list->InitRoomList(HoldemMatchRoomInfo{});
    RunFor(1s);  // the relay server's own report, of a rule that it does not play
    list->Receive_RELAYROOM({.RoomList = {RELAYROOMDATA{.RoomName = room, .UserCount = 3}}});
    RunFor(1s);
    const Ref<ObserveRoomItem> row = list->Object()->GetComponentInChildren<ObserveRoomItem>();
    ASSERT_TRUE(row);
    row->OnClickEntry();
    RunFor(1s);
  }

  std::string me;
  Ref<GameMaster> master;
  Ref<HoldemMultiHandler> table;
};

class HoldemControllerAtTheTableTest : public HoldemControllerTest {
 protected:
  HoldemControllerAtTheTableTest() : HoldemControllerTest({.seats = true}) {}

  // The player and server seat 3, with 40, at a big blind of 2; gives the box of seat 3.
  Ref<TableGameHUD> TwoSeatedAtABlindOf2() {
    Sit(0, Player(me, "Me"));
    Sit(3, Player("u3", "P3"), 40);
    Tell(Table(INFO::STATE::NONE, {{0, 100}, {3, 40}}));
    table->holdemCanvas()->UpdateBBValue(2);
    return table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(3)).As<TableGameHUD>();
  }
};

class HoldemControllerOfTheGameTest : public HoldemControllerTest {
 protected:
  HoldemControllerOfTheGameTest() : HoldemControllerTest({.master = true}) {}
};

// The same, run once each way of a flag that the test names.
class HoldemControllerOfTheGameEitherWayTest : public HoldemControllerTest, public testing::WithParamInterface<bool> {
 protected:
  HoldemControllerOfTheGameEitherWayTest() : HoldemControllerTest({.master = true}) {}
};

// Avatars as well: they sit down.
class HoldemControllerSeatingTest : public HoldemControllerTest {
 protected:
  HoldemControllerSeatingTest() : HoldemControllerTest({.seats = true, .master = true}) {
    Await(master->LoadAsync());  // the avatars' parts
    master->background = SceneObject::Create("Background")->AddComponent<Background>();
    master->background->gameType = Background::GameType::HolemMulti;
    master->background->multiSeatPos.resize(9);
  }

  // Seat `seat` puts `put` of its 100 in, and `next` is to act.
  static HOLDEM_BETTING Act(int seat, int next, BETSTATE state, Decimal put) {
    return HOLDEM_BETTING{.index = seat,
                          .nextIndex = next,
                          .coin = Chips(put),
                          .betState = state,
                          .userNowTurnBet = Chips(put),
                          .userCoin = Chips(100 - put),
                          .userBetState = state};
  }
  // Four seated by the server's seats 0-3, the blinds posted by 1 and 2: "P3 to act".
  Ref<Text> FourSeatedAfterTheBlinds() {
    for (int seat = 0; seat <= 3; ++seat) Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
    Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}, {3, 100}}));
    Tell(Act(1, 2, BETSTATE::ONE, 1));
    Tell(Act(2, 3, BETSTATE::DOUBLE, 2));
    RunFor(2s);
    return table->holdemCanvas()->PublicCardPanel()->Object()->Find("Group/Turn")->GetComponent<Text>();
  }
};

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

// So does the result of a hand, which would otherwise ask for the next hand on the new connection; what waits for the
// result's end, as a player's departure does, goes on at once.
TEST_F(HoldemControllerAtTheTableTest, AClearedQueueCutsTheResultShortAndAsksForNoNextHand) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  Tell(RESULT{.list = {WINER{.index = 3, .betting = 10, .coin = 20}}, .coinList = {90, 0, 0, 110}});
  ASSERT_TRUE(GameData::Instance()->isGameResultPlaying) << "the result is still shown";
  HoldemSocketHandlerMananger::Instance()->HoldemSocket()->ClearJobQueue();
  RunFor(0.1s);
  EXPECT_FALSE(GameData::Instance()->isGameResultPlaying);
  RunFor(10s);
  EXPECT_THAT(Received("NEXTCMD"), IsEmpty());
}

// The winner's close-up draws over the view on the hands that the result turns to, also where no hand was shown and
// that view came on after the close-up.
TEST_F(HoldemControllerAtTheTableTest, AnUncontestedPotShowsTheWinnersCloseUpOverTheViewOnTheHands) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  Tell(RESULT{.list = {WINER{.index = 3, .betting = 10, .coin = 20}}, .coinList = {90, 0, 0, 110}});
  const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  ASSERT_TRUE(RunUntil(
      [&] {
        return table->isShowDownCameraActive() && winner->IsActiveWinCamera() &&
               table->holdemCanvas()->IsFadeMaskClear();
      },
      5s))
      << "the close-up and the view on the hands both on";
  const Camera* last = nullptr;
  for (const Camera* camera : Camera::All()) {
    if (!camera->target) last = camera;
  }
  EXPECT_EQ(last, winner->WinCamera->MyCamera().Get()) << "the last camera to draw on the screen";
}

// The big cards of the hands shown stand in the view on the hands: the winner's close-up, drawn over that view, covers
// them until the seats are made ready for the next hand.
TEST_F(HoldemControllerAtTheTableTest, TheWinnersCloseUpCoversTheBigCardsOfTheHandsShown) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {14, 27}}, CARD{.index = 3, .list = {20, 35}}}});
  ASSERT_TRUE(RunUntil([&] { return !Received("ANITURNCMD").empty(); }, 10s)) << "the hands turned";
  Tell(RESULT{.list = {WINER{.cardResult = 900, .index = 3, .betting = 10, .coin = 20},
                       WINER{.cardResult = 500, .index = 0, .betting = 10, .coin = 0}},
              .coinList = {90, 0, 0, 110},
              .isShowDown = true});
  const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  const Ref<TableGameHUD> hud = table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(3));
  ASSERT_TRUE(RunUntil([&] { return winner->IsActiveWinCamera() && table->holdemCanvas()->IsFadeMaskClear(); }, 5s))
      << "the close-up";
  int covered = 0, shown = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (table->isShowDownCameraActive()) ++(hud->IsBigCardsShown() ? shown : covered);
        return !winner->IsActiveWinCamera();
      },
      10s))
      << "the close-up over";
  EXPECT_GT(covered, 0);
  EXPECT_EQ(shown, 0) << "frames with the big cards over the close-up";
  hud->ChangeHUDAndBigCard(false);
  EXPECT_TRUE(hud->IsBigCardsShown()) << "still covered for the next hand's view on the hands";
}

// And the hands turned in an all-in showdown, which would otherwise say on the new connection that they are shown.
TEST_F(HoldemControllerAtTheTableTest, AClearedQueueCutsTheShowdownShortAndAcknowledgesNothing) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {14, 27}}, CARD{.index = 3, .list = {20, 35}}}});
  ASSERT_THAT(Received("ANITURNCMD"), IsEmpty()) << "the hands are still being turned";
  HoldemSocketHandlerMananger::Instance()->HoldemSocket()->ClearJobQueue();
  RunFor(10s);
  EXPECT_THAT(Received("ANITURNCMD"), IsEmpty());
}

// The hands turned at a result are marked as paid by what each seat takes from the pot, not by their rank: a lower
// hand that wins a side pot is marked, a better one that took nothing is not. (The winner's hand, turned last, is
// followed at once by the outcome here, where no animation holds it.)
TEST_F(HoldemControllerAtTheTableTest, AResultMarksAsPaidTheHandsThatTakeChipsSidePotsIncluded) {
  Sit(0, Player(me, "Me"));
  for (const int seat : {3, 5, 7}) Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}, {5, 100}, {7, 100}}));
  Tell(RESULT{.list = {WINER{.cardResult = 900, .index = 7, .betting = 80, .coin = 100},
                       WINER{.cardResult = 500, .index = 5, .betting = 80, .coin = 0},
                       WINER{.cardResult = 300, .index = 3, .betting = 50, .coin = 30}},
              .cardList = {CARD{.index = 3, .list = {14, 27}}, CARD{.index = 5, .list = {40, 51}},
                           CARD{.index = 7, .list = {20, 35}}}});
  // Each hand's name as it is turned: dark on a paid hand's light band.
  std::map<int, Color> named;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const int seat : {3, 5}) {
          const Ref<TableGameHUD> hud = table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(seat));
          if (named.contains(seat) || hud->HandNameText().empty()) continue;
          for (const Ref<Text>& text : hud->GetComponentsInChildren<Text>(Inactive::Include)) {
            if (text->GetText() == hud->HandNameText()) named.emplace(seat, text->GetColor());
          }
        }
        return named.size() == 2;
      },
      5s))
      << "the first two hands turned";
  EXPECT_EQ(named.at(3), kBlack) << "the side pot";
  EXPECT_EQ(named.at(5), kWhite) << "nothing taken";
}

// A hand told again has its cards in the hands already.
TEST_F(HoldemControllerAtTheTableTest, AHandToldAgainLaysItsCardsWithoutADealOrAnAcknowledgement) {
  Sit(0, Player(me, "Me"));
  Sit(1, Player("u1", "P1"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}}));
  Tell(CARD{.index = 0, .list = {14, 27}, .IsReplay = true});
  EXPECT_THAT(Received("NEXTCMD"), IsEmpty());
  EXPECT_EQ(table->myCard0, 14);
  EXPECT_EQ(table->myCard1, 27);
  RunFor(3s);  // each seat brings its cards up
  const auto cardsOf = [&](int serverSeat) {
    const auto [first, second] = table->GetPlayer(table->GetRotate(serverSeat)).As<HoldemPlayer>()->HoleCards();
    return std::vector<int>{first->CardIndex(), second->CardIndex()};
  };
  EXPECT_THAT(cardsOf(0), ElementsAre(14, 27));
  EXPECT_THAT(cardsOf(1), ElementsAre(0, 0)) << "face down";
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

// Seen from above, a hand shows only the boxes of those in it: one who sits down meanwhile shows none until the next.
TEST_F(HoldemControllerSeatingTest, APlayerWhoSitsDownDuringAHandShowsNoBoxInTheTopViewUntilTheNext) {
  // The view is chosen from above, on the question a first table asks, before it chooses for itself.
  const Ref<PopupBase> question = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(question && question->IsCurrentType(POPUP_TYPE::Popup_Camera));
  PopupManager::Instance()->ClosePopup(question);
  TableGameSelectCamera::SetCameraSettting(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
  ASSERT_EQ(table->holdemCanvas()->HoldemMainHUD()->cameraState, HUD_CAMERA_STATE::TOP_VIEW);
  int seat = 3;
  for (const auto& [state, isShown] : {std::pair{INFO::STATE::READY, true}, {INFO::STATE::FLOP, false}}) {
    INFO hand = Table(state, {{0, 100}, {1, 100}});
    hand.userList[0]->userInfo = Player(me, "Me");
    Tell(hand);
    Sit(seat, Player("u" + std::to_string(seat), "P"));
    ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->GetRotate(seat)); }, 15s));
    RunFor(1s);
    const Ref<PlayerHUD> box = table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(seat));
    EXPECT_EQ(box->Alpha() > 0, isShown) << EnumName(state);
    ++seat;
  }
}

// A full table, watched or played, in either view and at any window shape: no other seat's box, nor the bet or the
// crown beside it, stands over the pot, the line of whose turn it is or the board, nor, seated, the bar's bet buttons,
// nor over another seat's box, bet or crown.
class HoldemSeatBoxesTest : public HoldemControllerAtTheTableTest, public testing::WithParamInterface<bool> {};

TEST_P(HoldemSeatBoxesTest, NoSeatsBoxBetOrCrownCoversTheMiddleOfTheTable) {
  const bool watching = GetParam();
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(watching);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  const auto middle = [&] {
    std::vector<std::pair<std::string, Rect>> parts;
    for (const std::string name : {"Pot", "Board/Place0/Face", "Board/Place1/Face", "Board/Place2/Face",
                                   "Board/Place3/Face", "Board/Place4/Face"}) {
      const Ref<SceneObject> part = board->Object()->Find("Group/" + name);
      EXPECT_TRUE(part->IsActiveInHierarchy()) << name;
      parts.emplace_back(name, Pointer::ScreenRect(*part->Rectangle()));
    }
    // The line as wide as its words.
    const Ref<Text> turn = board->Object()->Find("Group/Turn")->GetComponent<Text>();
    Rect line = Pointer::ScreenRect(*turn->Object()->Rectangle());
    const float words = turn->PreferredWidth() * line.size.x / turn->Object()->Rectangle()->Size().x;
    line.min.x += (line.size.x - words) / 2;
    line.size.x = words;
    parts.emplace_back("the turn's line", line);
    return parts;
  };
  // Seated, the player's bar is up, and the bet buttons over it stand low on the screen under the seats beside.
  const Ref<SceneObject> betButtons = canvas->tableGameBet()->HoldemButtonGroup();
  if (!watching) {
    canvas->tableGameBettingUI()->ShowUI(true);
    RunFor(0.5s);
  }
  const auto inTheWay = [&] {
    std::vector<std::pair<std::string, Rect>> parts = middle();
    if (!watching) {
      EXPECT_TRUE(betButtons->IsActiveInHierarchy());
      parts.emplace_back("the bet buttons", Pointer::ScreenRect(*betButtons->Rectangle()));
    }
    return parts;
  };
  for (const Vec2i& window :
       {Vec2i(1280, 720), Vec2i(1600, 900), Vec2i(1920, 1080), Vec2i(1440, 1080), Vec2i(2520, 1080), Vec2i(1366, 768),
        Vec2i(1280, 800), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
    Screen::SetResolution(window);
    // The view from above places the boxes as it opens, and not again.
    for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
      // The board is dealt with the view open.
      std::vector<uint8_t> cards;
      board->SetCard(cards);
      table->OnChangeCamera(ToInt(view));
      ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == view; }, 5s));
      cards = {1, 2, 3, 4, 5};
      board->SetCard(cards);
      RunFor(0.3s);
      board->SetCurrentTurn("Tamsin32");
      Layout::Flush();
      // Each seat's box, bet and crown, checked against the middle and the bar, then against the seats before it.
      std::vector<std::pair<int, std::vector<std::pair<std::string, Rect>>>> seen;
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        const Ref<TableGameHUD>& hud = canvas->PlayerHUDs[seat];
        if (hud->WalletText().empty() || (!watching && seat == table->PosIndex)) continue;
        std::vector<std::pair<std::string, Rect>> marks{{"box", Pointer::ScreenRect(*hud->Object()->Rectangle())}};
        for (const char* mark : {"Bet", "Crown"}) {
          const Ref<SceneObject> shown = hud->Object()->Find(mark);
          if (shown->IsActiveInHierarchy()) marks.emplace_back(mark, Pointer::ScreenRect(*shown->Rectangle()));
        }
        for (const auto& [other, theirs] : seen) {
          for (const auto& [mark, at] : marks) {
            for (const auto& [their, area] : theirs) {
              EXPECT_FALSE(area.Overlaps(at))
                  << "seat " << seat << "'s " << mark << " over seat " << other << "'s " << their << " at " << window.x
                  << "x" << window.y << ", " << EnumName(view);
            }
          }
        }
        seen.emplace_back(seat, marks);
        // Stepped aside, the box and its marks stay on the screen.
        for (const auto& [mark, at] : marks) {
          EXPECT_TRUE(at.min.x >= 0 && at.min.y >= 0 && at.Max().x <= window.x && at.Max().y <= window.y)
              << "seat " << seat << "'s " << mark << " off the screen at " << window.x << "x" << window.y << ", "
              << EnumName(view);
        }
        for (const auto& [part, area] : inTheWay()) {
          for (const auto& [mark, at] : marks) {
            EXPECT_FALSE(area.Overlaps(at)) << "seat " << seat << "'s " << mark << " over " << part << " at "
                                            << window.x << "x" << window.y << ", " << EnumName(view);
          }
        }
      }
      // Bets taken in and the crown passed on move no box: each stands where it stood with them all shown.
      const auto boxes = [&] {
        std::vector<Rect> rects;
        for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs)
          rects.push_back(Pointer::ScreenRect(*hud->Object()->Rectangle()));
        return rects;
      };
      const std::vector<Rect> marked = boxes();
      for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) {
        hud->ClearBet();
        hud->ActiveCrown(false);
      }
      RunFor(0.1s);
      Layout::Flush();
      const std::vector<Rect> bare = boxes();
      for (int seat = 0; seat < std::ssize(bare); ++seat) {
        EXPECT_EQ(bare[seat].min, marked[seat].min) << "seat " << seat << "'s box moved as the bets and crowns went at "
                                                    << window.x << "x" << window.y << ", " << EnumName(view);
      }
      for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) {
        hud->UpdateBettingValue(Chips(20000), Chips(20000), 2, false);
        hud->ActiveCrown(true);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WatchedOrPlayed, HoldemSeatBoxesTest, testing::Bool());

// The dealer button of the seat in front, the player's own when seated, lies where it can be seen: clear of the pot,
// the turn's line and the board over the felt, of the own cards beside the board, of the boxes of the seats beside
// it and of the head of the player sitting there, in either view and at any window shape.
TEST_P(HoldemSeatBoxesTest, TheFrontSeatsDealerButtonLiesInSight) {
  const bool watching = GetParam();
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(watching);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  constexpr int kFront = 4;
  const Ref<HoldemPlayer> front = table->player[kFront];
  if (!watching) {
    ASSERT_EQ(table->PosIndex, kFront);
    ASSERT_TRUE(front->DealerButton->IsActiveInHierarchy()) << "the player deals this hand";
    CARD mine{.index = kFront, .list = {13, 26}};
    canvas->ShowCardRatio(mine);
  }
  front->DealerButton->SetActive(true);
  board->ActiveTotalBetting(1250, true);
  std::vector<uint8_t> cards{1, 2, 3, 4, 5};
  board->SetCard(cards);
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    Screen::SetResolution(window);
    for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
      table->OnChangeCamera(ToInt(view));
      ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == view; }, 5s));
      board->SetCurrentTurn("Tamsin32");
      RunFor(0.3s);
      Layout::Flush();
      const std::string where = fmt::format("at {}x{}, {}", window.x, window.y, EnumName(view));
      const Ref<Camera> lens = table->CameraController->MyCamera();
      // The disc's rim, top and bottom, as the lens sees it.
      const Ref<SceneObject> button = front->DealerButton;
      Vec2 min(1e9f), max(-1e9f);
      for (int step = 0; step < 16; ++step) {
        const float angle = glm::two_pi<float>() * step / 16;
        for (const float height : {0.f, 0.007f}) {
          const Vec3 rim = button->Position() +
                           button->Rotation() * Vec3(0.0375f * std::cos(angle), height, 0.0375f * std::sin(angle));
          const Vec2 seen(lens->WorldToScreen(rim));
          min = glm::min(min, seen);
          max = glm::max(max, seen);
        }
      }
      const Rect disc{min, max - min};
      EXPECT_TRUE(disc.min.x >= 0 && disc.min.y >= 0 && disc.Max().x <= window.x && disc.Max().y <= window.y) << where;
      std::vector<std::pair<std::string, Rect>> around;
      for (const char* part :
           {"Group/Pot", "Group/Board/Place0/Face", "Group/Board/Place1/Face", "Group/Board/Place2/Face",
            "Group/Board/Place3/Face", "Group/Board/Place4/Face", "Mine/Cards"}) {
        const Ref<SceneObject> shown = board->Object()->Find(part);
        if (shown->IsActiveInHierarchy()) around.emplace_back(part, Pointer::ScreenRect(*shown->Rectangle()));
      }
      const Ref<Text> turn = board->Object()->Find("Group/Turn")->GetComponent<Text>();
      Rect line = Pointer::ScreenRect(*turn->Object()->Rectangle());
      const float words = turn->PreferredWidth() * line.size.x / turn->Object()->Rectangle()->Size().x;
      line.min.x += (line.size.x - words) / 2;
      line.size.x = words;
      around.emplace_back("the turn's line", line);
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        const Ref<TableGameHUD>& hud = canvas->PlayerHUDs[seat];
        if (!hud->Object()->IsActiveInHierarchy() || hud->WalletText().empty() || hud->IsMyHUD()) continue;
        around.emplace_back(fmt::format("seat {}'s box", seat), Pointer::ScreenRect(*hud->Object()->Rectangle()));
        for (const char* mark : {"Bet", "Crown"}) {
          const Ref<SceneObject> shown = hud->Object()->Find(mark);
          if (shown->IsActiveInHierarchy())
            around.emplace_back(fmt::format("seat {}'s {}", seat, mark), Pointer::ScreenRect(*shown->Rectangle()));
        }
      }
      for (const auto& [part, area] : around) EXPECT_FALSE(area.Overlaps(disc)) << "under " << part << " " << where;
      // The head of the one sitting there, a ball of about 0.18 m, is nearer the lens.
      const Vec3 head = front->HUDPos->Position();
      const Vec2 face(lens->WorldToScreen(head));
      const Vec2 crown(lens->WorldToScreen(head + lens->Object()->Rotation() * Vec3(0, 0.18f, 0)));
      EXPECT_GT(glm::distance(face, disc.Center()), glm::distance(face, crown) + disc.size.x / 2)
          << "under the head " << where;
    }
  }
}

// A button of the screen's that a box meets, as another shape of screen may bring about, is stepped off like the
// middle of the table, by the boxes nearest either edge too: each stays on the screen and off the other boxes.
TEST_F(HoldemControllerAtTheTableTest, ABoxStepsOffAButtonOfTheScreensAndStaysOnTheScreen) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(true);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Vec2 screen(1280, 720);
  Screen::SetResolution(Vec2i(screen));
  table->OnChangeCamera(ToInt(HUD_CAMERA_STATE::SURROUND_VIEW));
  ASSERT_TRUE(RunUntil(
      [&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == HUD_CAMERA_STATE::SURROUND_VIEW; }, 5s));
  const auto marks = [](const Ref<TableGameHUD>& hud) {
    std::vector<Rect> rects{Pointer::ScreenRect(*hud->Object()->Rectangle())};
    for (const char* mark : {"Bet", "Crown"})
      rects.push_back(Pointer::ScreenRect(*hud->Object()->Find(mark)->Rectangle()));
    return rects;
  };
  const Ref<SceneObject> hands = canvas->Object()->Find("SafeArea/HandRanking");
  for (const bool left : {true, false}) {
    RunFor(0.3s);
    Layout::Flush();
    // The box nearest that edge, with the hands' button over the half of it, with its marks, nearer the middle.
    const auto fromEdge = [&](const Ref<TableGameHUD>& hud) {
      const Rect box = Pointer::ScreenRect(*hud->Object()->Rectangle());
      return hud->WalletText().empty() ? 1e9f : left ? box.min.x : screen.x - box.Max().x;
    };
    const Ref<TableGameHUD> hud = *std::ranges::min_element(canvas->PlayerHUDs, {}, fromEdge);
    Rect box = Pointer::ScreenRect(*hud->Object()->Rectangle());
    const float middle = box.Center().y;
    for (const Rect& mark : marks(hud)) {
      const Vec2 min = glm::min(box.min, mark.min);
      box = {min, glm::max(box.Max(), mark.Max()) - min};
    }
    ASSERT_LT(fromEdge(hud), box.size.x / 2) << "the box near enough the edge that stepping out would take it off";
    const Rect before = Pointer::ScreenRect(*hands->Rectangle());
    const float x = left ? box.Center().x + 4 : box.Center().x - 4 - before.size.x;
    hands->SetPosition(hands->Position() + Vec3(Vec2(x, middle - before.size.y / 2) - before.min, 0));
    Layout::Flush();
    const Rect button = Pointer::ScreenRect(*hands->Rectangle());
    ASSERT_TRUE(button.Overlaps(box));
    RunFor(0.2s);
    Layout::Flush();
    for (const Rect& at : marks(hud)) {
      EXPECT_FALSE(at.Overlaps(button)) << hud->Nickname() << " over the button";
      EXPECT_TRUE(at.min.x >= 0 && at.min.y >= 0 && at.Max().x <= screen.x && at.Max().y <= screen.y)
          << hud->Nickname() << " off the screen";
      for (const Ref<TableGameHUD>& other : canvas->PlayerHUDs) {
        if (other == hud || other->WalletText().empty()) continue;
        for (const Rect& theirs : marks(other))
          EXPECT_FALSE(at.Overlaps(theirs)) << hud->Nickname() << " over " << other->Nickname();
      }
    }
  }
}

// Seated at a full table, in either edition (the Brindle edition's board stands higher), in either view and at any
// window shape: no other seat's box, nor the bet or the crown beside it, stands over the player's own two cards.
class HoldemOwnCardsTest : public HoldemControllerTest, public testing::WithParamInterface<bool> {
 protected:
  HoldemOwnCardsTest() : HoldemControllerTest({.seats = true, .brindle = GetParam()}) {}
};

TEST_P(HoldemOwnCardsTest, NoSeatsBoxBetOrCrownCoversThePlayersOwnCards) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(false);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  for (const Vec2i& window : {Vec2i(1440, 1080), Vec2i(1024, 768), Vec2i(1280, 800), Vec2i(1280, 720),
                              Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    Screen::SetResolution(window);
    for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
      table->OnChangeCamera(ToInt(view));
      ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == view; }, 5s));
      // Between hands the own cards are put away; no box moves into their place, to leap off it at the deal.
      board->ActiveShowdownCard(false);
      RunFor(0.3s);
      Layout::Flush();
      std::vector<Rect> before;
      for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs)
        before.push_back(Pointer::ScreenRect(*hud->Object()->Rectangle()));
      CARD mine;
      mine.index = table->PosIndex;
      mine.list = {13, 26};
      canvas->ShowCardRatio(mine);
      RunFor(0.3s);
      Layout::Flush();
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        EXPECT_EQ(Pointer::ScreenRect(*canvas->PlayerHUDs[seat]->Object()->Rectangle()).min, before[seat].min)
            << "seat " << seat << "'s box moved as the own cards were dealt at " << window.x << "x" << window.y << ", "
            << EnumName(view);
      }
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        const Ref<TableGameHUD>& hud = canvas->PlayerHUDs[seat];
        if (hud->WalletText().empty() || seat == table->PosIndex) continue;
        std::vector<std::pair<std::string, Rect>> marks{{"box", Pointer::ScreenRect(*hud->Object()->Rectangle())}};
        for (const char* mark : {"Bet", "Crown"}) {
          const Ref<SceneObject> shown = hud->Object()->Find(mark);
          if (shown->IsActiveInHierarchy()) marks.emplace_back(mark, Pointer::ScreenRect(*shown->Rectangle()));
        }
        for (const char* card : {"Card0", "Card1"}) {
          const Ref<SceneObject> own = board->Object()->Find(std::string("Mine/Cards/") + card);
          ASSERT_TRUE(own->IsActiveInHierarchy()) << card;
          const Rect area = Pointer::ScreenRect(*own->Rectangle());
          for (const auto& [mark, at] : marks) {
            EXPECT_FALSE(area.Overlaps(at)) << "seat " << seat << "'s " << mark << " over the own " << card << " at "
                                            << window.x << "x" << window.y << ", " << EnumName(view);
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EitherEdition, HoldemOwnCardsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Brindle" : "Standard"; });

// What a game takes from the player comes off the seat's allowance: the blinds and the player's own ante as well as the
// bets. In the Brindle edition, at a gold table, the chip panel offers no more than the allowance has left; a result
// gives it back whole. In the standard edition, or at another coin, only the chips count.
class HoldemBettingAllowanceTest : public HoldemControllerTest, public testing::WithParamInterface<bool> {
 protected:
  HoldemBettingAllowanceTest() : HoldemControllerTest({.seats = true, .master = true, .brindle = GetParam()}) {
    Await(master->LoadAsync());  // the avatars' parts
    master->background = SceneObject::Create("Background")->AddComponent<Background>();
    master->background->gameType = Background::GameType::HolemMulti;
    master->background->multiSeatPos.resize(9);
  }
};

TEST_P(HoldemBettingAllowanceTest, AGamesBetsAndTheOwnAnteComeOffItUntilTheResult) {
  const bool capped = GetParam();
  MainMenuProfile::Instance()->houseKind = ToInt(WalletKind::Gold);
  Sit(0, Player(me, "Me"));
  for (int seat = 1; seat <= 3; ++seat) Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
  INFO hand = Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}, {3, 100}});
  hand.userList[0]->userInfo = Player(me, "Me");
  hand.BigBlind = 22;
  hand.Ante = 2;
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

// The view from above places each box once; one that stepped off a card of the board is back at its seat's place once
// the board is cleared for the next hand.
TEST_F(HoldemControllerAtTheTableTest, ASeatsBoxInTheViewFromAboveGoesBackWhenTheBoardIsCleared) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  WatchOrSit(true);
  for (int seat = 0; seat < 9; ++seat) Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
  std::vector<std::pair<int, Decimal>> seats;
  for (int seat = 0; seat < 9; ++seat) seats.emplace_back(seat, 100);
  Tell(Table(INFO::STATE::FLOP, seats));
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  board->Show();
  std::vector<uint8_t> cards;
  board->SetCard(cards);
  Screen::SetResolution({1600, 900});
  table->OnChangeCamera(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
  RunFor(5s);  // the change's fades and its lock
  ASSERT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::TOP_VIEW);
  const auto boxes = [&] {
    std::vector<Vec2> at;
    for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) at.push_back(hud->Object()->Position());
    return at;
  };
  const std::vector<Vec2> seated = boxes();
  board->SetCard(cards = {1, 2, 3, 4, 5});
  RunFor(0.5s);
  ASSERT_NE(boxes(), seated) << "no box stepped off the board";
  board->SetCard(cards = {});
  RunFor(0.5s);
  const std::vector<Vec2> after = boxes();
  for (int seat = 0; seat < std::ssize(seated); ++seat) {
    EXPECT_EQ(after[seat].x, seated[seat].x) << "seat " << seat;
    EXPECT_EQ(after[seat].y, seated[seat].y) << "seat " << seat;
  }
}

// Seen from above, a box is placed as the view opens and then stays. A window of another shape keeps it on its seat
// all the same: the cameras keep the table's 16:9 frame whole and the screen keeps the frame's design size, so a
// seat's offset from the middle does not change, and the box stands where the view opened at that shape would put it.
TEST_F(HoldemControllerAtTheTableTest, FromAboveEachBoxStaysOnItsSeatInAWindowOfAnotherShape) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  Sit(0, Player(me, "Me"));
  std::vector<std::pair<int, Decimal>> seats{{0, 100}};
  for (int seat = 1; seat < 9; ++seat) {
    Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
    seats.emplace_back(seat, 100);
  }
  INFO hand = Table(INFO::STATE::FLOP, seats);
  hand.userList[0]->userInfo = Player(me, "Me");
  Tell(hand);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const auto view = [&](HUD_CAMERA_STATE state) {
    table->OnChangeCamera(ToInt(state));
    ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == state; }, 5s));
    RunFor(0.3s);
  };
  const auto places = [&] {
    std::vector<Vec2> at;
    for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
      if (seat != table->PosIndex)
        at.push_back(Pointer::ScreenRect(*canvas->PlayerHUDs[seat]->Object()->Rectangle()).Center());
    }
    return at;
  };
  Screen::SetResolution({1920, 1080});
  view(HUD_CAMERA_STATE::TOP_VIEW);
  for (const Vec2i& window : {Vec2i(1440, 1080), Vec2i(2520, 1080), Vec2i(1280, 720)}) {
    Screen::SetResolution(window);
    RunFor(0.3s);
    const std::vector<Vec2> resized = places();
    view(HUD_CAMERA_STATE::SURROUND_VIEW);
    view(HUD_CAMERA_STATE::TOP_VIEW);
    const std::vector<Vec2> opened = places();
    for (size_t i = 0; i < opened.size(); ++i) {
      EXPECT_LT(glm::distance(resized[i], opened[i]), 2) << "box " << i << " at " << window.x << "x" << window.y;
    }
  }
}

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

// The server moves players between seats. The avatar gets up, walks over and sits down again, and the new seat's box
// takes over the old one's; the own seat takes the coin display and the record that the message bus numbers by along.
TEST_F(HoldemControllerSeatingTest, AMovedPlayerWalksToTheNewSeatAndTheOwnSeatTakesItsDisplaysAlong) {
  for (int seat = 0; seat < 9; ++seat) master->background->multiSeatPos[seat].position = Vec3(seat, 0, 0);
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
  INFO state = Table(INFO::STATE::NONE, {{0, 100}, {3, 70}});
  state.userList[0]->userInfo = Player(me, "Me");
  Tell(state);
  ASSERT_TRUE(RunUntil([&] { return table->GetPlayer(7)->_Player() && !table->IsSitAniPlaying(7); }, 15s));
  const auto seat = [&](int index) { return table->GetPlayer(index).As<HoldemPlayer>(); };
  const auto box = [&](int index) { return table->holdemCanvas()->PlayerHUDs.at(index); };
  const Ref<CharacterAction> avatar = seat(4)->_Player();
  ASSERT_TRUE(avatar);
  box(4)->SetState(PlayerHUD::HUD_STATE::FOLD);
  // The showdown's cards of a box stand by its seat's avatar.
  const auto marked = [&](int index) {
    const Ref<PointLookAt> mark = box(index)->Object()->GetComponentInChildren<PointLookAt>(Inactive::Include);
    for (Ref<SceneObject> at = mark ? mark->target : nullptr; at; at = at->Parent()) {
      if (at == avatar->Object()) return true;
    }
    return false;
  };
  ASSERT_TRUE(marked(4));
  ASSERT_TRUE(table->holdemCanvas()->IsFadeMaskClear());
  const Ref<practice::Peer> dealer = Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0);

  // The server's seat 0 to its seat 1: the screen's seat 4 to seat 5.
  dealer->Send(CHANGEPOS{.startPos = 0, .endPos = 1});
  bool cutAfresh = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        cutAfresh |= !table->holdemCanvas()->IsFadeMaskClear();
        return table->PosIndex == 5;
      },
      5s));
  EXPECT_EQ(box(4)->Nickname(), "") << "the old box is emptied at once";
  EXPECT_EQ(master->currentTableGameInfo->playerTableGamePosIndex, 5);
  EXPECT_TRUE(seat(5)->MyChips->UpdateDataAction) << "the coin display follows the own seat";
  EXPECT_FALSE(seat(4)->MyChips->UpdateDataAction);
  EXPECT_FALSE(table->GetUser(4));
  ASSERT_TRUE(table->GetMyUser());
  EXPECT_EQ(table->GetMyUser()->userInfo->nickname, "Me");
  bool satWhileGettingUp = false, satDown = false, playedTheSit = false;
  const Ref<HiddenCount> hidden = avatar->Object()->AddComponent<HiddenCount>();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (seat(4)->_Player() == avatar) satWhileGettingUp |= table->IsSitAniPlaying(5);
        satDown |= seat(5)->_Player() == avatar && table->IsSitAniPlaying(5);
        cutAfresh |= !table->holdemCanvas()->IsFadeMaskClear();
        playedTheSit |= avatar->CurrentAnimatorInfo().name.starts_with("Sit-");
        return satDown && !table->IsSitAniPlaying(5);
      },
      15s))
      << "the avatar, hidden and shown again, never sat down";
  EXPECT_EQ(hidden->times, 1) << "the avatar is hidden while it changes seats";
  EXPECT_TRUE(playedTheSit);
  EXPECT_TRUE(avatar->Object()->IsActive());
  EXPECT_FALSE(avatar->MyCharacterParts()->MyNavMeshAgent()->IsEnabled()) << "a seated avatar does not walk";
  EXPECT_FALSE(satWhileGettingUp) << "the seat is listed as sitting only once the avatar has left the old one";
  EXPECT_EQ(seat(5)->_Player(), avatar);
  EXPECT_FALSE(seat(4)->_Player());
  EXPECT_TRUE(avatar->Object()) << "the same avatar, not a new one";
  EXPECT_EQ(avatar->Object()->Position(), Vec3(5, 0, 0));
  EXPECT_EQ(seat(4)->MyChips->_Chips().GetCoin(), 0);
  EXPECT_EQ(seat(5)->MyChips->_Chips().GetCoin(), 100);
  EXPECT_EQ(box(5)->Nickname(), "Me");
  EXPECT_EQ(box(5)->state(), PlayerHUD::HUD_STATE::FOLD) << "the old box's state";
  EXPECT_TRUE(marked(5)) << "the new box's showdown cards stand by the avatar";
  EXPECT_FALSE(marked(4)) << "the old box's showdown cards are let go";
  EXPECT_TRUE(cutAfresh) << "the own seat's view is cut afresh from the new seat";

  // Another player's move leaves the own seat where it is.
  const Ref<CharacterAction> other = seat(7)->_Player();
  dealer->Send(CHANGEPOS{.startPos = 3, .endPos = 6});
  satDown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        satDown |= table->IsSitAniPlaying(1);
        return satDown && !table->IsSitAniPlaying(1);
      },
      15s));
  EXPECT_EQ(seat(1)->_Player(), other);
  EXPECT_EQ(table->PosIndex, 5);
  EXPECT_EQ(master->currentTableGameInfo->playerTableGamePosIndex, 5);
  EXPECT_TRUE(seat(5)->MyChips->UpdateDataAction);
  EXPECT_FALSE(seat(1)->MyChips->UpdateDataAction);
  EXPECT_FALSE(table->GetUser(7));
  ASSERT_TRUE(table->GetUser(1));
  EXPECT_EQ(table->GetUser(1)->userInfo->nickname, "P3");
  EXPECT_EQ(seat(1)->MyChips->_Chips().GetCoin(), 70);
  EXPECT_EQ(seat(7)->MyChips->_Chips().GetCoin(), 0);
  EXPECT_EQ(box(1)->Nickname(), "P3");
  EXPECT_EQ(box(7)->Nickname(), "");
  EXPECT_EQ(other->Object()->Position(), Vec3(1, 0, 0));

  // One who leaves while getting up goes from where they stand, and leaves no one sitting behind.
  dealer->Send(CHANGEPOS{.startPos = 6, .endPos = 7});
  dealer->Send(REMOVE{.Channel = "T1", .index = 7});
  RunFor(10s);
  EXPECT_FALSE(other) << "the avatar is gone";
  EXPECT_FALSE(seat(1)->_Player());
  EXPECT_FALSE(seat(2)->_Player());
  EXPECT_FALSE(table->IsSitAniPlaying(2));
  EXPECT_EQ(box(2)->Nickname(), "");

  // One moved while still sitting down: the arrival ends where the walk begins, and leaves no box at the old seat.
  dealer->Send(
      ADD{.userInfo = Player("u2", "P2"), .Coin = Chips(100), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE});
  dealer->Send(CHANGEPOS{.startPos = 2, .endPos = 8});
  RunFor(10s);
  EXPECT_EQ(box(6)->Nickname(), "");
  EXPECT_EQ(box(3)->Nickname(), "P2");
  EXPECT_FALSE(seat(6)->_Player());
  EXPECT_TRUE(seat(3)->_Player());
  EXPECT_FALSE(table->IsSitAniPlaying(6));
  EXPECT_FALSE(table->IsSitAniPlaying(3));
}

// A seated player's emotions come as equipped, each numbered within its kind: a player first met in the table's state
// reads them as one who sits down while the player watches.
TEST_F(HoldemControllerSeatingTest, APlayerFirstSeenInTheTablesStateKeepsTheEquippedEmotionsAsAnArrivalDoes) {
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
  UserInfo equipped = Player("u5", "P5");
  equipped.emotion.emplace();
  equipped.emotion->ti = "2";
  equipped.emotion->tw = "0,2";
  INFO state = Table(INFO::STATE::NONE, {{0, 100}, {5, 100}});
  state.userList[0]->userInfo = Player(me, "Me");
  state.userList[5]->userInfo = equipped;
  Tell(state);
  equipped.uid = "u3";
  Sit(3, equipped);
  for (const int serverSeat : {5, 3}) {
    const int seat = table->GetRotate(serverSeat);
    ASSERT_TRUE(RunUntil([&] { return table->GetPlayer(seat)->_Player() && !table->IsSitAniPlaying(seat); }, 15s));
    const Ref<HoldemPlayer> player = table->GetPlayer(seat).As<HoldemPlayer>();
    for (User* user : {table->GetUser(seat), &*player->user}) {
      PlayerEmotionInfo& emotions = *user->userInfo->emotion;
      EXPECT_EQ(emotions.GetEmotion(EmotionScriptData::Kind::Idle, -1), 2) << "server seat " << serverSeat;
      EXPECT_THAT(emotions.GetEmotionArr(EmotionScriptData::Kind::Win), ElementsAre(0, 2))
          << "server seat " << serverSeat;
    }
  }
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

TEST_F(HoldemControllerTest, AReturnToARunningHandLaysOutItsCardsAtOnce) {
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  Tell(Table(INFO::STATE::FLOP, {{2, 100}, {5, 100}}));
  HOLDEM_CARDINIT cards = HoldemReturn({9, 10, 11}, 2, 40, 41);
  cards.cardList[5] = HOLDEM_CARDINIT::CardSet{.CardOpenType = CARD::CardOpenType::GET_CARD};
  Tell(cards);
  EXPECT_THAT(table->dealerCard, ElementsAre(9, 10, 11, 0, 0));
  EXPECT_EQ(table->myCard0, 40);
  EXPECT_EQ(table->myCard1, 41);
  EXPECT_FALSE(table->isJoinReplay);
}

// A friend room is the player's own from its making to any return, and a lost connection finds its table again.
TEST_F(HoldemControllerOfTheGameTest, AFriendRoomMadeByThePlayerStaysTheirsAndTheReturnAsksForItsTable) {
  const Ref<GameData> data = GameData::Instance();
  data->JoinRoomCreater = data->IsFriendRoom = true;
  Sit(0, Player(me, "Me"), 0);  // nothing out of a wallet that this test leaves empty
  EXPECT_TRUE(data->IsOwnerRoom("T1", "Me")) << "remembered as the player's";

  // Back later through the list of friend rooms, which joins it as anyone would.
  data->JoinRoomCreater = false;
  Sit(0, Player(me, "Me"), 0);
  EXPECT_TRUE(data->JoinRoomCreater) << "the maker again";

  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() == 2; }, 30s));
  const ADDCMD again = FromJson<ADDCMD>(Received("ADDCMD")[1]);
  EXPECT_TRUE(again.Replay);
  EXPECT_FALSE(again.IsCreateRoom);
  EXPECT_TRUE(again.IsPrivateChannel);
  EXPECT_EQ(again.Channel, "T1") << "not an empty name, which would ask for a new room";
}

// A join for any table that the servers answer with the seat that they kept at a friends' table is the join of that
// table from then on, as going back to it makes it: a friends' table of its own rule, which a lost connection asks for.
TEST_F(HoldemControllerOfTheGameTest, ASeatGivenBackInPlaceOfTheTableAskedForIsJoinedAsTheKeptOne) {
  const Ref<GameData> data = GameData::Instance();
  data->BetRuleScript.ChangeDataList({{.id = 2, .type = 101, .chip1 = 1}, {.id = 3, .type = 101, .chip1 = 1}});
  ASSERT_TRUE(data->SetGameData({.roomBetRule = 2, .roomEntry = true}));  // any public table of rule 2
  data->replayRoomData = GameServerData::RoomInfo{
      .isPrivateChannel = true, .roomName = "T1", .GameType = GAMETYPE::TEXASHOLDEM, .number = 7, .SID = 3};
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 0, .Error = ADD_ERROR::NONE, .Replay = true});
  EXPECT_TRUE(data->IsFriendRoom);
  EXPECT_EQ(data->JoinRoomBetRuleID, 3);

  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() == 2; }, 30s));
  const ADDCMD again = FromJson<ADDCMD>(Received("ADDCMD")[1]);
  EXPECT_TRUE(again.Replay);
  EXPECT_EQ(again.Channel, "T1");
  EXPECT_EQ(again.SID, 3) << "the rule that the room's name tells";
  EXPECT_TRUE(again.IsPrivateChannel);
}

// A player with two kept seats, of which the home screen offers the last, is given back the other in place of the table
// asked for: the servers' list of the player's rooms tells the table which it is, its rule and its friends' flag.
TEST_F(HoldemControllerOfTheGameTest, ASeatGivenBackAtATableThatTheJoinContextDoesNotNameIsJoinedAsTheServersListIt) {
  const Ref<GameData> data = GameData::Instance();
  data->BetRuleScript.ChangeDataList({{.id = 2, .type = 101, .chip1 = 1}, {.id = 6, .type = 101, .chip1 = 1}});
  ASSERT_TRUE(data->SetGameData({.roomBetRule = 2, .roomEntry = true}));  // any public table of rule 2
  practice::Rooms& rooms = Servers().Get<practice::Rooms>();
  const practice::AccountId account = SeededAccount().id;
  practice::Room& friends = rooms.Open(GAMETYPE::TEXASHOLDEM, 6, 0, true);
  practice::Room& other = rooms.Open(GAMETYPE::TEXASHOLDEM, 2);
  for (practice::Room* room : {&friends, &other}) room->seats.at(0) = practice::Occupant{account, "Me", 100};
  data->replayRoomData = GameServerData::RoomInfo{
      .roomName = other.name, .GameType = GAMETYPE::TEXASHOLDEM, .number = other.number, .SID = 2};
  Tell(
      ADD{.userInfo = Player(me, "Me"), .Channel = friends.name, .index = 0, .Error = ADD_ERROR::NONE, .Replay = true});
  ASSERT_TRUE(RunUntil([&] { return data->JoinRoomBetRuleID == 6; }, 10s));
  EXPECT_TRUE(data->IsFriendRoom);
  EXPECT_EQ(data->JoinGameChannel, friends.name);
  ASSERT_TRUE(data->replayRoomData);
  EXPECT_EQ(data->replayRoomData->roomName, friends.name) << "the table to go back to";
}

// The player comes back to a hand behind a black screen, which lifts once the cards are out again, or at once when it
// is the player's turn.
TEST_F(HoldemControllerAtTheTableTest, AReturnIsLaidOutInTheDarkUntilTheCardsOrTheOwnTurnBringTheTableBack) {
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  INFO hand = Table(INFO::STATE::FLOP, {{2, 100}, {5, 100}});
  hand.nextIndex = 5;
  Tell(hand);
  EXPECT_FALSE(canvas->IsFadeMaskClear()) << "black while the table is laid out again";
  Tell(HoldemReturn({9, 10, 11}, 2, 40, 41));
  RunFor(2s);
  EXPECT_FALSE(canvas->IsFadeMaskClear()) << "the overlay lifts first";
  RunFor(1.5s);
  EXPECT_TRUE(canvas->IsFadeMaskClear());

  // Back again, on the own turn.
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  hand.nextIndex = 2;
  Tell(hand);
  EXPECT_TRUE(canvas->IsFadeMaskClear());
  EXPECT_GT(canvas->PlayerHUDs.at(4)->TimerValue(), 0) << "the turn's timer runs";
  EXPECT_FALSE(table->_isReceiveResult) << "the other player is still in the hand";

  // The other player has folded while the player was away: the server settles the hand.
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  hand.userList[5]->betState = BETSTATE::DIE;
  Tell(hand);
  EXPECT_TRUE(table->_isReceiveResult);
}

// Back in while the hands of those all in are turned: they are turned again, and the street after waits for them.
TEST_F(HoldemControllerAtTheTableTest, AReturnMidShowdownTurnsTheHandsAgainBeforeTheNextStreet) {
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  INFO hand = Table(INFO::STATE::TURN, {{2, 0}, {5, 0}});
  hand.IsSendShowdown = true;
  Tell(hand);
  HOLDEM_CARDINIT cards = HoldemReturn({9, 10, 11, 12}, 2, 40, 41);
  cards.cardList[5] = HOLDEM_CARDINIT::CardSet{.CardOpenType = CARD::CardOpenType::GET_CARD, .Card1 = 20, .Card2 = 21};
  const auto dealer = Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0);
  const size_t told = Received("ANITURNCMD").size();
  dealer->Send(cards);
  dealer->Send(CARD{.index = HoldemMultiHandler::CARD_DEALER, .list = {9, 10, 11, 12, 13}});
  bool turnedFirst = false;
  EXPECT_TRUE(RunUntil(
      [&] {
        if (table->dealerCard[4] != 13) return false;
        // The turned hands tell the dealer when they are done.
        turnedFirst = Received("ANITURNCMD").size() > told;
        return true;
      },
      10s));
  EXPECT_TRUE(turnedFirst) << "the river came before the hands were turned again";
}

// Back in while a hand's result is shown: its showdown is over, so no hand is turned again and no view on the hands
// comes over the next one.
TEST_F(HoldemControllerAtTheTableTest, AReturnDuringTheResultShowsNoShowdownAgain) {
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  INFO hand = Table(INFO::STATE::RESULT, {{2, 0}, {5, 0}});
  hand.IsSendShowdown = true;
  Tell(hand);
  HOLDEM_CARDINIT cards = HoldemReturn({9, 10, 11, 12, 13}, 2, 40, 41);
  cards.cardList[5] = HOLDEM_CARDINIT::CardSet{.CardOpenType = CARD::CardOpenType::GET_CARD, .Card1 = 20, .Card2 = 21};
  const size_t told = Received("ANITURNCMD").size();
  Tell(cards);
  RunFor(3s);
  EXPECT_FALSE(table->isStateShowdown);
  EXPECT_FALSE(table->isShowDownCameraActive());
  EXPECT_EQ(Received("ANITURNCMD").size(), told) << "a hand turned again";
}

// A seat come back to was paid for when it was taken, and the wallet may no longer hold its chips. Nor does the
// lobby's buy-in box, which follows the chips while they are laid out again between hands, take them for a refill.
TEST_F(HoldemControllerSeatingTest, AReturnToAKeptSeatPaysNothingAgain) {
  ClientCoinManager::Instance()->InitClientCoin();
  const int coin = Houses::kDefault;
  MainMenuProfile::Instance()->houseKind = coin;
  const PlayerWalletInfo held{.houseSeq = coin, .point = 60};
  master->wallet->Init(std::span(&held, 1), 0, 0, 0);
  UserInfo mine = Player(me, "Me");
  mine.point = 60;
  Tell(
      ADD{.userInfo = mine, .Coin = Chips(100), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  ASSERT_EQ(master->GetWalletCoin(coin), 60);
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
  INFO between = Table(INFO::STATE::READY, {{2, 100}, {5, 100}});
  between.BigBlind = 10;
  Tell(between);
  EXPECT_EQ(master->GetWalletCoin(coin), 60);
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
  EXPECT_EQ(table->GetMyPlayer()->MyChips->_Chips().GetCoin(), 100);
}

// A top-up between hands comes off the wallet as the servers take it: out of the sub coin first, but out of the coin
// alone at a friends' table, which is bought into with the coin alone.
TEST_F(HoldemControllerSeatingTest, ATopUpComesOffTheWalletAsTheServersTakeIt) {
  ClientCoinManager::Instance()->InitClientCoin();
  const int coin = Houses::kDefault;
  const int subCoin = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
  ASSERT_GT(subCoin, 0);
  MainMenuProfile::Instance()->houseKind = coin;
  for (const bool isFriendRoom : {false, true}) {
    SCOPED_TRACE(isFriendRoom ? "at a friends' table" : "at a public table");
    GameData::Instance()->IsFriendRoom = isFriendRoom;
    const PlayerWalletInfo held[] = {{.houseSeq = coin, .point = 400}, {.houseSeq = subCoin, .point = 300}};
    master->wallet->Init(held, 0, 0, 0);
    UserInfo mine = Player(me, "Me");
    mine.point = 400;
    mine.kx_point = 300;
    Tell(ADD{.userInfo = mine, .Coin = Chips(100), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE});
    // The hand left the player 5, which the table tops up to 100.
    const Ref<HoldemPlayer> own = table->GetMyPlayer();
    ASSERT_TRUE(own && own->MyChips);
    own->MyChips->SetCoin(Chips(5), false);
    ASSERT_EQ(MainMenuProfile::Instance()->buyINchips(), 5);
    INFO between = Table(INFO::STATE::READY, {{2, 100}, {5, 100}});
    between.BigBlind = 10;
    Tell(between);
    EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
    EXPECT_EQ(master->GetWalletCoin(coin), isFriendRoom ? 305 : 400);
    EXPECT_EQ(master->GetWalletCoin(subCoin), isFriendRoom ? 300 : 205);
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

// A connection that kept its seat hears the running hand before its own join is answered: the streets dealt
// before the table's state came are laid out by the join itself, and hold nothing up meanwhile.
TEST_F(HoldemControllerAtTheTableTest, StreetsHeardBeforeTheTablesStateHoldUpNeitherTheJoinNorItsCover) {
  Tell(HOLDEM_INFO{.dealerIndex = 1, .state = INFO::STATE::FLOP});
  Tell(CARD{.index = -1, .list = {1, 2, 3}});
  Tell(CARD{.index = -1, .list = {1, 2, 3, 4}});
  Sit(0, Player(me, "Me"));
  INFO hand = Table(INFO::STATE::TURN, {{0, 100}, {2, 100}});
  hand.channelName = "T1";
  Tell(hand);
  RunFor(2s);
  EXPECT_EQ(table->info().channelName, "T1") << "the table's state waits behind streets it cannot deal";
  EXPECT_TRUE(table->GetMyUser());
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
    panel->Show(table->info().userList, 4, 4, {1, 2, 3, 4, 5}, result, false, 2);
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

// A hand ends on the winner's close-up: its result panel (a pot that nobody contested) or showdown panel, on its way
// out, goes with the close-up behind the fade, and the table's view comes back without it.
TEST_F(HoldemControllerAtTheTableTest, TheResultOfAHandIsGoneWhenTheTablesViewIsBack) {
  Sit(0, Player(me, "Me"));
  Sit(2, Player("u2", "P2"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {2, 100}}));
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const int winner = table->GetRotate(2);
  const RESULT result{.list = {WINER{.index = winner, .coin = 30}}};
  const Ref<HoldemResultPanel> resultPanel = canvas->ResultPanel();
  const Ref<HoldemShowdownPanel> showdownPanel = canvas->ShowdownPanel();
  // As the hand's end does: the close-up, the panel over it, its close, and the fade back to the table.
  const struct {
    const char* name;
    Ref<Component> panel;
    std::function<void()> show;
    std::function<Routine()> close;
  } panels[] = {
      {"the showdown panel", showdownPanel,
       [&] {
         table->isStateShowdown = true;
         canvas->SetCardPanelType(HoldemCanvas::CARD_PANEL::SHOWDOWN);
         showdownPanel->InitCardset({{winner, {6, 7}}, {table->PosIndex, {8, 9}}}, {1, 2, 3, 4, 5}, winner, -1);
       },
       [&] { return showdownPanel->CoHide(); }},
      {"the result panel", resultPanel,
       [&] { resultPanel->Show(table->info().userList, winner, table->PosIndex, {1, 2, 3, 4, 5}, result, false, 2); },
       [&] { return resultPanel->CoClose(); }},
  };
  for (const auto& [name, panel, show, close] : panels) {
    const Ref<CanvasGroup> look = panel->Object()->GetComponent<CanvasGroup>();
    const Routine closeUp = canvas->Start(canvas->coActiveWinCamera(winner));
    ASSERT_TRUE(RunUntil([&] { return !closeUp.IsRunning(); }, 2s)) << "the winner's close-up";
    show();
    RunFor(2s);
    ASSERT_TRUE(panel->Object()->IsActive() && look->Alpha() > 0.9f) << name;
    panel->Start(close());
    RunFor(0.2s);
    const Routine back = canvas->Start(canvas->coActiveWinCamera(-1));
    ASSERT_TRUE(RunUntil([&] { return !back.IsRunning() && canvas->IsFadeMaskClear(); }, 2s))
        << "the table's view back";
    EXPECT_FALSE(panel->Object()->IsActive() && look->Alpha() > 0) << name << " still over the table";
  }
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
}

}  // namespace
}  // namespace quellin
