/*
 * Plays a slot machine scene from press to rest and checks balances, landed windows, popups, music
 * and HUD against replies chosen in advance. A test builds a reply from turns, hands it to the
 * machine's virtual server through Answer, presses spin and steps the game until IsResting holds.
 * Spin does all of this in one call, while Play also samples the machine as it runs and returns
 * what it saw. The reply has to be in place before the press, since its balance is worked out from
 * the coins held before the stake. The second fixture adds the lobby's popups to the same scene.
 */
#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/clock.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/events/slot_event_action.h"
#include "slots/engine/lines/payline_widgets.h"
#include "slots/engine/orientation/slot_orientation.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/reels/reel_normal.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/slot_audio.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/popups/ui_popup_manager.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/flow/states/feature_states.h"
#include "slots/flow/states/spin_end_state.h"
#include "slots/hud/hud_manager.h"
#include "slots/hud/hud_spin.h"
#include "slots/popups/win_popup_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/slot_replies.h"
#include "tests/support/slot_scene_test.h"
#include "tests/support/ui_test.h"
#include "ui/keys/input_handler.h"

namespace quellin {
namespace {

// The three-reel test machine, played on its own with the replies each test gives it.
class SlotSpinTest : public SlotSceneTest {
 protected:
  // The scene is opened first, because the server is taken from the machine that comes with it.
  SlotSpinTest() {
    Open("tests/slots/lines/Lines-90.scene");
    server = main->virtualServer();
  }

  // The machine's rules answer the next bet with this reply, taken after the stake.
  void Answer(SlotBetData reply) {
    // Called before the press, so the stake is still in TotalUserCoin and has to be subtracted
    // here. Wins are left out of this balance: with a win of 50 the tests expect the old balance,
    // less the bet, plus 50.
    reply.lastBalance = main->TotalUserCoin - main->TotalBet();
    server->Logic()->SetCannedReplies({std::move(reply)}, 0);
  }

  // Presses spin and waits until the base window rests again.
  void Spin(std::optional<SlotBetData> reply = {}) {
    // Without a reply, the server keeps whatever replies it was given before.
    if (reply) Answer(std::move(*reply));
    main->OnClickSpinButton();
    // A failed ASSERT returns only from this helper, not from the test that called it. Tests that
    // must not go on after a timeout wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(RunUntil([&] { return IsResting(); }, 120s)) << EnumName(main->curMachine->GetCurrState());
  }

  // An idle state alone is not enough: a feature window (sid other than 0) can be the current one,
  // and a play may still be under way while the state reads Idle. All three conditions together
  // mean that the round is over.
  bool IsResting() const {
    return main->curMachine->sid == 0 && main->curMachine->GetCurrState() == eState::Idle &&
           !main->curMachine->IsPlayToMachine();
  }

  // The namespace has to be spelled out, because inside the class the member's name hides the free
  // function of the same name.
  SymbolStrips WindowOf(const SpinResult& turn) const { return quellin::WindowOf(server->Configuration(), turn); }

  // What the machine went through while it played a reply to rest: the windows in turn, the state of the window
  // whenever a feature-change sweep or a win popup came up, and the music of every window it played.
  struct Road {
    // Repeats in a row are kept once, but a window that is returned to is listed again, so respins
    // inside free spins read 0, 10, 20, 10, 0.
    std::vector<int> windows;
    std::vector<std::pair<int, eState>> sweeps;
    std::vector<eWinPopupType> popups;
    // Keyed by window, with the last track sampled there outside SpinEnd. A window visited twice
    // has one entry, from its latest visit.
    std::map<int, std::string> music;
  };
  Road Play(SlotBetData reply) {
    Answer(std::move(reply));
    main->OnClickSpinButton();
    Road road;
    // The first two flags hold the previous sample, so that a sweep or popup lasting many frames
    // is recorded once, when it appears. The third tells a machine that has come back to rest from
    // one that has not started yet.
    bool sweeping = false, popup = false, left = false;
    const Ref<SceneObject> screen = main->Resource()->screenFXManager()->Object();
    const Ref<WinPopupManager> popups = main->WinPopup();
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has one to
    // return. After a timeout the caller gets the road recorded so far.
    EXPECT_TRUE(RunUntil(
        [&] {
          const Ref<SlotMachine> machine = main->curMachine;
          if (road.windows.empty() || road.windows.back() != machine->sid) road.windows.push_back(machine->sid);
          // Being a child of the screen effects object is not enough: the sweep counts only while
          // it is active in the hierarchy, so one that stays there switched off is not seen as
          // running.
          const bool now = std::ranges::any_of(screen->Children(), [](const Ref<SceneObject>& child) {
            return child->Name() == "ChangeFeature" && child->IsActiveInHierarchy();
          });
          if (now && !sweeping) road.sweeps.emplace_back(machine->sid, machine->GetCurrState());
          sweeping = now;
          // The type is read on the first sample that finds a popup open. Another that took its
          // place without a closed sample in between would not be listed separately.
          if (popups && popups->IsOpenPopup && !popup) road.popups.push_back(popups->CurrentType());
          popup = popups && popups->IsOpenPopup;
          if (machine->GetCurrState() != eState::SpinEnd)
            road.music[machine->sid] = main->Resource()->Audio()->CurrentMusic();
          // The machine is idle when the wait begins, so without this latch the condition could
          // hold before the spin has started, and the road would be empty of events.
          left = left || machine->GetCurrState() != eState::Idle;
          return left && IsResting();
        },
        180s));
    return road;
  }

