/*
 * Sizes and places children in rows, columns and grids, and fits objects to their content. A
 * change marks the topmost object of a chain of nested groups as dirty, and `Layout::Flush`
 * rebuilds these roots in the layout phase. A rebuild walks the tree twice, first for all widths
 * and then for all heights, because the height of a text depends on its width. In each walk a
 * parent is settled before its children, and groups learn what a child wants through `DemandOf`
 * and `Layout::PreferredSize`. The lists of enabled controllers and dirty roots are shared in one
 * `Layouts` service.
 */
#include "engine/widgets/layout.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/base/log.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(RowLayout);
REGISTER_COMPONENT(ColumnLayout);
REGISTER_COMPONENT(GridLayout);
REGISTER_COMPONENT(LayoutItem);
REGISTER_COMPONENT(SizeFitter);
REGISTER_COMPONENT(SafeAreaFitter);

namespace {

// Layouts that keep changing each other go on in the next frame.
constexpr int kMostPasses = 8;
constexpr float kTolerance = 0.01f;

struct Layouts : Tracked {
  Layouts() {
    Engine::On(Phase::Layout).Add(this, &Layout::Flush);
    // A graphic whose measure changes, such as a text, has the layout around it done again.
    Graphic::MeasureChanged().Add(this, [](Graphic& graphic) { Layout::MarkDirty(graphic.Object()); });
  }

  std::vector<LayoutController*> enabled;
  std::vector<Ref<SceneObject>> dirty;
  // The root now being rebuilt; changes that the rebuild itself makes under it do not mark it
  // dirty again.
  Ref<SceneObject> rebuilding;
  int64_t rebuilds = 0;
};

Layouts& State() { return Service<Layouts>(); }

// Finds the first living, enabled component of type `T` or derived from it, so asking for
// `LayoutGroup` finds rows, columns and grids alike. Gives null if there is none.
template <class T>
T* Enabled(const SceneObject& object) {
  for (const auto& component : object.OwnedComponents()) {
    T* found = component->IsAlive() && component->IsEnabled() ? dynamic_cast<T*>(component.get()) : nullptr;
    if (found) return found;
  }
  return nullptr;
}

// Decides which children a group arranges. A child without a `LayoutItem`, or with a disabled one,
// takes part.
bool IsItem(const SceneObject& child) {
  if (!child.IsActive() || !child.Rectangle()) return false;
  const LayoutItem* item = Enabled<LayoutItem>(child);
  return !item || !item->IsIgnored();
}

// Climbs as long as the parent has an enabled group. A parent with only a `SizeFitter` ends the
// climb.
Ref<SceneObject> RootOf(Ref<SceneObject> object) {
  while (object->Parent() && Enabled<LayoutGroup>(*object->Parent())) object = object->Parent();
  return object;
}

void SetSize(RectTransform& rect, Axis axis, float size) {
  // Differences below the tolerance are left alone, so rounding does not keep layouts changing
  // each other.
  if (std::abs(rect.Size()[axis] - size) < kTolerance) return;
  if (axis == kHorizontal) return rect.SetWidth(size);
  rect.SetHeight(size);
}

// With its anchors apart, the size follows the parent and is no wish of the child's own.
bool Stretches(const RectTransform& rect, Axis axis) { return rect.AnchorMin()[axis] != rect.AnchorMax()[axis]; }

// A negative maximum means none. The minimum is applied last and wins: a minimum of 50 beats a
// maximum of 30.
float Limited(float size, const LayoutItem* item, Axis axis) {
  if (!item) return size;
  if (item->MaxSize()[axis] >= 0) size = std::min(size, item->MaxSize()[axis]);
  return std::max(size, item->MinSize()[axis]);
}

// What a child asks of its row or column along one axis.
struct Demand {
  float size = 0, min = 0, flex = 0;
  // Whether the group may choose another size.
  bool yields = false;
};

// Takes the first that applies: a preferred size set on the item, the fitted size, the child's own
// size if it does not stretch, and last its measured content. Only the last kind yields. A fitted
// child drops its flex, because its fitter would undo any other size.
Demand DemandOf(const RectTransform& rect, Axis axis) {
  const SceneObject& object = *rect.Object();
  const LayoutItem* item = Enabled<LayoutItem>(object);
  const float flex = item ? item->Flex() : 0;
  const auto fixed = [flex](float size) { return Demand{size, size, flex}; };
  if (item && item->PreferredSize()[axis] >= 0) return fixed(Layout::PreferredSize(object, axis));
  if (const SizeFitter* fitter = Enabled<SizeFitter>(object); fitter && fitter->Fits(axis)) {
    const float size = fitter->FittedSize(axis);
    return {size, size};
  }
  if (!Stretches(rect, axis)) return fixed(rect.Size()[axis]);

  const float size = Layout::PreferredSize(object, axis);
  const Graphic* graphic = Enabled<Graphic>(object);
  // A stretching child with nothing to measure, such as a plain panel, gets a flex of 1 so that it
  // fills free room instead of shrinking to nothing.
  const bool measurable = Enabled<LayoutGroup>(object) || (graphic && graphic->PreferredHeight(0) > 0);
  return {size, Limited(0, item, axis), flex > 0 || measurable ? flex : 1, true};
}

void ApplyTree(const SceneObject& object, Axis axis) {
  if (!object.Rectangle()) return;
  // The fitter goes first, so that the group arranges its children within the final size.
  if (SizeFitter* fitter = Enabled<SizeFitter>(object)) fitter->Apply(axis);
  LayoutGroup* group = Enabled<LayoutGroup>(object);
  if (!group) return;
  group->Apply(axis);
  // Children come after their parent has sized them. The walk goes down only through groups; a
  // layout below any other object is a root of its own.
  for (const Ref<SceneObject> child : object.Children()) {
    if (child && child->IsActive()) ApplyTree(*child, axis);
  }
}

void Rebuild(Ref<SceneObject> root) {
  if (!Enabled<LayoutController>(*root)) return;
  ++State().rebuilds;
  const Ref<SceneObject> outer = std::exchange(State().rebuilding, root);
  Guarded("Layout", [&] {
    // The whole tree gets its widths before any height is asked for, since wrapped texts and
    // wrapped rows measure their height at the current width.
    ApplyTree(*root, kHorizontal);
    ApplyTree(*root, kVertical);
  });
  // Puts back the earlier root, as one rebuild may run inside another.
  State().rebuilding = outer;
  std::erase(State().dirty, root);
}

// Reads the alignment as a cell in a grid of three by three and gives 0, 0.5 or 1 from the left or
// the top. A value of 5 gives 1 across and 0.5 down.
float Share(Alignment align, Axis axis) { return (axis == kHorizontal ? ToInt(align) % 3 : ToInt(align) / 3) / 2.f; }

}  // namespace

