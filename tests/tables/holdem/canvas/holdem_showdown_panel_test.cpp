#include "tables/holdem/canvas/holdem_showdown_panel.h"

#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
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

// The viewer's rake and payback read "0" when there are none, in big blinds as in coins; what there is follows the
// display.
TEST_F(HoldemShowdownPanelTest, TheViewersShareIsNothingInEitherDisplayAndOtherwiseFollowsIt) {
  const auto text = [this](const char* line) {
    return panel->Object()->Find(fmt::format("Window/Info/{}/Amount", line))->GetComponent<Text>()->GetText();
  };
  RESULT result{.list = {{.index = 4, .cardSetList = {14, 16, 18, 20, 22}, .coin = 40, .rake = 0},
                         {.index = 2, .cardSetList = {5, 31, 18, 20, 22}, .coin = 0, .rake = 0}}};
  result.cardList = {{.index = 4, .list = {14, 16}}, {.index = 2, .list = {5, 31}}};
  for (const bool isBB : {true, false}) {
    panel->SetResult(4, 2, result, isBB, 2);
    EXPECT_EQ(text("Rake"), "0") << isBB;
    EXPECT_EQ(text("Payback"), "0") << "the viewer has no payback, " << isBB;
  }
  result.list[1].rake = 3;
  panel->SetResult(4, 2, result, true, 2);
  EXPECT_EQ(text("Rake"), "1.5 BB");
}

// The turn, dealt while the panel was away, comes in when it is back; the flop that it opened with stays put.
TEST_F(HoldemShowdownPanelTest, AStreetDealtWhileAwayComesInWhenThePanelIsBack) {
  const auto alpha = [this](int place) {
    return panel->Object()->Find(fmt::format("Window/Cards/Board{}/Face", place))->GetComponent<Image>()->GetColor().a;
  };
  panel->Hide();
  std::vector<uint8_t> board{18, 20, 22, 24};
  panel->SetDealerCard(board);
  panel->Show();
  RunFor(0.1s);
  EXPECT_LT(alpha(3), 1);
  EXPECT_EQ(alpha(2), 1);
  RunFor(1s);
  EXPECT_EQ(alpha(3), 1);
  panel->Hide();
  panel->Show();
  EXPECT_EQ(alpha(3), 1) << "once in, it stays";
}

// From above the panel gives way to what is around it; in the table's own view it stands as laid out, and one on its
// way to the winner's seat is left to go on.
TEST_F(HoldemShowdownPanelTest, FromAboveThePanelGivesWayAndOtherwiseIsLeftAlone) {
  const RectTransform& window = *panel->Window()->Rectangle();
  const Rect laidOut = Pointer::ScreenRect(window);
  const Rect box{.min = {laidOut.min.x, laidOut.Center().y}, .size = {80, 40}};
  panel->MakeWay(window, {box}, true);
  EXPECT_LE(panel->Object()->LocalScale().x, HoldemAmountPanel::kFromAbove);
  EXPECT_FALSE(Pointer::ScreenRect(window).Overlaps(box));

  panel->MakeWay(window, {box}, false);
  EXPECT_EQ(Pointer::ScreenRect(window), laidOut);
  panel->Rectangle()->SetAnchoredPosition({0, -50});  // sliding away
  panel->MakeWay(window, {box}, false);
  EXPECT_EQ(panel->Rectangle()->AnchoredPosition(), Vec2(0, -50));
}

// From above, a panel on its way to the winner's seat is not placed afresh when what it gave way to changes, as it does
// when a box fades out meanwhile: it goes on to the seat at the size it left at, and stays there.
TEST_F(HoldemShowdownPanelTest, OnItsWayToTheWinnerFromAboveThePanelIsNotPlacedAfresh) {
  const RectTransform& window = *panel->Window()->Rectangle();
  const Rect laidOut = Pointer::ScreenRect(window);
  const Rect box{.min = {laidOut.min.x, laidOut.Center().y}, .size = {80, 40}};
  panel->MakeWay(window, {box}, true);
  const Vec3 gaveWay = panel->Object()->LocalScale();
  const Ref<Camera> lens = Make<Camera>(nullptr, "Lens");
  const Ref<SceneObject> seat = SceneObject::Create("Seat");
  seat->SetPosition({1.5f, 0.5f, 6});
  panel->SetDeactiveTarget(lens, seat);
  const Vec2 there(lens->WorldToScreen(seat->Position()));
  panel->MoveResultPanel();
  RunFor(0.2s);
  panel->MakeWay(window, {}, true);  // the box gone
  EXPECT_EQ(panel->Object()->LocalScale(), gaveWay) << "on the way";
  RunFor(0.5s);
  ASSERT_LT(glm::distance(Vec2(panel->Object()->Position()), there), 1) << "at the seat";
  panel->MakeWay(window, {box}, true);  // and back
  EXPECT_LT(glm::distance(Vec2(panel->Object()->Position()), there), 1) << "snapped back";
  EXPECT_EQ(panel->Object()->LocalScale(), gaveWay);
}

}  // namespace
}  // namespace quellin
