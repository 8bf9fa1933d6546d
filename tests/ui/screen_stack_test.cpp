/*
 * Exercises the stack of full screens with its side panels, chrome, fade mask and display fitting,
 * and then the overlays for waiting and loading. Sample screens log their starts, ends and
 * coverings in one shared list. TakeCalls hands that list over and empties it, so each comparison
 * covers the calls since the last take. Replaced or popped screens are destroyed a frame later,
 * which is why a Step comes before checks for empty references. The overlay tests start loading
 * routines on a helper component and let simulated time run between their phases.
 */
#include "data/assets/persistent_object_manager.h"
#include "engine/assets/template.h"
#include "engine/input/focus.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "fx/sound_manager.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"
#include "ui/layout/resolution_controller.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/stack/world_canvas_manager.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// A side panel with empty start and end handlers, enough to test the order of the panels without
// any content.
class Drawer final : public SidePanelBase {
  void StartGameSequence(const Parameters&) override {}
  void EndGameSequence(Ref<GameUISequence>) override {}
};

// While registered with the screen manager, it holds the go button's state as it is. Other parts
// of the chrome are not named by it.
class GoButtonBlocker final : public Component, public IGameUIAction {
  GAME_UI_STATE GetBlockUIState() const override { return GAME_UI_STATE::GoButton; }
};

class Tooltip final : public Component, public ITopAreaObject {
  std::vector<Ref<SceneObject>> GetTopAreaTrans() const override { return {bubble}; }

 public:
  // To be set before the screen is pushed, as the screen's top area objects are asked for through
  // this component.
  Ref<SceneObject> bubble;
};

// Each test starts with the home screen at the bottom of the stack and an empty call log.
class ScreenStackTest : public UiTest {
 protected:
  ScreenStackTest() {
    // Subscribed before the home screen is pushed, so that the button state announced by that push
    // is not missed.
    LobbyChrome::Get().GoButton.Add(this, [this](bool on) { goButtons = on; });
    home = Push(kHomeScreen);
    // Throws away the calls logged by pushing home, so that tests see their own calls alone.
    SampleScreen::TakeCalls();
  }

  static Ref<SampleScreen> Push(GAME_UI_MODE mode) { return Screens()->PushSequence<SampleScreen>(mode); }
  static void LoadScene() { Scenes::Activate(Scenes::Create("Next"), LoadMode::Single); }

  // A letter screen with other flags than its template has.
  static Ref<SampleScreen> PushFlagged(bool GameUISequence::* flag) {
    // The screen is fetched first and pushed afterwards, because the flag has to be set by the
    // time the stack takes the screen in.
    const Ref<SampleScreen> screen = Screens()->GetGameUIObject(kLetterScreen)->GetComponent<SampleScreen>();
    (*screen).*flag = true;
    Screens()->PushSequence(screen->Object(), kLetterScreen, true);
    return screen;
  }

  Ref<SampleScreen> home;
  bool goButtons = false;
};

