#include "engine/scene/scene.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

class MachineFXTest : public SlotSceneTest {
 protected:
  MachineFXTest() { Open("tests/slots/lines/Lines-90.scene"); }

  float WindowScale() const { return window->Object()->LocalScale().x; }
  float UIScale() { return main->SlotUI()->LocalScale().x; }
};

// The near miss zooms the window and the slot's UI in, and back out to where they were; each time from the start.
TEST_F(MachineFXTest, TheNearMissZoomGoesBackToTheStartAfterEachZoomOut) {
  const Ref<MachineFXManager> fx = window->MachineFX();
  ASSERT_TRUE(fx);
  fx->PlayZoomMachineFX(false);
  RunFor(0.8s);
  EXPECT_FLOAT_EQ(WindowScale(), 1) << "no zoom out before a zoom in";
  for (int round = 0; round < 2; ++round) {
    fx->PlayZoomMachineFX(true);
    RunFor(0.35s);
    EXPECT_GT(WindowScale(), 1);
    EXPECT_LT(WindowScale(), 1.1f) << "round " << round << " starts from the window's own scale";
    RunFor(0.5s);
    EXPECT_FLOAT_EQ(WindowScale(), 1.1f);
    EXPECT_FLOAT_EQ(UIScale(), 1.1f);
    fx->PlayZoomMachineFX(false);
    RunFor(0.8s);
    EXPECT_FLOAT_EQ(WindowScale(), 1);
    EXPECT_FLOAT_EQ(UIScale(), 1);
    fx->PlayZoomMachineFX(false);
    RunFor(0.8s);
    EXPECT_FLOAT_EQ(WindowScale(), 1) << "a second zoom out does nothing";
  }
}

}  // namespace
}  // namespace quellin
