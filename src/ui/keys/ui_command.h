#pragma once

#include <memory>

#include "ui/keys/key_command.h"

namespace quellin {

// Opens and closes screens, popups or side panels by the number of their kind.
class IUIManagerReceiver : public IReceiver {
 public:
  virtual void Open(int id) = 0;
  virtual void Close() = 0;
  // -1 when nothing of its kind is open.
  virtual int GetCurId() const = 0;
};

class GameUIManager;
class PopupManager;
class SidePanel;

// The keys' way to the screen stack, the popup service or the lobby's side panel, whichever it was made over: a screen
// or popup is opened by the number of its kind, a side panel by its button's kind.
class UIManagerReceiver final : public Tracked, public IUIManagerReceiver {
 public:
  explicit UIManagerReceiver(GameUIManager& uiManager);
  explicit UIManagerReceiver(PopupManager& popupManager);
  // Made with the side panel, in the lobby.
  explicit UIManagerReceiver(SidePanel& sidePanel);
  ~UIManagerReceiver() override;

  void Open(int id) override { receiver->Open(id); }
  void Close() override { receiver->Close(); }
  int GetCurId() const override { return receiver->GetCurId(); }

 private:
  std::unique_ptr<IUIManagerReceiver> receiver;
};

// Opens one screen, popup or panel, and closes it when it is the one shown. Fails behind a wait overlay.
class UICommand final : public ToggleCommand {
 public:
  // `open` is for a screen that needs parameters.
  UICommand(Ref<IUIManagerReceiver> receiver, int id, Callback<> open = {})
      : m_receiver(receiver), ui_ID(id), m_open(std::move(open)) {}
  bool AnswersOverPopups() const override { return true; }

 private:
  bool CanToggle() const override;
  bool IsOn() const override { return m_receiver->GetCurId() == ui_ID; }
  void On() override { m_open ? m_open() : m_receiver->Open(ui_ID); }
  void Off() override { m_receiver->Close(); }

  Ref<IUIManagerReceiver> m_receiver;
  int ui_ID;
  Callback<> m_open;
};

}  // namespace quellin
