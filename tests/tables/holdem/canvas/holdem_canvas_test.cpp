#include "tables/holdem/canvas/holdem_canvas.h"

#include <set>

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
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
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using BETSTATE = User::BETSTATE;

// The table's screen over a controller whose dealer is the test. The player sits at the server's seat 0, which the
// screen shows as seat 4; server seat 1 is screen seat 5, and so on round the table.
class HoldemCanvasTest : public PracticeTest, public Driver {
 protected:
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

  // Three-handed at 1/2, where the player acts first, after the blinds.
  void DealToThePlayerAfterTheBlinds() {
    GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
    canvas->tableGameBet()->SetBetValue(7001);
    Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);  // as the hand's deal shows the bar
    Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
    Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
    Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
    Tell(CARD{.index = 0, .list = {40, 41}});
    ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
  }

  Ref<TableGameBettingUI> Bar() const { return canvas->tableGameBettingUI(); }
  Ref<TableGameHUD> Hud(int screenSeat) const { return canvas->PlayerHUDs.at(screenSeat); }

  std::string me;
  Ref<HoldemCanvas> canvas;
  Ref<HoldemMultiHandler> table;
};

// The hand's end takes the hand rankings away whatever the player was reaching for on them: a click on its way to
// their close button lands on nothing for a moment, where it fell on whatever lay underneath.
TEST_F(HoldemCanvasTest, TheHandRankingsTakenAwayAtTheHandsEndKeepTheClickMeantForThem) {
  MakeViews();
  canvas->ChooseFirstCameraNow();
  RunFor(1s);
  const Ref<Button> underneath = AddButtonUnderEverything();
  int through = 0;
  underneath->Clicked.Add(this, [&] { ++through; });
  canvas->OnClickShowHandRanking();
  const Vec2 close = CenterOf(WaitFor("hand_ranking(Clone)/Window/Close"));
  RunFor(0.5s);
  canvas->CloseHandRanking();
  RunFor(0.3s);
  ClickAt(close);
  RunFor(0.5s);
  EXPECT_EQ(through, 0) << "the click meant for the rankings went through";
  ClickAt(close);
  ASSERT_EQ(through, 1) << "nothing of the table covers the spot";

  canvas->OnClickShowHandRanking();
  RunFor(0.5s);
  Click("hand_ranking(Clone)/Window/Close");
  RunFor(0.5s);
  ClickAt(close);
  EXPECT_EQ(through, 2) << "closed by the player, the next click is the player's own";
}

TEST_F(HoldemCanvasTest, TheTurnComesWithItsAmountsAndOnePressSendsOneAction) {
  ASSERT_TRUE(canvas->IsInitDone());
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
  EXPECT_TRUE(table->IsMyTurn());
  EXPECT_EQ(canvas->betting.callBettingChips, 2);
  EXPECT_EQ(canvas->startRaiseChips(), 4) << "a call and the big blind again";
  EXPECT_EQ(Bar()->callValue(), 2);

  Bar()->CallCheckAction(false);
  Bar()->CallCheckAction(false);
  RunFor(0.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"),
              ElementsAre(R"({"betState":"CALL","isReservedBet":false,"CardOpenType":-1,)"
                          R"("coin":{"list":[0,0,2,0,0],"Chip1":0.1,"Total":2},"isAuto":false})"))
      << "the second press waits for the answer";

  // The dealer's answer ends the wait and hands the turn on; the next command is not held up.
  Tell(HoldemAction(0, 1, BETSTATE::CALL, 2, 98, 2, 2, 5));
  EXPECT_FALSE(canvas->betting.isBettingWait);
  EXPECT_FALSE(table->IsMyTurn());
  EXPECT_EQ(Hud(5)->BetStateText(), "") << "the turn moved to server seat 1";
  Tell(HoldemAction(1, 2, BETSTATE::RAISE, 7, 92, 8, 8, 12));
  EXPECT_EQ(canvas->betting.currentBetValue, 6) << "the raise went 6 over the bet of 2";
  EXPECT_EQ(Hud(5)->BetStateText(), "Raise");
}

