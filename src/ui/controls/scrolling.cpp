/*
 * Adds drag events to a scroll view, buttons that follow and move the scroll position, and tabs
 * that swap the content. HighlightNavScroll measures its sections in OnCreate; from then on a
 * change of the view runs UpdateHighlight, which compares the content's y with those marks, while
 * a click slides that same y to a section's top. MultiTabContent pairs tabs with panels by their
 * order alone.
 */
#include "ui/controls/scrolling.h"

#include "engine/animation/tween.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {

REGISTER_COMPONENT(CustomScrollRect);
REGISTER_COMPONENT(HighlightNavScroll);
REGISTER_COMPONENT(MultiTabContent);

void CustomScrollRect::OnBeginDrag(const PointerEvent& event) {
  ScrollView::OnBeginDrag(event);
  m_onDrageAction();
}

void CustomScrollRect::OnEndDrag(const PointerEvent& event) {
  ScrollView::OnEndDrag(event);
  m_endDragAction();
}

void HighlightNavScroll::Describe(Fields& fields) { REQUIRED_FIELDS(count, content, buttonGroup, scrollRect); }

void HighlightNavScroll::OnCreate() {
  scrollRect->ValueChanged.Add(this, &HighlightNavScroll::UpdateHighlight);
  buttons = buttonGroup->GetComponentsInChildren<Button>();
  float top = 0;
  // Heights of 400 and 600 give the marks -200, 200 and 700, and buttons that scroll to 0 and 400.
  // The second section is thus marked from 200 on, before its top is reached.
  for (int section = 0; section < count; ++section) {
    const float height = content->Object()->Child(section)->Rectangle()->Size().y;
    if (section == 0) viewPointList.push_back(-height / 2);
    viewPointList.push_back(top + height / 2);
    // The capture is by value, so each button keeps its own section's top while the loop moves on.
    buttons.at(section)->Clicked.Add(this, [this, top] { ScrollTo(top); });
    top += height;
  }
  UpdateHighlight();
}

void HighlightNavScroll::UpdateHighlight() {
  const float y = content->AnchoredPosition().y;
  for (int section = 0; section < count; ++section) {
    buttons[section]->Object()->Child(1)->SetActive(viewPointList[section] <= y && y < viewPointList[section + 1]);
  }
}

void HighlightNavScroll::ScrollTo(float top) {
  scrollRect->StopMovement();
  SlideYTo(content, top, 0.2s);
}

void MultiTabContent::Describe(Fields& fields) {
  REQUIRED_FIELDS(tabs, scrollRect, viewport);
  OPTIONAL_FIELDS(activeTabColor, activeTabTextColor, deactiveTabTextColor);
}

void MultiTabContent::OnCreate() {
  for (const Ref<SceneObject> tab : tabs->Children()) {
    tab->GetComponent<Button>()->Clicked.Add(this, [this, tab] { OnClickTab(tab->SiblingIndex()); });
  }
  OnClickTab(0);
}

void MultiTabContent::OnClickTab(int index) {
  // The panels drive the loop, so each needs a tab at the same place. An index without a panel
  // hides them all.
  for (int each = 0; const Ref<SceneObject> panel : viewport->Children()) {
    const bool active = each == index;
    const Ref<SceneObject> tab = tabs->Child(each++);
    if (active) scrollRect->SetContent(panel->Rectangle());
    panel->SetActive(active);
    tab->Child(0)->GetComponent<Text>()->SetColor(active ? activeTabTextColor : deactiveTabTextColor);
    const Ref<Button> button = tab->GetComponent<Button>();
    const Color color = active ? activeTabColor : kWhite;
    button->SetColors({color, color, color, button->Colors().disabled});
  }
}

}  // namespace quellin
