/*
 * Picks the cells that stay for the next spin and shows them as held. Apart from
 * `TriggerHoldCell`, the derived kinds read the landed names or the turn's hit lines in `Make`,
 * add cells to `_holdCells` and raise their `HoldCount`. `CreateEffect`, `Action` and `CheckReel`
 * work from that list, so `Make` has to run before them. Holds pile up from spin to spin until a
 * rule calls `Clear`. `TriggerHoldCell` instead keeps one list for each bet level, which outlasts
 * an ordinary `Clear`.
 */
#include "slots/features/triggers/trigger_hold.h"

#include <algorithm>

#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

namespace {

// The pointer leads into `end_strips` itself, so it must not be kept once the strips change. A
// position outside the grid gives null, which `NameContains` turns into false.
const std::string* NameAt(const SlotMachine& machine, GridPos p) {
  const SymbolStrips& strips = machine.end_strips;
  return IsInGrid(strips, p) ? &strips[p.x][p.y] : nullptr;
}

bool NameContains(const SlotMachine& machine, GridPos p, std::string_view text) {
  const std::string* name = NameAt(machine, p);
  return name && Contains(*name, text);
}

// Every cell of the shown window whose name passes the test.
void ForEachShown(const SlotMachine& machine, FunctionRef<bool(const std::string&)> test,
                  FunctionRef<void(Ref<Cell>)> each) {
  const SymbolStrips& strips = machine.end_strips;
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      if (!test(strips[x][y])) continue;
      // The strips may name a position for which the window has no cell; `each` is never called
      // with null.
      if (const Ref<Cell> cell = machine.getCell({x, y})) each(cell);
    }
  }
}

}  // namespace

void TriggerHold::Describe(Fields& fields) { OPTIONAL_FIELDS(_holdType); }

std::string TriggerHold::ClassText(eHoldWinSymbolType type) {
  return type == eHoldWinSymbolType::N ? "N" : type == eHoldWinSymbolType::H ? "H" : "";
}

// Null and already held cells are ignored. `HoldCount` is left to the caller, since some kinds
// also count repeats of a cell that is held already.
void TriggerHold::Add(Ref<Cell> cell) {
  if (cell && !IsHeld(*cell)) _holdCells.push_back(cell);
}

// Compares coordinates rather than pointers, so another cell object at the same place counts as
// held.
bool TriggerHold::IsHeld(const Cell& cell) const {
  return std::ranges::any_of(_holdCells, [&](const Ref<Cell>& held) { return held && held->Coord() == cell.Coord(); });
}

bool TriggerHold::IsFirstCellHeld(const Reel& reel) const {
  return !reel.Cells().empty() && IsHeld(*reel.Cells().front());
}

int TriggerHold::HeldOnReel(int rid) const {
  return static_cast<int>(
      std::ranges::count_if(_holdCells, [rid](const Ref<Cell>& cell) { return cell && cell->Coord().x == rid; }));
}

void TriggerHold::Make(Ref<SlotMachine>) {}

Routine TriggerHold::CreateEffect(Ref<SlotMachine> machine) {
  if (!IsCheck()) co_return;
  float longest = 0;
  if (const Ref<SymbolFXManager> effects = machine->SymbolFX()) {
    for (const Ref<Cell>& cell : _holdCells) {
      if (!cell) continue;
      longest = std::max(longest, effects->CreateEffectHold(machine->getParentCell(cell->Coord()),
                                                            machine->getSymbol(cell->Coord()), {}));
    }
  }
  // The effects run side by side, so the wait is for the longest one and never below 1: lengths
  // 0.4 and 1.6 wait 1.6, a lone 0.4 waits 1.
  co_await Delay(std::max(longest, 1.f));
}

Routine TriggerHold::Action(Ref<SlotMachine> machine) {
  if (_holdType == eHoldType::Reel) {
    for (const Ref<Cell>& cell : _holdCells) {
      // Called once for each held cell, not once for each reel: three held cells on reel 2 make
      // three calls for it.
      if (cell) machine->DoHole(cell->Coord().x);
    }
  }
  co_return;
}

