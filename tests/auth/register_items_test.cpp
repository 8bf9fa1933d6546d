#include "auth/register/register_items.h"

#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "auth/register/field_rules.h"
#include "auth/register/register_check_rules.h"
#include "auth/register/register_input_field.h"
#include "auth/register/register_panels.h"
#include "auth/register/register_steps.h"
#include "core/config.h"
#include "core/deployment.h"
#include "data/all_tables.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/input_field.h"
#include "tests/support/practice_test.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// The account forms' fields against the practice servers.
class ServedFieldsTest : public PracticeTest, public Driver {
 protected:
  ServedFieldsTest() {
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    master = Make<GameMaster>();
    master->LoadInit();
    master->webExecuter = Make<WebExecuter>();
    auth = IAuthExecuter::Create(false, master->webExecuter);
    master->webExecuter->Init(Config::WEB_SERVER_URL(), auth.get(), {});
  }
  ~ServedFieldsTest() override { master->Object()->DestroyNow(); }

  void CloseMessage(const std::string& words) {
    WaitFor(WordsWith(words));
    Click(Words("OK"));
    WaitForGone(WordsWith(words));
  }

  Ref<GameMaster> master;
  std::unique_ptr<IAuthExecuter> auth;
};

// The address and code pair on its own.
class EmailPairTest : public ServedFieldsTest {
 protected:
  EmailPairTest() {
    Servers().MailSent.Add(&inbox, [this](const practice::Servers::Mail& mail) { inbox.codes.push_back(mail.text); });

    const Ref<SceneObject> pair =
        Instantiate(LoadTemplate("auth/register/email_pair"), GameUIManager::Instance()->Object());
    address = pair->FindDescendant("Address")->GetComponent<EmailInputField>();
    code = pair->FindDescendant("Verification")->GetComponent<VerificationInputField>();
    address->Init();
    code->Init();
    code->OnEndEditSubscribe({this, [this] { ++codeAnswers; }});
    Step();
  }

  // The four digits at the end of the latest mail.
  std::string MailedCode() const {
    return inbox.codes.empty() ? "" : inbox.codes.back().substr(inbox.codes.back().size() - 4);
  }

  struct Inbox final : Tracked {
    std::vector<std::string> codes;
  } inbox;
  Ref<EmailInputField> address;
  Ref<VerificationInputField> code;
  int codeAnswers = 0;
};

TEST_F(EmailPairTest, TheAddressIsSentOnceAndUnlocksTheCode) {
  EXPECT_FALSE(IsClickable("Address/Send"));
  EXPECT_FALSE(IsClickable("Verification/Code")) << "locked until a code is mailed";
  Fill("Address/E_mail", "river@example");
  EXPECT_FALSE(IsClickable("Address/Send"));

  // An address that an account has already is refused by the send's own words, and may be changed at once.
  Fill("Address/E_mail", "marlow@quellin.example");
  Click("Address/Send");
  CloseMessage("That email address is already in use.");
  EXPECT_TRUE(IsClickable("Address/Send"));
  EXPECT_TRUE(IsClickable("Address/E_mail"));
  EXPECT_FALSE(IsShown("Address/Check"));
  EXPECT_FALSE(IsClickable("Verification/Code"));

  Fill("Address/E_mail", "river@example.com");
  const Task<> sending = address->SendEmail();
  EXPECT_FALSE(IsClickable("Address/Send")) << "a second send while the first is on its way";
  EXPECT_FALSE(IsClickable("Address/E_mail"));
  Await(sending);
  CloseMessage("We have emailed you a verification code.");
  EXPECT_THAT(inbox.codes, SizeIs(1));
  EXPECT_TRUE(address->IsValid());
  EXPECT_TRUE(IsShown("Address/Check"));
  EXPECT_FALSE(IsClickable("Address/Send"));
  EXPECT_FALSE(IsClickable("Address/E_mail"));
  EXPECT_TRUE(IsClickable("Verification/Code"));
}

