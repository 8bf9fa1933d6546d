#pragma once

#include <map>
#include <vector>

#include "data/csv/ui_state_scripts.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "scenes/scene_type.h"

namespace quellin {

class Animator;
class RowLayout;

// The lobby's navigation: the ways of leaving a place, and a go button between two bars of menu buttons. The menu type
// `KX` keeps the bars hidden, and uses only the operations.
class GoButton final : public Component {
 public:
  using MENU_TYPE = GoButtonMenuType;
  using TYPE = UIGoButtonStateTableScriptData::TYPE;
  NAMED_ENUM(GO_BUTTON_ICON, NONE, DEACTIVE, LARGE, SMALL);

  struct ButtonObject {
    MENU_TYPE type = MENU_TYPE::NONE;
    Ref<RectTransform> icon;  // the marker slides under it
    Ref<Text> name;
    Ref<SceneObject> o;

    RECORD_FIELDS(type, icon, name, o)
  };

  void Describe(Fields& fields) override;

  // The bars: go_button.cpp

  void InitButtons(TYPE type);
  void SetGoButtonIcon(GO_BUTTON_ICON type);
  void ActiveMenu(bool isActiveGameMenu);
  // The backdrop without the bars.
  void ActiveBlankMenu(bool isActive);
  // The bar has no panel of its own to show or hide; its callers still ask.
  void ActiveGoPanel(bool) {}
  // What every flow does before it joins a table: clears `isShowMainMenu` and closes the game menu.
  void CloseMenu();
  void DisableGoButton();
  void DeactiveSingle();
  bool GetActiveMenu() const { return isActiveMenu; }
  bool IsShowMenu() const;
  Ref<SceneObject> GoButtonTrans() const { return _goButton; }

  void OnClickGoButton();
  void OnClickButton(MENU_TYPE type);
  void ActiveSelectedIcon(MENU_TYPE icon);
  void DeactiveAllSelectedIcon(bool isImmediately);

  // Leaving: go_button_moves.cpp

  void OnClickWorldButton();
  void OnClickHomeButton();
  // Asks whether to go back to where this place was entered from.
  void OnClickExitButton(bool isNotAvailableBackKey);
  // `action` runs on arrival, except in the two streets. A table scene is no destination.
  void MoveScene(SceneType type, Callback<> action = {});
  // The leave that the player asks for: at a card table the table lets the seat go first, and then moves.
  void TryMoveScene(SceneType type);

  // Set by a card table for as long as it runs: it leaves the table, and then calls `MoveScene` itself.
  Callback<void(SceneType)> LeaveGameAction;
  // Set by a card table whose leave may wait for the hand's end, which the leave question then says.
  Callback<bool()> IsLeaveWaitingForHand;
  Event<bool> ActiveMenuAction;
  // In a slot scene; true when the menu has been closed.
  Event<bool> OnclickGoButtonAction_Slot;
  bool isShowMainMenu = true;
  bool isSingle = false;  // the go button only leads back to the main screen

 private:
  using STATE = UIGoButtonStateTableScriptData::STATE;
  static constexpr float SELECTED_ICON_DOWN_POS = -100;

  void OnCreate() override;
  void InitMenu();
  // The standard layouts of home, the street and a table are laid out as this edition's.
  static TYPE ResetType(TYPE type);
  void SetButton(const ButtonObject& button, STATE state);
  void DoMenuAnim(bool isShow);
  Routine CoConvertScale(bool isGoButtonShow);
  Routine CoMenuClickCoolDown();
  Task<> OnClickExitButtonAsync(bool isNotAvailableBackKey);
  void ButtonClickAction(MENU_TYPE type);
  void HideMarkers();

  Ref<SceneObject> _buttonGroup;  // parks the hidden buttons
  Ref<SceneObject> _topMenuBG, _goButton, _backImage;
  Ref<Animator> _goButtonAnim, _mainMenuAnim, _gameMenuAnim;
  Ref<SceneObject> _topMenu, _bottomMenu;  // the parents of each bar's shown buttons
  Ref<RowLayout> _mainMenuLayoutGroup, _gameMenuLayoutGroup;
  Ref<RectTransform> _mainMenuSelectedIcon, _gameMenuSelectedIcon;
  Ref<RectTransform> _blankObject;  // as wide as the room kept for the go button
  std::vector<ButtonObject> _menuButtons;
  std::map<MENU_TYPE, ButtonObject> _menuBtnDic;  // every button by its type, placed or parked
  float SELECTED_ICON_UP_POS = 0;

  UIGoButtonStateTableScriptData _goButtonState;
  GO_BUTTON_ICON currentGoButtonType = GO_BUTTON_ICON::NONE;
  Ref<RectTransform> _selectedIcon;  // the marker in use
  ButtonObject m_selectedButton;     // of the type chosen last
  MENU_TYPE _selectedMenu = MENU_TYPE::NONE;
  bool isActiveMenu = false, isActiveBlankMenu = false;
  bool isSelectBottomMenu = false, isSelectTopMenu = false;
  bool isClicked = false;
};

}  // namespace quellin
