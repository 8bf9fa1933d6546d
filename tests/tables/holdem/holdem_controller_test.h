#pragma once

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/crypto.h"
#include "data/all_tables.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/render/screen.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "practice/frame/commands.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_names.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_packets.h"
#include "tests/support/practice_test.h"
#include "tests/support/ui_test.h"
#include "ui/popups/popup_manager.h"
#include "world/background.h"

namespace quellin {

// What the controller has round it, besides the practice servers.
struct Surroundings {
  bool seats = false, master = false;
  bool brindle = false;   // the edition
  bool watching = false;  // the table is opened to be watched, so it asks for no seat
};

// A table whose dealer is played by the test, seat by seat: the player sits at the server's seat 0, which the screen
// shows as seat 4. By itself the controller has no seats to show and no game master to hear the web; these can be
// asked for.
class HoldemControllerTest : public PracticeTest {
 protected:
  using BETSTATE = User::BETSTATE;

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
    if (with.watching) GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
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

  // Three more players sit at the server's seats 1 to 3; gives the four seats' hand before the flop, at a big blind of
  // 22 with an ante of 2, the player's at seat 0.
  INFO SeatThreeAtAnAnte() {
    for (int seat = 1; seat <= 3; ++seat) Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
    INFO hand = Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}, {3, 100}});
    hand.userList[0]->userInfo = Player(me, "Me");
    hand.BigBlind = 22;
    hand.Ante = 2;
    return hand;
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
  explicit HoldemControllerAtTheTableTest(bool watching = false)
      : HoldemControllerTest({.seats = true, .watching = watching}) {}

  // Lays the table out in each window in either view, and looks once the cut to that view is over.
  void InEachWindowAndView(std::initializer_list<Vec2i> windows,
                           const std::function<void(Vec2i, HUD_CAMERA_STATE)>& look) {
    const Ref<HoldemCanvas> canvas = table->holdemCanvas();
    for (const Vec2i& window : windows) {
      Screen::SetResolution(window);
      for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
        table->OnChangeCamera(ToInt(view));
        ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == view; }, 5s));
        RunFor(0.3s);
        Layout::Flush();
        look(window, view);
      }
    }
  }

  // The player and server seat 3, with 40, at a big blind of 2; gives the box of seat 3.
  Ref<TableGameHUD> TwoSeatedAtABlindOf2() {
    Sit(0, Player(me, "Me"));
    Sit(3, Player("u3", "P3"), 40);
    Tell(Table(INFO::STATE::NONE, {{0, 100}, {3, 40}}));
    table->holdemCanvas()->UpdateBBValue(2);
    return table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(3)).As<TableGameHUD>();
  }
};

class HoldemControllerWatchingTheTableTest : public HoldemControllerAtTheTableTest {
 protected:
  HoldemControllerWatchingTheTableTest() : HoldemControllerAtTheTableTest(true) {}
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
  explicit HoldemControllerSeatingTest(Surroundings with = {.seats = true, .master = true})
      : HoldemControllerTest(with) {
    Await(master->LoadAsync());  // the avatars' parts
    master->background = SceneObject::Create("Background")->AddComponent<Background>();
    master->background->gameType = Background::GameType::HolemMulti;
    master->background->multiSeatPos.resize(9);
  }

  // The player seated at the server's seat 0, and seat 2 on its way to sit down as hand 7 at 10/20 comes in `state`;
  // the packets are sent at once, without waiting for the screen. Returns the hand's table state.
  INFO SeatTwoArrivesAsTheHandComes(INFO::STATE state, Decimal ante) {
    GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
    Sit(0, Player(me, "Me"));
    EXPECT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
    Dealer()->Send(
        ADD{.userInfo = Player("u2", "P2"), .Coin = Chips(100), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE});
    INFO hand = Table(state, {{0, 100}, {2, 100}});
    hand.userList[0]->userInfo = Player(me, "Me");
    hand.BigBlind = 20;
    hand.Ante = ante;
    hand.gameIndex = 7;
    Dealer()->Send(hand);
    return hand;
  }
  Ref<practice::Peer> Dealer() { return Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0); }

  // As `SeatTwoArrivesAsTheHandComes` with an ante of 2, in the middle of the hand: seat 2 has sat down when it posts
  // the big blind, and its gesture holds still once the player's ante is taken. Returns the hand's table state and
  // the big blind, whose `SetActionSpeed(1)` lets the gesture go on.
  std::pair<INFO, Ref<HoldemPlayer>> HoldTheBigBlindAsItBringsTheAntes() {
    const INFO hand = SeatTwoArrivesAsTheHandComes(INFO::STATE::PREFLOP, 2);
    const int arrival = table->GetRotate(2);
    EXPECT_TRUE(RunUntil([&] { return table->InfoState() == INFO::STATE::PREFLOP; }, 5s));
    EXPECT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(arrival); }, 15s));
    const Ref<HoldemPlayer> bigBlind = table->GetPlayer(arrival).As<HoldemPlayer>();
    if (!bigBlind) return {hand, nullptr};
    bigBlind->SetLastAnimType(GamePlayerAnimType::Check);  // in the middle of a hand, as a pickup follows
    bigBlind->SetActionSpeed(0);
    Dealer()->Send(HoldemAction(2, 0, BETSTATE::DOUBLE, 22, 78, 22, 22, 34, 1));
    EXPECT_TRUE(RunUntil([&] { return table->GetMyUser() && table->GetMyUser()->betState == BETSTATE::ANTE; }, 5s));
    return {hand, bigBlind};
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

}  // namespace quellin
