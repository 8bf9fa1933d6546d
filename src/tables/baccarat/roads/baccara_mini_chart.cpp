/*
 * Shows the newest part of a small road in a fixed set of cell objects. DataInit comes first,
 * since it checks the cell count and empties the road and the cells; added hands then change only
 * the road until DrawingChart copies its last columns out.
 */
#include "tables/baccarat/roads/baccara_mini_chart.h"

#include "core/debug.h"
#include "engine/base/errors.h"
#include "tables/baccarat/roads/chart_object.h"

namespace quellin {

REGISTER_COMPONENT(BaccaraMiniChart_7x5);

void BaccaraMiniChart_7x5::Describe(Fields& fields) { REQUIRED_FIELDS(m_chartObjArr); }

void BaccaraMiniChart_7x5::DataInit() {
  if (std::ssize(m_chartObjArr) != MAX_COUNT_X * MAX_COUNT_Y) {
    throw DataError(
        fmt::format("{}: {} road cells, not {}", Object()->Name(), m_chartObjArr.size(), MAX_COUNT_X * MAX_COUNT_Y));
  }
  m_road.DataInit();
  for (const Ref<ChartObject>& cell : m_chartObjArr) cell->Init(true);
}

void BaccaraMiniChart_7x5::DrawingChart() {
  const std::map<int, BaccaraMiniRoad::Column>& grid = m_road.Grid();
  const int columns = grid.empty() ? 0 : grid.rbegin()->first + 1;
  // With 9 columns on the road the first one shown is 2, so columns 2 to 8 fill the seven places.
  const int first = columns > MAX_COUNT_X ? columns - MAX_COUNT_X : 0;
  for (int column = first; column < columns; ++column) {
    const auto found = grid.find(column);
    for (int row = 0; row < MAX_COUNT_Y; ++row) {
      const BaccaraRecordData record = found == grid.end() ? BaccaraRecordData{} : found->second[row];
      // Cells run down a column before moving right: road column 3, row 2, in a window starting at
      // 2, is cell (3 - 2) * 5 + 2 = 7.
      const int cell = (column - first) * MAX_COUNT_Y + row;
      if (cell < std::ssize(m_chartObjArr)) m_chartObjArr[cell]->SetIcon_MiniChart(record, record.OverCount);
    }
  }
}

}  // namespace quellin
