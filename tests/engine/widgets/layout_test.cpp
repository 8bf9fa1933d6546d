#include "engine/widgets/layout.h"

#include "engine/input/pointer.h"
#include "engine/text/text.h"
#include "engine/widgets/scale_fitter.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

class LayoutTest : public CanvasTest {
 protected:
  Ref<RectTransform> Fixed(Ref<Component> group, Vec2 size) { return AddRect({{0, 0}, size}, group); }

  Ref<RectTransform> Stretched(Ref<Component> group) {
    const Ref<RectTransform> rect = AddRect({}, group);
    rect->Stretch();
    return rect;
  }

  // Left, bottom, width, height.
  static Vec4 Box(Ref<Component> item) {
    const Rect rect = Pointer::ScreenRect(*item->Rectangle());
    return glm::round(Vec4(rect.min, rect.size));
  }
};

TEST_F(LayoutTest, ARowSharesWhatItsFixedChildrenLeave) {
  const auto row = Add<RowLayout>({{0, 0}, {200, 60}});
  row->SetPadding({10, 5, 10, 5});
  row->SetSpacing(10);
  const auto fixed = Fixed(row, {40, 20}), one = Stretched(row), badge = Fixed(row, {8, 8}), two = Stretched(row);
  badge->Object()->AddComponent<LayoutItem>()->SetIgnored(true);
  two->Object()->AddComponent<LayoutItem>()->SetFlex(2);
  Step();
  EXPECT_EQ(Box(fixed), Vec4(10, 20, 40, 20));
  EXPECT_EQ(Box(one), Vec4(60, 5, 40, 50));
  EXPECT_EQ(Box(two), Vec4(110, 5, 80, 50));
  EXPECT_EQ(Box(badge), Vec4(0, 0, 8, 8));

  fixed->SetWidth(70);
  Step();
  EXPECT_EQ(Box(one), Vec4(90, 5, 30, 50));
  fixed->SetActive(false);
  two->SetActive(false);
  Layout::RebuildNow(one->Object());
  EXPECT_EQ(Box(one), Vec4(10, 5, 180, 50));
}

// A flexible child stops at its most width; the others take what it leaves, and what none can take is spent on the
// alignment, so that capped columns stay together.
TEST_F(LayoutTest, AFlexibleChildStopsAtItsMostSize) {
  const auto row = Add<RowLayout>({{0, 0}, {400, 60}});
  row->SetSpacing(10);
  row->SetChildAlignment(Alignment::Top);
  const auto capped = Stretched(row), free = Stretched(row);
  capped->Object()->AddComponent<LayoutItem>()->SetMaxSize({100, -1});
  Step();
  EXPECT_EQ(Box(capped), Vec4(0, 0, 100, 60));
  EXPECT_EQ(Box(free), Vec4(110, 0, 290, 60));

  free->Object()->AddComponent<LayoutItem>()->SetMaxSize({150, -1});
  Step();
  EXPECT_EQ(Box(capped), Vec4(70, 0, 100, 60));
  EXPECT_EQ(Box(free), Vec4(180, 0, 150, 60));
}

// A cap that the first shares do not reach can be reached once another child is capped, and a least size above the
// most wins, as it does for every other child.
TEST_F(LayoutTest, ACapReachedAfterAnothersIsKeptAndALeastSizeAboveItWins) {
  const auto row = Add<RowLayout>({{0, 0}, {510, 60}});
  const auto first = Stretched(row), second = Stretched(row), free = Stretched(row), least = Stretched(row);
  first->Object()->AddComponent<LayoutItem>()->SetMaxSize({100, -1});
  second->Object()->AddComponent<LayoutItem>()->SetMaxSize({140, -1});
  const auto item = least->Object()->AddComponent<LayoutItem>();
  item->SetMaxSize({80, -1});
  item->SetMinSize({120, -1});
  Step();
  EXPECT_EQ(Box(first), Vec4(0, 0, 100, 60));
  EXPECT_EQ(Box(second), Vec4(100, 0, 140, 60));
  EXPECT_EQ(Box(free), Vec4(240, 0, 150, 60));
  EXPECT_EQ(Box(least), Vec4(390, 0, 120, 60));
}