  Ref<VirtualServer> server;
};

TEST_F(SlotSpinTest, TheReelsLandOnTheReplysStopsAndTheStakeIsTaken) {
  // The first element names its type so that the list's element type can be deduced; the bare
  // braces after it then convert to vectors.
  for (const std::vector<int>& stops : {std::vector{0, 1, 2}, {9, 9, 9}, {5, 0, 7}}) {
    // Read again for each spin, because the balance carries over from one to the next.
    const Decimal before = main->TotalUserCoin;
    Spin(Reply({Turn(stops)}));
    EXPECT_EQ(main->curMachine->end_strips, WindowOf(Turn(stops))) << stops[0] << stops[1] << stops[2];
    EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet());
  }
}

TEST_F(SlotSpinTest, ALineWinIsPaidOnceItIsShown) {
  const Decimal before = main->TotalUserCoin;
  Spin(Reply({Turn({0, 1, 2}, 0, 50, {HitLines{.lineIdx = 2, .linePrize = 50, .hitPos = {1, 1, 1}}})}));
  EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet() + 50);
  // The running result is net of the stake: a prize of 50 adds 50 and the bet takes its part away.
  EXPECT_EQ(main->WinLoseAll.Value(), 50 - main->TotalBet());
}

TEST_F(SlotSpinTest, FreeSpinsPlayTheirTurnsOnTheirWindowAndPayTheFeatureOnceAtTheEnd) {
  const Decimal before = main->TotalUserCoin;
  std::vector<int> windows;
  // The base turn grants two free spins, and the two turns on window 10 are those spins. Only the
  // first of them wins, so 40 is the whole payment expected at the end.
  Answer(Reply({Turn({7, 4, 7}, 0, 0, {}, 2), Turn({1, 2, 1}, 10, 40), Turn({3, 3, 3}, 10)}));
  main->OnClickSpinButton();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (windows.empty() || windows.back() != main->curMachine->sid) windows.push_back(main->curMachine->sid);
        // The list is {0} before the feature and {0, 10} during it. Only the return to the base
        // window makes it longer than two, so the rest before the spin cannot end the wait.
        return windows.size() > 2 && IsResting();
      },
      120s));
  EXPECT_EQ(windows, (std::vector{0, 10, 0}));
  EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet() + 40);
  EXPECT_FALSE(main->slotBetData) << "the reply is dropped once its turns are played";
  EXPECT_EQ(main->TurnIndex, 0);
}

// A machine that counts free spins won during free spins turns the count on in its free-spin spin end.
class CountingFsSpinEndState final : public FsSpinEndState {
 public:
  // The flag is set once at construction, so every free-spin end handled by this state counts the
  // spins won.
  explicit CountingFsSpinEndState(SlotMachine& machine) : FsSpinEndState(machine) { addInfo.isUpdate = true; }
};

// Free spins won during free spins are announced and counted only where the machine counts them, and the respins that
// a free spin starts are never free spins won.
TEST_F(SlotSpinTest, FreeSpinsWonDuringFreeSpinsAreAnnouncedAndAddedToTheCountOnlyWhereTheMachineCountsThem) {
  const Ref<WinPopupManager> popups = main->WinPopup();
  ASSERT_TRUE(popups);
  const Ref<SlotMachine> window = main->GetMachine(10);
  // The base turn grants two spins and the first free spin two more, so four turns follow on
  // window 10. Where the extra spins are counted the maximum goes from 2 to 4; where they are not
  // it stays at 2, though all four turns are in the reply.
  const SlotBetData won = Reply({Turn({7, 4, 7}, 0, 0, {}, 2), Turn({1, 2, 1}, 10, 0, {}, 2), Turn({3, 3, 3}, 10),
                                 Turn({2, 2, 2}, 10), Turn({4, 4, 4}, 10)});
  // Here the free spin starts one respin, played on window 20. Just two turns belong to window 10,
  // so the maximum must stay at 2 even with counting on.
  const SlotBetData respins =
      Reply({Turn({7, 4, 7}, 0, 0, {}, 2), Turn({1, 2, 1}, 10, 0, {}, 1), Turn({4, 5, 6}, 20), Turn({3, 3, 3}, 10)});
  struct Case {
    const char* name;
    bool counted;
    SlotBetData reply;
    // The highest FreespinCountMax expected while the window is in free spins.
    int most;
  };
  for (const Case& each : {Case{"won, not counted", false, won, 2}, Case{"won, counted", true, won, 4},
                           Case{"respins, counted", true, respins, 2}}) {
    // The state is not taken off again, so it also serves the cases that follow. The case without
    // counting therefore has to come first.
    if (each.counted) window->AddState(std::make_shared<CountingFsSpinEndState>(*window));
    Answer(each.reply);
    main->OnClickSpinButton();
    int most = 0;
    bool announced = false, left = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (window->IsFreespin) most = std::max(most, window->FreespinCountMax);
          announced = announced || popups->CurrentType() == eWinPopupType::FreespinAdd;
          // Leaving the base window, not merely its idle state, marks the start here, so the wait
          // cannot end before the feature has been entered.
          left = left || main->curMachine->sid != 0;
          return left && IsResting();
        },
        120s))
        << each.name;
    EXPECT_EQ(most, each.most) << each.name;
    // The grant of 2 by the base turn must not raise the announcement. Only the counted case, with
    // 4, goes above it.
    EXPECT_EQ(announced, each.most > 2) << each.name;
    EXPECT_EQ(window->FreespinCount, 0) << each.name << ": left at the end";
  }
}