// Notes the root rather than the object, and only once, so many changes in one tree cost a single
// rebuild. Inactive objects are passed over; their controllers mark themselves when enabled.
void Layout::MarkDirty(Ref<SceneObject> object) {
  if (!object || !object->IsActiveInHierarchy()) return;
  Layouts& state = State();
  const Ref<SceneObject> root = RootOf(object);
  if (root == state.rebuilding || !Enabled<LayoutController>(*root)) return;
  if (std::ranges::find(state.dirty, root) == state.dirty.end()) state.dirty.push_back(root);
}

void Layout::RebuildNow(Ref<SceneObject> object) {
  Rebuild(RootOf(object));
  // The rebuild above does not reach layouts that lie below an object without a group, so each of
  // those is rebuilt as its own root.
  for (const Ref<LayoutController> inner : object->GetComponentsInChildren<LayoutController>()) {
    if (inner && inner->Object() != object && RootOf(inner->Object()) == inner->Object()) Rebuild(inner->Object());
  }
}

void Layout::Flush() {
  Layouts& state = State();
  // Catches children that were added, removed or resized without anyone calling `MarkDirty`.
  for (const LayoutController* controller : state.enabled) {
    if (controller->IsStale()) MarkDirty(controller->Object());
  }
  for (int pass = 0; pass < kMostPasses && !state.dirty.empty(); ++pass) {
    // Takes the list away first, so that roots marked during this pass wait for the next one.
    for (const Ref<SceneObject> root : std::exchange(state.dirty, {})) {
      // Looks up the root again, as the hierarchy may have changed since it was marked.
      if (root && root->IsActiveInHierarchy()) Rebuild(RootOf(root));
    }
  }
}

