#include "app/game_data.h"
#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/all_tables.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/input/focus.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/scene/rect_transform.h"
#include "net/socket/socket_events.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/rules/card_set.h"
#include "tests/support/holdem_packets.h"
#include "tests/support/journey.h"
#include "tests/support/ui_test.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;
using testing::ElementsAre;

constexpr int kSeats = 9;

// Three players go all in before the flop, the board is run out with their chances after each street, and the short
// stack takes the main pot while the other two split the side pot. The dealer is played by the test through a
// practice peer, packet by packet, as the practice dealer sends them; the player sits at server seat 0, which the
// screen shows at seat 4, in front.
class HoldemAllIn : public Journey {
 protected:
  // Server seats, and the screen seats that show them.
  static constexpr int kMe = 0, kShort = 2, kBig = 5;
  static constexpr int kShortOnScreen = 6, kBigOnScreen = 0;

  void Lay() {
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    const practice::Account account = SignIn();
    GameMaster::PlayerName() = "Me";
    for (const char* command : {"ADDCMD", "NEXTCMD", "ANITURNCMD", "HOLDEMBETTINGCMD", "USERACTIONCMD"}) {
      Servers().faults.Drop(command, practice::Faults::kAlways);
    }
    GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
    m_scene = Instantiate(LoadTemplate("tests/tables/holdem_table"));
    // The cards on the felt are the seats' and the dealer's, which deal them; here the screen alone tells them.
    for (int i = 0; i < kSeats; ++i) {
      for (const char* card : {"Card0", "Card1"})
        m_scene->FindDescendant(fmt::format("Seat{}", i))->Find(card)->SetActive(false);
    }
    for (int k = 0; k < 5; ++k) m_scene->FindDescendant(fmt::format("Board{}", k))->SetActive(false);
    m_canvas = m_scene->FindDescendant("HoldemCanvas")->GetComponent<HoldemCanvas>();
    SocketEvents::Get().CurrentJoin = {this, [] { return SocketEvents::Join{}; }};
    m_table = Make<HoldemMultiHandler>();
    EXPECT_TRUE(RunUntil([&] { return !Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).empty(); }));
    RunFor(0.5s);
    SeatHuds();
    Tell(ADD{.userInfo = UserInfo{.uid = account.UserId(), .nickname = "Me"},
             .Coin = Chips(100),
             .Channel = "T1",
             .index = kMe,
             .Error = ADD_ERROR::NONE});
  }

  // What the controller's join does with the seats: a HUD over each, following the surround view.
  void SeatHuds() {
    const Ref<MainHUD> main = m_canvas->HoldemMainHUD();
    main->SetHUDAsync<TableGameHUD>(ResourceType::TableGameHUD, kSeats, Background::GameType::HolemMulti,
                                    m_canvas->Object()->Find("Huds"));
    for (int i = 0; i < kSeats; ++i) {
      const Ref<TableGameHUD> hud = main->hudList().at(i).As<TableGameHUD>();
      const Ref<SceneObject> seat = m_scene->FindDescendant(fmt::format("Seat{}", i));
      hud->SetTarget(seat->Find("HudTarget"), seat->Find("HudTopTarget"), seat->Find("HudEmptyTarget"),
                     seat->Find("Player")->GetComponent<Collider>());
      hud->Deactive();
      m_canvas->PlayerHUDs.push_back(hud);
    }
    Look("Surround", HUD_CAMERA_STATE::SURROUND_VIEW);
    m_canvas->Object()->Find("Fade")->SetActive(false);  // the join's fade from black
  }

  void Look(const std::string& rig, HUD_CAMERA_STATE state) {
    for (const char* name : {"Surround", "Top", "Seat", "Dealer"})
      m_scene->FindDescendant(name)->SetActive(name == rig);
    m_scene->FindDescendant("Seat4")->Find("Player")->SetActive(rig == "Top");
    m_table->SetCameraIndex(ToInt(state));
    m_canvas->HoldemMainHUD()->SetCam(m_scene->FindDescendant(rig)->GetComponent<CameraControl>(), state);
    for (const Ref<TableGameHUD>& hud : m_canvas->PlayerHUDs) {
      hud->ChangeTarget(state == HUD_CAMERA_STATE::TOP_VIEW);
      if (state == HUD_CAMERA_STATE::TOP_VIEW) hud->UpdateScreenPos();
    }
    m_canvas->SetHUDActive(state);
    RunFor(0.6s);
  }

  // Sends as the dealer; `Tell` also gives the table the time to show it.
  template <class Packet>
  void Send(const Packet& packet) {
    Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(packet);
  }
  template <class Packet>
  void Tell(const Packet& packet) {
    Send(packet);
    RunFor(1.2s);
  }

  void SitDown(int seat, const std::string& name, Decimal coin) {
    const Ref<TableGameHUD> hud = m_canvas->PlayerHUDs.at((seat + 4) % kSeats);
    hud->SetNameBoxData(name, Chips(coin), 10, 0, 0, false, 2);
    hud->SetState(PlayerHUD::HUD_STATE::NONE);
    if (seat != kMe) hud->Show();
  }

  static INFO Hand(INFO::STATE state) {
    INFO info{.stake = Chips(0), .BigBlind = 2, .dealerIndex = kShort, .state = state};
    info.userList.resize(kSeats);
    for (const auto& [seat, name, coin] : {std::tuple(kMe, "Me", 100), {kShort, "Aiko", 40}, {kBig, "Ravi", 100}}) {
      User user;
      user.userInfo = UserInfo{.uid = name, .nickname = name};
      user.coin = Chips(Decimal(coin));
      user.state = User::STATE::GAME;
      info.userList[seat] = user;
    }
    return info;
  }

  // The three seats, the blinds and the player's two cards. The test is the dealer, and seats the player itself.
  // Two all-ins before the player's turn make the call the whole stack, and the call asks first. Gives the answer's
  // place.
  Vec2 AskForTheWholeStack() {
    DealTheHand();
    Tell(HoldemAction(kShort, kBig, BETSTATE::MAX, 40, 0, 40, 40, 43, 3));
    Tell(HoldemAction(kBig, kMe, BETSTATE::MAX, 99, 0, 100, 100, 142, 4));
    Click("Actions/Call");
    WaitFor("CheckBox");
    return CenterOf("Yes");
  }

  // The table with the player and the short stack seated.
  void SitTwoDown() {
    AllowNotYet("HoldemMultiHandler::StartJoin");
    AllowNotYet("HoldemMultiHandler::OnChangeCamera");
    SetScreenSize({1280, 720});
    Lay();
    SitDown(kMe, "Me", 100);
    SitDown(kShort, "Aiko", 40);
  }

  void DealTheHand() {
    SitTwoDown();
    SitDown(kBig, "Ravi", 100);
    Tell(Hand(INFO::STATE::READY));
    Tell(HOLDEM_INFO{.dealerIndex = kShort, .state = INFO::STATE::PREFLOP});
    Tell(HoldemAction(kBig, kMe, BETSTATE::ONE, 1, 99, 1, 1, 1, 1));
    Tell(HoldemAction(kMe, kShort, BETSTATE::DOUBLE, 2, 98, 2, 2, 3, 2));
    // Cards: clubs 1-13, hearts 14-26, diamonds 27-39, spades 40-52, the ace first.
    Tell(CARD{.index = kMe, .list = {40, 39}});  // the ace of spades, the king of diamonds
    WaitUntil("the deal", [&] { return !Received("NEXTCMD").empty(); });
  }

  Ref<TableGameHUD> Hud(int screenSeat) const { return m_canvas->PlayerHUDs.at(screenSeat); }

  Ref<SceneObject> m_scene;
  Ref<HoldemCanvas> m_canvas;
  Ref<HoldemMultiHandler> m_table;
};

