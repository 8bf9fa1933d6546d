#include "tables/holdem/canvas/holdem_showdown_panel.h"

#include "engine/assets/template.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// The panel of an all-in showdown, open on the leader's hand.
class HoldemShowdownPanelTest : public UiTest {
 protected:
  HoldemShowdownPanelTest() {
    panel = Instantiate(LoadTemplate("tables/holdem/canvas/showdown_panel"), Instantiate(LoadTemplate("kit/canvas")))
                ->GetComponent<HoldemShowdownPanel>();
    hands = {{2, {5, 31}}, {4, {14, 16}}};
    panel->InitCardset(hands, {18, 20, 22}, 4, 0.7);
    RunFor(1s);
  }

  Ref<HoldemShowdownPanel> panel;
  HoldemShowdownPanel::Hands hands;
};

// Every street is dealt behind a cut that hides the panels, and the street's end shows them again well within the two
// seconds that a hide takes to close the panel: the panel, and the result that it goes on to show, must stay.
TEST_F(HoldemShowdownPanelTest, ShownAgainBeforeAHideHasClosedItTheStreetKeepsIt) {
  panel->Hide();
  RunFor(0.5s);
  panel->Show();
  RunFor(3s);
  EXPECT_TRUE(panel->Object()->IsActive());

  panel->Hide();
  RunFor(3s);
  EXPECT_FALSE(panel->Object()->IsActive()) << "a hide left alone closes it";
}

}  // namespace
}  // namespace quellin
