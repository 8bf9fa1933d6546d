/*
 * Finds what a landed window wins and adds it to the turn. CheckMatch picks the matchers by the
 * reel set's pay type, they append to one shared list of hits, and CheckMatchTotalPrize then sums
 * that list into the result, so it has to run last. A hit keeps its cells as one bit mask per
 * reel, bit y for row y, the same form that a payline's entries have. The line and link matchers
 * follow the reels in order, while the cluster and match ones grow groups of neighbours over a
 * grid of visited cells.
 */
#include <algorithm>
#include <deque>

#include "slots/rules/client_logic.h"
#include "slots/rules/slot_utils.h"

// How a window pays, by its reel set's pay type.
namespace quellin {
namespace {

// Gives the lowest set bit, so a payline entry of 4 means row 2. An entry of 0 gives -1, which
// CellAt turns into a null cell, and that ends the line.
int RowOfMask(int mask) {
  for (int y = 0; y < 31; ++y) {
    if ((mask >> y) & 1) return y;
  }
  return -1;
}

const std::string* CellAt(const Strips& strips, int x, int y) {
  if (x < 0 || x >= std::ssize(strips) || y < 0 || y >= std::ssize(strips[x])) {
    return nullptr;
  }
  return &strips[x][y];
}

// Ways and link wins are shown as one hit: the masks are joined with OR and the prizes added. Reel
// masks 1 and 4 become 5, rows 0 and 2 lit together.
void MergeIntoFirst(Hits& hits, const std::vector<int>& masks, Decimal prize) {
  if (hits.empty()) {
    hits.push_back({.lineIdx = -1, .linePrize = prize, .hitPos = masks});
    return;
  }
  HitLines& first = hits.front();
  if (first.hitPos.size() < masks.size()) first.hitPos.resize(masks.size());
  for (size_t x = 0; x < masks.size(); ++x) first.hitPos[x] |= masks[x];
  first.linePrize += prize;
}

}  // namespace

bool ClientLogic::CheckMatch(SpinResult& result, const ReelList& reelList, Hits& hits, Strips& strips) {
  TestShowWindow(strips);
  switch (reelList.payType) {
    case ePayType::Left:
      MatchLine(result, reelList, strips, hits, "", true);
      break;
    case ePayType::Allways:
      MatchAllways(result, strips, hits, "");
      break;
    case ePayType::Count:
      MatchCount(result, strips, hits, "", {});
      break;
    case ePayType::LeftRight:
      MatchLine(result, reelList, strips, hits, "", true);
      MatchLine(result, reelList, strips, hits, "", false);
      break;
    case ePayType::Cluster:
      MatchCluster(result, strips, &hits);
      break;
    case ePayType::Link:
      MatchLink(strips, hits);
      break;
    case ePayType::Match:
      MatchMatch(strips, hits);
      break;
  }
  return CheckMatchTotalPrize(result, hits);
}

// The win type comes from the sum of these hits alone, while result.prize keeps growing over
// earlier calls. Lines already on the result are not replaced, and they still make the answer true
// when no new hit was found.
bool ClientLogic::CheckMatchTotalPrize(SpinResult& result, Hits& hits) {
  std::optional<bool> outcome;
  // The callback writes to a local, so its verdict counts only if it is called before
  // CheckCascadeReverse returns. Without a verdict the hit lines decide.
  const bool handled = CheckCascadeReverse(result, hits, [&](bool won) { outcome = won; });
  if (result.hitlines.empty()) result.hitlines = hits;
  Decimal sum;
  for (const HitLines& hit : hits) sum += hit.linePrize;
  result.prize += sum;
  result.winType = SlotUtils::GetWinType(BetMoney(), sum);
  if (handled && outcome) return *outcome;
  return !result.hitlines.empty();
}

// True means that the cell ends a line: a blank, a scatter unless the caller allows it, or a
// symbol that the caller wants left out.
bool ClientLogic::CheckMatchLine(std::string_view symbol, std::string_view removeSymbol, bool isScatterContain) {
  if ((!isScatterContain && Contains(symbol, "S")) || Contains(symbol, "BLANK")) return true;
  return !removeSymbol.empty() && Contains(symbol, removeSymbol);
}

// Walks each payline from one side, collecting cells until one does not fit, then pays the better
// of two readings: the line's symbol over the whole run, or the wilds that lead it. For W W A the
// run is 3 of A and the leading wilds are 2 of W, and the higher prize is kept, not the sum.
void ClientLogic::MatchLine(SpinResult& result, const ReelList& reelList, const Strips& strips, Hits& hits,
                            std::string_view removeSymbol, bool isLeft) {
  const int width = Width();
  std::vector<int> masks;
  std::vector<const std::string*> names;
  for (size_t i = 0; i < reelList.payLines.size(); ++i) {
    const auto& line = reelList.payLines[i];
    masks.clear();
    names.clear();
    const std::string* lineSymbol = nullptr;
    bool wildSeen = false;
    for (int step = 0; step < width; ++step) {
      const int x = isLeft ? step : width - 1 - step;
      if (x >= std::ssize(line)) break;
      const std::string* cell = CellAt(strips, x, RowOfMask(line[x]));
      if (!cell || CheckMatchLine(*cell, removeSymbol, false)) break;
      if (Contains(*cell, "W")) {
        // Wilds do not stand in for jackpot symbols: whichever of the two comes first on the line,
        // the other ends it.
        if (lineSymbol && Contains(*lineSymbol, "J")) break;
        wildSeen = true;
      } else {
        if (wildSeen && Contains(*cell, "J")) break;
        // The first cell that is not wild names the line. It stays null on a run of wilds alone,
        // which can then win only through wildPay.
        if (!lineSymbol) {
          lineSymbol = cell;
        } else if (*cell != *lineSymbol) {
          break;
        }
      }
      masks.push_back(line[x]);
      names.push_back(cell);
    }
    const int recorded = static_cast<int>(names.size());
    if (width == 5 && recorded == 5) result.isFiveOfKind = true;
    if (recorded == 0) continue;

    Decimal wildPay;
    if (Contains(*names.front(), "W")) {
      const int leading = static_cast<int>(
          std::ranges::find_if(names, [](const std::string* name) { return !Contains(*name, "W"); }) - names.begin());
      wildPay = GetSymbolPrize(*names.front(), leading);
    }
    const Decimal linePay = lineSymbol ? GetSymbolPrize(*lineSymbol, recorded) : Decimal();
    // Masks are gathered in walking order, but a hit is indexed by reel. From the right on 5
    // reels, masks a, b, c belong to reels 4, 3, 2: padding gives a b c 0 0 and reversing gives 0
    // 0 c b a.
    const auto positions = [&] {
      if (isLeft) return masks;
      std::vector<int> padded = masks;
      padded.resize(std::max(width, recorded));
      std::ranges::reverse(padded);
      return padded;
    };
    if (linePay > 0 || wildPay > 0) {
      HitLines& hit = hits.emplace_back();
      hit.lineIdx = static_cast<int>(i);
      hit.linePrize = std::max(linePay, wildPay);
      hit.hitPos = positions();
      // A jackpot's type is the run's length cast to the enum, hence the limit to 2 through 5.
      if (lineSymbol && Contains(*lineSymbol, "J") && recorded >= 2 && recorded <= 5) {
        hit.jackpotType = static_cast<eJackpotType>(recorded);
      }
    } else if (linePay == -1 && recorded > 2) {
      hits.push_back({.lineIdx = static_cast<int>(i) * 10 + 10, .linePrize = -1, .hitPos = positions()});
    }
  }
}

// Pays mixed symbols of one group, from the left only. The first cell that is not wild names the
// group by its text before the underscore, so a run that begins with BAR_2 is looked up as
// ANY_BAR. A run of wilds alone names no group and is passed over.
void ClientLogic::MatchLeftGroup(const ReelList& reelList, const Strips& strips, Hits& hits,
                                 const std::vector<std::string>& groupSymbols) {
  const int width = Width();
  for (size_t i = 0; i < reelList.payLines.size(); ++i) {
    const auto& line = reelList.payLines[i];
    std::vector<int> masks;
    std::string groupName;
    for (int x = 0; x < width && x < std::ssize(line); ++x) {
      const std::string* cell = CellAt(strips, x, RowOfMask(line[x]));
      if (!cell || Contains(*cell, "S") || Contains(*cell, "BLANK")) break;
      const bool isWild = Contains(*cell, "W");
      if (!isWild && std::ranges::find(groupSymbols, *cell) == groupSymbols.end()) break;
      if (!isWild && groupName.empty()) groupName = cell->substr(0, cell->find('_'));
      masks.push_back(line[x]);
    }
    if (groupName.empty()) continue;
    // The same cells paid already end the whole search, as the server's matcher does.
    if (std::ranges::any_of(hits, [&](const HitLines& hit) { return hit.hitPos == masks; })) return;
    const int recorded = static_cast<int>(masks.size());
    const Decimal pay = GetSymbolPrize("ANY_" + groupName, recorded);
    if (pay > 0) {
      hits.push_back({.lineIdx = static_cast<int>(i), .linePrize = pay, .hitPos = masks});
    } else if (pay == -1 && recorded >= 3) {
      hits.push_back({.lineIdx = static_cast<int>(i), .linePrize = static_cast<int>(i) * 10 + 10, .hitPos = masks});
    }
  }
}

// Tries each distinct pay-table name on reels counted from the left without a gap. The prize for
// that many reels is multiplied by the ways, the product of the matching cells per reel: 2, 1 and
// 3 cells on three reels make 6 ways.
void ClientLogic::MatchAllways(SpinResult&, const Strips& strips, Hits& hits, std::string_view removeSymbol) {
  // The pointers refer to names inside the pay table, which must not change while they are in use.
  std::vector<const std::string*> candidates;
  for (const PayList& row : _slotInitData.payTable) {
    if (!removeSymbol.empty() && Contains(row.sym, removeSymbol)) continue;
    if (std::ranges::none_of(candidates, [&](const std::string* name) { return *name == row.sym; })) {
      candidates.push_back(&row.sym);
    }
  }
  const auto matches = [](const std::string& cell, const std::string& name) {
    return cell == name || Contains(cell, "W");
  };
  for (const std::string* name : candidates) {
    int reels = 0;
    for (const auto& reel : strips) {
      if (std::ranges::none_of(reel, [&](const std::string& cell) { return matches(cell, *name); })) break;
      ++reels;
    }
    const Decimal pay = GetSymbolPrize(*name, reels);
    if (pay <= 0) continue;
    int64_t ways = 1;
    std::vector<int> masks(strips.size());
    for (int x = 0; x < reels; ++x) {
      int onReel = 0;
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        if (!matches(strips[x][y], *name)) continue;
        ++onReel;
        masks[x] |= 1 << y;
      }
      ways *= onReel;
    }
    MergeIntoFirst(hits, masks, pay * ways);
  }
}