TEST_F(SlotSpinTest, AWinShowsOneOfAJackpotPopupABigWinPopupOrTheTotalWinText) {
  int texts = 0;
  // The handler counts into a local that each case sets back to 0 before it plays.
  main->WinShown.Add(main, [&texts](Decimal) { ++texts; });
  const HitLines line{.lineIdx = 2, .linePrize = 50, .hitPos = {1, 1, 1}};
  const HitLines mini{.lineIdx = 0, .jackpotType = eJackpotType::Mini, .linePrize = 200, .hitPos = {2, 2, 2}};
  SpinResult big = Turn({0, 1, 2}, 0, 50, {line});
  big.winType = eWinType::Bigwin;
  struct Case {
    const char* name;
    SpinResult turn;
    std::vector<eWinPopupType> popups;
    int texts;
  };
  // The last case shows both: its total of 250 is 200 from the jackpot and 50 from the line, and
  // the jackpot's popup does not suppress the text for the line. With the jackpot alone, the popup
  // says everything and no text is expected.
  for (const Case& each :
       {Case{"a plain win", Turn({0, 1, 2}, 0, 50, {line}), {}, 1}, Case{"a big win", big, {eWinPopupType::Bigwin}, 0},
        Case{"a jackpot alone", Turn({0, 1, 2}, 0, 200, {mini}), {eWinPopupType::JackpotMini}, 0},
        Case{"a jackpot with a line", Turn({0, 1, 2}, 0, 250, {mini, line}), {eWinPopupType::JackpotMini}, 1}}) {
    texts = 0;
    const Road road = Play(Reply({each.turn}));
    EXPECT_EQ(road.popups, each.popups) << each.name;
    EXPECT_EQ(texts, each.texts) << each.name;
  }
}

TEST_F(SlotSpinTest, AReverseCascadeStepRemovesAllButItsWinsJackpotsAndScatters) {
  // Brings the cascade step and the constructor into a local type, so that the step can be called
  // directly with chosen cells, without a spin.
  struct Probe final : SpinEndState {
    using SpinEndState::RemoveCascadeReverse;
    using SpinEndState::SpinEndState;
  };
  Probe probe(*main->curMachine);
  // The outer index is the reel and the inner one the row, matching the {reel, row} order of the
  // positions below.
  main->curMachine->server_landing_strips = {
      {"N_01", "S_01", "H_01"}, {"J_01", "N_02", "W_01"}, {"N_01", "N_01", "N_01"}};
  // The two cells passed in are the wins and stay. S_01 at {0, 1} and J_01 at {1, 0} stay for what
  // they are. The other five go, W_01 and the N_01 cells beside the winning one included.
  EXPECT_EQ(probe.RemoveCascadeReverse({{0, 0}, {2, 1}}), (std::set<GridPos>{{0, 2}, {1, 1}, {1, 2}, {2, 0}, {2, 2}}));
}

TEST_F(SlotSpinTest, FreeSpinsSweepInAndOutToMusicOfTheirOwn) {
  const Road road = Play(Reply({Turn({7, 4, 7}, 0, 0, {}, 2), Turn({1, 2, 1}, 10, 40), Turn({3, 3, 3}, 10)}));
  // Both sweeps are seen with window 10 current: the one in when its free spins start, and the one
  // out before the base window takes over again.
  EXPECT_EQ(road.sweeps, (std::vector<std::pair<int, eState>>{{10, eState::FsStart}, {10, eState::FsEnd}}));
  EXPECT_EQ(road.music.at(10), "bgm_freespin");
  EXPECT_EQ(road.music.at(0), "bgm_base");
  EXPECT_TRUE(main->Resource()->Audio()->IsPlayingBGM("bgm_base")) << "the base game's music is back";
  EXPECT_EQ(main->Hud()->GetCurrHud()->hudType, eHudState::Normal);
}

