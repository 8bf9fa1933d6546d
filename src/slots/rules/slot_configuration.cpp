/*
 * Answers lookups on one machine's data and checks that data before play. Prizes go through the
 * pay table, where the value at index n - 1 is for n symbols, and are scaled by the bet over the
 * bet unit. CheckInitData establishes what the lookups and CheckBetData build on, such as a bet
 * unit above zero and strips that are not empty, so it has to come first.
 */
#include "slots/rules/slot_configuration.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// Takes the first reel set with that index. The pointer leads into the stored data and lasts only
// until the reel list is changed.
const ReelList* SlotConfiguration::FindReelList(int spinId) const {
  const auto found = std::ranges::find(m_data.reelList, spinId, &ReelList::reelIdx);
  return found == m_data.reelList.end() ? nullptr : &*found;
}

const ReelList& SlotConfiguration::GetReelList(int spinId) const {
  if (const ReelList* found = FindReelList(spinId)) return *found;
  throw DataError(fmt::format("the slot configuration has no reels for window {}", spinId));
}

// Rows of 3, 4, 3, 4, 3 give 432 ways. Other pay types ignore the row counts and give the number
// of paylines.
std::string SlotConfiguration::GetPaylinesInfo(int spinId, const std::vector<int>& rowCounts) const {
  if (GetPayType(spinId) == ePayType::Allways) {
    int64_t ways = 1;
    for (const int rows : rowCounts) ways *= rows;
    return fmt::format("{}\nWays", ways);
  }
  return fmt::format("{} Lines", GetPaylines(spinId).size());
}

// The flag makes the table be read once, so a pay table changed later through Data() does not show
// up here.
const std::vector<std::string>& SlotConfiguration::GetAllSymbols() {
  if (!m_allSymbolsRead) {
    for (const PayList& row : m_data.payTable) AllSymbols.push_back(row.sym);
    m_allSymbolsRead = true;
  }
  return AllSymbols;
}

// With values 0, 0, 5, 20, 100 and a bet of 50 on a unit of 25, four symbols read index 3 and pay
// 50 / 25 x 20 = 40. A count past the row's end uses its last value, so seven symbols pay as five.
Decimal SlotConfiguration::GetSymbolPrize(std::string_view symbolName, int count, Decimal betMoney) const {
  if (m_data.payTable.empty()) return -1;
  const bool isWild = Contains(symbolName, "W");
  const auto row = std::ranges::find_if(
      m_data.payTable, [&](const PayList& pay) { return pay.sym == symbolName || (isWild && Contains(pay.sym, "W")); });
  // Counts below 1 must leave here: count - 1 would turn into a huge index once cast to size_t.
  if (row == m_data.payTable.end() || count < 1 || row->value.empty()) return 0;
  const size_t at = std::min(static_cast<size_t>(count - 1), row->value.size() - 1);
  if (row->value[at] == 0) return 0;
  return betMoney / m_data.unitTotalbet * row->value[at];
}

// With width 5 and values 0, 0, 5, 20, 100 this lists counts 5, 4 and 3 and stops at 2. A paying
// count below a gap is not listed. Without a pay table the -1 ends the loop at once, and the list
// is empty.
std::vector<std::pair<int, Decimal>> SlotConfiguration::GetSymbolPrize(std::string_view symbolName,
                                                                       Decimal betMoney) const {
  std::vector<std::pair<int, Decimal>> prizes;
  for (int count = m_data.width; count >= 0; --count) {
    const Decimal prize = GetSymbolPrize(symbolName, count, betMoney);
    if (prize <= 0) break;
    prizes.emplace_back(count, prize);
  }
  return prizes;
}

// Matches part of a name, unlike GetSymbolPrize, so the order of rows matters: a short name can
// find an earlier row that merely contains it.
const std::vector<Decimal>* SlotConfiguration::GetSymbolPaytable(std::string_view symbolName) const {
  const auto row =
      std::ranges::find_if(m_data.payTable, [&](const PayList& pay) { return Contains(pay.sym, symbolName); });
  return row == m_data.payTable.end() ? nullptr : &row->value;
}

Decimal SlotConfiguration::GetSymbolValue(std::string_view symbolName) const {
  const auto* values = GetSymbolPaytable(symbolName);
  return values && !values->empty() ? values->front() : Decimal();
}

Decimal SlotConfiguration::GetSymbolMultiplier(std::string_view symbolName) const {
  const Decimal value = GetSymbolValue(symbolName);
  return value > 0 ? value / m_data.unitTotalbet : Decimal();
}

// Folds counts of equal value into one entry that holds the lowest such count, how many counts
// share the value, and the value in bet units. Values 0, 0, 5, 5, 20 on a unit of 25 give (5, 1,
// 0.8) and then (3, 2, 0.2): the zeros are dropped and the highest count comes first.
std::optional<std::vector<PayTable>> SlotConfiguration::GetDuplicateSymbolPaytable(std::string_view symbolName) const {
  const auto* values = GetSymbolPaytable(symbolName);
  if (!values) return std::nullopt;
  std::vector<PayTable> groups;
  for (size_t at = 0; at < values->size(); ++at) {
    const Decimal value = (*values)[at];
    const auto group = std::ranges::find_if(groups, [&](const PayTable& entry) { return entry.value == value; });
    if (group != groups.end()) {
      ++group->count;
    } else {
      groups.push_back({static_cast<int>(at) + 1, 1, value});
    }
  }
  std::erase_if(groups, [](const PayTable& entry) { return entry.value <= 0; });
  for (PayTable& entry : groups) entry.value = entry.value / m_data.unitTotalbet;
  std::ranges::reverse(groups);
  return groups;
}

