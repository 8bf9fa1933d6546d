/*
 * Runs one reel: its status, the strip it spins, the names it stops on, and the symbols that rest
 * on its cells. InitReel and then DoReady bring it to `ready`; the near miss, hold and snap calls
 * change the status only from certain states. Stop and cascade lists are read from the strip, with
 * `top_index` marking where the next cascade goes on. LandingOnCell is the step that ties a symbol
 * to a cell, and RepositionSymbols later slides symbols to the cells they are tied to.
 */
#include "slots/engine/reels/reel.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {
namespace {

// The states that DoSnap may cut short.
bool IsSpinning(Reel::eReelStatus status) {
  using enum Reel::eReelStatus;
  return status == spin || status == ready_nearmiss || status == spin_nearmiss || status == spin_nearmiss_each;
}

}  // namespace

void Reel::Describe(Fields& fields) {
  ReelWindow::Describe(fields);
  OPTIONAL_FIELDS(_reelSetting, Size);
}

void Reel::OnDestroy() {
  // Tweens still running would otherwise go on after the reel is gone.
  for (const Tween& tween : _tweenerList) tween.Kill();
  _tweenerList.clear();
}

// Has to finish before DoReady, which uses the symbol manager found here and starts only from
// status `none`.
Task<> Reel::InitReel(Ref<SlotMachine> machine) {
  co_await BuildWindow();
  m_machine = machine;
  m_symbolManager = GetComponentInChildren<SymbolManager>(Inactive::Include);
  if (m_symbolManager) m_symbolManager->Initialized(machine);
  m_cur_status = eReelStatus::none;
}

Task<> Reel::DoReady(SymbolStrip initStrips, SymbolStrip spinStrips) {
  if (m_cur_status != eReelStatus::none) co_return;
  m_initStrips = initStrips;
  UpdateReelStrips(spinStrips);
  m_symbolManager->Clear();
  // Comes before the loop, because DynamicKey puts the row count into the symbol names and the
  // loop walks the cells.
  co_await SetDynamicRow(static_cast<int>(initStrips.size()));
  AddDecoSymbol(false);
  // Names go onto the cells in list order, from the bottom with margin cells first. The shorter of
  // the two lists ends the loop.
  for (size_t i = 0; i < initStrips.size() && i < Cells().size(); ++i) {
    const Ref<Cell> cell = Cells()[i];
    const Ref<SlotSymbol> symbol =
        m_symbolManager->AddSymbols(this, -1, DynamicKey(initStrips[i]), cell->Object()->LocalPosition(), Vec3(0));
    if (!symbol) {
      Debug::LogError("Faild AddSymbol - Name:{}, Coord:{}", initStrips[i], cell->CoordString());
      continue;  // the cell stays empty; the reel still plays
    }
    symbol->SetActiveBlur(false);
    LandingOnCell(cell, symbol);
  }
  AddDecoSymbol(true);
  m_cur_status = eReelStatus::ready;
}

Vec3 Reel::GetWorldPosition() const {
  const Ref<SlotMain> main = m_machine ? m_machine->Main() : nullptr;
  if (!main) return Object()->Position();
  return SlotSceneUtils::WorldToPosition(main->MainCamera(), main->MainCanvas(), Object()->Position());
}

// IsCheckScatter is worked out anew with the strip, because DoStartNearMiss uses it to turn away
// reels that have no name with an `S`.
void Reel::UpdateReelStrips(const SymbolStrip& spinStrips) {
  m_spinStrips = spinStrips;
  IsCheckScatter = std::ranges::any_of(m_spinStrips, [](const std::string& name) { return Contains(name, "S"); });
}

// Only the first strip is kept. BigSymbolReel saves before each rewrite, and a strip that already
// holds big symbols must not replace the original.
void Reel::SetOriginReelStrips(const SymbolStrip& spinStrips) {
  if (m_originSpinStrips.empty()) m_originSpinStrips = spinStrips;
}

// The saved strip is kept, so it can be restored again after a later rewrite. With nothing saved,
// the current strip stays.
void Reel::UpdateReelStripsToOrigin() {
  if (!m_originSpinStrips.empty()) UpdateReelStrips(m_originSpinStrips);
}

