/*
 * Gives the cells of a reel their coordinates and places, and finds them again. CellManager::Build
 * makes the cells and has to finish first. SetCoordCells and SetPositionCells then walk the list
 * in the same order, so the coordinate and the place given to one index belong together. FindCell
 * and FindSymbol search by the stored coordinate, and IsResultRow decides which cells count as
 * landing places.
 */
#include "slots/engine/reels/cell.h"

#include <fmt/format.h>

#include "core/scene/game_util.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "slots/engine/reels/cell_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void Cell::Describe(Fields& fields) { OPTIONAL_FIELDS(m_uiText, m_rtCell); }

void Cell::OnCreate() {
  if (!m_rtCell) m_rtCell = Rectangle();
}

void Cell::OnStart() {
  if (!m_ParentSlotMain) m_ParentSlotMain = GetComponentInParent<SlotMain>(Inactive::Include);
}

// Repeats the lookups of OnCreate and OnStart, so it works even if those have not run yet. The
// label is turned against the reel's angle to stay upright: (0, 0, 10) becomes (0, 0, -10).
void Cell::SetCell(CellCoord coord, Vec2 size, Vec3 angle, bool bResultRow) {
  if (!m_rtCell) m_rtCell = Rectangle();
  if (!m_ParentSlotMain) m_ParentSlotMain = GetComponentInParent<SlotMain>(Inactive::Include);
  m_isResultRow = bResultRow;
  info.coord = coord;
  if (m_rtCell) m_rtCell->SetSizeDelta(size);
  if (m_uiText) {
    m_uiText->SetText(fmt::format("{},{}", coord.x, coord.y));
    m_uiText->Object()->SetLocalEuler(-angle);
  }
}

void Cell::SetPosition(Vec3 localPos) {
  Object()->SetLocalPosition(localPos);
  Object()->SetLocalRotation(kNoRotation);
}

std::string Cell::CoordString() const { return SlotUtils::CoordToString(info.coord); }

CellCoord Cell::GetParentCoord() const { return SlotUtils::StringToCoords(info.m_parent_coord); }

Vec2 Cell::CellSize() const { return m_rtCell ? m_rtCell->Size() : Vec2(0); }

// Without a SlotMain there is no canvas to project on, and the plain scene position is returned.
Vec3 Cell::GetWorldPosition() const {
  if (!m_ParentSlotMain) return Object()->Position();
  return SlotSceneUtils::WorldToPosition(m_ParentSlotMain->MainCamera(), m_ParentSlotMain->MainCanvas(),
                                         Object()->Position());
}

// A big symbol counts once, through its anchor: the cells it covers have a parent coordinate and
// are left out.
bool Cell::IsCreateWinSymbol() const { return m_childSymbol && !IsParentCoord(); }

// Multiplies in 64 bits and keeps the low 32, since a signed int product could overflow. {30, 0}
// gives 2215682790, which wraps to -2079284506.
int Cell::HashCode() const {
  const auto wrap = [](int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); };
  return wrap(int64_t{info.coord.x} * 73856093) ^ wrap(int64_t{info.coord.y} * 83492791);
}

REGISTER_COMPONENT(Cell);

void CellManager::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_spinType, m_templateCell, m_trCells, rid, m_CellCount, m_StartLandingCell, m_EndLandingCell,
                  m_ShowDebugMode, m_margin_top, m_margin_bottom, m_margin_left, m_margin_right, m_start_coord,
                  m_delta_coord, m_ChangeCoordXY, m_DoubleSymbolCount);
}

// May wait for the template to load, so Cells() holds the new cells only once the task has
// finished.
Task<> CellManager::Build(int count) {
  if (!m_trCells) m_trCells = Object()->Find("Cells");
  if (!m_templateCell) m_templateCell = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::Cell);
  ObjeckEditMode<Cell>::Build(m_trCells, m_templateCell, count, {this, [](Ref<Cell> cell) {
                                                                   if (cell) cell->Object()->DestroyNow();
                                                                 }});
}

