#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slots/rules/slot_routes.h"

namespace quellin {

using Strips = std::vector<std::vector<std::string>>;  // [reel][row], row 0 at the stop index

// The questions that a machine's configuration answers: strips, pays and bets. Money for a bet B is
// (B / unitTotalbet) x the pay-table value.
class SlotConfiguration {
 public:
  SlotConfiguration() = default;
  explicit SlotConfiguration(SlotInitData data) : m_data(std::move(data)) {}

  const SlotInitData& Data() const { return m_data; }
  SlotInitData& Data() { return m_data; }

  // Throws DataError when the configuration has no reel set for the window.
  const ReelList& GetReelList(int spinId) const;
  const ReelList* FindReelList(int spinId) const;
  const Strips& GetSpinStrips(int spinId) const { return GetReelList(spinId).reel; }
  const std::optional<Strips>& GetExSpinStrips(int spinId) const { return GetReelList(spinId).exReel; }
  ePayType GetPayType(int spinId) const { return GetReelList(spinId).payType; }
  const std::vector<std::vector<int>>& GetPaylines(int spinId) const { return GetReelList(spinId).payLines; }
  // "25 Lines", or for a ways window the product of its reels' rows, a line break and "Ways".
  std::string GetPaylinesInfo(int spinId, const std::vector<int>& rowCounts) const;

  // The pay table's names in its order; kept from the first call.
  const std::vector<std::string>& GetAllSymbols();
  // For `count` of the symbol at bet `betMoney`: the first row of that name, or for a wild the first wild row. 0
  // without a row or below one symbol, -1 without a pay table.
  Decimal GetSymbolPrize(std::string_view symbolName, int count, Decimal betMoney) const;
  // (count, money) from the widest count down, up to the first count that pays nothing.
  std::vector<std::pair<int, Decimal>> GetSymbolPrize(std::string_view symbolName, Decimal betMoney) const;
  // The values of the first row whose name contains the name.
  const std::vector<Decimal>* GetSymbolPaytable(std::string_view symbolName) const;
  Decimal GetSymbolValue(std::string_view symbolName) const;
  Decimal GetSymbolMultiplier(std::string_view symbolName) const;
  std::optional<std::vector<PayTable>> GetDuplicateSymbolPaytable(std::string_view symbolName) const;
  std::optional<std::vector<Decimal>> GetSymbolPaytablePrize(std::string_view symbolName, Decimal betMoney) const;
  static Decimal GetJackpotPrize(Decimal betMoney, Decimal prize) { return betMoney * prize; }
  // Throws DataError for a level outside the list.
  Decimal GetUserBetMoney(int index) const;
  Decimal GetUnitTotalbet() const { return m_data.unitTotalbet; }
  const std::vector<Decimal>& GetBetList() const { return m_data.betList; }
  const std::vector<int>& GetStackList() const { return m_data.stackCnt; }
  const MiniGameList* GetMiniGame(int idx) const;
  // Patterns of rows of names, "X" where a cell is left alone; none when the machine has none.
  const std::vector<std::vector<std::vector<std::string>>>* GetSymbolPattern() const {
    return m_data.wildSymbolPattern ? &*m_data.wildSymbolPattern : nullptr;
  }
  // Throws DataError for a table that the machine has not.
  const StoryTable& GetCurrentStoryTable(int index) const;
  const std::optional<StoryInfo>& GetInitStoryInfo() const { return m_data.storyInfo; }
  int GetWidth() const { return m_data.width; }
  int GetHeight() const { return m_data.height; }

 private:
  SlotInitData m_data;
  std::vector<std::string> AllSymbols;
  bool m_allSymbolsRead = false;
};

// Throws DataError, naming the fault, when the configuration cannot be played: no reel set for window 0, empty
// strips, lines that do not fit, no bets.
void CheckInitData(const SlotInitData& data);

// Throws DataError when the reply cannot be shown on this configuration: no turns, an unknown window, stops or rows
// that do not fit its strips.
void CheckBetData(const SlotBetData& reply, const SlotConfiguration& configuration);

}  // namespace quellin