// Adds to the stop list without clearing it. With a strip of 10, index 8 and 3 rows it takes
// entries 8, 9 and 0 and leaves `top_index` at 1, the symbol that follows the landed ones.
void Reel::SetStopStrips(int index, int rowCount) {
  _rowCount = rowCount;
  const int length = static_cast<int>(m_spinStrips.size());
  if (length == 0) return;
  for (int i = 0; i < rowCount; ++i) m_stopStrips.push_back(m_spinStrips[SlotUtils::WrapIndex(index + i, length)]);
  top_index = SlotUtils::WrapIndex(index + rowCount, length);
}

// Takes the names that rest on the cells now. An empty cell leaves no gap, so the list can be
// shorter than the cells.
void Reel::SetStopStrips() {
  for (const Ref<Cell>& cell : Cells()) {
    if (cell->ChildSymbol()) m_stopStrips.push_back(cell->ChildSymbol()->m_symbol_name);
  }
}

// Reads on from `top_index` and moves it along, so the next cascade continues where this one
// ended: from 1, a count of 2 takes entries 1 and 2 and leaves 3.
SymbolStrip Reel::AddCascadeStopStrips(int /*top*/, int count) {
  SymbolStrip added;
  const int length = static_cast<int>(m_spinStrips.size());
  if (length == 0) return added;
  for (int i = 0; i < count; ++i) added.push_back(m_spinStrips[SlotUtils::WrapIndex(top_index + i, length)]);
  top_index = SlotUtils::WrapIndex(top_index + count, length);
  return added;
}

SymbolStrip Reel::AddCascadeRealStopStrips(int count, int pos, const std::string& symbolName) {
  SymbolStrip added = AddCascadeStopStrips(0, count);
  for (int i = 0; i < std::ssize(added); ++i) {
    // New symbols fill the top rows: with 5 rows and a count of 2, entries 0 and 1 belong to rows
    // 3 and 4, so a mask of 8 (bit 3) replaces entry 0. The range check keeps the shift valid,
    // also when `count` exceeds the rows.
    const int row = i + RowCount() - count;
    if (row >= 0 && row < 31 && ((pos >> row) & 1)) added[i] = symbolName;
  }
  return added;
}

// Does the same with this reel's mask from each record. Where two records claim a row, the later
// one wins.
SymbolStrip Reel::AddCascadeRealStopStrips(int count, const std::vector<ConvertInfo>& infos) {
  SymbolStrip added = AddCascadeStopStrips(0, count);
  for (const ConvertInfo& info : infos) {
    if (rid < 0 || rid >= std::ssize(info.convertPos)) continue;
    for (int i = 0; i < std::ssize(added); ++i) {
      const int row = i + RowCount() - count;
      if (row >= 0 && row < 31 && ((info.convertPos[rid] >> row) & 1)) added[i] = info.symbolName;
    }
  }
  return added;
}

// A name that is on the strip twice is a candidate twice, so the odds follow the strip: H1, H1, H2
// gives H1 two times in three. Returns nothing when the filters leave no name.
std::optional<std::string> Reel::RandomSymbol(const std::vector<std::string>& remove) const {
  std::vector<const std::string*> candidates;
  for (const std::string& name : m_spinStrips) {
    if (std::ranges::find(remove, name) != remove.end() || Contains(name, "S") || name == "BLANK" ||
        Contains(name, "J")) {
      continue;
    }
    candidates.push_back(&name);
  }
  if (candidates.empty()) return std::nullopt;
  return *candidates[Random::Shared().Index(candidates.size())];
}

// Ties cell and symbol in both directions. A symbol with a parent coordinate is covered by a big
// symbol, so its main pivot is switched off. A null symbol empties the cell but leaves the cell's
// parent coordinate as it was.
bool Reel::LandingOnCell(Ref<Cell> cell, Ref<SlotSymbol> symbol) {
  if (!cell) return false;
  if (symbol) {
    cell->info.m_parent_coord = symbol->m_parent_coord;
    symbol->m_child_coord = cell->Coord();
    symbol->SetActivePivotMain(!cell->IsParentCoord());
  }
  cell->SetChildSymbol(symbol);
  return true;
}

