/*
 * Builds a reel's cells and then gives them coordinates and places. The row setters store the new
 * row count and pass a cell total to `BuildWindow(int)`, which does the work only when that total
 * differs from the last one built.
 */
#include "slots/engine/reels/reel_window.h"

#include "engine/scene/rect_transform.h"

namespace quellin {

void ReelWindow::Describe(Fields& fields) {
  CellManager::Describe(fields);
  OPTIONAL_FIELDS(m_WindowType, m_rtWindow);
}

void ReelWindow::OnStart() {
  m_ShowDebugMode = false;
  ShowDebugInfo(false);
}

// A window of 200 by 450 with 1 by 3 cells gives 200 by 150; a zero count or no rectangle gives
// zero instead of a division by zero.
Vec2 ReelWindow::CellSize() const {
  if (m_CellCount.x == 0 || m_CellCount.y == 0 || !m_rtWindow) return Vec2(0);
  return m_rtWindow->Size() / Vec2(m_CellCount);
}

Task<bool> ReelWindow::BuildWindow() {
  if (m_WindowType == eWindowType::Dynamic) m_margin_top = m_margin_bottom = 0;
  return BuildWindow(TotalRowCount() * TotalColumnCount());
}

Task<bool> ReelWindow::BuildWindow(int row) {
  if (!m_rtWindow) m_rtWindow = Rectangle();
  if (old_build_row == row) co_return false;
  // Noted before the wait, so that a second call for the same total returns false at once instead
  // of building again.
  old_build_row = row;
  co_await Build(row);
  SetCoordCells(m_ChangeCoordXY, {rid + m_start_coord.x, m_start_coord.y}, m_delta_coord, CellSize(), m_CellCount,
                m_margin_left, m_margin_right, m_margin_top, m_margin_bottom);
  SetPositionCells(m_rtWindow ? m_rtWindow->Size() : Vec2(0), CellSize(), m_CellCount, m_margin_left, m_margin_right,
                   m_margin_top, m_margin_bottom);
  co_return true;
}

Task<bool> ReelWindow::SetDynamicRow(int row) {
  if (m_WindowType != eWindowType::Dynamic) co_return false;
  // Set before the build, since `CellSize` divides by it when the new cells are placed.
  m_CellCount.y = row;
  co_return co_await BuildWindow(row);
}

Task<bool> ReelWindow::SetExpandRow(int row) {
  if (m_WindowType != eWindowType::Fixed) co_return false;
  m_CellCount.y = row;
  co_return co_await BuildWindow(row);
}

}  // namespace quellin
