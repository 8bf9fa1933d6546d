#pragma once

#include <vector>

#include "engine/widgets/virtual_list.h"
#include "net/http/routes/limit.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Text;

// The reality checks that the servers recorded, in the order they sent them.
class RealityCheckHistoryScrollView final : public VirtualList<RealityCheckLog> {
 public:
  void UpdateData(std::vector<RealityCheckLog> items) { UpdateContents(std::move(items)); }
};

// One check: when it came, after how many hours, and whether the player played on or left.
class RealityCheckHistoryItem final : public ListCell<RealityCheckLog> {
 public:
  void Describe(Fields& fields) override;
  void UpdateContent(const RealityCheckLog& itemData) override;

 private:
  Ref<Text> m_time, m_cycle, m_check;
};

// Opened from the settings, which it returns to on their General page. It asks the servers each time it is shown.
class UI_Reality_Check_History final : public GameUISequence {
 public:
  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence>) override {}
  void Close() override;

 private:
  void Show(const RealityCheckInfoResponse& reply);

  Ref<SceneObject> m_noData;
  Ref<RealityCheckHistoryScrollView> m_scrollView;
};

}  // namespace quellin
