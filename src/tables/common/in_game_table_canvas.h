#pragma once

#include "app/game_data.h"
#include "core/cache_object.h"
#include "core/debug.h"
#include "tables/common/camera_state.h"
#include "tables/common/hud/table_game_top_ui.h"

namespace quellin {

// What every card table's screen shares: its controller and the table's top bar, which goes with the screen.
template <class T>
class InGameTableCanvas : public CacheObject {
 public:
  Ref<TableGameTopUI> tableGameTopUI() const {
    if (!m_tableGameTopUI) Debug::LogError("null:LoadInit에서 할당해야함");
    return m_tableGameTopUI;
  }
  // Hides the bar, and asks for the first view where the player has never chosen one.
  void SetTableGameTopUI(Ref<TableGameTopUI> bar) {
    m_tableGameTopUI = bar;
    if (!bar) return;
    bar->ActiveButtons(MyGameType(), false);
    CheckFirstCameraSetting(bar);
  }

  // The player's own turn: a first choice of view still open goes, so that the turn is not played under it.
  void ChooseFirstCameraNow() {
    if (m_tableGameTopUI) m_tableGameTopUI->ChooseCameraNow();
  }

  void OnChangeCamera(int index) {
    if (auto* camera = dynamic_cast<ISetCamera_InGameTable*>(CurrentInGameHandler.Get())) camera->OnChangeCamera(index);
  }

  Ref<T> CurrentInGameHandler;

 protected:
  virtual Ref<SceneObject> TableGameTopUI_Parents() const = 0;
  virtual Background::GameType MyGameType() const = 0;

  void CheckFirstCameraSetting(Ref<TableGameTopUI> topui) {
    if (!dynamic_cast<ISetCamera_InGameTable*>(CurrentInGameHandler.Get())) return;
    if (GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode)) return;
    if (TableGameTopUI::IsFirstCameraSetting()) topui->SetSelectCam({this, &InGameTableCanvas::OnChangeCamera});
  }

  void OnDestroy() override {
    CurrentInGameHandler = nullptr;
    if (m_tableGameTopUI) m_tableGameTopUI->Object()->Destroy();
    m_tableGameTopUI = nullptr;
  }

 private:
  Ref<TableGameTopUI> m_tableGameTopUI;
};

}  // namespace quellin