// The blinds name the player to act before their cards are dealt, with the bar up for the hand and the turn's
// buttons still covered: the betting keys wait, as clicks on those buttons do, and act once the turn is shown.
TEST_F(HoldemCanvasTest, TheBettingKeysWaitForTheTurnsButtons) {
  // As the last hand's end leaves the bar, and the new hand's start shows it.
  Bar()->SetHoldemState(HoldemState::Result, BETSTATE::NO);
  Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
  ASSERT_TRUE(table->IsMyTurn());
  ASSERT_TRUE(Bar()->IsShowBettingUI);
  ASSERT_TRUE(Bar()->IsBlockedUI());
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  for (const auto key : {&HoldemReceiver::Fold, &HoldemReceiver::Call, &HoldemReceiver::Bet, &HoldemReceiver::Raise,
                         &HoldemReceiver::AllIn}) {
    EXPECT_EQ((keys.*key)(), ACTION_RESULT::FAILED);
  }
  RunFor(0.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());

  Tell(CARD{.index = 0, .list = {40, 41}});
  ASSERT_TRUE(RunUntil([&] { return !Bar()->IsBlockedUI(); }, 10s)) << "the turn shown once the cards are dealt";
  EXPECT_EQ(keys.Call(), ACTION_RESULT::SUCCESS);
  RunFor(0.5s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
}

// With everybody else all in there is nobody to raise against, and the turn's bet button is covered: its key does
// nothing either, where it sent a raise of the call that the dealer cannot take, and the turn ran out.
TEST_F(HoldemCanvasTest, TheBetKeyWaitsWhereTheBetButtonIsCovered) {
  Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);  // as the hand's deal shows the bar
  INFO flop = Table(INFO::STATE::FLOP, {{0, 100}, {1, 0, 50}, {2, 100}});
  flop.userList[1]->betState = BETSTATE::ALLIN;
  Tell(flop);
  Tell(HoldemAction(2, 0, BETSTATE::ALLIN, 100, 0, 100, 100, 150));
  ASSERT_TRUE(RunUntil([&] { return Bar()->IsTurnButtonOpen(BETSTATE::CALL); }, 10s));
  ASSERT_TRUE(Bar()->IsShowBettingUI);
  ASSERT_FALSE(Bar()->IsTurnButtonOpen(BETSTATE::RAISE));
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  EXPECT_EQ(keys.Raise(), ACTION_RESULT::FAILED);
  EXPECT_EQ(keys.Bet(), ACTION_RESULT::FAILED);
  RunFor(0.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
  EXPECT_EQ(keys.Call(), ACTION_RESULT::SUCCESS) << "the call is open";
}

// The bet-step keys move the slider by its minimum; a step past either end leaves it at that end and is refused.
TEST_F(HoldemCanvasTest, ABetStepPastTheSlidersEndsIsRefused) {
  ASSERT_NO_FATAL_FAILURE(DealToThePlayerAfterTheBlinds());
  const Ref<BettingSlider> slider = canvas->tableGameBet()->GetBettingSlider();
  const Decimal least = slider->GetMinBetValue(), most = slider->GetMaxBetValue();
  ASSERT_GT(least, 0);
  const int last = static_cast<int>((most / least).ToDouble()) - 1;
  ASSERT_GT(last, 1) << least.ToString() << " to " << most.ToString();
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  struct Step {
    int index;
    ACTION_RESULT result;
    Decimal amount;
  };
  for (const Step& step :
       {Step{1, ACTION_RESULT::SUCCESS, least * 2}, Step{last, ACTION_RESULT::SUCCESS, least * (last + 1)},
        Step{last + 1, ACTION_RESULT::FAILED, most}, Step{-1, ACTION_RESULT::FAILED, least}}) {
    EXPECT_EQ(keys.BetAdjust(step.index), step.result) << "step " << step.index;
    EXPECT_EQ(slider->GetCurValue(), step.amount) << "step " << step.index;
  }
}

// The arrow keys, as the table binds them, step the bet one slider minimum from where it stands, and no lower than
// the least.
TEST_F(HoldemCanvasTest, TheArrowKeysStepTheBetFromWhereTheSliderStands) {
  canvas->ChooseFirstCameraNow();
  ASSERT_NO_FATAL_FAILURE(DealToThePlayerAfterTheBlinds());
  const Ref<BettingSlider> slider = canvas->tableGameBet()->GetBettingSlider();
  const Decimal least = slider->GetMinBetValue();
  ASSERT_GT(least, 0);
  slider->UpdateSlider(least * 3);
  const std::pair<Key, int> steps[] = {{Key::Up, 4},   {Key::Up, 5},   {Key::Down, 4}, {Key::Down, 3},
                                       {Key::Down, 2}, {Key::Down, 1}, {Key::Down, 1}};
  for (const auto& [key, minimums] : steps) {
    Press(key);
    RunFor(0.2s);
    EXPECT_EQ(slider->GetCurValue(), least * minimums) << "after " << EnumName(key) << ", " << minimums << " minimums";
  }
}

// A fast typist's keys come in within one slow frame, and act as if pressed one by one: two steps up, then the raise.
TEST_F(HoldemCanvasTest, BetStepsAndTheRaiseKeyWithinOneFrameRaiseTheSteppedBet) {
  canvas->ChooseFirstCameraNow();
  ASSERT_NO_FATAL_FAILURE(DealToThePlayerAfterTheBlinds());
  const Ref<BettingSlider> slider = canvas->tableGameBet()->GetBettingSlider();
  const Decimal least = slider->GetMinBetValue();
  ASSERT_GT(least, 0);
  ASSERT_GE(slider->GetMaxBetValue(), least * 3);
  slider->UpdateSlider(least);
  PressWithinAFrame({Key::Up, Key::Up, Key::R});
  RunFor(0.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"),
              ElementsAre(AllOf(HasSubstr(R"("betState":"RAISE")"),
                                HasSubstr(fmt::format(R"("Total":{}}})", (least * 3).ToString())))));
}

// At the turn the quick bets that cannot be bet are greyed: one below the least raise, or above the player's chips.
TEST_F(HoldemCanvasTest, AtTheTurnTheQuickBetsBelowTheLeastRaiseOrAboveTheChipsAreGreyed) {
  canvas->ChooseFirstCameraNow();
  ASSERT_NO_FATAL_FAILURE(DealToThePlayerAfterTheBlinds());
  const Decimal least = canvas->betting.startRaiseChips(), pot = canvas->betting.potBettingChips;
  const Decimal chips = canvas->tableGameBet()->Wallet();
  int greyed = 0, ready = 0;
  for (const Ref<BetCustomButton>& quick : Bar()->BetCustomButtons()) {
    if (!quick->Object()->IsActive()) continue;
    const Decimal amount = quick->Amount(canvas->CurrentBBValue(), pot);
    EXPECT_EQ(quick->IsDisabled(), least > amount || amount > chips)
        << amount.ToDouble() << " with the least raise " << least.ToDouble();
    ++(quick->IsDisabled() ? greyed : ready);
  }
  EXPECT_GT(greyed, 0) << "a pot of " << pot.ToDouble();
  EXPECT_GT(ready, 0) << "a pot of " << pot.ToDouble();
}

// Once the cards are out and before anybody acts, the bar asks the player for the share of the blinds that their place
// after the button leaves them: nothing as the big blind, half a blind as the small one, a whole blind elsewhere;
// heads-up the button posts the small blind.
TEST_F(HoldemCanvasTest, TheDealLeavesTheBlindsStillToCallByThePlayersPlace) {
  struct Case {
    std::vector<Seat> seats;
    int dealer;
    Decimal toCall;
  };
  // The player is server seat 0; the blinds are the two seats after the button (heads-up: the button and the other).
  const Case cases[] = {{{{0, 100}, {1, 100}, {2, 100}}, 1, 0},
                        {{{0, 100}, {1, 100}, {2, 100}}, 2, 1},
                        {{{0, 100}, {1, 100}, {2, 100}}, 0, 2},
                        {{{0, 100}, {1, 100}}, 1, 0},
                        {{{0, 100}, {1, 100}}, 0, 1}};
  for (const Case& c : cases) {
    Bar()->SetHoldemState(HoldemState::Result, BETSTATE::NO);
    Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);
    INFO info = Table(INFO::STATE::PREFLOP, c.seats, c.dealer);
    info.IsHeadsUp = c.seats.size() == 2;
    Tell(info);
    table->minBetValue = 2;
    Tell(CARD{.index = 0, .list = {40, 41}});
    ASSERT_TRUE(RunUntil([&] { return table->GetCurrentHoldemState() != HoldemState::Start; }, 10s));
    EXPECT_EQ(canvas->betting.callBettingChips, c.toCall) << "dealer " << c.dealer << ", " << c.seats.size();
    EXPECT_EQ(Bar()->isCheckBet, c.toCall == 0) << "dealer " << c.dealer << ", " << c.seats.size();
  }
}