TEST_F(HoldemAllIn, holdem_all_in) {
  DealTheHand();
  EXPECT_EQ(m_canvas->HandNameText(), "High card");

  // The squeeze is offered once the cards are in hand; the button only asks, and the view waits for the echo.
  WaitUntil("the squeeze offered", [&] { return m_canvas->isSqueezeShow; });
  RunFor(0.3s);
  Click("SqueezeSlot/Squeeze");
  WaitUntil("the squeeze asked for", [&] { return !Received("USERACTIONCMD").empty(); });
  EXPECT_EQ(Received("USERACTIONCMD").back(), R"({"action":6,"progress":0})");
  EXPECT_FALSE(m_canvas->isSqueeze) << "not before the echo";
  Click("SqueezeSlot/Squeeze");
  RunFor(0.5s);
  EXPECT_EQ(Received("USERACTIONCMD").size(), 1u) << "one request at a time";

  // The short stack goes all in, the big stack over it; the player's call would take every chip.
  Tell(HoldemAction(kShort, kBig, BETSTATE::MAX, 40, 0, 40, 40, 43, 3));
  WaitUntil("the all-in shown", [&] { return Received("NEXTCMD").size() > 1; });
  EXPECT_EQ(Received("NEXTCMD").back(), R"({"turn":3,"IsFast":false})") << "an all-in is acknowledged";
  Tell(HoldemAction(kBig, kMe, BETSTATE::MAX, 99, 0, 100, 100, 142, 4));
  EXPECT_EQ(Hud(kShortOnScreen)->BetStateText(), "All-in");
  EXPECT_TRUE(m_table->IsMyTurn());
  EXPECT_EQ(m_canvas->betting.callBettingChips, 98);
  Screenshot("my-turn");
  Click("Actions/Call");
  Click("CheckBox");
  Screenshot("all-in-question");
  Click("Yes");
  RunFor(0.5s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD").back(), testing::HasSubstr(R"("betState":"MAX")"));
  EXPECT_THAT(Received("HOLDEMBETTINGCMD").back(), testing::HasSubstr(R"("Total":98)"));
  Tell(HoldemAction(kMe, -1, BETSTATE::MAX, 98, 0, 100, 100, 240, 5, 1));

  // Every hand face up: a pair of nines, and two ace-kings.
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = kShort, .list = {48, 22}}, CARD{.index = kBig, .list = {1, 26}},
                                   CARD{.index = kMe, .list = {40, 39}}}});
  WaitUntil("the hands turned", [&] { return !Received("ANITURNCMD").empty(); });
  EXPECT_EQ(Received("ANITURNCMD").back(), R"({"aniTurn":2,"IsFast":false})");
  EXPECT_EQ(Hud(kShortOnScreen)->HandNameText(), Lang::GET_UI("HOLDEM_HAND_ONE"));
  EXPECT_FALSE(Hud(kShortOnScreen)->WinningText().empty()) << "the chance of each hand";
  // Three hands: the overlay has a column for each, by seat, with chances that make a whole.
  const Ref<HighlightShowdown> overlay = m_canvas->highlightShowdown();
  ASSERT_TRUE(overlay->IsActiveHighlight());
  const std::vector<Ref<HighlightShowdownPlayerItem>>& rows = overlay->Rows();
  EXPECT_TRUE(rows[2]->Object()->IsActive());
  EXPECT_FALSE(rows[3]->Object()->IsActive());
  const auto column = [&rows](int seat) {
    return *std::ranges::find(rows, seat, &HighlightShowdownPlayerItem::PlayerIndex);
  };
  EXPECT_EQ(column(kShortOnScreen)->HandNameText(), Lang::GET_UI("HOLDEM_HAND_ONE"));
  EXPECT_TRUE(column(kShortOnScreen)->IsTopShown()) << "the nines lead before the flop";
  EXPECT_FALSE(column(kBigOnScreen)->IsTopShown());
  double whole = 0;
  for (int row = 0; row < 3; ++row) whole += std::stod(rows[row]->ChanceText());
  EXPECT_NEAR(whole, 100, 0.3);
  WaitUntil("the pot on the overlay", [&] { return overlay->PotText() == "240"; });
  Screenshot("showdown");

  Tell(CARD{.index = -1, .list = {15, 7, 35}});
  WaitUntil("the street", [&] { return Contains(Received("ANITURNCMD").back(), "3"); });
  EXPECT_EQ(Received("ANITURNCMD").back(), R"({"aniTurn":3,"IsFast":false})");
  EXPECT_EQ(Hud(kShortOnScreen)->HandNameText(), Lang::GET_UI("HOLDEM_HAND_THREE"));
  // The set of nines is far ahead now, on the overlay as on the seats' boxes.
  const std::string afterFlop = column(kShortOnScreen)->ChanceText();
  EXPECT_EQ(afterFlop, Hud(kShortOnScreen)->WinningText());
  EXPECT_GT(std::stod(afterFlop), 90);
  Screenshot("flop");
  // The player may look at the table instead of the hands, and back.
  const Ref<TableGameBettingUI> bar = m_canvas->tableGameBettingUI();
  ASSERT_TRUE(bar->IsShowdownView);
  Click("SafeArea/ShowdownView");
  WaitUntil("the table's view", [&] { return !bar->IsShowdownView; });
  RunFor(0.5s);  // the fade back
  Click("SafeArea/ShowdownView");
  WaitUntil("the hands' view", [&] { return bar->IsShowdownView; });
  Tell(CARD{.index = -1, .list = {15, 7, 35, 11}});
  WaitUntil("the street", [&] { return Contains(Received("ANITURNCMD").back(), "4"); });
  EXPECT_EQ(Received("ANITURNCMD").back(), R"({"aniTurn":4,"IsFast":false})");
  Look("Top", HUD_CAMERA_STATE::TOP_VIEW);
  // From above the board's panel keeps below the hands' columns.
  const Rect board = Pointer::ScreenRect(*m_canvas->ShowdownPanel()->Object()->Find("Window")->Rectangle());
  for (int row = 0; row < 3; ++row) {
    EXPECT_FALSE(board.Overlaps(Pointer::ScreenRect(*rows[row]->Object()->Rectangle()))) << "over column " << row;
  }
  Screenshot("turn-top");
  Look("Surround", HUD_CAMERA_STATE::SURROUND_VIEW);
  Tell(CARD{.index = -1, .list = {15, 7, 35, 11, 52}});
  WaitUntil("the street", [&] { return Contains(Received("ANITURNCMD").back(), "5"); });
  EXPECT_EQ(Received("ANITURNCMD").back(), R"({"aniTurn":5,"IsFast":false})");
  EXPECT_THAT(m_canvas->getTopCardSetIndexs(CARD{.index = -1, .list = {15, 7, 35, 11, 52}}),
              ElementsAre(kShortOnScreen));
  EXPECT_EQ(column(kShortOnScreen)->ChanceText(), "100%") << "the board is out: nothing is left to chance";
  EXPECT_EQ(column(kBigOnScreen)->ChanceText(), "0%");
  EXPECT_EQ(column(kShortOnScreen)->HandNameText(), Lang::GET_UI("HOLDEM_HAND_THREE"));
  Screenshot("river");

  // The main pot of 120 to the nines; the side pot of 120 split between the two ace-kings with their kings.
  const std::vector<uint8_t> sets{48, 22, 35, 52, 11}, aceKing{52, 39, 26, 11, 35};
  Tell(RESULT{.list = {WINER{.cardResult = CardSet::GetValue(std::vector<uint8_t>{48, 22, 15, 7, 35, 11, 52}),
                             .index = kShort,
                             .cardSetList = {sets.begin(), sets.end()},
                             .coin = 120},
                       WINER{.cardResult = CardSet::GetValue(std::vector<uint8_t>{1, 26, 15, 7, 35, 11, 52}),
                             .index = kBig,
                             .cardSetList = {aceKing.begin(), aceKing.end()},
                             .coin = 60},
                       WINER{.cardResult = CardSet::GetValue(std::vector<uint8_t>{40, 39, 15, 7, 35, 11, 52}),
                             .index = kMe,
                             .cardSetList = {aceKing.begin(), aceKing.end()},
                             .coin = 60}},
              .cardList = {CARD{.index = kShort, .list = {48, 22}}, CARD{.index = kBig, .list = {1, 26}},
                           CARD{.index = kMe, .list = {40, 39}}},
              .coinList = {60, 0, 120, 0, 0, 60, 0, 0, 0}});
  // Every hand is turned on its seat first.
  WaitUntil("the outcome", [&] { return std::ranges::count(m_canvas->ShowdownPanel()->WinningPlaces(), true) > 0; });
  EXPECT_THAT(m_canvas->ShowdownPanel()->WinningPlaces(), ElementsAre(true, true, false, false, true, true, true))
      << "the nines, with the nine, jack and king of the board";
  EXPECT_FALSE(overlay->IsActiveHighlight()) << "the result closes the overlay";
  EXPECT_TRUE(m_canvas->showdownUserCardDic.empty());
  WaitUntil("the stacks settled", [&] { return m_table->GetMyUser()->coin.GetCoin() == 60; });
  EXPECT_EQ(m_table->GetMyUser()->coin.GetCoin(), 60);
  EXPECT_EQ(m_table->GetUser(kBigOnScreen)->coin.GetCoin(), 60);
  EXPECT_EQ(m_table->GetUser(kShortOnScreen)->coin.GetCoin(), 120);
  EXPECT_EQ(Hud(kShortOnScreen)->WalletText(), "120");
  EXPECT_EQ(Hud(kBigOnScreen)->WalletText(), "60");
  Screenshot("result");
  WaitUntil("the next hand asked for", [&] { return Contains(Received("NEXTCMD").back(), "20000"); });
  EXPECT_EQ(Received("NEXTCMD").back(), R"({"turn":20000,"IsFast":false})") << "on to the next hand";
}

