#pragma once

#include "slots/engine/reels/cell_manager.h"

namespace quellin {

// A reel's grid, fixed or with a number of rows that may change from spin to spin.
class ReelWindow : public CellManager {
 public:
  // A dynamic window has no vertical margins.
  NAMED_ENUM(eWindowType, Fixed, Dynamic);

  void Describe(Fields& fields) override;

  // Every cell, margins included.
  Task<bool> BuildWindow();
  // False when the grid has that many cells already and keeps them.
  Task<bool> BuildWindow(int row);
  // Only a dynamic window changes.
  Task<bool> SetDynamicRow(int row);
  // Only a fixed window changes.
  Task<bool> SetExpandRow(int row);
  Vec2 CellSize() const;

  eWindowType m_WindowType = eWindowType::Fixed;
  int old_build_row = 0;
  Ref<RectTransform> m_rtWindow;

 protected:
  void OnStart() override;
};

}  // namespace quellin
