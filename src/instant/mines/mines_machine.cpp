/*
 * Runs the Mines field: cells that show one face at a time, a window that lays them out in a grid,
 * and a board that forwards game events to them. Connect activates the board and starts the
 * window's build, which hands every cell its coordinate and the click callback. Results come back
 * through Betting on the board, which finds the cell by coordinate, and GameClear returns the
 * field to hidden cells. For automatic play the board keeps the picked coordinates in
 * AutoBettingPositions, in step with the picked markers on the cells.
 */
#include "instant/mines/mines_machine.h"

#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"

namespace quellin {

// ---- cells

void MinesMachineCell::Init() {
  // SetUI reaches the faces through GetObject, so the children are bound before it runs.
  Bind<SceneObject, Children>();
  SetUI(eType::Normal, false);
  m_button = Object()->GetComponentInChildren<Button>(Inactive::Include);
  m_button->Clicked.Add(this, &MinesMachineCell::OnClick);
  m_button->SetInteractable(false);
}

void MinesMachineCell::SetInfo(Vec2i coord, Callback<void(Vec2i)> onClick) {
  _coord = coord;
  _onClick = std::move(onClick);
}

void MinesMachineCell::OnClick() {
  // Only a hidden cell reports its click; one already turned to Win or Lose stays silent even if
  // its button still takes input.
  if (_type == eType::Normal && _onClick) _onClick(_coord);
}

void MinesMachineCell::GameStart(bool isGameStart) { m_button->SetInteractable(isGameStart); }

void MinesMachineCell::Betting(bool isWin, bool isAuto, bool isSelect) {
  SetUI(isWin ? eType::Win : eType::Lose, isAuto);
  // The marker is only ever added here. With isSelect false an earlier pick keeps its marker, so a
  // full reveal still shows what was picked.
  if (isSelect) ActiveSelect(true);
}

bool MinesMachineCell::IsSelect() const { return GetObject(Children::SelectCover)->IsActive(); }

bool MinesMachineCell::AutoBetting() {
  ActiveSelect(!IsSelect());
  return IsSelect();
}

// With isAuto true the picks stay marked and the buttons take clicks again, ready to edit the set;
// otherwise markers go and the buttons lock until GameStart.
void MinesMachineCell::GameClear(bool isAuto) {
  if (!isAuto) ActiveSelect(false);
  m_button->SetInteractable(isAuto);
  SetUI(eType::Normal, false);
}

void MinesMachineCell::SetUI(eType type, bool isAuto) {
  _type = type;
  for (const auto face : {Children::Normal, Children::Win, Children::Lose}) {
    // Compares by number, so Normal, Win and Lose must keep the same order in eType and Children.
    GetObject(face)->SetActive(ToInt(face) == ToInt(type));
  }
  if (!isAuto) GetObject(Children::DetailCover)->SetActive(false);
}

void MinesMachineCell::ActiveSelect(bool isActive) { GetObject(Children::SelectCover)->SetActive(isActive); }

void MinesMachineCell::ShowDetail(eDetailCell value) {
  const bool isMine = value == eDetailCell::Mines_B || value == eDetailCell::Mines_S;
  SetUI(isMine ? eType::Lose : eType::Win, true);
  // SetUI was told isAuto, which leaves this cover alone, so it is set here for both outcomes.
  // Picked cells get the marker instead of the cover.
  GetObject(Children::DetailCover)->SetActive(value == eDetailCell::Normal_B || value == eDetailCell::Mines_B);
  ActiveSelect(value == eDetailCell::Normal_S || value == eDetailCell::Mines_S);
}

// ---- the window

void MinesMachineWindow::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_cell);
  OPTIONAL_FIELDS(m_cellSize, m_spacing);
}

