/*
 * Shows the tower as a grid of cells and tracks which row can be picked. TowerMachineWindow
 * creates the cells in row-major order and gives them the shared click callback, while
 * TowerMachine finds them again through the flat index y * size + x. `_towerRow` counts the rows
 * opened so far, so the open row is `_towerRow - 1`, and `_winBettingIndex` is the flat index of
 * the pick whose cover survives when its row closes. SetWindow has to build the grid before a game
 * or an automatic layout can open rows on it.
 */
#include "instant/tower/tower_machine.h"

#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"

namespace quellin {

// ---- cells

void TowerMachineCell::Init() {
  Bind<SceneObject, Children>();
  SetUI(eType::Normal);
  m_button = Object()->GetComponentInChildren<Button>(Inactive::Include);
  m_button->Clicked.Add(this, &TowerMachineCell::OnClick);
  OnActiveClick(false, false);
}

void TowerMachineCell::SetInfo(Vec2i coord, Callback<void(Vec2i)> onClick) {
  _coord = coord;
  _onClick = std::move(onClick);
}

// A cell already showing Win or Lose ignores clicks even while its button is interactable, which
// is the state a kept pick stays in.
void TowerMachineCell::OnClick() {
  if (_type == eType::Normal && _onClick) _onClick(_coord);
}

// The face is matched by number, so Normal, Win and Lose must hold the same places in Children as
// in eType.
void TowerMachineCell::SetUI(eType type) {
  _type = type;
  for (const auto face : {Children::Normal, Children::Win, Children::Lose}) {
    GetObject(face)->SetActive(ToInt(face) == ToInt(type));
  }
}

// Cover and clickability are separate: (true, false) opens a cell, (false, true) hides the cover
// but keeps the cell clickable for changing an automatic layout, and (false, false) closes it.
void TowerMachineCell::OnActiveClick(bool isActive, bool isAuto) {
  GetObject(Children::SelectCover)->SetActive(isActive);
  m_button->SetInteractable(isActive || isAuto);
}

bool TowerMachineCell::IsSelected() const { return GetObject(Children::SelectCover)->IsActive(); }

void TowerMachineCell::GameClear() {
  SetUI(eType::Normal);
  OnActiveClick(false, false);
  GetObject(Children::DetailCover)->SetActive(false);
}

// A trap gets the Lose face and the rest the Win face; the _B marks add the dimming cover and the
// _S marks the pick's cover. Mines_S is thus an undimmed Lose cell with the select cover.
void TowerMachineCell::ShowDetail(eDetailCell detailCell) {
  const bool isTrap = detailCell == eDetailCell::Mines_B || detailCell == eDetailCell::Mines_S;
  SetUI(isTrap ? eType::Lose : eType::Win);
  GetObject(Children::DetailCover)
      ->SetActive(detailCell == eDetailCell::Normal_B || detailCell == eDetailCell::Mines_B);
  GetObject(Children::SelectCover)
      ->SetActive(detailCell == eDetailCell::Normal_S || detailCell == eDetailCell::Mines_S);
  m_button->SetInteractable(false);
}

// ---- the grid

void TowerMachineWindow::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_cell);
  OPTIONAL_FIELDS(m_cellSize, m_spacing);
}

Task<> TowerMachineWindow::Build(int sizeX, Callback<void(Vec2i)> onClick) {
  Edit.Build(Object(), m_cell, sizeX * Tower::kTowerRowCount,
             {this, [](Ref<TowerMachineCell> cell) { cell->Object()->DestroyNow(); }});
  // n cells have n - 1 gaps between them: with the default sizes, 4 columns span 4 * 160 + 3 * 14
  // = 682 and the 9 rows 9 * 78 + 8 * 12 = 798.
  const Vec2 extent(m_cellSize.x * static_cast<float>(sizeX) + m_spacing.x * static_cast<float>(sizeX - 1),
                    m_cellSize.y * Tower::kTowerRowCount + m_spacing.y * (Tower::kTowerRowCount - 1));
  for (size_t i = 0; i < Edit.objs().size(); ++i) {
    const Ref<TowerMachineCell> cell = Edit.objs()[i];
    const int column = static_cast<int>(i) % sizeX;
    const int row = static_cast<int>(i) / sizeX;
    cell->Object()->SetActive(true);
    cell->Object()->SetName(fmt::format("Cell({},{})", column, row));
    cell->SetInfo({column, row}, onClick);
    if (const Ref<RectTransform> rect = cell->Object()->GetComponent<RectTransform>()) {
      rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
      rect->SetSizeDelta(m_cellSize);
      // Positions are measured from the grid's centre to the cell's centre. In the 682 wide grid,
      // column 0 lies at -341 + 80 = -261 and column 3 at 3 * 174 - 261 = 261, so the grid is
      // symmetric.
      rect->SetAnchoredPosition(
          {static_cast<float>(column) * (m_cellSize.x + m_spacing.x) - extent.x / 2 + m_cellSize.x / 2,
           static_cast<float>(row) * (m_cellSize.y + m_spacing.y) - extent.y / 2 + m_cellSize.y / 2});
    }
  }
  if (const Ref<RectTransform> rect = Object()->GetComponent<RectTransform>()) rect->SetSize(extent);
  co_await NextFrame(DestroyToken());
}

