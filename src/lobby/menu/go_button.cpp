/*
 * Arranges the lobby's menu buttons into two bars, opens and closes those bars around the go
 * button, and slides a marker to the chosen button. InitButtons reads the table row for a place
 * and keeps it in `_goButtonState`; a later click looks its button up there to learn which bar,
 * and so which marker, applies. ActiveMenu, ActiveBlankMenu and the go button's click end in
 * DoMenuAnim, which drives the two bar animators. For the menu type KX no row is read, so the
 * stored layout keeps what it last held.
 */
#include "lobby/menu/go_button.h"

#include <cmath>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/csv/script_data_loader.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/widgets/layout.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "scenes/scene_manager.h"
#include "ui/stack/chrome.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

using MAIN_MENU_TYPE = GameMaster::MAIN_MENU_TYPE;

bool IsKX() { return GameMaster::Instance()->MainMenuType == MAIN_MENU_TYPE::KX; }

Ref<MainMenu> Menu() { return MainMenu::Instance(); }

void PopToMain() { GameUIManager::GetInstance()->PopSequence(GAME_UI_MODE::UI_Main); }

}  // namespace

REGISTER_COMPONENT(GoButton);

void GoButton::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_buttonGroup, _topMenu, _bottomMenu, _mainMenuLayoutGroup, _gameMenuLayoutGroup, _topMenuBG,
                  _goButton, _goButtonAnim, _mainMenuAnim, _gameMenuAnim, _backImage, _menuButtons,
                  _mainMenuSelectedIcon, _gameMenuSelectedIcon, _blankObject, SELECTED_ICON_UP_POS);
  fields.Action("OnClickGoButton", &GoButton::OnClickGoButton);
  fields.Action("OnClickButton", static_cast<void (GoButton::*)(MENU_TYPE)>(&GoButton::OnClickButton));
  fields.Action("OnClickWorldButton", &GoButton::OnClickWorldButton);
  fields.Action("OnClickHomeButton", &GoButton::OnClickHomeButton);
  fields.Action("OnClickExitButton", &GoButton::OnClickExitButton);
}

// The canvas builds the menu before it names the menu type, so this first layout is the full one.
void GoButton::OnCreate() {
  // A return to the root screen drops the selection with the short slide, since no button's panel
  // is open any more.
  LobbyChrome::Get().ReturnedToRoot.Add(this, [this] { DeactiveAllSelectedIcon(false); });
  InitMenu();
}

void GoButton::InitMenu() { InitButtons(TYPE::HomeKX); }

GoButton::TYPE GoButton::ResetType(TYPE type) {
  switch (type) {
    case TYPE::Home:
      return TYPE::HomeKX;
    case TYPE::Street:
      return TYPE::StreetKX;
    case TYPE::TableGame:
      return TYPE::TableGameKX;
    default:
      return type;
  }
}

// Asks the animator rather than `isActiveMenu`, so it tells what the bar was last told to show;
// without an animator the answer is false.
bool GoButton::IsShowMenu() const { return _gameMenuAnim && _gameMenuAnim->GetBool("Show"); }

void GoButton::InitButtons(TYPE type) {
  if (IsKX()) return SetGoButtonIcon(GO_BUTTON_ICON::DEACTIVE);
  // Converted before the lookup, so the rows read for home, the street and a table are the KX
  // ones; Slot passes through unchanged and still matches the test below.
  type = ResetType(type);
  if (type == TYPE::Slot && Menu() && Menu()->sidePanel) Menu()->sidePanel->ShowAllIcons_Slot(false);

  const UIGoButtonStateTableScriptData* row = GetScript<UIGoButtonStateTableScript>()->GET(type);
  // A type without a row keeps the previous layout whole: neither the go button nor the bars have
  // been touched yet.
  if (!row) return;
  _goButtonState = *row;
  switch (row->goSize) {
    case UIGoButtonStateTableScriptData::GO_SIZE::Deactive:
      SetGoButtonIcon(GO_BUTTON_ICON::DEACTIVE);
      break;
    case UIGoButtonStateTableScriptData::GO_SIZE::Large:
      SetGoButtonIcon(GO_BUTTON_ICON::LARGE);
      break;
    case UIGoButtonStateTableScriptData::GO_SIZE::Small:
      SetGoButtonIcon(GO_BUTTON_ICON::SMALL);
      break;
  }
  // Two passes: the first parks every button under `_buttonGroup`, the second places those the row
  // wants. Without the first, a button left in a bar by the last layout could sit ahead of its
  // place in the list.
  _menuBtnDic.clear();
  for (const ButtonObject& button : _menuButtons) SetButton(button, STATE::Deactive);
  // A placed button becomes the last child of its bar, so the bars keep the list's order.
  for (const ButtonObject& button : _menuButtons) {
    SetButton(button, _goButtonState.GetState(button.type));
    _menuBtnDic[button.type] = button;
  }
}

