#include "engine/scene/scene.h"
#include "engine/text/text.h"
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

// A machine text shows its word and counts its value up over half a second, in the copy first made, and goes after its
// life time or when closed.
TEST_F(MachineFXTest, AMachineTextCountsUpInItsFirstCopyAndGoesAfterItsLifeTimeOrWhenClosed) {
  const Ref<MachineFXManager> fx = window->MachineFX();
  ASSERT_TRUE(fx);
  EXPECT_FLOAT_EQ(fx->OpenMachineText("x", Decimal(1234.5), "#,##0.#"), 2);
  const Ref<MachineFX_Text> shown = Scenes::FindComponent<MachineFX_Text>();
  ASSERT_TRUE(shown);
  const auto text = [&](std::string_view name) { return shown->Object()->Find(name)->GetComponent<Text>()->GetText(); };
  const Ref<SceneObject> copy = shown->Object()->Parent();
  EXPECT_EQ(text("TextFront"), "x");
  RunFor(0.25s);
  EXPECT_NE(text("TextValue"), "1,234.5") << "still counting";
  RunFor(0.35s);
  EXPECT_EQ(text("TextValue"), "1,234.5");
  RunFor(1.5s);
  EXPECT_FALSE(copy->IsActiveInHierarchy()) << "gone after its two seconds";

  EXPECT_FLOAT_EQ(fx->OpenMachineText("+", Decimal(3), "#,##0.#"), 2);
  EXPECT_TRUE(copy->IsActiveInHierarchy()) << "the one copy comes back";
  RunFor(0.6s);
  EXPECT_EQ(text("TextFront"), "+");
  EXPECT_EQ(text("TextValue"), "3");
  fx->CloseMachineText();
  EXPECT_FALSE(copy->IsActiveInHierarchy());
}

}  // namespace
}  // namespace quellin
