/*
 * Keeps the closing notice and a flag that nothing here lowers, and shows a popup whose three
 * callbacks all quit. Away from the tables the popup appears at once; at a table it waits for the
 * next `Check`.
 */
#include "app/game_maintenance.h"

#include "app/client.h"
#include "app/game_master.h"
#include "data/lang.h"
#include "scenes/scene_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

void GameMaintenance::SetMaintenance(const ILanguageConvertible& notice) {
  m_notice = notice;
  isMaintenance = true;
  if (!IsTableGame()) ShowNotice();
}

bool GameMaintenance::Check() {
  if (isMaintenance) ShowNotice();
  return !isMaintenance;
}

bool GameMaintenance::IsTableGame() {
  using enum SceneType;
  // These three scenes are left out, so `SetMaintenance` interrupts them at once.
  const SceneType scene = SceneManager::Instance()->CurrentSceneType();
  return GameMaster::isTableGameScene() && scene != Game_Baccara_Paradise && scene != Game_Baccara_Multi_Paradise &&
         scene != Game_Blackjack_Multi_Paradise;
}

void GameMaintenance::ShowNotice() {
  const Ref<PopupMsg> popup =
      PopupManager::GetInstance()->ShowPopupMsg(LanguageConverter::GetLangString(m_notice, Lang::lang()));
  popup->OkFunc = popup->NoFunc = popup->CancelFunc = {Forever(), QuitClient};
  popup->isNotAvailableBackKey = true;
}

}  // namespace quellin
