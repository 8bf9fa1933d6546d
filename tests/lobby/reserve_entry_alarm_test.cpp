#include "lobby/alarms/reserve_entry_alarm.h"

#include "app/game_master.h"
#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class ReserveEntryAlarmTest : public UiTest {
 protected:
  ReserveEntryAlarmTest() {
    const Ref<SceneObject> made = Instantiate(LoadTemplate("lobby/alarms/reserve_entry_alarm"));
    alarm = made->GetComponent<ReserveEntryAlarm>();
    slide = made->FindDescendant("Slide")->GetComponent<RectTransform>();
  }

  float Shown() const { return slide->AnchoredPosition().x; }

  Ref<ReserveEntryAlarm> alarm;
  Ref<RectTransform> slide;
};

// The banner stays over every scene, so the stop of the leaving scene's slides, as the player goes from a table, must
// not leave it halfway in or out at the window's edge.
TEST_F(ReserveEntryAlarmTest, ASceneMoveDuringASlideLeavesTheBannerWhereTheSlideWent) {
  const float width = slide->Size().x;
  ASSERT_GT(width, 0);
  alarm->OpenAlarm();
  RunFor(0.2s);
  ASSERT_GT(Shown(), 0);
  ASSERT_LT(Shown(), width);
  GameMaster::KillAllTweens(false);
  RunFor(1s);
  EXPECT_EQ(Shown(), width) << "in";

  alarm->CloseAlarm();
  RunFor(0.2s);
  ASSERT_GT(Shown(), 0);
  GameMaster::KillAllTweens(false);
  RunFor(1s);
  EXPECT_EQ(Shown(), 0) << "out";
}

}  // namespace
}  // namespace quellin
