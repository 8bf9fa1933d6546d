/*
 * Finds the cells whose symbols a trigger converts, disguises them in the grid the reels land on,
 * and reveals the result with effects. `MakeTriggerItems` marks big symbols as anchor and child
 * names and fills the setting's `triggerItems`, which `MakeFakeStrips` and `EffectConvert` then
 * read, so it has to run before them. `EffectConvert` works in two waves, big symbols and then
 * plain ones, and leaves to its callbacks where a symbol is put. At its end it writes the items'
 * names back to `server_landing_strips`. For spinning reels the big symbols wait in lists that
 * `CommitBigsymbols` empties.
 */
#include "slots/features/triggers/trigger_base.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/base/random.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// The unsigned casts make the products wrap without undefined behaviour. The step through
// `int32_t` sign-extends when `size_t` is 64 bits wide, so a mix with its top bit set becomes a
// very large value.
size_t GridPosHash::operator()(GridPos pos) const {
  const uint32_t x = static_cast<uint32_t>(pos.x) * 73856093u;
  const uint32_t y = static_cast<uint32_t>(pos.y) * 83492791u;
  return static_cast<size_t>(static_cast<int32_t>(x ^ y));
}

// The reel is checked before `strips[pos.x]` is read, and the row is measured against that reel's
// own length, since reels may differ in height.
bool IsInGrid(const SymbolStrips& strips, GridPos pos) {
  return pos.x >= 0 && pos.x < std::ssize(strips) && pos.y >= 0 && pos.y < std::ssize(strips[pos.x]);
}

namespace {

int MarginBottom(const SlotMachine& machine, int rid) {
  const Ref<Reel> reel = machine.getReel(rid);
  return reel ? reel->m_margin_bottom : 0;
}

// Change symbols first, else a symbol of the reel that is none of the removed names; the name stays without either.
std::string RandomFake(const SlotMachine& machine, const TriggerConvertSetting& setting, GridPos pos,
                       const std::string& keep) {
  if (!setting.chgSymbolNames.empty()) {
    return setting.chgSymbolNames[Random::Shared().Index(setting.chgSymbolNames.size())];
  }
  const Ref<Reel> reel = machine.getReel(pos.x);
  if (!reel) return keep;
  return reel->RandomSymbol(setting.removeSymbolNames).value_or(keep);
}

bool HasOverlay(const SlotMachine& machine, GridPos pos) {
  return machine.Overlays() && machine.Overlays()->FindOverlaySymbol(pos);
}

// An anchor such as "A_2x2" is known by its "x" and a child such as "A:{1,0}" by its colon. The
// test looks at the whole name, so a lowercase "x" anywhere in it counts.
bool IsBigForm(std::string_view name) { return Contains(name, "x") || Contains(name, ":"); }

}  // namespace

