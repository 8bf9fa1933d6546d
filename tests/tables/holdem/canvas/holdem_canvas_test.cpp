#include "tests/tables/holdem/canvas/holdem_canvas_test.h"

#include <gmock/gmock.h>

namespace quellin {
namespace {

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

// The turn that another seat's action hands on comes once: a player folded by the table is announced once a turn.
TEST_F(HoldemCanvasTest, TheTurnHandedOnByAnotherSeatAnnouncesTheAutoFoldOnce) {
  GameData::Instance()->tournamentData = TournamentData{};
  const Ref<GameMaster> master = GameMaster::FindOrCreate();
  master->currentTableGameInfo = GameMaster::CurrentTableGameInfo{.playerTableGamePosIndex = 0};
  Await(master->InitMasterCanvas());
  const Ref<SceneObject> own = SceneObject::Create("Me");  // the bus knows the player by the avatar's name
  own->SetActive(false);
  master->playerParts = own->AddComponent<CharacterParts>();
  master->playerParts->nickname = "Me";
  master->natsExecuter->Init(master->GetComponent<GameMasterLinks>());
  master->natsExecuter->AddChatTopic("T1");
  master->natsExecuter->StartNetwork();
  std::vector<bool> heard;
  master->natsExecuter->RecvAutoFoldAction.Add(
      this, [&](const HoldemAutoFoldMessage& told) { heard.push_back(told.onAutoFoldState); });
  DealWithThePlayerAsTheBigBlind();
  canvas->betting.freeGameCount = 0;  // the third turn in a row ran out
  Tell(HoldemAction(1, 2, BETSTATE::CALL, 2, 98, 2, 2, 5));
  ASSERT_TRUE(heard.empty()) << "not the player's turn yet";
  Tell(HoldemAction(2, 0, BETSTATE::CALL, 1, 98, 2, 2, 6));
  ASSERT_TRUE(table->IsMyTurn());
  EXPECT_TRUE(canvas->isAutoFoldState);
  RunFor(1s);
  EXPECT_THAT(heard, ElementsAre(true));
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

// A table state, as a return to a hand brings, after seat 1 raised to 10 over the player's big blind of 2: it gives
// each seat's bet of this street apart from the streets before. The player folds, and the 8 nobody matched are seat
// 1's own, not won: the whole pot was counted won, as seat 1's raise read 0 beside the player's 2.
TEST_F(HoldemCanvasTest, AfterATableStateTheRaiseNobodyMatchedIsNotCountedWon) {
  INFO back = Table(INFO::STATE::PREFLOP, {{0, 98, 2}, {1, 90, 10}});
  back.stake = Chips(12);
  Tell(back);
  Tell(HoldemAction(0, -1, BETSTATE::DIE, 0, 98, 2, 10, 12, 0, 1));
  RunFor(5s);
  EXPECT_EQ(table->WinnablePot(), 4);
}

// A player who sits down in a running hand gets a table state that gives the blinds and their antes as this street's
// bets; a player seated as the hand began has them from the blinds' own actions. The small blind folds to the big
// blind, and both players see the same amount won: the big blind's 100 that nobody matched went back, not won. The
// newcomer counted the whole pot of 340 as winnable, as the big blind's bet read 0 beside the small blind's 120.
class HoldemWonBesideANewcomerTest : public HoldemCanvasTest {
 protected:
  void PlayTheSmallBlindsFold(bool isNewcomer) {
    INFO state = isNewcomer ? Table(INFO::STATE::PREFLOP, {{0, 4000}, {1, 3880, 120}, {2, 19780, 220}})
                            : Table(INFO::STATE::PREFLOP, {{0, 4000}, {1, 4000}, {2, 20000}});
    state.BigBlind = 220;
    state.Ante = 20;
    state.userList[0]->state = User::STATE::NEW_USER;  // dealt in from the next hand
    if (isNewcomer) state.stake = Chips(340);
    Tell(state);
    if (!isNewcomer) {
      Tell(HoldemAction(1, 2, BETSTATE::ONE, 120, 3880, 120, 120, 120, 1));
      Tell(HoldemAction(2, 1, BETSTATE::DOUBLE, 220, 19780, 220, 220, 340, 2));
    }
    Tell(HoldemAction(1, -1, BETSTATE::DIE, 0, 3880, 120, 220, 340, 3, 1));
    RunFor(5s);
    EXPECT_EQ(table->WinnablePot(), 240);
    Tell(RESULT{.list = {WINER{.index = 2, .betting = 220, .coin = 340}}, .coinList = {4000, 3880, 20120}});
    const Ref<HoldemResultPanel> panel = canvas->ResultPanel();
    ASSERT_TRUE(RunUntil([&] { return !panel->PotText().empty(); }, 10s)) << "the amount won";
    RunFor(1s);  // the digits' roll
    EXPECT_EQ(panel->PotText(), "240");
  }
};

TEST_F(HoldemWonBesideANewcomerTest, SeatedAsTheHandBegan) { PlayTheSmallBlindsFold(false); }

TEST_F(HoldemWonBesideANewcomerTest, SatDownInTheRunningHand) { PlayTheSmallBlindsFold(true); }

}  // namespace
}  // namespace quellin
