/*
 * Turns the menu's configured buttons into ways to screens, web pages and the quit popup. Init
 * gives each button a closure that ends in Press, where the type picks the action; a screen goes
 * on through PushUI, which takes this menu away first. Other layers ask the static functions
 * whether the menu is open and which sorting order keeps them behind it.
 */
#include "lobby/side/side_main_menu_panel.h"

#include <algorithm>

#include "app/client.h"
#include "app/game_master.h"
#include "app/web_view.h"
#include "core/config.h"
#include "engine/render/canvas.h"
#include "engine/widgets/button.h"
#include "lobby/lobby_screens.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {

REGISTER_COMPONENT(SideMainMenuPanel);

Ref<SideMainMenuPanel> SideMainMenuPanel::Opened() {
  const Ref<SidePanelBase> side =
      GameUIManager::IsCreateInstance() ? GameUIManager::Instance()->GetCurrentSidePanel() : nullptr;
  return side.As<SideMainMenuPanel>();
}

// The menu's order less one is a ceiling, not a fixed value: with the menu at 8, a layer of 10
// drops to 7, while a layer of 3 stays at 3.
int SideMainMenuPanel::OrderBehindAnOpenMenu(int own) {
  const Ref<SideMainMenuPanel> opened = Opened();
  const Ref<Canvas> menu = opened ? Canvas::Of(*opened->Object()) : nullptr;
  return menu ? std::min(own, menu->SortingOrder() - 1) : own;
}

void SideMainMenuPanel::MenuButtonItem::Describe(Fields& fields) { OPTIONAL_FIELDS(type, button); }

void SideMainMenuPanel::Describe(Fields& fields) {
  SidePanelObject::Describe(fields);
  REQUIRED_FIELDS(_menuButtonItems);
  OPTIONAL_FIELDS(EventButton, m_leftPanel);
}

void SideMainMenuPanel::Init() {
  SidePanelObject::Init();
  SetLeftPanel();
  for (const MenuButtonItem& item : _menuButtonItems) SetButton(item.type, item.button);
  if (EventButton) {
    // Runs after the loop, so a button that is also in the item list loses what SetButton gave it
    // and keeps the Facebook page.
    EventButton->Clicked.actions.clear();
    EventButton->Clicked.Clear();
    EventButton->Clicked.Add(this, [] { WebView::OpenInBrowser(Config::URL_SOCIAL_FACEBOOK()); });
  }
}

void SideMainMenuPanel::SetLeftPanel() {
  if (Config::APPLE_PLATFORM_KX() && m_leftPanel) m_leftPanel->SetActive(false);
}

void SideMainMenuPanel::SetButton(MenuButtonType type, Ref<Button> button) {
  if (!button) return;
  if (type == MenuButtonType::Quit) {
    button->SetActive(!Config::IsPhone());
  }
  // Captures type and button by value, so the closure doesn't depend on the list item it came
  // from.
  button->Clicked.Add(this, [this, type, button] { Press(type, button); });
}

void SideMainMenuPanel::Press(MenuButtonType type, Ref<Button> button) {
  _currentSelect = {type, button};
  _notSelect = false;
  switch (type) {
    using enum MenuButtonType;
    case Friends:
      return PushUI(GAME_UI_MODE::UI_Friends, {0});
    case Mail:
      return PushUI(GAME_UI_MODE::UI_Mail, {});
    case Ranking:
      return;
    case Halvenor:
      return WebView::SHOW(Config::URL_SOCIAL_TOLVARY());
    case FaceBook:
      WebView::OpenInBrowser(Config::URL_SOCIAL_FACEBOOK());
      return;
    case Youtube:
      return WebView::SHOW(Config::URL_SOCIAL_YOUTUBE());
    case X:
      return WebView::SHOW(Config::URL_SOCIAL_X());
    case Discord:
      WebView::OpenInBrowser(Config::URL_SOCIAL_DISCORD());
      return;
    case Telegram:
      return WebView::SHOW(Config::URL_SOCIAL_TELEGRAM());
    case Instagram:
      return WebView::SHOW(Config::URL_SOCIAL_INSTAGRAM());
    case Notice:
      return PushUI(GAME_UI_MODE::NoticePanel, {});
    case Contact:
      return PushUI(GAME_UI_MODE::UI_Support, {});
    case Setting:
      return PushUI(GAME_UI_MODE::SettingPanel, {});
    case History:
      return PushUI(GAME_UI_MODE::UI_History, {});
    case ExtraContents:
      return PushUI(GAME_UI_MODE::ExtraContentsPanel, {});
    case Quit:
      // Nothing quits here: the popup receives QuitClient as its callback.
      PopupManager::Instance()->ShowPopup(POPUP_TYPE::GameEnd, {this, QuitClient});
      return;
    case Linktree:
      return WebView::SHOW(Config::URL_SOCIAL_LINKTREE());
  }
}

// Closes this menu and goes back to the main screen first, whatever was stacked.
void SideMainMenuPanel::PushUI(GAME_UI_MODE mode, Parameters par) {
  // Closing may destroy this panel, so the lines below use just the by-value parameters and no
  // member.
  OnClickClose();
  GameUIManager::GetInstance()->PopSequence(GAME_UI_MODE::UI_Main);
  PushLobbyScreen(mode, par);
}

}  // namespace quellin
