/*
 * Builds the commands for the hold'em table and the slot machine, and ties them to keys. Each
 * command wraps a call on a receiver, often with a condition that is asked at every press. The two
 * binding functions pass the commands to the input handler, which owns them from then on and runs
 * them as keys change. Several commands may share a key, and their conditions then decide which of
 * them acts. The commands hold references to their receivers, so the bindings must not be used
 * beyond the receivers' lives.
 */
#include "ui/keys/key_bindings.h"

#include "core/config.h"
#include "data/assets/asset_kinds.h"
#include "data/ui_kinds.h"
#include "engine/widgets/toggle.h"
#include "ui/overlays/ui_loading.h"

namespace quellin {
namespace {

using enum EVENT_KIND;

// Without a condition the action runs at every press, and the result is whatever the receiver
// returns.
std::unique_ptr<KeyCommand> Run(std::function<ACTION_RESULT()> action, ActionCommand::Condition when = {}) {
  return std::make_unique<ActionCommand>(std::move(action), std::move(when));
}

// Registers the command, and adds its event to each key's.
void Add(InputHandler& handler, EVENT_KIND kind, std::initializer_list<Key> keys, std::unique_ptr<KeyCommand> command) {
  // A kind that already has a command keeps it. The new command is dropped and no key is bound, so
  // a repeated call cannot put the same event on a key twice.
  if (!handler.InitEvent(kind, std::move(command))) return;
  // Appends instead of replacing, which lets one key serve several kinds, as Up does for both
  // lists of the slot machine.
  for (const Key key : keys) handler.Bind(key, kind, true);
}

// With a null panel the command is still made, but `UICommand::CanToggle` refuses each press.
std::unique_ptr<KeyCommand> ChatCommand(Ref<IUIManagerReceiver> sidePanel) {
  return std::make_unique<UICommand>(sidePanel, ToInt(SidePanelType::ChatPanel_KX));
}

// The table's commands: each does what its button does.

std::unique_ptr<KeyCommand> FoldCommand(Ref<IHoldemReceiver> table) {
  return Run([table] { return table->Fold(); });
}

std::unique_ptr<KeyCommand> CallCommand(Ref<IHoldemReceiver> table) {
  return Run([table] { return table->Call(); });
}

// A bet while there is nothing to call, a raise while there is.
std::unique_ptr<KeyCommand> BetRaiseCommand(Ref<IHoldemReceiver> table) {
  // The table is asked at the press, not at binding, since the answer changes during a hand.
  return Run([table] { return table->FacesBet() ? table->Raise() : table->Bet(); });
}

std::unique_ptr<KeyCommand> AllInCommand(Ref<IHoldemReceiver> table) {
  return Run([table] { return table->AllIn(); });
}

std::unique_ptr<KeyCommand> SqueezeCommand(Ref<IHoldemReceiver> table) {
  return Run([table] { return table->Squeeze(); });
}

// Steps through the multiples of the smallest bet.
std::unique_ptr<KeyCommand> BetAdjustCommand(InputHandler& handler, const HoldemKeyTargets& targets,
                                             FocusType direction) {
  // Copied out of `targets`, which is only a reference, because the lambdas live on in the command
  // after this call.
  const Ref<IHoldemReceiver> table = targets.table;
  const auto focus = targets.betSliderFocus;
  // The condition is checked before the focus is read, so the optional is dereferenced only when
  // it holds a value. From index 2, Next calls `BetAdjust(3)`, which is four times the slider's
  // minimum.
  auto step = std::make_unique<UIFocusCommand>(
      direction, [focus] { return *focus(); }, [table](int index) { return table->BetAdjust(index); },
      [focus] { return focus && focus().has_value(); });
  // The handler owns the repeat routine, and the wrapped step checks its condition again at each
  // repeat. If the slider stops taking steps while the key is down, the repeats fail without
  // moving the bet.
  return std::make_unique<HoldKeyCommand>(&handler, targets.so, std::move(step));
}

std::unique_ptr<KeyCommand> SwitchCameraCommand(Ref<IHoldemReceiver> table, int id) {
  return Run([table, id] { return table->SwitchCamera(id); });
}

// Shows or hides the side panel's buttons, as their own switch does.
class HoldemUIToggleCommand final : public ToggleCommand {
 public:
  explicit HoldemUIToggleCommand(Ref<Toggle> toggle) : m_toggle(toggle) {}

 private:
  // Guards the other three overrides: `ToggleCommand::Execute` asks this first, so they may use
  // the toggle without a null check.
  bool CanToggle() const override { return m_toggle != nullptr; }
  bool IsOn() const override { return m_toggle->IsOn(); }
  void On() override { m_toggle->SetOn(true); }
  void Off() override { m_toggle->SetOn(false); }

