/*
 * Keeps each hand twice: in runs, where ties stay as records of their own, and on a grid, where a
 * tie only marks the hand before it. Both are filled by AddMainChartData and hold their own
 * current winner, so DataInit has to reset them together.
 */
#include "tables/baccarat/roads/mini_road.h"

namespace quellin {
namespace {

constexpr int kTie = 3;

}  // namespace

void BaccaraMiniRoad::DataInit() {
  m_mainChartDic.clear();
  m_chartDic.clear();
  m_currentValue = m_chartCurrentValue = -1;
  m_currentIndex_X = m_currentIndex_Y = 0;
}

void BaccaraMiniRoad::AddMainChartData(std::string_view record) {
  BaccaraRecordData hand;
  hand.SetData(record);
  AddMainChartData(hand);
}

void BaccaraMiniRoad::AddMainChartData(BaccaraRecordData record) {
  // Ties before the first result are not on this road.
  if (m_mainChartDic.empty() && record.GetIndex() == kTie) return;
  AddToRuns(record);
  Place(record);
}

void BaccaraMiniRoad::AddToRuns(const BaccaraRecordData& record) {
  const int index = record.GetIndex();
  if (!m_mainChartDic.empty() && (index == kTie || index == m_currentValue)) {
    m_mainChartDic.rbegin()->second.push_back(record);
    if (index != kTie) m_currentValue = index;
    return;
  }
  // The size serves as the next key, so keys run 0, 1, 2 and the last entry is the run still open.
  m_mainChartDic[static_cast<int>(m_mainChartDic.size())].push_back(record);
  m_currentValue = index;
}

// y is the next free row of column x, so the newest hand sits at y - 1; y is 0 only before the
// first hand is placed.
void BaccaraMiniRoad::Place(const BaccaraRecordData& record) {
  const int index = record.GetIndex();
  int& x = m_currentIndex_X;
  int& y = m_currentIndex_Y;
  if (y == 0) {
    if (x == 0 && index == 0) return;
    m_chartDic[x][0] = record;
    m_chartCurrentValue = index;
    y = 1;
    return;
  }
  if (index == kTie) {
    BaccaraRecordData& last = m_chartDic[x][y - 1];
    if (!last.IsAddTie) last.SetTie();
    return;
  }
  if (index != m_chartCurrentValue) {
    ++x;
    m_chartDic[x][0] = record;
    m_chartCurrentValue = index;
    y = 1;
    return;
  }
  Column& column = m_chartDic[x];
  // The bound is tested first because y stays at 5 once the column is full. Seven player wins fill
  // rows 0 to 4, and the last two raise OverCount of row 4 to 2.
  if (y >= MAX_COUNT_Y || column[y].GetIndex() != 0) {
    ++column[y - 1].OverCount;
    return;
  }
  column[y] = record;
  ++y;
}

}  // namespace quellin
