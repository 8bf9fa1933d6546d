#include "auth/register/register_check_rules.h"
#include "auth/register/register_input_field.h"
#include "auth/register/register_panels.h"
#include "auth/register/register_steps.h"
#include "engine/assets/template.h"
#include "engine/base/date_time.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class RegistrationTest : public UiTest {
 protected:
  RegistrationTest() {
    panel = Instantiate(LoadTemplate("auth/register/register_panel"), Screens()->Object())
                ->GetComponent<UI_Register_RegisterPanel>();
    panel->Init();
    Step();
  }

  Ref<RegisterInputField> Field(const char* name) const {
    return panel->Object()->FindDescendant(name)->GetComponentInChildren<RegisterInputField>(Inactive::Include);
  }

  // Line by line, whether the field's checklist ticks it.
  static std::vector<bool> Ticks(const Ref<RegisterInputField>& field) {
    std::vector<bool> ticks;
    const Ref<SceneObject> rules = field->Object()->Parent()->FindDescendant("Rules");
    for (const Ref<RegisterCheckRuleItem>& line : rules->GetComponentsInChildren<RegisterCheckRuleItem>())
      ticks.push_back(line->Object()->FindDescendant("Tick")->IsActive());
    return ticks;
  }

  Ref<UI_Register_RegisterPanel> panel;
};

TEST_F(RegistrationTest, EachFieldTicksItsRulesAndSaysWhatIsWrong) {
  const struct {
    const char* field;
    const char* text;
    std::vector<bool> ticks;
    bool passes;
    const char* message;
  } cases[] = {
      {"Id", "abc", {false, true, false}, false, "An ID must have 5 to 20 characters."},
      {"Id", "1abcde", {true, true, false}, false, "An ID must start with a letter."},
      {"Id", "Abcde", {true, false, true}, false, "An ID may hold only lower-case letters and digits."},
      {"Id", "abcde", {true, true, true}, true, ""},
      {"Password", "abcdefg1", {true, false, false}, false, "A password needs a letter, a digit and a symbol."},
      {"Password", "a1!", {false, true, false}, false, "A password must have 8 to 16 characters."},
      {"Password",
       "abc",
       {false, false, false},
       false,
       "A password has 8 to 16 characters, with a letter, a digit and a symbol."},
      {"Nickname", "abc!", {true, true}, false, ""},
      {"Nickname", "ab", {false, true}, false, ""},
      {"Nickname", "River", {true, true}, true, ""},
  };
  for (const auto& [name, text, ticks, passes, message] : cases) {
    // The nickname is asked for on the last step.
    panel->SetStepIndex(std::string_view(name) == "Nickname" ? 2 : 0);
    Step();
    const Ref<RegisterInputField> field = Field(name);
    const RegisterInputField::MatchResult result = field->IsMatch(text);
    EXPECT_EQ(result.passes, passes) << name << " " << text;
    EXPECT_EQ(result.message, message) << name << " " << text;
    EXPECT_EQ(Ticks(field), ticks) << name << " " << text;
  }

  // Blanks never get in, and a free-looking id still waits for the server to call it free.
  panel->SetStepIndex(0);
  Step();
  Fill("Account/Id/Input", "ab cd ef");
  EXPECT_EQ(Field("Id")->GetText(), "abcdef");
  EXPECT_FALSE(Field("Id")->IsValid());
}

// A nickname that the server refused at the last step is red and has no tick, also when the field is visited again;
// another nickname gets its tick back.
TEST_F(RegistrationTest, ANicknameTheServerRefusedLosesItsTick) {
  panel->SetStepIndex(2);
  Step();
  const Ref<RegisterInputField> nickname = Field("Nickname");
  const auto tick = [&] { return nickname->Object()->Parent()->FindDescendant("Check")->IsActive(); };
  Fill("Profile/Nickname/Input", "River");
  Press(Key::Tab);
  Step();
  ASSERT_TRUE(tick());
  nickname->WarningInputField();
  EXPECT_FALSE(tick());
  Click("Profile/Nickname/Input");
  Step();
  EXPECT_FALSE(tick()) << "visited again, unchanged";
  Press(Key::Tab);
  Step();
  EXPECT_FALSE(tick()) << "left again, unchanged";
  Fill("Profile/Nickname/Input", "River2");
  EXPECT_TRUE(tick());
}

