/*
 * Plays the HUD of a three-reel test machine through its buttons and its manager, and checks the
 * machine, the balance and both layouts. HudManager keeps the landscape and the portrait layout in
 * step, while bets reach the machine only from the one on screen; many tests therefore compare
 * `shown` with `hidden`. Tests of automatic spins set canned replies first, so that the course of
 * the balance is known. Balances change at once in the model, but their texts count up over time
 * and are read after a wait. A second, smaller fixture covers a spin area with an extra button and
 * has no machine behind it.
 */
#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "data/all_tables.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "slots/engine/division/slot_division_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/hud/hud_manager.h"
#include "slots/hud/hud_user_info.h"
#include "slots/popups/win_popup_event.h"
#include "tests/support/slot_replies.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

// The three-reel test machine with its HUD, in landscape: the layout "Landscape" is the one on screen.
class HudTest : public SlotSceneTest {
 protected:
  HudTest() {
    Open("tests/slots/lines/Lines-90.scene");
    hud = main->Hud();
    for (const Ref<HudManagerUI>& layout : hud->Layouts()) {
      (layout->orientation == eOrientationType::Landscape ? shown : hidden) = layout;
    }
  }

  Ref<HudSpin> Spin() const { return shown->hudSpin(); }

  // Finds the first text of that name, also among inactive objects, so a hidden layout can be read
  // too. The fallback is a visible word, which keeps a missing object apart from an empty text.
  static std::string TextNamed(Ref<Component> under, std::string_view name) {
    for (const Ref<Text>& text : under->GetComponentsInChildren<Text>(Inactive::Include)) {
      if (text->Object()->Name() == name) return text->GetText();
    }
    return "(none)";
  }

  // Presses and releases the spin button after `held` seconds.
  void Press(Seconds held) {
    const Ref<HudSpinHold> button = Spin()->GetButtonSpin();
    button->OnPointerDown({});
    // The button tells a hold from a press by the time that passes between down and up, so the
    // engine has to run here.
    RunFor(held);
    button->OnPointerUp({});
  }

  Ref<HudManager> hud;
  // Assigned once, in the constructor. After a rotation the names stay as they were, and `hidden`
  // is the layout on screen.
  Ref<HudManagerUI> shown, hidden;
};

TEST_F(HudTest, BothLayoutsAreBoundAndOnlyTheCurrentOrientationsIsShown) {
  ASSERT_EQ(hud->Layouts().size(), 2u);
  ASSERT_TRUE(shown && hidden);
  EXPECT_EQ(hud->GetCurrHud(), shown);
  EXPECT_TRUE(shown->IsShown());
  EXPECT_FALSE(hidden->IsShown());
  for (const Ref<HudManagerUI>& layout : hud->Layouts()) {
    EXPECT_TRUE(layout->hudBet() && layout->hudSpin() && layout->winCoin() && layout->userInfo() &&
                layout->hudAutoPanel());
    EXPECT_EQ(layout->hudType, eHudState::Normal);
  }
}

TEST_F(HudTest, AShortPressSpinsAndAHoldOpensTheAutoPanelWithoutSpinning) {
  const Decimal before = main->TotalUserCoin;
  Press(0.3s);
  Step();
  EXPECT_NE(main->curMachine->GetCurrState(), eState::Idle);
  EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet());
  ASSERT_TRUE(RunUntil([&] { return main->curMachine->GetCurrState() == eState::Idle; }, 30s));

  const Decimal rested = main->TotalUserCoin;
  // `holdTime` is a plain number of seconds. The small extra carries the press past the limit, so
  // the test follows whatever the scene sets.
  Press(Spin()->GetButtonSpin()->holdTime * 1s + 0.05s);
  Step();
  EXPECT_TRUE(Spin()->IsAutoSpinPanel());
  EXPECT_EQ(main->curMachine->GetCurrState(), eState::Idle);
  EXPECT_EQ(main->TotalUserCoin, rested) << "the release after a hold spins nothing";

  // With the panel open, holding does not count; the release closes the panel and spins once.
  Press(2s);
  Step();
  EXPECT_FALSE(Spin()->IsAutoSpinPanel());
  EXPECT_NE(main->curMachine->GetCurrState(), eState::Idle);
}

