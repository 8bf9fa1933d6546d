#pragma once

#include <vector>

#include "core/views/objeck_edit_mode.h"
#include "slots/engine/reels/cell.h"

namespace quellin {

// The cells of one reel: made from a template, given coordinates and places, and found by coordinate. The list runs
// column by column from the left, and within a column from the bottom (margin cells first) to the top.
class CellManager : public ObjeckEditMode<Cell> {
 public:
  // How the reel's symbols travel: down a column, or left along a row.
  NAMED_ENUM(eReelSpinType, Down, Left);

  void Describe(Fields& fields) override;

  const std::vector<Ref<Cell>>& Cells() const { return objs(); }
  Ref<Cell> LastCell() const { return Cells().empty() ? nullptr : Cells().back(); }

  // Makes `count` new cells in place of every old one, which loses the symbols that rested on them.
  Task<> Build(int count);
  void SetCoordCells(bool bChangeXY, Vec2i start_coord, Vec2i delta_coord, Vec2 cell_size, Vec2i cell_count, int left,
                     int right, int top, int bottom);
  // The visible grid fills `screen` about the origin; margin cells lie outside it.
  void SetPositionCells(Vec2 screen, Vec2 cell_size, Vec2i cell_count, int left, int right, int top, int bottom);
  // Within the explicit landing range when one is set, else within the visible rows (or columns for `Left`).
  bool IsResultRow(CellCoord position) const;
  Ref<Cell> FindCell(CellCoord coord) const;
  Ref<SlotSymbol> FindSymbol(CellCoord coord) const;
  // In list order.
  template <class F>
  void ForeachCells(F&& callback) const {
    for (const Ref<Cell>& cell : Cells()) callback(cell);
  }
  // For a window whose every cell is a reel: only row `index` lands, and the cell sits at (add, index).
  void SetOneByOne(int index, int add);
  void SetCoordX(int x);
  void SetCoordY(int y);
  void SetCellCount(Vec2i count) { m_CellCount = count; }
  void ShowDebugInfo(bool enable);

  int TotalRowCount() const { return m_CellCount.y == 0 ? 0 : m_CellCount.y + m_margin_top + m_margin_bottom; }
  int TotalColumnCount() const { return m_CellCount.x == 0 ? 0 : m_CellCount.x + m_margin_left + m_margin_right; }
  int TotalRowColumn() const { return TotalRowCount() * TotalColumnCount(); }
  bool IsMargin() const {
    return m_margin_top != 0 || m_margin_bottom != 0 || m_margin_left != 0 || m_margin_right != 0;
  }
  int DefaultRowCellCount() const { return _spinType == eReelSpinType::Left ? m_CellCount.x : m_CellCount.y; }

  eReelSpinType _spinType = eReelSpinType::Down;
  Ref<SceneObject> m_templateCell;
  Ref<SceneObject> m_trCells;
  int rid = 0;
  Vec2i m_CellCount{1, 1};
  int m_StartLandingCell = 0;
  int m_EndLandingCell = 0;
  bool m_ShowDebugMode = true;
  int m_margin_top = 0;
  int m_margin_bottom = 0;
  int m_margin_left = 0;
  int m_margin_right = 0;
  Vec2i m_start_coord{0, 0};
  Vec2i m_delta_coord{1, 1};
  bool m_ChangeCoordXY = false;
  bool m_DoubleSymbolCount = true;
};

}  // namespace quellin
