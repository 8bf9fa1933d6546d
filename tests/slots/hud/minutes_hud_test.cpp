#include <gtest/gtest.h>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minutes/hud_minutes_jackpot.h"
#include "slots/features/minutes/minutes_jackpot_rank.h"
#include "slots/hud/hud_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/slot_at_rest.h"

namespace quellin {
namespace {

// The test machine with the bar in its HUD, which no shipped machine has: both layouts carry it and the HUD reaches
// it, while a scene on its own, which has no competition to ask about, shows nothing of it.
class SlotMinutesHudTest : public EngineTest {};

TEST_F(SlotMinutesHudTest, TheHudReachesTheBarOfEachLayout) {
  Await(LoadAllTables());
  LoadSceneNow("tests/slots/lines/Minutes-90.scene");
  Ref<SlotMain> main;
  ASSERT_TRUE(RunUntil([&] {
    main = Scenes::FindComponent<SlotMain>();
    return IsStartedAndAtRest(main);
  }));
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
}

TEST_F(SlotMinutesHudTest, TheHudOfAMachineHasNoBarUnlessItsCabinetAsks) {
  const Ref<SceneObject> hud = Instantiate(LoadTemplate("slots/hud/hud"));
  EXPECT_TRUE(hud->GetComponentsInChildren<HudMinutesJackpot>(Inactive::Include).empty());
}

}  // namespace
}  // namespace quellin