TEST_F(HudTest, TwentyAutomaticSpinsStopByThemselvesAndEndlessOnesDoNot) {
  Spin()->OnClickAutoPanel(20);
  EXPECT_EQ(Spin()->SpinButtonState(), eSpinButtonState::Normal) << "a count chosen with the panel closed does nothing";
  EXPECT_EQ(main->curMachine->GetCurrState(), eState::Idle);

  // One canned reply serves every spin. It pays nothing, so the balance falls by exactly one bet a
  // spin: with a bet of 10, twenty spins take 200.
  main->virtualServer()->Logic()->SetCannedReplies({Reply({Turn({3, 3, 3})})}, 0);
  const Decimal before = main->TotalUserCoin;
  // Without a count the click opens the panel; with one, as on the next line, it starts the spins,
  // which works only while the panel is open.
  Spin()->OnClickAutoPanel();
  Spin()->OnClickAutoPanel(20);
  EXPECT_EQ(hidden->hudSpin()->SpinButtonState(), eSpinButtonState::Autospin) << "the hidden layout follows";
  // Waits for the flag as well as for Idle, so a machine that rests with automatic spins still to
  // come does not end the wait.
  ASSERT_TRUE(RunUntil(
      [&] { return !main->curMachine->IsAutoSpin && main->curMachine->GetCurrState() == eState::Idle; }, 300s));
  EXPECT_EQ(main->TotalUserCoin, before - 20 * main->TotalBet());
  EXPECT_EQ(Spin()->SpinButtonState(), eSpinButtonState::Normal);

  // Endless: the count shows nothing and never runs out.
  Spin()->OnClickAutoPanel();
  Spin()->OnClickAutoPanel(-1);
  // More rounds than the twenty of the counted run; the count must still be -1 afterwards and not
  // have moved further below zero.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(Spin()->UpdateRemainAutospinCount());
  EXPECT_EQ(Spin()->AutoSpinCount(), -1);
  Spin()->OnClickStop(true);
  EXPECT_FALSE(main->curMachine->IsAutoSpin);
}

TEST_F(HudTest, ASpinAskedForWhileAutomaticSpinsRunEndsThemAndBothLayoutsShowTheSpinButtonAgain) {
  main->virtualServer()->Logic()->SetCannedReplies({Reply({Turn({3, 3, 3})})}, 0);
  Spin()->OnClickAutoPanel();
  Spin()->OnClickAutoPanel(20);
  // The click below has to come while a spin is under way, so the wait is for the machine to leave
  // Idle.
  ASSERT_TRUE(RunUntil([&] { return main->curMachine->GetCurrState() != eState::Idle; }, 30s));
  // As the spin key does where it cannot stop the reels (a tumble or a win shown after them): the machine drops its
  // auto flag for the spin asked for.
  Spin()->OnClickSpin();
  EXPECT_FALSE(main->curMachine->IsAutoSpin);
  for (const Ref<HudManagerUI>& layout : hud->Layouts()) {
    EXPECT_EQ(layout->hudSpin()->SpinButtonState(), eSpinButtonState::Normal) << layout->Object()->Name();
  }

  ASSERT_TRUE(RunUntil([&] { return main->curMachine->GetCurrState() == eState::Idle; }, 30s));
  const Decimal rested = main->TotalUserCoin;
  // Time enough for another automatic spin to start and take its bet, if the run had not really
  // ended.
  RunFor(5s);
  EXPECT_EQ(main->TotalUserCoin, rested) << "no automatic spin follows";
  EXPECT_TRUE(Spin()->GetButtonSpin()->IsActiveInHierarchy()) << "the spin button is back in the auto button's place";
  for (const Ref<Button>& part : Spin()->Object()->GetComponentsInChildren<Button>(Inactive::Include)) {
    if (part->Object()->Name() == "ButtonAuto") EXPECT_FALSE(part->IsActiveInHierarchy());
  }
}

