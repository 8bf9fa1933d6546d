#include "ui/keys/key_bindings.h"

#include "core/config.h"
#include "data/assets/asset_kinds.h"
#include "data/ui_kinds.h"
#include "engine/widgets/toggle.h"
#include "ui/overlays/ui_loading.h"

namespace quellin {
namespace {

using enum EVENT_KIND;

std::unique_ptr<KeyCommand> Run(std::function<ACTION_RESULT()> action, ActionCommand::Condition when = {}) {
  return std::make_unique<ActionCommand>(std::move(action), std::move(when));
}

// Registers the command, and adds its event to each key's.
void Add(InputHandler& handler, EVENT_KIND kind, std::initializer_list<Key> keys, std::unique_ptr<KeyCommand> command) {
  if (!handler.InitEvent(kind, std::move(command))) return;
  for (const Key key : keys) handler.Bind(key, kind, true);
}

std::unique_ptr<KeyCommand> ChatCommand(Ref<IUIManagerReceiver> sidePanel) {
  return std::make_unique<UICommand>(sidePanel, ToInt(SidePanelType::ChatPanel_KX));
}

// Steps through the multiples of the smallest bet.
std::unique_ptr<KeyCommand> BetAdjustCommand(InputHandler& handler, const HoldemKeyTargets& targets,
                                             FocusType direction) {
  const Ref<IHoldemReceiver> table = targets.table;
  const auto focus = [table] {
    const Vec3 slider = table->BetSlider();
    return FocusInfo{static_cast<int>(slider.x / slider.y - 1), 0, static_cast<int>(slider.z / slider.y)};
  };
  auto step = std::make_unique<UIFocusCommand>(
      direction, focus, [table](int index) { return table->BetAdjust(index); },
      [table] { return table->BetSlider().y > 0; });
  return std::make_unique<HoldKeyCommand>(&handler, targets.so, std::move(step));
}

std::unique_ptr<KeyCommand> ListFocusCommand(Ref<ISlotReceiver> machine, FocusType direction,
                                             std::optional<FocusInfo> (ISlotReceiver::*focus)() const,
                                             ACTION_RESULT (ISlotReceiver::*moveTo)(int)) {
  return std::make_unique<UIFocusCommand>(
      direction, [=] { return *((*machine).*focus)(); }, [=](int index) { return ((*machine).*moveTo)(index); },
      [=] { return ((*machine).*focus)().has_value(); });
}

bool IsLoadingOver() {
  return UILoading::IsCreateInstance() &&
         UILoading::Instance()->CurrentLoadingState() == UILoading::LoadingState::After_End;
}

}  // namespace

void BindHoldemKeys(InputHandler& handler, const HoldemKeyTargets& targets) {
  if (Config::BRINDLE_BUILD()) return;
  const Ref<IHoldemReceiver> table = targets.table;
  const auto toggleSideButtons = [toggle = targets.sideButtonToggle] {
    if (toggle) toggle->SetOn(!toggle->IsOn());
    return SuccessIf(toggle != nullptr);
  };
  Add(handler, FOLD, {Key::F}, Run([table] { return table->Fold(); }));
  Add(handler, CALL, {Key::Space}, Run([table] { return table->Call(); }));
  Add(handler, BET_RAISE, {Key::R}, Run([table] { return table->FacesBet() ? table->Raise() : table->Bet(); }));
  Add(handler, ALLIN, {Key::A}, Run([table] { return table->AllIn(); }));
  Add(handler, SQUEEZE, {Key::S}, Run([table] { return table->Squeeze(); }));
  Add(handler, BET_ADJUST_UP, {Key::Up}, BetAdjustCommand(handler, targets, FocusType::Next));
  Add(handler, BET_ADJUST_DOWN, {Key::Down}, BetAdjustCommand(handler, targets, FocusType::Prev));
  Add(handler, SLOT, {Key::L}, std::make_unique<UICommand>(ScreenStackReceiver(), ToInt(GAME_UI_MODE::UI_Slot)));
  Add(handler, TICKET, {Key::T}, std::make_unique<UICommand>(PopupReceiver(), ToInt(POPUP_TYPE::ProfileTicket)));
  Add(handler, HOLDEM_UI, {Key::U}, Run(toggleSideButtons));
  Add(handler, SHOP, {Key::I},
      std::make_unique<UICommand>(ScreenStackReceiver(), ToInt(GAME_UI_MODE::UI_ClosetMount), targets.openCloset));
  Add(handler, CHAT, {Key::C}, ChatCommand(targets.sidePanel));
  Add(handler, SWITCH_CAMERA_1, {Key::Digit1, Key::Keypad1}, Run([table] { return table->SwitchCamera(1); }));
  Add(handler, SWITCH_CAMERA_2, {Key::Digit2, Key::Keypad2}, Run([table] { return table->SwitchCamera(2); }));
  Add(handler, SWITCH_CAMERA_3, {Key::Digit3, Key::Keypad3}, Run([table] { return table->SwitchCamera(3); }));
  Add(handler, TOURNAMENT_INFO, {}, Run([table] { return table->ShowGameInfo(); }));
}

void BindSlotKeys(InputHandler& handler, Ref<ISlotReceiver> machine, Ref<IUIManagerReceiver> sidePanel) {
  using Machine = ISlotReceiver;
  const auto isIdle = [machine] { return machine->IsIdle(); };
  Add(handler, SPIN, {Key::Space},
      Run([machine] { return machine->Spin(); }, [machine] { return machine->IsIdle() || machine->CanStopSpin(); }));
  Add(handler, AUTOSPINUI, {Key::A}, Run([machine] { return machine->AutoSpinUI(); }, isIdle));
  Add(handler, AUTOSPINUI_NEXT, {Key::Up},
      ListFocusCommand(machine, FocusType::Next, &Machine::AutoSpinFocus, &Machine::AutoSpinUI_Focus));
  Add(handler, AUTOSPINUI_PREV, {Key::Down},
      ListFocusCommand(machine, FocusType::Prev, &Machine::AutoSpinFocus, &Machine::AutoSpinUI_Focus));
  Add(handler, AUTOSPINUI_SELECT, {Key::Return, Key::KeypadEnter},
      Run([machine] { return machine->AutoSpinUI_Select(machine->AutoSpinFocus()->Index); },
          [machine] { return machine->AutoSpinFocus().has_value(); }));
  Add(handler, MAXBET, {Key::M}, Run([machine] { return machine->MaxBet(); }));
  Add(handler, ROLLERUI, {Key::R}, Run([machine] { return machine->RollerUI(); }, isIdle));
  Add(handler, ROLLERUI_NEXT, {Key::Up},
      ListFocusCommand(machine, FocusType::Next, &Machine::BetListFocus, &Machine::RollerUI_Focus));
  Add(handler, ROLLERUI_PREV, {Key::Down},
      ListFocusCommand(machine, FocusType::Prev, &Machine::BetListFocus, &Machine::RollerUI_Focus));
  Add(handler, ROLLERUI_SELECT, {Key::Return, Key::KeypadEnter},
      Run([machine] { return machine->RollerUI(); }, [machine] { return machine->BetListFocus().has_value(); }));
  Add(handler, FASTSPIN, {Key::F}, Run([machine] { return machine->FastSpin(); }));
  Add(handler, CHAT, {Key::C}, ChatCommand(sidePanel));
  Add(handler, ZOOM, {Key::Z}, Run([machine] { return machine->Zoom(); }, IsLoadingOver));
  Add(handler, INFOUI, {Key::F1}, Run([machine] { return machine->InfoUI(); }));
}

std::unique_ptr<KeyCommand> LineUICommand(Ref<ISlotReceiver_PaylineHighlight> lines, Ref<ISlotReceiver> machine) {
  return Run([lines] { return lines->LineUI(!lines->IsLineUIOpen()); }, [machine] { return machine->IsIdle(); });
}

std::unique_ptr<KeyCommand> LineUISelectCommand(Ref<ISlotReceiver_PaylineHighlight> lines, int lineIdx) {
  return Run([lines, lineIdx] { return lines->LineSelect(lineIdx); }, [lines] { return lines->IsLineUIOpen(); });
}

}  // namespace quellin
