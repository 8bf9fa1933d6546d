#include "engine/animation/tween.h"
#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/dropdown.h"
#include "tests/support/data_test.h"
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
#include "ui/keys/input_handler.h"
#include "ui/keys/ui_command.h"

namespace quellin {
namespace {

using testing::ElementsAre;

class WordBanner final : public BannerScroll<std::string> {};

class WordPage final : public ScrollBannerItem<std::string> {
  void UpdateBanner() override { GetComponentInChildren<Text>()->SetText(m_currentData); }
};

REGISTER_COMPONENT(WordBanner);
REGISTER_COMPONENT(WordPage);

class SharedControlsTest : public DataTest, public Driver {
 protected:
  template <class T>
  Ref<T> The() {
    return root->GetComponentInChildren<T>(Inactive::Include);
  }

  // Binds the three kinds of key that a popup or a cover treats apart: Up holds a step that moves `position` on at
  // each repeat, Space plays (`calls`), and `openKey` asks `screens` to open a screen.
  static void BindStepSpinAndOpen(const Ref<InputHandler>& keys, int& position, int& calls, IUIManagerReceiver* screens,
                                  Key openKey, EVENT_KIND openEvent) {
    auto step = std::make_unique<UIFocusCommand>(
        FocusType::Next, [&position] { return FocusInfo{position, 0, 50}; },
        [&position](int index) { return SuccessIf(position = index); });
    keys->InitEvent(EVENT_KIND::BET_ADJUST_UP,
                    std::make_unique<HoldKeyCommand>(keys, HoldCommandIntervalSO{{0.5f, 0.1f}}, std::move(step)));
    keys->InitEvent(EVENT_KIND::SPIN, std::make_unique<ActionCommand>([&calls] { return SuccessIf(++calls); }));
    keys->InitEvent(openEvent, std::make_unique<UICommand>(screens, 1));
    keys->Bind(Key::Up, EVENT_KIND::BET_ADJUST_UP);
    keys->Bind(Key::Space, EVENT_KIND::SPIN);
    keys->Bind(openKey, openEvent);
  }

  Vec2 CenterOf(std::string_view name) {
    return Pointer::ScreenRect(*root->FindDescendant(name)->Rectangle()).Center();
  }

  void HoldDown(std::string_view name) {
    Step();
    Input::Post(Device::PointerChange{CenterOf(name), true});
  }
  void LetGo() {
    Input::Post(Device::PointerChange{Input::PointerPosition(), false});
    Step();
  }
  void SetKey(Key key, bool down) {
    Input::Post(Device::KeyChange{key, down});
    Step();
  }