// A row that wraps breaks where the next child would pass its width; each line stands by the alignment, as tall as its
// tallest child, and the lines together too.
TEST_F(LayoutTest, AWrappingRowStartsALineWhereTheNextChildWouldPassItsWidth) {
  const auto row = Add<RowLayout>({{0, 0}, {100, 100}});
  row->SetSpacing(10);
  row->SetChildAlignment(Alignment::Center);
  row->SetWrapping(true);
  const auto short1 = Fixed(row, {40, 20}), tall = Fixed(row, {40, 30}), wide = Fixed(row, {60, 20});
  Step();
  EXPECT_EQ(Box(short1), Vec4(5, 55, 40, 20));
  EXPECT_EQ(Box(tall), Vec4(55, 50, 40, 30));
  EXPECT_EQ(Box(wide), Vec4(20, 20, 60, 20));
  EXPECT_EQ(row->PreferredSize(kVertical), 60);

  // Widened about its middle to room for all: one line, as a row that does not wrap.
  row->Rectangle()->SetWidth(160);
  Step();
  EXPECT_EQ(Box(short1), Vec4(-30, 40, 40, 20));
  EXPECT_EQ(Box(wide), Vec4(70, 40, 60, 20));
  EXPECT_EQ(row->PreferredSize(kVertical), 30);
}

TEST_F(LayoutTest, AFittedColumnFollowsWrappedTextAndThenRests) {
  const auto column = Add<ColumnLayout>({{0, 0}, {150, 10}});
  column->Object()->AddComponent<SizeFitter>()->SetFits(kVertical, true);
  const auto inner = Stretched(column)->Object()->AddComponent<ColumnLayout>();
  const auto text = Stretched(inner)->Object()->AddComponent<Text>();
  Fixed(column, {20, 20});
  text->SetText("One");
  Step();
  const float line = text->PreferredHeight();
  EXPECT_EQ(Box(column).w, line + 20);

  text->SetText("Many words that need several lines");
  Step();
  EXPECT_GT(text->PreferredHeight(), 2 * line);
  EXPECT_EQ(Box(column).w, text->PreferredHeight() + 20);
  const int64_t rebuilds = Layout::RebuildCount();
  Step(3);
  EXPECT_EQ(Layout::RebuildCount(), rebuilds);
}

TEST_F(LayoutTest, AGridWrapsAtItsWidthOrItsColumns) {
  const auto grid = Add<GridLayout>({{0, 0}, {100, 100}});
  grid->SetCellSize({30, 20});
  grid->SetSpacing({5, 10});
  Ref<RectTransform> fifth;
  for (int i = 0; i < 5; ++i) fifth = Stretched(grid);
  Step();
  EXPECT_EQ(Box(fifth), Vec4(35, 50, 30, 20));
  grid->SetColumns(2);
  Step();
  EXPECT_EQ(Box(fifth), Vec4(0, 20, 30, 20));
  EXPECT_EQ(grid->PreferredSize(kVertical), 80);
}

// A box of its own size grows or shrinks with its parent, as far as the tighter side lets it, and stays in its middle;
// what lies inside it keeps its place in the box.
TEST_F(LayoutTest, AScaleFitterFillsItsParentAlongTheTighterSide) {
  const Ref<RectTransform> room = AddRect({{10, 0}, {180, 80}});
  const Ref<RectTransform> box = AddRect({{0, 0}, {60, 40}}, room);
  box->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  box->SetAnchoredPosition(Vec2(0));
  const Ref<RectTransform> corner = AddRect({{0, 0}, {10, 10}}, box);
  box->Object()->AddComponent<ScaleFitter>();
  Step();
  EXPECT_EQ(Box(box), Vec4(40, 0, 120, 80)) << "twice the size, the height bound by the room's";
  EXPECT_EQ(Box(corner), Vec4(40, 0, 20, 20));

  room->SetSize({60, 80});
  Step();
  EXPECT_EQ(Box(box), Vec4(70, 20, 60, 40)) << "its own size, the width bound";
}

}  // namespace
}  // namespace quellin