TEST_F(SlotSpinTest, RespinsThatEndInsideFreeSpinsGoBackToThemUnpaidAndWithoutTheirResult) {
  const Decimal before = main->TotalUserCoin;
  // The only prize, 30, is won on the respin window. It must reach the balance once, through the
  // free spins' result, and not a second time when the respin window is left.
  const Road road = Play(Reply({Turn({7, 4, 7}, 0, 0, {}, 1), Turn({1, 2, 1}, 10, 0, {}, 1), Turn({4, 5, 6}, 20, 30)}));
  EXPECT_EQ(road.windows, (std::vector{0, 10, 20, 10, 0}));
  EXPECT_EQ(std::ranges::count(road.popups, eWinPopupType::RespinResult), 0) << "the free spins' result says it all";
  EXPECT_EQ(std::ranges::count(road.popups, eWinPopupType::FreespinResult), 1);
  EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet() + 30);
}

TEST_F(SlotSpinTest, AMinigameThatEndsACascadeChainPaysItsWinAndPutsTheHudBack) {
  const Ref<HudManager> hud = main->Hud();
  for (const auto& [game, settles] : {std::pair{eGameType::Normal, false},
                                      {eGameType::Cascade, true},
                                      {eGameType::Cascade_Reverse, true},
                                      {eGameType::Cascade_Remain, false}}) {
    // The HUD goes through Normal to Respin in each round, so that finding Normal at the end
    // proves the minigame's end put it back, and finding Respin proves it was left alone.
    hud->SetUI(eHudState::Normal, true);
    hud->SetUI(eHudState::Respin, true);
    hud->UpdateWin(70, eHudState::None);
    main->curMachine->gameType = game;
    SlotBetData reply = Reply({Turn({1, 1, 1}, 0, 70)});
    // No bet is placed here, so the balance is set by hand in place of Answer. A chain that
    // settles ends on 1000 + 70 = 1070 whatever was held before; the other game types leave the
    // balance untouched.
    reply.lastBalance = 1000;
    main->slotBetData = reply;
    const Decimal before = main->TotalUserCoin;
    // The state is entered directly, with the reply already in slotBetData, so only the end of the
    // minigame is exercised.
    main->curMachine->ChangeState(eState::MinigameEnd);
    ASSERT_TRUE(RunUntil([&] { return IsResting(); }));
    EXPECT_EQ(main->TotalUserCoin, settles ? Decimal(1070) : before) << EnumName(game);
    EXPECT_EQ(hud->GetCurrHud()->hudType, settles ? eHudState::Normal : eHudState::Respin) << EnumName(game);
  }
}

TEST_F(SlotSpinTest, TheSymbolsOfAnIdleEventPlayTheirWinOnlyWhileTheWindowRests) {
  // The window opens on three H_01.
  const auto playing = [&] {
    int count = 0;
    main->curMachine->SymbolFX()->Object()->Search([&](SceneObject& each) {
      count += each.IsActiveInHierarchy() && Contains(each.Name(), "H_01_win");
      // Returning false keeps the search going, so that every playing effect is counted and not
      // just the first.
      return false;
    });
    return count;
  };
  SlotEventAction_IdleSymbol diamonds;
  diamonds.symbolName = "H_01";
  SlotEventAction::Instance()->ExecuteEventAction(diamonds);
  RunFor(0.1s);
  EXPECT_EQ(playing(), 3);
  // The symbols are cleared and the event cancelled before it is run again, so a count of 0 comes
  // from the win lines being on and not from effects left by the first run.
  main->curMachine->ClearGame(false);
  main->IsPayline = true;
  SlotEventAction::Instance()->CancelEventAction<SlotEventAction_IdleSymbol>();
  SlotEventAction::Instance()->ExecuteEventAction(diamonds);
  RunFor(0.1s);
  EXPECT_EQ(playing(), 0) << "not over the win lines";
}

TEST_F(SlotSpinTest, AWindowWithALinesCaptionTellsItsLinesWhenItIsShown) {
  const Ref<SlotMachine> free = main->GetMachine(10);
  // The scene's window is given a caption by hand: a text under the window, and a component that
  // is told which text to write to.
  const Ref<Text> label = Make<Text>(free->Object());
  free->paylines = label->Object()->AddComponent<SlotUI_PaylineText>();
  free->paylines->text = {label};
  Spin(Reply({Turn({7, 4, 7}, 0, 0, {}, 1), Turn({1, 2, 1}, 10)}));
  // The expected number comes from the server's own line table for window 10, so the test holds
  // when that table changes.
  EXPECT_EQ(label->GetText(), fmt::format("{} Lines", server->Configuration().GetPaylines(10).size()));
}