// The counts are reset through the list, so this has to happen before the list is emptied.
// `Remove` in contrast leaves the count.
void TriggerHold::Clear() {
  for (const Ref<Cell>& cell : _holdCells) {
    if (cell) cell->info.HoldCount = 0;
  }
  _holdCells.clear();
}

// With one-by-one spinning the first cell alone decides. Otherwise every row must be held: a reel
// of three rows stands still with three held cells and spins with two.
bool TriggerHold::CheckReel(const Reel& reel, const SlotMachine& machine) const {
  if (machine.spinType == eReelSpinType::OneByOne) return IsFirstCellHeld(reel);
  return HeldOnReel(reel.rid) == reel.RowCount();
}

void TriggerHold::Remove(GridPos coord) {
  std::erase_if(_holdCells, [coord](const Ref<Cell>& cell) { return !cell || cell->Coord() == coord; });
}

// The infos are cloned before `Clear`, which sets the live cells' `HoldCount` to 0; the other way
// round the counts would be lost. `infos` holds a list afterwards even if no cell was held, just
// an empty one.
void TriggerHold::TakeInfo(std::optional<std::vector<CellInfo>>& infos) {
  infos.emplace();
  for (const Ref<Cell>& cell : _holdCells) {
    if (cell) infos->push_back(cell->info.Clone());
  }
  Clear();
}

// Overwrites the target cell's info, count included, so a hold goes on counting where it left off.
// Coordinates this window does not have are dropped.
void TriggerHold::GiveInfo(Ref<SlotMachine> machine, std::vector<CellInfo> infos) {
  for (const CellInfo& info : infos) {
    const Ref<Cell> cell = machine->getCell(info.coord);
    if (!cell) continue;
    cell->info = info;
    Add(cell);
  }
}

void TriggerHoldWin::Describe(Fields& fields) {
  TriggerHold::Describe(fields);
  OPTIONAL_FIELDS(_holdSymbolType, _checkWildSymbols, _isSameClear);
}

void TriggerHoldWin::Make(Ref<SlotMachine> machine) {
  const std::string text = ClassText(_holdSymbolType);
  std::vector<Ref<Cell>> candidates;
  const auto add = [&](Ref<Cell> cell) {
    // Duplicates must stay out: the list's size is compared below, and a cell on two winning lines
    // should rise by one in this spin, not by two.
    if (cell && std::ranges::none_of(candidates, [&](const Ref<Cell>& c) { return c->Coord() == cell->Coord(); })) {
      candidates.push_back(cell);
    }
  };
  // Every cell of the big symbol anchored at `anchor`.
  const auto addBig = [&](GridPos anchor) {
    const Ref<Cell> cell = machine->getCell(anchor);
    const std::string name = cell && cell->ChildSymbol() ? cell->ChildSymbol()->m_symbol_name : "";
    // The size is read from the symbol's name. A size of (2, 3) at anchor (1, 0) adds columns 1 to
    // 2 and rows 0 to 2, six cells; those beyond the window come back null and are ignored by
    // `add`.
    const GridPos size = SlotUtils::BigsymbolKeyToCoords(SlotUtils::CommandToBigsymbolKey(name));
    for (int x = anchor.x; x < anchor.x + size.x; ++x) {
      for (int y = anchor.y; y < anchor.y + size.y; ++y) add(machine->getCell({x, y}));
    }
  };
  const SpinResult* turn = machine->Main()->GetTurn();
  // The conditional yields a temporary copy of the lines that lives as long as the loop, and an
  // empty one when there is no turn.
  for (const HitLines& line : turn ? turn->hitlines : std::vector<HitLines>{}) {
    const std::set<GridPos> positions = SlotUtils::BitToPosSymbol(line.hitPos);
    const bool ofClass = std::ranges::any_of(positions, [&](GridPos p) { return NameContains(*machine, p, text); });
    // An empty wild list means no wild is asked for. The class and the wild may be shown by
    // different cells, and a line that passes is held whole, not just its matching cells.
    const bool withWild = _checkWildSymbols.empty() || std::ranges::any_of(positions, [&](GridPos p) {
                            return std::ranges::any_of(_checkWildSymbols, [&](const std::string& wild) {
                              return NameContains(*machine, p, wild);
                            });
                          });
    if (!ofClass || !withWild) continue;
    for (const GridPos& p : positions) {
      const Ref<Cell> cell = machine->getCell(p);
      add(cell);
      if (!cell) continue;
      // An "x" in the name marks the cell that carries a big symbol. A cell merely covered by one
      // leads back to its anchor, so a line touching any part holds the whole block.
      if (cell->ChildSymbol() && Contains(cell->ChildSymbol()->m_symbol_name, "x")) {
        addBig(cell->Coord());
      } else if (cell->IsParentCoord()) {
        addBig(cell->GetParentCoord());
      }
    }
  }
  const VirtualServer& server = *machine->Main()->virtualServer();
  // Holding the full window would leave nothing to spin, so everything is released: in a window of
  // 5 by 3 that happens at 15 candidates.
  if (std::ssize(candidates) == server.GetHeight() * server.GetWidth()) return Clear();
  // A spin that finds as many cells as are already held ends the hold: with four held, finding
  // four releases them, while finding five goes on.
  if (_isSameClear && candidates.size() == _holdCells.size()) return Clear();
  for (const Ref<Cell>& cell : candidates) {
    // Cells held earlier but not found this time stay held with their count unchanged.
    Add(cell);
    ++cell->info.HoldCount;
  }
}

