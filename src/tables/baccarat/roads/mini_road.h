#pragma once

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "tables/baccarat/roads/record_data.h"

namespace quellin {

// The rules of the small big road: runs of one winner down five rows, a new winner one column right, a tie marked
// on the hand before it, and the hands of a run that do not fit folded into its last cell.
class BaccaraMiniRoad {
 public:
  static constexpr int MAX_COUNT_Y = 5;
  using Column = std::array<BaccaraRecordData, MAX_COUNT_Y>;

  void DataInit();
  void AddMainChartData(std::string_view record);
  void AddMainChartData(BaccaraRecordData record);
  // By grid column, from the first; a column that was never written is missing.
  const std::map<int, Column>& Grid() const { return m_chartDic; }
  // The runs, each with the ties that followed it.
  const std::map<int, std::vector<BaccaraRecordData>>& Runs() const { return m_mainChartDic; }

 private:
  void AddToRuns(const BaccaraRecordData& record);
  void Place(const BaccaraRecordData& record);

  std::map<int, std::vector<BaccaraRecordData>> m_mainChartDic;
  int m_currentValue = -1;
  std::map<int, Column> m_chartDic;
  int m_currentIndex_X = 0, m_currentIndex_Y = 0;
  int m_chartCurrentValue = -1;
};

}  // namespace quellin
