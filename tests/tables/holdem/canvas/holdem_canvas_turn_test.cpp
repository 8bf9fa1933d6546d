#include <gmock/gmock.h>

#include "engine/input/pointer.h"
#include "tests/tables/holdem/canvas/holdem_canvas_test.h"

namespace quellin {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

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
  table->SetMyHoldemState(HoldemState::Start, BETSTATE::NO);  // as the hand's deal does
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

// Before the flop the big blind is the bet to go over, so every seat that waits for its turn with some of the blinds to
// call is offered "Raise any", whatever the last hand ended on. The big blind, with nothing to call, is offered the bet
// that its own turn's button offers, heads-up too.
TEST_F(HoldemCanvasTest, BeforeTheFlopTheReserveOverTheBlindsIsARaise) {
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  canvas->tableGameBet()->SetBetValue(7001);
  struct Place {
    std::string name;
    int seats, dealer, smallBlind, bigBlind, first;
    BETSTATE reserved;
  };
  // The player is server seat 0.
  const Place places[] = {{"the small blind", 4, 3, 0, 1, 2, BETSTATE::RAISE},
                          {"the big blind", 4, 2, 3, 0, 1, BETSTATE::BET},
                          {"the button", 4, 0, 1, 2, 3, BETSTATE::RAISE},
                          {"the big blind heads-up", 2, 1, 1, 0, 1, BETSTATE::BET}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    Bar()->SetHoldemState(HoldemState::Result, BETSTATE::RAISE);
    Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);
    std::vector<Seat> seats;
    for (int seat = 0; seat < place.seats; ++seat) seats.push_back({seat, 100});
    Tell(Table(INFO::STATE::PREFLOP, seats, place.dealer));
    Tell(HoldemAction(place.smallBlind, place.bigBlind, BETSTATE::ONE, 1, 99, 1, 1, 1));
    Tell(HoldemAction(place.bigBlind, place.first, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
    Tell(CARD{.index = 0, .list = {40, 41}});
    ASSERT_TRUE(RunUntil([&] { return canvas->tableGameBet()->IsBettingSliderOpen(); }, 10s)) << "the reserve buttons";
    ASSERT_FALSE(table->IsMyTurn());
    const bool raise = place.reserved == BETSTATE::RAISE;
    EXPECT_EQ(Bar()->Object()->FindDescendant("ReserveRaise")->IsActive(), raise);
    EXPECT_EQ(Bar()->Object()->FindDescendant("ReserveBet")->IsActive(), !raise);
    EXPECT_EQ(Bar()->Object()->Find("Group/Actions/Bet/Face/Label")->GetComponent<Text>()->GetText(),
              raise ? "Raise" : "Bet")
        << "the turn's own button beside it";
    HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
    EXPECT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS);
    EXPECT_EQ(Bar()->State(), place.reserved);
    EXPECT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS) << "and taken back";
  }
}

// A street's first bet turns the reserve over it into "Raise any" as the bet is shown, for a player who has still to
// act, and not only once the next seat has acted.
TEST_F(HoldemCanvasTest, AStreetsFirstBetMakesTheReserveARaiseAtOnce) {
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  canvas->tableGameBet()->SetBetValue(7001);
  // Seat 0 deals and acts last on the flop, after seats 1 and 2.
  table->SetMyHoldemState(HoldemState::Start);
  Tell(Table(INFO::STATE::FLOP, {{0, 98}, {1, 98}, {2, 98}}));
  table->SetMyHoldemState(HoldemState::RoundEnd);
  table->SetMyHoldemState(HoldemState::NextRound);
  table->SetMyHoldemState(HoldemState::OtherTurn);  // as the street's cards are out
  const Ref<SceneObject> raiseAny = Bar()->Object()->FindDescendant("ReserveRaise");
  const Ref<SceneObject> betAny = Bar()->Object()->FindDescendant("ReserveBet");
  ASSERT_TRUE(betAny->IsActive()) << "nobody has bet yet";
  ASSERT_FALSE(raiseAny->IsActive());

  Tell(HoldemAction(1, 2, BETSTATE::BET, 4, 94, 4, 4, 10));
  RunFor(1s);  // the bet's chips go in, and seat 2 is to act
  EXPECT_TRUE(raiseAny->IsActive());
  EXPECT_FALSE(betAny->IsActive());
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  EXPECT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS);
  EXPECT_EQ(Bar()->State(), BETSTATE::RAISE);
}