// Works greedily from the lowest reel and row of each name: a start cell claims the first block
// that fits, and claimed cells leave the candidates. With "A" in rows 0 to 2 of one reel and a
// size of 1x2, row 0 becomes the anchor, row 1 its child, and row 2 finds no partner and stays
// "A".
std::vector<GridPos> TriggerBase::MakeBigSymbol(const SlotMachine& machine,
                                                const std::vector<TriggerSymbolSizeInfo>& infos,
                                                SymbolStrips& bigSymbolStrips) {
  // Candidates in the order they were found, and by position for the look-ups of the rectangles.
  std::vector<TriggerSymbolNamePosInfo> order;
  std::unordered_map<GridPos, std::string, GridPosHash> candidates;
  for (const TriggerSymbolSizeInfo& info : infos) {
    for (int x = 0; x < std::ssize(bigSymbolStrips); ++x) {
      for (int y = 0; y < std::ssize(bigSymbolStrips[x]); ++y) {
        const std::string& name = bigSymbolStrips[x][y];
        if (name.empty() || name != info.symbolName) continue;
        // A name listed with several sizes is met once per entry; `try_emplace` lets its position
        // into the order just once.
        if (candidates.try_emplace({x, y}, name).second) order.push_back({name, {x, y}});
      }
    }
  }
  std::vector<GridPos> made;
  for (const TriggerSymbolNamePosInfo& start : order) {
    const auto found = candidates.find(start.pos);
    if (found == candidates.end() || found->second != start.symbolName) continue;
    const std::string name = start.symbolName;
    const GridPos c = start.pos;
    // Asks the candidates and not the grid, so cells past an edge and cells already claimed by
    // another block both fail without a bounds check.
    const auto isBlock = [&](GridPos size) {
      for (int x = c.x; x < c.x + size.x; ++x) {
        for (int y = c.y; y < c.y + size.y; ++y) {
          const auto cell = candidates.find({x, y});
          if (cell == candidates.end() || cell->second != name) return false;
        }
      }
      return true;
    };
    // The order of `infos` is the priority: where several big sizes would fit, the one listed
    // first wins.
    const auto size = std::ranges::find_if(infos, [&](const TriggerSymbolSizeInfo& info) {
      return info.IsBig() && info.size.x > 0 && info.size.y > 0 && isBlock(info.size);
    });
    if (size != infos.end()) {
      const GridPos wh = size->size;
      bigSymbolStrips[c.x][c.y] = fmt::format("{}_{}x{}", name, wh.x, wh.y);
      // The child's row is counted from above the bottom margin, the anchor's index from the start
      // of the array. With a margin of 1 and a 2x2 "A" anchored at (1,2), the anchor reads "A_2x2"
      // and its three children "A:{1,1}".
      const std::string child = fmt::format("{}:{{{},{}}}", name, c.x, c.y - MarginBottom(machine, c.x));
      made.push_back(c);
      candidates.erase(c);
      for (int x = c.x; x < c.x + wh.x; ++x) {
        for (int y = c.y; y < c.y + wh.y; ++y) {
          if (GridPos{x, y} == c) continue;
          bigSymbolStrips[x][y] = child;
          made.push_back({x, y});
          candidates.erase({x, y});
        }
      }
    }
    // A start that fits no size is dropped too. Later starts of the same name lie further along
    // the reel or on a later reel, and blocks grow only that way, so none of them could have used
    // this cell.
    candidates.erase(c);
  }
  return made;
}

void TriggerBase::AppendItems(TriggerConvertSetting& setting, const std::vector<GridPos>& positions,
                              const SymbolStrips& strips) {
  for (const GridPos& pos : positions) {
    if (IsInGrid(strips, pos)) setting.triggerItems.push_back({strips[pos.x][pos.y], pos});
  }
}

void TriggerBase::MakeTriggerItems(Ref<SlotMachine> machine, TriggerConvertSetting& setting, SymbolStrips& fakeStrips) {
  std::vector<GridPos> positions = MakeBigSymbol(*machine, setting.oriSymbols, fakeStrips);
  for (const TriggerSymbolSizeInfo& info : setting.oriSymbols) {
    if (info.IsBig()) continue;
    for (int x = 0; x < std::ssize(fakeStrips); ++x) {
      for (int y = 0; y < std::ssize(fakeStrips[x]); ++y) {
        // Matches part of a name, so "A" also finds "A_2x2" or "AB". The look-up in `positions`
        // keeps a cell from being listed twice.
        if (!Contains(fakeStrips[x][y], info.symbolName)) continue;
        if (std::ranges::find(positions, GridPos{x, y}) == positions.end()) positions.push_back({x, y});
      }
    }
  }
  // Comes last because the items copy their names from the grid, which by now holds the anchor and
  // child forms.
  AppendItems(setting, positions, fakeStrips);
}