// Before the turn each betting key arms what its reserve button arms, and the same key again disarms it: a call is a
// check while there is nothing to call.
TEST_F(HoldemCanvasTest, TheBettingKeysBeforeTheTurnArmWhatTheReserveButtonsArm) {
  Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);  // as the hand's deal shows the bar
  // Seat 1 deals; seat 2 is the small blind and the player the big blind, with seat 1 to act first.
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}, 1));
  Tell(HoldemAction(2, 0, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(0, 1, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
  Tell(CARD{.index = 0, .list = {40, 41}});
  ASSERT_TRUE(RunUntil([&] { return canvas->tableGameBet()->IsBettingSliderOpen(); }, 10s)) << "the reserve buttons";
  ASSERT_FALSE(table->IsMyTurn());
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  using Key = ACTION_RESULT (HoldemReceiver::*)();
  struct Press {
    Key key;
    BETSTATE armed;
  };
  const auto play = [&](std::initializer_list<Press> presses) {
    for (const Press& press : presses) {
      EXPECT_EQ((keys.*press.key)(), ACTION_RESULT::SUCCESS);
      EXPECT_EQ(Bar()->State(), press.armed);
    }
  };
  // The big blind has nothing to call.
  play({{&HoldemReceiver::Call, BETSTATE::CHECK},
        {&HoldemReceiver::Call, BETSTATE::NO},
        {&HoldemReceiver::Raise, BETSTATE::BET},
        {&HoldemReceiver::Fold, BETSTATE::DIE},
        {&HoldemReceiver::Fold, BETSTATE::NO}});
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
}

// Before the turn the slider takes a drag for the raise that the player reserves, and so do the bet-step keys; the
// reserved raise then bets the amount stepped to. Once the player's hand is over the slider is covered, and the keys
// leave it alone.
TEST_F(HoldemCanvasTest, TheBetStepKeysSetTheReservedRaiseBeforeTheTurn) {
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  canvas->tableGameBet()->SetBetValue(7001);
  Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);  // as the hand's deal shows the bar
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}, {3, 100}}));
  Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(2, 3, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
  Tell(CARD{.index = 0, .list = {40, 41}});
  const Ref<TableGameBet> chips = canvas->tableGameBet();
  ASSERT_TRUE(RunUntil([&] { return chips->IsBettingSliderOpen(); }, 10s)) << "the reserve buttons are up";
  ASSERT_FALSE(table->IsMyTurn());
  const Ref<BettingSlider> slider = chips->GetBettingSlider();
  const Decimal least = slider->GetMinBetValue();
  ASSERT_GT(least, 0);
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  EXPECT_EQ(keys.BetAdjust(1), ACTION_RESULT::SUCCESS);
  EXPECT_EQ(slider->GetCurValue(), least * 2);
  EXPECT_EQ(keys.Call(), ACTION_RESULT::SUCCESS);
  EXPECT_EQ(Bar()->State(), BETSTATE::CALL) << "the blind is to call";
  // Over the blinds the reserve button is the bet's.
  EXPECT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS) << "the bet is reserved in its place";
  ASSERT_EQ(Bar()->State(), BETSTATE::BET);

  Tell(HoldemAction(3, 0, BETSTATE::CALL, 2, 98, 2, 2, 5));
  RunFor(0.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"),
              ElementsAre(AllOf(HasSubstr(R"("isReservedBet":true)"),
                                HasSubstr(fmt::format(R"("Total":{}}})", (least * 2).ToString())))));

  Tell(HoldemAction(0, 1, BETSTATE::RAISE, least * 2, 100 - least * 2, least * 2, least * 2, 5 + least * 2));
  ASSERT_TRUE(RunUntil([&] { return !chips->IsBettingSliderOpen(); }, 10s));
  const Decimal before = slider->GetCurValue();
  EXPECT_EQ(keys.BetAdjust(2), ACTION_RESULT::FAILED) << "the player has acted";
  EXPECT_EQ(slider->GetCurValue(), before);
}

TEST_F(HoldemCanvasTest, OnlyATournamentsFinalTableOffersTheTimeChipsLeft) {
  const Ref<SceneObject> timeChip = Bar()->Object()->Find("Group/TimeChipSlot/TimeChip");
  ASSERT_TRUE(timeChip);
  INFO info = Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}});
  canvas->TimeChipCount = 2;
  info.RoomLevel = INFO::ROOM_LEVEL::START_3;
  Tell(info);
  EXPECT_FALSE(timeChip->IsActive());
  info.RoomLevel = INFO::ROOM_LEVEL::START_4;
  canvas->TimeChipCount = 0;
  Tell(info);
  EXPECT_FALSE(timeChip->IsActive()) << "none left";
  canvas->TimeChipCount = 2;
  Tell(info);
  EXPECT_TRUE(timeChip->IsActive());
}

TEST_F(HoldemCanvasTest, AStreetIsLaidOnTheBoardAndTheBarStartsItAfresh) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}}));
  Tell(HoldemAction(1, 0, BETSTATE::RAISE, 6, 94, 6, 6, 9));
  EXPECT_EQ(canvas->betting.callBettingChips, 6);
  Tell(HoldemAction(0, 1, BETSTATE::CALL, 6, 94, 6, 6, 12));
  Tell(CARD{.index = -1, .list = {1, 14, 27}});
  RunFor(1s);  // each street is dealt in the dealer's view, behind a fade each way
  EXPECT_THAT(Received("ANITURNCMD"), ElementsAre(R"({"aniTurn":3,"IsFast":false})"));
  EXPECT_EQ(canvas->PublicCardPanel()->CurrentCards(), (std::vector<uint8_t>{1, 14, 27}));
  EXPECT_EQ(canvas->betting.callBettingChips, 0);
  EXPECT_EQ(Bar()->callValue(), 0);
  EXPECT_EQ(table->GetMyUser()->nowTurnBet.GetCoin(), 0) << "the round's bets are in the pot";

  Tell(CARD{.index = -1, .list = {1, 14, 27, 40}});
  RunFor(1s);
  EXPECT_EQ(canvas->PublicCardPanel()->CurrentCards(), (std::vector<uint8_t>{1, 14, 27, 40}));
  EXPECT_EQ(Received("ANITURNCMD").back(), R"({"aniTurn":4,"IsFast":false})");
}

TEST_F(HoldemCanvasTest, TheOwnCardsShowTheirHandAndChance) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(CARD{.index = 0, .list = {1, 14}});
  EXPECT_EQ(canvas->HandNameText(), "One pair");
  EXPECT_GT(canvas->m_odds, 0.3) << "a pair of aces against two";
  Tell(CARD{.index = -1, .list = {27, 5, 9}});
  RunFor(1s);
  EXPECT_EQ(canvas->HandNameText(), "Three of a kind");
  EXPECT_GT(canvas->m_odds, 0.8);
  EXPECT_EQ(canvas->OddsText().back(), '%');
}

// The bar keeps the player's own two cards in view once they are folded, until the hand's result.
TEST_F(HoldemCanvasTest, TheOwnFoldKeepsTheCardsInTheBarUntilTheResult) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(CARD{.index = 0, .list = {1, 14}});
  const Ref<SceneObject> folded = Bar()->foldCards->Object();
  EXPECT_FALSE(folded->IsActive());
  Tell(HoldemAction(1, 0, BETSTATE::DIE, 0, 100, 0, 2, 3));
  EXPECT_FALSE(folded->IsActive()) << "another seat's fold";
  Tell(HoldemAction(0, 2, BETSTATE::DIE, 0, 100, 0, 2, 3));
  EXPECT_TRUE(folded->IsActive());
  Tell(RESULT{.list = {WINER{.index = 2, .coin = 3}}});
  EXPECT_FALSE(folded->IsActive());
}

