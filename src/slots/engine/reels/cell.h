#pragma once

#include <string>

#include "engine/scene/component.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

class SlotMain;
class SlotSymbol;
class Text;

// A cell (x, y): x the reel, y the row counted from the bottom visible row.
using CellCoord = GridPos;

// What a cell knows of itself, apart from what rests on it.
struct CellInfo {
  int HoldCount = 0;
  int DissolveCount = 0;
  CellCoord coord;
  // "{x,y}" of the anchor cell of a big symbol that covers this cell; empty when the cell shows its own symbol.
  std::string m_parent_coord;

  CellInfo Clone() const { return *this; }
};

// A place on a reel at which a symbol comes to rest. Two cells are equal when their coordinates are.
class Cell final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetCell(CellCoord coord, Vec2 size, Vec3 angle, bool bResultRow);
  // Also undoes any rotation.
  void SetPosition(Vec3 localPos);

  CellCoord Coord() const { return info.coord; }
  std::string CoordString() const;
  bool IsResultRow() const { return m_isResultRow; }
  bool IsParentCoord() const { return !info.m_parent_coord.empty(); }
  CellCoord GetParentCoord() const;
  Vec2 CellSize() const;
  // On the plane of the slot's canvas.
  Vec3 GetWorldPosition() const;
  bool IsCreateWinSymbol() const;
  bool IsCreateLandingSymbol() const { return IsCreateWinSymbol() && IsResultRow(); }

  const Ref<SlotSymbol>& ChildSymbol() const { return m_childSymbol; }
  void SetChildSymbol(Ref<SlotSymbol> symbol) { m_childSymbol = symbol; }
  const Ref<SceneObject>& ChildDontFX() const { return m_childDontFx; }
  void SetChildDontFX(Ref<SceneObject> effect) { m_childDontFx = effect; }

  friend bool operator==(const Cell& a, const Cell& b) { return a.info.coord == b.info.coord; }
  // x * 73856093 ^ y * 83492791, wrapping.
  int HashCode() const;

  CellInfo info;

 private:
  void OnCreate() override;
  void OnStart() override;

  Ref<Text> m_uiText;
  Ref<RectTransform> m_rtCell;
  bool m_isResultRow = false;
  Ref<SlotSymbol> m_childSymbol;
  Ref<SceneObject> m_childDontFx;
  Ref<SlotMain> m_ParentSlotMain;
};

}  // namespace quellin