TEST_F(ScreenStackTest, PopsBackToAModeWithoutEndingTheScreensBetween) {
  const auto inbox = Push(kInboxScreen), letter = Push(kLetterScreen);
  // Pushing the mode already on top returns the screen that is there and logs nothing: "start
  // letter" appears once below.
  EXPECT_EQ(Push(kLetterScreen), letter);
  EXPECT_THAT(SampleScreen::TakeCalls(), ElementsAre("covered home", "start inbox", "end inbox", "start letter"));
  EXPECT_EQ(letter->PushFromGameUIMode, kInboxScreen);

  int pops = 0;
  Screens()->PopSequenceFunc({this, [&] { ++pops; }});
  // While this flag is set the pop is refused, and the screen stays where it was.
  letter->IsUnStabled = true;
  EXPECT_FALSE(Screens()->PopSequence());
  letter->IsUnStabled = false;
  // Popping to the mode that is already on top has nowhere to go and is refused as well.
  EXPECT_FALSE(Screens()->PopSequence(kLetterScreen));
  // The pop skips the inbox, which had its "end" when the letter covered it and gets no second
  // one. The 7 travels along as the start parameter of home.
  EXPECT_TRUE(Screens()->PopSequence(kHomeScreen, {7}));
  EXPECT_FALSE(Screens()->PopSequence());
  EXPECT_THAT(SampleScreen::TakeCalls(), ElementsAre("end letter", "start home"));
  EXPECT_EQ(ParameterAt<int>(home->startedWith), 7);
  EXPECT_EQ(home->PopFromGameUIMode, kLetterScreen);
  Step();
  EXPECT_FALSE(inbox || letter);

  Push(kInboxScreen)->Close();
  // The stack has gone back twice by now, from the letter to home and by the inbox's Close, yet
  // the callback ran once: it serves a single pop.
  EXPECT_EQ(pops, 1);
  // Announced ahead of the push, which is expected to log this error and return an empty
  // reference.
  ExpectError("not found sequence path : MAX");
  EXPECT_FALSE(Push(GAME_UI_MODE::MAX));
}

TEST_F(ScreenStackTest, APopupScreenLeavesTheOneBelowVisibleAndGoesAtTheNextPush) {
  const auto inbox = Push(kInboxScreen);
  SampleScreen::TakeCalls();
  const auto popup = PushFlagged(&GameUISequence::IsPopupUI);
  EXPECT_TRUE(inbox->IsActive());
  // This push removes the popup screen below it. Being flagged IsAddUI, the new screen also leaves
  // the inbox visible.
  PushFlagged(&GameUISequence::IsAddUI);
  Step();
  EXPECT_FALSE(popup);
  EXPECT_TRUE(inbox->IsActive());
  // The inbox is told "popup over" first and gets its "end" at the next push, although it stays
  // active. The popup screen itself goes without an "end letter".
  EXPECT_THAT(SampleScreen::TakeCalls(), ElementsAre("popup over inbox", "start letter", "end inbox", "start letter"));
}

// The title after a sign-out lies over the lobby's menu, which the back key must not bring back.
TEST_F(ScreenStackTest, TheBackKeyStopsAtARootScreen) {
  // Gives the back key a screen to return to, so that staying put is due to the root flag and not
  // to an empty stack.
  Push(kInboxScreen);
  EXPECT_FALSE(Screens()->IsLastGameUISequence());
  PushFlagged(&GameUISequence::IsRootUI);
  EXPECT_TRUE(Screens()->IsLastGameUISequence());
  Screens()->AndroidBackKey();
  EXPECT_TRUE(Screens()->IsCurrentUISequence(kLetterScreen));
}

TEST_F(ScreenStackTest, ASceneLoadLeavesOnlyTheProtectedScreenWhichStillFollowsTheDisplay) {
  // The list's elements are pushed from left to right. The second inbox is not on top when asked
  // for, so it is a copy of its own.
  const std::vector copies{Push(kInboxScreen), Push(kLetterScreen), Push(kInboxScreen)};
  SampleScreen::TakeCalls();
  LoadScene();
  Step();
  for (const auto copy : copies) EXPECT_FALSE(copy);
  // The three copies go without logging an end, and home is started again as the screen on top.
  EXPECT_THAT(SampleScreen::TakeCalls(), ElementsAre("start home"));
  EXPECT_TRUE(goButtons);

  // The surviving screen must still hear of size changes: at 1024 by 768 it has to switch to the
  // tablet layout.
  SetScreenSize({1024, 768});
  Step();
  EXPECT_EQ(home->display.deviceType, DeviceType::Tablet);
}

