/*
 * Fills one history row with checks of known time, hours and answer and reads back its texts and
 * the answer's colour. The clock style comes from a shared manager, so it is set before each fill
 * and put back when the fixture ends.
 */
#include "wallet/views/reality_check_history.h"

#include "core/text/color_util.h"
#include "core/time/switching_date_time_manager.h"
#include "engine/assets/template.h"
#include "engine/text/text.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class RealityCheckHistoryTest : public UiTest {
 protected:
  RealityCheckHistoryTest() {
    row = Instantiate(LoadTemplate("wallet/reality_check/row"), Instantiate(LoadTemplate("kit/canvas")))
              ->GetComponent<RealityCheckHistoryItem>();
    // Shows times in GMT, so that the expected texts do not depend on the time zone of the
    // machine.
    SwitchingDateTimeManager::Instance()->SetGMTTimer(true);
  }
  // The manager is a singleton, and a twelve-hour clock left on would carry over to whatever uses
  // it next.
  ~RealityCheckHistoryTest() override { SwitchingDateTimeManager::Instance()->SetAMPMTimer(false); }

  std::string Shown(const char* part) { return row->Object()->Find(part)->GetComponent<Text>()->GetText(); }

  Ref<RealityCheckHistoryItem> row;
};

// An afternoon check reads as one on either clock: with hours past twelve, or with PM.
TEST_F(RealityCheckHistoryTest, ACheckShowsItsTimeHoursAndAnswer) {
  using ClickKind = RealityCheckClickRequest::ClickKind;
  struct Case {
    bool twelveHours;
    ClickKind click;
    const char *time, *answer;
    Color color;
  };
  const Case cases[] = {
      {false, ClickKind::Confirm, "03.07.26 13:05", "Played on", ColorUtil::KX_GREEN},
      {true, ClickKind::Confirm, "03.07.26 01:05 PM", "Played on", ColorUtil::KX_GREEN},
      {false, ClickKind::Cancel, "03.07.26 13:05", "Left the table", ColorUtil::KX_RED},
  };
  // The same row is filled three times, so each fill must replace the text and colour of the one
  // before.
  for (const Case& c : cases) {
    SwitchingDateTimeManager::Instance()->SetAMPMTimer(c.twelveHours);
    row->UpdateContent({.wrtime = "2026-03-07T13:05:00Z", .hour = 3, .click = c.click});
    EXPECT_EQ(Shown("Time"), c.time);
    EXPECT_EQ(Shown("Cycle"), "3 h");
    EXPECT_EQ(Shown("Answer"), c.answer);
    EXPECT_EQ(row->Object()->Find("Answer")->GetComponent<Text>()->GetColor(), c.color) << c.answer;
  }
}

}  // namespace
}  // namespace quellin
