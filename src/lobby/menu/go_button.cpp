#include "lobby/menu/go_button.h"

#include <cmath>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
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
  OPTIONAL_FIELDS(m_buttonGroup, m_topMenu, m_bottomMenu, m_topMenuBG, m_goButton, m_goButtonAnim, m_mainMenuAnim,
                  m_gameMenuAnim, m_backImage, m_menuButtons, m_mainMenuSelectedIcon, m_gameMenuSelectedIcon,
                  m_blankObject, SELECTED_ICON_UP_POS);
  fields.Action("OnClickGoButton", &GoButton::OnClickGoButton);
  fields.Action("OnClickButton", static_cast<void (GoButton::*)(MENU_TYPE)>(&GoButton::OnClickButton));
  fields.Action("OnClickWorldButton", &GoButton::OnClickWorldButton);
  fields.Action("OnClickHomeButton", &GoButton::OnClickHomeButton);
  fields.Action("OnClickExitButton", &GoButton::OnClickExitButton);
}

// The canvas builds the menu before it names the menu type, so this first layout is the full one.
void GoButton::OnCreate() {
  LobbyChrome::Get().ReturnedToRoot.Add(this, [this] { DeactiveAllSelectedIcon(false); });
  InitButtons(TYPE::HomeKX);
}

bool GoButton::IsShowMenu() const { return m_gameMenuAnim && m_gameMenuAnim->GetBool("Show"); }

void GoButton::InitButtons(TYPE type) {
  if (IsKX()) return SetGoButtonIcon(GO_BUTTON_ICON::DEACTIVE);
  if (type == TYPE::Home) type = TYPE::HomeKX;
  if (type == TYPE::Street) type = TYPE::StreetKX;
  if (type == TYPE::TableGame) type = TYPE::TableGameKX;
  if (type == TYPE::Slot && Menu() && Menu()->sidePanel) Menu()->sidePanel->ShowAllIcons_Slot(false);

  const UIGoButtonStateTableScriptData* row = GetScript<UIGoButtonStateTableScript>()->GET(type);
  if (!row) return;
  m_goButtonState = *row;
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
  for (const ButtonObject& button : m_menuButtons) SetButton(button, STATE::Deactive);
  // A placed button becomes the last child of its bar, so the bars keep the list's order.
  for (const ButtonObject& button : m_menuButtons) SetButton(button, m_goButtonState.GetState(button.type));
}

void GoButton::SetButton(const ButtonObject& button, STATE state) {
  if (!button.o) {
    Debug::LogError(FormatText("GoPanel SetButton not found Error state : {0}, type : {1}", EnumName(state),
                               EnumName(button.type)));
    return;
  }
  const Ref<SceneObject> bar = state == STATE::Top      ? (m_topMenu ? m_topMenu->Object() : nullptr)
                               : state == STATE::Bottom ? (m_bottomMenu ? m_bottomMenu->Object() : nullptr)
                                                        : m_buttonGroup;
  button.o->SetActive(state != STATE::Deactive);
  if (bar) {
    button.o->SetParent(bar, Keep::Local);
    button.o->SetAsLastSibling();
  }
}

void GoButton::SetGoButtonIcon(GO_BUTTON_ICON type) {
  if (type == currentGoButtonType) return;
  currentGoButtonType = type;
  const bool shown = type != GO_BUTTON_ICON::DEACTIVE;
  const float padding = shown && m_blankObject ? std::trunc(m_blankObject->Size().x) : 0.0f;
  for (const Ref<RowLayout>& bar : {m_topMenu, m_bottomMenu}) {
    if (!bar) continue;
    Vec4 pad = bar->Padding();
    pad.z = padding;
    bar->SetPadding(pad);
  }
  if (m_goButton) m_goButton->SetActive(shown);
  if (m_topMenuBG) m_topMenuBG->SetActive(shown);
  if (!shown) ActiveMenu(true);
  if (!Config::DOZODUR_BUILD() && m_goButtonAnim) m_goButtonAnim->SetBool("isBig", type != GO_BUTTON_ICON::SMALL);
}

void GoButton::ActiveMenu(bool isActiveGameMenu) {
  SetActive(GameMaster::Instance()->MainMenuType != MAIN_MENU_TYPE::KX);
  if (m_backImage) m_backImage->SetActive(isActiveGameMenu);
  isSingle = false;
  DoMenuAnim(isActiveGameMenu);
}

void GoButton::ActiveBlankMenu(bool isActive) {
  isActiveBlankMenu = isActive;
  if (m_backImage) m_backImage->SetActive(isActive);
  DoMenuAnim(false);
}

void GoButton::CloseMenu() {
  isShowMainMenu = false;
  ActiveMenu(false);
}