// The symbol belongs to the cell at once, even when `addPosY` places it above; RepositionSymbols
// later closes that distance.
Ref<SlotSymbol> Reel::AddOnCell(CellCoord coord, const std::string& symbolName, float addPosY) {
  const Ref<Cell> cell = FindCell(coord);
  if (!cell) return nullptr;
  const Ref<SlotSymbol> symbol = m_symbolManager->AddSymbols(
      this, -1, symbolName, cell->Object()->LocalPosition() + Vec3(0, addPosY, 0), cell->Object()->LocalEuler());
  if (!symbol) {
    Debug::LogError("Faild AddSymbol - Name:{}, Coord:{}", symbolName, cell->CoordString());
    return nullptr;
  }
  LandingOnCell(cell, symbol);
  return symbol;
}

bool Reel::ReplaceOnCell(CellCoord coord, const std::string& symbolName, const std::string& txt) {
  const Ref<Cell> cell = FindCell(coord);
  if (!cell || !cell->ChildSymbol()) return false;
  Ref<SlotSymbol> symbol = cell->ChildSymbol();
  // The text may carry an anchor coordinate after the name, in the form that
  // BigSymbolReel::ConvertGroup writes, such as `H1:{1,0}`.
  const std::string parentCoord = SlotUtils::CommandToCoord(symbolName);
  const std::string name = SlotUtils::CommandToSymbolName(symbolName);
  if (name != symbol->m_symbol_name) {
    const Ref<SlotSymbol> replacement = m_symbolManager->CreateSymbolObject(this, name, symbol->Object(), true);
    if (replacement) {
      // Keeps the place among the siblings, so the new symbol is drawn at the same depth as the
      // old one.
      replacement->Object()->SetSiblingIndex(symbol->Object()->SiblingIndex());
      m_symbolManager->ReplaceSymbol(symbol, replacement);
      symbol = replacement;
    }
  }
  // Set before LandingOnCell, which copies it to the cell and decides by it whether the main pivot
  // shows.
  symbol->m_parent_coord = parentCoord;
  if (!txt.empty()) symbol->SetText(txt);
  LandingOnCell(cell, symbol);
  return true;
}

// True means that the cell exists, not that a symbol was removed. With a delay, the symbol that
// goes is the one resting there when the time is up, which is why the check is made inside
// `remove`.
bool Reel::RemoveOnCell(CellCoord coord, float fDelay) {
  const Ref<Cell> cell = FindCell(coord);
  if (!cell) return false;
  const auto remove = [this, cell] {
    if (!cell || !cell->ChildSymbol()) return;
    const Ref<SlotSymbol> symbol = cell->ChildSymbol();
    cell->SetChildSymbol(nullptr);
    m_symbolManager->DestroySymbol(symbol);
  };
  if (fDelay <= 0) {
    remove();
  } else {
    // The lambda captures nothing and takes what it needs as parameters: those live in the
    // coroutine frame, while captures would be gone with the lambda itself.
    Start([](Callback<> removal, float delay) -> Routine {
      co_await Delay(delay);
      removal();
    }({this, remove}, fDelay));
  }
  return true;
}

// One pass lowers a symbol by at most one cell: [A, -, B, C] becomes [A, B, C, -], but a gap of
// two cells needs two calls. Only the ties change; RepositionSymbols moves the symbols and updates
// their coordinates.
void Reel::UpdateOnCells() {
  for (size_t i = 0; i + 1 < Cells().size(); ++i) {
    if (Cells()[i]->ChildSymbol()) continue;
    Cells()[i]->SetChildSymbol(Cells()[i + 1]->ChildSymbol());
    Cells()[i + 1]->SetChildSymbol(nullptr);
  }
}