// Counts equal names anywhere on the window, without regard to lines or neighbours. A wild is
// tallied under its own name and adds to no other symbol.
void ClientLogic::MatchCount(SpinResult&, const Strips& strips, Hits& hits, std::string_view symbolNameContain,
                             const std::function<void(int)>& onCount) {
  std::vector<std::pair<const std::string*, Count>> tallies;
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      const std::string& cell = strips[x][y];
      if (!Contains(cell, symbolNameContain)) continue;
      const auto tally = std::ranges::find_if(tallies, [&](const auto& entry) { return *entry.first == cell; });
      if (tally == tallies.end()) {
        tallies.emplace_back(&cell, Count(1, {x, y}));
      } else {
        ++tally->second.count;
        tally->second.pos.push_back({x, y});
      }
    }
  }
  for (const auto& [name, tally] : tallies) {
    const Decimal pay = GetSymbolPrize(*name, tally.count);
    if (pay > 0) {
      AddHitLine(&hits, tally.pos, pay, -1);
      if (onCount) onCount(tally.count);
    } else if (pay == -1 && tally.count >= 5) {
      AddHitLine(&hits, tally.pos, -1, -1);
    }
  }
}

// Turns cells into reel masks: cells (1, 0) and (1, 2) make hitPos[1] = 5. Without a list it does
// nothing, so MatchCluster can be asked for its clusters alone.
void ClientLogic::AddHitLine(Hits* hits, const std::vector<GridPos>& positions, Decimal prize, int lineIdx) const {
  if (!hits) return;
  HitLines& hit = hits->emplace_back();
  hit.hitPos.assign(Width(), 0);
  for (const GridPos& at : positions) {
    if (at.x >= 0 && at.x < Width()) hit.hitPos[at.x] |= 1 << at.y;
  }
  hit.linePrize = prize;
  hit.lineIdx = lineIdx;
}