// Before the turn each betting key arms what its reserve button arms, and the same key again disarms it: a call is a
// check while there is nothing to call.
TEST_F(HoldemCanvasTest, TheBettingKeysBeforeTheTurnArmWhatTheReserveButtonsArm) {
  ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind());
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

// The small blind's fold names the player to act, and its seat's gesture is played out before the turn opens: until
// then the reserve buttons stand. A betting key pressed in that while arms what its reserve button arms, as a click on
// that button does, and the turn plays it; it was refused, and the turn opened with nothing armed.
class HoldemKeyAsTheTurnComesTest : public HoldemCanvasTest {
 protected:
  void PressAsTheTurnComes(ACTION_RESULT (HoldemReceiver::*key)(), BETSTATE armed, const std::string& sent) {
    // The table's bet rule, so that the slider has the range the reserved raise is taken from.
    GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
    canvas->tableGameBet()->SetBetValue(7001);
    ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind());
    Tell(HoldemAction(1, 2, BETSTATE::RAISE, 6, 94, 6, 6, 9));  // the dealer raises to 6
    RunFor(3s);
    table->nextBettingIndex = table->PosIndex;  // as the fold's packet does at once, before its gesture
    ASSERT_TRUE(Bar()->Object()->FindDescendant("ReserveRaise")->IsActive());
    HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
    EXPECT_EQ((keys.*key)(), ACTION_RESULT::SUCCESS);
    EXPECT_EQ(Bar()->State(), armed);
    Tell(HoldemAction(2, 0, BETSTATE::DIE, 0, 99, 1, 6, 9));
    ASSERT_TRUE(RunUntil([&] { return !Received("HOLDEMBETTINGCMD").empty(); }, 10s)) << "nothing played at the turn";
    EXPECT_THAT(Received("HOLDEMBETTINGCMD"), ElementsAre(HasSubstr(sent)));
  }
};

TEST_F(HoldemKeyAsTheTurnComesTest, TheRaiseKeyArmsTheRaise) {
  PressAsTheTurnComes(&HoldemReceiver::Raise, BETSTATE::RAISE, R"("betState":"RAISE","isReservedBet":true)");
}

TEST_F(HoldemKeyAsTheTurnComesTest, TheCallKeyArmsTheCall) {
  PressAsTheTurnComes(&HoldemReceiver::Call, BETSTATE::CALL, R"("betState":"CALL","isReservedBet":true)");
}

// The small blind goes all in, and its close-up has the screen to itself: the bar waits behind the black with its
// reserve buttons up as they were, and the turn passes to the player meanwhile. No key arms a reserve then, as no click
// can reach one, and the turn opens with nothing armed: a key had armed what the player could not see.
TEST_F(HoldemKeyAsTheTurnComesTest, NoKeyArmsAReserveBehindTheCloseUpOfAnAllIn) {
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  canvas->tableGameBet()->SetBetValue(7001);
  ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind());
  Tell(HoldemAction(1, 2, BETSTATE::RAISE, 6, 94, 6, 6, 9));
  RunFor(3s);
  const auto dealer = Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0);
  dealer->Send(HoldemAction(2, 0, BETSTATE::MAX, 99, 0, 100, 100, 108));  // sent as Tell does, without the wait
  ASSERT_TRUE(RunUntil([&] { return !canvas->IsBettingBarOnScreen(); }, 5s)) << "the close-up";
  ASSERT_TRUE(table->IsMyTurn());
  ASSERT_TRUE(Bar()->Object()->FindDescendant("ReserveFold")->IsActive());
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  for (const auto key : {&HoldemReceiver::Fold, &HoldemReceiver::Call, &HoldemReceiver::Raise}) {
    EXPECT_EQ((keys.*key)(), ACTION_RESULT::FAILED);
  }
  EXPECT_EQ(Bar()->State(), BETSTATE::NO);
  ASSERT_TRUE(RunUntil([&] { return canvas->IsBettingBarOnScreen() && !Bar()->IsBlockedUI(); }, 10s)) << "the turn";
  RunFor(1s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
}

