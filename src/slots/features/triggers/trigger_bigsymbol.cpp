/*
 * Prepares grids and reel strips in which symbols may cover several cells. `TriggerBigsymbol`
 * holds the list of sizes and builds the landing grid from the server's, letting big symbols reach
 * into the margins. The strip makers ask it for sizes through `SizeOf` and build what passes by
 * during the spin, keeping their sets in `_result` so that later calls return the same ones.
 * `TriggerColossalReel` appends its strips to the caller's list instead and sets the reels' spin
 * counts.
 */
#include "slots/features/triggers/trigger_bigsymbol.h"

#include <algorithm>

#include "engine/base/random.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_main.h"

namespace quellin {

namespace {

// The machine's triggers are found at their first use, so the look-up needs a machine it may change.
GridPos SizeOf(SlotMachine& machine, const std::string& name) {
  // A default `GridPos` means "not listed as big", also when there is no such trigger. A symbol
  // listed as 1x1 does have a size and gets the "_1x1" form from the strip makers.
  const Ref<TriggerBigsymbol> big = machine.Trigger()->Bigsymbol;
  return big ? big->GetSize(name) : GridPos{};
}

std::string Draw(const Reel& reel, const std::vector<std::string>& remove = {}) {
  return reel.RandomSymbol(remove).value_or("");
}

// Each reel's array of its own cell count, and the stretches of reel 0 that govern them all.
struct Stretches {
  int margin = 0;
  int rows = 0;
  int cells = 0;
};

// With a margin of 1, 3 rows and 5 cells, the stretches are 0 to 1, 1 to 4 and 4 to 5, each end
// excluded. Without reel 0 all values are 0 and nothing is filled.
Stretches StretchesOf(const SlotMachine& machine) {
  const Ref<Reel> first = machine.getReel(0);
  if (!first) return {};
  return {first->m_margin_bottom, first->RowCount(), static_cast<int>(first->Cells().size())};
}

SymbolStrips EmptySet(const SlotMachine& machine) {
  SymbolStrips strips;
  for (const Ref<Reel>& reel : machine.Reels()) strips.emplace_back(reel->Cells().size());
  return strips;
}

}  // namespace

void TriggerBigsymbol::Describe(Fields& fields) { OPTIONAL_FIELDS(_bigsymbols, startPos); }

GridPos TriggerBigsymbol::GetSize(const std::string& symbolName) const {
  const auto found = std::ranges::find(_bigsymbols, symbolName, &TriggerSymbolSizeInfo::symbolName);
  return found == _bigsymbols.end() ? GridPos{} : found->size;
}

// Margin cells start out empty so that a big symbol cut off at the edge can grow into them. Take
// five cells with margins of 1, visible names "A", "B", "C", and "A" sized 1x2. Upwards "B" blocks
// it; downwards the empty cell 0 is free, so cells 0 and 1 both become "A" and then anchor and
// child.
void TriggerBigsymbol::Make(Ref<SlotMachine> machine) {
  const SymbolStrips& server = machine->server_landing_strips;
  if (_bigsymbols.empty()) {
    machine->fake_landing_strips = server;
    return;
  }
  SymbolStrips names(server.size());
  std::vector<std::vector<bool>> marks(server.size());
  for (size_t x = 0; x < server.size(); ++x) {
    names[x].resize(server[x].size());
    marks[x].resize(server[x].size());
    const Ref<Reel> reel = machine->getReel(static_cast<int>(x));
    const int bottom = reel ? reel->m_margin_bottom : 0;
    const int top = reel ? reel->m_margin_top : 0;
    for (int y = bottom; y < std::ssize(server[x]) - top; ++y) names[x][y] = server[x][y];
  }
  for (int x = std::max(startPos.x, 0); x < std::ssize(names); ++x) {
    const int last = static_cast<int>(names[x].size()) - 1;
    // Blocks reaching upwards from a cell are tried along the whole reel before those reaching
    // downwards, so the first kind wins where both would fit.
    for (int y = std::max(startPos.y, 0); y <= last; ++y) AddBigsymbolTop(x, y, names, marks);
    for (int y = last; y >= std::max(startPos.y, 0); --y) AddBigsymbolBottom(x, y, names, marks);
  }
  // Needs the filled names: it only recognises blocks whose cells all carry the same name.
  MakeBigSymbol(*machine, _bigsymbols, names);
  for (size_t x = 0; x < names.size(); ++x) {
    for (size_t y = 0; y < names[x].size(); ++y) {
      // Margin cells no big symbol grew into get the server's name back.
      if (names[x][y].empty()) names[x][y] = server[x][y];
    }
  }
  machine->fake_landing_strips = std::move(names);
}

Routine TriggerBigsymbol::CreateEffect(Ref<SlotMachine>) { co_await NextFrame(); }

Routine TriggerBigsymbol::Action(Ref<SlotMachine>) { co_await NextFrame(); }

void TriggerBigsymbol::AddBigsymbolTop(int x, int y, SymbolStrips& strips,
                                       std::vector<std::vector<bool>>& isChange) const {
  AddBigsymbol(x, y, true, strips, isChange);
}

void TriggerBigsymbol::AddBigsymbolBottom(int x, int y, SymbolStrips& strips,
                                          std::vector<std::vector<bool>>& isVisit) const {
  AddBigsymbol(x, y, false, strips, isVisit);
}

// Claims a full block for the symbol at (x, y) or changes nothing. The block extends to higher
// reels, and up or down from `y` by `isTop`. Of several sizes listed for the name, the first that
// fits is taken; one without area ends the search.
void TriggerBigsymbol::AddBigsymbol(int x, int y, bool isTop, SymbolStrips& strips,
                                    std::vector<std::vector<bool>>& marks) const {
  if (!IsInGrid(strips, {x, y}) || strips[x][y].empty()) return;
  const std::string name = strips[x][y];
  for (const TriggerSymbolSizeInfo& candidate : _bigsymbols) {
    if (candidate.symbolName != name) continue;
    const int w = candidate.size.x;
    const int h = candidate.size.y;
    if (w * h <= 0) return;
    if (x + w - 1 >= std::ssize(strips)) continue;
    const int low = isTop ? y : y - h + 1;
    if (low < 0 || (isTop && y + h - 1 >= std::ssize(strips[x]))) continue;
    std::vector<GridPos> cells;
    for (int cx = x; cx < x + w; ++cx) {
      for (int cy = low; cy < low + h; ++cy) {
        // Marked cells belong to an earlier block. Leaving them out makes the count fall short of
        // `w * h`, so blocks cannot overlap.
        if (!IsInGrid(strips, {cx, cy}) || marks[cx][cy]) continue;
        if (strips[cx][cy].empty() || strips[cx][cy] == name) cells.push_back({cx, cy});
      }
    }
    if (std::ssize(cells) < w * h) continue;
    for (const GridPos& p : cells) {
      strips[p.x][p.y] = name;
      marks[p.x][p.y] = true;
    }
    return;
  }
}

void TriggerSpinStrips::Describe(Fields& fields) { OPTIONAL_FIELDS(_repeatCount); }

// The margins and the visible rows are drawn separately, so no big symbol runs from one stretch
// into the next.
std::shared_ptr<const TriggerSpinStrips::StripSets> TriggerSpinStripsBigsymbol::MakeStrips(Ref<SlotMachine> machine) {
  if (_result) return _result;
  _result = std::make_shared<StripSets>();
  const Stretches at = StretchesOf(*machine);
  for (int set = 0; set < _repeatCount; ++set) {
    SymbolStrips strips = EmptySet(*machine);
    Make(machine, 0, at.margin, strips);
    Make(machine, at.margin, at.margin + at.rows, strips);
    Make(machine, at.margin + at.rows, at.cells, strips);
    _result->push_back(std::move(strips));
  }
  return _result;
}

// Each reel draws for itself. Once a symbol with a size comes up, it keeps the rest of the
// stretch. Over rows 1 to 3, drawing "B" and then a 2x3 "A" gives "B", "A_2x3", "A:2,3"; the part
// after the colon is the size here, not the anchor's position.
void TriggerSpinStripsBigsymbol::Make(Ref<SlotMachine> machine, int s, int e, SymbolStrips& strips) {
  if (s >= e) return;
  for (const Ref<Reel>& reel : machine->Reels()) {
    const int rid = reel->rid;
    if (rid < 0 || rid >= std::ssize(strips)) continue;
    std::string symbol = Draw(*reel);
    bool anchored = false;
    for (int y = s; y < e && y < std::ssize(strips[rid]); ++y) {
      const GridPos size = SizeOf(*machine, symbol);
      if (size == GridPos{}) {
        strips[rid][y] = symbol;
        // Only these later draws leave out the two names; the first draw of a stretch may still
        // return them.
        symbol = Draw(*reel, {"W_01", "W_02"});
        continue;
      }
      strips[rid][y] =
          anchored ? fmt::format("{}:{},{}", symbol, size.x, size.y) : fmt::format("{}_{}x{}", symbol, size.x, size.y);
      anchored = true;
    }
  }
}

void TriggerSpinStripsColossal::Describe(Fields& fields) {
  TriggerSpinStrips::Describe(fields);
  OPTIONAL_FIELDS(_isColossalReel);
}

std::shared_ptr<const TriggerSpinStrips::StripSets> TriggerSpinStripsColossal::MakeStrips(Ref<SlotMachine> machine) {
  if (_result) return _result;
  _result = std::make_shared<StripSets>();
  const Stretches at = StretchesOf(*machine);
  std::string previous;
  for (int set = 0; set < _repeatCount; ++set) {
    SymbolStrips strips = EmptySet(*machine);
    // The name returned by one stretch is left out of the draws for the next, across sets as well,
    // so neighbouring stretches differ. A stretch without cells returns an empty name.
    previous = Make(machine, previous, 0, at.margin, strips);
    previous = Make(machine, previous, at.margin, at.margin + at.rows, strips);
    previous = Make(machine, previous, at.margin + at.rows, at.cells, strips);
    _result->push_back(std::move(strips));
  }
  return _result;
}

// Adjacent colossal reels share one symbol, and an ordinary reel ends the run. With flags false,
// true, true, false and a 2x3 "A", reel 1 starts with "A_2x3", the rest of reels 1 and 2 reads
// "A:2,3", and the outer reels draw cell by cell.
std::string TriggerSpinStripsColossal::Make(Ref<SlotMachine> machine, const std::string& remove, int s, int e,
                                            SymbolStrips& strips) {
  std::string colossal;
  bool anchored = false;
  bool ordinary = false;
  for (const Ref<Reel>& reel : machine->Reels()) {
    const int rid = reel->rid;
    if (rid < 0 || rid >= std::ssize(strips)) continue;
    // Reads and resets the flag in one step, so only the reel right after an ordinary one draws a
    // new symbol.
    if (std::exchange(ordinary, false)) {
      colossal = Draw(*reel, {remove});
      anchored = false;
    }
    // Reels past the end of the list count as ordinary.
    const bool isColossal = rid < std::ssize(_isColossalReel) && _isColossalReel[rid];
    for (int y = s; y < e && y < std::ssize(strips[rid]); ++y) {
      if (!isColossal) {
        strips[rid][y] = Draw(*reel);
        ordinary = true;
        continue;
      }
      if (colossal.empty()) {
        colossal = Draw(*reel, {remove});
        anchored = false;
      }
      const GridPos size = SizeOf(*machine, colossal);
      if (size == GridPos{}) {
        strips[rid][y] = colossal;
      } else {
        strips[rid][y] = anchored ? fmt::format("{}:{},{}", colossal, size.x, size.y)
                                  : fmt::format("{}_{}x{}", colossal, size.x, size.y);
        anchored = true;
      }
    }
  }
  return colossal;
}

std::shared_ptr<const TriggerSpinStrips::StripSets> TriggerSpinStripsConvert::MakeStrips(Ref<SlotMachine> machine) {
  const Ref<TriggerConvert> convert = machine->Trigger()->Convert;
  // Without a convert trigger the result may be null, so the caller has to expect that.
  if (!convert || _result) return _result;
  _result = std::make_shared<StripSets>();
  SymbolStrips slots(machine->ReelCount());
  for (const TriggerConvertSetting& setting : convert->Settings()) {
    for (int j = 0; j < machine->ReelCount(); ++j) {
      const Ref<Reel> reel = machine->getReel(j);
      if (!reel) continue;
      // Copied from the reel only while empty, so each further setting works on the names the
      // earlier ones left.
      if (slots[j].empty()) slots[j] = reel->SpinStrips();
      if (setting.chgSymbolNames.empty()) continue;
      for (std::string& entry : slots[j]) {
        const bool revealed = entry != "BLANK" && std::ranges::any_of(setting.oriSymbols, [&](const auto& info) {
                                return info.symbolName == entry;
                              });
        // Hides result symbols while the reels spin: with "A" to hide and "M" as its change
        // symbol, "A", "BLANK", "B" becomes "M", "BLANK", "B".
        if (revealed) entry = setting.chgSymbolNames[Random::Shared().Index(setting.chgSymbolNames.size())];
      }
    }
  }
  _result->push_back(std::move(slots));
  return _result;
}

void TriggerColossalReel::Describe(Fields& fields) { OPTIONAL_FIELDS(reelSpinCount); }

void TriggerColossalReel::MakeStrips(Ref<SlotMachine> machine, std::vector<SymbolStrip>& colossalStrips) {
  const int count = machine->ReelCount();
  // The caller's list may already hold strips, so reel `rid` is found at `first + rid`. A missing
  // reel still adds an empty strip to keep that true.
  const size_t first = colossalStrips.size();
  for (int rid = 0; rid < count; ++rid) {
    const Ref<Reel> reel = machine->getReel(rid);
    colossalStrips.push_back(reel && (rid == 0 || rid == count - 1) ? reel->SpinStrips() : SymbolStrip{});
  }
  const Ref<Reel> middle = machine->getReel(1);
  if (!middle || count < 3) return;
  std::vector<std::string> drawn;
  // Up to five different symbols, fewer if the reel runs out. Each adds one screen of rows to all
  // middle reels. With five reels of 3 rows and a 3x3 "A", reel 1 gets "A_3x3", "A", "A" and reels
  // 2 and 3 get "A" three times.
  for (int n = 0; n < 5; ++n) {
    const std::string symbol = Draw(*middle, drawn);
    if (symbol.empty()) break;
    drawn.push_back(symbol);
    const GridPos size = SizeOf(*machine, symbol);
    for (int rid = 1; rid < count - 1; ++rid) {
      const Ref<Reel> reel = machine->getReel(rid);
      for (int row = 0; reel && row < reel->RowCount(); ++row) {
        const bool anchor = rid == 1 && row == 0 && size != GridPos{};
        colossalStrips[first + rid].push_back(anchor ? fmt::format("{}_{}x{}", symbol, size.x, size.y) : symbol);
      }
    }
  }
}

void TriggerColossalReel::Action(Ref<SlotMachine> machine) {
  for (const Ref<Reel>& reel : machine->Reels()) {
    // Reels beyond the end of the list keep the spin count they have.
    if (reel->rid >= 0 && reel->rid < std::ssize(reelSpinCount)) reel->SetSpinCount(reelSpinCount[reel->rid]);
  }
}

REGISTER_COMPONENT(TriggerBigsymbol);
REGISTER_COMPONENT(TriggerSpinStripsBigsymbol);
REGISTER_COMPONENT(TriggerSpinStripsColossal);
REGISTER_COMPONENT(TriggerSpinStripsConvert);
REGISTER_COMPONENT(TriggerColossalReel);

}  // namespace quellin
