#pragma once

#include "engine/widgets/scroll_view.h"

namespace quellin {

class Button;

// A scroll view that tells when a drag begins and ends.
class CustomScrollRect final : public ScrollView {
 public:
  void AddOnDragAction(const Callback<>& action) { m_onDrageAction.Add(action); }
  void AddEndDragAction(const Callback<>& action) { m_endDragAction.Add(action); }

 private:
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Event<> m_onDrageAction, m_endDragAction;
};

// Ties buttons to the first `count` sections of a page: a button scrolls to its section, and its second child marks the
// section in view. The sections are measured once.
class HighlightNavScroll final : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void UpdateHighlight();
  void ScrollTo(float top);

  int count = 0;
  Ref<RectTransform> content;
  Ref<SceneObject> buttonGroup;
  Ref<ScrollView> scrollRect;
  std::vector<Ref<Button>> buttons;
  // Section i is marked from entry i to the next; each lies in the middle of a section.
  std::vector<float> viewPointList;
};

// Tab buttons that switch the panels of one scroll view.
class MultiTabContent final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnClickTab(int index);

 private:
  void OnCreate() override;

  Ref<SceneObject> tabs, viewport;
  Ref<ScrollView> scrollRect;
  Color activeTabColor, activeTabTextColor, deactiveTabTextColor;
};

}  // namespace quellin
