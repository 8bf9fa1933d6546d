#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace quellin {

class Button;
class CanvasGroup;

// A button that widens into a panel and back, fading the panel in and out. A press outside the open panel closes it,
// and so does the item's being disabled. The first of each pair is the part that widens, the second the open panel.
class DashOnOffItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  void DashPanelClick() { DashPanelOnOff(!m_isOn); }
  // Ignored while the item opens or closes, and when it is so already.
  void DashPanelOnOff(bool On);
  bool IsOn() const { return m_isOn; }

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override { m_sequence.Kill(); }

  void Open();
  void Close();
  void OnPressOutside();

  std::vector<Ref<SceneObject>> m_gameObjects;
  std::vector<Ref<RectTransform>> m_rectTransforms;
  std::vector<Ref<CanvasGroup>> m_canvasGroups;
  Ref<Button> m_closeBtn;
  Ref<SceneObject> m_Question;  // help that goes whenever the item closes
  Vec2 m_start_WidSize{0}, m_target_WidSize{0};
  bool m_isOn = false;
  bool m_tweenRunning = false;
  bool m_streamOutTouch = false;  // watching for presses outside the panel, from the first opening on
  Tween m_sequence;
};

}  // namespace quellin
