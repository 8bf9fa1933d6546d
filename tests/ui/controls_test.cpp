/*
 * Drives shared controls through a scene, mostly as a user would: a test looks up a control with
 * The, sends clicks, keys or pointer moves, lets engine time pass, and then reads the value or
 * text that results. Time matters throughout, since held buttons, timers, scrolling and cool-downs
 * move on only while the engine steps. Tests that expect an error announce it before the call that
 * raises it.
 */
#include "tests/ui/controls_test.h"

#include "engine/animation/tween.h"
#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/dropdown.h"
#include "tests/support/driver.h"
#include "ui/controls/banner_scroll.h"
#include "ui/controls/buttons.h"
#include "ui/controls/cool_down_ui.h"
#include "ui/controls/focus_sequencer.h"
#include "ui/controls/inputs.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/texts.h"
#include "ui/controls/ui_timer.h"
#include "ui/effects/animation_image_text.h"
#include "ui/effects/animation_one_executer.h"

namespace quellin {
namespace {

using testing::ElementsAre;

TEST_F(SharedControlsTest, APickerRepeatsWhileHeldAlsoAfterBeingHiddenAndClampsWhatIsTyped) {
  const Ref<UI_NumberPicker> picker = The<UI_NumberPicker>();
  picker->Init();
  picker->SetMaxValue(99);
  picker->SetMinValue(1);
  HoldDown("Plus");
  RunFor(1s);
  EXPECT_EQ(picker->GetValue(), 1 + 5);
  RunFor(1s);
  EXPECT_EQ(picker->GetValue(), 1 + 5 + 10);
  // Hiding the picker ends the repeat even though the pointer is still down: the value stays at 16
  // through the next second, and the one click on Minus makes it 15.
  picker->SetActive(false);
  picker->SetActive(true);
  RunFor(1s);
  LetGo();
  Click("Minus");
  EXPECT_EQ(picker->GetValue(), 15);
  // A number outside the range goes to the nearer limit, 120 to 99 and -3 to 1. The text that is
  // no number also ends at 1, which is both the minimum and the value left by the entry before it.
  for (const auto& [typed, value] : {std::pair("120", 99), {"-3", 1}, {"abc", 1}}) {
    picker->SetValue(std::string(typed));
    EXPECT_EQ(picker->GetValue(), value) << typed;
  }
}

// Closed, the picker's buttons no longer step it; a value set on it still holds.
TEST_F(SharedControlsTest, AClosedPickerNoLongerAnswersItsButtons) {
  const Ref<UI_NumberPicker> picker = The<UI_NumberPicker>();
  picker->Init();
  picker->SetMaxValue(99);
  picker->SetMinValue(1);
  picker->SetValue(10);
  Click("Plus");
  EXPECT_EQ(picker->GetValue(), 11);
  picker->Close();
  Click("Plus");
  Click("Minus");
  EXPECT_EQ(picker->GetValue(), 11);
  picker->SetValue(std::string("40"));
  EXPECT_EQ(picker->GetValue(), 40);
}

TEST_F(SharedControlsTest, ALateFirstTickCountsAsOneSecondInEveryRun) {
  const Ref<UI_Timer> timer = The<UI_Timer>();
  timer->Init();
  timer->StartTimer(TimeSpan::FromSeconds(3601));
  // One step of 3.5 s takes a single second off: 3601 - 1 = 3600, shown as 01h 00m. Taking off
  // three would leave 3598 and show minutes below the hour. The second run starts from its own 3
  // s, and 2.1 s later one second is left.
  Engine::Get().Step(3.5s);
  EXPECT_EQ(TextOf("Timer/Text"), "01h 00m");
  timer->StartTimer(TimeSpan::FromSeconds(3));
  RunFor(2.1s);
  EXPECT_EQ(TextOf("Timer/Text"), "00m 01s");
  RunFor(1s);
  EXPECT_FALSE(timer->IsPlaying());
}

TEST_F(SharedControlsTest, TabWrapsAndACompleteMonthMovesOnAndTheWrongCaseIsRefused) {
  const auto focused = [] { return Focus::Selected() ? Focus::Selected()->Name() : ""; };
  Click("mm");
  // A single 1 could still become 10, 11 or 12, so the focus waits for the second digit. In Code
  // the small a is dropped and B1 remains, and Tab from there goes back round to the month.
  Type("1");
  EXPECT_EQ(focused(), "mm");
  Type("2");
  EXPECT_EQ(focused(), "Code");
  Type("aB1");
  EXPECT_EQ(The<CustomInputField>()->GetText(), "B1");
  Press(Key::Tab);
  EXPECT_EQ(focused(), "mm");

  // Put away and shown again, the form numbers its fields afresh: a complete month still moves on to the next one.
  const Ref<SceneObject> form = The<FocusSequencerComponent>()->Object();
  form->SetActive(false);
  Step();
  form->SetActive(true);
  Step();
  Click("mm");
  // Selecting everything first lets 11 replace the 12 that was typed before the form was hidden.
  Press(Key::A, Key::LeftControl);
  Type("11");
  EXPECT_EQ(focused(), "Code");
}

// The field's own rule shows the placeholder whenever it is empty; this one also goes while the field is edited.
TEST_F(SharedControlsTest, APlaceholderGoesWhileItsEmptyFieldIsEdited) {
  EXPECT_TRUE(IsShown("Note/Placeholder"));
  Click("Note");
  Step();
  EXPECT_FALSE(IsShown("Note/Placeholder"));
  Click("Code");
  Step();
  EXPECT_TRUE(IsShown("Note/Placeholder")) << "back once another field takes the keyboard";
}

TEST_F(SharedControlsTest, OnlyTheLinkedWordsOfAParagraphAnswer) {
  std::vector<int> opened;
  TextLinkEventHandler::Instance()->AddLinkTag(LinkTag::ShowTerms02, {this, [&] { opened.push_back(2); }});
  // The tag is already taken, so this second action is not kept: the tap on the terms adds 2 and
  // never 0. The other link names a tag that was not registered, so its tap adds nothing.
  TextLinkEventHandler::Instance()->AddLinkTag(LinkTag::ShowTerms02, {this, [&] { opened.push_back(0); }});
  Step();
  The<TermsClickableText>()->InitText(
      "Read <b>the</b> <popup=Nothing>rules</popup> and <popup=ShowTerms02>terms of use</popup>.");
  EXPECT_EQ(TextOf("Terms"), "Read the rules and terms of use.");
  for (const char* strip : {"Strip0", "Strip1"}) {
    Input::Post(Device::PointerChange{CenterOf(strip) + Vec2(0, 8), true});
    Step();
    LetGo();
  }
  EXPECT_THAT(opened, ElementsAre(2));
}

// An action added to a tag runs after the tag's own; a tag that was never added takes none.
TEST_F(SharedControlsTest, AnAddedLinkActionRunsBesideTheTagsOwnAndOnlyForAKnownTag) {
  const Ref<TextLinkEventHandler> links = TextLinkEventHandler::Instance();
  std::vector<int> opened;
  links->AddLinkTag(LinkTag::ShowTerms01, {this, [&] { opened.push_back(1); }});
  links->AddLinkAction(LinkTag::ShowTerms01, {this, [&] { opened.push_back(2); }});
  links->AddLinkAction(LinkTag::ShowTerms02, {this, [&] { opened.push_back(3); }});
  links->InvokeLink(LinkTag::ShowTerms01);
  links->InvokeLink(LinkTag::ShowTerms02);
  EXPECT_THAT(opened, ElementsAre(1, 2));
  links->AddLinkTag(LinkTag::ShowTerms02, {this, [&] { opened.push_back(4); }});
  links->InvokeLink(LinkTag::ShowTerms02);
  EXPECT_THAT(opened, ElementsAre(1, 2, 4)) << "the action given before the tag was not kept for it";
}

// A tap on a space inside a link is still the link's.
TEST_F(SharedControlsTest, ATapFindsItsCharacterInTheParagraphWithItsTags) {
  const std::string paragraph = "Read <b>the</b> <popup=ShowTerms02>terms of use</popup>.";
  const Ref<TermsClickableText> terms = The<TermsClickableText>();
  terms->InitText(paragraph);
  const Ref<Text> text = terms->GetComponent<Text>();
  ASSERT_EQ(text->ShownText(), "Read the terms of use.");
  // Gives the middle of one shown character, counted without tags. The expected index counts the
  // tags too: shown character 5, the t of "the", is at 8 in the paragraph because <b> takes three
  // places, and shown character 9, the t of "terms", is at 35. A point well to the right of the
  // last character gives -1.
  const auto on = [&](size_t shown) { return text->SelectionRects(shown, shown + 1).front().Center(); };
  for (const auto& [point, index] : {std::pair(on(0), paragraph.find("Read")),
                                     {on(5), paragraph.find("the<")},
                                     {on(9), paragraph.find("terms")},
                                     {on(14), paragraph.find(" of")},
                                     {on(21), paragraph.find(".")}}) {
    EXPECT_EQ(terms->GetIndexOfClick(point), static_cast<int>(index)) << point.x;
  }
  EXPECT_EQ(terms->GetIndexOfClick(on(21) + Vec2(200, 0)), -1);
}

TEST_F(SharedControlsTest, TimersShowTheirLargestUnitsEachWithItsLetter) {
  const Ref<SceneObject> units = Instantiate(LoadTemplate("ui/controls/unit_timer"), root);
  const Ref<UI_Timer_Type1> type1 = units->GetComponent<UI_Timer_Type1>();
  type1->Init();
  // With days present the three texts hold days, hours and minutes, and the 9 seconds are not
  // shown.
  type1->SetCurrentTime(TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(5) +
                        TimeSpan::FromSeconds(9));
  const auto shown = [](Ref<SceneObject> timer, std::string_view name) {
    return timer->FindDescendant(name)->GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(shown(units, "T3"), "01\n<color=#888888><size=24>D</size></color>");
  EXPECT_EQ(shown(units, "T2"), "02\n<color=#888888><size=24>H</size></color>");
  EXPECT_EQ(shown(units, "T1"), "05\n<color=#888888><size=24>M</size></color>");

  const Ref<SceneObject> line = Instantiate(LoadTemplate("ui/controls/timer"), root);
  const Ref<UI_Timer_Type2> type2 = line->GetComponent<UI_Timer_Type2>();
  type2->Init();
  // The single line has room for two units and starts at the largest one that is not zero, so 7
  // minutes and 9 seconds begin with minutes instead of an empty hour.
  for (const auto& [time, text] : {std::pair(TimeSpan::FromDays(2) + TimeSpan::FromHours(5), "02d 05h"),
                                   {TimeSpan::FromHours(3) + TimeSpan::FromMinutes(7), "03h 07m"},
                                   {TimeSpan::FromMinutes(7) + TimeSpan::FromSeconds(9), "07m 09s"}}) {
    type2->SetCurrentTime(time);
    EXPECT_EQ(shown(line, "Text"), text);
  }
}

TEST_F(SharedControlsTest, AnEmptiedSecretCannotBeRevealed) {
  const Ref<CustomText> text = Make<CustomText>();
  text->SetType(CustomText::TextType::Hidden);
  text->SetValue("abc");
  // Three letters show as 18 dots, so the dots do not give away the length. The size is in bytes,
  // hence the factor for a dot that takes more than one.
  EXPECT_EQ(text->GetText().size(), 18 * std::strlen("●"));
  // The value is emptied while still hidden, and only then is the type changed. If the hidden
  // value were kept apart from the dots and not emptied with them, abc would appear here.
  text->SetValue("");
  text->SetType(CustomText::TextType::Text);
  EXPECT_EQ(text->GetText(), "");
}

// A form in a list must scroll when the finger lands on one of its fields, and no other list may move with it.
TEST_F(SharedControlsTest, ADragThatStartsOnAFieldScrollsOnlyTheListBehindIt) {
  const auto scrolled = [&](std::string_view list) {
    return root->FindDescendant(list)->FindDescendant("Content")->Rectangle()->AnchoredPosition().y;
  };
  Step();
  for (const char* field : {"FormField", "OtherField"}) {
    const float form = scrolled("Form"), other = scrolled("Other");
    // The start is taken before the drag, because the field moves along with its list and its
    // centre would shift under the pointer.
    const Vec2 start = CenterOf(field);
    HoldDown(field);
    for (int step = 1; step <= 10; ++step) {
      Step();
      Input::Post(Device::PointerMove{start - Vec2(0, step * 10)});
    }
    LetGo();
    RunFor(1s);
    const bool onForm = std::string_view(field) == "FormField";
    // The left side is true when the list did not move, so the two sides must differ: for a field
    // of Form, Form has to have moved and Other must not have. Both positions are read afresh for
    // each field, as the first drag leaves its list scrolled.
    EXPECT_NE(scrolled("Form") == form, onForm) << field;
    EXPECT_NE(scrolled("Other") == other, !onForm) << field;
  }
}

TEST_F(SharedControlsTest, ARadioGroupReportsEveryClickAndRefusesOtherValueTypes) {
  ExpectError("[RadioButton] Invalid Value Type");
  const Ref<RadioButton> group = The<RadioButton>();
  group->Init<float>({1, 2});
  group->Init<int>({10, 20});
  std::vector<int> reported;
  group->GetRadioButton<int>()->onclick.Add(this, [&](int value) { reported.push_back(value); });
  // There are two options, so index 5 selects and reports nothing. Index 0 reports 10, and the two
  // clicks on the second option report 20 each, although the second click changes nothing.
  group->Select(5);
  group->Select(0);
  Click("Option1");
  Click("Option1");
  EXPECT_THAT(reported, ElementsAre(10, 20, 20));
  EXPECT_FALSE(group->Object()->Find("Option0/Select")->IsActive());
}

TEST_F(SharedControlsTest, ADayThatTheChosenYearLacksIsNeverGiven) {
  Engine::Get().Step(std::chrono::days(730));  // March 2028, a leap year
  const Ref<SearchDateInputGroup> date = The<SearchDateInputGroup>();
  date->SetActive(true);
  const auto choose = [&](const char* name, int index) {
    date->Object()->Find(name)->GetComponent<Dropdown>()->SetValue(index);
  };
  // The indices start at zero: month 1 is February and day 28 is the 29th. Year 0 is 2027, where
  // February has 28 days, so the chosen day falls back to the 28th.
  choose("Month", 1);
  choose("Day", 28);
  EXPECT_EQ(date->GetTime(), DateTime(2028, 2, 29));
  choose("Year", 0);
  EXPECT_EQ(date->GetTime(), DateTime(2027, 2, 28));
}

TEST_F(SharedControlsTest, AShorterNumberLeavesNoOldDigitsAndTheTimeChipHidesItself) {
  const Ref<AnimationImageText> number = The<AnimationImageText>();
  number->OnUpdateText("1,000");
  // The comma has an image of its own, which makes five for 1,000. After the shorter text just one
  // may still be found.
  EXPECT_EQ(number->GetComponentsInChildren<Image>().size(), 5u);
  number->OnUpdateText("5");
  EXPECT_EQ(number->GetComponentsInChildren<Image>().size(), 1u);

  The<TimechipAnimation>()->PlayAnimation("+30");
  RunFor(0.5s);
  EXPECT_TRUE(The<SkeletalView>()->IsActive());
  RunFor(2s);
  EXPECT_FALSE(The<SkeletalView>()->IsActive());
}

TEST_F(SharedControlsTest, ACoolDownKeepsItsFirstDurationAndRatesGoByName) {
  // One type stands in for both kinds of listener and keeps the last number it was given. It
  // starts at -1, which no running cool-down gives, and it reports completion once the value
  // reaches 1.
  struct Widget : Tracked, ICoolDown, ICoolDownRate {
    bool CoolTime(float value) override { return (shown = value) >= 1; }
    void SetCoolTimeRate(float rate) override { shown = rate; }
    float shown = -1;
  } button, ann, bob;
  const Ref<CoolDownUI> service = Make<CoolDownUI>();
  using enum CoolDownUI::CoolDownKind;
  service->AddCoolDown(Emotion, &button, 4);
  service->AddCoolDown(Emotion, &button, 8);
  service->InitCoolTimeRate(&ann, "ann");
  service->InitCoolTimeRate(&bob, "bob");
  service->CoolTime(Emotion);
  service->SetCoolTimeRate(&ann, 10, "ann");
  RunFor(2s);
  // After 2 s the button is at 2 / 4 = 0.5; with the second duration it would be 2 / 8 = 0.25. The
  // rate for ann is 2 / 10 = 0.2, while bob, for whom no rate was started, stays above 1. Stopping
  // the cool-down then brings the button to 1 on the next step, as if it had run out.
  EXPECT_NEAR(button.shown, 0.5, 0.01);
  EXPECT_NEAR(ann.shown, 0.2, 0.01);
  EXPECT_GT(bob.shown, 1);
  service->StopCoolTime(Emotion);
  Step();
  EXPECT_EQ(button.shown, 1);
}

}  // namespace
}  // namespace quellin