// A size set on the item comes before that of a group, and a group before a graphic; each is held
// to the item's limits. With none of them the result is the minimum size, or 0.
float Layout::PreferredSize(const SceneObject& object, Axis axis) {
  const LayoutItem* item = Enabled<LayoutItem>(object);
  if (item && item->PreferredSize()[axis] >= 0) return Limited(item->PreferredSize()[axis], item, axis);
  if (const LayoutGroup* group = Enabled<LayoutGroup>(object)) return Limited(group->PreferredSize(axis), item, axis);
  const Graphic* graphic = Enabled<Graphic>(object);
  if (!graphic) return Limited(0, item, axis);
  // The height is measured at the present width, which therefore has to be settled already.
  const float size = axis == kHorizontal ? graphic->PreferredWidth() : graphic->PreferredHeight(graphic->Area().size.x);
  return Limited(size, item, axis);
}

int64_t Layout::RebuildCount() { return State().rebuilds; }

void LayoutController::OnEnable() {
  State().enabled.push_back(this);
  MarkDirty();
}

void LayoutController::OnDisable() {
  std::erase(State().enabled, this);
  MarkDirty();
}

void LayoutController::MarkDirty() { Layout::MarkDirty(Object()); }

void LayoutGroup::Describe(Fields& fields) {
  fields.Optional("padding", m_padding);
  fields.Optional("align", m_align);
  fields.Optional("reversed", m_reversed);
}

void LayoutGroup::SetPadding(Vec4 padding) {
  m_padding = padding;
  MarkDirty();
}

void LayoutGroup::SetChildAlignment(Alignment align) {
  m_align = align;
  MarkDirty();
}

void LayoutGroup::Apply(Axis axis) {
  Arrange(axis);
  // Remembers every child, also those that are not arranged, so that `IsStale` can compare them
  // one by one.
  m_childSizes.clear();
  for (const auto& child : Object()->OwnedChildren()) {
    m_childSizes.push_back(child->Rectangle() ? child->Rectangle()->Size() : Vec2(0));
  }
}

// A different number of children makes it stale too, because the ranges are then unequal. Inactive
// children match whatever was stored.
bool LayoutGroup::IsStale() const {
  return !std::ranges::equal(Object()->OwnedChildren(), m_childSizes, [](const auto& child, Vec2 size) {
    return !child->IsActive() || !child->Rectangle() || glm::distance(child->Rectangle()->Size(), size) < kTolerance;
  });
}

std::vector<RectTransform*> LayoutGroup::Items() const {
  std::vector<RectTransform*> items;
  for (const auto& child : Object()->OwnedChildren()) {
    if (IsItem(*child)) items.push_back(child->Rectangle().Get());
  }
  if (m_reversed) std::ranges::reverse(items);
  return items;
}

float LayoutGroup::InnerSize(Axis axis) const { return Rectangle()->Size()[axis] - PaddingAlong(axis); }

// Gives the distance from the left or top edge at which content of this size begins. With a
// padding of 10, an inner size of 300 and centred content of 100, that is 110. Content of 360
// gives -20 and sticks out evenly on both sides of the padded area.
float LayoutGroup::AlignedStart(Axis axis, float size) const {
  return m_padding[axis] + (InnerSize(axis) - size) * Share(m_align, axis);
}

void LayoutGroup::Place(RectTransform& item, Axis axis, float start, float size) const {
  SetSize(item, axis, size);
  const Rect area = Rectangle()->LocalRect();
  // `start` runs down from the top while y points up. In an area from -50 to 50, a start of 10 and
  // a size of 20 give a low edge of 20, and a pivot of 0.5 then lies at 30.
  const float lowEdge = axis == kHorizontal ? area.min.x + start : area.Max().y - start - size;
  Vec3 position = item.Object()->LocalPosition();
  position[axis] = lowEdge + size * item.Pivot()[axis];
  // Writes the position only if it differs, so a settled layout causes no further changes.
  if (position != item.Object()->LocalPosition()) item.Object()->SetLocalPosition(position);
}

void LinearLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields.Optional("spacing", m_spacing);
  fields.Optional("wrap", m_wrap);
}

void LinearLayout::SetWrapping(bool wraps) {
  if (m_wrap == wraps) return;
  m_wrap = wraps;
  MarkDirty();
}