// Once the player has folded, the cards beside the board keep naming the hand they make with the board, but give no
// chance of winning: the hand is out.
TEST_F(HoldemCanvasTest, AFoldedHandBesideTheBoardShowsNoChanceOfWinning) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}, {3, 100}}));
  Tell(CARD{.index = 0, .list = {1, 14}});
  const Ref<SceneObject> mine = canvas->PublicCardPanel()->Object()->Find("Mine/Cards");
  const Ref<Text> hand = mine->Find("Hand")->GetComponent<Text>(), chance = mine->Find("Chance")->GetComponent<Text>();
  ASSERT_TRUE(mine->IsActiveInHierarchy());
  ASSERT_TRUE(chance->Object()->IsActive());
  EXPECT_EQ(chance->GetText().back(), '%');
  Tell(HoldemAction(0, 1, BETSTATE::DIE, 0, 100, 0, 2, 3));
  EXPECT_FALSE(chance->Object()->IsActive()) << chance->GetText() << " after the fold";
  Tell(CARD{.index = -1, .list = {27, 5, 9}});
  RunFor(1s);
  EXPECT_EQ(hand->GetText(), "Three of a kind");
  EXPECT_FALSE(chance->Object()->IsActive()) << chance->GetText() << " on the flop after the fold";
  // The next hand's cards have their chance again.
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}, {3, 100}}, 1));
  Tell(CARD{.index = 0, .list = {2, 15}});
  EXPECT_TRUE(chance->Object()->IsActive()) << "in the next hand";
  EXPECT_EQ(chance->GetText().back(), '%');
}

// The fold that ends a leave asked for during the hand may be the turn that ran out once too often: the table hears
// one leave.
TEST_F(HoldemCanvasTest, AFoldThatBothEndsAnAskedLeaveAndRunsTheTurnsOutLeavesOnce) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  table->ReserveExit(SceneType::Home);
  ASSERT_TRUE(GameData::Instance()->ReserveExitGame);
  ASSERT_THAT(Received("REMOVECMD"), IsEmpty());
  canvas->betting.freeGameCount = -1;  // the fourth turn in a row to run out
  Tell(HoldemAction(0, 1, BETSTATE::DIE, 0, 100, 0, 2, 3));
  EXPECT_EQ(Received("REMOVECMD").size(), 1u);
}

// At a tournament table the player who let three turns run out is folded two seconds into each turn, with the sign
// up, until the player acts; the fold is an action in flight, which a press that follows it does not double.
TEST_F(HoldemCanvasTest, ATournamentPlayerWhoStoppedActingIsFoldedUntilActingAgain) {
  GameData::Instance()->tournamentData = TournamentData{};
  DealToThePlayerAfterTheBlinds();
  const Ref<SceneObject> sign = canvas->PublicCardPanel()->Object()->Find("Mine/AutoFold");
  ASSERT_TRUE(sign);
  EXPECT_FALSE(canvas->isAutoFoldState);
  EXPECT_FALSE(sign->IsActiveInHierarchy()) << "three time-outs are allowed";

  canvas->betting.freeGameCount = 0;  // the third turn in a row ran out
  canvas->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
  EXPECT_TRUE(canvas->isAutoFoldState);
  EXPECT_TRUE(sign->IsActiveInHierarchy());
  RunFor(1.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
  RunFor(1s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD")[0], HasSubstr(R"("betState":"DIE")"));
  EXPECT_TRUE(canvas->betting.isBettingWait);
  Bar()->CallCheckAction(false);
  RunFor(0.5s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u) << "a call pressed after the fold waits for its answer";

  // Acting ends it, and the fold that the next turn started is called off.
  canvas->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
  RunFor(1s);
  canvas->OnClickTimeChip();
  EXPECT_FALSE(canvas->isAutoFoldState);
  EXPECT_FALSE(sign->IsActiveInHierarchy());
  EXPECT_EQ(canvas->betting.freeGameCount, HoldemBetting::SET_FREEGAME_COUNT);
  RunFor(3s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
}

// The loss limit reached at the table: the Brindle edition says why and ends whatever the answer, where the others go
// home; a tournament is played out.
TEST_F(HoldemCanvasTest, TheLossLimitEndsTheBrindleEditionAndSparesATournament) {
  const auto reach = [&] { canvas->LeaveGameToGoldStatusLimit(); };  // as the limit's event calls it
  const Ref<PopupBase> before = PopupManager::Instance()->GetCurrentPopup();
  GameData::Instance()->tournamentData = TournamentData{};
  reach();
  RunFor(0.5s);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), before);
  EXPECT_FALSE(Engine::Get().IsQuitRequested());

  GameData::Instance()->tournamentData.reset();
  Config::Current().BRINDLE_BUILD = true;
  reach();
  RunFor(0.5s);
  const Ref<PopupMsg> shown = PopupManager::Instance()->GetCurrentPopup().As<PopupMsg>();
  ASSERT_TRUE(shown);
  EXPECT_THAT(shown->MsgText(), HasSubstr(Lang::GET_UI("GOLD_LIMIT_LEAVE_GAME")));
  EXPECT_TRUE(canvas) << "the table stays until the end";
  EXPECT_FALSE(Engine::Get().IsQuitRequested());
  shown->OnClick_Close();
  EXPECT_TRUE(Engine::Get().IsQuitRequested());
}

// Back in a hand after a lost connection, whose clearing put the bar away: the bar comes back with the own cards, and
// the player's turn can be played from it.
TEST_F(HoldemCanvasTest, APlayerBackInTheHandOnTheirTurnCanPlayIt) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}}));
  Tell(CARD{.index = 0, .list = {40, 41}});
  Bar()->ShowUI(false);  // as the clearing of the old table leaves it
  RunFor(1s);
  ASSERT_FALSE(IsClickable(Words("Check")));
  Tell(ADD{.userInfo = UserInfo{.uid = me, .nickname = "Me"},
           .Coin = Chips(100),
           .Channel = "T1",
           .index = 0,
           .Error = ADD_ERROR::NONE,
           .Replay = true});
  INFO hand = Table(INFO::STATE::FLOP, {{0, 100}, {1, 100}});
  hand.nextIndex = 0;
  Tell(hand);
  Tell(HoldemReturn({9, 10, 11}, 0, 40, 41));
  RunFor(1s);
  EXPECT_TRUE(table->IsMyTurn());
  Click(Words("Check"));
  RunFor(0.5s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  EXPECT_NE(Received("HOLDEMBETTINGCMD")[0].find(R"("betState":"CHECK")"), std::string::npos);
}

// The player's own turn runs on the table's gauge, from the time that the turn still has; the other seats' bars start
// full whatever is left.
TEST_F(HoldemCanvasTest, TheOwnTimerStartsWhereTheTurnIsAndOnlyATimeChipRestartsIt) {
  const Ref<MainHUD> main = canvas->HoldemMainHUD();
  int under3 = 0, ended = 0;
  main->timerUnder3SecondsAction = {this, [&] { ++under3; }};
  main->timerEndAction = {this, [&] { ++ended; }};
  main->TimerActive(7, 20, false);
  EXPECT_FLOAT_EQ(main->Gauge(), 0.35f);
  main->TimerActive(0, 20, false);
  EXPECT_NEAR(main->CurrentTimer(), 7, 0.1) << "a second start while it runs is ignored";
  main->TimerActive(4, 20, true);
  EXPECT_FLOAT_EQ(main->CurrentTimer(), 4) << "a time chip restarts it";
  RunFor(2s);
  EXPECT_GT(under3, 30) << "on every frame of the last three seconds";
  EXPECT_EQ(ended, 0);
  RunFor(2.5s);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(main->IsTimerRunning());
  main->TimerActive(0, 20, false);
  EXPECT_FLOAT_EQ(main->CurrentTimer(), 20) << "a timer run out starts again at the next turn";

  Hud(5)->TimerActive(5, 20, false);
  EXPECT_FLOAT_EQ(Hud(5)->TimerValue(), 20);
}

