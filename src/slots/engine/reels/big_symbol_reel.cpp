/*
 * Turns blocks of cells into big symbols in the landing lists and spin strips, and splits them
 * again after a hit. SetReelsSpin comes first: it has ConvertGroup write the block names and
 * collect one effect entry for each starting reel, refits the strips of those reels, then hands
 * out spin counts and landing lists. ShowEffects fills bigSymbolReels from the same entries, and
 * ShakeMachine, EndBigSymbolReelEffect and ResetSpinStrips look reels up there. ResetBigSymbols
 * works from the cells and the turn's records instead.
 */
#include "slots/engine/reels/big_symbol_reel.h"

#include <algorithm>

#include "engine/base/format.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {
namespace {

// A width of 3 turns `H1` into `H1_3x3`.
std::string Anchor(std::string_view name, int width) { return fmt::format("{}_{}x{}", name, width, width); }

// Places outside the lists are dropped, which ConvertGroup relies on: the anchor of a block that
// is partly below the window can have a negative row.
void SetEntry(SymbolStrips& landing, int x, int y, std::string name) {
  if (x < 0 || x >= std::ssize(landing) || y < 0 || y >= std::ssize(landing[x])) return;
  landing[x][y] = std::move(name);
}

}  // namespace

void BigSymbolReel::Describe(Fields& fields) { OPTIONAL_FIELDS(_reelInterval); }

// The lowest row in a reel's mask: 12 is binary 1100 and gives 2. Zero has no set bit and would
// keep the loop running forever, so it returns -1 first.
int BigSymbolReel::FindLowestSetBit(int value) {
  if (value <= 0) return -1;
  int bit = 0;
  while ((value & 1) == 0) {
    value >>= 1;
    ++bit;
  }
  return bit;
}

int BigSymbolReel::GetFirstReelIndex(const std::vector<int>& convertPos) {
  for (size_t x = 0; x < convertPos.size(); ++x) {
    if (convertPos[x] != 0) return static_cast<int>(x);
  }
  return -1;
}

// Counts from the first to the last reel with a bit set: {0, 7, 7, 7, 0} gives 3. No set bit gives
// 0.
int BigSymbolReel::GetWidth(const std::vector<int>& convertPos) {
  const int first = GetFirstReelIndex(convertPos);
  if (first < 0) return 0;
  int last = first;
  for (size_t x = 0; x < convertPos.size(); ++x) {
    if (convertPos[x] != 0) last = static_cast<int>(x);
  }
  return last - first + 1;
}

// {0, 6, 6} gives {1, 1}: reel 1 is the first with bits, and the lowest bit of 6 is bit 1. The row
// does not include the margin.
GridPos BigSymbolReel::GetLeftBottom(const std::vector<int>& convertPos) {
  const int first = GetFirstReelIndex(convertPos);
  if (first < 0) return {-1, -1};
  return {first, FindLowestSetBit(convertPos[first])};
}

void BigSymbolReel::ConvertGroup(SymbolStrips& landing, int bottomMargin, const std::vector<ConvertInfo>& list, int seq,
                                 std::vector<EffectInfo>& effectInfos) {
  const ConvertInfo& info = list[seq];
  GridPos corner = GetLeftBottom(info.convertPos);
  const int width = GetWidth(info.convertPos);
  const int first = GetFirstReelIndex(info.convertPos);
  // When only the top of a block shows, its lowest set bit is not its true bottom. With width 3,
  // corner row 0 and the next block at row 1, the corner moves to 1 - 3 = -2. Only the record that
  // follows is compared, so the blocks of one reel have to be listed from the bottom up.
  if (seq + 1 < std::ssize(list)) {
    const std::vector<int>& next = list[seq + 1].convertPos;
    const GridPos nextCorner = GetLeftBottom(next);
    // A block that the next one on the same reel would overlap sits directly below it.
    if (GetFirstReelIndex(next) == first && nextCorner.y - corner.y < width) corner.y = nextCorner.y - width;
  }
  SetEntry(landing, corner.x, bottomMargin + corner.y, Anchor(info.symbolName, width));
  // The other cells name the anchor by its coordinate without the margin, as in `H1:{1,-2}`.
  for (const GridPos& cell : SlotUtils::BitToPosSymbol(info.convertPos)) {
    if (cell == corner) continue;
    SetEntry(landing, cell.x, bottomMargin + cell.y, fmt::format("{}:{{{},{}}}", info.symbolName, corner.x, corner.y));
  }
  // A starting reel keeps one effect entry: an older one is taken out and the lower row of the two
  // carries on, with the width of the newest block.
  int row = bottomMargin + corner.y;
  std::erase_if(effectInfos, [&](const EffectInfo& each) {
    if (each.rid != first) return false;
    row = std::min(row, each.row);
    return true;
  });
  effectInfos.push_back({first, width, row});
}