  Ref<Toggle> m_toggle;
};

std::unique_ptr<KeyCommand> TournamentInfoCommand(Ref<IHoldemReceiver> table) {
  return Run([table] { return table->ShowGameInfo(); });
}

// The machine's commands.

// Starts a spin while the machine is idle, and stops one that can be stopped.
std::unique_ptr<KeyCommand> SpinCommand(Ref<ISlotReceiver> machine) {
  // Both cases make the same `Spin()` call, so it is the machine that tells a start from a stop.
  // While it is neither idle nor stoppable, the press fails without reaching it.
  return Run([machine] { return machine->Spin(); }, [machine] { return machine->IsIdle() || machine->CanStopSpin(); });
}

std::unique_ptr<KeyCommand> AutoSpinUICommand(Ref<ISlotReceiver> machine) {
  return Run([machine] { return machine->AutoSpinUI(); }, [machine] { return machine->IsIdle(); });
}

// The shared form of the two list commands. `focus` and `moveTo` are member pointers to virtual
// methods, so the call still reaches the game's own override. An empty focus means a closed list
// and makes the condition false, which keeps the dereference beside it from running on nothing.
std::unique_ptr<KeyCommand> ListFocusCommand(Ref<ISlotReceiver> machine, FocusType direction,
                                             std::optional<FocusInfo> (ISlotReceiver::*focus)() const,
                                             ACTION_RESULT (ISlotReceiver::*moveTo)(int)) {
  return std::make_unique<UIFocusCommand>(
      direction, [=] { return *((*machine).*focus)(); }, [=](int index) { return ((*machine).*moveTo)(index); },
      [=] { return ((*machine).*focus)().has_value(); });
}

// While the auto-spin panel is open.
std::unique_ptr<KeyCommand> AutoSpinFocusCommand(Ref<ISlotReceiver> machine, FocusType direction) {
  return ListFocusCommand(machine, direction, &ISlotReceiver::AutoSpinFocus, &ISlotReceiver::AutoSpinUI_Focus);
}

// Starts as many spins as the highlighted entry says.
std::unique_ptr<KeyCommand> AutoSpinUISelectCommand(Ref<ISlotReceiver> machine) {
  // The index is read at the press, after the condition has found the panel open. It is the
  // entry's index that goes to the machine, which turns it into a number of spins.
  return std::make_unique<UISelectCommand>([machine] { return machine->AutoSpinFocus()->Index; },
                                           [machine](int index) { return machine->AutoSpinUI_Select(index); },
                                           [machine] { return machine->AutoSpinFocus().has_value(); });
}

std::unique_ptr<KeyCommand> MaxBettingCommand(Ref<ISlotReceiver> machine) {
  return Run([machine] { return machine->MaxBet(); });
}

// Opens and closes the bet list while the machine is idle.
std::unique_ptr<KeyCommand> RollerUICommand(Ref<ISlotReceiver> machine) {
  return Run([machine] { return machine->RollerUI(); }, [machine] { return machine->IsIdle(); });
}

// While the bet list is shown.
std::unique_ptr<KeyCommand> RollerUIFocusCommand(Ref<ISlotReceiver> machine, FocusType direction) {
  return ListFocusCommand(machine, direction, &ISlotReceiver::BetListFocus, &ISlotReceiver::RollerUI_Focus);
}

// Closes the bet list on the highlighted bet.
std::unique_ptr<KeyCommand> RollerUISelectCommand(Ref<ISlotReceiver> machine) {
  // Uses the same operation as the key that opens the list, but only while the list is shown.
  // Without that condition, Enter would open a closed list.
  return Run([machine] { return machine->RollerUI(); }, [machine] { return machine->BetListFocus().has_value(); });
}

std::unique_ptr<KeyCommand> FastSpinCommand(Ref<ISlotReceiver> machine) {
  return Run([machine] { return machine->FastSpin(); });
}

bool IsLoadingOver() {
  // Whether an instance exists is asked before it is used. Without one the answer is false, so
  // zooming waits until a loading screen has reached its end state.
  return UILoading::IsCreateInstance() &&
         UILoading::Instance()->CurrentLoadingState() == UILoading::LoadingState::After_End;
}

// Not while a loading screen comes or goes.
std::unique_ptr<KeyCommand> ZoomCommand(Ref<ISlotReceiver> machine) {
  return Run([machine] { return machine->Zoom(); }, IsLoadingOver);
}

std::unique_ptr<KeyCommand> InfoUICommand(Ref<ISlotReceiver> machine) {
  return Run([machine] { return machine->InfoUI(); });
}

}  // namespace

void BindHoldemKeys(InputHandler& handler, const HoldemKeyTargets& targets) {
  // Returns before clearing, so in that edition whatever the handler already holds stays as it
  // was.
  if (Config::BRINDLE_BUILD()) return;
  handler.Clear();  // a kind keeps its first command, which a second binding's receivers would outlive
  const Ref<IHoldemReceiver> table = targets.table;
  Add(handler, FOLD, {Key::F}, FoldCommand(table));
  Add(handler, CALL, {Key::Space}, CallCommand(table));
  Add(handler, BET_RAISE, {Key::R}, BetRaiseCommand(table));
  Add(handler, ALLIN, {Key::A}, AllInCommand(table));
  Add(handler, SQUEEZE, {Key::S}, SqueezeCommand(table));
  // Each direction has a hold command of its own, so letting go of one key does not stop the
  // repeats of the other.
  Add(handler, BET_ADJUST_UP, {Key::Up}, BetAdjustCommand(handler, targets, FocusType::Next));
  Add(handler, BET_ADJUST_DOWN, {Key::Down}, BetAdjustCommand(handler, targets, FocusType::Prev));
  Add(handler, SLOT, {Key::L}, std::make_unique<UICommand>(targets.screens, ToInt(GAME_UI_MODE::UI_Slot)));
  Add(handler, TICKET, {Key::T}, std::make_unique<UICommand>(targets.popups, ToInt(POPUP_TYPE::ProfileTicket)));
  Add(handler, HOLDEM_UI, {Key::U}, std::make_unique<HoldemUIToggleCommand>(targets.sideButtonToggle));
  Add(handler, SHOP, {Key::I},
      std::make_unique<UICommand>(targets.screens, ToInt(GAME_UI_MODE::UI_ClosetMount), targets.openCloset));
  Add(handler, CHAT, {Key::C}, ChatCommand(targets.sidePanel));
  // The digit and its keypad twin share one kind, and so one command.
  Add(handler, SWITCH_CAMERA_1, {Key::Digit1, Key::Keypad1}, SwitchCameraCommand(table, 1));
  Add(handler, SWITCH_CAMERA_2, {Key::Digit2, Key::Keypad2}, SwitchCameraCommand(table, 2));
  Add(handler, SWITCH_CAMERA_3, {Key::Digit3, Key::Keypad3}, SwitchCameraCommand(table, 3));
  // Registered with no key: the command exists in the handler, but no press reaches it until
  // something binds its kind.
  Add(handler, TOURNAMENT_INFO, {}, TournamentInfoCommand(table));
}

void BindSlotKeys(InputHandler& handler, Ref<ISlotReceiver> machine, Ref<IUIManagerReceiver> sidePanel) {
  Add(handler, SPIN, {Key::Space}, SpinCommand(machine));
  Add(handler, AUTOSPINUI, {Key::A}, AutoSpinUICommand(machine));
  // Up, Down and Enter each carry one event for the auto-spin panel and one for the bet list. The
  // handler runs both in this order, and the one whose list is closed fails without effect. A
  // failure does not stop the events after it.
  Add(handler, AUTOSPINUI_NEXT, {Key::Up}, AutoSpinFocusCommand(machine, FocusType::Next));
  Add(handler, AUTOSPINUI_PREV, {Key::Down}, AutoSpinFocusCommand(machine, FocusType::Prev));
  Add(handler, AUTOSPINUI_SELECT, {Key::Return, Key::KeypadEnter}, AutoSpinUISelectCommand(machine));
  Add(handler, MAXBET, {Key::M}, MaxBettingCommand(machine));
  Add(handler, ROLLERUI, {Key::R}, RollerUICommand(machine));
  Add(handler, ROLLERUI_NEXT, {Key::Up}, RollerUIFocusCommand(machine, FocusType::Next));
  Add(handler, ROLLERUI_PREV, {Key::Down}, RollerUIFocusCommand(machine, FocusType::Prev));
  Add(handler, ROLLERUI_SELECT, {Key::Return, Key::KeypadEnter}, RollerUISelectCommand(machine));
  Add(handler, FASTSPIN, {Key::F}, FastSpinCommand(machine));
  Add(handler, CHAT, {Key::C}, ChatCommand(sidePanel));
  Add(handler, ZOOM, {Key::Z}, ZoomCommand(machine));
  Add(handler, INFOUI, {Key::F1}, InfoUICommand(machine));
}

std::unique_ptr<KeyCommand> LineUICommand(Ref<ISlotReceiver_PaylineHighlight> lines, Ref<ISlotReceiver> machine) {
  // The open state is read at each press and inverted, so the command stays right when the panel
  // was switched by other means. Closing needs an idle machine just as opening does.
  return Run([lines] { return lines->LineUI(!lines->IsLineUIOpen()); }, [machine] { return machine->IsIdle(); });
}

std::unique_ptr<KeyCommand> LineUISelectCommand(Ref<ISlotReceiver_PaylineHighlight> lines, int lineIdx) {
  // The line index is fixed when the command is made and is passed on unchecked, so its range is
  // for the receiver to judge.
  return Run([lines, lineIdx] { return lines->LineSelect(lineIdx); }, [lines] { return lines->IsLineUIOpen(); });
}

}  // namespace quellin