void TriggerHoldLose::Describe(Fields& fields) {
  TriggerHold::Describe(fields);
  OPTIONAL_FIELDS(_holdSymbolType, _checkCount);
}

void TriggerHoldLose::Make(Ref<SlotMachine> machine) {
  const SpinResult* turn = machine->Main()->GetTurn();
  // Any winning line, or three "S" symbols, ends the hold, including cells kept from earlier
  // spins.
  if (machine->CheckSymbolCount("S") >= 3 || (turn && !turn->hitlines.empty())) return Clear();
  // The class's own name: "Default" matches no symbol.
  const std::string text = EnumName(_holdSymbolType);
  ForEachShown(
      *machine, [&](const std::string& name) { return Contains(name, text); },
      [&](Ref<Cell> cell) {
        ++cell->info.HoldCount;
        Add(cell);
      });
  // Checked after adding, against all held cells and not just this spin's: with `_checkCount` 4,
  // three held cells are released and their counts go back to 0.
  if (std::ssize(_holdCells) < _checkCount) Clear();
}

void TriggerHoldClassicWinWild::Make(Ref<SlotMachine> machine) {
  const SpinResult* turn = machine->Main()->GetTurn();
  for (const HitLines& line : turn ? turn->hitlines : std::vector<HitLines>{}) {
    // The line's cells are set aside first because the wild may come after them; they are held
    // only once the whole line has been looked through.
    std::vector<Ref<Cell>> plain;
    bool wild = false;
    for (const GridPos& p : SlotUtils::BitToPosSymbol(line.hitPos)) {
      if (NameContains(*machine, p, "W")) {
        wild = true;
      } else if (const Ref<Cell> cell = machine->getCell(p)) {
        plain.push_back(cell);
      }
    }
    if (!wild) continue;
    for (const Ref<Cell>& cell : plain) Add(cell);
    for (const Ref<Cell>& cell : _holdCells) ++cell->info.HoldCount;
  }
}

void TriggerHoldSymbol::Describe(Fields& fields) {
  TriggerHold::Describe(fields);
  OPTIONAL_FIELDS(_holdCheckKey, _holdSymbols);
}