namespace {

// Joins the cells that `joins` lets in, depth first from `start`, in the neighbour order given.
template <class Joins>
std::vector<GridPos> Grow(const Strips& strips, std::vector<std::vector<char>>& visited, GridPos start,
                          std::initializer_list<GridPos> steps, Joins&& joins) {
  std::vector<GridPos> found;
  std::vector<GridPos> stack{start};
  // Each cell's neighbours are tried in order, so the walk is kept explicitly as a path.
  std::vector<std::pair<GridPos, size_t>> path;
  // Marking a cell on entry, not on leaving, keeps it from being found twice through different
  // neighbours.
  const auto enter = [&](GridPos cell) {
    visited[cell.x][cell.y] = 1;
    found.push_back(cell);
    path.emplace_back(cell, 0);
  };
  enter(start);
  while (!path.empty()) {
    // These references point into `path`, and entering a cell may move its storage. The neighbour
    // index is therefore advanced and `to` worked out first, and neither reference is used after
    // `enter`.
    auto& [cell, next] = path.back();
    if (next == steps.size()) {
      path.pop_back();
      continue;
    }
    const GridPos step = *(steps.begin() + next++);
    const GridPos to{cell.x + step.x, cell.y + step.y};
    if (to.x < 0 || to.x >= std::ssize(strips) || to.y < 0 || to.y >= std::ssize(strips[to.x]) || visited[to.x][to.y] ||
        !joins(strips[to.x][to.y])) {
      continue;
    }
    enter(to);
  }
  return found;
}

std::vector<std::vector<char>> Unvisited(const Strips& strips) {
  std::vector<std::vector<char>> visited(strips.size());
  for (size_t x = 0; x < strips.size(); ++x) visited[x].assign(strips[x].size(), 0);
  return visited;
}

// Lets a wild serve several groups. Ordinary cells stay marked, so each of them belongs to one
// group only.
void UnmarkWilds(const Strips& strips, std::vector<std::vector<char>>& visited) {
  for (size_t x = 0; x < strips.size(); ++x) {
    for (size_t y = 0; y < strips[x].size(); ++y) {
      if (Contains(strips[x][y], "W")) visited[x][y] = 0;
    }
  }
}

}  // namespace

