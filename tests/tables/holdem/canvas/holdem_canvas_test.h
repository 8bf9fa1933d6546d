#pragma once

#include "app/game_data.h"
#include "app/game_master.h"
#include "app/game_master_links.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "core/player_prefs.h"
#include "data/all_tables.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "net/nats/nats_executer.h"
#include "net/socket/socket_events.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "tables/common/betting/betting_slider.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/hud/table_game_top_ui.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/holdem_receiver.h"
#include "tests/support/driver.h"
#include "tests/support/holdem_packets.h"
#include "tests/support/practice_test.h"
#include "tests/support/ui_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

// The table's screen over a controller whose dealer is the test. The player sits at the server's seat 0, which the
// screen shows as seat 4; server seat 1 is screen seat 5, and so on round the table.
class HoldemCanvasTest : public PracticeTest, public Driver {
 protected:
  using BETSTATE = User::BETSTATE;

  HoldemCanvasTest() {
    const practice::Account account = SignIn();
    me = account.UserId();
    GameMaster::PlayerName() = "Me";
    for (const char* command : {"ADDCMD", "NEXTCMD", "ANITURNCMD", "REMOVECMD", "HOLDEMBETTINGCMD", "TIMECHIPCMD"}) {
      Servers().faults.Drop(command, practice::Faults::kAlways);
    }
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
    canvas = Instantiate(LoadTemplate("tables/holdem/canvas/canvas"))->GetComponent<HoldemCanvas>();
    SocketEvents::Get().CurrentJoin = {this, [] { return SocketEvents::Join{}; }};
    table = Make<HoldemMultiHandler>();
    EXPECT_TRUE(RunUntil([&] { return !Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).empty(); }));
    RunFor(0.5s);
    // What the controller's join does: a HUD for each seat.
    const Ref<MainHUD> main = canvas->HoldemMainHUD();
    main->SetHUDAsync<TableGameHUD>(ResourceType::TableGameHUD, 9, Background::GameType::HolemMulti,
                                    canvas->Object()->Find("Huds"));
    for (const Ref<PlayerHUD>& hud : main->hudList()) canvas->PlayerHUDs.push_back(hud.As<TableGameHUD>());
    Tell(ADD{.userInfo = UserInfo{.uid = me, .nickname = "Me"},
             .Coin = Chips(100),
             .Channel = "T1",
             .index = 0,
             .Error = ADD_ERROR::NONE});
  }

  template <class Packet>
  void Tell(const Packet& packet) {
    Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(packet);
    RunFor(0.5s);
  }

  // Nine seats by the server's numbers; each given seat is dealt in with its stack and what it has bet this round.
  struct Seat {
    int seat;
    Decimal coin, bet = 0;
  };
  INFO Table(INFO::STATE state, std::vector<Seat> seats, int dealer = 0) const {
    INFO info{.BigBlind = 2, .dealerIndex = dealer, .state = state};
    info.userList.resize(9);
    for (const Seat& seat : seats) {
      User user;
      const std::string name = seat.seat == 0 ? "Me" : "P" + std::to_string(seat.seat);
      user.userInfo = UserInfo{.uid = seat.seat == 0 ? me : name, .nickname = name};
      user.coin = Chips(seat.coin);
      user.nowTurnBet = Chips(seat.bet);
      user.state = User::STATE::GAME;
      info.userList[seat.seat] = user;
    }
    return info;
  }

  // The table's three views, on rigs of their own, with the surround view in use and the showdown view off.
  void MakeViews() {
    const auto rig = [](const char* name) {
      const Ref<SceneObject> made = Instantiate(LoadTemplate("tests/tables/rig"));
      made->SetName(name);
      return made->GetComponent<CameraControl>();
    };
    table->HoldemCameraController = table->CameraController = rig("Surround");
    table->TopViewCameraController = rig("Top");
    table->ShowDownCameraController = rig("Showdown");
    table->ShowDownCameraController->Object()->SetActive(false);
    canvas->HoldemMainHUD()->SetCam(table->HoldemCameraController, HUD_CAMERA_STATE::SURROUND_VIEW);
    for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) hud->SetCamera(table->HoldemCameraController->MyCamera());
    canvas->Object()->Find("Fade")->SetActive(false);  // the join's fade from black
  }

  // Three-handed at 1/2, where the player, holding `myChips`, acts first, after the blinds.
  void DealToThePlayerAfterTheBlinds(Decimal myChips = 100) {
    GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
    canvas->tableGameBet()->SetBetValue(7001);
    Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);  // as the hand's deal shows the bar
    Tell(Table(INFO::STATE::PREFLOP, {{0, myChips}, {1, 100}, {2, 100}}));
    Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
    Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
    Tell(CARD{.index = 0, .list = {40, 41}});
    ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
  }

  // Three-handed at 1/2: seat 1 deals, seat 2 posts the small blind and the player, holding `myChips`, the big blind.
  // Seat 1 is to act, and the player's reserve buttons are up.
  void DealWithThePlayerAsTheBigBlind(Decimal myChips = 100) {
    Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);  // as the hand's deal shows the bar
    Tell(Table(INFO::STATE::PREFLOP, {{0, myChips}, {1, 100}, {2, 100}}, 1));
    Tell(HoldemAction(2, 0, BETSTATE::ONE, 1, 99, 1, 1, 1));
    Tell(HoldemAction(0, 1, BETSTATE::DOUBLE, 2, myChips - 2, 2, 2, 3));
    Tell(CARD{.index = 0, .list = {40, 41}});
    ASSERT_TRUE(RunUntil([&] { return canvas->tableGameBet()->IsBettingSliderOpen(); }, 10s)) << "the reserve buttons";
  }

  Ref<TableGameBettingUI> Bar() const { return canvas->tableGameBettingUI(); }
  Ref<TableGameHUD> Hud(int screenSeat) const { return canvas->PlayerHUDs.at(screenSeat); }

  std::string me;
  Ref<HoldemCanvas> canvas;
  Ref<HoldemMultiHandler> table;
};

}  // namespace quellin
