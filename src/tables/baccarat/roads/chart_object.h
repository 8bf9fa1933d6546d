#pragma once

#include "engine/scene/component.h"
#include "tables/baccarat/roads/record_data.h"

namespace quellin {

class Text;

// One cell of a road: the winner's mark, the pairs, a tie, and on the small roads the count of hands folded into it.
class ChartObject final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(bool isMiniChart);
  void SetIcon(const BaccaraRecordData& record);
  // A count of 2 or more shows the winner's over mark and "+count".
  void SetIcon_MiniChart(const BaccaraRecordData& record, int count);
  // 1 a repeat, 2 a break.
  void SetScoreIcon(int value);

 private:
  Ref<SceneObject> P, B, T, PP, BP, P_OVER, B_OVER;
  Ref<Text> COUNT;
};

}  // namespace quellin
