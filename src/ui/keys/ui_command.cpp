/*
 * Lets a key command open and close screens and popups through one interface that works with plain
 * integer ids. Two private adapters turn those ids into screen modes or popup types, and
 * `UIManagerReceiver` picks the adapter by the manager it is given. An id of -1 stands for nothing
 * open.
 */
#include "ui/keys/ui_command.h"

#include "engine/scene/engine.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {
namespace {

// The screens above the home screen.
class ScreenStack final : public IUIManagerReceiver {
 public:
  explicit ScreenStack(GameUIManager& uiManager) : uiManager(&uiManager) {}

 private:
  void Open(int id) override { uiManager->PushSequence(GAME_UI_MODE{id}); }
  void Close() override { uiManager->PopSequence(); }
  int GetCurId() const override {
    const Ref<GameUISequence> screen = uiManager->GetCurrentUISequence();
    // The home screen counts as nothing open, so it is never reported as a screen that a key could
    // close.
    return screen && screen->MyGameUIMode != GAME_UI_MODE::UI_Main ? ToInt(screen->MyGameUIMode) : -1;
  }

  Ref<GameUIManager> uiManager;
};

// Closes the popup shown, which is the key's own kind whenever the key closes.
class Popups final : public IUIManagerReceiver {
 public:
  explicit Popups(PopupManager& popupManager) : popupManager(&popupManager) {}

 private:
  void Open(int id) override { popupManager->ShowPopup(POPUP_TYPE{id}); }
  void Close() override { popupManager->ClosePopup(popupManager->GetCurrentPopup()); }
  int GetCurId() const override {
    const Ref<PopupBase> popup = popupManager->GetCurrentPopup();
    return popup ? ToInt(popup->GetPopupType()) : -1;
  }

  Ref<PopupManager> popupManager;
};

}  // namespace

UIManagerReceiver::UIManagerReceiver(GameUIManager& uiManager) : receiver(std::make_unique<ScreenStack>(uiManager)) {}

UIManagerReceiver::UIManagerReceiver(PopupManager& popupManager) : receiver(std::make_unique<Popups>(popupManager)) {}

UIManagerReceiver::~UIManagerReceiver() = default;

bool UICommand::CanToggle() const {
  // A null receiver fails here, before anything uses it. Both wait overlays must also report true,
  // or the key does nothing.
  return m_receiver && UIGameWaitPacket::IsReceivePacket() && UIGameWaitPacket_Download::IsReceivePacket();
}

}  // namespace quellin
