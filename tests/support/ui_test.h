#pragma once

#include "tests/support/driver.h"
#include "tests/support/engine_test.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {

// Makes the screen stack, sound, popups, notice boards, loading screen and wait overlays, in the order of start-up.
// The tables must be loaded.
void CreateUiManagers();

class Button;
// A button over the whole screen under every canvas: what a click that no popup catches lands on.
Ref<Button> AddButtonUnderEverything();

// An engine with every table and the interface's managers, and a player's hands.
class UiTest : public EngineTest, public Driver {
 protected:
  UiTest();

  static Ref<GameUIManager> Screens() { return GameUIManager::Instance(); }
  static Ref<PopupManager> Popups() { return PopupManager::Instance(); }
};

}  // namespace quellin