TEST_F(SlotSpinTest, AMachineLeavingBesideAnotherLeavesTheOthersTweensAndOrientationAlone) {
  const Ref<Scene> beside = LoadSceneNow("tests/slots/lines/Triggers-90.scene", LoadMode::Additive);
  Ref<SlotMain> other;
  ASSERT_TRUE(RunUntil([&] {
    // Both scenes are loaded at once, so the new machine is found as the one that is not the
    // fixture's. Waiting for its connection and its window makes sure it is fully running before
    // it is taken away.
    for (const Ref<SlotMain>& each : Scenes::FindComponents<SlotMain>()) {
      if (each != main) other = each;
    }
    return other && other->IsConnect() && other->curMachine;
  }));
  const Ref<SlotOrientationController> orientation = SlotOrientationController::Existing();
  ASSERT_TRUE(orientation);
  // Five seconds is far longer than the frames stepped below, so a tween found dead was stopped
  // with its machine and did not simply run out.
  const Tween playing = SlotTween::TweenScale(main->Root(), 2, 5s);
  const Tween gone = SlotTween::TweenScale(other->Root(), 2, 5s);
  Scenes::Unload(beside);
  Step();
  EXPECT_TRUE(playing.IsAlive()) << "the machine that plays on keeps its tweens";
  EXPECT_FALSE(gone.IsAlive()) << "those of the one that left go with it";
  EXPECT_EQ(SlotOrientationController::Existing(), orientation) << "the orientation is still in use";
  // The fixture's own scene goes last. From here on the test must not use its machine.
  Scenes::Unload(main->Object()->GetScene());
  Step();
  EXPECT_FALSE(SlotOrientationController::Existing()) << "it goes with the last machine";
}

TEST_F(SlotSpinTest, ARespinOnAWindowOfStillReelsFadesTheResultInOnItsCells) {
  const SpinResult respin = Turn({4, 5, 6}, 21);
  // Window 21 is left again before the spin rests, so the result is read from that window and not
  // from the current one.
  Spin(Reply({Turn({2, 2, 2}, 0, 0, {}, 1), respin}));
  EXPECT_EQ(main->GetMachine(21)->end_strips, WindowOf(respin));
}

TEST_F(SlotSpinTest, AReplyDroppedWithATurnLeftForTheSameWindowDoesNotMisleadTheNext) {
  // Both turns are for the base window, and the spin rests after the first. The reply must then go
  // as a whole and the index return to 0: left at 1, it would point past the single turn of the
  // next reply.
  Spin(Reply({Turn({1, 1, 1}), Turn({2, 2, 2})}));
  EXPECT_FALSE(main->slotBetData);
  EXPECT_EQ(main->TurnIndex, 0);
  Spin(Reply({Turn({3, 3, 3})}));
  EXPECT_EQ(main->curMachine->end_strips, WindowOf(Turn({3, 3, 3})));
}

TEST_F(SlotSpinTest, RepliesThatCannotBeShownEndAsASpinErrorThatGivesTheStakeBack) {
  SlotBetData noTurns;
  const SlotBetData shortStops = Reply({Turn({1, 2})});
  const SlotBetData unknownWindow = Reply({Turn({1, 2, 3}, 14)});
  // One reply has no turns, one has two stops for three reels, and one names window 14, which the
  // machine does not have. Each must bring the machine back to rest, as Spin waits for that.
  for (const SlotBetData& bad : {noTurns, shortStops, unknownWindow}) {
    const Decimal before = main->TotalUserCoin;
    const Decimal result = main->WinLoseAll.Value();
    // Both messages are announced before the spin that logs them, and again in each round.
    ExpectError("cannot be shown");
    ExpectError("Error : 4");
    Spin(bad);
    EXPECT_EQ(main->TotalUserCoin, before);
    EXPECT_EQ(main->WinLoseAll.Value(), result) << "the refunded stake is no loss";
    // The reel shows its opening strip again, not a part of the reply that failed.
    EXPECT_EQ(main->curMachine->end_strips[0], main->curMachine->getReel(0)->InitStrips());
  }
  const Decimal before = main->TotalUserCoin;
  Spin(Reply({Turn({2, 2, 2})}));
  EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet()) << "the next spin plays";
}