void TriggerBase::MakeFakeStrips(const SlotMachine& machine, const TriggerConvertSetting& setting,
                                 SymbolStrips& fakeStrips) {
  // A child names its anchor; every other item stands alone.
  std::vector<std::pair<GridPos, std::vector<GridPos>>> groups;
  for (const TriggerSymbolPosInfo& item : setting.triggerItems) {
    GridPos key = item.pos;
    if (const std::string coord = SlotUtils::CommandToCoord(item.symbolName); !coord.empty()) {
      key = SlotUtils::StringToCoords(coord);
    }
    const auto group = std::ranges::find_if(groups, [&](const auto& each) { return each.first == key; });
    if (group == groups.end()) {
      groups.push_back({key, {item.pos}});
    } else {
      group->second.push_back(item.pos);
    }
  }
  const SymbolStrips& server = machine.server_landing_strips;
  for (const auto& [key, positions] : groups) {
    if (positions.size() == 1) {
      const GridPos p = positions.front();
      // A cell on its own gets no chance to show its real name, unlike the chosen cell of a larger
      // group.
      if (IsInGrid(fakeStrips, p)) fakeStrips[p.x][p.y] = RandomFake(machine, setting, p, fakeStrips[p.x][p.y]);
      continue;
    }
    // One cell of a big symbol lands on its real name, or a change symbol; a cell under an overlay symbol is avoided.
    size_t k = Random::Shared().Index(positions.size());
    // If cells 0 and 2 of four lie under overlays and 2 was drawn, the first free cell, 1, takes
    // its place. When all are covered, the choice falls back to 0.
    if (HasOverlay(machine, positions[k])) {
      const auto free = std::ranges::find_if(positions, [&](GridPos p) { return !HasOverlay(machine, p); });
      k = free == positions.end() ? 0 : static_cast<size_t>(free - positions.begin());
    }
    for (size_t i = 0; i < positions.size(); ++i) {
      const GridPos p = positions[i];
      if (!IsInGrid(fakeStrips, p)) continue;
      // The choice of `k` matters only without change symbols; with them, each cell of the group
      // draws one.
      if (i == k && setting.chgSymbolNames.empty()) {
        if (IsInGrid(server, p)) fakeStrips[p.x][p.y] = server[p.x][p.y];
      } else {
        fakeStrips[p.x][p.y] = RandomFake(machine, setting, p, fakeStrips[p.x][p.y]);
      }
    }
  }
}