  Ref<SceneObject> root = Instantiate(LoadTemplate("tests/controls"));
};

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
  picker->SetActive(false);
  picker->SetActive(true);
  RunFor(1s);
  LetGo();
  Click("Minus");
  EXPECT_EQ(picker->GetValue(), 15);
  for (const auto& [typed, value] : {std::pair("120", 99), {"-3", 1}, {"abc", 1}}) {
    picker->SetValue(std::string(typed));
    EXPECT_EQ(picker->GetValue(), value) << typed;
  }
}

TEST_F(SharedControlsTest, ALateFirstTickCountsAsOneSecondInEveryRun) {
  const Ref<UI_Timer> timer = The<UI_Timer>();
  timer->Init();
  timer->StartTimer(TimeSpan::FromSeconds(3601));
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

// A tap on a space inside a link is still the link's.
TEST_F(SharedControlsTest, ATapFindsItsCharacterInTheParagraphWithItsTags) {
  const std::string paragraph = "Read <b>the</b> <popup=ShowTerms02>terms of use</popup>.";
  const Ref<TermsClickableText> terms = The<TermsClickableText>();
  terms->InitText(paragraph);
  const Ref<Text> text = terms->GetComponent<Text>();
  ASSERT_EQ(text->ShownText(), "Read the terms of use.");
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
  EXPECT_EQ(text->GetText().size(), 18 * std::strlen("●"));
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
    const Vec2 start = CenterOf(field);
    HoldDown(field);
    for (int step = 1; step <= 10; ++step) {
      Step();
      Input::Post(Device::PointerMove{start - Vec2(0, step * 10)});
    }
    LetGo();
    RunFor(1s);
    const bool onForm = std::string_view(field) == "FormField";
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
  group->Select(5);
  group->Select(0);
  Click("Option1");
  Click("Option1");
  EXPECT_THAT(reported, ElementsAre(10, 20, 20));
  EXPECT_FALSE(group->Object()->Find("Option0/Select")->IsActive());
}

TEST_F(SharedControlsTest, ABannerTurnsByItselfAndByDragAndSurvivesAShorterList) {
  const Ref<WordBanner> banner = The<WordBanner>();
  const auto shown = [&] {
    std::vector<std::string> words;
    for (const Ref<Text> text : banner->GetComponentsInChildren<Text>()) words.push_back(text->GetText());
    return words;
  };
  // The markers stand 30 apart from x = 30; the highlight sits on the page's.
  const auto marked = [&] {
    return (banner->Object()->Find("Dots/Here")->Rectangle()->AnchoredPosition().x - 30) / 30;
  };
  banner->UpdateBannerItem({"a", "b", "c", "d"});
  RunFor(5.6s);
  EXPECT_THAT(shown(), ElementsAre("c"));
  EXPECT_EQ(marked(), 2);
  HoldDown("Banner");
  for (int step = 1; step <= 10; ++step) {
    Step();
    Input::Post(Device::PointerMove{CenterOf("Banner") + Vec2(step * 12, 0)});
  }
  LetGo();
  RunFor(0.5s);
  EXPECT_THAT(shown(), ElementsAre("b"));
  EXPECT_EQ(marked(), 1);
  // The drag held the paging, which goes on once it is let go.
  RunFor(2.6s);
  EXPECT_THAT(shown(), ElementsAre("c"));
  EXPECT_EQ(marked(), 2);
  banner->UpdateBannerItem({"x"});
  RunFor(3s);
  EXPECT_THAT(shown(), ElementsAre("x"));
}

// A strip that runs from right to left turns the other way under the same drag, stands still without automatic
// paging, and goes round from the first page to the last.
TEST_F(SharedControlsTest, ABannerFromRightToLeftTurnsTheOtherWayAndGoesRound) {
  const Ref<WordBanner> banner = root->FindDescendant("BannerBack")->GetComponent<WordBanner>();
  const auto shown = [&] {
    std::vector<std::string> words;
    for (const Ref<Text> text : banner->GetComponentsInChildren<Text>()) words.push_back(text->GetText());
    return words;
  };
  const auto drag = [&](float by) {
    HoldDown("BannerBack");
    for (int step = 1; step <= 10; ++step) {
      Step();
      Input::Post(Device::PointerMove{CenterOf("BannerBack") + Vec2(step * by, 0)});
    }
    LetGo();
    RunFor(0.5s);
  };
  std::vector<float> places;
  for (const Ref<WordPage> view : banner->GetComponentsInChildren<WordPage>(Inactive::Include)) {
    if (view->Object()->Name() != "Page") places.push_back(view->Rectangle()->AnchoredPosition().x);
  }
  EXPECT_THAT(places, ElementsAre(400, 0, -400));
  banner->UpdateBannerItem({"a", "b", "c", "d"});
  banner->MoveBeforePage();
  RunFor(3s);
  EXPECT_THAT(shown(), ElementsAre("d"));
  EXPECT_EQ(banner->CurrentIndex(), 3);
  drag(12);  // let go at the strip's start: onward, from the last page to the first
  EXPECT_THAT(shown(), ElementsAre("a"));
  drag(-12);
  EXPECT_THAT(shown(), ElementsAre("d"));
}

// A scene change kills every tween, also a page turn under way; a drag stops the views where it finds them.
TEST_F(SharedControlsTest, ABannerViewCutShortLandsOnItsSlotUnlessADragStoppedIt) {
  const Ref<WordBanner> banner = The<WordBanner>();
  const auto views = [&] {
    std::vector<Ref<WordPage>> copies;
    for (const Ref<WordPage> page : banner->GetComponentsInChildren<WordPage>(Inactive::Include)) {
      if (page->Object()->Name() != "Page") copies.push_back(page);
    }
    return copies;
  };
  const auto places = [&] {
    std::vector<float> x;
    for (const Ref<WordPage> view : views()) x.push_back(view->Rectangle()->AnchoredPosition().x);
    return x;
  };
  const auto shown = [&] { return std::ranges::count_if(views(), [](const auto& view) { return view->IsActive(); }); };
  banner->UpdateBannerItem({"a", "b", "c", "d"});
  ASSERT_THAT(places(), ElementsAre(-400, 0, 400));

  banner->MoveNextPage();
  RunFor(0.2s);
  Tweens::KillAll();
  EXPECT_THAT(places(), ElementsAre(400, -400, 0));

  banner->MoveNextPage();
  RunFor(0.2s);
  HoldDown("Banner");
  for (int step = 1; step <= 3; ++step) {
    Step();
    Input::Post(Device::PointerMove{CenterOf("Banner") - Vec2(step * 4, 0)});
  }
  Step();
  const std::vector<float> dragged = places();
  EXPECT_GT(dragged[0], 0);
  EXPECT_LT(dragged[0], 400);
  EXPECT_EQ(shown(), 3);
  // Let go between two pages: only the centre stays in sight, and all three go back to their slots.
  LetGo();
  EXPECT_EQ(shown(), 1);
  RunFor(0.2s);
  EXPECT_THAT(places(), ElementsAre(0, 400, -400));

  // Sent to another slot's place, a view keeps its own slot.
  views()[1]->MoveRight(0.1f);
  RunFor(0.2s);
  EXPECT_EQ(places()[1], -400);
  EXPECT_FALSE(views()[1]->IsActive());
}

TEST_F(SharedControlsTest, ADayThatTheChosenYearLacksIsNeverGiven) {
  Engine::Get().Step(std::chrono::days(730));  // March 2028, a leap year
  const Ref<SearchDateInputGroup> date = The<SearchDateInputGroup>();
  date->SetActive(true);
  const auto choose = [&](const char* name, int index) {
    date->Object()->Find(name)->GetComponent<Dropdown>()->SetValue(index);
  };
  choose("Month", 1);
  choose("Day", 28);
  EXPECT_EQ(date->GetTime(), DateTime(2028, 2, 29));
  choose("Year", 0);
  EXPECT_EQ(date->GetTime(), DateTime(2027, 2, 28));
}

TEST_F(SharedControlsTest, AShorterNumberLeavesNoOldDigitsAndTheTimeChipHidesItself) {
  const Ref<AnimationImageText> number = The<AnimationImageText>();
  number->OnUpdateText("1,000");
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
  EXPECT_NEAR(button.shown, 0.5, 0.01);
  EXPECT_NEAR(ann.shown, 0.2, 0.01);
  EXPECT_GT(bob.shown, 1);
  service->StopCoolTime(Emotion);
  Step();
  EXPECT_EQ(button.shown, 1);
}

TEST_F(SharedControlsTest, AKeysCommandsRunInOrderWhateverTheEarlierOnesDid) {
  ExpectError("broken");
  ExpectError("Key Event Failed : Key Down = F, eventType = FOLD");
  const Ref<InputHandler> keys = Make<InputHandler>();
  int calls = 0;
  keys->InitEvent(EVENT_KIND::FOLD,
                  std::make_unique<ActionCommand>([]() -> ACTION_RESULT { throw std::runtime_error("broken"); }));
  keys->InitEvent(EVENT_KIND::CALL, std::make_unique<ActionCommand>([&] { return SuccessIf(++calls); }));
  for (const EVENT_KIND kind : {EVENT_KIND::FOLD, EVENT_KIND::CALL, EVENT_KIND::CHECK, EVENT_KIND::CALL})
    keys->Bind(Key::F, kind, true);
  Press(Key::F);
  EXPECT_EQ(calls, 1);
}

TEST_F(SharedControlsTest, AKeyRunsAtMostEightEvents) {
  ExpectError("takes no event beyond 8");
  const Ref<InputHandler> keys = Make<InputHandler>();
  std::vector<EVENT_KIND> ran;
  for (int each = 0; each <= InputHandler::MAX_EVENT_CAPACITY; ++each) {
    const auto kind = static_cast<EVENT_KIND>(ToInt(EVENT_KIND::FOLD) + each);
    keys->InitEvent(kind,
                    std::make_unique<ActionCommand>([&ran, kind] { return SuccessIf((ran.push_back(kind), true)); }));
    keys->Bind(Key::F, kind, true);
  }
  Press(Key::F);
  ASSERT_EQ(std::ssize(ran), InputHandler::MAX_EVENT_CAPACITY);
  EXPECT_EQ(ran.back(), static_cast<EVENT_KIND>(ToInt(EVENT_KIND::FOLD) + 7));
}

TEST_F(SharedControlsTest, AHeldKeyRepeatsUntilAFieldTakesTheKeyboard) {
  const Ref<InputHandler> keys = Make<InputHandler>();
  int position = 0;
  auto step = std::make_unique<UIFocusCommand>(
      FocusType::Next, [&] { return FocusInfo{position, 0, 50}; },
      [&](int index) { return SuccessIf(position = index); });
  keys->InitEvent(EVENT_KIND::BET_ADJUST_UP,
                  std::make_unique<HoldKeyCommand>(keys, HoldCommandIntervalSO{{0.5f, 0.1f}}, std::move(step)));
  keys->Bind(Key::Up, EVENT_KIND::BET_ADJUST_UP);
  SetKey(Key::Up, true);
  RunFor(0.75s);
  EXPECT_EQ(position, 4);
  The<CustomInputField>()->Select();
  SetKey(Key::Up, false);
  RunFor(2s);
  EXPECT_EQ(position, 4);
}

// A slow frame takes in several keys at once, and they act in the order they were pressed: Up then Return at an
// open list moves the mark and takes the new entry, Return then Up takes the old one and the list is shut for Up. Each
// press counts, also that of a step repeated while held, as a table's bet step is.
TEST_F(SharedControlsTest, KeysPressedWithinOneFrameActInTheOrderPressed) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held step" : "plain step");
    const Ref<InputHandler> keys = Make<InputHandler>();
    int position = 0, taken = -1;
    const auto isOpen = [&taken] { return taken < 0; };
    std::unique_ptr<KeyCommand> step = std::make_unique<UIFocusCommand>(
        FocusType::Next, [&] { return FocusInfo{position, 0, 5}; },
        [&](int index) { return SuccessIf(position = index); }, isOpen);
    if (held) step = std::make_unique<HoldKeyCommand>(keys, HoldCommandIntervalSO{{0.5f}}, std::move(step));
    keys->InitEvent(EVENT_KIND::ROLLERUI_NEXT, std::move(step));
    keys->InitEvent(EVENT_KIND::ROLLERUI_SELECT,
                    std::make_unique<UISelectCommand>(
                        [&] { return position; }, [&](int index) { return SuccessIf((taken = index) >= 0); }, isOpen));
    keys->Bind(Key::Up, EVENT_KIND::ROLLERUI_NEXT);
    keys->Bind(Key::Return, EVENT_KIND::ROLLERUI_SELECT);
    const auto takenAfter = [&](std::initializer_list<Key> pressed) {
      position = 0;
      taken = -1;
      PressWithinAFrame(pressed);
      return std::pair(taken, position);
    };
    EXPECT_EQ(takenAfter({Key::Up, Key::Return}), std::pair(1, 1));
    EXPECT_EQ(takenAfter({Key::Return, Key::Up}), std::pair(0, 0));
    EXPECT_EQ(takenAfter({Key::Up, Key::Up, Key::Return}), std::pair(2, 2));
    RunFor(1s);
    EXPECT_EQ(position, 2) << "a step let go within its frame goes on repeating";
    keys->Object()->Destroy();
  }
}