TEST_F(ScreenStackTest, TheBackgroundPopsAndABlockedPartStaysAsItIs) {
  int returns = 0;
  LobbyChrome::Get().ReturnedToRoot.Add(this, [&] { ++returns; });
  const Ref<GoButtonBlocker> blocker = Make<GoButtonBlocker>();
  Screens()->AddGameUIActionObject(blocker);
  Push(kInboxScreen);
  // Pushing the inbox would switch the go button off, but the registered blocker keeps it on.
  EXPECT_TRUE(goButtons);
  Screens()->RemoveGameUIActionObject(blocker);
  // With the blocker gone the state is applied again, and now the button goes off.
  Screens()->ExecuteActionForState(GAME_UI_STATE::AllState);
  EXPECT_FALSE(goButtons);

  // Takes home out of the way of the click in the corner, which must reach the background and pop
  // the inbox.
  home->SetActive(false);
  Step();
  ClickAt({20, 20});
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(goButtons);
}

TEST_F(ScreenStackTest, EachCloseTakesOneSidePanelAndDestroyedOnesAreSkipped) {
  const Ref<Drawer> lower = Make<Drawer>(), upper = Make<Drawer>();
  Screens()->PushSidePanel(lower, kInboxScreen);
  Screens()->PushSidePanel(upper, kHomeScreen);
  // Pushing the same panel twice must not stack it twice: one close below already brings back the
  // lower panel.
  Screens()->PushSidePanel(upper, kHomeScreen);
  upper->OnClickClose();
  EXPECT_EQ(Screens()->GetCurrentSidePanel(), lower);
  // The go button stays off as long as one panel is left.
  EXPECT_FALSE(goButtons);

  Screens()->PushSidePanel(upper, kHomeScreen);
  // The panel is destroyed behind the stack's back. Closing all has to step over the dead entry
  // and still close the lower panel.
  upper->Object()->DestroyNow();
  Screens()->CloseAllSidePanel();
  EXPECT_FALSE(Screens()->GetCurrentSidePanel());
  EXPECT_TRUE(goButtons);
}

// Popping takes the top side panel and gives the chrome back to the one below, or to the screen when none is left;
// closing every screen ends each from the top down and leaves the stack as it was.
TEST_F(ScreenStackTest, APopTakesTheTopSidePanelAndClosingAllEndsEveryScreenTopFirst) {
  const Ref<Drawer> lower = Make<Drawer>(), upper = Make<Drawer>();
  Screens()->PushSidePanel(lower, kInboxScreen);
  Screens()->PushSidePanel(upper, kHomeScreen);
  Screens()->PopSidePanel();
  EXPECT_EQ(Screens()->GetCurrentSidePanel(), lower);
  EXPECT_FALSE(goButtons);
  Screens()->PopSidePanel();
  EXPECT_FALSE(Screens()->GetCurrentSidePanel());
  EXPECT_TRUE(goButtons);
  // Popping with no panel left is allowed and does nothing.
  Screens()->PopSidePanel();

  const auto inbox = Push(kInboxScreen);
  SampleScreen::TakeCalls();
  Screens()->AllGameUIClose();
  // Home gets its end too, although it lay covered below the inbox. The inbox is still the current
  // screen afterwards, as closing does not pop.
  EXPECT_THAT(SampleScreen::TakeCalls(), ElementsAre("end inbox", "end home"));
  EXPECT_EQ(Screens()->GetCurrentUISequence(), inbox);
}

TEST_F(ScreenStackTest, TopAreaObjectsGoWithTheirScreenEvenWhileItIsHidden) {
  const Ref<SceneObject> object = Screens()->GetGameUIObject(kInboxScreen);
  const Ref<Tooltip> tooltip = Make<Tooltip>(object);
  // The bubble starts as a child of the screen's object and is named by the tooltip before the
  // push.
  const Ref<SceneObject> bubble = tooltip->bubble = SceneObject::Create("Bubble", object);
  Screens()->PushSequence(object, kInboxScreen, true);
  Step(2);
  // The push has moved the bubble out of its screen, so destroying the screen alone would no
  // longer remove it.
  EXPECT_EQ(bubble->Parent()->Name(), "TopArea");
  Push(kLetterScreen);
  // The inbox is hidden under the letter when it is dropped, and its bubble must still be cleared
  // away with it.
  Screens()->PopSequence(kHomeScreen);
  Step(2);
  EXPECT_FALSE(bubble);
}

