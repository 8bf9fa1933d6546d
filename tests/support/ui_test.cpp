#include "tests/support/ui_test.h"

#include "data/all_tables.h"
#include "fx/sound_manager.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"

namespace quellin {

void CreateUiManagers() {
  GameUIManager::CreateInstance();
  SoundManager::CreateInstance();
  PopupManager::CreateInstance();
  MessageManager::CreateInstance();
  UILoading::CreateInstance();
  UIGameWaitPacket::CreateInstance();
  UIGameWaitPacket_Download::CreateInstance();
}

UiTest::UiTest() {
  Await(LoadAllTables());
  CreateUiManagers();
}

}  // namespace quellin