// A watcher whose own seat is still at the table, as after losing the connection there, sees that seat's clock run
// out, and sends nothing: the table takes no bets from a watcher.
TEST_F(HoldemCanvasTest, AWatchersOwnSeatWhoseTimeRunsOutSendsNoFold) {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}}));
  const Ref<MainHUD> main = canvas->HoldemMainHUD();
  main->TimerActive(0, table->roundBetTimer, false);
  RunFor(Seconds{table->roundBetTimer + 1});
  EXPECT_FALSE(main->IsTimerRunning());
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
}

TEST_F(HoldemCanvasTest, ARefusedTimeChipTellsThePlayer) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(TIMECHIP{.ok = false, .count = 1, .time = 0});
  const Ref<PopupBase> shown = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->IsCurrentType(POPUP_TYPE::TournamentTimeChipError));
  EXPECT_THAT(shown.As<PopupMsg>()->MsgText(), testing::HasSubstr("The time chip could not be used"));
}

TEST_F(HoldemCanvasTest, TheCrownGoesToTheBiggestStackWithWhatItHasBetAndToNobodyWhenAllTie) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 90, 10}, {1, 95}, {2, 60}}));
  EXPECT_TRUE(Hud(4)->IsCrownShown() || canvas->PublicCardPanel()->IsCrownShown());
  EXPECT_FALSE(Hud(5)->IsCrownShown()) << "95 is less than 90 with 10 in front";
  Tell(Table(INFO::STATE::PREFLOP, {{0, 50}, {1, 50}}));
  EXPECT_FALSE(Hud(5)->IsCrownShown());
  EXPECT_FALSE(canvas->PublicCardPanel()->IsCrownShown());
  // A new hand's blinds are still the stacks they came from: equal stacks crown nobody.
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 99, 1}, {2, 98, 2}}));
  for (int seat = 4; seat <= 6; ++seat) EXPECT_FALSE(Hud(seat)->IsCrownShown()) << "screen seat " << seat;
  EXPECT_FALSE(canvas->PublicCardPanel()->IsCrownShown());
  // Where only some tie for the most, each of them wears it.
  Tell(Table(INFO::STATE::PREFLOP, {{0, 40}, {1, 99, 1}, {2, 100}}));
  EXPECT_TRUE(Hud(5)->IsCrownShown());
  EXPECT_TRUE(Hud(6)->IsCrownShown());
  EXPECT_FALSE(canvas->PublicCardPanel()->IsCrownShown());
  // One waiting for the next hand does not count, however much it has; one dealt in alone wears none.
  INFO info = Table(INFO::STATE::PREFLOP, {{0, 40}, {1, 100}});
  User waiting = *info.userList[1];
  waiting.userInfo = UserInfo{.uid = "P2", .nickname = "P2"};
  waiting.coin = Chips(500);
  waiting.state = User::STATE::NEW_USER;
  info.userList[2] = waiting;
  Tell(info);
  EXPECT_TRUE(Hud(5)->IsCrownShown());
  EXPECT_FALSE(Hud(6)->IsCrownShown());
  info.userList[1].reset();
  Tell(info);
  EXPECT_FALSE(canvas->PublicCardPanel()->IsCrownShown());
  EXPECT_FALSE(Hud(6)->IsCrownShown());
}

TEST_F(HoldemCanvasTest, AnAnteTakesNoMoreThanAShortStackHas) {
  INFO info = Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}, {3, 0.5_dec}});
  info.Ante = 1;
  Tell(info);
  Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
  // The big blind's pot, as the dealer tells it, holds the antes of the others.
  Tell(HoldemAction(2, 3, BETSTATE::DOUBLE, 2, 98, 2, 2, 4.5_dec));
  const User* shortStack = table->GetUser(7);
  ASSERT_TRUE(shortStack);
  EXPECT_EQ(shortStack->coin.GetCoin(), 0) << "never below nothing";
  EXPECT_EQ(shortStack->nowTurnBet.GetCoin(), 0.5_dec);
  EXPECT_EQ(shortStack->betState, BETSTATE::ALLIN);
  EXPECT_EQ(table->GetMyUser()->coin.GetCoin(), 99);
  EXPECT_EQ(table->GetMyUser()->betState, BETSTATE::ANTE);
  EXPECT_EQ(canvas->PublicCardPanel()->PotValue(), 4.5_dec) << "the blinds, one ante and the half that was left";
}

// Once every hand is face up nobody acts any more: the player's own turn timer stops.
TEST_F(HoldemCanvasTest, HandsTurnedFaceUpStopThePlayersOwnTimer) {
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}}));
  canvas->HoldemMainHUD()->TimerActive(0, 20, false);
  ASSERT_TRUE(canvas->HoldemMainHUD()->IsTimerRunning());
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {1, 14}}, CARD{.index = 1, .list = {2, 15}}}});
  EXPECT_FALSE(canvas->HoldemMainHUD()->IsTimerRunning());
}

// The winner's view of a seat that is already shown opens without a cut to black; another seat's goes through one.
TEST_F(HoldemCanvasTest, AWinnerAlreadyInViewIsNotCutToBlackAgain) {
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  const Ref<SceneObject> fade = canvas->Object()->Find("Fade");
  fade->SetActive(false);
  // A fade goes black at once, before its first frame.
  seat->SetWinCamera(true);
  canvas->Start(canvas->coActiveWinCamera(0));
  EXPECT_FALSE(fade->IsActive());
  EXPECT_FALSE(canvas->PublicCardPanel()->IsShown());
  RunFor(1s);
  seat->SetWinCamera(false);
  canvas->Start(canvas->coActiveWinCamera(0));
  EXPECT_TRUE(fade->IsActive());
}

// The winner's close-up brings the effects, drawn by that seat's camera, and no betting bar; the close of the view
// takes the effects away.
TEST_F(HoldemCanvasTest, TheEffectsOfACloseUpAreDrawnByItsSeatsCamera) {
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  const Ref<SceneObject> effects = canvas->Object()->Find("Effects");
  canvas->Start(canvas->coActiveWinCamera(0));
  RunFor(1s);
  ASSERT_TRUE(effects->IsActive());
  EXPECT_EQ(effects->GetComponent<Canvas>()->GetCamera(), seat->WinCamera->MyCamera());
  EXPECT_EQ(Bar()->Object()->LocalScale().x, 0) << "the betting bar over the winner";
  EXPECT_EQ(canvas->GetComponent<Canvas>()->GetCamera(), nullptr) << "the rest of the screen is not moved";
  canvas->Start(canvas->coActiveWinCamera(-1));
  RunFor(1s);
  EXPECT_FALSE(effects->IsActive());
}

