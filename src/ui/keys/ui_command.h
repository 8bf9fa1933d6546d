#pragma once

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

// The lobby's side panel is the third receiver.
Ref<IUIManagerReceiver> ScreenStackReceiver();
Ref<IUIManagerReceiver> PopupReceiver();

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
