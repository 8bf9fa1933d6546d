#include <filesystem>

#include <SDL.h>
#include <gtest/gtest-spi.h>

#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/input/focus.h"
#include "engine/input/window_input.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/virtual_list.h"
#include "tests/support/canvas_test.h"
#include "tests/support/driver.h"

namespace quellin {
namespace {

class ControlsTest : public CanvasTest, public Driver {
 protected:
  // A template of the kit, in an area of its own.
  template <class T>
  Ref<T> Kit(std::string name, Rect area = {{100, 400}, {400, 72}}) {
    return Instantiate(LoadTemplate("kit/" + name), AddRect(area)->Object())->GetComponent<T>();
  }

  template <class Value>
  void Note(Event<Value>& event, std::string name) {
    event.Add(this, [this, name](Value value) { m_notes.push_back(fmt::format("{} {}", name, value)); });
  }

  std::string Notes() { return Join(std::exchange(m_notes, {}), ", "); }

  std::vector<std::string> m_notes;
};

// A screen readied behind the loading screen has the program made that its buttons take once they are disabled and
// grey, and only then: a button turned off later compiles nothing in the frames that show it. In a process of its own,
// which has made no program yet.
TEST_F(ControlsTest, AScreenIsReadiedWithTheGreyProgramOfItsButtonsOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiled = [&](bool greys) {
    Screen::SetShowsFrames(true);
    const auto tile = Kit<Button>("tile", {{10, 10}, {150, 60}});
    if (!greys) tile->Object()->SetActive(false);
    Add<Image>({{170, 10}, {20, 20}});
    const int before = gpu::Stats().programsCompiled;
    ReadyToDraw();
    const int readied = gpu::Stats().programsCompiled - before;
    Draw();
    tile->SetInteractable(false);
    RunFor(1s);
    Draw();
    const Color middle = At(85, 40);
    if (greys && !(std::abs(middle.r - middle.g) < 0.02f && std::abs(middle.g - middle.b) < 0.02f)) std::exit(100);
    std::exit(std::min(10 * (gpu::Stats().programsCompiled - before - readied) + readied, 99));
  };
  EXPECT_EXIT(compiled(true), testing::ExitedWithCode(2), "") << "2 readied: the button's call and its grey one";
  EXPECT_EXIT(compiled(false), testing::ExitedWithCode(1), "") << "1 readied: the image's call";
}

TEST_F(ControlsTest, AButtonIsUsableOnlyWithoutLocksAndKeepsItsOwnSetting) {
  const auto button = Kit<Button>("primary_button");
  Note(Selectable::SoundWanted(), "sound");
  {
    const auto outer = button->Lock();
    (void)button->Lock();
    ClickAt(CenterOf(button));
    EXPECT_EQ(Notes(), "");
    button->SetInteractable(false);
  }
  EXPECT_FALSE(button->IsUsable());
  button->SetInteractable(true);
  Click(button);
  EXPECT_EQ(Notes(), "sound click");
  EXPECT_EQ(button->Object()->LocalScale(), Vec3(1));

  const auto outlivesButton = button->Lock();
  button->Object()->DestroyNow();
}

TEST_F(ControlsTest, AButtonFadesToItsDisabledLookInATenthOfASecondOfRealTime) {
  const auto button = Kit<Button>("primary_button");
  const Color from = button->TargetGraphic()->Tint(), to = button->Colors().disabled;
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
  EXPECT_EQ(Notes(), "first false, second true, chosen 1");
}

TEST_F(ControlsTest, ASliderClampsRoundsAndNotifiesOnlyOfChanges) {
  const auto slider = Kit<Slider>("slider");
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  Note(slider->ValueChanged, "value");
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

// The window makes text of a key only while text entry is on, so a Tab or Return, which may bring a field the focus,
// turns it on as it comes in; the frame that handles it leaves it on only for a field that took the focus.
TEST_F(ControlsTest, AKeyThatMayFocusAFieldTurnsTextEntryOnAsItComesIn) {
  const auto field = Kit<InputField>("text_field");
  Kit<Button>("primary_button", {{100, 200}, {400, 72}});
  const auto arrive = [this](SDL_Scancode code) {
    const SDL_Event event{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = code}}};
    Input::NoteArrival(event);
    const bool on = Input::IsTextEntryOn();
    Input::PostWindowEvent(event);
    Input::PostWindowEvent({.key = {.type = SDL_KEYUP, .state = SDL_RELEASED, .keysym = {.scancode = code}}});
    Step();
    return fmt::format("{} {}", on, Input::IsTextEntryOn());
  };
  EXPECT_EQ(arrive(SDL_SCANCODE_TAB), "true true");
  EXPECT_TRUE(field->IsEditing());
  EXPECT_EQ(arrive(SDL_SCANCODE_TAB), "true false") << "on for the field, and off once the button had the focus";
  EXPECT_EQ(arrive(SDL_SCANCODE_RETURN), "true false");
  EXPECT_EQ(arrive(SDL_SCANCODE_A), "false false");
}

TEST_F(ControlsTest, AFieldTakesOnlyWhatItsRulesAllow) {
  const auto field = Kit<InputField>("text_field");
  const struct {
    InputContent content;
    int limit;
    std::string pasted, expected;
  } cases[] = {
      {InputContent::Integer, 0, "-1a-2.5", "-125"},   {InputContent::Decimal, 0, "1.2.3x", "1.23"},
      {InputContent::Email, 0, "a b@c@d.é", "ab@cd."}, {InputContent::Alphanumeric, 0, "a_1민", "a1"},
      {InputContent::Standard, 3, "ab🍒c", "ab"},      {InputContent::Standard, 0, "a\r\nb\t", "ab"},
  };
  for (const auto& each : cases) {
    field->SetContentType(each.content);
    field->SetCharacterLimit(each.limit);
    Fill(field, "");
    Input::SetClipboard(each.pasted);
    Press(Key::V, Key::LeftControl);
    EXPECT_EQ(field->GetText(), each.expected);
  }
  field->SetCharacterLimit(5);
  field->SetText(
      "ab\xFF"
      "cdef");
  EXPECT_EQ(field->GetText(), "ab\uFFFDcd") << "set from outside, it is cut and made valid too";
  field->SetCharacterLimit(0);
  field->Validator = {this, [](const std::string&, int, char32_t typed) { return typed == 'x' ? U'\0' : U'#'; }};
  Fill(field, "axb");
  EXPECT_EQ(field->GetText(), "##");
}

TEST_F(ControlsTest, AFieldEditsByWholeCharactersAndKeepsPasswordsToItself) {
  const auto field = Kit<InputField>("text_field");
  Fill(field, "one two 👍🏽");
  Press(Key::Backspace);
  EXPECT_EQ(field->GetText(), "one two ");
  Press(Key::Left, Key::LeftControl);
  Press(Key::Home, Key::LeftShift);
  Press(Key::X, Key::LeftControl);
  EXPECT_EQ(Input::Clipboard() + "|" + field->GetText(), "one |two ");

  Input::Post(Device::Composition{"미"});
  Step();
  EXPECT_EQ(TextOf(field) + "|" + field->GetText(), "미two |two ");
  Type("민");
  EXPECT_EQ(TextOf(field), "민two ");
  // Composing over a selection replaces it from the first stroke.
  Press(Key::Home);
  Press(Key::Right);
  Press(Key::End, Key::LeftShift);
  Input::Post(Device::Composition{"ㅎ"});
  Step();
  EXPECT_EQ(TextOf(field) + "|" + field->GetText(), "민ㅎ|민");
  Type("한");
  EXPECT_EQ(field->GetText(), "민한");

  field->SetContentType(InputContent::Password);
  Press(Key::A, Key::LeftControl);
  Press(Key::C, Key::LeftControl);
  EXPECT_EQ(Input::Clipboard(), "one ");
}

TEST_F(ControlsTest, AFieldReportsInOrderAndKeepsItsCaretInView) {
  const auto field = Kit<InputField>("text_field");
  Note(field->FocusChanged, "focus");
  Note(field->ValueChanged, "value");
  Note(field->Submitted, "submit");
  Note(field->EditEnded, "end");
  Fill(field, "a");
  Press(Key::Return);
  Type("b");
  EXPECT_EQ(Notes(), "focus true, value a, submit a, end a, focus false");

  Fill(field, Repeat("wide ", 20));
  const Text& text = *field->TextComponent();
  const float caret = text.Object()->ToWorld({text.CaretRect(100).min, 0}).x;
  EXPECT_THAT(caret, testing::AllOf(testing::Gt(450), testing::Lt(500)));
}

// A click places the caret where it falls, also the click that starts editing. A field of an amount to be typed over
// selects it at that click, so that "10" typed reads 10 wherever the click fell; the next click places the caret.
TEST_F(ControlsTest, AClickPlacesTheCaretAndTheFirstInAnAmountSelectsIt) {
  const auto caretAt = [](const Ref<InputField>& field) {
    const Text& text = *field->TextComponent();
    return [&text](size_t offset) { return Vec2(text.Object()->ToWorld({text.CaretRect(offset).Center(), 0})); };
  };
  const auto field = Kit<InputField>("text_field");
  const auto at = caretAt(field);
  field->SetText("one two");
  ClickAt(at(4));
  EXPECT_EQ(field->SelectedText(), "");
  Type("x");
  EXPECT_EQ(field->GetText(), "one xtwo");

  // A drag begun by the focusing press selects from where it began.
  field->SetText("one two");
  Focus::Select(nullptr);
  Step();
  PointerDown(at(4));
  MovePointer(at(5));
  MovePointer(at(7) + Vec2(20, 0));
  PointerUp(at(7) + Vec2(20, 0));
  EXPECT_EQ(field->SelectedText(), "two");
  Focus::Select(nullptr);
  Step();

  const auto amount = Instantiate(LoadTemplate("tests/widgets/amount"), AddRect({{100, 600}, {400, 72}})->Object())
                          ->GetComponent<InputField>();
  const auto inAmount = caretAt(amount);
  amount->SetText("1");
  ClickAt(inAmount(0));
  Type("10");
  EXPECT_EQ(amount->GetText(), "10");
  ClickAt(inAmount(0));
  Type("5");
  EXPECT_EQ(amount->GetText(), "510");

  const auto note = Instantiate(LoadTemplate("tests/widgets/note"), AddRect({{100, 100}, {400, 200}})->Object())
                        ->GetComponent<InputField>();
  note->SetText("first\nsecond");
  ClickAt(CenterOf(note->TextComponent()->Object()));
  EXPECT_EQ(note->SelectedText(), "") << "a note of several lines takes the caret where it is clicked";
}

// A button that takes no focus when pressed, as the one inside a password field that shows it, leaves the field
// editing: what is typed next goes on into it. Pressed while another field has the focus, it brings the focus to its
// own field.
TEST_F(ControlsTest, APressOnAButtonThatTakesNoFocusLeavesItWithTheFieldAroundIt) {
  const auto secret = Instantiate(LoadTemplate("tests/widgets/secret"), AddRect({{100, 400}, {400, 72}})->Object())
                          ->GetComponent<InputField>();
  const auto other = Kit<InputField>("text_field", {{100, 200}, {400, 72}});
  const Ref<Button> reveal = secret->Object()->FindDescendant("Reveal")->GetComponent<Button>();
  int clicks = 0;
  reveal->Clicked.Add(this, [&] { ++clicks; });
  Fill(secret, "abc");
  Click(reveal);
  Type("d");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Focus::Selected(), secret->Object());
  EXPECT_EQ(secret->GetText(), "abcd");