// The close of the winner's view brings the bar back with the table, and not over the winner.
TEST_F(HoldemCanvasTest, TheWinnersViewClosesBeforeTheBarComesBack) {
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  seat->SetWinCamera(true);
  canvas->SetActiveBettingBar(false);
  bool overWinner = false;
  const Routine closing = canvas->Start(canvas->coActiveWinCamera(-1));
  EXPECT_TRUE(RunUntil(
      [&] {
        overWinner |= seat->IsActiveWinCamera() && Bar()->Object()->LocalScale().x > 0;
        return !closing.IsRunning();
      },
      5s));
  EXPECT_FALSE(overWinner);
  EXPECT_FALSE(seat->IsActiveWinCamera());
  EXPECT_GT(Bar()->Object()->LocalScale().x, 0);
}

// Every close-up has the screen without the player's own corner: the own cards, the sound switch and the timer go
// with the board and come back with it, the timer running again at the next turn.
TEST_F(HoldemCanvasTest, TheOwnCornerLeavesEveryCloseUpAndComesBackWithItsTimer) {
  MakeViews();
  DealToThePlayerAfterTheBlinds();
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  const Ref<SceneObject> corner = canvas->PublicCardPanel()->Object()->Find("Mine");
  const Ref<MainHUD> main = canvas->HoldemMainHUD();
  canvas->PublicCardPanel()->ActiveShowdownCard(true);
  const auto drawn = [&](const char* part) { return IsShown(corner->Find(part)); };
  main->TimerActive(0, 20, false);
  RunFor(1s);
  ASSERT_TRUE(drawn("Cards") && drawn("Timer"));
  const Ref<SceneObject> board = canvas->PublicCardPanel()->Object()->Find("Group");
  // Each close-up, opened and then closed as the table does; the all-in's closes itself.
  struct CloseUp {
    const char* view;
    std::function<Routine()> open, close;
  };
  const std::vector<CloseUp> closeUps{
      {"all-in", [&] { return canvas->ActiveAllinCamera(0, HOLDEM_BETTING{.betState = BETSTATE::ALLIN}); }, nullptr},
      {"dealer", [&] { return canvas->ActiveDealerCamera(true, {}); },
       [&] { return canvas->ActiveDealerCamera(false, {}); }},
      {"winner", [&] { return canvas->coActiveWinCamera(0); }, [&] { return canvas->coActiveWinCamera(-1); }},
  };
  for (const CloseUp& c : closeUps) {
    SCOPED_TRACE(c.view);
    const Routine opening = canvas->Start(c.open());
    ASSERT_TRUE(RunUntil([&] { return !IsShown(board); }, 5s)) << "the close-up takes the board away";
    EXPECT_FALSE(drawn("Cards"));
    EXPECT_FALSE(drawn("Timer"));
    ASSERT_TRUE(RunUntil([&] { return !opening.IsRunning(); }, 10s));
    if (c.close) {
      const Routine closing = canvas->Start(c.close());
      ASSERT_TRUE(RunUntil([&] { return !closing.IsRunning(); }, 10s));
    }
    canvas->ShowAllHUD();
    main->TimerActive(0, 20, false);
    RunFor(1s);
    EXPECT_TRUE(drawn("Cards"));
    EXPECT_TRUE(drawn("Timer"));
    EXPECT_TRUE(main->IsTimerRunning());
  }
}

// The dealer's view comes and goes behind the black: its rig changes only in a frame that the mask covers whole, which
// is one frame each way, and the table's own view stays on under it, so that no frame goes without the table.
TEST_F(HoldemCanvasTest, TheDealersViewChangesInTheOneBlackFrameOfEachFade) {
  MakeViews();
  const Ref<SceneObject> dealer = Instantiate(LoadTemplate("tests/tables/rig"));
  dealer->SetActive(false);
  table->DealerCamera = dealer;
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    const Routine change = canvas->Start(canvas->ActiveDealerCamera(on, {}));
    int black = 0;
    bool was = !on;
    for (int frame = 0; frame < 120 && (change.IsRunning() || !canvas->IsFadeMaskClear()); ++frame) {
      Step();
      const bool opaque = canvas->IsFadeMaskOpaque();
      black += opaque ? 1 : 0;
      EXPECT_TRUE(dealer->IsActive() == was || opaque) << "the view changed in sight in frame " << frame;
      EXPECT_TRUE(table->HoldemCameraController->Object()->IsActiveInHierarchy()) << frame;
      was = dealer->IsActive();
    }
    EXPECT_EQ(dealer->IsActive(), on);
    EXPECT_EQ(black, 1);
    EXPECT_TRUE(canvas->IsFadeMaskClear());
  }
}

// An all-in call asked for in one turn is void in the next. A cancel spares nothing, though the box was ticked; any
// OK spares the call's question for the rest of the local day, ticked or not.
TEST_F(HoldemCanvasTest, AnAllInCallCountsOnlyInItsTurnAndAnyOkSparesTheQuestion) {
  const auto spared = [] { return PlayerPrefs::GetString(PlayerPrefs::Key::CheckHoldemAllIn); };
  Tell(Table(INFO::STATE::PREFLOP, {{0, 20}, {1, 100}}));
  Tell(HoldemAction(1, 0, BETSTATE::RAISE, 30, 70, 30, 30, 31));
  Bar()->CallCheckAction(false);
  ASSERT_TRUE(WaitFor("CheckBox")) << "the call takes every chip";
  Click("CheckBox");
  Click("Cancel");
  EXPECT_EQ(spared(), "") << "a cancel stores nothing";

  Bar()->CallCheckAction(false);
  WaitFor("CheckBox");
  Tell(HoldemAction(1, 0, BETSTATE::RAISE, 10, 60, 40, 40, 41));  // the turn has moved on meanwhile
  Click("Yes");
  RunFor(0.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
  EXPECT_EQ(spared(), TableGameBet::NextMidnightSetting(DateTime::UtcNow())) << "OK without the tick";

  Bar()->CallCheckAction(false);
  RunFor(0.5s);
  EXPECT_FALSE(IsShown("CheckBox")) << "spared until midnight";
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"),
              ElementsAre(R"({"betState":"MAX","isReservedBet":false,"CardOpenType":-1,)"
                          R"("coin":{"list":[0,0,0,0,2],"Chip1":0.1,"Total":20},"isAuto":false})"));
}

// A panel of a hand's end that could not be made at first is made when the screen starts, in its place among the
// others: the overlay under the showdown panel, the result under the top bar, the showdown's button over them all.
TEST_F(HoldemCanvasTest, AnEndOfHandPanelThatFailedToLoadIsMadeOnceMoreInItsPlace) {
  ExpectError("LoadResourcesAsync:null:HoldemResultPanel");
  ExpectError("LoadResourcesAsync:null:HoldemHighlightShowdown");
  const Ref<ResourceData_ScriptableTable> resources = ResourceData_ScriptableTable::Instance();
  resources->FailLoads(ResourceType::HoldemResultPanel);
  resources->FailLoads(ResourceType::HoldemHighlightShowdown);
  const Ref<HoldemCanvas> fresh =
      Instantiate(LoadTemplate("tables/holdem/canvas/canvas"))->GetComponent<HoldemCanvas>();
  fresh->LoadInit(table);
  ASSERT_FALSE(fresh->highlightShowdown());
  RunFor(0.1s);
  ASSERT_TRUE(fresh->highlightShowdown());
  ASSERT_TRUE(fresh->ResultPanel());
  const auto place = [](const auto& panel) { return panel->Object()->SiblingIndex(); };
  EXPECT_LT(place(fresh->highlightShowdown()), place(fresh->ShowdownPanel()));
  EXPECT_LT(place(fresh->ShowdownPanel()), place(fresh->ResultPanel()));
  EXPECT_LT(place(fresh->ResultPanel()), place(fresh->tableGameTopUI()));
  EXPECT_LT(place(fresh->tournamentIngameUI()), place(fresh->highlightShowdown()));
  EXPECT_EQ(fresh->Object()->Find("SafeArea/ShowdownView")->SiblingIndex(),
            fresh->Object()->Find("SafeArea")->ChildCount() - 1);
}

