#include "tests/tables/holdem/canvas/holdem_canvas_test.h"

#include <gmock/gmock.h>

namespace quellin {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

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

  // The fold was not the player's: the next turn folds itself as well.
  canvas->betting.isBettingWait = false;  // the table's answer to the fold
  canvas->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
  RunFor(2.5s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 2u);
  EXPECT_TRUE(canvas->isAutoFoldState);

  // Acting ends it, and the fold that the next turn started is called off.
  canvas->betting.isBettingWait = false;
  canvas->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
  RunFor(1s);
  canvas->OnClickTimeChip();
  EXPECT_FALSE(canvas->isAutoFoldState);
  EXPECT_FALSE(sign->IsActiveInHierarchy());
  EXPECT_EQ(canvas->betting.freeGameCount, HoldemBetting::SET_FREEGAME_COUNT);
  RunFor(3s);
  EXPECT_EQ(Received("HOLDEMBETTINGCMD").size(), 2u);
}

// A call that takes every chip and the all-in are the player's actions at the press, though they wait for the all-in's
// question: the table does not fold the player meanwhile.
TEST_F(HoldemCanvasTest, AnAllInPressEndsTheTournamentAutoFoldWhileItsQuestionIsOpen) {
  GameData::Instance()->tournamentData = TournamentData{};
  Tell(Table(INFO::STATE::PREFLOP, {{0, 20}, {1, 100}}));
  Tell(HoldemAction(1, 0, BETSTATE::RAISE, 30, 70, 30, 30, 31));
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"call", [&] { Bar()->CallCheckAction(false); }},
      {"all-in",
       [&] {
         Bar()->IsShowBettingUI = true;  // as the deal of the player's cards shows it
         canvas->tableGameBet()->OnClickMax();
       }},
  };
  for (const auto& [name, press] : presses) {
    SCOPED_TRACE(name);
    canvas->betting.freeGameCount = 0;  // the third turn in a row ran out
    canvas->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
    ASSERT_TRUE(canvas->isAutoFoldState);
    press();
    ASSERT_TRUE(WaitFor("CheckBox"));
    EXPECT_FALSE(canvas->isAutoFoldState);
    RunFor(2.5s);
    EXPECT_THAT(Received("HOLDEMBETTINGCMD"), IsEmpty()) << "no fold while the question is open";
    Click("Cancel");
  }
  canvas->betting.freeGameCount = 0;
  canvas->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
  Bar()->CallCheckAction(false);
  Click("Yes");
  RunFor(0.5s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD")[0], HasSubstr(R"("betState":"MAX")"));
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

// A bet that nobody matched: a short stack calls all in for less and the last seat folds. The chips that only the
// player put in stay in the pot until the result gives them back, and the pot shown never falls.
TEST_F(HoldemCanvasTest, ABetThatNobodyMatchedStaysInThePotShown) {
  GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
  canvas->tableGameBet()->SetBetValue(7001);
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 5}, {2, 100}}));
  const Ref<HoldemPublicCardPanel> panel = canvas->PublicCardPanel();
  const std::vector<std::pair<HOLDEM_BETTING, int>> steps = {
      {HoldemAction(1, 2, BETSTATE::ONE, 1, 4, 1, 1, 1), 1},
      {HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3), 3},
      {HoldemAction(0, 1, BETSTATE::RAISE, 10, 90, 10, 10, 13), 13},
      {HoldemAction(1, 2, BETSTATE::MAX, 4, 0, 5, 10, 17), 17},
      {HoldemAction(2, -1, BETSTATE::DIE, 0, 98, 2, 10, 17, 0, 1), 17},
  };
  for (const auto& [action, pot] : steps) {
    Tell(action);
    RunFor(5s);
    EXPECT_EQ(panel->PotValue(), pot) << "after seat " << action.index << "'s action "
                                      << static_cast<int>(action.betState);
  }
  EXPECT_EQ(table->GetMyUser()->coin.GetCoin(), 90) << "the stack holds what was not bet";
  EXPECT_EQ(table->WinnablePot(), 12) << "the 5 that only the player put in beyond the short stack is no one's to win";
}

}  // namespace
}  // namespace quellin