  Fill(other, "x");
  Click(reveal);
  EXPECT_EQ(Focus::Selected(), secret->Object());
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, HomeAndEndKeepToTheCaretsLineInANoteOfSeveral) {
  const auto field = Instantiate(LoadTemplate("tests/widgets/note"), AddRect({{100, 300}, {400, 200}})->Object())
                         ->GetComponent<InputField>();
  Fill(field, "first\nsecond\nthird");
  Press(Key::Up);
  Press(Key::End);
  Type("!");
  Press(Key::Home);
  Type("- ");
  EXPECT_EQ(field->GetText(), "first\n- second!\nthird");
  Press(Key::End, Key::LeftControl);
  Type(".");
  Press(Key::Home, Key::LeftControl);
  Type("1");
  EXPECT_EQ(field->GetText(), "1first\n- second!\nthird.");
}

TEST_F(ControlsTest, AFlungViewCoastsAndSpringsBackToItsEnd) {
  const auto view = Kit<ScrollView>("scroll_view", {{0, 0}, {400, 400}});
  AddRect({{0, 0}, {100, 1000}}, view->Content());
  view->SetVerticalPosition(0.5f);
  EXPECT_EQ(view->Offset().y, 300);
  PointerDown({200, 100});
  for (const float y : {140, 180, 220}) MovePointer({200, y});
  PointerUp({200, 220});
  EXPECT_TRUE(RunUntil([&] { return view->Offset().y > 610; }, 1s));
  RunFor(2s);
  EXPECT_EQ(view->Offset().y, 600);
  EXPECT_EQ(view->GetScrollbar(kVertical)->Value(), 0);
}