void GoButton::SetButton(const ButtonObject& button, STATE state) {
  // An entry without an object is logged and skipped here, yet InitButtons still enters it in
  // `_menuBtnDic`.
  if (!button.o) {
    Debug::LogError("GoPanel SetButton not found Error state : {}, type : {}", EnumName(state), EnumName(button.type));
    return;
  }
  const Ref<SceneObject> bar = state == STATE::Top ? _topMenu : state == STATE::Bottom ? _bottomMenu : _buttonGroup;
  button.o->SetActive(state != STATE::Deactive);
  if (bar) {
    button.o->SetParent(bar, Keep::Local);
    button.o->SetAsLastSibling();
  }
}

void GoButton::SetGoButtonIcon(GO_BUTTON_ICON type) {
  // Asking for the size already in use does nothing, so the menu is not reopened by a repeated
  // DEACTIVE.
  if (type == currentGoButtonType) return;
  currentGoButtonType = type;
  const bool shown = type != GO_BUTTON_ICON::DEACTIVE;
  // The room kept for the go button is cut to whole units: a blank 120.7 wide gives 120. A hidden
  // go button or a missing blank gives 0. Only the z part of each bar's padding is replaced.
  const float padding = shown && _blankObject ? std::trunc(_blankObject->Size().x) : 0.0f;
  for (const Ref<RowLayout>& bar : {_mainMenuLayoutGroup, _gameMenuLayoutGroup}) {
    if (!bar) continue;
    Vec4 pad = bar->Padding();
    pad.z = padding;
    bar->SetPadding(pad);
  }
  GameUtil::SafeActive(_goButton, shown);
  GameUtil::SafeActive(_topMenuBG, shown);
  // With no go button there is nothing to open the bars with, so they are opened here.
  if (!shown) ActiveMenu(true);
  if (!Config::DOZODUR_BUILD() && _goButtonAnim) _goButtonAnim->SetBool("isBig", type != GO_BUTTON_ICON::SMALL);
}

void GoButton::ActiveMenu(bool isActiveGameMenu) {
  SetActive(GameMaster::Instance()->MainMenuType != MAIN_MENU_TYPE::KX);
  GameUtil::SafeActive(_backImage, isActiveGameMenu);
  // Opening or closing the bars this way ends the single mode; ActiveBlankMenu leaves it as it is.
  isSingle = false;
  DoMenuAnim(isActiveGameMenu);
}

void GoButton::ActiveBlankMenu(bool isActive) {
  isActiveBlankMenu = isActive;
  GameUtil::SafeActive(_backImage, isActive);
  DoMenuAnim(false);
}

void GoButton::CloseMenu() {
  isShowMainMenu = false;
  ActiveMenu(false);
}

void GoButton::DisableGoButton() {
  SetActive(false);
  GameUtil::SafeActive(_goButton, false);
}

void GoButton::DeactiveSingle() {
  GameMaster::Instance()->UnloadAddFittingRoom();
  isShowMainMenu = false;
  ActiveMenu(false);
  DeactiveAllSelectedIcon(false);
}

void GoButton::DoMenuAnim(bool isShow) {
  // Returns before `isActiveMenu` is written, so GetActiveMenu keeps its last value under KX.
  if (IsKX()) return;
  isActiveMenu = isShow;
  if (_mainMenuAnim) _mainMenuAnim->SetBool("Show", isShow);
  if (_gameMenuAnim) _gameMenuAnim->SetBool("Show", isShow);
}

// Tries three cases in order: in single mode it goes back to the main screen, with a blank menu it
// closes that, and otherwise it toggles the bars.
void GoButton::OnClickGoButton() {
  DeactiveAllSelectedIcon(false);
  const Ref<GameUIManager> screens = GameUIManager::GetInstance();
  if (isSingle) return PopToMain();
  if (isActiveBlankMenu) {
    // The blank menu stays when the pop reports false, so the backdrop goes only together with the
    // screen over it.
    if (screens->PopSequence(GAME_UI_MODE::UI_Main)) ActiveBlankMenu(false);
    return;
  }
  // Read before ActiveMenu changes the animator, so the toggle turns round what was showing at the
  // click.
  isActiveMenu = !IsShowMenu();
  PopToMain();
  ActiveMenu(isActiveMenu);
  Menu()->ClearPanel(true);
  if (SceneManager::Instance()->CurrentSceneType() != SceneType::Slot) return;
  Menu()->sidePanel->ShowAllIcons_Slot(isActiveMenu);
  OnclickGoButtonAction_Slot(!isActiveMenu);
  Start(CoConvertScale(isActiveMenu));
}

Routine GoButton::CoConvertScale(bool isGoButtonShow) {
  // Closing waits a quarter of a second before the button shrinks; opening enlarges it at once.
  // The size is written to `currentGoButtonType` directly, so the next SetGoButtonIcon compares
  // with what is on the screen.
  if (!isGoButtonShow) co_await Delay(0.25s);
  currentGoButtonType = isGoButtonShow ? GO_BUTTON_ICON::LARGE : GO_BUTTON_ICON::SMALL;
  if (_goButtonAnim) _goButtonAnim->SetBool("isBig", isGoButtonShow);
}