TEST_F(SlotSpinTest, ASymbolTheMachineCannotDrawLeavesItsCellEmptyAndTheSpinStillEnds) {
  ExpectError("Faild AddSymbol - Name:Q_09, Coord:{1,1}");
  // The reply names a symbol that has no template, on a reel that scrolls and on one that fades in where it stands.
  ConvertInfo unknown;
  unknown.symbolName = "Q_09";
  // One mask per reel, one bit per row: 0b10 in the second entry sets bit 1 of reel 1, which is
  // cell {1, 1}, the coordinate named in the expected error.
  unknown.convertPos = {0, 0b10, 0};
  SpinResult base = Turn({0, 1, 2});
  base.convert = {unknown};
  ASSERT_NO_FATAL_FAILURE(Spin(Reply({base})));
  EXPECT_EQ(main->curMachine->end_strips[1][1], "") << "the cell stays empty";
  EXPECT_EQ(main->curMachine->end_strips[0], WindowOf(base)[0]);

  SpinResult respin = Turn({4, 5, 6}, 21);
  respin.convert = {unknown};
  // The symbol is put on the same cell of window 21, so the error text is the same as in the first
  // spin.
  ASSERT_NO_FATAL_FAILURE(Spin(Reply({Turn({2, 2, 2}, 0, 0, {}, 1), respin})));
  EXPECT_EQ(main->GetMachine(21)->end_strips[1][1], "");
  EXPECT_EQ(main->GetMachine(21)->end_strips[2], WindowOf(respin)[2]);
}

TEST_F(SlotSpinTest, ASpinDuringTheIdleSpinWaitsForItsPassToEndAndLandsTheReply) {
  const Ref<Reel_Normal> reel = main->curMachine->getReel<Reel_Normal>(0);
  ASSERT_TRUE(reel);
  const Ref<SlotSymbol> watched = main->curMachine->getSymbol({0, 1});
  const Vec3 before = watched->Position();
  reel->DoIdleSpin();
  Step(2);
  // The strip runs towards smaller y, so the earlier height minus the later one is positive for a
  // symbol going down.
  const float moved = before.y - watched->Position().y;
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 100) << "two frames' steps at the reel's speed, not two cells of 300 at once";
  // A reel that keeps no doubled symbols lets each go as it leaves the window.
  reel->m_DoubleSymbolCount = false;
  const int held = reel->Symbols()->GetSymbolCount();
  RunFor(5s);
  EXPECT_EQ(reel->ReelStatus(), Reel::eReelStatus::idle);
  EXPECT_LT(watched->Position().y, before.y) << "the strip runs down the reel";
  EXPECT_LE(reel->Symbols()->GetSymbolCount(), held + 1) << "those that have left the window go back to their pool";
  // Nothing stops the idle spin first: the press itself has to bring the reel from it into a
  // proper spin.
  ASSERT_NO_FATAL_FAILURE(Spin(Reply({Turn({4, 5, 6})})));
  EXPECT_EQ(main->curMachine->end_strips, WindowOf(Turn({4, 5, 6})));
}

TEST_F(SlotSpinTest, ABetTheBalanceDoesNotCoverIsNotPlayedAndTheTestBalanceIsRefilled) {
  // One coin short is the nearest balance that must still be refused. The refill is then compared
  // exactly, so a stake taken from it would show.
  main->TotalUserCoin = main->TotalBet() - 1;
  main->curMachine->IsAutoSpin = true;
  main->OnClickSpinButton();
  RunFor(1s);
  EXPECT_EQ(main->TotalUserCoin, VirtualServer::kStandAloneBalance);
  EXPECT_FALSE(main->curMachine->IsAutoSpin) << "auto spin ends";
  EXPECT_FALSE(main->curMachine->IsPlayToMachine());
}