// `setting` is a raw pointer read again after each wait, so it has to outlive the routine, and its
// items must not shrink meanwhile because both waves hold indices into them. The routine ends only
// when each effect it made has called back, as the two counters fall nowhere else.
Routine TriggerBase::EffectConvert(Ref<SlotMachine> machine, TriggerConvertSetting* setting, OnConvert onBigsymbol,
                                   OnConvert onBigsymbolOverlay, OnConvert onBigsymbolChild, OnConvert onSymbol) {
  const Ref<SlotResources> resources = machine->Main()->Resource();
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  std::vector<size_t> big;
  std::vector<size_t> plain;
  for (size_t i = 0; i < setting->triggerItems.size(); ++i) {
    (IsBigForm(setting->triggerItems[i].symbolName) ? big : plain).push_back(i);
  }
  // Shared, because the effects' callbacks hold copies and change the same counter from outside
  // this loop.
  auto pendingBig = std::make_shared<int>(0);
  auto bigSeen = std::make_shared<bool>(false);
  for (const size_t index : big) {
    TriggerSymbolPosInfo& item = setting->triggerItems[index];
    const bool isChild = Contains(item.symbolName, ":");
    std::string checkName = item.symbolName;
    if (isChild) {
      checkName = SlotUtils::CommandToSymbolName(item.symbolName);
      const auto size = std::ranges::find(setting->oriSymbols, checkName, &TriggerSymbolSizeInfo::symbolName);
      if (size != setting->oriSymbols.end() && size->IsBig()) {
        // An anchor's name already carries its size; a child's gets it from `oriSymbols`, so both
        // ask for the same key, for example "A_2x2_bigconvert".
        checkName = fmt::format("{}_{}x{}", checkName, size->size.x, size->size.y);
      }
    }
    const std::string bigKey = checkName + "_bigconvert";
    if (!resources->IsContain(bigKey)) {
      // Without its big effect the symbol converts as a plain one.
      item.symbolName = isChild ? SlotUtils::CommandToSymbolName(item.symbolName)
                                : SlotUtils::CommandToSymbolNameKey(item.symbolName);
      // The shortened name stays in the setting, so it is also the one written to the server grid
      // at the end.
      plain.push_back(index);
      continue;
    }
    const Ref<Cell> cell = machine->getCell(item.pos);
    const TriggerConvertCallback callback{item.symbolName, item.pos, cell};
    if (isChild) {
      // Children run no effect and are not counted; they are handed over at once, without waiting
      // for the anchor's reveal.
      onBigsymbolChild(callback);
      continue;
    }
    const Ref<OverlayManager> overlays = machine->Overlays();
    const Ref<SlotSymbol> overlay = overlays && cell ? overlays->FindOverlaySymbol(cell->Coord()) : nullptr;
    // The big symbol already stands here as an overlay, so it is passed on without an effect or a
    // second overlay.
    if (overlay && Contains(overlay->m_symbol_name, checkName)) {
      onBigsymbol(callback);
      continue;
    }
    if (overlay) overlays->SymbolManager::DestroySymbol(overlay);
    // Counted before the effect is made, because `reveal` takes the count back, even when it is
    // called directly below.
    ++*pendingBig;
    if (cell && cell->ChildSymbol()) cell->ChildSymbol()->SetActivePivotMain(false);
    const auto reveal = [=] {
      *bigSeen = true;
      onBigsymbol(callback);
      onBigsymbolOverlay(callback);
      --*pendingBig;
    };
    const Ref<SceneObject> made =
        effects ? effects->CreateObject(item.symbolName + "_bigconvert", cell, nullptr, true,
                                        !resources->IsPlayingSound(bigKey), false, {this, reveal},
                                        {this, [resources, bigKey] { resources->StopSound(bigKey); }})
                : nullptr;
    // No effect could be made (no cell, no effect manager): the symbol forms at once.
    if (!made) reveal();
  }
  // Plain symbols start only after the last big one has formed. The extra half second is spent
  // only if at least one was revealed in this run.
  co_await While([&] { return *pendingBig > 0; });
  if (*bigSeen) co_await Delay(0.5s);

  auto pending = std::make_shared<int>(0);
  const Callback<> countDown{this, [pending] { --*pending; }};
  bool isSound = true;
  for (const size_t index : plain) {
    const TriggerSymbolPosInfo item = setting->triggerItems[index];
    const GridPos p = item.pos;
    // Skips cells that already show the result. Outside the normal game `end_strips` decides for
    // each action type; in it, only `End` conversions compare, against the landed fake grid.
    if (machine->gameType != eGameType::Normal) {
      if (IsInGrid(machine->end_strips, p) && machine->end_strips[p.x][p.y] == item.symbolName) continue;
    } else if (setting->actionType == eActionType::End) {
      if (IsInGrid(machine->fake_landing_strips, p) && machine->fake_landing_strips[p.x][p.y] == item.symbolName) {
        continue;
      }
    }
    const Ref<Cell> cell = setting->actionType == eActionType::End ? machine->getParentCell(p) : machine->getCell(p);
    if (!cell) continue;
    // This count belongs to the first effect, and its reveal adds another for the symbol's own
    // effect. For one symbol it goes 1, 2 at the reveal, then back to 0 as both effects are
    // removed. Without the second count the wait below could end while the symbol's effect still
    // runs.
    ++*pending;
    // Under an overlay the first stage is left out, and with it the pause between symbols.
    if (HasOverlay(*machine, p)) {
      CreateConvertSymbol(machine, item.symbolName, cell, onSymbol, countDown);
      continue;
    }
    const Ref<Reel> reel = machine->getReel(p.x);
    const std::string key = reel ? reel->DynamicKey("ufx_convert") : "ufx_convert";
    const Ref<SceneObject> made =
        effects ? effects->CreateObject(key, cell, nullptr, true, isSound, false,
                                        {this,
                                         [this, machine, name = item.symbolName, cell, onSymbol, pending, countDown] {
                                           ++*pending;
                                           CreateConvertSymbol(machine, name, cell, onSymbol, countDown);
                                         }},
                                        countDown)
                : nullptr;
    // The first effect sounds either way; later ones do so only when they are spaced by the pause.
    isSound = _isConvertSymbolDelay;
    if (!made) CreateConvertSymbol(machine, item.symbolName, cell, onSymbol, countDown);
    if (_isConvertSymbolDelay) co_await Delay(0.1s);
  }
  co_await While([&] { return *pending > 0; });
  if (!plain.empty() && _isConvertSymbolAfterDelay) co_await Delay(0.5s);
  // Runs after both waves, and covers skipped items too, so the server grid ends up with the
  // anchor, child and shortened names.
  for (const TriggerSymbolPosInfo& item : setting->triggerItems) {
    if (IsInGrid(machine->server_landing_strips, item.pos)) {
      machine->server_landing_strips[item.pos.x][item.pos.y] = item.symbolName;
    }
  }
}

