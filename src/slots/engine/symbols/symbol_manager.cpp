/*
 * Makes symbols from pooled templates and keeps them in `m_symbols`, for a reel or for the
 * overlays of a window. A name is split into symbol and coordinate, matched to a template,
 * instantiated through the pool and set up by InitSymbol; AddSymbols and AddOverlaySymbol then
 * list the result. Removal hands the object back through the machine with the same pool.
 * Initialized must come first, as nothing is created without a machine. The overlay half works on
 * the same kind of list but looks symbols up by cell coordinate.
 */
#include "slots/engine/symbols/symbol_manager.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/base/strings.h"
#include "engine/render/frame.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// Uses `m_machine` unchecked, so callers test it first.
std::optional<std::string> SymbolManager::TemplateOf(const std::string& name) const {
  const Ref<SlotResources> resources = m_machine->Main()->Resource();
  if (resources->IsContain("prefab_" + name)) return name;
  // A value symbol, such as B_500, shares the one template of its kind.
  std::string kind = name.substr(0, name.find('_')) + "_Bet";
  // A name without an underscore is kept whole by substr, so W tries W_Bet.
  if (resources->IsContain("prefab_" + kind)) return kind;
  return std::nullopt;
}

void SymbolManager::ReadyToDrawWhatLands(const std::vector<std::string>& symbol_names) {
  if (!m_machine) return;
  const Ref<SlotResources> resources = m_machine->Main()->Resource();
  for (const std::string& each : symbol_names) {
    if (each.empty()) continue;
    const std::optional<std::string> templateName = TemplateOf(SlotUtils::CommandToSymbolName(each));
    // Passed over quietly here; CreateSymbolObject logs the same case when the symbol is asked
    // for.
    if (!templateName) continue;
    // A copy of it below this reel's symbols, painted at their size, its blurred picture with its sharp one; the pool
    // makes no copy before a spin needs one.
    const auto spinning = [](Ref<SceneObject> copy) {
      if (const Ref<SlotSymbol> symbol = copy->GetComponent<SlotSymbol>()) symbol->ReadyToDrawAsItSpins();
    };
    ReadyToDrawCopiesOf(resources->FindTemplateObject("prefab_" + *templateName), {this, spinning}, Object());
  }
}

Ref<SlotSymbol> SymbolManager::CreateSymbolObject(Ref<Reel> reel, std::string_view symbol_name, Vec3 position,
                                                  Vec3 angles, bool bLocal) {
  if (symbol_name.empty() || !m_machine) return nullptr;
  const std::string parentCoord = SlotUtils::CommandToCoord(symbol_name);
  const std::string name = SlotUtils::CommandToSymbolName(symbol_name);
  const Ref<SlotResources> resources = m_machine->Main()->Resource();
  const std::optional<std::string> templateName = TemplateOf(name);
  if (!templateName) {
    Debug::LogWarning("no template for the symbol {}", name);
    return nullptr;
  }
  // Overlays come without a reel and use the pool's default count in place of the row count.
  const int batch = reel ? reel->RowCount() : PoolDefine::createCount;
  const Ref<SceneObject> copy = resources->Instantiate(Pool(), "prefab_" + *templateName, batch);
  if (!copy) return nullptr;
  // Keyed by the copy's id. A copy without a symbol component leaves the entry null, so it is
  // searched again next time.
  Ref<SlotSymbol>& cached = _cacheSymbol[copy.Id()];
  if (!cached) cached = copy->GetComponent<SlotSymbol>();
  const Ref<SlotSymbol> symbol = cached;
  if (!symbol) return nullptr;
  // World positions are mapped through the main camera onto the canvas; local ones are used as
  // given.
  if (!bLocal) {
    const Ref<SlotMain> main = m_machine->Main();
    position = SlotSceneUtils::WorldToPosition(main->MainCamera(), main->MainCanvas(), position);
  }
  // Both names go along because they can differ: a B_500 made from the shared template passes
  // B_Bet and B_500.
  symbol->InitSymbol(m_machine, reel, *templateName, name, parentCoord, position, angles, bLocal);
  return symbol;
}

// `target` must not be null. Only the position switches between local and world; the angles are
// read the same way for both.
Ref<SlotSymbol> SymbolManager::CreateSymbolObject(Ref<Reel> reel, std::string_view symbol_name, Ref<SceneObject> target,
                                                  bool bLocal) {
  return CreateSymbolObject(reel, symbol_name, bLocal ? target->LocalPosition() : target->Position(), target->Euler(),
                            bLocal);
}

Ref<SlotSymbol> SymbolManager::AddSymbols(Ref<Reel> reel, int max, std::string_view symbol_name, Vec3 position,
                                          Vec3 angles) {
  const Ref<SlotSymbol> symbol = CreateSymbolObject(reel, symbol_name, position, angles, true);
  if (symbol) symbol->Object()->SetAsFirstSibling();
  m_symbols.push_back(symbol);
  // The limit holds only for reels with `m_DoubleSymbolCount` set, and a `max` below 1 means none.
  // With `max` 6 the seventh entry pushes out index 0; empty places count too.
  if (max >= 1 && std::ssize(m_symbols) > max && reel && reel->m_DoubleSymbolCount) DestroySymbol(0);
  return symbol;
}

