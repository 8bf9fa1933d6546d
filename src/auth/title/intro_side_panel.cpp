/*
 * Moves the title menu's drawer and its icon in and out, and opens the screens behind its buttons.
 * Both parts move by their x position alone: 0 is in view and a large positive value is out to the
 * right. m_drawerOut records which way the drawer was last sent, and CloseDrawer uses it to tell
 * the caller whether there was anything to close.
 */
#include "auth/title/intro_side_panel.h"

#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

void Slide(Ref<RectTransform> part, float x) { SlideXTo(part, x, 0.1s).SetEase(Ease::InOutCubic); }

}  // namespace

REGISTER_COMPONENT(IntroSidePanel);

void IntroSidePanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(rightButtons, rightPanelRect, rightIconRect, centerRect, backGround);
  // The strings are names of their own: renaming a method doesn't change the name its action is
  // registered under.
  fields.Action("OnClickSideButton", &IntroSidePanel::OnClickSideButton);
  fields.Action("OnClickSideButton_ForUI", &IntroSidePanel::OnClickSideButton_ForUI);
  fields.Action("OnClickBackGround", &IntroSidePanel::OnClickBackGround);
  fields.Action("ShowRightPanel", &IntroSidePanel::ShowRightPanel);
  fields.Action("HideRightPanel", &IntroSidePanel::HideRightPanel);
  fields.Action("ShowRightIcon", &IntroSidePanel::ShowRightIcon);
  fields.Action("HideRightIcon", &IntroSidePanel::HideRightIcon);
}

void IntroSidePanel::OnStart() {
  HideRightPanel();
  ShowRightIcon();
}

void IntroSidePanel::OnClickSideButton(std::string panelName) {
  currentOpenPanel = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<GameUISequence>(
      ParseEnum<ResourceType>(panelName).value(), centerRect);
  // When nothing was loaded, no screen is pushed, and currentOpenPanel is left empty, so a tap on
  // the background does nothing.
  if (currentOpenPanel)
    GameUIManager::Instance()->PushSequence(currentOpenPanel->Object(), ParseEnum<GAME_UI_MODE>(panelName).value(),
                                            true);
}

void IntroSidePanel::OnClickSideButton_ForUI(std::string uiName) {
  // Leaves currentOpenPanel as it was, so OnClickBackGround doesn't close a screen opened this
  // way.
  GameUIManager::Instance()->PushSequence(ParseEnum<GAME_UI_MODE>(uiName).value());
}

void IntroSidePanel::OnClickBackGround() {
  if (currentOpenPanel) currentOpenPanel->Close();
}

void IntroSidePanel::DestroyCurrentOpenPanel() {
  if (currentOpenPanel) {
    Debug::Log("Destroy:{}", currentOpenPanel->Object()->Name());
    currentOpenPanel->Object()->Destroy();
  }
  backGround->SetActive(false);
}

void IntroSidePanel::ShowRightPanel() {
  m_drawerOut = true;
  Slide(rightPanelRect, 0);
}

void IntroSidePanel::HideRightPanel() {
  // Changes as the slide starts, not when it ends. A second back key during the 0.1 seconds
  // therefore already finds the drawer closed.
  m_drawerOut = false;
  Slide(rightPanelRect, 2200);
}

bool IntroSidePanel::CloseDrawer() {
  if (!m_drawerOut) return false;
  HideRightPanel();
  ShowRightIcon();
  return true;
}

void IntroSidePanel::ShowRightIcon() { Slide(rightIconRect, 0); }
void IntroSidePanel::HideRightIcon() { Slide(rightIconRect, 500); }

}  // namespace quellin