void GoButton::OnClickButton(MENU_TYPE type) {
  // Clicks within 0.25 seconds of an accepted one are dropped. While the object is inactive no
  // cool-down is started, and the next click is taken.
  if (isClicked) return;
  if (IsActiveInHierarchy()) Start(CoMenuClickCoolDown());
  const STATE state = _goButtonState.GetState(type);
  // Both flags must be set before ActiveSelectedIcon, which chooses the marker by them.
  isSelectBottomMenu = state == STATE::Bottom;
  isSelectTopMenu = state == STATE::Top;
  ButtonClickAction(type);
  ActiveSelectedIcon(type);
}

Routine GoButton::CoMenuClickCoolDown() {
  if (isClicked) co_return;
  isClicked = true;
  co_await Delay(0.25s);
  isClicked = false;
}

void GoButton::ButtonClickAction(MENU_TYPE type) {
  const Ref<MainMenu> menu = Menu();
  // The wheel and lotto buttons open panels 0 and 1 of the machine screen; while that screen is
  // current, both clicks are ignored.
  const bool onMachines = GameUIManager::GetInstance()->IsCurrentUISequence(GAME_UI_MODE::UI_Machine);
  switch (type) {
    case MENU_TYPE::TOURNAMENT:
      _selectedMenu = type;
      return menu->ShowTournamentPanel();
    case MENU_TYPE::HOLDEM:
      _selectedMenu = type;
      return;
    case MENU_TYPE::BLACKJACK:
      _selectedMenu = type;
      menu->ShowBlackjackPanel();
      GameData::Instance()->SelectGameType = GAMETYPE::BLACKJACK_MULTI;
      return;
    case MENU_TYPE::BACCARA:
      _selectedMenu = type;
      menu->ShowBaccaraPanel();
      GameData::Instance()->SelectGameType = GAMETYPE::BACCARA_MULTI;
      return;
    case MENU_TYPE::SLOT:
      _selectedMenu = type;
      return menu->ShowSlotPanel();
    case MENU_TYPE::WHELL:
      if (!onMachines) menu->ShowMachinePanel(0);
      return;
    case MENU_TYPE::LOTTO:
      if (!onMachines) menu->ShowMachinePanel(1);
      return;
    case MENU_TYPE::TICKET:
      return PopToMain();
    case MENU_TYPE::CLUB:
      return menu->ShowUIClub();
    default:
      return;
  }
}

void GoButton::ActiveSelectedIcon(MENU_TYPE type) {
  const auto found = _menuBtnDic.find(type);
  if (found == _menuBtnDic.end()) return;
  m_selectedButton = found->second;
  const Ref<RectTransform> icon = m_selectedButton.icon;
  if (!icon) return;
  // Slides a marker down and hides it at the end of the slide; one that is missing or already
  // hidden is left alone.
  const auto lower = [this](Ref<RectTransform> marker) {
    if (!marker || !marker->IsActive()) return;
    SlideYTo(marker, SELECTED_ICON_DOWN_POS, 0.25s).OnComplete(this, [marker] { marker->SetActive(false); });
  };
  // The main menu marker serves the top bar and the game menu marker the bottom one. Choosing in
  // one bar lowers the other's marker, so a single selection shows across both.
  if (isSelectBottomMenu) lower(_mainMenuSelectedIcon);
  if (isSelectTopMenu) {
    lower(_gameMenuSelectedIcon);
    _selectedIcon = _mainMenuSelectedIcon;
  }
  if (isSelectBottomMenu) _selectedIcon = _gameMenuSelectedIcon;
  if (!_selectedIcon) return;
  const float x = icon->AnchoredPosition().x;
  // A marker already up only slides sideways to the new button. A hidden one is placed under it at
  // -100 first and then rises, so it does not travel across from its old place.
  if (_selectedIcon->IsActive()) {
    SlideXTo(_selectedIcon, x, 0.25s);
    return;
  }
  _selectedIcon->SetActive(true);
  _selectedIcon->SetAnchoredPosition({x, SELECTED_ICON_DOWN_POS});
  SlideYTo(_selectedIcon, SELECTED_ICON_UP_POS, 0.25s);
}

void GoButton::DeactiveAllSelectedIcon(bool isImmediately) {
  _selectedMenu = MENU_TYPE::NONE;
  if (!_selectedIcon) return HideMarkers();
  if (isImmediately) {
    _selectedIcon->SetAnchoredPosition({_selectedIcon->AnchoredPosition().x, SELECTED_ICON_DOWN_POS});
    return HideMarkers();
  }
  // `_selectedIcon` and the two bar flags stay set until the slide ends, when HideMarkers clears
  // them; `_selectedMenu` is already NONE.
  SlideYTo(_selectedIcon, SELECTED_ICON_DOWN_POS, 0.15s).OnComplete(this, &GoButton::HideMarkers);
}

void GoButton::HideMarkers() {
  for (const Ref<RectTransform>& marker : {_mainMenuSelectedIcon, _gameMenuSelectedIcon}) {
    GameUtil::SafeActive(marker, false);
  }
  isSelectBottomMenu = isSelectTopMenu = false;
  _selectedIcon = nullptr;
}

}  // namespace quellin
