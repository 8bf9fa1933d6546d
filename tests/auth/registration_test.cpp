#include "auth/register/register_panels.h"
#include "auth/register/register_steps.h"
#include "engine/assets/template.h"
#include "engine/widgets/dropdown.h"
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

  Ref<UI_Register_RegisterPanel> panel;
};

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

TEST_F(RegistrationTest, TheBirthdayStartsTwentyYearsBackAndRestartsTheMonthAtItsFirstDay) {
  panel->SetStepIndex(1);
  Step();
  const auto birthday = panel->Object()->GetComponentInChildren<SearchDateInputGroup_Register>(Inactive::Include);
  const DateTime today = DateTime::UtcNow();
  EXPECT_EQ(birthday->GetTime(), DateTime(today.Year() - 20, 1, 1));
  EXPECT_TRUE(birthday->IsValid());

  const auto drop = [&](const char* name) { return panel->Object()->FindDescendant(name)->GetComponent<Dropdown>(); };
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

}  // namespace
}  // namespace quellin