// A tournament's boxes in the top left corner lie under the panels of a hand's end, such as the all-in view's row of
// hands across the top, which are up for a few seconds only.
TEST_F(HoldemCanvasTest, TheTournamentsBoxesLieUnderThePanelsOfAHandsEnd) {
  const int tournament = canvas->tournamentIngameUI()->Object()->SiblingIndex();
  EXPECT_LT(tournament, canvas->highlightShowdown()->Object()->SiblingIndex());
  EXPECT_LT(tournament, canvas->ShowdownPanel()->Object()->SiblingIndex());
  EXPECT_LT(tournament, canvas->ResultPanel()->Object()->SiblingIndex());
}

// The view on the hands takes the seats' boxes with it, and a change of the table's view under way gives way to it.
TEST_F(HoldemCanvasTest, TheShowdownCameraTakesTheBoxesAndStopsAChangeOfView) {
  Tell(Table(INFO::STATE::FLOP, {{0, 100}, {1, 100}}));
  MakeViews();
  const Ref<Camera> surround = table->HoldemCameraController->MyCamera();
  const Ref<Camera> showdown = table->ShowDownCameraController->MyCamera();
  table->OnClickChangeCamera();
  RunFor(0.1s);  // in the fade to black, before the switch
  ASSERT_TRUE(table->IsSwitchCameraAnimationPlaying());
  canvas->ActiveShowDownCamera(true);
  EXPECT_FALSE(table->IsSwitchCameraAnimationPlaying());
  EXPECT_TRUE(table->isShowDownCameraActive());
  EXPECT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::SURROUND_VIEW) << "the view that was not reached";
  EXPECT_EQ(table->CameraController, table->HoldemCameraController);
  for (const int seat : {4, 5, 0}) EXPECT_EQ(Hud(seat)->GetCamera(), showdown) << "seat " << seat;
  EXPECT_TRUE(Hud(5)->IsBigCardsShown());
  RunFor(5s);
  EXPECT_EQ(table->CameraController, table->HoldemCameraController) << "the stopped change does not come back";

  canvas->ActiveShowDownCamera(false);
  EXPECT_FALSE(table->isShowDownCameraActive());
  for (const int seat : {4, 5, 0}) EXPECT_EQ(Hud(seat)->GetCamera(), surround) << "seat " << seat;
  EXPECT_FALSE(Hud(5)->IsBigCardsShown());
}

// A change of view at any moment of the deal, before the own cards come, while they fly or once they are down, leaves
// them beside the board for the player's turn: the change put them away, and only the next street showed them again.
TEST_F(HoldemCanvasTest, TheOwnCardsStandAtTheTurnWhenTheViewChangedDuringTheirDeal) {
  MakeViews();
  const Ref<SceneObject> ownCards = canvas->PublicCardPanel()->Object()->Find("Mine/Cards");
  const auto send = [&](const auto& packet) {
    Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(packet);
  };
  for (const float press : {-0.5f, 0.f, 0.05f, 0.15f, 0.3f, 0.6f, 1.f, 2.f, 3.f}) {
    SCOPED_TRACE(testing::Message() << "the view changed " << press << " s after the cards were sent");
    Tell(Table(INFO::STATE::READY, {{0, 100}, {1, 100}, {2, 100}}));
    ASSERT_FALSE(ownCards->IsActive()) << "the last hand's cards went with it";
    Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
    Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
    Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
    const HUD_CAMERA_STATE before = table->CurrentCameraIndex();
    if (press < 0) {
      table->OnClickChangeCamera();
      RunFor(Seconds(-press));
    }
    send(CARD{.index = 0, .list = {40, 41}});
    if (press >= 0) {
      RunFor(Seconds(press));
      table->OnClickChangeCamera();
    }
    ASSERT_NE(table->CurrentCameraIndex(), before) << "the press was taken";
    ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
    RunFor(4.5s);  // the change's fades and its lock are over
    EXPECT_EQ(table->CameraController, table->CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW
                                           ? table->TopViewCameraController
                                           : table->HoldemCameraController)
        << "before " << ToInt(before) << " now " << ToInt(table->CurrentCameraIndex()) << " "
        << table->CameraController->Object()->Name();
    EXPECT_TRUE(table->IsMyTurn());
    EXPECT_TRUE(ownCards->IsActive()) << "the own cards beside the board";
  }
}

// A pot that nobody contests is shown close up too: the betting bar and what stands round the seats' boxes, their bets,
// badges and crowns, and the player's own badge, are away while the winner is in view.
TEST_F(HoldemCanvasTest, TheCloseUpOfAnUncontestedPotLeavesTheBarAndTheTablesMarksAway) {
  const Ref<SceneObject> showdownRig = Instantiate(LoadTemplate("tests/tables/rig"));
  table->ShowDownCameraController = showdownRig->GetComponent<CameraControl>();
  showdownRig->SetActive(false);
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
  Tell(HoldemAction(0, 1, BETSTATE::DIE, 0, 100, 0, 2, 3));
  Tell(HoldemAction(1, 2, BETSTATE::RAISE, 5, 94, 6, 6, 8));
  // The winner's box, with its raise, its badge and its crown.
  const Ref<TableGameHUD> winner = Hud(5);
  winner->ActiveCrown(true);
  const Ref<SceneObject> ownBadge = canvas->PublicCardPanel()->Object()->Find("Mine/Badge");
  const auto marks = [&] {
    return std::vector<Ref<SceneObject>>{ownBadge, winner->Object()->Find("Box"), winner->Object()->Find("Bet"),
                                         winner->Object()->Find("Badge"), winner->Object()->Find("Crown")};
  };
  ASSERT_TRUE(Bar()->Object()->LocalScale().x > 0);
  for (const Ref<SceneObject>& mark : marks()) ASSERT_TRUE(mark->IsActive()) << mark->Name();

  Tell(HoldemAction(2, -1, BETSTATE::DIE, 0, 98, 2, 6, 8, 0, 1));
  Servers()
      .Get<practice::Sockets>()
      .Peers(practice::Port::Tables)
      .at(0)
      ->Send(RESULT{.list = {WINER{.index = 1, .betting = 6, .coin = 8}}});
  bool closeUp = false, barShown = false;
  std::set<std::string> shown;
  EXPECT_TRUE(RunUntil(
      [&] {
        // Behind the black nothing is seen; the seats' boxes are made ready for the next hand at alpha 0 under the
        // close-up.
        if (table->isShowDownCameraActive() && !canvas->IsFadeMaskOpaque()) {
          closeUp = true;
          barShown |= Bar()->Object()->LocalScale().x > 0;
          for (const Ref<SceneObject>& mark : marks()) {
            if (IsShown(mark)) shown.insert(mark->Name());
          }
        }
        return closeUp && !table->isShowDownCameraActive();
      },
      30s));
  EXPECT_TRUE(closeUp) << "the view on the table's end";
  EXPECT_FALSE(barShown);
  EXPECT_THAT(shown, IsEmpty());
  EXPECT_TRUE(Bar()->Object()->LocalScale().x > 0) << "the bar is back for the next hand";
}

