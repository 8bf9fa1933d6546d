#include "ui/keys/ui_command.h"

#include "engine/scene/engine.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {
namespace {

class ScreenStack final : public Tracked, public IUIManagerReceiver {
  void Open(int id) override { GameUIManager::Instance()->PushSequence(GAME_UI_MODE{id}); }
  void Close() override { GameUIManager::Instance()->PopSequence(); }
  int GetCurId() const override {
    const Ref<GameUISequence> screen = GameUIManager::Instance()->GetCurrentUISequence();
    return screen && screen->MyGameUIMode != GAME_UI_MODE::UI_Main ? ToInt(screen->MyGameUIMode) : -1;
  }
};

class Popups final : public Tracked, public IUIManagerReceiver {
  void Open(int id) override { PopupManager::Instance()->ShowPopup(POPUP_TYPE{id}); }
  void Close() override { PopupManager::Instance()->ClosePopup(PopupManager::Instance()->GetCurrentPopup()); }
  int GetCurId() const override {
    const Ref<PopupBase> popup = PopupManager::Instance()->GetCurrentPopup();
    return popup ? ToInt(popup->GetPopupType()) : -1;
  }
};

}  // namespace

Ref<IUIManagerReceiver> ScreenStackReceiver() { return &Service<ScreenStack>(); }

Ref<IUIManagerReceiver> PopupReceiver() { return &Service<Popups>(); }

bool UICommand::CanToggle() const {
  return m_receiver && UIGameWaitPacket::IsReceivePacket() && UIGameWaitPacket_Download::IsReceivePacket();
}

}  // namespace quellin