TEST_F(ScreenStackTest, FitsTheDisplayAndItsNotch) {
  // The rows 1620 and 1619 sit on either side of the device boundary: a ratio of 1.62 is a phone,
  // 1.619 a tablet. An upright display counts as a tablet too. For phones the canvas is 1080 high,
  // so its width is the ratio times 1080: 1.62 gives 1749.6, within the tolerance of 1750.
  const struct {
    Vec2i display;
    DeviceType device;
    float canvasWidth;
  } kCases[] = {{{2400, 1080}, DeviceType::Phone, 2400},
                {{2048, 1536}, DeviceType::Tablet, 1920},
                {{1620, 1000}, DeviceType::Phone, 1750},
                {{1619, 1000}, DeviceType::Tablet, 1953},
                {{720, 1280}, DeviceType::Tablet, 2304}};
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.display.x);
    SetScreenSize(each.display);
    Step(2);
    EXPECT_EQ(home->display.deviceType, each.device);
    EXPECT_NEAR(Screens()->GetNormalAreaWith(), each.canvasWidth, 1);
  }

  SetScreenSize({2400, 1080});
  Screen::SetSafeInsets({120, 40, 0, 0});
  Step(2);
  // The inbox keeps clear of the notch: 2400 less 120 leaves 2280, at full height.
  EXPECT_EQ(Push(kInboxScreen)->Rectangle()->Size(), Vec2(2280, 1080));
  // The letter ignores the insets. Corners 0 and 2 are opposite ones, so their x values are the
  // left and right edges, 0 and 2400.
  const auto corners = Push(kLetterScreen)->Rectangle()->WorldCorners();
  EXPECT_NEAR(corners[0].x, 0, 0.01);
  EXPECT_NEAR(corners[2].x, 2400, 0.01);
}

TEST_F(ScreenStackTest, TheMaskWaitsAfterFadingInAndBeforeFadingOut) {
  const auto mask = Screens()->Object()->Find("FadeMask")->GetComponent<CanvasGroup>();
  // The condition is taken once and called again later, so it has to report the mask's present
  // state at each call.
  const auto finished = Screens()->IsFinishFadeAsync().condition;
  // Half a second of fading and one of waiting make 1.5 s. At 1 s the mask is opaque but
  // unfinished, at 1.6 s finished.
  Screens()->FadeInMask(0.5s, 1s);
  Screens()->SetFadeText("Moving", POPUP_ICON::Move_0);
  RunFor(1s);
  EXPECT_EQ(TextOf("FadeMask"), "\"Moving\"");
  EXPECT_TRUE(mask->Alpha() == 1 && !finished());
  RunFor(0.6s);
  EXPECT_TRUE(finished());

  // Here the wait comes first: at 0.9 s the mask is still opaque, and with a fade of zero length
  // it is clear by 1.1 s.
  Screens()->FadeOutMask(0s, 1s);
  RunFor(0.9s);
  EXPECT_TRUE(mask->Alpha() == 1 && !finished());
  RunFor(0.2s);
  EXPECT_TRUE(mask->Alpha() == 0 && finished());
}

// A fade in takes its first step in the frame that it starts, so that a fade out asked for in that frame, as a refusal
// right after the mask went up asks for one, finds the mask not yet clear and takes it down: the mask stayed up.
TEST_F(ScreenStackTest, AFadeOutAskedForAsTheMaskStartsToFadeInTakesItDown) {
  const auto mask = Screens()->Object()->Find("FadeMask")->GetComponent<CanvasGroup>();
  RunFor(0.1s);
  Screens()->FadeInMask(0.2s, 0s);
  // No time has run since the call, so the first step of the fade must have been taken inside it.
  EXPECT_GT(mask->Alpha(), 0);
  Screens()->FadeOutMask(0.2s, 0s);
  RunFor(1s);
  EXPECT_EQ(mask->Alpha(), 0);
}