// The question of an all-in call goes when the player's turn runs out: its answer would no longer be the player's.
// Hands shown once the whole board is out leave nothing to chance: the overlay gives the leader all of it.
TEST_F(HoldemAllIn, a_showdown_on_the_whole_board_gives_the_leader_every_chance) {
  DealTheHand();
  const std::vector<std::vector<uint8_t>> streets = {{15, 7, 35}, {15, 7, 35, 11}, {15, 7, 35, 11, 3}};
  for (const std::vector<uint8_t>& board : streets) {
    const size_t shown = Received("ANITURNCMD").size();
    Tell(CARD{.index = -1, .list = board});
    WaitUntil("the street", [&] { return Received("ANITURNCMD").size() > shown; });
  }
  // A set of nines against ace high.
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = kShort, .list = {48, 22}}, CARD{.index = kMe, .list = {40, 39}}}});
  const Ref<HighlightShowdown> overlay = m_canvas->highlightShowdown();
  WaitUntil("the overlay", [&] { return overlay->IsActiveHighlight(); });
  RunFor(0.5s);
  const auto column = [&overlay](int seat) {
    return *std::ranges::find(overlay->Rows(), seat, &HighlightShowdownPlayerItem::PlayerIndex);
  };
  EXPECT_EQ(column(kShortOnScreen)->ChanceText(), "100%");
  EXPECT_EQ(column(4)->ChanceText(), "0%") << "the player, in front";
}