// While an opponent's raise is still played out the bar reads "Check" or "Call" with the amount before it for a
// moment, and the player may tick it then: as ticked before the raise came, since the bar takes the raise in only once
// it has been shown. The raise arrives with the turn, and the ticked action must not answer it, neither as a check
// nor as a call of more than the player chose: the turn opens with nothing reserved and the raise to call.
class HoldemReservedBeforeARaiseTest : public HoldemCanvasTest {
 protected:
  // Seat 1 deals; seat 2 is the small blind and the player the big blind, acting last. Seat 1 acts, the player ticks
  // the check or call that the bar offers, and seat 2 raises to `raisedTo`.
  void TickThenRaise(HOLDEM_BETTING first, BETSTATE ticked, Decimal raisedTo) {
    ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind());
    Tell(first);
    HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
    ASSERT_EQ(keys.Call(), ACTION_RESULT::SUCCESS);
    ASSERT_EQ(Bar()->State(), ticked);

    const Decimal pot = first.stake.GetCoin() + raisedTo - 1;
    Tell(HoldemAction(2, 0, BETSTATE::RAISE, raisedTo - 1, 100 - raisedTo, raisedTo, raisedTo, pot));
    ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
    RunFor(0.5s);
    EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty()) << "nothing the player chose answers the raise";
    EXPECT_EQ(Bar()->State(), BETSTATE::NO);
    EXPECT_FALSE(Bar()->isCheckBet);
    EXPECT_EQ(Bar()->callValue(), raisedTo - 2);
  }
};

TEST_F(HoldemReservedBeforeARaiseTest, ATickedCheckIsDroppedAtTheTurn) {
  TickThenRaise(HoldemAction(1, 2, BETSTATE::CALL, 2, 98, 2, 2, 5), BETSTATE::CHECK, 8);
}

TEST_F(HoldemReservedBeforeARaiseTest, ATickedCallOfLessIsDroppedAtTheTurn) {
  TickThenRaise(HoldemAction(1, 2, BETSTATE::RAISE, 4, 96, 4, 4, 7), BETSTATE::CALL, 12);
}

// An all-in-or-fold game's turn offers only the fold and the all-in, over which the reserves of the call and the raise
// stand. A call ticked before the turn of less than the stack is let go at the turn: it neither stakes the whole stack
// nor goes out as a call of part of it, which that turn does not offer.
TEST_F(HoldemCanvasTest, InAnAllInOrFoldGameAReservedCallOfLessThanTheStackIsLetGo) {
  GameData::Instance()->tournamentData.emplace().kind = TournamentData::Kind::SitNGoANF;
  ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind());
  Tell(HoldemAction(1, 2, BETSTATE::ALLIN, 20, 0, 20, 20, 23));
  RunFor(1s);  // the all-in is shown, and the bar takes it in
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  ASSERT_EQ(keys.Call(), ACTION_RESULT::SUCCESS);
  ASSERT_EQ(Bar()->State(), BETSTATE::CALL);

  Tell(HoldemAction(2, 0, BETSTATE::DIE, 0, 99, 1, 20, 23));  // the small blind folds: the player's turn
  RunFor(1s);
  EXPECT_FALSE(IsShown("CheckBox")) << "no all-in to ask about";
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty()) << "a call of 18 of 98 chips";
  EXPECT_TRUE(table->IsMyTurn());
  EXPECT_EQ(Bar()->State(), BETSTATE::NO);
}

// An all-in-or-fold game in which the player, the big blind, reserves an action over seat 1's all-in of 20.
class HoldemAllInOrFoldReserveTest : public HoldemCanvasTest {
 protected:
  HoldemAllInOrFoldReserveTest() {
    GameData::Instance()->tournamentData.emplace().kind = TournamentData::Kind::SitNGoANF;
  }