Task<> MinesMachineWindow::Build(Callback<void(Vec2i)> onClick) {
  Edit.Build(Object(), m_cell, Mines::kWindowCellCount,
             {this, [](Ref<MinesMachineCell> cell) { cell->Object()->DestroyNow(); }});
  // With the default 128 and 14 the extent is 5 * 128 + 4 * 14 = 696, which puts cell (1,1) at
  // (-284, 284) and cell (5,5) at (284, -284) around the centre.
  const float extent = m_cellSize.x * Mines::kWindowSide + m_spacing.x * (Mines::kWindowSide - 1);
  for (size_t i = 0; i < Edit.objs().size(); ++i) {
    const Ref<MinesMachineCell> cell = Edit.objs()[i];
    const Vec2i coord = Mines::CellCoord(static_cast<int>(i));
    cell->Object()->SetActive(true);
    cell->Object()->SetName(fmt::format("Cell({},{})", coord.x, coord.y));
    // Copied, not moved, since every cell in the loop needs its own callback.
    cell->SetInfo(coord, onClick);
    // Column x from the left, row y from the top.
    if (const Ref<RectTransform> rect = cell->Object()->GetComponent<RectTransform>()) {
      rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
      rect->SetSizeDelta(m_cellSize);
      rect->SetAnchoredPosition(
          {static_cast<float>(coord.x - 1) * (m_cellSize.x + m_spacing.x) - extent / 2 + m_cellSize.x / 2,
           extent / 2 - m_cellSize.y / 2 - static_cast<float>(coord.y - 1) * (m_cellSize.y + m_spacing.y)});
    }
  }
  co_await Delay(0.5s, DestroyToken());
}

Ref<MinesMachineCell> MinesMachineWindow::CellAt(int index) const {
  return index >= 0 && index < std::ssize(Edit.objs()) ? Edit.objs()[static_cast<size_t>(index)] : nullptr;
}

// ---- the board

void MinesMachine::Init() {
  m_window = Object()->GetComponentInChildren<MinesMachineWindow>(Inactive::Include);
  Object()->SetActive(false);
}

void MinesMachine::Connect(Callback<void(Vec2i)> onClick) {
  // Shown first, so that the window is made before it builds.
  Object()->SetActive(true);
  Start(Show(std::move(onClick)));
}

Task<> MinesMachine::Show(Callback<void(Vec2i)> onClick) { co_await m_window->Build(std::move(onClick)); }

Ref<MinesMachineCell> MinesMachine::CellAt(Vec2i coord) const {
  return Mines::IsOnBoard(coord) ? m_window->CellAt(Mines::CellIndex(coord)) : nullptr;
}

void MinesMachine::GameStart(bool isGameStart, int minesCount) {
  // -1 keeps the count from the last call, as PlayAutoBetting does when it only locks the buttons.
  if (minesCount != -1) _minesCount = minesCount;
  for (const Ref<MinesMachineCell>& cell : m_window->Edit.objs()) cell->GameStart(isGameStart);
}

void MinesMachine::Betting(Vec2i coord, bool isWin, bool isAuto, bool isSelect) {
  // Sounds go with picks only, so revealing the rest of a board is silent.
  if (isSelect) SoundManager::PlayFXIfAny(isWin ? SOUND_TYPE::FX_DropCard : SOUND_TYPE::FX_Hammer);
  if (const auto cell = CellAt(coord)) cell->Betting(isWin, isAuto, isSelect);
}

bool MinesMachine::AutoBetting(Vec2i coord) {
  const auto cell = CellAt(coord);
  if (!cell) return !AutoBettingPositions.empty();
  // Unpicking is always allowed; a new pick must leave room for the mines. With 3 mines the 22nd
  // pick passes, as 21 + 3 + 1 = 25, and a 23rd is ignored.
  if (cell->IsSelect() || Mines::kWindowCellCount >= AutoBettingCount() + _minesCount + 1) {
    if (cell->AutoBetting()) {
      AutoBettingPositions.push_back(coord);
    } else {
      std::erase(AutoBettingPositions, coord);
    }
  }
  return !AutoBettingPositions.empty();
}

std::vector<int> MinesMachine::GetAutoBettingPositions() const {
  std::vector<int> positions;
  for (const Vec2i& coord : AutoBettingPositions) positions.push_back(Mines::CellIndex(coord));
  return positions;
}

void MinesMachine::GameClear(bool isAuto) {
  for (const Ref<MinesMachineCell>& cell : m_window->Edit.objs()) cell->GameClear(isAuto);
  // Cleared together with the markers that the cells dropped above, so that list and markers
  // agree.
  if (!isAuto) AutoBettingPositions.clear();
}

}  // namespace quellin