void GoButton::DisableGoButton() {
  SetActive(false);
  if (m_goButton) m_goButton->SetActive(false);
}

void GoButton::DeactiveSingle() {
  GameMaster::Instance()->UnloadAddFittingRoom();
  isShowMainMenu = false;
  ActiveMenu(false);
  DeactiveAllSelectedIcon(false);
}

void GoButton::DoMenuAnim(bool isShow) {
  if (IsKX()) return;
  isActiveMenu = isShow;
  if (m_mainMenuAnim) m_mainMenuAnim->SetBool("Show", isShow);
  if (m_gameMenuAnim) m_gameMenuAnim->SetBool("Show", isShow);
}

void GoButton::OnClickGoButton() {
  DeactiveAllSelectedIcon(false);
  const Ref<GameUIManager> screens = GameUIManager::GetInstance();
  if (isSingle) return PopToMain();
  if (isActiveBlankMenu) {
    if (screens->PopSequence(GAME_UI_MODE::UI_Main)) ActiveBlankMenu(false);
    return;
  }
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
  if (!isGoButtonShow) co_await Delay(0.25s);
  currentGoButtonType = isGoButtonShow ? GO_BUTTON_ICON::LARGE : GO_BUTTON_ICON::SMALL;
  if (m_goButtonAnim) m_goButtonAnim->SetBool("isBig", isGoButtonShow);
}

void GoButton::OnClickButton(MENU_TYPE type) {
  if (isClicked) return;
  if (IsActiveInHierarchy()) Start(CoMenuClickCoolDown());
  const STATE state = m_goButtonState.GetState(type);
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
  const bool onMachines = GameUIManager::GetInstance()->IsCurrentUISequence(GAME_UI_MODE::UI_Machine);
  switch (type) {
    case MENU_TYPE::TOURNAMENT:
      m_selectedMenu = type;
      return menu->ShowTournamentPanel();
    case MENU_TYPE::HOLDEM:
      m_selectedMenu = type;
      return;
    case MENU_TYPE::BLACKJACK:
      m_selectedMenu = type;
      menu->ShowBlackjackPanel();
      GameData::Instance()->SelectGameType = GAMETYPE::BLACKJACK_MULTI;
      return;
    case MENU_TYPE::BACCARA:
      m_selectedMenu = type;
      menu->ShowBaccaraPanel();
      GameData::Instance()->SelectGameType = GAMETYPE::BACCARA_MULTI;
      return;
    case MENU_TYPE::SLOT:
      m_selectedMenu = type;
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
  const auto found = std::ranges::find(m_menuButtons, type, &ButtonObject::type);
  if (found == m_menuButtons.end() || !found->icon) return;
  const Ref<RectTransform> icon = found->icon;
  const auto lower = [this](Ref<RectTransform> marker) {
    if (!marker || !marker->IsActive()) return;
    SlideYTo(marker, SELECTED_ICON_DOWN_POS, 0.25s).OnComplete(this, [marker] { marker->SetActive(false); });
  };
  if (isSelectBottomMenu) lower(m_mainMenuSelectedIcon);
  if (isSelectTopMenu) {
    lower(m_gameMenuSelectedIcon);
    m_selectedIcon = m_mainMenuSelectedIcon;
  }
  if (isSelectBottomMenu) m_selectedIcon = m_gameMenuSelectedIcon;
  if (!m_selectedIcon) return;
  const float x = icon->AnchoredPosition().x;
  if (m_selectedIcon->IsActive()) {
    SlideXTo(m_selectedIcon, x, 0.25s);
    return;
  }
  m_selectedIcon->SetActive(true);
  m_selectedIcon->SetAnchoredPosition({x, SELECTED_ICON_DOWN_POS});
  SlideYTo(m_selectedIcon, SELECTED_ICON_UP_POS, 0.25s);
}

void GoButton::DeactiveAllSelectedIcon(bool isImmediately) {
  m_selectedMenu = MENU_TYPE::NONE;
  if (!m_selectedIcon) return HideMarkers();
  if (isImmediately) {
    m_selectedIcon->SetAnchoredPosition({m_selectedIcon->AnchoredPosition().x, SELECTED_ICON_DOWN_POS});
    return HideMarkers();
  }
  SlideYTo(m_selectedIcon, SELECTED_ICON_DOWN_POS, 0.15s).OnComplete(this, &GoButton::HideMarkers);
}

void GoButton::HideMarkers() {
  for (const Ref<RectTransform>& marker : {m_mainMenuSelectedIcon, m_gameMenuSelectedIcon}) {
    if (marker) marker->SetActive(false);
  }
  isSelectBottomMenu = isSelectTopMenu = false;
  m_selectedIcon = nullptr;
}

}  // namespace quellin