// `dest` takes over the place of `sour`, so the other indices hold. A null `sour` matches the
// first empty place.
bool SymbolManager::ReplaceSymbol(Ref<SlotSymbol> sour, Ref<SlotSymbol> dest) {
  const auto found = std::ranges::find(m_symbols, sour);
  if (found == m_symbols.end()) return false;
  m_machine->DestroySymbolObject(Pool(), sour);
  *found = dest;
  return true;
}

// Later symbols move down by one index. The entry goes even when it is empty or no machine is set.
bool SymbolManager::DestroySymbol(int idx) {
  if (idx < 0 || idx >= GetSymbolCount()) {
    Debug::LogError("Out of bound -{}", idx);
    return false;
  }
  const Ref<SlotSymbol> symbol = m_symbols[idx];
  if (m_machine) m_machine->DestroySymbolObject(Pool(), symbol);
  m_symbols.erase(m_symbols.begin() + idx);
  return true;
}

bool SymbolManager::DestroySymbol(Ref<SlotSymbol> symbol) {
  // Null would otherwise match the first empty place and remove it.
  if (!symbol) return false;
  const auto found = std::ranges::find(m_symbols, symbol);
  if (found == m_symbols.end()) return false;
  return DestroySymbol(static_cast<int>(found - m_symbols.begin()));
}

// Works from the back, so that no remaining symbol has to shift.
void SymbolManager::Clear() {
  while (!m_symbols.empty()) DestroySymbol(GetSymbolCount() - 1);
}

REGISTER_COMPONENT(SymbolManager);

Ref<SlotSymbol> OverlayManager::AddOverlaySymbol(std::string_view symbol_name, Ref<Cell> cell, bool isUpdateInfo) {
  if (!cell) return nullptr;
  const Ref<SlotSymbol> symbol = CreateSymbolObject(nullptr, symbol_name, cell->Object(), false);
  if (!symbol) return nullptr;
  symbol->m_overlay_coord = symbol->m_child_coord = cell->Coord();
  symbol->SetBigsymbolChild(symbol_name, cell->Coord());
  if (isUpdateInfo) symbol->UpdateConvertSymbolInfo(cell->ChildSymbol());
  m_symbols.push_back(symbol);
  return symbol;
}

// The list is in order of adding, so where two overlays cover a cell the older one is found.
Ref<SlotSymbol> OverlayManager::FindOverlaySymbol(CellCoord coord) const {
  for (const Ref<SlotSymbol>& symbol : m_symbols) {
    if (symbol && (symbol->m_overlay_coord == coord || symbol->IsContainBigsymbol(coord))) return symbol;
  }
  return nullptr;
}

std::vector<Ref<SlotSymbol>> OverlayManager::GetReelSymbols(int rid) const {
  std::vector<Ref<SlotSymbol>> found;
  for (const Ref<SlotSymbol>& symbol : m_symbols) {
    if (symbol && symbol->m_overlay_coord.x == rid) found.push_back(symbol);
  }
  return found;
}

// Wants exactly `maxCount`; a surplus on the reel gives false as well.
bool OverlayManager::IsFullReel(int rid, int maxCount) const {
  return std::ranges::count_if(
             m_symbols, [&](const Ref<SlotSymbol>& each) { return each && each->m_child_coord.x == rid; }) == maxCount;
}

bool OverlayManager::IsBigReel(int rid, int maxCount) const {
  int sum = 0;
  for (const Ref<SlotSymbol>& symbol : m_symbols) {
    if (!symbol || !Contains(symbol->m_symbol_name, "x")) continue;
    const GridPos size = SlotUtils::BigsymbolKeyToCoords(SlotUtils::CommandToBigsymbolKey(symbol->m_symbol_name));
    const CellCoord at = symbol->m_child_coord;
    // A symbol 2 wide and 3 high at column 1, row 0 covers reels 1 and 2 and adds 3 for either of
    // them.
    if (at.x <= rid && rid <= at.x + size.x - 1) sum += size.y - at.y;
  }
  return sum == maxCount;
}

// This overload hides those of the base class, hence the qualified call. Where no overlay is
// found, the null is refused there and nothing changes.
void OverlayManager::DestroySymbol(CellCoord coord) { SymbolManager::DestroySymbol(FindOverlaySymbol(coord)); }

void OverlayManager::ClearAll() {
  for (const Ref<SlotSymbol>& symbol : m_symbols) {
    if (!symbol) continue;
    // The base Clear lacks this step, so overlays removed that way do not bring the cell's own
    // symbol back.
    if (const Ref<Cell> cell = m_machine->getCell(symbol->m_child_coord); cell && cell->ChildSymbol()) {
      cell->ChildSymbol()->SetActivePivotMain(true);
    }
    m_machine->DestroySymbolObject(Pool(), symbol);
  }
  m_symbols.clear();
}

REGISTER_COMPONENT(OverlayManager);

}  // namespace quellin