TEST_F(ControlsTest, AViewTellsOfANewPositionOnceAndNotOfASilentOne) {
  const auto view = Kit<ScrollView>("scroll_view", {{0, 0}, {400, 400}});
  AddRect({{0, 0}, {100, 1000}}, view->Content());
  Step();
  int changes = 0;
  view->ValueChanged.Add(this, [&](Vec2) { ++changes; });
  for (const float fraction : {0.5f, 0.5f}) {
    view->SetVerticalPosition(fraction);
    RunFor(0.1s);
  }
  EXPECT_EQ(changes, 1);
  view->SetVerticalPositionSilently(0.25f);
  RunFor(0.1s);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(view->Offset().y, 450);
  EXPECT_EQ(view->GetScrollbar(kVertical)->Value(), 0.25f);
}

TEST_F(ControlsTest, TheWheelMovesTheInnermostViewThatHasRoomToMove) {
  const auto outer = Kit<ScrollView>("scroll_view", {{0, 0}, {400, 400}});
  const Ref<SceneObject> holder = AddRect({{0, 0}, {400, 200}}, outer->Content())->Object();
  const auto inner = Instantiate(LoadTemplate("kit/scroll_view"), holder)->GetComponent<ScrollView>();
  const Ref<RectTransform> innerRows = AddRect({{0, 0}, {100, 100}}, inner->Content());
  AddRect({{0, 0}, {100, 1000}}, outer->Content());
  Step();
  Scroll(inner, 1);
  EXPECT_EQ(outer->Offset().y, 120);
  EXPECT_EQ(inner->Offset().y, 0);

  innerRows->SetHeight(1000);
  Scroll(inner, 1);
  EXPECT_EQ(outer->Offset().y, 120);
  EXPECT_EQ(inner->Offset().y, 120);
  Scroll(inner, -2);
  EXPECT_EQ(inner->Offset().y, 0);
}