  void ReserveOverTheAllIn(ACTION_RESULT (HoldemReceiver::*key)(), Decimal myChips) {
    ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind(myChips));
    Tell(HoldemAction(1, 2, BETSTATE::ALLIN, 20, 0, 20, 20, 23));
    RunFor(1s);
    HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
    ASSERT_EQ((keys.*key)(), ACTION_RESULT::SUCCESS);
  }

  // The small blind folds, and the turn is the player's: the reserve asks the all-in's question, whose Yes sends it.
  void ExpectTheAllInAtTheTurn(const std::string& total) {
    Tell(HoldemAction(2, 0, BETSTATE::DIE, 0, 99, 1, 20, 23));
    RunFor(0.5s);
    ExpectTheAllIn(total);
  }

  void ExpectTheAllIn(const std::string& total) {
    EXPECT_TRUE(IsShown("CheckBox")) << "the all-in's question";
    if (IsShown("CheckBox")) Click("Yes");
    RunFor(0.5s);
    EXPECT_THAT(Received("HOLDEMBETTINGCMD"),
                ElementsAre(AllOf(HasSubstr(R"("betState":"MAX")"), HasSubstr(R"("Total":)" + total + "}"))));
  }

  // The table told again as it stands after seat 1's all-in, as a connection mended in place brings it back, with
  // `nextSeat` to act.
  void ComeBackOverTheAllIn(Decimal myChips, int nextSeat) {
    table->isJoinReplay = true;
    INFO hand = Table(INFO::STATE::PREFLOP, {{0, myChips - 2, 2}, {1, 0, 20}, {2, 99, 1}}, 1);
    hand.userList[1]->betState = BETSTATE::ALLIN;
    hand.nowBetting = Chips(20);
    hand.stake = Chips(23);
    hand.nextIndex = nextSeat;
    Tell(hand);
    RunFor(1s);
  }
};

// Back at the table in the middle of the hand, with an action reserved over seat 1's all-in: a return plays no
// reserved bet or raise, in this game neither, and nothing outside the player's turn but a fold. On another seat's
// turn the reserve is kept, and the turn that comes plays it as at the table; on the player's own turn a reserved
// raise is the player's to play.
class HoldemAllInOrFoldReturnTest : public HoldemAllInOrFoldReserveTest {
 protected:
  void ReserveAndComeBack(ACTION_RESULT (HoldemReceiver::*key)(), Decimal myChips, int nextSeat) {
    GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
    canvas->tableGameBet()->SetBetValue(7001);
    ASSERT_NO_FATAL_FAILURE(ReserveOverTheAllIn(key, myChips));
    reserved = Bar()->State();
    ComeBackOverTheAllIn(myChips, nextSeat);
  }

  void ExpectNothingPlayed() {
    EXPECT_FALSE(IsShown("CheckBox")) << "the all-in's question";
    EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
  }

  // The return plays nothing, and the reserve, kept, plays the all-in at the turn that comes.
  void ExpectKeptForTheTurn(BETSTATE state, const std::string& allIn) {
    ASSERT_EQ(reserved, state);
    ExpectNothingPlayed();
    EXPECT_EQ(Bar()->State(), state);
    ExpectTheAllInAtTheTurn(allIn);
  }

  BETSTATE reserved = BETSTATE::NO;
};

TEST_F(HoldemAllInOrFoldReturnTest, OnAnotherSeatsTurnAReservedRaiseWaitsForThePlayersTurn) {
  ASSERT_NO_FATAL_FAILURE(ReserveAndComeBack(&HoldemReceiver::Raise, 100, 2));
  ExpectKeptForTheTurn(BETSTATE::BET, "98.0");
}

TEST_F(HoldemAllInOrFoldReturnTest, OnAnotherSeatsTurnAReservedCallOfTheStackWaitsForThePlayersTurn) {
  ASSERT_NO_FATAL_FAILURE(ReserveAndComeBack(&HoldemReceiver::Call, 15, 2));
  ExpectKeptForTheTurn(BETSTATE::CALL, "13.0");
}

// A call is played at a return, and a call of the stack is that game's all-in, as at the turn.
TEST_F(HoldemAllInOrFoldReturnTest, OnThePlayersTurnAReservedCallOfTheStackPlaysTheAllIn) {
  ASSERT_NO_FATAL_FAILURE(ReserveAndComeBack(&HoldemReceiver::Call, 15, 0));
  ASSERT_EQ(reserved, BETSTATE::CALL);
  ExpectTheAllIn("13.0");
}

