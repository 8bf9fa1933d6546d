#include "lobby/lobby_screens.h"

#include "data/assets/persistent_object_manager.h"
#include "engine/base/not_yet.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {

bool HasLobbyScreen(GAME_UI_MODE mode) {
  return PersistentObjectManager::Instance()->GetGameUIModeData(mode) != nullptr;
}

Ref<GameUISequence> PushLobbyScreen(GAME_UI_MODE mode, const Parameters& parameters) {
  if (!HasLobbyScreen(mode)) {
    NotYet(EnumName(mode), Unbuilt::Screen);
    return nullptr;
  }
  return GameUIManager::GetInstance()->PushSequence(mode, parameters);
}

}  // namespace quellin