void TriggerHoldSymbol::Make(Ref<SlotMachine> machine) {
  _machine = machine;
  bool hold = true;
  // Without a key the hold symbols are held on every spin. The key must equal a cell's name
  // exactly, whereas hold symbols need only be contained in it. With reels {0, 4} and count 2, one
  // key on each is enough, and keys on reel 2 do not count.
  if (!_holdCheckKey.key.empty()) {
    int keys = 0;
    const SymbolStrips& strips = machine->end_strips;
    for (int x = 0; x < std::ssize(strips); ++x) {
      if (!_holdCheckKey.rid.empty() && std::ranges::find(_holdCheckKey.rid, x) == _holdCheckKey.rid.end()) continue;
      keys += static_cast<int>(std::ranges::count(strips[x], _holdCheckKey.key));
    }
    hold = keys >= _holdCheckKey.count;
  }
  if (hold) {
    ForEachShown(
        *machine,
        [&](const std::string& name) {
          return std::ranges::any_of(_holdSymbols, [&](const std::string& each) { return Contains(name, each); });
        },
        [&](Ref<Cell> cell) { Add(cell); });
  }
  // Runs whether or not the key condition was met, so cells held from earlier spins keep counting
  // up.
  for (const Ref<Cell>& cell : _holdCells) ++cell->info.HoldCount;
}

// With one held cell on a reel of three rows, the `Reel` kind stops the reel, `Symbol` lets it
// spin until all three are held, and `Cell` never stops it.
bool TriggerHoldSymbol::CheckReel(const Reel& reel, const SlotMachine& machine) const {
  if (machine.spinType == eReelSpinType::OneByOne) return IsFirstCellHeld(reel);
  switch (_holdType) {
    case eHoldType::Symbol:
      return TriggerHold::CheckReel(reel, machine);
    case eHoldType::Reel:
      return HeldOnReel(reel.rid) > 0;
    case eHoldType::Cell:
      break;
  }
  return false;
}

void TriggerHoldCell::Describe(Fields& fields) {
  TriggerHold::Describe(fields);
  OPTIONAL_FIELDS(_holdSymbols, _convertSymbol);
}

// Looks the level up anew on each call, so the answer follows the bet now chosen. Null before the
// first `Make` and for a bet level outside the list, which callers have to expect.
std::vector<HoldCellInfo>* TriggerHoldCell::Level() {
  if (!_levelCells || !_machine) return nullptr;
  const int level = _machine->Main()->BetLevel;
  return level >= 0 && level < std::ssize(*_levelCells) ? &(*_levelCells)[level] : nullptr;
}

const std::vector<HoldCellInfo>* TriggerHoldCell::LevelCells() const {
  return const_cast<TriggerHoldCell*>(this)->Level();
}

void TriggerHoldCell::Make(Ref<SlotMachine> machine) {
  _machine = machine;
  // No bet level matches -1, so from here on `Clear` keeps the counters until `ActionClear` has
  // run again.
  _actionClearBetLevel = -1;
  if (!_levelCells) _levelCells.emplace(machine->Main()->virtualServer()->GetBetList().size());
  std::vector<HoldCellInfo>* level = Level();
  if (!level) return;
  ForEachShown(
      *machine,
      [&](const std::string& name) {
        return std::ranges::any_of(_holdSymbols, [&](const std::string& each) { return Contains(name, each); });
      },
      [&](Ref<Cell> cell) {
        // A landing on a listed cell raises its count, so a third landing there gives 3; a new
        // cell starts at 1 and gets its counter only in `Action`. Adding may move the entries, so
        // do not keep references to them across a wait.
        const auto held = std::ranges::find(*level, cell->Coord(), &HoldCellInfo::coord);
        if (held != level->end()) {
          ++held->count;
        } else {
          level->push_back({1, cell->Coord(), nullptr});
        }
      });
}

Routine TriggerHoldCell::Action(Ref<SlotMachine> machine) {
  _machine = machine;
  // stays valid: the lists by level are made once and never resized; the trigger goes with its machine
  std::vector<HoldCellInfo>* level = Level();
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  if (!level || level->empty() || !effects) co_return;
  const Ref<SlotResources> resources = machine->Main()->Resource();
  float last = 0;
  bool made = false;
  for (HoldCellInfo& info : *level) {
    const Ref<Cell> cell = machine->getCell(info.coord);
    // Cells whose effect is being kept are skipped, so a counter is not made twice; their new
    // count is shown by the second loop.
    if (!cell || effects->CheckDontDestroyCell(cell)) continue;
    const auto [effect, pool] =
        effects->CreateObjectPool("ufx_cell", cell, nullptr, true, !resources->IsPlayingSound("ufx_cell"), true);
    if (!effect) continue;
    info.fx = effect->GetComponentInChildren<HoldCellFX>(Inactive::Include);
    if (info.fx) info.fx->SetFx(info.count);
    last = SlotSceneUtils::GetUFXDestroyTimer(machine->Main(), effect, true);
    made = true;
  }
  if (made) co_await Delay(last);
  float animation = 0;
  bool changed = false;
  for (HoldCellInfo& info : *level) {
    if (!info.fx || !info.fx->UpdateFx(info.count)) continue;
    animation = info.fx->AnimationTime;
    changed = true;
  }
  if (changed) co_await Delay(animation);
}

