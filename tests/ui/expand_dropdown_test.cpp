/*
 * Drives a dropdown made from a template: items are added, one is chosen, the list is unfolded,
 * and the tests check the reported value as well as the look of the objects. The fixture holds the
 * dropdown with its control and toggle, and `chosen` gathers the ids that the first test's
 * listener hears. Unfolding takes time, so the tests switch the toggle, run 0.3 s and then read
 * the frame's height.
 */
#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "tests/support/engine_test.h"
#include "ui/controls/drop_downs.h"

namespace quellin {
namespace {

class ExpandDropdownTest : public EngineTest {
 protected:
  std::vector<Ref<ExpandDropdownItem>> Items() const {
    return dropdown->FindDescendant("Content")->GetComponentsInChildren<ExpandDropdownItem>(Inactive::Include);
  }
  // Both parts must be active to count, so an item with just one of them reads as not highlighted.
  static bool Highlighted(const Ref<ExpandDropdownItem>& item) {
    return item->Object()->FindDescendant("Back")->IsActive() && item->Object()->FindDescendant("Tick")->IsActive();
  }
  float FrameHeight() const { return dropdown->FindDescendant("Frame")->Rectangle()->SizeDelta().y; }

  // Members are initialised in the order declared, so the dropdown has to stand before the control
  // and the toggle that are looked up in it.
  Ref<SceneObject> dropdown = Instantiate(LoadTemplate("tests/ui/expand_dropdown"));
  Ref<ExpandDropdown> control = dropdown->GetComponent<ExpandDropdown>();
  Ref<Toggle> toggle = dropdown->FindDescendant("Chosen")->GetComponent<Toggle>();
  std::vector<int> chosen;
};

// Items are appended in order, the first is chosen only while nothing is, and a choice shows, marks, reports and folds.
TEST_F(ExpandDropdownTest, ItemsAreAppendedAndAChoiceIsShownMarkedReportedAndFolded) {
  control->onValueChanged.Add(dropdown, [this](int id) { chosen.push_back(id); });
  Step();
  EXPECT_EQ(control->Value(), 0);
  control->InitSetItem();
  EXPECT_TRUE(chosen.empty()) << "an empty list has nothing to choose";

  control->AddItems({{7, "Freeroll", {}}, {9, "Sit and go", {}}});
  control->AddItems({{4, "Guaranteed", {}}});
  const std::vector<Ref<ExpandDropdownItem>> items = Items();
  ASSERT_EQ(items.size(), 3u);
  const int ids[] = {7, 9, 4};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->data().id, ids[i]);
    EXPECT_TRUE(items[i]->Object()->IsActive());
  }
  EXPECT_EQ(items[1]->Object()->FindDescendant("Label")->GetComponent<Text>()->GetText(), "Sit and go");

  // This choice reaches the listener too, which is why `chosen` begins with 7 further down.
  control->InitSetItem();
  EXPECT_EQ(control->Value(), 7);
  EXPECT_EQ(dropdown->FindDescendant("Chosen")->FindDescendant("Label")->GetComponent<Text>()->GetText(), "Freeroll");
  EXPECT_TRUE(Highlighted(items[0]));

  Step();  // the list lays its items out
  toggle->SetOn(true);
  RunFor(0.3s);
  const float content = dropdown->FindDescendant("Content")->Rectangle()->Size().y;
  EXPECT_GT(content, 150);
  // 60 is the folded height, checked again after the list closes, so the open frame is that plus
  // the laid-out content.
  EXPECT_EQ(FrameHeight(), 60 + content);
  EXPECT_EQ(dropdown->FindDescendant("Arrow")->LocalEuler().z, 180);

  items[2]->GetComponent<Button>()->Clicked();
  items[2]->GetComponent<Button>()->Clicked();
  EXPECT_EQ(chosen, (std::vector<int>{7, 4, 4})) << "choosing one again reports it again";
  EXPECT_EQ(control->Value(), 4);
  EXPECT_FALSE(Highlighted(items[0]));
  EXPECT_TRUE(Highlighted(items[2]));
  // The toggle goes off with the click itself, while the frame and the arrow are read after the
  // fold has had time to end.
  EXPECT_FALSE(toggle->IsOn());
  RunFor(0.3s);
  EXPECT_EQ(FrameHeight(), 60);
  EXPECT_EQ(dropdown->FindDescendant("Arrow")->LocalEuler().z, 0);

  control->InitSetItem();
  EXPECT_EQ(control->Value(), 4) << "a choice already made stays";
}

// Opened in the frame its items come, it still grows by all of them.
TEST_F(ExpandDropdownTest, AListOpenedAsItsItemsAreAddedGrowsToShowThemAll) {
  Step();
  control->AddItems({{7, "Freeroll", {}}, {9, "Sit and go", {}}, {4, "Guaranteed", {}}});
  // No frame passes between adding and opening, so the growth can't rest on a layout made by an
  // earlier frame.
  toggle->SetOn(true);
  RunFor(0.3s);
  const float content = dropdown->FindDescendant("Content")->Rectangle()->Size().y;
  EXPECT_GT(content, 150);
  EXPECT_EQ(FrameHeight(), 60 + content);
}

}  // namespace
}  // namespace quellin