Routine Reel::RepositionSymbols(Callback<void(Ref<Reel>, std::vector<Ref<Cell>>)> onCompleted,
                                bool isDuplicationSound) {
  const float speed = reelValue.cascadeSpeed;
  const float delay = reelValue.cascadeDelay;
  m_cur_status = eReelStatus::respin;
  // Shared with the tween callbacks, which count it down as the symbols arrive.
  const auto pending = std::make_shared<int>(0);
  std::vector<Ref<Cell>> landing;
  const Ref<SlotResources> resources = m_machine->Main()->Resource();
  std::vector<std::pair<int, Ref<Cell>>> moving;
  for (int i = 0; i < std::ssize(Cells()); ++i) {
    const Ref<Cell> cell = Cells()[i];
    const Ref<SlotSymbol> symbol = cell->ChildSymbol();
    if (!symbol) continue;
    symbol->m_child_coord = cell->Coord();
    const Vec3 offset = symbol->Position() - cell->Object()->LocalPosition();
    // Compares squared lengths; a symbol already in place needs no tween and is not reported as
    // landing.
    if (glm::dot(offset, offset) < 1e-10f) continue;
    ++*pending;
    moving.emplace_back(i, cell);
    if (resources->IsContain("prefab_" + symbol->m_template_symbol_name + "_landing")) landing.push_back(cell);
  }
  const bool isNormal = m_machine->Main()->IsFast == eSlotFast::Normal;
  bool startedSound = false;
  // With `isDuplicationSound`, a reel starts the sound unless it is already playing. Otherwise
  // every reel with moving symbols starts it at normal speed, and at the faster speeds only reel 0
  // does.
  if (*pending > 0 && (isDuplicationSound ? !resources->IsPlayingSound("cascade") : isNormal || rid == 0)) {
    resources->PlaySound("cascade");
    startedSound = true;
  }
  for (const auto& [index, cell] : moving) {
    const Tween tween = SlotTween::TweenLocalMove(cell->ChildSymbol(), cell->Object()->LocalPosition(), speed)
                            .SetDelay(delay * static_cast<float>(index))
                            .SetEase(reelValue.cascadeType.value_or(Ease::OutQuad))
                            .OnComplete(this, [pending] { --*pending; });
    SetTweener(tween);
  }
  co_await While([&] { return *pending > 0; });
  // Stopped only by the reel that started it, so a reel that finishes early does not cut off the
  // sound of another.
  if (startedSound) resources->StopSound("cascade");
  m_cur_status = eReelStatus::stop;
  // Called after the status is `stop`, and also when nothing had to move, with an empty list.
  onCompleted(this, landing);
}

void Reel::SetActiveBlurs(bool bActive) {
  for (const Ref<SlotSymbol>& symbol : m_symbolManager->Symbols()) {
    if (symbol) symbol->SetActiveBlur(bActive);
  }
}

// In a dynamic window with 5 rows `H1` becomes `H1_5`; other windows use the name as it is.
std::string Reel::DynamicKey(const std::string& key) const {
  return m_WindowType == eWindowType::Dynamic ? fmt::format("{}_{}", key, RowCount()) : key;
}

// The result tells whether the effect exists, not whether the status changed: a reel that is not
// in `spin` keeps its status and still returns true.
bool Reel::DoReadyNearMiss() {
  if (!m_machine->Main()->Resource()->IsContain("ufx_nearmiss")) return false;
  if (m_cur_status == eReelStatus::spin) m_cur_status = eReelStatus::ready_nearmiss;
  return true;
}

// Unless forced, a reel whose strip has no scatter goes back to plain spinning. The others need
// DoReadyNearMiss first. A `spinCount` below 1 means the count from the settings.
void Reel::DoStartNearMiss(bool isForce, int spinCount) {
  if (!isForce && !IsCheckScatter) {
    m_cur_status = eReelStatus::spin;
  } else if (m_cur_status == eReelStatus::ready_nearmiss) {
    m_cur_status = eReelStatus::spin_nearmiss;
    m_CurSpinCount = spinCount >= 1 ? spinCount : reelValue.maxNearmissCount;
  }
}

void Reel::DoHold() {
  if (m_cur_status == eReelStatus::ready) m_cur_status = eReelStatus::hold;
}

void Reel::DoSnap() {
  // Set in any state, so a snap asked for while the reel is not spinning is remembered as well.
  _isSnap = true;
  if (IsSpinning(m_cur_status)) {
    m_CurSpinCount = 0;
    m_cur_status = eReelStatus::stop;
  }
}

void Reel::SetSpinCount(int n) {
  // Ignored during a near miss, so the count set by DoStartNearMiss is not overwritten.
  if (m_cur_status == eReelStatus::spin) m_CurSpinCount = n;
}