TEST_F(HoldemAllInOrFoldReturnTest, OnThePlayersTurnAReservedRaiseIsNotPlayed) {
  ASSERT_NO_FATAL_FAILURE(ReserveAndComeBack(&HoldemReceiver::Raise, 100, 0));
  ASSERT_EQ(reserved, BETSTATE::BET);
  ExpectNothingPlayed();
  EXPECT_TRUE(table->IsMyTurn());
}

// A ticked call that takes every chip is that game's all-in, as any call of the stack is: it plays it at the turn.
TEST_F(HoldemAllInOrFoldReserveTest, AReservedCallOfTheStackPlaysTheAllIn) {
  ASSERT_NO_FATAL_FAILURE(ReserveOverTheAllIn(&HoldemReceiver::Call, 15));
  ASSERT_EQ(Bar()->State(), BETSTATE::CALL);
  ExpectTheAllInAtTheTurn("13.0");
}

// The reserve beside the call's stands over the All-in, and plays it at the turn, where it would go out as a bet of the
// slider's amount, which that turn does not offer.
TEST_F(HoldemAllInOrFoldReserveTest, TheReserveOverTheAllInPlaysIt) {
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  canvas->tableGameBet()->SetBetValue(7001);
  ASSERT_NO_FATAL_FAILURE(ReserveOverTheAllIn(&HoldemReceiver::Raise, 100));
  ASSERT_EQ(Bar()->State(), BETSTATE::BET) << "an all-in is no raise to the bar";
  ASSERT_GT(Bar()->myBetValue(), 0) << "a reserve of nothing, which the next action drops";
  ExpectTheAllInAtTheTurn("98.0");
}

// A reserved check, which no button of that turn plays, is let go at the turn, and the turn is the player's.
TEST_F(HoldemCanvasTest, InAnAllInOrFoldGameAReservedCheckLeavesTheTurnToThePlayer) {
  GameData::Instance()->tournamentData.emplace().kind = TournamentData::Kind::SitNGoANF;
  ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind());
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  ASSERT_EQ(keys.Call(), ACTION_RESULT::SUCCESS);
  ASSERT_EQ(Bar()->State(), BETSTATE::CHECK) << "the big blind has nothing to call";

  Tell(HoldemAction(1, 2, BETSTATE::CALL, 2, 98, 2, 2, 5));
  Tell(HoldemAction(2, 0, BETSTATE::CALL, 1, 98, 2, 2, 6));
  RunFor(0.5s);
  EXPECT_TRUE(table->IsMyTurn());
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty());
  EXPECT_EQ(Bar()->State(), BETSTATE::NO);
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
  // Over the blinds the reserve button is the raise's.
  EXPECT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS) << "the raise is reserved in its place";
  ASSERT_EQ(Bar()->State(), BETSTATE::RAISE);

  Tell(HoldemAction(3, 0, BETSTATE::CALL, 2, 98, 2, 2, 5));
  RunFor(0.5s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"),
              ElementsAre(AllOf(HasSubstr(R"("betState":"RAISE","isReservedBet":true)"),
                                HasSubstr(fmt::format(R"("Total":{}}})", (least * 2).ToString())))));

  Tell(HoldemAction(0, 1, BETSTATE::RAISE, least * 2, 100 - least * 2, least * 2, least * 2, 5 + least * 2));
  ASSERT_TRUE(RunUntil([&] { return !chips->IsBettingSliderOpen(); }, 10s));
  const Decimal before = slider->GetCurValue();
  EXPECT_EQ(keys.BetAdjust(2), ACTION_RESULT::FAILED) << "the player has acted";
  EXPECT_EQ(slider->GetCurValue(), before);
}

