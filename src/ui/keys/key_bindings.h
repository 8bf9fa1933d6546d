#pragma once

#include <functional>
#include <optional>

#include "ui/keys/input_handler.h"
#include "ui/keys/ui_command.h"

// The keys of the hold'em tables and the slot machines. A game implements its receiver, each of whose operations does
// what the matching button does, and installs the bindings.
namespace quellin {

class Toggle;

class IHoldemReceiver : public IReceiver {
 public:
  virtual ACTION_RESULT Fold() = 0;
  virtual ACTION_RESULT Call() = 0;
  virtual ACTION_RESULT Bet() = 0;
  virtual ACTION_RESULT Raise() = 0;
  virtual ACTION_RESULT AllIn() = 0;
  // To `index` + 1 times the slider's minimum.
  virtual ACTION_RESULT BetAdjust(int index) = 0;
  virtual ACTION_RESULT Squeeze() = 0;
  virtual ACTION_RESULT SwitchCamera(int id) = 0;
  // Fails at a cash table.
  virtual ACTION_RESULT ShowGameInfo() { return ACTION_RESULT::FAILED; }

  // Whether there is something to call, so that a bet is a raise.
  virtual bool FacesBet() const = 0;
};

struct HoldemKeyTargets {
  Ref<IHoldemReceiver> table;
  HoldCommandIntervalSO so;
  // Where the bet-step keys stand; nothing while they take no steps.
  std::function<std::optional<FocusInfo>()> betSliderFocus;
  // Over the screen stack, the popup service and the lobby's side panel.
  Ref<IUIManagerReceiver> screens, popups, sidePanel;
  Ref<Toggle> sideButtonToggle;
  // Opens the closet with the player's avatar.
  Callback<> openCloset;
};

// Does nothing in the Brindle edition. A second call replaces what the first bound.
void BindHoldemKeys(InputHandler& handler, const HoldemKeyTargets& targets);

class ISlotReceiver : public IReceiver {
 public:
  virtual ACTION_RESULT Spin() = 0;
  virtual ACTION_RESULT AutoSpinUI() = 0;
  virtual ACTION_RESULT AutoSpinUI_Focus(int index) = 0;
  virtual ACTION_RESULT AutoSpinUI_Select(int index) = 0;
  virtual ACTION_RESULT MaxBet() = 0;
  virtual ACTION_RESULT RollerUI() = 0;
  virtual ACTION_RESULT RollerUI_Focus(int index) = 0;
  virtual ACTION_RESULT FastSpin() = 0;
  virtual ACTION_RESULT Zoom() = 0;
  virtual ACTION_RESULT InfoUI() = 0;

  virtual bool IsIdle() const = 0;
  virtual bool CanStopSpin() const = 0;
  // Nothing while that list is closed.
  virtual std::optional<FocusInfo> AutoSpinFocus() const = 0;
  virtual std::optional<FocusInfo> BetListFocus() const = 0;
};

// Without a side panel the chat key fails.
void BindSlotKeys(InputHandler& handler, Ref<ISlotReceiver> machine, Ref<IUIManagerReceiver> sidePanel);

// For a machine whose player chooses the lines. No key is bound to these two commands.
class ISlotReceiver_PaylineHighlight : public IReceiver {
 public:
  virtual ACTION_RESULT LineUI(bool isActive) = 0;
  virtual ACTION_RESULT LineSelect(int lineIdx) = 0;
  virtual bool IsLineUIOpen() const = 0;
};

std::unique_ptr<KeyCommand> LineUICommand(Ref<ISlotReceiver_PaylineHighlight> lines, Ref<ISlotReceiver> machine);
std::unique_ptr<KeyCommand> LineUISelectCommand(Ref<ISlotReceiver_PaylineHighlight> lines, int lineIdx);

}  // namespace quellin
