#include "engine/widgets/input_field.h"

#include <SDL.h>

#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/input/focus.h"
#include "engine/input/window_input.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "tests/engine/widgets/controls_test.h"
#include "tests/support/canvas_test.h"
#include "tests/support/driver.h"

namespace quellin {
namespace {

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

}  // namespace
}  // namespace quellin
