#pragma once

#include <optional>
#include <vector>

#include "data/csv/emotion_scripts.h"
#include "engine/scene/component.h"
#include "ui/controls/cool_down_ui.h"

namespace quellin {

class Button;
class Image;

// One equipped table emotion of the quick bar: played with a touch at a table, or, when the slot is empty, a way to
// the closet where the slots are filled.
class EmotionQuickPanelItem final : public Component, public ICoolDown {
 public:
  static constexpr float kCoolDownTime = 5;  // seconds, unless the table has set the kind's time

  void Describe(Fields& fields) override;

  // Nothing for an empty slot.
  void Init(const EmotionScriptData* data);
  void OnClickItem();
  void OnClickEmpty();
  void OnClickEmotion();
  bool CoolTime(float progress) override;
  const std::optional<EmotionScriptData>& Data() const { return m_data; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  Ref<Image> m_icon, m_mask;
  Ref<Button> m_onClickBtn;
  std::optional<EmotionScriptData> m_data;
  bool m_isEndCoolTime = true;
};

// The row of the player's equipped table emotions on the side panel.
class EmotionQuickPanel final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Takes the items among the children of `m_itemParent`, in order: item i shows slot i.
  void Init();
  void UpdateEmotionQuickItem();
  void OnClickSetEmotion();
  const std::vector<Ref<EmotionQuickPanelItem>>& Items() const { return m_itemList; }

 private:
  Ref<SceneObject> m_itemParent;
  std::vector<Ref<EmotionQuickPanelItem>> m_itemList;
};

}  // namespace quellin
