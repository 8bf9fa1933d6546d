/*
 * Checks a two-state switch and a bet-choice box, both built from templates. The switch tests
 * change the state either through the toggle, which tells its listeners, or through the control
 * without notifying, and then read the knob's place and the caption colours. Since the knob itself
 * follows by a listener, what is removed from the control decides whether it still moves.
 */
#include "ui/controls/buttons.h"

#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/toggle.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class SwitchToggleTest : public EngineTest {
 protected:
  float KnobX() const { return switchObject->FindDescendant("Knob")->Rectangle()->AnchoredPosition().x; }
  Color Caption(std::string_view name) const {
    return switchObject->FindDescendant(name)->GetComponent<Text>()->GetColor();
  }

  // The members below are initialised in the order they stand, and the next two and the listener
  // need this object, so it has to come first.
  Ref<SceneObject> switchObject = Instantiate(LoadTemplate("tests/ui/switch"));
  Ref<SwitchToggle> control = switchObject->GetComponent<SwitchToggle>();
  Ref<Toggle> toggle = switchObject->GetComponent<Toggle>();
  std::vector<bool> heard;
  Callback<void(bool)> listener{switchObject, [this](bool on) { heard.push_back(on); }};
};

// Off rests the knob where it was laid out and lights the off caption; on mirrors it across the middle.
TEST_F(SwitchToggleTest, TheKnobSlidesToTheSideOfTheStateAndTheCaptionsFollow) {
  Step();
  EXPECT_FALSE(control->isOn());
  EXPECT_EQ(KnobX(), 30);
  EXPECT_EQ(Caption("Off"), kWhite);
  EXPECT_EQ(Caption("On"), Color::FromRgb(0x3C3C3C));

  control->AddListener(listener);
  toggle->SetOn(true);
  EXPECT_EQ(heard, std::vector<bool>{true});
  // At 0.1 s the knob is still short of -30 and the captions are unchanged. By 0.5 s in all both
  // have finished.
  RunFor(0.1s);
  EXPECT_GT(KnobX(), -30);
  EXPECT_EQ(Caption("On"), Color::FromRgb(0x3C3C3C)) << "the captions change a moment after the switch";
  RunFor(0.4s);
  EXPECT_EQ(KnobX(), -30);
  EXPECT_EQ(Caption("On"), kWhite);
  EXPECT_EQ(Caption("Off"), Color::FromRgb(0x3C3C3C));
}

TEST_F(SwitchToggleTest, SetWithoutNotifyingTheKnobJumpsAndNoListenerHears) {
  Step();
  control->AddListener(listener);
  control->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(control->isOn());
  EXPECT_EQ(KnobX(), -30);
  EXPECT_EQ(Caption("On"), kWhite);
  EXPECT_TRUE(heard.empty());

  control->RemoveListener(listener);
  // Only the test's listener is gone, so the list stays empty while the knob still slides back to
  // 30.
  toggle->SetOn(false);
  EXPECT_TRUE(heard.empty());
  RunFor(0.5s);
  EXPECT_EQ(KnobX(), 30) << "the switch's own listener stays";
}

// A screen that must hear back from the server before the switch moves takes every listener off, the knob's too.
TEST_F(SwitchToggleTest, RemovingAllListenersLeavesTheKnobStillUntilItIsSetAgain) {
  Step();
  control->AddListener(listener);
  control->RemoveAllListeners();
  toggle->SetOn(true);
  RunFor(0.5s);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(KnobX(), 30);

  // The knob's own listener is still missing here, so the toggle reaches just this one. Setting
  // the control directly moves the knob without any listener, which is why it lands on -30 at the
  // end.
  control->AddListener(listener);
  toggle->SetOn(false);
  EXPECT_EQ(heard, std::vector<bool>{false});
  control->SetIsOnWithoutNotify(true);
  EXPECT_EQ(KnobX(), -30);
}

using BetCustomBoxItemTest = EngineTest;

// A bet-choice box shows itself with its label and mark as set, and a click hands back the index it was given.
TEST_F(BetCustomBoxItemTest, ABetChoiceBoxShowsWhatItWasGivenAndAnswersWithItsIndex) {
  const Ref<SceneObject> object = Instantiate(LoadTemplate("tests/ui/bet_box"));
  const Ref<BetCustomBoxItem> box = object->GetComponent<BetCustomBoxItem>();
  const Ref<SceneObject> mark = object->FindDescendant("Mark");
  std::vector<int> clicked;
  box->InitButton("x2", 3, {object, [&clicked](int index) { clicked.push_back(index); }}, true);
  EXPECT_TRUE(object->IsActive());
  EXPECT_EQ(object->FindDescendant("Label")->GetComponent<Text>()->GetText(), "x2");
  EXPECT_TRUE(box->IsSelected());
  EXPECT_TRUE(mark->IsActive());
  box->OnClickButton();
  EXPECT_EQ(clicked, std::vector<int>{3});

  box->ActiveSelected(false);
  EXPECT_FALSE(box->IsSelected());
  EXPECT_FALSE(mark->IsActive());
  // A second setup replaces the click action instead of adding to it. The new action turns index 0
  // into 10, so the list reads 3, 10; had the first action stayed as well, a 0 would be in it too.
  box->InitButton("Pot", 0, {object, [&clicked](int index) { clicked.push_back(index + 10); }}, false);
  box->OnClickButton();
  EXPECT_EQ(clicked, (std::vector<int>{3, 10}));
  EXPECT_FALSE(mark->IsActive());
}

}  // namespace
}  // namespace quellin
