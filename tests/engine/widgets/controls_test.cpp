/*
 * Builds buttons, toggles, sliders and dropdowns from the kit's templates, works them with
 * simulated clicks and keys, and checks how they look and what they report. Where events matter,
 * Note logs them and Notes returns and empties the log, so one expected string fixes values,
 * number and order at once. The first test instead runs in child processes that answer through
 * their exit codes, and the last one checks the waiting helper itself, whose failure it has to
 * catch.
 */
#include "tests/engine/widgets/controls_test.h"

#include <filesystem>

#include <gtest/gtest-spi.h>

#include "engine/input/focus.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "tests/support/canvas_test.h"
#include "tests/support/driver.h"

namespace quellin {
namespace {

// A screen readied behind the loading screen has the program made that its buttons take once they are disabled and
// grey, and only then: a button turned off later compiles nothing in the frames that show it. In a process of its own,
// which has made no program yet.
TEST_F(ControlsTest, AScreenIsReadiedWithTheGreyProgramOfItsButtonsOnly) {
  // The threadsafe style runs the test program anew for the child; a plain fork would inherit the
  // programs this process has already made, and the counts could come out too low.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiled = [&](bool greys) {
    Screen::SetShowsFrames(true);
    const auto tile = Kit<Button>("tile", {{10, 10}, {150, 60}});
    if (!greys) tile->Object()->SetActive(false);
    Add<Image>({{170, 10}, {20, 20}});
    RenderTexture::ReadyCopies();  // which every ready step makes, whatever it shows
    const int before = gpu::Stats().programsCompiled;
    ReadyToDraw();
    const int readied = gpu::Stats().programsCompiled - before;
    Draw();
    tile->SetInteractable(false);
    RunFor(1s);
    Draw();
    const Color middle = At(85, 40);
    if (greys && !(std::abs(middle.r - middle.g) < 0.02f && std::abs(middle.g - middle.b) < 0.02f)) std::exit(100);
    // The exit code carries both counts: units are the programs made by ReadyToDraw, tens those
    // made later. Two readied and none later gives 2; one late would give 12. The cap of 99 keeps
    // 100 for a button whose middle is not grey.
    std::exit(std::min(10 * (gpu::Stats().programsCompiled - before - readied) + readied, 99));
  };
  EXPECT_EXIT(compiled(true), testing::ExitedWithCode(2), "") << "2 readied: the button's call and its grey one";
  EXPECT_EXIT(compiled(false), testing::ExitedWithCode(1), "") << "1 readied: the image's call";
}

TEST_F(ControlsTest, AButtonIsUsableOnlyWithoutLocksAndKeepsItsOwnSetting) {
  const auto button = Kit<Button>("primary_button");
  Note(Selectable::SoundWanted(), "sound");
  {
    // The second lock is dropped at the end of its own statement while this one lasts to the
    // closing brace, so the click falls where one of two locks is left.
    const auto outer = button->Lock();
    (void)button->Lock();
    ClickAt(CenterOf(button));
    EXPECT_EQ(Notes(), "");
    // Set under the lock, this must still hold once the lock is gone: unlocking does not turn the
    // button on.
    button->SetInteractable(false);
  }
  EXPECT_FALSE(button->IsUsable());
  button->SetInteractable(true);
  Click(button);
  EXPECT_EQ(Notes(), "sound click");
  EXPECT_EQ(button->Object()->LocalScale(), Vec3(1));

  // Released at the end of the test, when its button is already destroyed.
  const auto outlivesButton = button->Lock();
  button->Object()->DestroyNow();
}

TEST_F(ControlsTest, AButtonFadesToItsDisabledLookInATenthOfASecondOfRealTime) {
  const auto button = Kit<Button>("primary_button");
  const Color from = button->TargetGraphic()->Tint(), to = button->Colors().disabled;
  // Scaled time stands still, so a fade counted in it would never move.
  Time::SetScale(0);
  button->SetInteractable(false);
  Engine::Get().Step(0.05s);
  const Color halfway = button->TargetGraphic()->Tint();
  EXPECT_NEAR(halfway.a, (from.a + to.a) / 2, 0.01f);
  Engine::Get().Step(0.05s);
  EXPECT_EQ(button->TargetGraphic()->Tint(), to);
}

TEST_F(ControlsTest, KeysWorkAButtonOnlyAfterTabAndWhileItIsUncovered) {
  const auto button = Kit<Button>("primary_button");
  int clicks = 0;
  button->Clicked.Add(this, [&] { ++clicks; });
  Click(button);
  // A click alone does not hand the button to the keyboard, so Space leaves the count at 1.
  Press(Key::Space);
  EXPECT_EQ(clicks, 1);
  Press(Key::Tab);
  EXPECT_TRUE(IsShown("FocusRing"));
  Press(Key::Space);
  EXPECT_EQ(clicks, 2);
  Add<Image>({{0, 0}, {1280, 720}});
  Press(Key::Return);
  EXPECT_EQ(clicks, 2);
}

// Such as the buttons of a drawer slid away: they are out of the player's sight.
TEST_F(ControlsTest, TabPassesOverAControlOffTheScreen) {
  const auto shown = Kit<Button>("primary_button");
  Kit<Button>("primary_button", {{2200, 400}, {400, 72}});
  // One press could not show that Tab, moving on from the only button in sight, comes back to it.
  for (int press = 0; press < 3; ++press) {
    Press(Key::Tab);
    EXPECT_EQ(Focus::Selected(), shown->Object()) << press;
  }
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
  Note(m_canvas->Object()->AddComponent<ToggleGroup>()->Chosen, "chosen");
  const auto first = Kit<Toggle>("radio"), second = Kit<Toggle>("radio", {{100, 200}, {400, 72}});
  Note(first->ValueChanged, "first");
  Note(second->ValueChanged, "second");
  first->SetOnSilently(true);
  Click(second);
  Click(second);
  second->SetOn(true);
  // The first goes off before the second comes on, and the group reports last, with the second's
  // index. Clicking or setting on a toggle that is already on adds nothing.
  EXPECT_EQ(Notes(), "first false, second true, chosen 1");
}

// As when the screen it is on is taken down around it: the knob can go first, and the slide ends with it.
TEST_F(ControlsTest, ASwitchWhoseKnobIsGoneMidSlideStillSwitches) {
  const auto toggle = Kit<Toggle>("switch");
  Note(toggle->ValueChanged, "switch");
  toggle->SetOn(true);
  toggle->Object()->Find("Knob")->DestroyNow();
  Engine::Get().Step(0.05s);
  Click(toggle);
  Engine::Get().Step(0.2s);
  EXPECT_EQ(Notes(), "switch true, switch false");
}

TEST_F(ControlsTest, ASliderClampsRoundsAndNotifiesOnlyOfChanges) {
  const auto slider = Kit<Slider>("slider");
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  Note(slider->ValueChanged, "value");
  // 3.2 and 2.9 both round to 3, so only the first is told; 99 is cut to 10. Narrowing the range
  // cuts 10 to 8, which is told, and the click at the middle of 0 to 8 gives 4.
  for (const float value : {3.2f, 2.9f, 99.f}) slider->SetValue(value);
  slider->SetRange(0, 8);
  slider->SetValueSilently(1);
  Click(slider);
  EXPECT_EQ(Notes(), "value 3, value 10, value 8, value 4");
}

TEST_F(ControlsTest, ADropdownOpensAtItsChoiceWhereThereIsRoom) {
  const auto dropdown = Kit<Dropdown>("dropdown", {{100, 20}, {400, 72}});
  for (int day = 1; day <= 31; ++day) dropdown->AddOption({.text = std::to_string(day)});
  dropdown->SetValueSilently(24);
  Note(dropdown->ValueChanged, "value");
  Click(dropdown);
  EXPECT_TRUE(IsShown("Option24") && !IsShown("Option0"));
  // The dropdown stands from 20 to 92 in height, with little room beneath, so its list opens above
  // it.
  EXPECT_GT(CenterOf("Option24").y, 92);
  ClickAt({1000, 600});
  EXPECT_FALSE(dropdown->IsOpen());
  Click(dropdown);
  Click(Words("3"));
  EXPECT_EQ(Notes(), "value 2");
}

// Its list shown all the same, by a caller that makes the popup visible, keys over it change nothing.
TEST_F(ControlsTest, ADropdownWithoutOptionsStaysShutAndIgnoresKeys) {
  const auto dropdown = Kit<Dropdown>("dropdown");
  Note(dropdown->ValueChanged, "value");
  Click(dropdown);
  EXPECT_FALSE(dropdown->IsOpen());
  dropdown->Object()->FindDescendant("Popup")->SetActive(true);
  for (const Key key : {Key::Down, Key::Up, Key::Return}) Press(key);
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(Notes(), "");
}

TEST_F(ControlsTest, AWaitThatRunsOutTellsWhatIsShownAndLeavesAPicture) {
  const auto button = Kit<Button>("primary_button");
  Add<Text>({{0, 600}, {400, 72}})->SetText("Balance 970");
  const double start = Time::Now();
  testing::TestPartResultArray failures;
  {
    // Catches the failure that WaitFor records, which would otherwise fail this test. The block
    // ends before the checks below, so that theirs count.
    const testing::ScopedFakeTestPartResultReporter reporter(&failures);
    EXPECT_THROW(WaitFor(Words("Bought"), 2s), std::runtime_error);
  }
  EXPECT_NEAR(Time::Now() - start, 2, 0.05);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_THAT(failures.GetTestPartResult(0).message(),
              testing::AllOf(testing::HasSubstr("waited 2 s for"), testing::HasSubstr("On screen: Balance 970"),
                             testing::HasSubstr("Clickable:\n  " + button->Object()->Path())));
  EXPECT_TRUE(std::filesystem::exists("build/shots/AWaitThatRunsOutTellsWhatIsShownAndLeavesAPicture/01-failed.png"));
}

}  // namespace
}  // namespace quellin