// Fills each line until the next child no longer fits. With a room of 100, a spacing of 10 and
// widths of 40, 40 and 30, the lines start at 0 and 2. A child wider than the room still gets a
// line, as the first child always opens one.
std::vector<size_t> LinearLayout::LineStarts(const std::vector<float>& widths) const {
  std::vector<size_t> starts;
  const float room = InnerSize(kHorizontal) + kTolerance;
  float used = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (starts.empty() || used + m_spacing + widths[i] > room) {
      starts.push_back(i);
      used = widths[i];
    } else {
      used += m_spacing + widths[i];
    }
  }
  return starts;
}

std::vector<float> LinearLayout::LineHeights(const std::vector<RectTransform*>& items,
                                             const std::vector<size_t>& starts) const {
  std::vector<float> heights(starts.size(), 0);
  for (size_t line = 0, i = 0; i < items.size(); ++i) {
    // One step is enough, because no line is empty.
    if (line + 1 < starts.size() && i == starts[line + 1]) ++line;
    heights[line] = std::max(heights[line], DemandOf(*items[i], kVertical).size);
  }
  return heights;
}

// Across, each line is as tall as its tallest child, and a shorter child stands in its line by the alignment.
void LinearLayout::ArrangeLines(Axis axis, const std::vector<RectTransform*>& items) {
  // The widths are settled first, so that the heights find the lines that the widths made.
  std::vector<float> widths;
  for (const RectTransform* item : items)
    widths.push_back(axis == kHorizontal ? DemandOf(*item, kHorizontal).size : item->Size().x);
  const std::vector<size_t> starts = LineStarts(widths);
  const auto endOf = [&](size_t line) { return line + 1 < starts.size() ? starts[line + 1] : items.size(); };
  if (axis == kHorizontal) {
    for (size_t line = 0; line < starts.size(); ++line) {
      // The gaps lie only between children, hence one fewer than there are children in the line.
      float width = m_spacing * static_cast<float>(endOf(line) - starts[line] - 1);
      for (size_t i = starts[line]; i < endOf(line); ++i) width += widths[i];
      float start = AlignedStart(kHorizontal, width);
      for (size_t i = starts[line]; i < endOf(line); ++i) {
        Place(*items[i], kHorizontal, start, widths[i]);
        start += widths[i] + m_spacing;
      }
    }
    return;
  }
  const std::vector<float> heights = LineHeights(items, starts);
  float top = AlignedStart(kVertical, std::accumulate(heights.begin(), heights.end(), 0.f) +
                                          m_spacing * static_cast<float>(heights.size() - 1));
  for (size_t line = 0; line < starts.size(); ++line) {
    for (size_t i = starts[line]; i < endOf(line); ++i) {
      const float height = DemandOf(*items[i], kVertical).size;
      Place(*items[i], kVertical, top + (heights[line] - height) * Share(ChildAlignment(), kVertical), height);
    }
    top += heights[line] + m_spacing;
  }
}

void LinearLayout::SetSpacing(float spacing) {
  m_spacing = spacing;
  MarkDirty();
}

float LinearLayout::PreferredSize(Axis axis) const {
  const std::vector<RectTransform*> items = Items();
  // The height of a wrapping row depends on how many lines its present width makes. Its preferred
  // width is that of all children in a single line.
  if (Wraps() && axis == kVertical && !items.empty()) {
    std::vector<float> widths;
    for (const RectTransform* item : items) widths.push_back(DemandOf(*item, kHorizontal).size);
    const std::vector<float> heights = LineHeights(items, LineStarts(widths));
    return std::accumulate(heights.begin(), heights.end(), 0.f) + m_spacing * static_cast<float>(heights.size() - 1) +
           PaddingAlong(axis);
  }
  // Along the direction, sizes and gaps add up; across it, the largest child counts. Children 100
  // and 50 wide with a spacing of 10 need 160 in a row and 100 in a column.
  float total = axis == m_direction && !items.empty() ? m_spacing * (items.size() - 1) : 0;
  for (const RectTransform* item : items) {
    const float size = DemandOf(*item, axis).size;
    total = axis == m_direction ? total + size : std::max(total, size);
  }
  return total + PaddingAlong(axis);
}

