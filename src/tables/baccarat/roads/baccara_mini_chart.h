#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "tables/baccarat/roads/mini_road.h"

namespace quellin {

class ChartObject;

// A shoe's big road in 7 columns of 5, showing its last seven columns. Adding hands draws nothing until
// `DrawingChart`.
class BaccaraMiniChart_7x5 final : public Component {
 public:
  static constexpr int MAX_COUNT_X = 7, MAX_COUNT_Y = BaccaraMiniRoad::MAX_COUNT_Y;

  void Describe(Fields& fields) override;

  void DataInit();
  void AddMainChartData(std::string_view record) { m_road.AddMainChartData(record); }
  void AddRecordData(const BaccaraRecordData& record) { m_road.AddMainChartData(record); }
  void AddMainChartData(const BaccaraRecordData& record) { m_road.AddMainChartData(record); }
  void DrawingChart();
  const BaccaraMiniRoad& Road() const { return m_road; }

 private:
  std::vector<Ref<ChartObject>> m_chartObjArr;  // by column, then row
  BaccaraMiniRoad m_road;
};

}  // namespace quellin