// The base window's automatic spins wait out a feature, whose window spins on its own, and go on after it, unless
// they were stopped during it: by the machine (a failed spin, the play-time warning) or by the player (Space, which
// works the spin button the HUD hides, or the auto button's stop). Then the machine rests once the feature ends, with
// the feature's wins paid, and the HUD shows no automatic spins.
TEST_F(SlotSpinTest, AutomaticSpinsStoppedDuringFreeSpinsDoNotStartAgainWhenTheyEnd) {
  const Ref<HudSpin> spin = main->Hud()->Layouts().front()->hudSpin();
  const Ref<InputHandler> keys = main->Object()->GetComponent<InputHandler>();
  ASSERT_TRUE(keys);
  struct Case {
    std::string what;
    // Empty in the case where automatic spins go on, and the checks below use that as their
    // switch.
    std::function<void()> stop;
  };
  const std::vector<Case> cases = {
      {"stopped by the machine", [&] { main->StopAutoSpin(); }},
      {"stopped with Space",
       [&] {
         // The key is pressed only once the feature's first reel reports that it takes a stop. A
         // failed ASSERT here leaves the lambda, not the test.
         ASSERT_TRUE(RunUntil([&] { return main->curMachine->getReel(0)->IsReciveStop(); }, 60s));
         keys->Execute(Key::Space, true);
       }},
      {"stopped with the auto button's stop", [&] { spin->OnClickStop(true); }},
      {"not stopped", nullptr},
  };
  for (const Case& each : cases) {
    const Decimal before = main->TotalUserCoin;
    // The same reply answers each bet, so if automatic spins go on the next round brings the free
    // spins again. Each round wins 10 + 10 = 20.
    Answer(Reply({Turn({7, 4, 7}, 0, 0, {}, 2), Turn({1, 2, 1}, 10, 10), Turn({3, 3, 3}, 10, 10)}));
    spin->OnClickAutoPanel();
    spin->OnClickAutoPanel(-1);  // endless, as a player starts them
    ASSERT_TRUE(RunUntil([&] { return main->curMachine->sid == 10; }, 60s)) << each.what;
    if (each.stop) each.stop();
    EXPECT_EQ(spin->SpinButtonState() == eSpinButtonState::Autospin, !each.stop)
        << each.what << ": the HUD hears of it";
    ASSERT_TRUE(RunUntil([&] { return main->curMachine->sid == 0; }, 120s)) << each.what << ": the feature plays on";
    // For the stopped cases the wait is meant to run out: sixty seconds without window 10 show
    // that no new round began. In the last case it ends as soon as the second feature opens.
    EXPECT_EQ(RunUntil([&] { return main->curMachine->sid == 10; }, 60s), !each.stop)
        << each.what << ": the reply's free spins come again only while auto spin goes on";
    // Automatic spins would keep the machine from resting, so the case that let them go on ends
    // them here, while the second feature is playing.
    if (!each.stop) {
      main->StopAutoSpin();
      EXPECT_NE(spin->SpinButtonState(), eSpinButtonState::Autospin) << "the stop reaches the HUD during a feature";
    }
    ASSERT_TRUE(RunUntil([&] { return IsResting(); }, 120s)) << each.what;
    if (each.stop) {
      // One stake and one set of wins is also the proof that just one round was played. The
      // unstopped case has played more, so its balance is not compared.
      EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet() + 20) << each.what << ": the free spins' wins are paid";
      // Both layouts, the one a turn of the window shows too, offer a spin and no stop of automatic spins.
      for (const Ref<HudManagerUI>& layout : main->Hud()->Layouts()) {
        EXPECT_EQ(layout->hudSpin()->SpinButtonState(), eSpinButtonState::Normal)
            << each.what << ": " << layout->Object()->Name();
        const Ref<SceneObject> autoButton = layout->hudSpin()->Object()->FindDescendant("ButtonAuto");
        EXPECT_TRUE(autoButton && !autoButton->IsActive()) << each.what << ": " << layout->Object()->Name();
      }
    }
  }
}

TEST_F(SlotSpinTest, AWindowStoppedByAFailureTakesNoStakeForAPress) {
  const Decimal before = main->TotalUserCoin;
  // The window is put into the error state directly. The second that follows gives a stake time to
  // be taken if the press were accepted.
  main->curMachine->ChangeState(eState::Error);
  main->OnClickSpinButton();
  RunFor(1s);
  EXPECT_EQ(main->TotalUserCoin, before);
  EXPECT_FALSE(main->curMachine->IsPlayToMachine());
}

TEST_F(SlotSpinTest, AQuickStopLandsTheReelsSoonerOnTheSameWindow) {
  Answer(Reply({Turn({4, 5, 6})}));
  main->OnClickSpinButton();
  // The second press is held back until the reel takes a stop, so that it tests the quick stop and
  // not a press during the start.
  ASSERT_TRUE(RunUntil([&] { return main->curMachine->getReel(0)->IsReciveStop(); }));
  const double pressed = Time::Now();
  main->OnClickSpinButton();
  EXPECT_TRUE(main->IsSkipStop);
  ASSERT_TRUE(RunUntil([&] { return IsResting(); }));
  // Measured from the second press on the game's clock, so the time before the reels could be
  // stopped does not count.
  EXPECT_LT(Time::Now() - pressed, 3.0);
  EXPECT_EQ(main->curMachine->end_strips, WindowOf(Turn({4, 5, 6})));
}

