#pragma once

#include "data/json/lobby_tables.h"
#include "ui/controls/cool_down_ui.h"

namespace quellin {

class Button;
class Image;
class InputField;
class Text;

// The tab bar of a screen, built from the screen's row of `MainUI_Table`. The screen calls `Init`, listens to
// `closeBtn`, sets `onClickAction`, and chooses the first tab with `OnClickTab`.
class TabItem final : public Component, public ICoolDown {
 public:
  struct TabInfo {
    Ref<SceneObject> myObj;
    Ref<Button> button;
    Ref<Text> nameText;
    Ref<Image> off, on;
    Ref<SceneObject> selected;
  };

  void Describe(Fields& fields) override;

  void Init(MAIN_UI_TYPE type);
  // Shows another row, reusing the tabs there are. Tabs beyond the row's are left as they are.
  void Refresh(MAIN_UI_TYPE type);
  // An index without a tab deselects all.
  void OnClickTab(int index);
  // -1 is the first; null past the end.
  const TabInfo* Item(int index) const;
  // Puts the tabs in rows of that many.
  void SetTabVerticalLine(int countPerLine);
  float GetHeight() const;

  void OnClickRefresh();
  bool CoolTime(float value) override;

  Ref<InputField> searchInput() const { return m_searchInput; }
  Ref<SceneObject> searchObj() const { return m_searchObj; }
  Ref<Button> closeBtn() const { return m_mode == UI_MODE::Round ? m_closeRoundBtn : m_closeBtn; }
  Ref<SceneObject> returnBtn() const { return m_mode == UI_MODE::Round ? m_returnRoundBtn : m_returnBtn; }
  int currentTabIndex() const { return m_currentTabIndex; }
  UI_MODE mode() const { return m_mode; }

  Callback<void(int)> onClickAction;
  Callback<> RefreshAction;

 private:
  void AddTab(const UITabInfo& info);
  void ShowControls(const MainUI_DataProperty& row);

  Ref<SceneObject> m_tabTemplate;
  Ref<InputField> m_searchInput;
  Ref<SceneObject> m_searchObj;
  Ref<Button> m_closeBtn, m_closeRoundBtn;
  Ref<SceneObject> m_returnBtn, m_returnRoundBtn;
  Ref<Button> m_refreshBtn;
  Ref<Image> m_refreshMask, m_refreshFillIcon;

  std::vector<TabInfo> m_tabList;
  int m_currentTabIndex = -1;
  UI_MODE m_mode = UI_MODE::Normal;
  bool m_isEndCoolTime = true;
};

}  // namespace quellin
