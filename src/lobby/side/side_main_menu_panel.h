#pragma once

#include <vector>

#include "lobby/side/side_panel_object.h"

namespace quellin {

class Button;

// The side main menu: the screens that no other button reaches, the makers' and their channels' pages, and on a
// desktop the way out of the game.
class SideMainMenuPanel final : public SidePanelObject {
 public:
  NAMED_ENUM(MenuButtonType, Friends, Mail, Ranking, Halvenor, FaceBook, Youtube, X, Discord, Telegram, Instagram,
             Notice, Contact, Setting, History, ExtraContents, Quit, Linktree);

  struct MenuButtonItem {
    MenuButtonType type{};
    Ref<Button> button;
    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  void Init() override;
  // Adds that type's behaviour to the button, beside what it has.
  void SetButton(MenuButtonType type, Ref<Button> button);
  void SetLeftPanel();
  bool IsDeactiveDeepLinkLogin(int) const { return false; }
  // The order for a layer of the machine, drawn at `own`, that comes up while the Menu is open: one below the Menu's,
  // so that the Menu the player opened stays in front and takes the presses aimed at it. `own` once it closes.
  static int OrderBehindAnOpenMenu(int own);
  // The Menu while it is the open side panel, else nothing.
  static Ref<SideMainMenuPanel> Opened();

 private:
  void Press(MenuButtonType type, Ref<Button> button);
  void PushUI(GAME_UI_MODE mode, Parameters par);

  std::vector<MenuButtonItem> _menuButtonItems;
  Ref<Button> EventButton;
  Ref<SceneObject> m_leftPanel;
  MenuButtonItem _currentSelect;
  bool _notSelect = true;  // until the first press
};

}  // namespace quellin