// Keeps one prize per table entry, zeros included, so index n - 1 still stands for n symbols.
std::optional<std::vector<Decimal>> SlotConfiguration::GetSymbolPaytablePrize(std::string_view symbolName,
                                                                              Decimal betMoney) const {
  const auto* values = GetSymbolPaytable(symbolName);
  if (!values) return std::nullopt;
  std::vector<Decimal> prizes;
  for (const Decimal value : *values) prizes.push_back(betMoney / m_data.unitTotalbet * value);
  return prizes;
}

// The list holds multiples of the bet unit: an entry of 2 on a unit of 25 is a bet of 50.
Decimal SlotConfiguration::GetUserBetMoney(int index) const {
  if (index < 0 || index >= std::ssize(m_data.betList)) {
    throw DataError(fmt::format("bet level {} is not one of the machine's {}", index, m_data.betList.size()));
  }
  return m_data.betList[index] * m_data.unitTotalbet;
}

const StoryTable& SlotConfiguration::GetCurrentStoryTable(int index) const {
  if (!m_data.storyTable || index < 0 || index >= std::ssize(*m_data.storyTable)) {
    throw DataError(fmt::format("the machine has no story table {}", index));
  }
  return (*m_data.storyTable)[index];
}

const MiniGameList* SlotConfiguration::GetMiniGame(int idx) const {
  if (!m_data.miniGame) return nullptr;
  const auto found = std::ranges::find(*m_data.miniGame, idx, &MiniGameList::idx);
  return found == m_data.miniGame->end() ? nullptr : &*found;
}

void CheckInitData(const SlotInitData& data) {
  const auto fail = [](std::string what) { throw DataError("slot configuration: " + what); };
  // Rows become bits of an int in the hit masks, which is why the height is limited. The width
  // must be at least 1 for the strip checks below to mean anything.
  if (data.width < 1 || data.height < 1 || data.height > 30)
    fail(fmt::format("{} by {} cells", data.width, data.height));
  if (data.betList.empty()) fail("no bets");
  // Prizes divide by this unit, so zero cannot be let through.
  if (data.unitTotalbet <= 0) fail("no bet unit");
  if (std::ranges::find(data.reelList, 0, &ReelList::reelIdx) == data.reelList.end()) fail("no base reels");
  for (const ReelList& reels : data.reelList) {
    if (std::ssize(reels.reel) < data.width) {
      fail(fmt::format("window {} has {} strips for {} reels", reels.reelIdx, reels.reel.size(), data.width));
    }
    for (const auto& strip : reels.reel) {
      if (strip.empty()) fail(fmt::format("window {} has an empty strip", reels.reelIdx));
    }
    if (reels.exReel && (reels.exReel->empty() || reels.exReel->front().empty())) {
      fail(fmt::format("window {} has an empty extra strip", reels.reelIdx));
    }
    // The extra strip's stop is drawn against one more strip of `reel`.
    if (reels.exReel && std::ssize(reels.reel) < data.width + 1) {
      fail(fmt::format("window {} has an extra strip but no strip for its stop", reels.reelIdx));
    }
    for (const auto& line : reels.payLines) {
      if (std::ssize(line) < data.width) fail(fmt::format("window {} has a short payline", reels.reelIdx));
    }
  }
}

// Relies on a configuration that has passed CheckInitData. Since `fail` throws, each check can
// count on the ones before it, as with `reels` after its null test.
void CheckBetData(const SlotBetData& reply, const SlotConfiguration& configuration) {
  const auto fail = [](std::string what) { throw DataError("slot bet reply: " + what); };
  if (reply.turn.empty()) fail("no turns");
  for (size_t at = 0; at < reply.turn.size(); ++at) {
    const SpinResult& turn = reply.turn[at];
    const ReelList* reels = configuration.FindReelList(turn.reelIdx);
    if (!reels) fail(fmt::format("turn {} plays on window {}, which the machine lacks", at, turn.reelIdx));
    if (std::ssize(turn.stopIdx) < configuration.GetWidth()) {
      fail(fmt::format("turn {} has {} stops", at, turn.stopIdx.size()));
    }
    for (size_t reel = 0; reel < turn.stopIdx.size(); ++reel) {
      // A turn may hold more stops than there are strips; the surplus ones are measured against
      // the last strip.
      const auto& strip = reel < reels->reel.size() ? reels->reel[reel] : reels->reel.back();
      if (turn.stopIdx[reel] < 0 || strip.empty() || turn.stopIdx[reel] >= std::ssize(strip)) {
        fail(fmt::format("turn {} stops reel {} at {}", at, reel, turn.stopIdx[reel]));
      }
    }
    if (turn.rowCnt) {
      if (turn.rowCnt->size() < static_cast<size_t>(configuration.GetWidth()))
        fail(fmt::format("turn {} has short rows", at));
      for (const int rows : *turn.rowCnt) {
        // A reel may show no rows at all; the upper limit is the one CheckInitData sets for the
        // height.
        if (rows < 0 || rows > 30) fail(fmt::format("turn {} has {} rows", at, rows));
      }
    }
  }
}

}  // namespace quellin