void Reel::SetTweener(const Tween& tween) {
  // Finished tweens are dropped here, so the list that OnDestroy goes through does not keep
  // growing.
  std::erase_if(_tweenerList, [](const Tween& each) { return !each.IsAlive(); });
  _tweenerList.push_back(tween);
}

ReelSettingValue Reel::GetReelSettingValue() const {
  ReelSettingValue value;
  const ReelSetting& s = _reelSetting;
  const eSlotFast fast = m_machine ? m_machine->Main()->IsFast : eSlotFast::Normal;
  // Turbo takes the defaults of ReelSettingValue and none of the reel's own settings. Quick takes
  // the fast values, with no near miss spins and no start delay. Without a machine the normal
  // values apply.
  if (fast == eSlotFast::Turbo) return value;
  const bool quick = fast == eSlotFast::Quick;
  value.maxSpeed = quick ? s.fastMaxSpinSpeed : s.maxSpinSpeed;
  value.maxCount = quick ? s.fastMaxSpinCount : s.maxSpinCount;
  value.maxNearmissCount = quick ? 0 : s.maxNearMissCount;
  value.accelerateSpeed = s.accelerateSpeed;
  value.decelerateSpeed = s.decelerateSpeed;
  value.startTweenDelay = quick ? 0 : s.start_tween_delay;
  value.startTypeUp = s.start_tween_type_up;
  value.startTypeDown = s.start_tween_type_dn;
  value.startHeight = s.start_tween_height;
  value.startBeginTime = s.start_tween_begin_timer;
  value.startFinishTime = s.start_tween_end_timer;
  value.endTypeUp = s.end_tween_type_up;
  value.endTypeDown = s.end_tween_type_dn;
  value.endHeight = s.end_tween_height;
  value.endBeginTime = s.end_tween_type_begin_timer;
  value.endFinishTime = s.end_tween_type_end_timer;
  value.cascadeType = s.cascade_tween_type;
  value.cascadeSpeed = quick ? s.fast_cascade_speed : s.cascade_speed;
  value.cascadeDelay = quick ? s.fast_cascade_delay : s.cascade_delay;
  return value;
}

// Moves the symbols by `distance`, which is negative for a move down or to the left. The targets
// are fixed once at the start, so uneven frame times do not add up to a drift.
Routine Reel::MoveDownSymbols(float distance, float accel, float speed) {
  const bool isLeft = _spinType == eReelSpinType::Left;
  std::vector<std::pair<Ref<SlotSymbol>, Vec3>> moves;
  for (const Ref<SlotSymbol>& symbol : m_symbolManager->Symbols()) {
    if (symbol) moves.emplace_back(symbol, symbol->Position() + (isLeft ? Vec3(distance, 0, 0) : Vec3(0, distance, 0)));
  }
  // Each symbol moves as `SlotSymbol::MoveTarget` does: it finds itself arrived only in the frame after the one that
  // brought it there. So a step always takes a frame, and even a move that covers the cell at once passes one cell a
  // frame (the quick stop's pass).
  for (;;) {
    bool moving = false;
    const float delta = Time::Delta();
    for (const auto& [symbol, target] : moves) {
      // A symbol may have been destroyed while the routine waited for the next frame.
      if (!symbol) continue;
      const Vec3 position = symbol->Position();
      if (glm::dot(target - position, target - position) < 1e-10f) continue;
      moving = true;
      float step = speed;
      // The speed reached is kept in a member, so the next call goes on from it. From 950, an
      // acceleration of 100 with a limit of 1000 gives 1000; the result never falls below 100,
      // even when slowing down.
      if (accel != 0) step = AccumAccelerateSpeed = std::max(100.f, std::min(AccumAccelerateSpeed + accel, speed));
      symbol->Object()->SetLocalPosition(MoveTowards(position, target, step * delta));
    }
    if (!moving) break;
    co_await NextFrame();
  }
  // The oldest has just left the window; with doubled symbols, adding prunes instead.
  if (!m_DoubleSymbolCount && m_symbolManager->GetSymbolCount() > 0) m_symbolManager->DestroySymbol(0);
}

}  // namespace quellin