// A stop that the machine makes (a failed spin, the coin check, the play-time warning) reaches both layouts, as the
// player's does: the one shown after a turn of the window does not go on showing automatic spins over a machine at
// rest.
TEST_F(HudTest, AStopTheMachineMakesEndsTheAutomaticSpinsInBothLayouts) {
  main->virtualServer()->Logic()->SetCannedReplies({Reply({Turn({3, 3, 3})})}, 0);
  Spin()->OnClickAutoPanel();
  Spin()->OnClickAutoPanel(-1);
  ASSERT_EQ(hidden->hudSpin()->SpinButtonState(), eSpinButtonState::Autospin);
  // Called on the machine and not on a HUD button, so the layouts have to be told by it.
  main->StopAutoSpin();
  for (const Ref<HudManagerUI>& layout : hud->Layouts()) {
    EXPECT_EQ(layout->hudSpin()->SpinButtonState(), eSpinButtonState::Normal) << layout->Object()->Name();
    for (const Ref<Button>& part : layout->hudSpin()->Object()->GetComponentsInChildren<Button>(Inactive::Include)) {
      // Asks for the object's own flag. In the hidden layout a button may be inactive merely
      // because a parent is, and the check through the hierarchy would pass for that reason alone.
      if (part->Object()->Name() == "ButtonAuto") EXPECT_FALSE(part->Object()->IsActive()) << layout->Object()->Name();
    }
  }
  ASSERT_TRUE(RunUntil([&] { return main->curMachine->GetCurrState() == eState::Idle; }, 30s));
}

// The key bindings move the mark over the auto-spin counts; hiding every mark lets the one marked before come back.
TEST_F(HudTest, HidingEveryMarkOfTheAutoPanelLetsTheSameCountBeMarkedAgain) {
  shown->hudSpin()->OnClickAutoPanel();
  Step();
  const Ref<HudAutoPanel> panel = shown->hudAutoPanel();
  // Collects the names of the items whose mark is on, so a second mark left behind would show up
  // as well.
  const auto marked = [&] {
    std::vector<std::string> on;
    for (const Ref<HudAutoPanelItem>& item :
         panel->Object()->GetComponentsInChildren<HudAutoPanelItem>(Inactive::Include)) {
      if (item->Object()->Find("ImageSelect")->IsActive()) on.push_back(item->Object()->Name());
    }
    return on;
  };
  panel->Index = 2;
  panel->UpdateItems();
  EXPECT_EQ(marked(), std::vector<std::string>{"AutoPanelItem_100"});
  panel->AllHide();
  // The reset to -1 matters: with 2 kept as the index, setting 2 again would be no change from the
  // value before.
  EXPECT_EQ(panel->Index, -1);
  EXPECT_TRUE(marked().empty());
  panel->Index = 2;
  panel->UpdateItems();
  EXPECT_EQ(marked(), std::vector<std::string>{"AutoPanelItem_100"});
}

TEST_F(HudTest, CountingDownStopsAtTheFirstLayoutWithNoSpinsLeft) {
  shown->hudSpin()->OnClickAutoPanel();
  // The count is what remains once the first spin is under way: 1 becomes 0 and 5 becomes 4. The
  // check below meets 0 in the shown layout, answers false and leaves the other at 4.
  shown->hudSpin()->AutoSpin(1, false);
  hidden->hudSpin()->AutoSpin(5, false);
  EXPECT_EQ(shown->hudSpin()->AutoSpinCount(), 0);
  EXPECT_FALSE(hud->IsRemainAutospinCount());
  EXPECT_EQ(hidden->hudSpin()->AutoSpinCount(), 4) << "the second layout is not counted down";
}

