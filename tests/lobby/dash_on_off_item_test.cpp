/*
 * Follows the dash item through opening and closing, by clicks on the template and by direct
 * calls, and compares the size of its face with the one measured before the first opening. Size
 * and panel are checked only after the animation has had time to end, while IsOn is also read
 * midway.
 */
#include "lobby/menu/dash_on_off_item.h"

#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "tests/support/data_test.h"
#include "tests/support/driver.h"

namespace quellin {
namespace {

class DashOnOffItemTest : public DataTest, public Driver {
 protected:
  Ref<SceneObject> Part(std::string_view path) const { return root->FindDescendant("Dash")->Find(path); }
  Vec2 FaceSize() const { return Part("Face")->Rectangle()->SizeDelta(); }
  // An active panel that is still fading has an alpha below 1 and does not count as shown.
  bool PanelShown() const {
    return Part("Panel")->IsActive() && Part("Panel")->GetComponent<CanvasGroup>()->Alpha() == 1;
  }

  // Members are initialised in the order of their declaration, so root must stay above item, which
  // searches it.
  Ref<SceneObject> root = Instantiate(LoadTemplate("tests/lobby/dash_item"));
  Ref<DashOnOffItem> item = root->GetComponentInChildren<DashOnOffItem>();
};

TEST_F(DashOnOffItemTest, WidensIntoItsPanelOnceAndClosesByItsButtonOrAPressElsewhere) {
  Step();
  const Vec2 collapsed = FaceSize();
  EXPECT_FALSE(Part("Panel")->IsActive());

  // A second click while it opens is not taken.
  Click("Face");
  RunFor(0.15s);
  EXPECT_TRUE(item->IsOn());
  // Only 0.15 seconds into the opening. If this click were taken, it would turn the item off again
  // and the checks after it would fail.
  item->DashPanelClick();
  RunFor(0.2s);
  EXPECT_TRUE(item->IsOn());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(FaceSize(), Vec2(480, 320));

  Click("Close");
  RunFor(0.3s);
  EXPECT_FALSE(item->IsOn());
  EXPECT_FALSE(Part("Panel")->IsActive());
  EXPECT_EQ(FaceSize(), collapsed);

  // Open again, a press outside the panel closes it, and takes the help with it.
  item->DashPanelOnOff(true);
  RunFor(0.3s);
  Part("Panel/Question")->SetActive(true);
  Click("Elsewhere");
  RunFor(0.3s);
  EXPECT_FALSE(item->IsOn());
  EXPECT_FALSE(Part("Panel")->IsActive());
  EXPECT_FALSE(Part("Panel/Question")->IsActive());
}

TEST_F(DashOnOffItemTest, ClosesWhenDisabledEvenWhileItOpens) {
  Step();
  const Vec2 collapsed = FaceSize();
  item->DashPanelOnOff(true);
  RunFor(0.05s);
  // Disabled 0.05 seconds into the opening, the item must return to its collapsed size and stay
  // closed once enabled. The last opening shows that the interrupted one leaves nothing behind
  // that blocks the next.
  item->SetActive(false);
  item->SetActive(true);
  RunFor(0.3s);
  EXPECT_FALSE(item->IsOn());
  EXPECT_FALSE(Part("Panel")->IsActive());
  EXPECT_EQ(FaceSize(), collapsed);
  item->DashPanelOnOff(true);
  RunFor(0.3s);
  EXPECT_TRUE(PanelShown());
}

}  // namespace
}  // namespace quellin