// Changes the machine's landing lists in place, so they go to the reels last, when the blocks are
// written. Reel::SetSpinCount takes a count only in status `spin`, so the reels must be spinning
// by now.
void BigSymbolReel::SetReelsSpin(Ref<SlotMachine> machine, bool isEffectOn, bool isShakeMachine) {
  IsUsed = true;
  const SpinResult* turn = machine->Main()->GetTurn();
  SymbolStrips& landing = machine->server_landing_strips;
  const Ref<Reel> first = machine->getReel(0);
  if (turn && !turn->convert.empty() && first) {
    std::vector<ConvertInfo> blocks;
    for (const ConvertInfo& info : turn->convert) {
      if (info.type == eConvertType::Normal) blocks.push_back(info);
    }
    std::vector<EffectInfo> infos;
    for (int seq = 0; seq < std::ssize(blocks); ++seq) {
      ConvertGroup(landing, first->m_margin_bottom, blocks, seq, infos);
    }
    for (const EffectInfo& info : infos) {
      const Ref<Reel> reel = machine->getReel(info.rid);
      if (!reel || info.rid >= std::ssize(landing) || info.width < 1) continue;
      const SymbolStrip original = reel->SpinStrips();
      if (original.empty()) continue;
      reel->SetOriginReelStrips(original);
      const int length = static_cast<int>(landing[info.rid].size()) * reel->MaxSpinCount();
      SymbolStrip strip(length);
      const auto at = [&](int i) { return original[static_cast<size_t>(i) % original.size()]; };
      for (int i = 0; i < length; ++i) strip[i] = at(i);
      // Anchors lie one width apart, in phase with the block as if the landing list followed the
      // strip. With length 20, row 1 and width 3 they start at 21 % 3 = 0, and the block, at 20 +
      // 1 = 21, continues the series 0, 3, ..., 18.
      for (int i = (length + info.row) % info.width; i < length; i += info.width) strip[i] = Anchor(at(i), info.width);
      reel->UpdateReelStrips(strip);
      // Below the block the same step goes on down to row 0: a block at row 4 with width 3 puts
      // one more anchor at row 1.
      for (int r = info.row - info.width; r >= 0; r -= info.width) {
        const int p = (info.width * r + info.row % info.width) % std::max(length, 1);
        SetEntry(landing, info.rid, r, Anchor(at(p), info.width));
      }
    }
    if (isEffectOn) Start(ShowEffects(machine, std::move(infos), isShakeMachine));
  }
  if (!turn) return;
  // A stop index of -1 leaves `k` as it is, so that reel shares the count of the one before it:
  // {5, -1, -1, 9} gives k = 0, 0, 1 for reels 1 to 3.
  int k = 0;
  for (int idx = 0; idx < std::ssize(turn->stopIdx); ++idx) {
    const Ref<Reel> reel = machine->getReel(idx);
    if (!reel) continue;
    if (idx >= 1) {
      if (turn->stopIdx[idx] != -1) ++k;
      reel->SetSpinCount(machine->GetReelSpinCount(k));
    }
    if (idx < std::ssize(landing)) reel->SetConvertStopStrips(landing[idx]);
  }
}

// The arguments are taken by value because the routine outlives the call that starts it.
Routine BigSymbolReel::ShowEffects(Ref<SlotMachine> machine, std::vector<EffectInfo> infos, bool isShakeMachine) {
  bigSymbolReels.clear();
  for (const EffectInfo& info : infos) {
    co_await Delay(_reelInterval);
    const Ref<Reel> reel = machine->getReel(info.rid);
    const Ref<SymbolFXManager> effects = machine->SymbolFX();
    const Ref<SceneObject> effect = reel && effects
                                        ? effects->CreateObject(fmt::format("ufx_bigSymbolReel_{}", info.width),
                                                                reel->Object(), nullptr, false, true, false)
                                        : nullptr;
    // The entry is added even when no effect was made, because ResetSpinStrips needs its reel.
    bigSymbolReels.push_back({effect, info.rid, isShakeMachine && info.width > 2});
  }
}

