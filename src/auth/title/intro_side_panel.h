#pragma once

#include <string>
#include <vector>

#include "core/cache_object.h"

namespace quellin {

class Button;
class GameUISequence;

// The title screen's menu, which slides in from the right.
class IntroSidePanel final : public CacheObject {
 public:
  void Describe(Fields& fields) override;

  Ref<Button> GetButton(int index) const { return rightButtons.at(index); }
  // The name is that of both a `ResourceType` and a `GAME_UI_MODE`.
  void OnClickSideButton(std::string panelName);
  void OnClickSideButton_ForUI(std::string uiName);
  void OnClickBackGround();
  void DestroyCurrentOpenPanel();

  void ShowRightPanel();
  void HideRightPanel();
  void ShowRightIcon();
  void HideRightIcon();
  // Slides the drawer away and brings its icon back; false when it was not out.
  bool CloseDrawer();

 private:
  void OnStart() override;

  std::vector<Ref<Button>> rightButtons;
  Ref<RectTransform> rightPanelRect, rightIconRect;
  Ref<SceneObject> centerRect, backGround;
  Ref<GameUISequence> currentOpenPanel;
  bool m_drawerOut = false;
};

}  // namespace quellin