// Counts the screens that it is asked to open; none is ever shown.
class CountingScreens final : public Tracked, public IUIManagerReceiver {
 public:
  explicit CountingScreens(int& opened) : m_opened(opened) {}
  void Open(int) override { ++m_opened; }
  void Close() override {}
  int GetCurId() const override { return -1; }

 private:
  int& m_opened;
};

TEST_F(SharedControlsTest, BehindAPopupAHeldKeyLetsGoAndOnlyTheKeysThatOpenThingsAnswer) {
  const Ref<InputHandler> keys = Make<InputHandler>();
  bool popup = false;
  keys->SetPopupShown({keys, [&] { return popup; }});
  int position = 0, calls = 0, opened = 0;
  CountingScreens screens(opened);
  BindStepSpinAndOpen(keys, position, calls, &screens, Key::T, EVENT_KIND::TICKET);
  SetKey(Key::Up, true);
  RunFor(0.75s);
  EXPECT_EQ(position, 4);
  popup = true;
  RunFor(2s);
  EXPECT_EQ(position, 4) << "went on repeating under the popup";
  SetKey(Key::Up, false);
  Press(Key::Space);
  Press(Key::T);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(opened, 1);
  popup = false;
  Step();
  Press(Key::Space);
  EXPECT_EQ(calls, 1);
}

TEST_F(SharedControlsTest, UnderACoveringScreenEveryKeyWaitsAndAHeldOneLetsGo) {
  const Ref<InputHandler> keys = Make<InputHandler>();
  bool covered = false;
  keys->SetCovered({keys, [&] { return covered; }});
  int position = 0, calls = 0, opened = 0;
  CountingScreens screens(opened);
  BindStepSpinAndOpen(keys, position, calls, &screens, Key::C, EVENT_KIND::CHAT);
  SetKey(Key::Up, true);
  RunFor(0.75s);
  EXPECT_EQ(position, 4);
  covered = true;
  RunFor(2s);
  EXPECT_EQ(position, 4) << "went on repeating under the screen";
  SetKey(Key::Up, false);
  Press(Key::Space);
  Press(Key::C);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(opened, 0) << "a key that opens things answered under the screen";
  covered = false;
  Step();
  Press(Key::C);
  Press(Key::Space);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quellin