void BigSymbolReel::ShakeMachine(Ref<SlotMachine> machine, int rid) {
  // A reel may hold more than one entry; any of them that asks for shaking shakes the window.
  if (std::ranges::none_of(bigSymbolReels, [rid](const Effect& each) { return each.rid == rid && each.shake; })) return;
  if (const Ref<MachineFXManager> fx = machine->MachineFX()) fx->ShakeMachineFX(0);
}

void BigSymbolReel::EndBigSymbolReelEffect(Ref<SlotMachine> machine, int rid) {
  const auto found = std::ranges::find_if(bigSymbolReels, [rid](const Effect& each) { return each.rid == rid; });
  if (found == bigSymbolReels.end()) return;
  if (const Ref<SymbolFXManager> effects = machine->SymbolFX()) effects->DestroyFXObject(found->effect, nullptr);
}

void BigSymbolReel::ResetSpinStrips(Ref<SlotMachine> machine) {
  for (const Effect& each : bigSymbolReels) {
    if (const Ref<Reel> reel = machine->getReel(each.rid)) reel->UpdateReelStripsToOrigin();
  }
}

// Tests the full square, not the mask: a corner at {1, 0} with width 3 covers reels 1 to 3 and
// rows 0 to 2. A `seq` is returned once, however many of its cells are hit.
std::vector<int> BigSymbolReel::GetGroupSeq(const std::set<GridPos>& hitPositions,
                                            const std::vector<ConvertInfo>& convertInfoList) {
  std::vector<int> seqs;
  for (const ConvertInfo& info : convertInfoList) {
    const GridPos corner = GetLeftBottom(info.convertPos);
    const int width = GetWidth(info.convertPos);
    if (width < 1) continue;
    for (const GridPos& hit : hitPositions) {
      const bool inside =
          corner.x <= hit.x && hit.x <= corner.x + width - 1 && corner.y <= hit.y && hit.y <= corner.y + width - 1;
      if (inside && std::ranges::find(seqs, info.seq) == seqs.end()) seqs.push_back(info.seq);
    }
  }
  return seqs;
}

// Collects first and converts last: the set holds a pair of cell and name once, so several hits in
// one block do not repeat a conversion.
void BigSymbolReel::ResetBigSymbols(Ref<SlotMachine> machine, const std::set<GridPos>& hitpositions) {
  std::set<std::pair<GridPos, std::string>> split;
  for (const GridPos& position : hitpositions) {
    const Ref<Cell> cell = machine->getCell(position);
    if (!cell) continue;
    if (const Ref<Cell> anchor = machine->getParentCell(position); anchor && cell->ChildSymbol()) {
      split.insert({anchor->Coord(), cell->ChildSymbol()->m_symbol_name.substr(0, 4)});
    }
    cell->info.m_parent_coord.clear();
    if (cell->ChildSymbol()) cell->ChildSymbol()->m_parent_coord.clear();
  }
  const SpinResult* turn = machine->Main()->GetTurn();
  if (turn) {
    for (const int seq : GetGroupSeq(hitpositions, turn->convert)) {
      // A record's `seq` is its place in the list; one that is not is passed over.
      if (seq < 0 || seq >= std::ssize(turn->convert)) continue;
      const ConvertInfo& info = turn->convert[seq];
      for (const GridPos& position : SlotUtils::BitToPosSymbol(info.convertPos))
        split.insert({position, info.symbolName});
    }
  }
  for (const auto& [coord, name] : split) machine->convertSymbol(coord, name, "");
}

REGISTER_COMPONENT(BigSymbolReel);

// An empty name matches the first object met. Without `recursive`, only direct children are looked
// at.
Ref<SceneObject> Utils::FindChild(Ref<SceneObject> go, std::string_view name, bool recursive) {
  if (!go) return nullptr;
  const auto isNamed = [name](const SceneObject& each) { return name.empty() || each.Name() == name; };
  if (recursive) return go->Search(isNamed);
  for (const Ref<SceneObject>& child : go->Children()) {
    if (isNamed(*child)) return child;
  }
  return nullptr;
}

}  // namespace quellin