TEST_F(HudTest, AFeaturesWinsAddUpFromNothingAndTheNormalLookShowsEachWin) {
  hud->UpdateWin(100, eHudState::None);
  EXPECT_EQ(shown->winCoin()->Shown(), 100);
  // None asks for the look in force. In the normal look that gives no feature total, although a
  // win of 100 has just been shown.
  EXPECT_EQ(hud->GetFeatureTotalWin(eHudState::None), 0);

  // Entering a feature empties the total, so the 100 from before does not count: 100 and 40 make
  // 140. Going back to Normal further down does not empty it; the 140 is still there when Respin
  // is asked for.
  hud->SetUI(eHudState::Freespin, false);
  EXPECT_EQ(shown->winCoin()->Shown(), 0) << "a feature starts its total afresh";
  hud->UpdateWin(100, eHudState::None);
  hud->UpdateWin(40, eHudState::None);
  hud->SetUI(eHudState::Freespin, true);
  EXPECT_EQ(hud->GetFeatureTotalWin(eHudState::None), 140) << "applying the look again keeps the total";
  EXPECT_EQ(shown->winCoin()->Shown(), 140);
  EXPECT_EQ(hidden->winCoin()->Shown(), 140);

  hud->SetUI(eHudState::Normal, false);
  EXPECT_EQ(hud->GetFeatureTotalWin(eHudState::None), 0);
  EXPECT_EQ(hud->GetFeatureTotalWin(eHudState::Respin), 140);

  // The bet part adds a win to the total only for a feature's look, and says whether it did.
  const Ref<HudBet> bet = shown->hudBet();
  EXPECT_FALSE(bet->UpdateWin(eHudState::Normal, 60, 1));
  EXPECT_EQ(bet->TotalWin(), 140);
  EXPECT_TRUE(bet->UpdateWin(eHudState::Respin, 60, 1));
  EXPECT_EQ(bet->TotalWin(), 200);
}

TEST_F(HudTest, OnlyTheShownLayoutsBetReachesTheMachine) {
  const int level = main->BetLevel;
  hidden->hudBet()->UpdateBet(1, true);
  // Compared with the level read beforehand, as the hidden layout's change must leave the machine
  // exactly as it was.
  EXPECT_EQ(main->BetLevel, level);
  shown->hudBet()->UpdateBet(1, true);
  EXPECT_EQ(main->BetLevel, 1);
  // The machine takes the money of a level from the server's configuration, so level and stake
  // cannot drift apart.
  EXPECT_EQ(main->BetMoney, main->virtualServer()->GetUserBetMoney(1));
}

TEST_F(HudTest, EachLayoutMirrorsTheMiniWindowToggleOnceHoweverOftenItsLookChanges) {
  // Four changes of look, alternating between the two. One listener for each layout makes two; a
  // listener added at each change would push the count higher.
  for (int i = 0; i < 4; ++i) hud->SetUI(i % 2 ? eHudState::Freespin : eHudState::Normal, true);
  EXPECT_EQ(hud->OnActionMiniSlotWindowUI.Count(), 2u);
}

TEST_F(HudTest, TheWinCoinChaserFollowsTheCounterOfTheLayoutShownAfterARotation) {
  const Ref<TransWinCoinChaser> chaser = Make<TransWinCoinChaser>(main->Object(), "Chaser");
  Step();
  // By hand: the wide screen of the test would turn it back.
  SlotOrientationController::Instance()->SetRotateEnabled(false);
  SlotOrientationController::Instance()->Rotate();
  // The chaser moves to the other counter when a frame is run, not within Rotate.
  Step();
  EXPECT_EQ(hud->GetCurrHud(), hidden);
  EXPECT_EQ(chaser->Object()->Position(), hidden->winCoin()->TransWinCoin()->Position());
  // Guards the check above: if both counters stood in the same place, the chaser would match
  // without having moved.
  EXPECT_NE(chaser->Object()->Position(), shown->winCoin()->TransWinCoin()->Position());
}