// A line is ticked only for what it says: a nickname line "3 to 12 letters or digits" ticked for its length alone
// left the player with every line ticked and "meets every rule" refused; "Starts with a letter" was ticked, on the
// nickname and on the ID, for a text that starts with a symbol, as it is for all that do not start with a digit; and
// "The four digits from the email" for any four digits, before the code is confirmed. The nickname's step then says
// what it lacks.
TEST_F(RegistrationTest, ANicknameWithASymbolIsToldWhatItLacks) {
  const struct {
    int step;
    const char* field;
    const char* input;
    const char* text;
    const char* lacked;
  } cases[] = {
      {0, "Id", "Account/Id/Input", "_abcde", "with a letter"},
      {1, "Code", "Mail/Code/Input", "1111", "from the email"},
      {2, "Nickname", "Profile/Nickname/Input", "!abc", "with a letter"},
      {2, "Nickname", "Profile/Nickname/Input", "abc!", "letters or digits"},
  };
  for (const auto& [step, field, input, text, lacked] : cases) {
    panel->SetStepIndex(step);
    Step();
    Fill(input, text);
    const Ref<SceneObject> rules = Field(field)->Object()->Parent()->FindDescendant("Rules");
    for (const Ref<RegisterCheckRuleItem>& line : rules->GetComponentsInChildren<RegisterCheckRuleItem>()) {
      const std::string words = line->Object()->GetComponentInChildren<Text>()->GetText();
      if (line->Object()->FindDescendant("Tick")->IsActive())
        EXPECT_FALSE(Contains(words, lacked)) << text << " ticked: " << words;
    }
  }
  Click("Buttons/Next");
  WaitFor(WordsWith("letters or digits"));
  EXPECT_EQ(panel->stepIndex(), 2);
}

TEST_F(RegistrationTest, ThePasswordsChecklistFollowsTheSecondPasswordAsItIsTyped) {
  Fill("Account/Password/Input", "Secret12!");
  EXPECT_EQ(Ticks(Field("Password")), (std::vector<bool>{true, true, false}));
  Fill("Account/Confirm/Input", "Secret12!");
  EXPECT_EQ(Ticks(Field("Password")), (std::vector<bool>{true, true, true}));
  Fill("Account/Confirm/Input", "Secret12?");
  EXPECT_EQ(Ticks(Field("Password")), (std::vector<bool>{true, true, false}));
}

// A code asked for again too soon is not sent; the message counts the wait in seconds, in the singular under one.
TEST_F(RegistrationTest, AnotherCodeAskedForTooSoonSaysHowLongToWait) {
  panel->SetStepIndex(1);
  Step();
  const Ref<RegisterInputField> email = Field("Email");
  Fill("Mail/Email/Input", "river@example.com");
  const std::pair<double, const char*> cases[] = {{2.5, "in 2 seconds."}, {1.5, "in 1 second."}};
  for (const auto& [wait, words] : cases) {
    email->GetRetryTime = {panel, [wait] { return DateTime::UtcNow().AddSeconds(wait); }};
    email->OnClickActionButton();
    WaitFor(WordsWith(words));
    Click(Words("OK"));
    WaitForGone(WordsWith(words));
  }
}

TEST_F(RegistrationTest, AnUntouchedStepNamesItsFirstFieldAndStays) {
  Click("Buttons/Next");
  WaitFor(WordsWith("choose an ID"));
  EXPECT_EQ(panel->stepIndex(), 0);
  EXPECT_FALSE(IsShown("Buttons/Previous"));
  Click(Words("OK"));

  panel->SetStepIndex(2);
  EXPECT_TRUE(IsShown("Buttons/Previous"));
  EXPECT_EQ(TextOf("Buttons/Next"), "Confirm");
  Click("Buttons/Previous");
  EXPECT_EQ(panel->stepIndex(), 1);
}

TEST_F(RegistrationTest, AFieldTakenOffAStepNoLongerStandsForIt) {
  const Ref<RegisterStep> step = panel->Object()->GetComponentsInChildren<RegisterStep>(Inactive::Include).at(0);
  step->UpdateInValidRegisterItem();
  const Ref<RegisterSelectableBase> first = step->InValidRegisterItem();
  ASSERT_TRUE(first);
  step->RemoveRegisterItem(first);
  step->UpdateInValidRegisterItem();
  EXPECT_TRUE(step->InValidRegisterItem());
  EXPECT_NE(step->InValidRegisterItem(), first);
}