// A bet that the player's stack cannot go past leaves only the call, which is then the all-in: neither before the turn
// nor at it is a raise offered, where the bar offered "Raise any" and a lit Raise whose press sent a raise of nothing.
// A stack that goes past the call keeps the raise.
class HoldemRaiseAgainstTheStackTest : public HoldemCanvasTest {
 protected:
  // The player is the big blind with 40. Seat 1 raises to `raisedTo` and seat 2 calls it.
  void RaiseTo(Decimal raisedTo, bool raiseOffered) {
    GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
    canvas->tableGameBet()->SetBetValue(7001);
    ASSERT_NO_FATAL_FAILURE(DealWithThePlayerAsTheBigBlind(40));
    Tell(HoldemAction(1, 2, BETSTATE::RAISE, raisedTo, 100 - raisedTo, raisedTo, raisedTo, 3 + raisedTo));
    HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
    EXPECT_EQ(keys.Raise() == ACTION_RESULT::SUCCESS, raiseOffered) << "the raise reserved before the turn";
    EXPECT_EQ(Bar()->State() != BETSTATE::NO, raiseOffered);
    if (raiseOffered) ASSERT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS) << "and taken back";
    // Without the raise the fold and call reserves keep their places over the actions that they arm.
    RunFor(0.1s);
    for (const std::string name : {"Fold", "Call"}) {
      const Ref<SceneObject> reserve = Bar()->Object()->Find("Group/Reserves/Reserve" + name);
      const Ref<SceneObject> action = Bar()->Object()->Find("Group/Actions/" + name);
      ASSERT_TRUE(reserve && action) << name;
      EXPECT_EQ(Pointer::ScreenRect(*reserve->Rectangle()).min, Pointer::ScreenRect(*action->Rectangle()).min) << name;
    }

    Tell(HoldemAction(2, 0, BETSTATE::CALL, raisedTo - 1, 100 - raisedTo, raisedTo, raisedTo, 2 + 2 * raisedTo));
    ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
    EXPECT_EQ(Bar()->IsTurnButtonOpen(BETSTATE::RAISE), raiseOffered);
    EXPECT_TRUE(Bar()->IsTurnButtonOpen(BETSTATE::CALL));
    EXPECT_EQ(Bar()->callValue(), std::min(raisedTo - 2, Decimal(38)));
    EXPECT_EQ(keys.Raise(), raiseOffered ? ACTION_RESULT::SUCCESS : ACTION_RESULT::FAILED);
    RunFor(0.5s);
    const std::vector<std::string> sent = Received("HOLDEMBETTINGCMD");
    if (raiseOffered) {
      EXPECT_THAT(sent, ElementsAre(AllOf(HasSubstr(R"("betState":"RAISE")"), Not(HasSubstr(R"("Total":0})")))));
    } else {
      EXPECT_THAT(sent, IsEmpty());
    }
  }
};

TEST_F(HoldemRaiseAgainstTheStackTest, ARaiseToMoreThanTheStackLeavesOnlyTheCall) { RaiseTo(60, false); }

TEST_F(HoldemRaiseAgainstTheStackTest, ARaiseToTheWholeStackLeavesOnlyTheCall) { RaiseTo(40, false); }

TEST_F(HoldemRaiseAgainstTheStackTest, AStackPastTheCallKeepsTheRaise) { RaiseTo(20, true); }