TEST_F(HoldemCanvasTest, TheBestHandsOfAShowdownAreFoundWithTiesInTheOrderGiven) {
  Tell(Table(INFO::STATE::FLOP, {{0, 0}, {1, 0}, {2, 0}}));
  // Screen seats 4, 5, 6: a pair of kings, the same pair of kings, and a five and six.
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {13, 2}}, CARD{.index = 1, .list = {26, 15}},
                                   CARD{.index = 2, .list = {31, 45}}}});
  EXPECT_THAT(canvas->getTopCardSetIndexs(CARD{.index = -1, .list = {39, 7, 21}}), ElementsAre(4, 5));
  EXPECT_THAT(canvas->getTopCardSetIndexs(CARD{.index = -1, .list = {39, 7, 21, 48}}), ElementsAre(6))
      << "the nine makes a straight";
}

}  // namespace
// At a watched table the count of watchers stays up through an all-in close-up, so no hand's column may lie under it.
TEST_F(HoldemCanvasTest, TheCountOfWatchersStandsClearOfEveryHandOfTheCloseUp) {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  const Ref<TableGameTopUI> top = canvas->tableGameTopUI();
  top->SetCameraName(1);
  top->UpdateObserveCount(12);
  HighlightShowdown::Users users(9);
  HighlightShowdown::Hands hands;
  for (const int seat : {0, 2, 5, 8}) {
    users[seat].emplace().userInfo.emplace().nickname = "Player " + std::to_string(seat);
    hands.push_back({seat, {uint8_t(seat + 1), uint8_t(seat + 14)}});
  }
  canvas->highlightShowdown()->Init(users, hands, {}, {0});
  RunFor(0.5s);
  Layout::Flush();
  const Ref<SceneObject> badge = top->Object()->Find("Watching");
  ASSERT_TRUE(badge->IsActiveInHierarchy());
  const Rect count = Pointer::ScreenRect(*badge->Rectangle());
  for (const Ref<HighlightShowdownPlayerItem>& row : canvas->highlightShowdown()->Rows()) {
    ASSERT_TRUE(row->Object()->IsActiveInHierarchy());
    const Rect column = Pointer::ScreenRect(*row->Object()->Rectangle());
    EXPECT_FALSE(column.Overlaps(count)) << row->Object()->Name() << " reaches " << column.Max().x << ", "
                                         << column.min.y << "; the count starts at " << count.min.x << ", ends at "
                                         << count.Max().y;
  }
}

// The close-up's hands stand in the middle of the screen, over the showdown panel, whatever their number and the
// window's shape; they move left of what stays up in the top right corner only as far as it needs, and stay whole on
// the screen and clear of the showdown panel.
TEST_F(HoldemCanvasTest, TheHandsOfTheCloseUpStandInTheMiddleUnlessTheCornerNeedsTheRoom) {
  const Ref<TableGameTopUI> top = canvas->tableGameTopUI();
  const Ref<HighlightShowdown> highlight = canvas->highlightShowdown();
  const Ref<HoldemShowdownPanel> panel = canvas->ShowdownPanel();
  const std::vector<int> seats{0, 2, 5, 8};
  for (const bool watched : {true, false}) {
    GameData::Instance()->ResetInGamePlayerState(watched ? GameData::InGamePlayerState::Observer_Mode
                                                         : GameData::InGamePlayerState::None);
    top->SetCamerButtonActive(true);
    top->SetCameraName(1);
    top->UpdateObserveCount(12);
    for (const Vec2i& window :
         {Vec2i(1280, 720), Vec2i(1366, 768), Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
      SetScreenSize(window);
      for (const size_t count : {2, 3, 4}) {
        const std::string at =
            fmt::format("{} hands at {}x{}, {}", count, window.x, window.y, watched ? "watched" : "seated");
        HighlightShowdown::Users users(9);
        HighlightShowdown::Hands hands;
        for (size_t i = 0; i < count; ++i) {
          const int seat = seats[i];
          users[seat].emplace().userInfo.emplace().nickname = "Player " + std::to_string(seat);
          hands.push_back({seat, {uint8_t(seat + 1), uint8_t(seat + 14)}});
        }
        panel->InitCardset(hands, {18, 20, 22}, seats[0], 0.5);
        highlight->Init(users, hands, {18, 20, 22}, {seats[0]});
        RunFor(0.5s);
        Layout::Flush();
        const Rect screen{{0, 0}, Vec2(window)};
        const Rect badge = Pointer::ScreenRect(*top->ObserveCountArea()->Rectangle());
        const Rect board = Pointer::ScreenRect(*panel->Window()->Rectangle());
        ASSERT_TRUE(top->ObserveCountArea()->IsActiveInHierarchy()) << at;
        Rect row{};
        for (size_t i = 0; i < count; ++i) {
          const Ref<SceneObject> hand = highlight->Rows()[i]->Object();
          ASSERT_TRUE(hand->IsActiveInHierarchy()) << at;
          const Rect column = Pointer::ScreenRect(*hand->Rectangle());
          EXPECT_FALSE(column.Overlaps(badge)) << at << ": hand " << i << " under the count of watchers";
          EXPECT_FALSE(column.Overlaps(board)) << at << ": hand " << i << " over the showdown panel";
          EXPECT_EQ(column.Intersection(screen), column) << at << ": hand " << i << " off the screen";
          const Vec2 min = i == 0 ? column.min : glm::min(row.min, column.min);
          row = {min, (i == 0 ? column.Max() : glm::max(row.Max(), column.Max())) - min};
        }
        // The pixels that a design unit takes, for the gap beside the count.
        const float unit = screen.size.x / highlight->Object()->Rectangle()->Size().x;
        const float middle = window.x / 2.f;
        const bool centred = std::abs(row.Center().x - middle) < 1;
        const bool movedOnlyForTheCount =
            row.Center().x < middle && row.Max().x > badge.min.x - 24 * unit && row.Max().x < badge.min.x;
        EXPECT_TRUE(centred || movedOnlyForTheCount)
            << at << ": the hands' middle is " << row.Center().x << " of " << window.x << ", their right edge "
            << row.Max().x << ", the count starts at " << badge.min.x;
        EXPECT_NEAR(board.Center().x, middle, 1) << at;
        highlight->EndShowdown();
        panel->Hide();
        RunFor(2.5s);
      }
    }
  }
}

}  // namespace quellin