// With start 0, step 1 and a bottom margin of 1, rows run from -1 upwards. `bChangeXY` swaps the
// stored coordinate alone; the landing test still gets the unswapped pair. Grid places beyond the
// end of the list are passed over.
void CellManager::SetCoordCells(bool bChangeXY, Vec2i start_coord, Vec2i delta_coord, Vec2 cell_size, Vec2i cell_count,
                                int left, int right, int top, int bottom) {
  size_t index = 0;
  const Vec3 angle = Object()->LocalEuler();
  for (int i = -left; i < cell_count.x + right; ++i) {
    const int x = start_coord.x - left + (i + left) * delta_coord.x;
    for (int j = -bottom; j < cell_count.y + top; ++j) {
      const int y = start_coord.y - bottom + (j + bottom) * delta_coord.y;
      if (index >= Cells().size()) continue;
      const CellCoord coord = bChangeXY ? CellCoord{y, x} : CellCoord{x, y};
      Cells()[index++]->SetCell(coord, cell_size, angle, IsResultRow({x, y}));
    }
  }
}

void CellManager::SetPositionCells(Vec2 screen, Vec2 cell_size, Vec2i cell_count, int left, int right, int top,
                                   int bottom) {
  size_t index = 0;
  for (int i = -left; i < cell_count.x + right; ++i) {
    for (int j = -bottom; j < cell_count.y + top; ++j) {
      if (index >= Cells().size()) continue;
      // With a screen 300 wide and cells of 100, columns 0 to 2 lie at -100, 0 and 100, and a left
      // margin cell at -200.
      Cells()[index++]->SetPosition({cell_size.x * 0.5f + cell_size.x * static_cast<float>(i) - screen.x * 0.5f,
                                     cell_size.y * 0.5f + cell_size.y * static_cast<float>(j) - screen.y * 0.5f, 0});
    }
  }
}

bool CellManager::IsResultRow(CellCoord position) const {
  const bool isLeft = _spinType == eReelSpinType::Left;
  const int along = isLeft ? position.x : position.y;
  // Both ends belong to the range. A range of 0 to 0 counts as not set; then 3 visible rows accept
  // 0 to 2 and refuse the margin rows -1 and 3.
  if (m_StartLandingCell != 0 || m_EndLandingCell != 0) return m_StartLandingCell <= along && along <= m_EndLandingCell;
  return 0 <= along && along < (isLeft ? m_CellCount.x : m_CellCount.y);
}

Ref<Cell> CellManager::FindCell(CellCoord coord) const {
  for (const Ref<Cell>& cell : Cells()) {
    if (cell && cell->info.coord == coord) return cell;
  }
  return nullptr;
}

Ref<SlotSymbol> CellManager::FindSymbol(CellCoord coord) const {
  const Ref<Cell> cell = FindCell(coord);
  return cell ? cell->ChildSymbol() : nullptr;
}

// Changes the settings alone: existing cells keep their coordinates until SetCoordCells runs with
// the new start.
void CellManager::SetOneByOne(int index, int add) {
  m_StartLandingCell = m_EndLandingCell = index;
  m_start_coord = {add - rid, index};
}

// The place and the landing flag of a cell stay as they were; only the stored coordinate changes,
// and with it what FindCell matches.
void CellManager::SetCoordX(int x) {
  for (const Ref<Cell>& cell : Cells()) cell->info.coord.x = x;
}

void CellManager::SetCoordY(int y) {
  for (const Ref<Cell>& cell : Cells()) cell->info.coord.y = y;
}

void CellManager::ShowDebugInfo(bool enable) {
  if (const Ref<Image> background = GetComponent<Image>()) background->SetEnabled(enable);
  // This may be called before Build has looked the holder up.
  if (!m_trCells) m_trCells = Object()->Find("Cells");
  GameUtil::SafeActive(m_trCells, enable);
}

}  // namespace quellin