Ref<TowerMachineCell> TowerMachineWindow::CellAt(int index) const {
  return index >= 0 && index < std::ssize(Edit.objs()) ? Edit.objs()[static_cast<size_t>(index)] : nullptr;
}

// ---- row multipliers

void TowerMachineMultipliers::Init() { Bind<Text>(); }

void TowerMachineMultipliers::SetMultipliers(Tower::eGameType gameType) {
  const auto type = static_cast<size_t>(ToInt(gameType));
  // A named empty list lets `rows` bind by reference in both cases without copying; a difficulty
  // with no multipliers then blanks the texts.
  const std::vector<Decimal> none;
  const std::vector<Decimal>& rows = type < _multipliers.size() ? _multipliers[type] : none;
  const std::vector<Ref<Text>> texts = GetAll<Text>();
  for (size_t k = 0; k < texts.size(); ++k) texts[k]->SetText(k < rows.size() ? rows[k].ToString() + "x" : "");
}

// ---- the board

void TowerMachine::Init() {
  m_window = Object()->GetComponentInChildren<TowerMachineWindow>(Inactive::Include);
  m_multipliers = Object()->GetComponentInChildren<TowerMachineMultipliers>(Inactive::Include);
  // -1 means no pick in that row. The array starts as zeros, which would read as column 0 picked
  // everywhere.
  _autoBettingIndex.fill(-1);
  Object()->SetActive(false);
}

void TowerMachine::Connect(std::vector<std::vector<Decimal>> multipliers) {
  m_multipliers->Connect(std::move(multipliers));
}

Task<> TowerMachine::SetWindow(Tower::eGameType gameType, int size, Callback<void(Vec2i)> onClick) {
  Object()->SetActive(true);
  _size = size;
  m_multipliers->SetMultipliers(gameType);
  co_await m_window->Build(size, std::move(onClick));
}

// The column is checked here because a flat index would wrap: at size 3, (3, 0) would give index
// 3, which is cell (0, 1). Rows out of range give an index that the window's CellAt answers with
// null.
Ref<TowerMachineCell> TowerMachine::CellAt(Vec2i position) const {
  if (position.x < 0 || position.x >= _size) return nullptr;
  return m_window->CellAt(position.y * _size + position.x);
}

void TowerMachine::OnStartGame(int size) {
  _size = size;
  _towerRow = 0;
  _winBettingIndex = -1;
  _autoBettingIndex.fill(-1);
  OnActiveRow(false);
}

// With `_towerRow` at 2, row 1 closes, row 2 opens and the count becomes 3. The increment must
// come last, since OffPrevActiveRow finds the row to close from the old count. At 9 the top row
// just closes and the count stays.
bool TowerMachine::OnActiveRow(bool isAuto) {
  if (_towerRow >= Tower::kTowerRowCount) {
    OffPrevActiveRow(isAuto);
    return false;
  }
  for (int i = 0; i < _size; ++i) {
    if (_towerRow > 0) OffPrevActiveRow(i, isAuto);
    if (const auto cell = CellAt({i, _towerRow})) cell->OnActiveClick(true, isAuto);
  }
  ++_towerRow;
  return true;
}

// Skips the kept pick: at size 4 with `_towerRow` 2 and `_winBettingIndex` 6, columns 0, 1 and 3
// of row 1 close and column 2 keeps its cover.
void TowerMachine::OffPrevActiveRow(int index, bool isAuto) {
  const int flat = (_towerRow - 1) * _size + index;
  if (_towerRow < 1 || flat == _winBettingIndex) return;
  if (const auto cell = CellAt({index, _towerRow - 1})) cell->OnActiveClick(false, isAuto);
}