Routine TriggerHoldCell::ActionClear(Ref<SlotMachine> machine) {
  _machine = machine;
  // stays valid: the lists by level are made once and never resized; the trigger goes with its machine
  std::vector<HoldCellInfo>* level = Level();
  if (!level || level->empty() || _convertSymbol.empty()) co_return;
  const Ref<SlotMain> main = machine->Main();
  // Allows `Clear` to empty the list for this bet level, until the next `Make` takes that back.
  _actionClearBetLevel = main->BetLevel;
  if (const Ref<ScreenFXManager> screen = main->Resource()->screenFXManager()) {
    co_await Start(screen->DoEvent(eFXType::GameEvent, true, {}, {}, {}));
  }
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  // Shared with the callbacks, which may run after this loop has moved on. It counts conversions
  // begun but not yet reported by `onSymbol`.
  auto pending = std::make_shared<int>(0);
  const OnConvert onSymbol{this, [machine, pending](const TriggerConvertCallback& at) {
                             machine->convertSymbol(at.pos, at.symbolName, "");
                             --*pending;
                           }};
  // The cells as they stand: a landing adds to the level's list, and `Clear` empties it.
  const std::vector<HoldCellInfo> held = *level;
  for (const HoldCellInfo& info : held) {
    const Ref<Cell> cell = machine->getCell(info.coord);
    // Counted before the effect starts, since the callback may come at once. When no effect can be
    // made the conversion runs directly, and without a cell the count is taken back.
    ++*pending;
    const Callback<> convert{
        this, [this, machine, cell, onSymbol] { CreateConvertSymbol(machine, _convertSymbol, cell, onSymbol, {}); }};
    if (!cell || !effects || !effects->CreateObject("ufx_convert", cell, nullptr, true, true, false, convert, {})) {
      if (cell) {
        convert();
      } else {
        --*pending;
      }
    }
    co_await Delay(0.1s);
  }
  // Each conversion begun has to reach `onSymbol` exactly once, or this wait does not end: three
  // cells need three reports.
  co_await While([&] { return *pending > 0; });
  co_await Delay(0.5s);
  if (std::vector<HoldCellInfo>* cleared = Level()) cleared->clear();
}

void TriggerHoldCell::ChangeBet(Ref<SlotMachine> machine) {
  _machine = machine;
  // The kept effects are let go first, as `Action` would otherwise skip their cells. `BetLevel`
  // must already be the new one, and the call returns while `Action` is still running.
  if (const Ref<SymbolFXManager> effects = machine->SymbolFX()) effects->ClearDontDestroy();
  Start(Action(machine));
}

// Does nothing unless `ActionClear` ran on the bet level now chosen and no `Make` followed: after
// `ActionClear` on level 2, a call on level 2 empties that list, and a call on level 1 leaves both
// alone.
void TriggerHoldCell::Clear() {
  if (!_levelCells || !_machine || _actionClearBetLevel != _machine->Main()->BetLevel) return;
  if (const Ref<SymbolFXManager> effects = _machine->SymbolFX()) effects->ClearDontDestroy();
  if (std::vector<HoldCellInfo>* level = Level()) level->clear();
}

REGISTER_COMPONENT(TriggerHold);
REGISTER_COMPONENT(TriggerHoldWin);
REGISTER_COMPONENT(TriggerHoldLose);
REGISTER_COMPONENT(TriggerHoldClassicWinWild);
REGISTER_COMPONENT(TriggerHoldSymbol);
REGISTER_COMPONENT(TriggerHoldCell);

}  // namespace quellin