TEST_F(ScreenStackTest, TheWorldCanvasKeepsItsLayersAndDropsItsObjects) {
  const Ref<WorldCanvasManager> world = WorldCanvasManager::GetInstance();
  const Ref<SceneObject> board = world->GetTargetTrans(ResourceType::TableHUD);
  EXPECT_EQ(board->GetComponent<Canvas>()->SortingOrder(), 2);
  EXPECT_EQ(board->GetComponent<HitPriority>()->Priority(), 122);
  const Ref<SceneObject> sign = SceneObject::Create("Sign", board);
  // Registering the sign makes it go at the scene change, while the layer it hangs on stays for
  // the next scene.
  world->AddObject(sign);
  LoadScene();
  Step();
  EXPECT_TRUE(board && !sign);
}

using OverlayTest = UiTest;

// A bridge panel comes and goes with the scene change, and only one set to draw it shows the percentage.
TEST_F(OverlayTest, ABridgePanelShowsTheProgressOnlyWhereItIsToDrawIt) {
  const Ref<SceneObject> bridges = Instantiate(LoadTemplate("tests/ui/bridges"));
  for (const auto& [name, shown] : {std::pair("Drawn", "42%"), {"Quiet", "-"}}) {
    const Ref<SceneBridgePanel> panel = bridges->Find(name)->GetComponent<SceneBridgePanel>();
    // Ending first gives a known inactive state, so that Begin is seen to switch the panel on.
    panel->End();
    EXPECT_FALSE(panel->IsActive());
    panel->Begin();
    EXPECT_TRUE(panel->IsActive());
    panel->Refresh(42);
    // The quiet panel is refreshed as well, but its text has to stay the "-" it came with.
    EXPECT_EQ(bridges->Find(name)->FindDescendant("Progress")->GetComponent<Text>()->GetText(), shown) << name;
  }
}

TEST_F(OverlayTest, TheTwoWaitOverlaysAreIndependentAndUncounted) {
  UIGameWaitPacket::StartWaitPakcet();
  UIGameWaitPacket::StartWaitPakcet();
  UIGameWaitPacket_Download::StartWaitPakcet();
  // One end undoes both starts, since they are not counted. The download overlay keeps its own
  // state and is still waiting.
  UIGameWaitPacket::EndWaitPacket();
  EXPECT_TRUE(UIGameWaitPacket::IsReceivePacket());
  EXPECT_FALSE(UIGameWaitPacket_Download::IsReceivePacket());
}

TEST_F(OverlayTest, LoadingShowsItsProgressAndDoesNotWaitForMusicThatStartsMeanwhile) {
  using State = UILoading::LoadingState;
  const Ref<UILoading> loading = UILoading::Instance();
  const auto music = PersistentObjectManager::Instance()->GetSoundData(SOUND_TYPE::BGM_Home)->GetData<AudioClip>();
  const auto host = Make<Component>();
  SoundManager::Instance()->PlayBGM(music);
  host->Start(loading->BeforeStartLoading());
  // At 0.6 s the routine is still in Init.
  RunFor(0.6s);
  EXPECT_EQ(loading->CurrentLoadingState(), State::Init);
  // Playing music again halfway must not prolong the wait: by 1.3 s in all the next state has to
  // be reached.
  SoundManager::Instance()->PlayBGM(music);
  RunFor(0.7s);
  EXPECT_EQ(loading->CurrentLoadingState(), State::Before_Start);

  loading->StartLoading();
  // The percentage is cut off, not rounded: 0.999 shows as 99, so 100 does not appear before the
  // end.
  loading->UpdateProgress(0.999f);
  // A megabyte is 1,048,576 bytes here: 13,107,200 gives 12.50 and 31,195,136 gives 29.75, whose
  // ratio of 0.4202 shows as 42%.
  loading->UpdateDownloadProgress(13'107'200, 31'195'136);
  Step();
  EXPECT_EQ(TextOf("Percent"), "99 %");
  EXPECT_EQ(TextOf("Download"), "42% (12.50 MB / 29.75 MB)");
  host->Start(loading->AfterEndLoading());
  RunFor(0.4s);
  EXPECT_FALSE(loading->IsLoading());

  host->Start(loading->BeforeStartLoading());
  RunFor(1.3s);
  loading->StartLoading();
  // The second run must not show what the first left behind: the progress is back at 0 and the
  // download line is hidden.
  EXPECT_EQ(TextOf("Percent"), "0 %");
  EXPECT_FALSE(IsShown("Download"));
}