TEST_F(ControlsTest, AWaitThatRunsOutTellsWhatIsShownAndLeavesAPicture) {
  const auto button = Kit<Button>("primary_button");
  Add<Text>({{0, 600}, {400, 72}})->SetText("Balance 970");
  const double start = Time::Now();
  testing::TestPartResultArray failures;
  {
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

// An item is its row's height.
class HeightCell final : public ListCell<int, int> {
 public:
  void UpdateContent(const int& height) override {
    ++GetContext();
    Rectangle()->SetHeight(height);
  }
};

class HeightList final : public VirtualList<int, int> {
 public:
  int firstSpan = 1;

 private:
  int SpanOf(int index) const override { return index == 0 ? firstSpan : 1; }
};

class VirtualListTest : public ControlsTest {
 protected:
  VirtualListTest() {
    m_list->SetCellTemplate(Add<HeightCell>({{0, 0}, {100, 100}})->Object());
    m_list->UpdateContents(std::vector(1000, 100));
  }

  Rect BoxOf(int index) const { return Pointer::ScreenRect(*m_list->CellOf(index)->Rectangle()); }

  Ref<HeightList> m_list = Kit<ScrollView>("virtual_list", {{0, 0}, {400, 350}})->Object()->AddComponent<HeightList>();
};

TEST_F(VirtualListTest, ReusesCellsAndFillsOnlyThoseThatComeIntoView) {
  Note(m_list->Scrolled, "at");
  m_list->SetPosition(500.25f);
  m_list->GetContext() = 0;
  m_list->SetPosition(501.25f);
  Step();
  EXPECT_EQ(Notes(), "at 500.25, at 501.25");
  EXPECT_EQ(m_list->GetContext(), 1);
  EXPECT_EQ(BoxOf(502), (Rect{{0, 175}, {400, 100}}));
  EXPECT_EQ(m_list->GetComponentsInChildren<HeightCell>(Inactive::Include).size(), 4u);

  m_list->UpdateContents({100, 100});
  EXPECT_EQ(m_list->VisibleCells().size(), 2u);
  EXPECT_EQ(BoxOf(0).Max().y, 350);
}

// A row whose button works where its item is not 0.
class ButtonCell final : public ListCell<int, int> {
 public:
  void UpdateContent(const int& usable) override { GetComponent<Button>()->SetInteractable(usable != 0); }
};

class ButtonListTest : public VirtualListTest {
 protected:
  ButtonListTest() {
    const Ref<SceneObject> model = Add<ButtonCell>({{0, 0}, {100, 100}})->Object();
    model->AddComponent<Image>();
    model->AddComponent<Button>();
    model->SetActive(false);
    m_list->SetCellTemplate(model);
  }

  // The row's index, or "beside" for the button beside the list.
  std::string Focused() const {
    const Ref<ListCellBase> cell = Focus::Selected()->GetComponent<ListCellBase>();
    return cell ? std::to_string(cell->Index()) : "beside";
  }
};

// Cells are reused for other rows as the list scrolls; Tab still goes down the rows in their order.
TEST_F(ButtonListTest, TabTakesTheRowsInTheirOrderWhicheverCellsShowThem) {
  m_list->SetPosition(2);
  m_list->SetPosition(1);
  Step();
  std::vector<std::string> rows;
  for (int press = 0; press < 4; ++press) {
    Press(Key::Tab);
    rows.push_back(Focused());
  }
  EXPECT_THAT(rows, testing::ElementsAre("1", "2", "3", "4"));
}

// Down passes over a row that cannot be used, to one that is not yet in view, and leaves the list only at its end.
TEST_F(ButtonListTest, DownGoesOnDownTheListBeforeItGoesToAControlBesideIt) {
  m_list->UpdateContents({1, 1, 1, 0, 1, 1});
  Kit<Button>("primary_button", {{500, 0}, {200, 72}});
  Press(Key::Tab);
  std::vector<std::string> stops{Focused()};
  for (int press = 0; press < 12; ++press) {
    Press(Key::Down);
    if (Focused() != stops.back()) stops.push_back(Focused());
  }
  EXPECT_THAT(stops, testing::ElementsAre("0", "1", "2", "4", "5", "beside"));
}

TEST_F(VirtualListTest, AGridMakesRoomForAWideCell) {
  m_list->firstSpan = 2;
  m_list->SetColumns(4);
  EXPECT_EQ(BoxOf(0), (Rect{{0, 250}, {200, 100}}));
  EXPECT_EQ(BoxOf(2), (Rect{{300, 250}, {100, 100}}));
  EXPECT_EQ(BoxOf(3), (Rect{{0, 150}, {100, 100}}));
}

TEST_F(VirtualListTest, MeasuredRowsKeepTheReadersPlace) {
  m_list->SetAutoSize(true);
  m_list->UpdateContents(std::vector(50, 40));
  m_list->JumpToEnd();
  Step();
  EXPECT_EQ(BoxOf(49), (Rect{{0, 0}, {400, 40}}));
  m_list->Append(170);
  Step();
  EXPECT_EQ(BoxOf(49).min.y, 0);

  m_list->JumpTo(0);
  Step();
  m_list->Insert(0, {60, 70, 80});
  Step();
  EXPECT_EQ(BoxOf(3).Max().y, 350);
  // The rows above turn out smaller than was guessed.
  m_list->Scroll()->SetOffset(kVertical, m_list->Scroll()->Offset().y - 120);
  Step();
  EXPECT_EQ(BoxOf(3).Max().y, 230);
  EXPECT_EQ(BoxOf(1), (Rect{{0, 310}, {400, 70}}));
}

}  // namespace
}  // namespace quellin