void LinearLayout::Arrange(Axis axis) {
  const std::vector<RectTransform*> items = Items();
  if (Wraps()) return ArrangeLines(axis, items);
  if (axis != m_direction) {
    for (RectTransform* item : items) {
      const Demand demand = DemandOf(*item, axis);
      const float filled = Limited(InnerSize(axis), Enabled<LayoutItem>(*item->Object()), axis);
      // Across the direction a yielding child fills the group within its own limits, and any other
      // keeps its size and is aligned.
      const float size = demand.yields ? std::max(filled, 0.f) : demand.size;
      Place(*item, axis, AlignedStart(axis, size), size);
    }
    return;
  }

  // Flexible children start from their least size, so that equal shares make equal columns whatever they hold.
  std::vector<Demand> demands;
  float used = m_spacing * (std::ssize(items) - 1), flex = 0, slack = 0;
  for (const RectTransform* item : items) {
    Demand& demand = demands.emplace_back(DemandOf(*item, axis));
    // With its size equal to its minimum, a flexible child adds no slack and is never squeezed.
    if (demand.flex > 0) demand.size = demand.min = Limited(0, Enabled<LayoutItem>(*item->Object()), axis);
    used += demand.size;
    flex += demand.flex;
    slack += demand.size - demand.min;
  }
  // A flexible child stops at its most size and leaves the rest of its share to the others; what none can take goes
  // to the alignment.
  float room = InnerSize(axis) - used, share = 0;
  // Suppose a room of 300 for two children of flex 1 that start at 0, the first limited to 100.
  // The share is 150, so the first is fixed at 100, and the next round gives the second all 200.
  // Fixing a child only raises the share of the rest, so none has to be freed again, and each
  // further round has fewer flexible children.
  for (bool capped = true; capped && room > 0 && flex > 0;) {
    capped = false;
    share = room / flex;
    for (size_t i = 0; i < items.size(); ++i) {
      Demand& demand = demands[i];
      const float most = Limited(std::numeric_limits<float>::max(), Enabled<LayoutItem>(*items[i]->Object()), axis);
      if (demand.flex <= 0 || demand.size + demand.flex * share <= most) continue;
      room -= most - demand.size;
      used += most - demand.size;
      flex -= demand.flex;
      // Leaves the flex at 0, so the child now counts as one of fixed size.
      demand = {most, most};
      capped = true;
    }
  }
  if (flex <= 0) share = 0;
  // Short of room, a row squeezes its texts; a column overflows, because squeezed lines would overlap.
  const float squeeze = room < 0 && slack > 0 && axis == kHorizontal ? std::min(-room / slack, 1.f) : 0;
  // Starts from the sizes as they will finally be, with shares added and the squeeze taken off.
  float start = AlignedStart(axis, used + share * flex - squeeze * slack);
  for (size_t i = 0; i < items.size(); ++i) {
    const Demand& demand = demands[i];
    // Each child gives way in proportion to its slack. Texts of 150 and 100 that may shrink to 50
    // and 0, in a room of 200, are squeezed by a quarter to 125 and 75.
    const float size = demand.size + demand.flex * share - (demand.size - demand.min) * squeeze;
    Place(*items[i], axis, start, size);
    start += size + m_spacing;
  }
}

void GridLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields.Optional("cellSize", m_cellSize);
  fields.Optional("spacing", m_spacing);
  fields.Optional("columns", m_columns);
  fields.Optional("rows", m_rows);
}

Vec2 GridLayout::CellSize() const {
  // A given width wins; without one, a fixed number of columns divides the inner width. For 320, a
  // spacing of 10 and 3 columns, a cell is 100 wide.
  if (m_cellSize.x > 0 || m_columns <= 0) return m_cellSize;
  return {(InnerSize(kHorizontal) + m_spacing.x) / m_columns - m_spacing.x, m_cellSize.y};
}

void GridLayout::SetCellSize(Vec2 size) {
  m_cellSize = size;
  MarkDirty();
}

void GridLayout::SetSpacing(Vec2 spacing) {
  m_spacing = spacing;
  MarkDirty();
}

void GridLayout::SetColumns(int columns) {
  m_columns = columns;
  MarkDirty();
}