Routine TriggerBase::EffectConvertOnCells(Ref<SlotMachine> machine, TriggerConvertSetting* setting) {
  const auto replace = [machine](const TriggerConvertCallback& at) {
    machine->convertSymbol(at.pos, at.symbolName, "");
  };
  co_await EffectConvert(machine, setting, {this, replace}, OverlayOnCell(machine),
                         {this,
                          [machine](const TriggerConvertCallback& at) {
                            const std::string coord = SlotUtils::CommandToCoord(at.symbolName);
                            // The coordinate is set before the conversion, so it is in place while
                            // `convertSymbol` runs. `SetChildCoord` repeats it afterwards to reach
                            // the symbol then on the cell.
                            if (at.cell) at.cell->info.m_parent_coord = coord;
                            machine->convertSymbol(at.pos, at.symbolName, "");
                            SetChildCoord(at.cell, coord);
                          }},
                         {this, replace});
}

TriggerBase::OnConvert TriggerBase::OverlayOnCell(Ref<SlotMachine> machine) {
  return {this, [machine](const TriggerConvertCallback& at) {
            if (machine->Overlays() && at.cell) machine->Overlays()->AddOverlaySymbol(at.symbolName, at.cell, true);
          }};
}

// Both lists are filled from callbacks, so they must live as long as the routine. A child goes
// into both: its name waits for the conversion, its anchor for the step after it.
Routine TriggerBase::EffectConvertSpinning(Ref<SlotMachine> machine, TriggerConvertSetting* setting,
                                           PendingSymbols* symbols, PendingChildren* children, OnConvert onSymbol) {
  co_await EffectConvert(
      machine, setting,
      {this, [symbols](const TriggerConvertCallback& at) { symbols->emplace_back(at.symbolName, at.pos); }},
      OverlayOnCell(machine),
      {this,
       [symbols, children](const TriggerConvertCallback& at) {
         children->emplace_back(at.cell, SlotUtils::CommandToCoord(at.symbolName));
         symbols->emplace_back(at.symbolName, at.pos);
       }},
      onSymbol);
}

void TriggerBase::CommitBigsymbols(Ref<SlotMachine> machine, PendingSymbols& symbols, PendingChildren& children) {
  // `std::exchange` empties each list as it is read, so a second call does nothing. Symbols go
  // first because the anchor is also stored on the cell's symbol, which must be the converted one.
  for (const auto& [name, pos] : std::exchange(symbols, {})) machine->convertSymbol(pos, name, "");
  for (const auto& [cell, coord] : std::exchange(children, {})) SetChildCoord(cell, coord);
}

void TriggerBase::SetChildCoord(Ref<Cell> cell, const std::string& coord) {
  if (!cell) return;
  cell->info.m_parent_coord = coord;
  if (const Ref<SlotSymbol> symbol = cell->ChildSymbol()) symbol->m_overlay_coord = SlotUtils::StringToCoords(coord);
}

// The callback reports the cell's own coordinate, which need not be the trigger item's position
// when a parent cell was passed. If no effect is made, `onSymbol` and `onRemove` run here in that
// order, so a caller that counts on `onRemove` still gets its call.
void TriggerBase::CreateConvertSymbol(Ref<SlotMachine> machine, const std::string& symbolName, Ref<Cell> cell,
                                      OnConvert onSymbol, Callback<> onRemove) {
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  const TriggerConvertCallback callback{symbolName, cell ? cell->Coord() : GridPos{}, cell};
  const Ref<SceneObject> made =
      effects ? effects->CreateObject(symbolName + "_convert", cell, nullptr, true, true, false,
                                      {this, [onSymbol, callback] { onSymbol(callback); }}, onRemove)
              : nullptr;
  if (made) return;
  onSymbol(callback);
  onRemove();
}

}  // namespace quellin