TEST_F(RegistrationTest, TheBirthdayStartsTwentyYearsBackAndRestartsTheMonthAtItsFirstDay) {
  panel->SetStepIndex(1);
  Step();
  const auto birthday = panel->Object()->GetComponentInChildren<SearchDateInputGroup_Register>(Inactive::Include);
  const DateTime today = DateTime::UtcNow();
  EXPECT_EQ(birthday->GetTime(), DateTime(today.Year() - 20, 1, 1));
  EXPECT_TRUE(birthday->IsValid());

  const auto drop = [&](const char* name) { return panel->Object()->FindDescendant(name)->GetComponent<Dropdown>(); };
  // Years and months as plain numbers, days with two digits.
  const auto texts = [&](const char* name) {
    std::vector<std::string> shown;
    for (const DropdownOption& option : drop(name)->Options()) shown.push_back(option.text);
    return shown;
  };
  EXPECT_EQ(texts("Year").size(), static_cast<size_t>(today.Year() - 1900 + 1));
  EXPECT_EQ(texts("Year").front(), "1900");
  EXPECT_EQ(texts("Year").back(), std::to_string(today.Year()));
  EXPECT_THAT(texts("Month"), testing::ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"));
  EXPECT_EQ(texts("Day").front(), "01");
  EXPECT_EQ(texts("Day").back(), "31");
  drop("Year")->SetValue(2004 - 1900);
  drop("Month")->SetValue(1);
  drop("Day")->SetValue(28);
  EXPECT_EQ(birthday->GetTime(), DateTime(2004, 2, 29));
  drop("Year")->SetValue(2005 - 1900);
  EXPECT_EQ(drop("Day")->Options().size(), 28u);
  EXPECT_EQ(birthday->GetTime(), DateTime(2005, 2, 1));

  drop("Year")->SetValue(today.Year() - 1900);
  EXPECT_FALSE(birthday->IsValid());
}

// The terms' two lines stand inside their check box's row, as far over the buttons as the first step's last field
// stands, and clear of the choice of character above: in a row of the box's own height they ran out of it, onto both.
TEST_F(RegistrationTest, TheTermsStandInTheirRowWithRoomAboveAndBelow) {
  // In the window that the sign-up shows it in, whose width sets the lines.
  panel->Object()->Destroy();
  const Ref<SceneObject> screen = Instantiate(LoadTemplate("auth/register/screen"), Screens()->Object());
  screen->FindDescendant("RegisterPanel")->SetActive(true);
  panel = screen->FindDescendant("RegisterPanel")->GetComponent<UI_Register_RegisterPanel>();
  panel->Init();
  Step();
  const auto rectOf = [this](const char* path) {
    return Pointer::ScreenRect(*panel->Object()->Find(path)->Rectangle());
  };
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(1920, 1080)}) {
    const std::string at = fmt::format("at {}x{}", window.x, window.y);
    Screen::SetResolution(window);
    panel->SetStepIndex(0);
    Step();
    Layout::Flush();
    // Screen pixels run upwards.
    const float firstStep = rectOf("Account/Agent").min.y - rectOf("Buttons/Next").Max().y;
    panel->SetStepIndex(2);
    Step();
    Layout::Flush();
    const Ref<Text> terms = panel->Object()->Find("Profile/Agree/Label")->GetComponent<Text>();
    const Rect label = Pointer::ScreenRect(*terms->Object()->Rectangle());
    const float pixels = label.size.y / terms->Object()->Rectangle()->Size().y;
    const float lines = terms->PreferredHeight() * pixels;
    ASSERT_EQ(terms->LineCount(), 2) << at;
    EXPECT_LE(lines, label.size.y + 0.5f) << "the terms' lines against their row, " << at;
    const float middle = label.Center().y;
    EXPECT_GE(middle - lines / 2 - rectOf("Buttons/Next").Max().y, firstStep - 0.5f)
        << "the terms over the buttons, against the first step's last field, " << at;
    EXPECT_GE(rectOf("Profile/Gender").min.y - (middle + lines / 2), 8 * pixels - 0.5f)
        << "the choice of character over the terms, " << at;
  }
}

// A field's first focus empties it; what is typed in the frame that the focus arrives, as a quick Tab and key are,
// goes into the field all the same.
TEST_F(RegistrationTest, AKeyTypedInTheFrameOfTheTabIntoAFreshFieldStays) {
  panel->Object()->Destroy();
  const auto login = Instantiate(LoadTemplate("auth/register/login_panel"), Screens()->Object())
                         ->GetComponent<UI_Register_LoginPanel>();
  login->Init();
  Step();
  Fill("Id/Input", "player1");
  for (const bool down : {true, false}) Input::Post(Device::KeyChange{Key::Tab, down});
  Input::Post(Device::TypedText{"p"});
  Step();
  Type("ractice1!");
  EXPECT_EQ(Get<InputField>("Password/Input")->GetText(), "practice1!");
  EXPECT_EQ(TextOf("Id/Input"), "player1");
}

}  // namespace
}  // namespace quellin
