#include "app/game_master.h"
#include "data/stored_options.h"
#include "engine/base/strings.h"
#include "engine/render/3d/flats.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

// On the home scene's canvas.
class HomeCanvs final : public Component {
 public:
  void Describe(Fields& fields) override { fields.Action("OnClickWorld", &HomeCanvs::OnClickWorld); }

 private:
  void OnStart() override { InitEnviroment(); }
  static void InitEnviroment() { StoredOptions::InitCurrentOption(); }

  void OnClickWorld() {
    if (!GameUIManager::GetInstance()->IsCurrentUISequence(GAME_UI_MODE::UI_Main)) return;
    GameMaster::Instance()->masterCanvas()->mainMenu->goButton->OnClickWorldButton();
  }
};

// A sign in a scene that bears the edition's name.
class GameTitleSign final : public Component {
  void OnCreate() override {
    if (const Ref<TextMesh> sign = GetComponent<TextMesh>()) sign->SetText(ToUpper(GameMaster::GameTitle()));
  }
};

// Opens the screen that its scene starts with.
class InitGameMode final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(m_InitMode); }

 private:
  void OnStart() override { Start(Open()); }

  Routine Open() {
    const Ref<GameUIManager> screens = GameUIManager::GetInstance();
    // The pub's screen lies over the main menu, which the scene start pushes.
    if (m_InitMode == GAME_UI_MODE::UI_HoldemPubCanvas) {
      co_await Until([screens] { return screens->IsHaveGameSequence(GAME_UI_MODE::UI_Main); });
    }
    screens->PushSequence(m_InitMode);
  }

  GAME_UI_MODE m_InitMode = GAME_UI_MODE::UI_Main;
};

}  // namespace

REGISTER_COMPONENT(HomeCanvs);
REGISTER_COMPONENT(InitGameMode);
REGISTER_COMPONENT(GameTitleSign);

}  // namespace quellin
