#pragma once

#include <vector>

#include "core/views/objeck_edit_mode.h"
#include "engine/tasks/task.h"
#include "instant/common/crash_hud_board.h"
#include "instant/mines/mines_rules.h"
#include "slots/features/ui/ui_base.h"

namespace quellin {

class Button;

// A cell of the field: hidden, a gem or a mine, with the picked marker and the cover of a past game's view.
class MinesMachineCell final : public UI_Base {
 public:
  NAMED_ENUM(eType, Normal, Win, Lose);
  NAMED_ENUM(Children, Normal, Win, Lose, SelectCover, DetailCover);

  void Init() override;
  void SetInfo(Vec2i coord, Callback<void(Vec2i)> onClick);
  void GameStart(bool isGameStart);
  void Betting(bool isWin, bool isAuto, bool isSelect);
  bool IsSelect() const;
  bool AutoBetting();
  void GameClear(bool isAuto);
  void SetUI(eType type, bool isAuto);
  void ActiveSelect(bool isActive);
  void ShowDetail(eDetailCell value);

  eType Type() const { return _type; }
  Vec2i Coord() const { return _coord; }

 private:
  void OnClick();

  eType _type = eType::Normal;
  Vec2i _coord{1};
  Callback<void(Vec2i)> _onClick;
  Ref<Button> m_button;
};

// Builds the 25 cells from its template, in index order: (x, y) = (i div 5 + 1, i mod 5 + 1).
class MinesMachineWindow final : public Component {
 public:
  void Describe(Fields& fields) override;
  Task<> Build(Callback<void(Vec2i)> onClick);
  Ref<MinesMachineCell> CellAt(int index) const;

  ObjeckEditMode<MinesMachineCell> Edit;

 private:
  Ref<SceneObject> m_cell;
  Vec2 m_cellSize{128};
  Vec2 m_spacing{14};
};

class MinesMachine final : public UI_Base {
 public:
  void Init() override;
  void Connect(Callback<void(Vec2i)> onClick);
  void GameStart(bool isGameStart, int minesCount);
  void Betting(Vec2i coord, bool isWin, bool isAuto, bool isSelect);
  // Picks or unpicks a cell of the automatic set; true while any is picked.
  bool AutoBetting(Vec2i coord);
  std::vector<int> GetAutoBettingPositions() const;
  int AutoBettingCount() const { return static_cast<int>(AutoBettingPositions.size()); }
  void GameClear(bool isAuto);
  void PlayAutoBetting() { GameStart(false, -1); }
  void StopAutoBetting() { GameClear(true); }
  Ref<MinesMachineCell> CellAt(Vec2i coord) const;

  std::vector<Vec2i> AutoBettingPositions;

 private:
  Task<> Show(Callback<void(Vec2i)> onClick);

  int _minesCount = 1;
  Ref<MinesMachineWindow> m_window;
};

}  // namespace quellin
