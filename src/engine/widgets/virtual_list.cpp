/*
 * Shows a long list through a few cells: a table holds the start and size of every row, and cells
 * are bound and placed for the rows that meet the view. `Update` runs on scrolling and in the late
 * update; it follows a pending jump, shows the rows and, with `autoSize`, measures them and
 * repeats if sizes changed. `BuildRows` has to follow a change of count, spans or sizes, as
 * offsets and positions rest on its table. Clearing `m_shownFor` makes the next update place the
 * cells again.
 */
#include "engine/widgets/virtual_list.h"

#include <algorithm>

#include "engine/base/finally.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/scroll_view.h"

namespace quellin {
namespace {

// Measuring rows moves others into view, which are then measured in turn.
constexpr int kMostPasses = 8;

}  // namespace

void ListCellBase::Place(Rect area) {
  RectTransform& rect = *Rectangle();
  Vec2 size = area.size;
  if (m_list->m_autoSize) size[m_list->Direction()] = rect.Size()[m_list->Direction()];
  if (size != rect.Size()) rect.SetSize(size);
  Object()->SetLocalPosition({area.min + area.size * rect.Pivot(), 0});
}

void VirtualListBase::Describe(Fields& fields) {
  fields.Optional("cell", m_cell);
  fields.Optional("cellSize", m_cellSize);
  fields.Optional("autoSize", m_autoSize);
  fields.Optional("columns", m_columns);
  fields.Optional("spacing", m_spacing);
  fields.Optional("padding", m_padding);
  fields.Optional("empty", m_empty);
}

void VirtualListBase::SetColumns(int columns) {
  m_columns = columns;
  Reset(m_count);
}

void VirtualListBase::SetCellTemplate(Ref<SceneObject> cell) {
  m_cell = cell;
  DiscardCells();
  Reset(m_count);
}

void VirtualListBase::SetAutoSize(bool autoSize) {
  m_autoSize = autoSize;
  Reset(m_count);
}

Ref<ScrollView> VirtualListBase::Scroll() const {
  if (!m_scroll) m_scroll = GetComponentInChildren<ScrollView>(Inactive::Include);
  return m_scroll;
}

Axis VirtualListBase::Direction() const { return Scroll()->Scrolls(kHorizontal) ? kHorizontal : kVertical; }
float VirtualListBase::ViewSize() const { return Scroll()->Viewport()->Size()[Direction()]; }

float VirtualListBase::CellSize() const {
  return m_cellSize > 0 || !m_cell ? m_cellSize : m_cell->Rectangle()->Size()[Direction()];
}

float VirtualListBase::Extent() const {
  // The padding has the leading side at the axis and the trailing side two places on. Three rows
  // of 50 with spacing 5 and padding 10 start at 10, 65 and 120, which gives 180.
  return m_rows.empty() ? 0 : static_cast<float>(m_rows.back().start + m_rows.back().size + m_padding[Direction() + 2]);
}

int VirtualListBase::RowAt(double offset) const {
  // The last row that starts at or before the offset, so a gap belongs to the row before it: with
  // starts 10, 65 and 120, 64 gives row 0. An empty list gives 0 too, so the result does not prove
  // that there is a row.
  return std::max<int>(std::ranges::upper_bound(m_rows, offset, {}, &Row::start) - m_rows.begin() - 1, 0);
}

int VirtualListBase::RowOf(int index) const {
  return std::max<int>(std::ranges::upper_bound(m_rows, index, {}, &Row::firstItem) - m_rows.begin() - 1, 0);
}

int VirtualListBase::EndOfRow(int row) const { return row + 1 < RowCount() ? m_rows[row + 1].firstItem : m_count; }

float VirtualListBase::Position() const {
  if (m_rows.empty()) return 0;
  const double offset = Scroll()->Offset()[Direction()] + m_rows.front().start;
  const int row = RowAt(offset);
  return static_cast<float>(row + (offset - m_rows[row].start) / std::max(m_rows[row].size + m_spacing, 1.f));
}

void VirtualListBase::SetPosition(float rows) {
  if (m_rows.empty()) return;
  const int index = static_cast<int>(std::clamp<float>(rows, 0, RowCount() - 1));
  const Row& row = m_rows[index];
  // A pending jump would pull the view back in the `Update` below.
  m_jump.reset();
  Scroll()->StopMovement();
  ScrollTo(row.start - m_rows.front().start + (rows - index) * (row.size + m_spacing));
  Update();
}

void VirtualListBase::JumpTo(int index, float alignment) {
  if (m_rows.empty()) return;
  // Kept beyond this `Update`, as sizes that change before the late update can still move the
  // target.
  m_jump = Jump{index, alignment};
  Scroll()->StopMovement();
  Update();
}

bool VirtualListBase::IsAtEnd() const {
  return Scroll()->Offset()[Direction()] > Scroll()->MaxOffset()[Direction()] - 1;
}

void VirtualListBase::ScrollTo(double offset) {
  Scroll()->SetOffset(Direction(), std::clamp<float>(offset, 0, Scroll()->MaxOffset()[Direction()]));
}

Ref<ListCellBase> VirtualListBase::CellOf(int index) const {
  const auto found = std::ranges::find_if(m_cells, [index](auto cell) { return cell && cell->m_index == index; });
  return found == m_cells.end() ? nullptr : *found;
}

void VirtualListBase::Refresh() {
  for (const Ref<ListCellBase> cell : m_cells) {
    if (cell) cell->m_outdated = true;
  }
  m_shownFor.reset();
  Update();
}

void VirtualListBase::DiscardCells() {
  for (auto* cells : {&m_cells, &m_spare}) {
    for (const Ref<ListCellBase> cell : std::exchange(*cells, {})) {
      if (cell) cell->Object()->DestroyNow();
    }
  }
  m_shownFor.reset();
}

void VirtualListBase::Reset(int count) {
  m_count = count;
  m_jump.reset();
  m_measured.assign(m_autoSize ? count : 0, 0);
  BuildRows();
  // Comes after `BuildRows`, because the old offset may lie beyond the end of shorter content.
  ScrollTo(Scroll()->Offset()[Direction()]);
  Refresh();
}

void VirtualListBase::Inserted(int index, int count) {
  const double offset = Scroll()->Offset()[Direction()];
  const std::optional<Row> top = m_rows.empty() ? std::nullopt : std::optional(m_rows[RowAt(offset)]);
  m_count += count;
  if (m_jump && m_jump->index >= index) m_jump->index += count;
  if (m_autoSize) m_measured.insert(m_measured.begin() + index, count, 0);
  for (const Ref<ListCellBase> cell : m_cells) {
    if (cell && cell->m_index >= index) cell->m_index += count;
  }
  BuildRows();
  // With rows of 50, offset 120 has item 2 at the top, starting at 100. Two items inserted at 0
  // make it item 4, starting at 200, so the offset becomes 220. Items inserted after the top row's
  // first item leave the offset alone.
  if (top && index <= top->firstItem) ScrollTo(offset + m_rows[RowOf(top->firstItem + count)].start - top->start);
  Update();
}

void VirtualListBase::BuildRows() {
  const float usual = CellSize();
  m_rows.clear();
  int taken = 0;
  for (int index = 0; index < m_count; ++index) {
    const int span = SpanOf(index);
    // With three columns, spans of 1, 2 and 2 make a row of two items and a row of one. An item
    // wider than the list gets a row to itself.
    if (m_rows.empty() || taken + span > m_columns) {
      const double start =
          m_rows.empty() ? m_padding[Direction()] : m_rows.back().start + m_rows.back().size + m_spacing;
      m_rows.push_back({index, start, 0});
      taken = 0;
    }
    taken += span;
    m_rows.back().size = std::max(m_rows.back().size, m_autoSize && m_measured[index] > 0 ? m_measured[index] : usual);
  }
  RectTransform& content = *Scroll()->Content();
  Direction() == kHorizontal ? content.SetWidth(Extent()) : content.SetHeight(Extent());
  if (m_empty) m_empty->SetActive(m_count == 0);
  m_shownFor.reset();
}

void VirtualListBase::OnEnable() {
  // A template that stands in the list itself is not one of its cells.
  if (m_cell && m_cell->IsWithin(Object())) m_cell->SetActive(false);
  m_shownFor.reset();
  // Whichever of the two has its late update first, the cells are placed for this frame's offset.
  Scroll()->ValueChanged.AddOnce(this, &VirtualListBase::Update);
}

void VirtualListBase::OnLateUpdate() {
  // The view and its content need their final sizes before the jump is followed for the last time.
  if (m_jump) Layout::Flush();
  Update();
  m_jump.reset();
}

void VirtualListBase::Update() {
  // `ScrollTo` below can raise the scroll view's `ValueChanged`, which leads back here.
  if (!IsActiveAndEnabled() || m_updating) return;
  {
    m_updating = true;
    const Finally done([this] { m_updating = false; });
    for (int pass = 0; pass < kMostPasses; ++pass) {
      FollowJump();
      ShowRows();
      if (!m_autoSize || !MeasureRows()) break;
    }
  }
  const float position = Position();
  // Stored before the handlers run, so an `Update` that they cause does not report the same
  // position again.
  if (position == std::exchange(m_reportedPosition, position)) return;
  UpdateScrollerValue(position);
  Scrolled(position);
}

void VirtualListBase::FollowJump() {
  if (!m_jump || m_rows.empty()) return;
  const Axis axis = Direction();
  const Row& row = m_rows[RowOf(m_jump->index)];
  const double atStart = row.start - m_padding[axis], atEnd = row.start + row.size + m_padding[axis + 2] - ViewSize();
  // Without padding, a row at 500 of size 50 in a view of 200 gives 500 and 350; alignment 0.5
  // scrolls to 425, which centres it.
  ScrollTo(atStart + (atEnd - atStart) * m_jump->alignment);
}

void VirtualListBase::ShowRows() {
  const Axis along = Direction(), across = along == kVertical ? kHorizontal : kVertical;
  const Rect view = Scroll()->Viewport()->LocalRect();
  const float offset = Scroll()->Offset()[along];
  // Recorded before any cell is filled: if binding one rebuilds the list, this is cleared, and the
  // loop below can tell.
  if (const Vec3 state(view.size, offset); state == std::exchange(m_shownFor, state)) return;

  const int firstRow = RowAt(offset), endRow = m_rows.empty() ? 0 : RowAt(double{offset} + view.size[along]) + 1;
  const int first = endRow ? m_rows[firstRow].firstItem : 0, end = endRow ? EndOfRow(endRow - 1) : 0;
  std::erase_if(m_cells, [&](Ref<ListCellBase> cell) {
    if (!cell) return true;
    const bool inView = cell->m_index >= first && cell->m_index < end;
    if (inView && cell->m_template == TemplateFor(cell->m_index)) return false;
    // Cells go to the spares before the loop below takes any, so they can serve the rows that come
    // into view.
    Release(cell);
    return true;
  });

  // One spacing is added because the last column has none after it: width 310, padding 10 on both
  // sides, spacing 10 and three columns give a pitch of 100 and cells 90 wide.
  const float pitch =
      (view.size[across] - m_padding[across] - m_padding[across + 2] + m_spacing) / std::max(m_columns, 1);
  for (int row = firstRow; row < endRow; ++row) {
    for (int index = m_rows[row].firstItem, column = 0; index < EndOfRow(row); column += SpanOf(index++)) {
      Ref<ListCellBase> cell = CellOf(index);
      if (!cell) {
        cell = TakeCell(index);
        m_cells.insert(m_cells.begin() + std::min(index - first, static_cast<int>(m_cells.size())), cell);
      }
      Vec2 start, size;
      start[along] = static_cast<float>(m_rows[row].start - offset);
      start[across] = m_padding[across] + column * pitch;
      size[along] = m_rows[row].size;
      size[across] = SpanOf(index) * pitch - m_spacing;
      if (std::exchange(cell->m_outdated, false)) Fill(*cell, size);
      // The cell has changed the list, which is then shown afresh in the next update.
      if (!m_shownFor) return;
      // Rows count down from the top of the view, while y grows upwards.
      if (cell) cell->Place({{view.min.x + start.x, view.Max().y - start.y - size.y}, size});
    }
  }
  KeepCellsInOrder();
}

// Tab goes through the controls in the order of their objects, so the cells stand in the order of their items:
// a reused cell would otherwise keep the place among its siblings of the item that it showed first.
void VirtualListBase::KeepCellsInOrder() {
  std::erase_if(m_cells, [](Ref<ListCellBase> cell) { return !cell; });
  std::vector<int> places;
  for (const Ref<ListCellBase> cell : m_cells) places.push_back(cell->Object()->SiblingIndex());
  if (std::ranges::is_sorted(places)) return;
  std::ranges::sort(places);
  // The cells share out the places they already hold, so other children of the viewport keep
  // theirs: 4, 2, 3 become 2, 3, 4.
  for (size_t at = 0; at < m_cells.size(); ++at) m_cells[at]->Object()->SetSiblingIndex(places[at]);
}

void VirtualListBase::Fill(ListCellBase& cell, Vec2 size) {
  if (!m_autoSize) cell.Rectangle()->SetSize(size);
  // The width is set before binding and layout, since the height of a cell can depend on it.
  if (m_autoSize && Direction() == kVertical) cell.Rectangle()->SetWidth(size.x);
  cell.SetActive(true);
  Guarded("A list cell's content", [&] { Bind(cell, cell.m_index); });
  if (m_autoSize && cell.IsAlive()) Layout::RebuildNow(cell.Object());
}

bool VirtualListBase::MeasureRows() {
  const Axis axis = Direction();
  const double offset = Scroll()->Offset()[axis];
  // What stays in place is the first row whose size was known already: the reader has been looking at that.
  std::optional<int> anchor;
  bool changed = false;
  for (const Ref<ListCellBase> cell : m_cells) {
    if (!cell || cell->m_index >= m_count) continue;
    float& measured = m_measured[cell->m_index];
    // Looked at before the new size is stored. As 0 means not yet seen, a measured size counts as
    // at least 1.
    if (!anchor && measured > 0) anchor = RowOf(cell->m_index);
    const float size = std::max(cell->Rectangle()->Size()[axis], 1.f);
    changed |= std::abs(size - std::exchange(measured, size)) > 0.01f;
  }
  if (!changed) return false;

  const bool atEnd = offset > 0 && IsAtEnd() && !Scroll()->IsDragging();
  const int row = offset > 0 ? anchor.value_or(RowAt(offset)) : 0;
  const double before = m_rows[row].start;
  BuildRows();
  // Sizes do not affect which items share a row, so `row` still means the same one after
  // `BuildRows`. If an unseen row before it grows from 50 to 80, it starts 30 later and the offset
  // rises by 30, which keeps it still on screen. A view at the end sticks to the new end unless it
  // is being dragged.
  Scroll()->SetOffset(axis,
                      atEnd ? Scroll()->MaxOffset()[axis] : static_cast<float>(offset + m_rows[row].start - before));
  return true;
}

Ref<ListCellBase> VirtualListBase::TakeCell(int index) {
  const Ref<SceneObject> model = TemplateFor(index);
  Ref<ListCellBase> cell;
  const auto spare = std::ranges::find_if(m_spare, [model](auto each) { return each && each->m_template == model; });
  if (spare != m_spare.end()) {
    cell = *spare;
    m_spare.erase(spare);
  } else {
    // Cells stand in the viewport, not in the content: far down a long list, its coordinates are too coarse.
    cell = Instantiate(model, Scroll()->Viewport()->Object())->GetComponent<ListCellBase>();
    cell->m_list = this;
    cell->m_template = model;
    cell->Initialize();
  }
  cell->m_index = index;
  // Needed for a spare as well, which still has the content of an earlier item.
  cell->m_outdated = true;
  return cell;
}

void VirtualListBase::Release(Ref<ListCellBase> cell) {
  // The caller has to take the cell out of `m_cells`, as `ShowRows` does by erasing it.
  cell->m_index = -1;
  cell->SetActive(false);
  m_spare.push_back(cell);
}

}  // namespace quellin