// A symbol finds itself at its cell only in the frame after the one that brought it there, so no frame carries it
// into the next step: a spinning reel's symbols move no more than a frame's step at the spin's speed, and the quick
// stop's pass, fast enough to cover a cell at once, one cell a frame.
TEST_F(SlotSpinTest, NoFrameMovesASymbolFartherThanItsStepOrOneCell) {
  const Ref<Reel> reel = main->curMachine->getReel(0);
  const float cell = reel->Cells().front()->CellSize().y;
  // The farthest a symbol may go in one frame when the reel runs at its top speed.
  const float step = reel->GetReelSettingValue().maxSpeed * 100 * static_cast<float>(Time::kFrame);
  // If a frame's step were as long as a cell, the tighter limit for the whole spin would no longer
  // be the tighter one.
  ASSERT_LT(step, cell) << "a cell takes more than a frame";
  // The farthest any symbol of the reel went down in one frame until the window rested.
  const auto farthest = [&] {
    std::map<SlotSymbol*, float> last;
    float most = 0;
    while (!IsResting()) {
      Step();
      // Built anew each frame, so a symbol missing from the reel for a frame is forgotten and its
      // reappearance at the other end is not measured as a move. Upward moves, such as the lift at
      // the start, come out negative and never raise the maximum.
      std::map<SlotSymbol*, float> now;
      for (const Ref<SlotSymbol>& symbol : reel->Symbols()->Symbols()) {
        if (!symbol) continue;
        now[symbol.Get()] = symbol->Position().y;
        if (const auto it = last.find(symbol.Get()); it != last.end())
          most = std::max(most, it->second - now[symbol.Get()]);
      }
      last = std::move(now);
    }
    return most;
  };
  Answer(Reply({Turn({4, 5, 6})}));
  main->OnClickSpinButton();
  // The hundredth on top allows for rounding. A window already at rest would give 0 and pass, so
  // the check of the landed strips after it shows that the spin really ran.
  EXPECT_LT(farthest(), step * 1.01f) << "a whole spin";
  EXPECT_EQ(main->curMachine->end_strips, WindowOf(Turn({4, 5, 6})));

  Answer(Reply({Turn({1, 2, 3})}));
  main->OnClickSpinButton();
  ASSERT_TRUE(RunUntil([&] { return reel->IsReciveStop(); }));
  main->OnClickSpinButton();
  // Measured from the press that stops the spin, where a symbol may pass a whole cell in a frame
  // but no more.
  EXPECT_LT(farthest(), cell * 1.01f) << "a spin stopped early";
  EXPECT_EQ(main->curMachine->end_strips, WindowOf(Turn({1, 2, 3})));
}

// The lift at the start and the bounce at the landing each end where they began, so that spin after spin, whole or
// stopped early, the reels rest on their cells.
TEST_F(SlotSpinTest, TheReelsRestOnTheirCellsSpinAfterSpin) {
  std::vector<Vec3> rest;
  for (const Ref<Reel>& reel : main->curMachine->Reels()) rest.push_back(reel->Symbols()->Object()->LocalPosition());
  // Even rounds spin to the end and odd ones are stopped early. Positions are compared only after
  // all six, so that a small error left by each spin would have added up.
  for (int spin = 0; spin < 6; ++spin) {
    if (spin % 2 == 0) {
      Spin(Reply({Turn({spin, spin + 1, spin + 2})}));
      continue;
    }
    Answer(Reply({Turn({spin, 0, 3})}));
    main->OnClickSpinButton();
    ASSERT_TRUE(RunUntil([&] { return main->curMachine->getReel(0)->IsReciveStop(); }));
    main->OnClickSpinButton();
    ASSERT_TRUE(RunUntil([&] { return IsResting(); }));
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    const Vec3 now = main->curMachine->getReel(static_cast<int>(i))->Symbols()->Object()->LocalPosition();
    EXPECT_NEAR(now.y, rest[i].y, 0.01f) << "reel " << i;
    EXPECT_NEAR(now.x, rest[i].x, 0.01f) << "reel " << i;
  }
}

// The test machine beside the lobby's popups.
class SlotWarningTest : public SlotSceneTest {
 protected:
  // The tables are loaded and the lobby's UI managers created before the scene opens, so both are
  // there when the machine starts.
  SlotWarningTest() {
    Await(LoadAllTables());
    CreateUiManagers();
    Open("tests/slots/lines/Lines-90.scene");
  }

  // Opens the warning that the balance does not cover the bet, closes it, and tells what the lobby showed then.
  POPUP_TYPE CloseCanNotJoin() {
    main->ShowCanNotJoinPopup();
    const Ref<UI_Popup> warning = main->Resource()->PopupManager()->GetPopup(ToInt(eUIPopupType::WarningMsg));
    EXPECT_TRUE(warning && warning->IsOpen());
    if (warning) warning->OnClickClose();
    // Leaves time for the warning to close and for the lobby's popup to come up in its place.
    RunFor(1s);
    const Ref<PopupBase> shown = PopupManager::Instance()->GetCurrentPopup();
    const POPUP_TYPE type = shown ? shown->GetPopupType() : POPUP_TYPE::None;
    if (shown) PopupManager::Instance()->ClosePopup(shown);
    RunFor(1s);
    return type;
  }
};

TEST_F(SlotWarningTest, ClosingTheCannotJoinWarningOffersSlotPointsOnceAndNotAfterASpin) {
  EXPECT_EQ(CloseCanNotJoin(), POPUP_TYPE::ExchangeSlotPoint);
  EXPECT_EQ(CloseCanNotJoin(), POPUP_TYPE::None) << "once a scene";
  // The first closing used the offer up, so the flag is cleared by hand. Finding it set afterwards
  // can then only come from the press.
  main->isOncePopupExchangeSlotPoint = false;
  main->OnClickSpinButton();
  EXPECT_TRUE(main->isOncePopupExchangeSlotPoint) << "a press of spin ends the offer";
}

}  // namespace
}  // namespace quellin