void TowerMachine::OffPrevActiveRow(bool isAuto) {
  for (int i = 0; i < _size; ++i) OffPrevActiveRow(i, isAuto);
}

// A live pick must be recorded here before OnActiveRow closes its row, or it would lose its cover.
// With isShowResult only the face changes, so revealing the board neither moves the kept pick nor
// plays a sound.
void TowerMachine::OnBetting(Vec2i position, bool isWin, bool isShowResult) {
  if (!isShowResult) {
    _winBettingIndex = position.y * _size + position.x;
    SoundManager::PlayFXIfAny(isWin ? SOUND_TYPE::FX_DropCard : SOUND_TYPE::FX_Hammer);
  }
  if (const auto cell = CellAt(position)) cell->OnBetting(isWin);
}

bool TowerMachine::OnAutoBetting(Vec2i position) {
  if (position.y < 0 || position.y >= Tower::kTowerRowCount || position.x < 0 || position.x >= _size) {
    return std::ranges::any_of(_autoBettingIndex, [](int pick) { return pick != -1; });
  }
  const auto row = static_cast<size_t>(position.y);
  bool removed = false;
  if (const int old = _autoBettingIndex[row]; old != -1) {
    // Only the topmost pick is removed by clicking it again; clicking a lower row's pick takes its
    // cover off and puts it back below. Removing the pick of row 2 first closes row 3, which was
    // open above it, and row 2 is then reopened at the end.
    if (position.y * _size + position.x == _winBettingIndex) {
      _autoBettingIndex[row] = -1;
      OffPrevActiveRow(false);
      removed = true;
    } else if (const auto cell = CellAt({old, position.y})) {
      cell->OnActiveClick(false, true);
    }
  }
  if (!removed) {
    _autoBettingIndex[row] = position.x;
    if (const auto cell = CellAt(position)) cell->OnActiveClick(true, true);
  }
  // The cursor is rebuilt from the highest pick. At size 4 with picks 2 and 1 in rows 0 and 1, top
  // is 1, `_towerRow` becomes 2 and `_winBettingIndex` 5; OnActiveRow then opens row 2. With no
  // picks left, row 0 opens again.
  int top = -1;
  for (int r = Tower::kTowerRowCount - 1; r >= 0 && top == -1; --r) {
    if (_autoBettingIndex[static_cast<size_t>(r)] != -1) top = r;
  }
  if (top != -1) {
    _towerRow = top + 1;
    _winBettingIndex = top * _size + _autoBettingIndex[static_cast<size_t>(top)];
  } else {
    _towerRow = 0;
    _winBettingIndex = -1;
  }
  OnActiveRow(true);
  return top != -1;
}

// The row numbers are dropped, so entry r stands for row r only while the picks fill the rows from
// the bottom without a gap.
std::vector<int> TowerMachine::GetAutoBettingPositions() const {
  std::vector<int> positions;
  for (const int pick : _autoBettingIndex) {
    if (pick != -1) positions.push_back(pick);
  }
  return positions;
}

// Resets only the cells; the layout's picks and the row cursor stay, and StopAutoBetting redraws
// from those picks.
void TowerMachine::GameClear() {
  for (const Ref<TowerMachineCell>& cell : m_window->Cells()) cell->GameClear();
}

// Redraws the layout for editing. With picks 2 and 0 at size 3, rows 0 and 1 show a cover on their
// pick but stay clickable throughout, row 2 is open in full, and the rows above remain closed by
// GameClear.
void TowerMachine::StopAutoBetting() {
  GameClear();
  for (int row = 0; row < Tower::kTowerRowCount; ++row) {
    const int pick = _autoBettingIndex[static_cast<size_t>(row)];
    for (int j = 0; j < _size; ++j) {
      if (const auto cell = CellAt({j, row})) cell->OnActiveClick(pick == -1 || j == pick, true);
    }
    if (pick == -1) break;
  }
}

REGISTER_COMPONENT(TowerMachineCell);
REGISTER_COMPONENT(TowerMachineWindow);
REGISTER_COMPONENT(TowerMachineMultipliers);
REGISTER_COMPONENT(TowerMachine);

}  // namespace quellin
