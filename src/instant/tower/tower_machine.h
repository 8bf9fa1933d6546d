#pragma once

#include <array>
#include <vector>

#include "core/views/objeck_edit_mode.h"
#include "engine/base/decimal.h"
#include "engine/tasks/task.h"
#include "instant/common/crash_hud_board.h"
#include "instant/tower/tower_rules.h"
#include "slots/features/ui/ui_base.h"

// Tower's board: nine rows of cells climbed from the bottom, with each row's multiplier beside it.
namespace quellin {

class Button;

class TowerMachineCell final : public UI_Base {
 public:
  NAMED_ENUM(eType, Normal, Win, Lose);
  NAMED_ENUM(Children, Normal, Win, Lose, SelectCover, DetailCover);

  void Init() override;
  void SetInfo(Vec2i coord, Callback<void(Vec2i)> onClick);
  void SetUI(eType type);
  // The cover marks a cell open for a pick, or picked; a cell of the automatic layout stays clickable.
  void OnActiveClick(bool isActive, bool isAuto);
  void OnBetting(bool isWin) { SetUI(isWin ? eType::Win : eType::Lose); }
  void GameClear();
  void ShowDetail(eDetailCell detailCell);

  eType Type() const { return _type; }
  Vec2i Coord() const { return _coord; }
  bool IsSelected() const;

 private:
  void OnClick();

  eType _type = eType::Normal;
  Vec2i _coord{0};
  Callback<void(Vec2i)> _onClick;
  Ref<Button> m_button;
};

// Builds a grid of cells from its template, row 0 at the bottom.
class TowerMachineWindow final : public Component {
 public:
  void Describe(Fields& fields) override;

  Task<> Build(int sizeX, Callback<void(Vec2i)> onClick);
  const std::vector<Ref<TowerMachineCell>>& Cells() const { return Edit.objs(); }
  Ref<TowerMachineCell> CellAt(int index) const;

  ObjeckEditMode<TowerMachineCell> Edit;

 private:
  Ref<SceneObject> m_cell;
  Vec2 m_cellSize{160, 78};
  Vec2 m_spacing{14, 12};
};

// One text per row, bottom to top: "{0}x".
class TowerMachineMultipliers final : public UI_Base {
 public:
  void Init() override;
  void Connect(std::vector<std::vector<Decimal>> multipliers) { _multipliers = std::move(multipliers); }
  void SetMultipliers(Tower::eGameType gameType);

 private:
  std::vector<std::vector<Decimal>> _multipliers;
};

class TowerMachine final : public UI_Base {
 public:
  void Init() override;
  void Connect(std::vector<std::vector<Decimal>> multipliers);
  Task<> SetWindow(Tower::eGameType gameType, int size, Callback<void(Vec2i)> onClick);

  // Row 0 opens for a new game.
  void OnStartGame(int size);
  // Closes the open row and opens the next; false when there is none above.
  bool OnActiveRow(bool isAuto);
  void OffPrevActiveRow(int index, bool isAuto);
  void OffPrevActiveRow(bool isAuto);
  void OnBetting(Vec2i position, bool isWin, bool isShowResult);
  // A pick of the automatic layout; true while any row has one.
  bool OnAutoBetting(Vec2i position);
  std::vector<int> GetAutoBettingPositions() const;
  void GameClear();
  void PlayAutoBetting() { OffPrevActiveRow(false); }
  void StopAutoBetting();

  int Size() const { return _size; }
  int OpenRow() const { return _towerRow - 1; }
  Ref<TowerMachineCell> CellAt(Vec2i position) const;

 private:
  int _size = 3;
  int _towerRow = 0;
  int _winBettingIndex = -1;
  std::array<int, Tower::kTowerRowCount> _autoBettingIndex{};
  Ref<TowerMachineWindow> m_window;
  Ref<TowerMachineMultipliers> m_multipliers;
};

}  // namespace quellin