TEST_F(HudTest, TheFastButtonTurnsQuickOnAndAnythingElseOff) {
  const Ref<HudBet> bet = shown->hudBet();
  EXPECT_EQ(main->IsFast, eSlotFast::Normal);
  bet->OnClickFast();
  EXPECT_EQ(main->IsFast, eSlotFast::Quick);
  // Set directly, since the button itself goes only to Quick. From Turbo a click leads straight to
  // Normal, without a stop at Quick.
  main->IsFast = eSlotFast::Turbo;
  bet->OnClickFast();
  EXPECT_EQ(main->IsFast, eSlotFast::Normal);
}

TEST_F(HudTest, TheBalanceModelTellsTheMachineAndTheShownLayout) {
  hud->UpdateUserInfo(1000, 250);
  // Balance and win are added, 1000 + 250 = 1250, and the machine has the sum at once. The text
  // counts up to it, hence the wait before it is read.
  EXPECT_EQ(main->TotalUserCoin, 1250);
  EXPECT_EQ(hud->userInfoData()->Coin(), 1250);
  RunFor(1.2s);
  EXPECT_EQ(TextNamed(shown->userInfo(), "DivisionUserCoin"), "1,250");
  // Stores 1250 + 90 = 1340 as the last balance and leaves the shown one at 1250, so the prize is
  // not given away while the reels still turn.
  hud->UpdateProfileCoin(1250, 90);
  EXPECT_EQ(hud->userInfoData()->UserLastCoin(), 1340);
  EXPECT_EQ(hud->userInfoData()->Coin(), 1250) << "the reply's balance shows at the end of the spin";
}

TEST_F(HudTest, ABalanceAndAWinWithCentsReadAsWholePointsWhileTheMachineKeepsTheCents) {
  // 19968.16 + 5.51 = 19973.67, shown as 19,974, and the win of 5.51 as 6. Only the texts are
  // rounded; rounding the stored value would lose cents with each spin.
  hud->UpdateUserInfo(19968.16_dec, 5.51_dec);
  hud->UpdateWin(5.51_dec, eHudState::None);
  RunFor(1.2s);
  EXPECT_EQ(TextNamed(shown->userInfo(), "DivisionUserCoin"), "19,974");
  EXPECT_EQ(TextNamed(shown->winCoin(), "TextWinCoin"), "6");
  EXPECT_EQ(main->TotalUserCoin, 19973.67_dec);
  EXPECT_EQ(hud->userInfoData()->Coin(), 19973.67_dec);
  // Below a half rounds down, a half away from zero.
  hud->UpdateUserInfo(6764308.24_dec, 0);
  // The half decides between the rules: rounding to the nearest even number would show 0 here.
  hud->UpdateWin(0.5_dec, eHudState::None);
  RunFor(1.2s);
  EXPECT_EQ(TextNamed(shown->userInfo(), "DivisionUserCoin"), "6,764,308");
  EXPECT_EQ(TextNamed(shown->winCoin(), "TextWinCoin"), "1");
  // 6764308.24 + 26.26 is exactly 6764334.50 as a Decimal, so this is a true half too. It has to
  // read 6,764,335, where rounding to even would give 6,764,334.
  hud->UpdateUserInfo(6764308.24_dec, 26.26_dec);
  RunFor(1.2s);
  EXPECT_EQ(TextNamed(shown->userInfo(), "DivisionUserCoin"), "6,764,335");
  EXPECT_EQ(main->TotalUserCoin, 6764334.50_dec);
}

TEST_F(HudTest, AMachineLeftOnASplitScreenAddsWhatItHadNotYetShownToTheScreensResult) {
  const Ref<GameMaster> master = Make<GameMaster>();
  master->LoadInit();
  const Ref<SlotDivisionManager> division = Make<SlotDivisionManager>();
  // A result already on the screen's account, which the machine must add to and not replace: 40 +
  // 90 = 130.
  division->WinLoseAll.SetValue(40);
  // A reply has paid 90, which the balance has not counted up to yet.
  hud->UpdateProfileCoin(main->TotalUserCoin, 90);
  hud->Object()->Destroy();
  // Destroy takes effect with the frame, so the total is read only after one has run.
  Step();
  EXPECT_EQ(division->WinLoseAll.Value(), 130);
  master->Object()->DestroyNow();  // before the client's quit, which it was never connected for
}