// Gives columns and rows for `count` children, rounding up: 7 children in 3 rows need 3 columns. A
// number of rows takes precedence over a number of columns.
Vec2i GridLayout::Shape(int count) const {
  const auto across = [count](int lines) { return (count + lines - 1) / lines; };
  if (m_rows > 0) return {across(m_rows), std::min(m_rows, count)};
  // The tolerance keeps a width that fits exactly 3 cells from being rounded down to 2, and the
  // lower bound of 1 avoids a division by zero.
  const float fitting = (InnerSize(kHorizontal) + m_spacing.x + kTolerance) / std::max(m_cellSize.x + m_spacing.x, 1.f);
  const int columns = m_columns > 0 ? m_columns : std::max(static_cast<int>(fitting), 1);
  return {std::min(columns, count), across(columns)};
}

float GridLayout::Extent(Axis axis, int count) const {
  // Each cell brings one gap and the last gap is taken off again: 3 cells of 100 with a spacing of
  // 10 span 320.
  return count == 0 ? 0 : Shape(count)[axis] * (CellSize() + m_spacing)[axis] - m_spacing[axis];
}

float GridLayout::PreferredSize(Axis axis) const {
  return Extent(axis, static_cast<int>(Items().size())) + PaddingAlong(axis);
}

void GridLayout::Arrange(Axis axis) {
  const std::vector<RectTransform*> items = Items();
  const int count = static_cast<int>(items.size());
  const Vec2i shape = Shape(count);
  const float start = AlignedStart(axis, Extent(axis, count)), size = CellSize()[axis];
  for (int i = 0; i < count; ++i) {
    // With a number of rows the cells fill column by column, otherwise row by row. In a grid of 3
    // by 3, child 5 stands at column 1, row 2 in the first case and at column 2, row 1 in the
    // second.
    const Vec2i cell = m_rows > 0 ? Vec2i(i / shape.y, i % shape.y) : Vec2i(i % shape.x, i / shape.x);
    Place(*items[i], axis, start + cell[axis] * (size + m_spacing[axis]), size);
  }
}

void LayoutItem::Describe(Fields& fields) {
  fields.Optional("ignore", m_ignore);
  fields.Optional("width", m_width);
  fields.Optional("height", m_height);
  fields.Optional("minWidth", m_minWidth);
  fields.Optional("minHeight", m_minHeight);
  fields.Optional("maxWidth", m_maxWidth);
  fields.Optional("maxHeight", m_maxHeight);
  fields.Optional("flex", m_flex);
}

void LayoutItem::SetIgnored(bool ignore) {
  m_ignore = ignore;
  MarkDirty();
}

void LayoutItem::SetMinSize(Vec2 size) {
  m_minWidth = size.x;
  m_minHeight = size.y;
  MarkDirty();
}

void LayoutItem::SetMaxSize(Vec2 size) {
  m_maxWidth = size.x;
  m_maxHeight = size.y;
  MarkDirty();
}

void LayoutItem::SetFlex(float flex) {
  m_flex = flex;
  MarkDirty();
}

// An item arranges nothing itself; this reaches the groups above it through the root.
void LayoutItem::MarkDirty() { Layout::MarkDirty(Object()); }

void SizeFitter::Describe(Fields& fields) {
  fields.Optional("width", m_width);
  fields.Optional("height", m_height);
}

void SizeFitter::SetFits(Axis axis, bool fits) {
  (axis == kHorizontal ? m_width : m_height) = fits;
  MarkDirty();
}

float SizeFitter::FittedSize(Axis axis) const { return Layout::PreferredSize(*Object(), axis); }

void SizeFitter::Apply(Axis axis) {
  // An axis that is not fitted keeps the size it has from elsewhere.
  if (Fits(axis)) SetSize(*Rectangle(), axis, FittedSize(axis));
}

void SafeAreaFitter::OnUpdate() {
  const Rect area = Screen::SafeArea();
  // Turns the safe area into fractions of the screen: from 100 to 1900 on a height of 2000 gives
  // anchors of 0.05 and 0.95. The lower bound of 1 guards against a screen of size zero.
  const Vec2 screen = glm::max(Vec2(Screen::Size()), 1.f), min = area.min / screen, max = area.Max() / screen;
  if (Rectangle()->AnchorMin() != min || Rectangle()->AnchorMax() != max) Rectangle()->SetAnchors(min, max);
}

}  // namespace quellin