TEST_F(HoldemAllIn, the_all_in_question_goes_with_the_turn) {
  DealTheHand();
  Tell(HoldemAction(kShort, kBig, BETSTATE::MAX, 40, 0, 40, 40, 43, 3));
  Tell(HoldemAction(kBig, kMe, BETSTATE::MAX, 99, 0, 100, 100, 142, 4));
  ASSERT_TRUE(m_table->IsMyTurn());
  Click("Actions/Call");
  WaitFor("CheckBox");

  // The clock folds the player.
  Tell(HoldemAction(kMe, -1, BETSTATE::DIE, 0, 98, 2, 100, 142, 5));
  WaitForGone("CheckBox");
  EXPECT_TRUE(Received("HOLDEMBETTINGCMD").empty());
}

// On keys alone: Space calls, and a call that takes every chip asks first. Tab reaches the question's all-in, and Space
// works it there rather than calling again under the question.
TEST_F(HoldemAllIn, a_player_on_keys_alone_goes_all_in_past_the_question) {
  DealTheHand();
  Tell(HoldemAction(kShort, kBig, BETSTATE::MAX, 40, 0, 40, 40, 43, 3));
  Tell(HoldemAction(kBig, kMe, BETSTATE::MAX, 99, 0, 100, 100, 142, 4));
  ASSERT_TRUE(m_table->IsMyTurn());
  Press(Key::Space);
  WaitFor("CheckBox");
  const Ref<PopupBase> question = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(question && question->IsCurrentType(POPUP_TYPE::HoldemAllInCheckBox));
  const Ref<SceneObject> yes = question->Object()->FindDescendant("Yes");
  ASSERT_TRUE(yes);
  for (int tab = 0; tab < 4 && Focus::Selected() != yes; ++tab) Press(Key::Tab);
  ASSERT_EQ(Focus::Selected(), yes) << "Tab did not reach the question's all-in";
  EXPECT_TRUE(Received("HOLDEMBETTINGCMD").empty()) << "sent before the question was answered";
  Press(Key::Space);
  WaitUntil("the all-in sent", [&] { return !Received("HOLDEMBETTINGCMD").empty(); });
  RunFor(0.5s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD").back(), testing::HasSubstr(R"("betState":"MAX")"));
  EXPECT_FALSE(IsShown("CheckBox"));
}

// The player reaches for the question's answer as the clock takes the question away: the click was meant for the
// question, so it does not fall through to the pot underneath and turn the table's amounts into big blinds. A moment
// later the pot takes clicks again.
TEST_F(HoldemAllIn, a_click_meant_for_the_all_in_question_stays_off_the_pot_when_the_question_goes) {
  const Vec2 answer = AskForTheWholeStack();
  const Ref<PopupBase> question = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(question && question->IsCurrentType(POPUP_TYPE::HoldemAllInCheckBox));

  Send(HoldemAction(kMe, -1, BETSTATE::DIE, 0, 98, 2, 100, 142, 5));
  WaitUntil("the question gone with the turn", [&] { return !question || question->IsClosed(); });
  RunFor(0.3s);  // as long as a hand takes to follow the eye
  ClickAt(answer);
  RunFor(0.5s);
  EXPECT_FALSE(m_canvas->IsBBState()) << "the click went through to the pot";
  EXPECT_TRUE(Received("HOLDEMBETTINGCMD").empty());

  ClickAt(answer);
  RunFor(0.5s);
  EXPECT_TRUE(m_canvas->IsBBState()) << "the pot, which lies under the question's answer, takes clicks again";
}

// A fast double click on the question's answer: the first press answers it, and the second, aimed at the question as
// well, does not reach the pot that the question's going uncovers.
TEST_F(HoldemAllIn, a_double_click_on_the_all_in_answer_leaves_the_pot_alone) {
  const Vec2 answer = AskForTheWholeStack();
  RunFor(0.5s);
  ClickAt(answer);
  ClickAt(answer);
  RunFor(0.5s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  EXPECT_FALSE(m_canvas->IsBBState()) << "the second press went through to the pot";
}

// An all-in bigger than the player's stack leaves the raise at the whole stack; the next hand offers the least again.
TEST_F(HoldemAllIn, the_next_hand_s_raise_starts_from_the_least) {
  DealTheHand();
  // As the join does: the table's rule, whose chip is 1, and a bar that counts big blinds.
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  GameData::Instance()->JoinRoomBetRuleID = 7001;
  m_canvas->tableGameBettingUI()->UpdateBBValue(2);
  m_canvas->tableGameBettingUI()->Init(GAMETYPE::TEXASHOLDEM);
  Tell(HoldemAction(kShort, kBig, BETSTATE::CALL, 2, 38, 2, 2, 5, 3));
  Tell(HoldemAction(kBig, kMe, BETSTATE::MAX, 99, 0, 100, 100, 104, 4));
  ASSERT_TRUE(m_table->IsMyTurn());
  const Ref<TableGameBettingUI> bar = m_canvas->tableGameBettingUI();
  EXPECT_EQ(bar->myBetValue(), 98) << "the whole stack";
  Tell(HoldemAction(kMe, kShort, BETSTATE::DIE, 0, 98, 2, 100, 104, 5));
  Tell(HoldemAction(kShort, -1, BETSTATE::DIE, 0, 38, 2, 100, 104, 6, 1));
  Tell(RESULT{.list = {WINER{.index = kBig, .coin = 104}}});
  RunFor(5s);

  Tell(Hand(INFO::STATE::READY));
  Tell(HOLDEM_INFO{.dealerIndex = kMe, .state = INFO::STATE::PREFLOP});
  Tell(HoldemAction(kShort, kBig, BETSTATE::ONE, 1, 39, 1, 1, 1, 1));
  Tell(HoldemAction(kBig, kMe, BETSTATE::DOUBLE, 2, 98, 2, 2, 3, 2));
  ASSERT_TRUE(m_table->IsMyTurn());
  EXPECT_EQ(m_canvas->startRaiseChips(), 4);
  EXPECT_EQ(bar->myBetValue(), 4) << "a raise to twice the big blind, not the last hand's all-in";
}

// Everyone folds to a raise: the pot on the board keeps the part of the raise that nobody matched until the result,
// which gives it back to the raiser and tells the pot that was won.
TEST_F(HoldemAllIn, the_pot_keeps_the_raise_that_everyone_folded_to_until_the_result) {
  DealTheHand();
  Tell(HoldemAction(kShort, kBig, BETSTATE::RAISE, 10, 30, 10, 10, 13, 3));
  EXPECT_EQ(m_canvas->PublicCardPanel()->PotValue(), 13) << "the big blind can still call";
  Tell(HoldemAction(kBig, kMe, BETSTATE::DIE, 0, 99, 1, 10, 13, 4));
  Tell(HoldemAction(kMe, -1, BETSTATE::DIE, 0, 98, 2, 10, 13, 5, 1));
  EXPECT_EQ(m_canvas->PublicCardPanel()->PotValue(), 13);

  Tell(RESULT{.list = {WINER{.index = kShort, .betting = 10, .coin = 13}}, .coinList = {98, 0, 43, 0, 0, 99, 0, 0, 0}});
  const Ref<HoldemResultPanel> result = m_canvas->ResultPanel();
  WaitUntil("the amount won", [&] { return !result->PotText().empty(); });
  RunFor(1.5s);
  EXPECT_EQ(result->PotText(), "5") << "the pot that was won, not the chips that came back";
}

// Heads-up, the button posts its last chip and the player's big blind of 2 is all in too: the pot on the board holds
// both blinds, and the chip of the big blind that no one can call goes back with the result.
TEST_F(HoldemAllIn, blinds_that_are_whole_stacks_are_both_in_the_pot) {
  SitTwoDown();
  INFO headsUp = Hand(INFO::STATE::READY);
  headsUp.userList[kBig].reset();
  headsUp.userList[kShort]->coin = Chips(1);
  headsUp.userList[kMe]->coin = Chips(2);
  Tell(headsUp);
  Tell(HOLDEM_INFO{.dealerIndex = kShort, .state = INFO::STATE::PREFLOP});
  Tell(HoldemAction(kShort, kMe, BETSTATE::ONE, 1, 0, 1, 1, 1, 1));
  Tell(HoldemAction(kMe, -1, BETSTATE::DOUBLE, 2, 0, 2, 2, 3, 2));
  EXPECT_EQ(m_canvas->PublicCardPanel()->PotValue(), 3);
}

// A move to another table takes the controller away while the scene with its screen is still there: what the
// screen was showing for that table, an all-in here, ends with the controller instead of reaching for it.
TEST_F(HoldemAllIn, the_screen_stops_with_a_controller_that_goes_before_it) {
  DealTheHand();
  Send(HoldemAction(kShort, kBig, BETSTATE::MAX, 40, 0, 40, 40, 43, 3));
  RunFor(0.3s);
  m_table->Object()->Destroy();
  RunFor(5s);
  EXPECT_TRUE(m_canvas) << "the screen goes with its scene";
}

}  // namespace
}  // namespace quellin