// What the player has put in this round counts against the bet: with 8 in and 32 behind, a raise to 36 leaves 28 to
// call and "Raise any" stays; a raise to 122 takes the whole stack, and from then on only the call is offered.
TEST_F(HoldemCanvasTest, TheRaiseBeforeTheTurnWeighsTheCallAgainstWhatThePlayerHasPutIn) {
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  canvas->tableGameBet()->SetBetValue(7001);
  // Seat 2 deals, seat 3 posts the small blind and the player the big blind; seat 1 acts first.
  Bar()->SetHoldemState(HoldemState::Start, BETSTATE::NO);
  Tell(Table(INFO::STATE::PREFLOP, {{0, 40}, {1, 200}, {2, 200}, {3, 200}}, 2));
  Tell(HoldemAction(3, 0, BETSTATE::ONE, 1, 199, 1, 1, 1));
  Tell(HoldemAction(0, 1, BETSTATE::DOUBLE, 2, 38, 2, 2, 3));
  Tell(CARD{.index = 0, .list = {40, 41}});
  ASSERT_TRUE(RunUntil([&] { return canvas->tableGameBet()->IsBettingSliderOpen(); }, 10s)) << "the reserve buttons";
  Tell(HoldemAction(1, 2, BETSTATE::CALL, 2, 198, 2, 2, 5));
  Tell(HoldemAction(2, 3, BETSTATE::RAISE, 8, 192, 8, 8, 13));
  Tell(HoldemAction(3, 0, BETSTATE::CALL, 7, 192, 8, 8, 20));
  ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  ASSERT_EQ(keys.Call(), ACTION_RESULT::SUCCESS);
  Tell(HoldemAction(0, 1, BETSTATE::CALL, 6, 32, 8, 8, 26));

  const Ref<SceneObject> raiseAny = Bar()->Object()->FindDescendant("ReserveRaise");
  ASSERT_TRUE(raiseAny);
  Tell(HoldemAction(1, 2, BETSTATE::RAISE, 34, 164, 36, 36, 60));
  EXPECT_TRUE(raiseAny->IsActive()) << "28 to call leaves 4 to raise with";
  EXPECT_EQ(canvas->betting.nextIndexNeedCallValue, 28);
  Tell(HoldemAction(2, 3, BETSTATE::RAISE, 114, 78, 122, 122, 174));
  EXPECT_FALSE(raiseAny->IsActive()) << "114 to call takes all 32";
  EXPECT_EQ(keys.Raise(), ACTION_RESULT::FAILED);
  Tell(HoldemAction(3, 0, BETSTATE::DIE, 0, 192, 8, 122, 174));
  ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
  EXPECT_FALSE(Bar()->IsTurnButtonOpen(BETSTATE::RAISE));
  EXPECT_EQ(Bar()->callValue(), 32);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u) << "the player's own call alone";
}

// A stack no bigger than the big blind, first to act after the blinds: the deal's own amounts leave only the call, and
// one chip more than the blind keeps the raise.
TEST_F(HoldemCanvasTest, AStackNoBiggerThanTheBlindActsFirstWithOnlyTheCall) {
  for (const auto& [stack, raiseOffered] : {std::pair{Decimal(2), false}, {Decimal(3), true}}) {
    ASSERT_NO_FATAL_FAILURE(DealToThePlayerAfterTheBlinds(stack));
    EXPECT_EQ(Bar()->IsTurnButtonOpen(BETSTATE::RAISE), raiseOffered) << "a stack of " << stack.ToString();
    EXPECT_TRUE(Bar()->IsTurnButtonOpen(BETSTATE::CALL));
    HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
    EXPECT_EQ(keys.Raise() == ACTION_RESULT::SUCCESS, raiseOffered) << "a stack of " << stack.ToString();
  }
}

// Back in a hand on the player's turn, facing a bet: the amounts told again leave the raise only to a stack that goes
// past the call.
TEST_F(HoldemCanvasTest, APlayerBackOnTheirTurnIsOfferedARaiseOnlyPastTheCall) {
  for (const auto& [stack, raiseOffered] : {std::pair{Decimal(40), false}, {Decimal(60), false}, {Decimal(61), true}}) {
    Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}}));
    Tell(CARD{.index = 0, .list = {40, 41}});
    RunFor(1s);
    Tell(ADD{.userInfo = UserInfo{.uid = me, .nickname = "Me"},
             .Coin = Chips(stack),
             .Channel = "T1",
             .index = 0,
             .Error = ADD_ERROR::NONE,
             .Replay = true});
    INFO hand = Table(INFO::STATE::FLOP, {{0, stack}, {1, 100, 60}});
    hand.nowBetting = Chips(60);
    hand.nextIndex = 0;
    Tell(hand);
    Tell(HoldemReturn({9, 10, 11}, 0, 40, 41));
    RunFor(1s);
    ASSERT_TRUE(table->IsMyTurn());
    EXPECT_EQ(Bar()->IsTurnButtonOpen(BETSTATE::RAISE), raiseOffered) << "a stack of " << stack.ToString();
    EXPECT_TRUE(Bar()->IsTurnButtonOpen(BETSTATE::CALL));
  }
}

}  // namespace

}  // namespace quellin