TEST_F(EmailPairTest, TheCodeNeedsFourCharactersAndTheServersYes) {
  Fill("Address/E_mail", "river@example.com");
  Press(Key::Return);
  CloseMessage("We have emailed you a verification code.");

  // Too short is refused here, as a wrong code.
  Fill("Verification/Code", "123");
  Click("Verification/Confirm");
  CloseMessage("That verification code is incorrect.");
  EXPECT_THAT(Received("Account/VerifyEmailVerificationCode"), IsEmpty());
  EXPECT_EQ(codeAnswers, 0);

  // Four of any kind go to the server, which says no; the player may try again.
  const std::string wrong = MailedCode() == "12a4" ? "12b4" : "12a4";
  Fill("Verification/Code", wrong);
  Click("Verification/Confirm");
  CloseMessage("That verification code is incorrect.");
  EXPECT_THAT(Received("Account/VerifyEmailVerificationCode"),
              testing::ElementsAre(testing::HasSubstr(R"("email":"river@example.com","code":")" + wrong)));
  EXPECT_EQ(codeAnswers, 1);
  EXPECT_FALSE(code->IsValid());
  EXPECT_FALSE(IsShown("Verification/Check"));
  EXPECT_TRUE(IsClickable("Verification/Confirm"));

  Fill("Verification/Code", MailedCode());
  Press(Key::Return);
  WaitUntil("the code's answer", [&] { return codeAnswers == 2; });
  EXPECT_TRUE(code->IsValid());
  EXPECT_TRUE(IsShown("Verification/Check"));
  EXPECT_FALSE(IsClickable("Verification/Confirm")) << "a confirmed code stays as it is";
  EXPECT_FALSE(IsClickable("Verification/Code"));
}

// Return waits while the check's popup is up. The ID field under it keeps the focus, and a Return meant to close
// the popup would ask again and open a second popup behind the first, then a third.
TEST_F(ServedFieldsTest, AReturnUnderTheIdChecksPopupAsksNothingMore) {
  const auto panel = Instantiate(LoadTemplate("auth/register/register_panel"), GameUIManager::Instance()->Object())
                         ->GetComponent<UI_Register_RegisterPanel>();
  panel->Init();
  Step();
  Fill("Account/Id/Input", "rowan77");
  Press(Key::Return);
  WaitFor(WordsWith("That ID is available."));
  Press(Key::Return);
  RunFor(1s);
  Click(Words("OK"));
  RunFor(0.5s);
  EXPECT_FALSE(IsShown(WordsWith("That ID is available."))) << "a second answer behind the first";
  EXPECT_THAT(Received("Account/CheckIdDuplicate"), SizeIs(1));
}

// The date of birth, in three parts, in the edition that asks for the age and in one that does not.
class DateOfBirthTest : public UiTest {
 protected:
  Ref<DateOfBirthInputField> MakeDate(bool asksAge) {
    Config::Current().DOZODUR_BUILD = asksAge;
    const Ref<SceneObject> object = Instantiate(LoadTemplate("auth/register/date_of_birth"), Screens()->Object());
    const auto date = object->GetComponent<DateOfBirthInputField>();
    date->OnCheckRuleSubscribe({this, [this](const RuleResults& results) { lastRules = results; }});
    date->OnEndEditSubscribe({this, [] {}});
    date->Init();
    Step();
    return date;
  }
  Ref<RegisterInputField> Part(const Ref<DateOfBirthInputField>& date, const char* name) {
    return date->Object()->FindDescendant(name)->GetComponentInChildren<RegisterInputField>();
  }

  RuleResults lastRules;
};

TEST_F(DateOfBirthTest, StartsTwentyYearsBackAndJudgesTheWholeDate) {
  const Ref<DateOfBirthInputField> date = MakeDate(true);
  const int year = DateTime::UtcNow().Year() - 20;
  EXPECT_EQ(date->GetText(), fmt::format("{}-1.1.", year));
  EXPECT_TRUE(date->IsAdult());
  EXPECT_TRUE(date->IsValid());

  date->SetText("2004-01-05");
  EXPECT_EQ(date->GetText(), "2004-1.5.") << "as the server wants it";
  Fill("Year/Input", "0999");
  EXPECT_EQ(date->GetText(), "0999-1.5.");
  EXPECT_FALSE(Part(date, "Year")->IsValid());
  EXPECT_FALSE(date->IsValid());
  EXPECT_EQ(lastRules, (RuleResults{false, true})) << "the year 999 reads as a date, and an adult's";
  EXPECT_FALSE(IsShown("Adult"));

  // A month out of the calendar goes when it is left; a year stays for mending.
  Fill("Month/Input", "13");
  Fill("Day/Input", "7");
  EXPECT_EQ(Part(date, "Month")->GetText(), "");
  EXPECT_EQ(Part(date, "Year")->GetText(), "0999");

  Fill("Month/Input", "2");
  Fill("Year/Input", std::to_string(DateTime::UtcNow().Year() - 10));
  EXPECT_EQ(lastRules, (RuleResults{true, false})) << "a whole date, but a child's";
  EXPECT_FALSE(date->IsValid());
  EXPECT_FALSE(IsShown("Adult"));
  Fill("Year/Input", "1990");
  EXPECT_EQ(lastRules, (RuleResults{true, true}));
  EXPECT_TRUE(date->IsValid());
  EXPECT_TRUE(IsShown("Adult"));
}

// Each part is checked against its own pattern: a month of 1 to 12, a day of 1 to 31, each with a leading zero allowed
// below 10, and a year of up to five digits with none.
TEST_F(DateOfBirthTest, EachPartPassesByItsOwnPattern) {
  const Ref<DateOfBirthInputField> date = MakeDate(true);
  const struct {
    const char* part;
    const char* text;
    bool passes;
  } cases[] = {{"Month", "1", true},     {"Month", "09", true},   {"Month", "12", true}, {"Month", "00", false},
               {"Month", "13", false},   {"Month", "31", false},  {"Day", "09", true},   {"Day", "31", true},
               {"Day", "13", true},      {"Day", "0", false},     {"Day", "32", false},  {"Day", "1990", false},
               {"Year", "1990", true},   {"Year", "99999", true}, {"Year", "31", true},  {"Year", "0999", false},
               {"Year", "100000", false}};
  for (const auto& [part, text, passes] : cases) {
    const RegisterInputField::MatchResult result = Part(date, part)->IsMatch(text);
    EXPECT_EQ(result.passes, passes) << part << " " << text;
    EXPECT_EQ(result.message.empty(), passes) << part << " " << text;
  }
}

TEST(FieldRulesTest, AMailedCodeIsFourDigits) {
  for (const char* code : {"0000", "1234"}) EXPECT_TRUE(FieldRules::IsCode(code)) << code;
  for (const char* code : {"", "123", "12345", "12a4", " 1234", "１２３４"})
    EXPECT_FALSE(FieldRules::IsCode(code)) << code;
}

TEST_F(DateOfBirthTest, WithoutTheAgeRuleTheDateIsNeverValid) {
  const Ref<DateOfBirthInputField> date = MakeDate(false);
  Fill("Year/Input", "1990");
  EXPECT_TRUE(date->IsAdult());
  EXPECT_TRUE(lastRules.empty());
  EXPECT_FALSE(date->IsValid());
}

TEST(FieldRulesTest, AnAdultIsEighteenFromTheBirthdayOn) {
  const struct {
    const char* born;
    DateTime today;
    bool adult;
  } cases[] = {
      {"2008-3.1.", DateTime(2026, 3, 1), true},
      {"2008-3.2.", DateTime(2026, 3, 1), false},
      {"2008-2.29.", DateTime(2026, 2, 28), false},
      {"2008-2.29.", DateTime(2026, 3, 1), true},
      {"2008-2.30.", DateTime(2030, 3, 1), false},
      {"", DateTime(2030, 3, 1), false},
      // The reader takes the item's form with dashes or dots, leading zeros and no last dot, and nothing else.
      {"2008-03-01", DateTime(2026, 3, 1), true},
      {"0999-01.05.", DateTime(2026, 3, 1), true},
      {"2008-3.1", DateTime(2026, 3, 1), true},
      {"20080-3.1.", DateTime(2030, 3, 1), false},
      {"+2008-3.1.", DateTime(2030, 3, 1), false},
      {"2008-+3.1.", DateTime(2030, 3, 1), false},
      {" 2008-3.1.", DateTime(2030, 3, 1), false},
      {"2008-3.1. ", DateTime(2030, 3, 1), false},
      {"2008-13.1.", DateTime(2030, 3, 1), false},
      {"2008-0.1.", DateTime(2030, 3, 1), false},
      {"2008-3.32.", DateTime(2030, 3, 1), false},
      {"２００８-3.1.", DateTime(2030, 3, 1), false},
      {"abcd-3.1.", DateTime(2030, 3, 1), false},
      {"-.", DateTime(2030, 3, 1), false},
  };
  for (const auto& [born, today, adult] : cases) EXPECT_EQ(FieldRules::IsAdult(born, today), adult) << born;
}

using RulesBoxTest = UiTest;

Routine AwaitTheRules(Ref<RegisterCheckRules> box, bool* over) {
  co_await box->FinishCoRules();
  *over = true;
}

// A step's rules box opens under the field that gains focus, laid out for its kind, and tells the caller; a second
// focus of that field leaves it be, and the field's losing focus closes the box. A field of no kind only becomes the
// one the box belongs to. The box's opening is waited on until its animation is over.
TEST_F(RulesBoxTest, TheBoxOpensUnderTheFieldInFocusAndClosesAsItLosesIt) {
  const Ref<SceneObject> object = Instantiate(LoadTemplate("tests/auth/input_group"), Screens()->Object());
  const Ref<RegisterInputGroup> group = object->GetComponent<RegisterInputGroup>();
  const Ref<RegisterCheckRules> box = object->Find("Rules")->GetComponent<RegisterCheckRules>();
  const Ref<RectTransform> name = object->Find("Name")->Rectangle(), mail = object->Find("Mail")->Rectangle();
  group->Init();
  int told = 0;
  const Callback<> tell{this, [&] { ++told; }};

  group->SelectFocusInputField(InputType::NICKNAME, name, true, tell);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(box->isOpen());
  EXPECT_EQ(box->Rectangle()->AnchoredPosition().y, -100 - 80 - 8) << "under the field";
  const int nicknameRules = box->RuleCount();
  EXPECT_GT(nicknameRules, 0);
  bool opened = false;
  group->Start(AwaitTheRules(box, &opened));
  RunFor(0.1s);
  EXPECT_FALSE(opened) << "still opening";
  RunFor(0.2s);
  EXPECT_TRUE(opened);

  group->SelectFocusInputField(InputType::NICKNAME, name, true, tell);
  Step();
  EXPECT_EQ(told, 1) << "the same field again";
  group->SelectFocusInputField(InputType::NICKNAME, name, false, tell);
  EXPECT_FALSE(box->isOpen());
  EXPECT_EQ(box->Rectangle()->Size().y, 0);

  group->SelectFocusInputField(InputType::E_MAIL, mail, true, tell);
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(box->isOpen());
  EXPECT_EQ(box->Rectangle()->AnchoredPosition().y, -320 - 60 - 8);
  group->SelectFocusInputField(InputType::E_MAIL, mail, false, tell);

  group->SelectFocusInputField(InputType::NONE, name, true, tell);
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(box->isOpen());
  group->SelectFocusInputField(InputType::NICKNAME, name, true, tell);
  EXPECT_EQ(told, 2) << "the field is the box's already";
}

}  // namespace
}  // namespace quellin
