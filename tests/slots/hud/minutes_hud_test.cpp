#include <optional>

#include <gtest/gtest.h>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minutes/hud_minutes_jackpot.h"
#include "slots/features/minutes/minutes_jackpot_rank.h"
#include "slots/hud/hud_manager.h"
#include "tests/support/slot_at_rest.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// The test machine with the bar in its HUD, which no shipped machine has: both layouts carry it and the HUD reaches
// it, while a scene on its own, which has no competition to ask about, shows nothing of it.
class SlotMinutesHudTest : public UiTest {
 protected:
  // The test machine, once it has started and rests; none if it never does.
  Ref<SlotMain> OpenMachine() {
    Await(LoadAllTables());
    LoadSceneNow("tests/slots/lines/Minutes-90.scene");
    Ref<SlotMain> main;
    if (!RunUntil([&] {
          main = Scenes::FindComponent<SlotMain>();
          return IsStartedAndAtRest(main);
        })) {
      return nullptr;
    }
    return main;
  }
};

TEST_F(SlotMinutesHudTest, TheHudReachesTheBarOfEachLayout) {
  const Ref<SlotMain> main = OpenMachine();
  ASSERT_TRUE(main);
  ASSERT_EQ(main->Hud()->Layouts().size(), 2u);
  for (const Ref<HudManagerUI>& layout : main->Hud()->Layouts()) {
    const Ref<HudMinutesJackpotPart> part = layout->minutesJackpot();
    ASSERT_TRUE(part) << layout->Object()->Name();
    EXPECT_TRUE(dynamic_cast<HudMinutesJackpot*>(part.Get()));
    EXPECT_FALSE(part->Object()->FindDescendant("Base_Root")->IsActive()) << "no reply, no bar";
  }

  // A reply that the HUD's part hears is drawn, and a spin closes its detail.
  const Ref<HudMinutesJackpot> bar =
      dynamic_cast<HudMinutesJackpot*>(main->Hud()->Layouts().front()->minutesJackpot().Get());
  const DateTime now = DateTime::UtcNow();
  bar->OnReply(SlotMinutesJackpotData{.status = MinutesJackpotState::PLAY, .time = now.AddSeconds(90), .now = now});
  EXPECT_TRUE(bar->Object()->FindDescendant("Base_Root")->IsActive());
  bar->OnClickDetail();
  EXPECT_TRUE(bar->GetJackpotDetail()->IsActive);
  main->OnClickSpinButton();
  EXPECT_FALSE(bar->GetJackpotDetail()->IsActive);
  ASSERT_TRUE(RunUntil([&] { return main->curMachine->GetCurrState() == eState::Idle; }));

  // Bound to buttons and clips, the bar slides away sideways and back, keeping its height.
  const Vec2 at = bar->Object()->Rectangle()->AnchoredPosition();
  bar->HidePaenl();
  RunFor(0.2s);
  EXPECT_EQ(bar->Object()->Rectangle()->AnchoredPosition(), Vec2(HudMinutesJackpot::HIDEPOSX, at.y));
  bar->ShowPaenl();
  RunFor(0.2s);
  EXPECT_EQ(bar->Object()->Rectangle()->AnchoredPosition(), Vec2(0, at.y));
}

// In landscape the bar keeps its distance from the screen's top edge at every shape, as the running result does: at
// 4:3 and 16:10 it used to stand that much further down, placed from the centre of the taller screen.
TEST_F(SlotMinutesHudTest, TheBarHangsFromTheTopEdgeAtEveryLandscapeShape) {
  const Ref<SlotMain> main = OpenMachine();
  ASSERT_TRUE(main);
  Ref<HudMinutesJackpotPart> part;
  for (const Ref<HudManagerUI>& layout : main->Hud()->Layouts()) {
    if (layout->orientation == eOrientationType::Landscape) part = layout->minutesJackpot();
  }
  ASSERT_TRUE(part);
  const RectTransform& bar = *part->Object()->GetComponent<RectTransform>();
  std::optional<float> reference;
  for (const Vec2i& window :
       {Vec2i(1920, 1080), Vec2i(1440, 1080), Vec2i(1024, 768), Vec2i(1280, 800), Vec2i(2560, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
    SetScreenSize(window);
    Step(2);
    // Screen heights grow upwards; the gap is in the bar's own units (it is 132 tall).
    const Rect place = Pointer::ScreenRect(bar);
    const float gap = (static_cast<float>(Screen::Size().y) - place.Max().y) * 132.f / place.size.y;
    if (!reference) reference = gap;
    EXPECT_NEAR(gap, *reference, 2.f);
    EXPECT_GT(gap, 100.f) << "below the lobby's top bar";
  }
}

TEST_F(SlotMinutesHudTest, TheHudOfAMachineHasNoBarUnlessItsCabinetAsks) {
  const Ref<SceneObject> hud = Instantiate(LoadTemplate("slots/hud/hud"));
  EXPECT_TRUE(hud->GetComponentsInChildren<HudMinutesJackpot>(Inactive::Include).empty());
}

}  // namespace
}  // namespace quellin
