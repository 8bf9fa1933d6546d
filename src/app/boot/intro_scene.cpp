/*
 * Resets the shared state in OnCreate, then rebuilds it in OpenTitle, a coroutine that OnStart
 * launches. The metadata tables are awaited first and the popup manager before the message
 * manager, while the intro screen is pushed last, when the services and overlays have been
 * created.
 */
#include "core/reactive/observable.h"
#include "core/singleton.h"
#include "data/assets/resource_table.h"
#include "data/json/data_table.h"
#include "engine/animation/tween.h"
#include "fx/sound_manager.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

// Clears what the last player left behind, makes the lasting services that are missing, and opens the title screen.
class IntroScene final : public Component {
  void OnCreate() override {
    Tweens::KillAll();
    SingletonMonoObject::ClearAllSingleton();
    ObservableManager::Instance()->Clear();
  }

  void OnStart() override { Start(OpenTitle()); }

  Task<> OpenTitle() {
    co_await DataTableManager::PreLoadMetaDataTable();
    GameUIManager::CreateInstance();
    SoundManager::CreateInstance();
    co_await PopupManager::GetInstance()->InitAsync();
    MessageManager::CreateInstance();
    // Walks the enum by number with both ends included, so the order of ResourceType decides what
    // is preloaded. The loads are started and not awaited here.
    for (int atlas = ToInt(ResourceType::Atlas_Items); atlas <= ToInt(ResourceType::Atlas_Package); ++atlas) {
      ResourceData_ScriptableTable::Instance()->PreLoadResourcesAsync(static_cast<ResourceType>(atlas));
    }
    // Lets the current frame end before the overlays are made.
    co_await EndOfFrame(DestroyToken());

    UILoading::CreateInstance();
    UIGameWaitPacket::CreateInstance();
    UIGameWaitPacket_Download::CreateInstance();
    UIGameWaitPacket::EndWaitPacket();
    UIGameWaitPacket_Download::EndWaitPacket();
    GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_Intro);
  }
};

}  // namespace

REGISTER_COMPONENT(IntroScene);

}  // namespace quellin
