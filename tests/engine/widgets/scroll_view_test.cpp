/*
 * Drags, flings and wheels scroll views, then tests lists that show many items through a few
 * reused cells. An offset is 0 at the top and grows towards the end, while a vertical position and
 * its scrollbar run from 1 at the top to 0 at the end. Screen boxes have y rising from the bottom,
 * so in the list fixture, 350 tall, a first row at rest has its top at 350. The fixtures build on
 * each other: one fills the list with rows of given heights, the next swaps in rows with buttons.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/assets/template.h"
#include "engine/input/focus.h"
#include "engine/render/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/virtual_list.h"
#include "tests/engine/widgets/controls_test.h"
#include "tests/support/canvas_test.h"
#include "tests/support/driver.h"

namespace quellin {
namespace {

TEST_F(ControlsTest, AFlungViewCoastsAndSpringsBackToItsEnd) {
  const auto view = Kit<ScrollView>("scroll_view", {{0, 0}, {400, 400}});
  AddRect({{0, 0}, {100, 1000}}, view->Content());
  view->SetVerticalPosition(0.5f);
  // Content of 1000 in a view of 400 leaves 600 to scroll, half of which is 300.
  EXPECT_EQ(view->Offset().y, 300);
  PointerDown({200, 100});
  for (const float y : {140, 180, 220}) MovePointer({200, y});
  PointerUp({200, 220});
  // The drag covers only 120, too little to get from 300 to the end at 600, so passing 610 takes
  // the coasting after the release.
  EXPECT_TRUE(RunUntil([&] { return view->Offset().y > 610; }, 1s));
  RunFor(2s);
  EXPECT_EQ(view->Offset().y, 600);
  EXPECT_EQ(view->GetScrollbar(kVertical)->Value(), 0);
}

TEST_F(ControlsTest, AViewTellsOfANewPositionOnceAndNotOfASilentOne) {
  const auto view = Kit<ScrollView>("scroll_view", {{0, 0}, {400, 400}});
  AddRect({{0, 0}, {100, 1000}}, view->Content());
  Step();
  int changes = 0;
  view->ValueChanged.Add(this, [&](Vec2) { ++changes; });
  // The second round sets the position the view already has, which must not be told again.
  for (const float fraction : {0.5f, 0.5f}) {
    view->SetVerticalPosition(fraction);
    RunFor(0.1s);
  }
  EXPECT_EQ(changes, 1);
  view->SetVerticalPositionSilently(0.25f);
  RunFor(0.1s);
  EXPECT_EQ(changes, 1);
  // A quarter from the end is three quarters of 600 from the top: 450. The scrollbar follows
  // although no listener is told.
  EXPECT_EQ(view->Offset().y, 450);
  EXPECT_EQ(view->GetScrollbar(kVertical)->Value(), 0.25f);
}

TEST_F(ControlsTest, TheWheelMovesTheInnermostViewThatHasRoomToMove) {
  const auto outer = Kit<ScrollView>("scroll_view", {{0, 0}, {400, 400}});
  const Ref<SceneObject> holder = AddRect({{0, 0}, {400, 200}}, outer->Content())->Object();
  const auto inner = Instantiate(LoadTemplate("kit/scroll_view"), holder)->GetComponent<ScrollView>();
  const Ref<RectTransform> innerRows = AddRect({{0, 0}, {100, 100}}, inner->Content());
  AddRect({{0, 0}, {100, 1000}}, outer->Content());
  Step();
  // The inner rows, 100 tall, fit their view, so the turn passes to the outer one.
  Scroll(inner, 1);
  EXPECT_EQ(outer->Offset().y, 120);
  EXPECT_EQ(inner->Offset().y, 0);

  innerRows->SetHeight(1000);
  Scroll(inner, 1);
  EXPECT_EQ(outer->Offset().y, 120);
  EXPECT_EQ(inner->Offset().y, 120);
  // Two turns back would lead from 120 to -120; the view ends at its start.
  Scroll(inner, -2);
  EXPECT_EQ(inner->Offset().y, 0);
}

// An item is its row's height.
class HeightCell final : public ListCell<int, int> {
 public:
  void UpdateContent(const int& height) override {
    // The context is shared by the list and its cells, so it counts the fills of all cells
    // together.
    ++GetContext();
    Rectangle()->SetHeight(height);
  }
};

class HeightList final : public VirtualList<int, int> {
 public:
  int firstSpan = 1;

 private:
  int SpanOf(int index) const override { return index == 0 ? firstSpan : 1; }
};

class VirtualListTest : public ControlsTest {
 protected:
  VirtualListTest() {
    m_list->SetCellTemplate(Add<HeightCell>({{0, 0}, {100, 100}})->Object());
    m_list->UpdateContents(std::vector(1000, 100));
  }

  Rect BoxOf(int index) const { return Pointer::ScreenRect(*m_list->CellOf(index)->Rectangle()); }

  // Set up before the constructor's body runs, which already needs it.
  Ref<HeightList> m_list = Kit<ScrollView>("virtual_list", {{0, 0}, {400, 350}})->Object()->AddComponent<HeightList>();
};

TEST_F(VirtualListTest, ReusesCellsAndFillsOnlyThoseThatComeIntoView) {
  Note(m_list->Scrolled, "at");
  // The position is the row at the top edge, with the part of it scrolled past. At 500.25 the view
  // of three and a half rows shows 500 to 503, at 501.25 it shows 501 to 504: only 504 is new,
  // hence one fill and still four cells.
  m_list->SetPosition(500.25f);
  m_list->GetContext() = 0;
  m_list->SetPosition(501.25f);
  Step();
  EXPECT_EQ(Notes(), "at 500.25, at 501.25");
  EXPECT_EQ(m_list->GetContext(), 1);
  EXPECT_EQ(BoxOf(502), (Rect{{0, 175}, {400, 100}}));
  EXPECT_EQ(m_list->GetComponentsInChildren<HeightCell>(Inactive::Include).size(), 4u);

  m_list->UpdateContents({100, 100});
  EXPECT_EQ(m_list->VisibleCells().size(), 2u);
  EXPECT_EQ(BoxOf(0).Max().y, 350);
}

// A row whose button works where its item is not 0.
class ButtonCell final : public ListCell<int, int> {
 public:
  void UpdateContent(const int& usable) override { GetComponent<Button>()->SetInteractable(usable != 0); }
};

class ButtonListTest : public VirtualListTest {
 protected:
  ButtonListTest() {
    const Ref<SceneObject> model = Add<ButtonCell>({{0, 0}, {100, 100}})->Object();
    model->AddComponent<Image>();
    model->AddComponent<Button>();
    // Kept inactive so that Tab cannot land on the model itself.
    model->SetActive(false);
    m_list->SetCellTemplate(model);
  }

  // The row's index, or "beside" for the button beside the list.
  std::string Focused() const {
    // Something must have the focus when this is called.
    const Ref<ListCellBase> cell = Focus::Selected()->GetComponent<ListCellBase>();
    return cell ? std::to_string(cell->Index()) : "beside";
  }
};

// Cells are reused for other rows as the list scrolls; Tab still goes down the rows in their order.
TEST_F(ButtonListTest, TabTakesTheRowsInTheirOrderWhicheverCellsShowThem) {
  // Going from rows 2 to 5 back to rows 1 to 4 gives row 1 a cell that showed a later row, so the
  // order of the cells no longer matches that of the rows.
  m_list->SetPosition(2);
  m_list->SetPosition(1);
  Step();
  std::vector<std::string> rows;
  for (int press = 0; press < 4; ++press) {
    Press(Key::Tab);
    rows.push_back(Focused());
  }
  EXPECT_THAT(rows, testing::ElementsAre("1", "2", "3", "4"));
}

// Down passes over a row that cannot be used, to one that is not yet in view, and leaves the list only at its end.
TEST_F(ButtonListTest, DownGoesOnDownTheListBeforeItGoesToAControlBesideIt) {
  m_list->UpdateContents({1, 1, 1, 0, 1, 1});
  Kit<Button>("primary_button", {{500, 0}, {200, 72}});
  Press(Key::Tab);
  std::vector<std::string> stops{Focused()};
  // More presses than the five moves need: one that leaves the focus in place adds no stop, and
  // the surplus shows that the focus stays beside the list.
  for (int press = 0; press < 12; ++press) {
    Press(Key::Down);
    if (Focused() != stops.back()) stops.push_back(Focused());
  }
  EXPECT_THAT(stops, testing::ElementsAre("0", "1", "2", "4", "5", "beside"));
}

TEST_F(VirtualListTest, AGridMakesRoomForAWideCell) {
  // Set before SetColumns, since writing this plain field tells the list nothing.
  m_list->firstSpan = 2;
  m_list->SetColumns(4);
  EXPECT_EQ(BoxOf(0), (Rect{{0, 250}, {200, 100}}));
  EXPECT_EQ(BoxOf(2), (Rect{{300, 250}, {100, 100}}));
  // Columns are 100 wide. Item 0 takes two and items 1 and 2 the others, so item 3 starts the next
  // line.
  EXPECT_EQ(BoxOf(3), (Rect{{0, 150}, {100, 100}}));
}

TEST_F(VirtualListTest, MeasuredRowsKeepTheReadersPlace) {
  m_list->SetAutoSize(true);
  m_list->UpdateContents(std::vector(50, 40));
  m_list->JumpToEnd();
  Step();
  EXPECT_EQ(BoxOf(49), (Rect{{0, 0}, {400, 40}}));
  // The new row goes below the view, which stays where it was rather than following the end.
  m_list->Append(170);
  Step();
  EXPECT_EQ(BoxOf(49).min.y, 0);

  m_list->JumpTo(0);
  Step();
  m_list->Insert(0, {60, 70, 80});
  Step();
  // The three inserted rows push the former row 0 to index 3, yet it stays at the top edge.
  EXPECT_EQ(BoxOf(3).Max().y, 350);
  // The rows above turn out smaller than was guessed.
  m_list->Scroll()->SetOffset(kVertical, m_list->Scroll()->Offset().y - 120);
  Step();
  EXPECT_EQ(BoxOf(3).Max().y, 230);
  // Row 2, 80 tall, fills 230 to 310, so row 1 starts at 310 with its measured height of 70.
  EXPECT_EQ(BoxOf(1), (Rect{{0, 310}, {400, 70}}));
}

}  // namespace
}  // namespace quellin