// The loading screen is wholly black before the scene behind it goes, and wholly clear when it hides: 0.2 s to black,
// 0.3 s back, each straight, by the table's time.
TEST_F(OverlayTest, TheLoadingScreenFadesToFullBlackAndBackToClear) {
  const Ref<UILoading> loading = UILoading::Instance();
  const Ref<CanvasGroup> group = loading->Object()->GetComponent<CanvasGroup>();
  const auto host = Make<Component>();
  host->Start(loading->BeforeStartLoading());
  EXPECT_EQ(group->Alpha(), 0);
  RunFor(0.1s);
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
  RunFor(0.1s);
  EXPECT_EQ(group->Alpha(), 1);
  // Runs the opening phase to its end, 1.4 s in all, before loading is started.
  RunFor(1.2s);
  loading->StartLoading();
  host->Start(loading->AfterEndLoading());
  EXPECT_EQ(group->Alpha(), 1);
  RunFor(0.15s);
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
  // Loading still counts as running during the fade, and it takes one more step after full
  // clearness until it ends.
  EXPECT_TRUE(loading->IsLoading());
  RunFor(0.15s);
  EXPECT_EQ(group->Alpha(), 0);
  Step();
  EXPECT_FALSE(loading->IsLoading());
}

// A player clicks what is shown: a closed popup and the loading screen, as they fade away, let the click through to
// what they uncover.
TEST_F(OverlayTest, AClickOnWhatAFadingOverlayUncoversReachesIt) {
  const Ref<SceneObject> field = Instantiate(LoadTemplate("tests/controls"))->FindDescendant("mm");
  Step();
  const Vec2 point = CenterOf(field);
  const auto clickFocuses = [&] {
    // The focus is cleared before each click, so that the result cannot come from an earlier one.
    Focus::Select(nullptr);
    ClickAt(point);
    // The click may select a part inside the field, so anything within it counts as a hit.
    return Focus::Selected() && Focus::Selected()->IsWithin(field);
  };

  Popups()->ShowPopup(POPUP_TYPE::PopupBaseOK);
  // Lets the popup come up fully, so that the click below tests a settled popup and not one still
  // appearing.
  RunFor(1s);
  EXPECT_FALSE(clickFocuses()) << "the popup let a click through";
  Press(Key::Escape);  // the back key, as the game takes it
  Popups()->ClosePopup();
  EXPECT_TRUE(clickFocuses()) << "the closed popup took the click";
  // Lets the closed popup fade out, so that it plays no part in the loading screen's half.
  RunFor(1s);

  const Ref<UILoading> loading = UILoading::Instance();
  const auto host = Make<Component>();
  host->Start(loading->BeforeStartLoading());
  RunFor(1.3s);
  loading->StartLoading();
  EXPECT_FALSE(clickFocuses()) << "the loading screen let a click through";
  host->Start(loading->AfterEndLoading());
  Step();
  // Makes sure that the screen is still fading, as a click after it had gone would prove nothing.
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_TRUE(clickFocuses()) << "the fading loading screen took the click";
}

}  // namespace
}  // namespace quellin