// Starts from cells that are not wild, so wilds by themselves form no cluster. In a row A W B, A
// takes the wild for a cluster of 2, the wild is freed, and B takes it again for another 2. Only
// clusters that pay are returned.
std::vector<std::vector<GridPos>> ClientLogic::MatchCluster(SpinResult&, const Strips& strips, Hits* hits) {
  std::vector<std::vector<GridPos>> paid;
  auto visited = Unvisited(strips);
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      const std::string& symbol = strips[x][y];
      if (visited[x][y] || Contains(symbol, "W")) continue;
      auto cluster = Grow(strips, visited, {x, y}, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}},
                          [&](const std::string& cell) { return Contains(cell, "W") || cell == symbol; });
      UnmarkWilds(strips, visited);
      const Decimal pay = GetSymbolPrize(symbol, static_cast<int>(cluster.size()));
      if (pay <= 0) continue;
      AddHitLine(hits, cluster, pay, -1);
      paid.push_back(std::move(cluster));
    }
  }
  return paid;
}

// Follows every path from reel 0 that moves one reel right and at most one row up or down. A path
// pays when it can go no further, so a fork pays once per branch: an A that touches two A cells on
// the next reel makes two paths of 2, and their prizes add up in one hit.
void ClientLogic::MatchLink(const Strips& strips, Hits& hits) {
  const int width = Width();
  const auto blocks = [](const std::string& cell) {
    return Contains(cell, "S") || Contains(cell, "B") || Contains(cell, "J");
  };
  std::deque<Hit> queue;
  if (strips.empty()) return;
  for (int y = 0; y < std::ssize(strips[0]); ++y) {
    if (blocks(strips[0][y])) continue;
    Hit start{strips[0][y], 0, y, std::vector<int>(width)};
    start.pos[0] = 1 << y;
    queue.push_back(std::move(start));
  }
  while (!queue.empty()) {
    const Hit hit = std::move(queue.front());
    queue.pop_front();
    bool extended = false;
    const bool isWild = Contains(hit.symbolName, "W");
    for (const int offset : {-1, 0, 1}) {
      const std::string* cell = CellAt(strips, hit.x + 1, hit.y + offset);
      if (hit.x + 1 >= width || !cell || blocks(*cell)) continue;
      if (!(*cell == hit.symbolName || Contains(*cell, "W") || isWild)) continue;
      // A path of wilds takes the name of the first ordinary symbol it meets, so W W A is paid as
      // 3 of A. After that only this symbol or a wild extends it.
      Hit next{isWild ? *cell : hit.symbolName, hit.x + 1, hit.y + offset, hit.CopyHit()};
      next.pos[next.x] = 1 << next.y;
      queue.push_back(std::move(next));
      extended = true;
    }
    if (extended) continue;
    const Decimal pay = GetSymbolPrize(hit.symbolName, hit.x + 1);
    if (pay > 0) MergeIntoFirst(hits, hit.pos, pay);
  }
}

// Looks for straight runs, first across the reels and then along each reel. The visited grid is
// new for each direction, so one cell can win in both.
void ClientLogic::MatchMatch(const Strips& strips, Hits& hits) {
  for (const bool alongRows : {true, false}) {
    auto visited = Unvisited(strips);
    // The lists need names: an initializer_list does not own its elements, and they must outlive
    // the calls to Grow.
    const std::initializer_list<GridPos> rowSteps{{1, 0}, {-1, 0}}, reelSteps{{0, 1}, {0, -1}};
    for (int x = 0; x < std::ssize(strips); ++x) {
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        const std::string& symbol = strips[x][y];
        if (visited[x][y] || Contains(symbol, "W")) continue;
        const auto run = Grow(strips, visited, {x, y}, alongRows ? rowSteps : reelSteps, [&](const std::string& cell) {
          return !cell.empty() && (Contains(cell, "W") || cell == symbol);
        });
        UnmarkWilds(strips, visited);
        const Decimal pay = GetSymbolPrize(symbol, static_cast<int>(run.size()));
        if (pay > 0) AddHitLine(&hits, run, pay, -1);
      }
    }
  }
}

}  // namespace quellin