TEST_F(HudTest, AJackpotPopupIsTheHighestTierAmongTheTurnsLines) {
  // Two lines of one turn with different tiers, the lower one first, so taking the first line
  // found would give Mini and fail.
  SlotBetData reply = Reply({Turn({0, 1, 2}, 0, 10,
                                  {HitLines{.lineIdx = 0, .jackpotType = eJackpotType::Mini, .linePrize = 5},
                                   HitLines{.lineIdx = 1, .jackpotType = eJackpotType::Major, .linePrize = 5}})});
  main->slotBetData = reply;
  main->TurnIndex = 0;
  EXPECT_EQ(main->GetJackpotPopupType(eJackpotType::Normal), eWinPopupType::JackpotMajor);
  // The argument takes part in the comparison: Grand beats the Major of the lines. Common, below,
  // gives no popup even though a line holds a Major.
  EXPECT_EQ(main->GetJackpotPopupType(eJackpotType::Grand), eWinPopupType::JackpotGrand);
  EXPECT_EQ(main->GetJackpotPopupType(eJackpotType::Common), eWinPopupType::None);
  main->slotBetData.reset();
}

// A spin area with the second spin control that some cabinets carry.
class HudBackSpinTest : public EngineTest {
 protected:
  HudBackSpinTest() {
    Await(LoadAllTables());
    const Ref<SceneObject> area = Instantiate(LoadTemplate("tests/slots/lines/back_spin_fixture"));
    spin = area->GetComponent<HudSpin>();
    back = area->FindDescendant("BackSpin")->GetComponent<HudSpinHold>();
    // Both spin controls end in this action, so `spins` counts a spin whichever button asked for
    // it.
    spin->SetSpinAction({this, [this](bool, Callback<>) { ++spins; }}, {this, [](bool) {}});
  }

  Ref<HudSpin> spin;
  Ref<HudSpinHold> back;
  int spins = 0;
  std::vector<bool> panel;  // the auto-spin panel's changes: false opens it, true closes it
};

TEST_F(HudBackSpinTest, AHoldOpensTheAutoPanelOnceAndAClickSpinsHoweverOftenTheLookHasChanged) {
  for (int i = 0; i < 3; ++i) {
    // Only this call passes a callback for the panel. The later looks pass an empty one, yet the
    // panel's changes still reach `panel`, and just once each although the callback was given
    // three times.
    spin->SetUI(eHudState::Normal, {this, [this](bool closed) { panel.push_back(closed); }});
    spin->SetUI(eHudState::Freespin, {});
  }
  spin->SetUI(eHudState::Normal, {});
  // One listener after seven changes of look. With more, a single hold would open the panel and
  // close it again.
  EXPECT_EQ(back->onHoldSpin.Count(), 1u);

  back->OnPointerDown({});
  // Longer than the hold limit of this button, so the panel opens while it is still down.
  RunFor(0.7s);
  back->OnPointerUp({});
  EXPECT_TRUE(spin->IsAutoSpinPanel());
  EXPECT_EQ(panel, std::vector{false});
  EXPECT_EQ(spins, 0) << "the release after a hold spins nothing";

  // A short press closes the panel and spins, as the main button does.
  back->OnPointerDown({});
  Step();
  // Released after a single frame, far short of a hold, so the release counts as a click: the
  // panel closes and one spin is asked for.
  back->OnPointerUp({});
  EXPECT_FALSE(spin->IsAutoSpinPanel());
  EXPECT_EQ(panel, (std::vector{false, true}));
  EXPECT_EQ(spins, 1);
}

}  // namespace
}  // namespace quellin
