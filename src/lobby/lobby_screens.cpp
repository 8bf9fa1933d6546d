/*
 * Opens lobby screens by mode, checking for a template first, and plays brief notices whose active
 * flag doubles as the mark that one is showing.
 */
#include "lobby/lobby_screens.h"

#include "data/assets/persistent_object_manager.h"
#include "engine/base/not_yet.h"
#include "engine/render/canvas.h"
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

// A full run takes 0.25 + 2.25 + 0.25 = 2.75 seconds. A call in that time gets an empty tween, and
// the closing callback must deactivate the notice or later calls would be turned away.
Tween FlashNotice(Ref<CanvasGroup> notice) {
  if (notice->IsActive()) return {};
  notice->SetActive(true);
  notice->SetAlpha(0);
  return Sequence(notice)
      .Append(FadeTo(notice, 1, 0.25s))
      .AppendInterval(2.25s)
      .Append(FadeTo(notice, 0, 0.25s))
      .AppendCallback(notice, [notice] { notice->SetActive(false); });
}

}  // namespace quellin
