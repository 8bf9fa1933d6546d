/*
 * Swaps the convert trigger's symbols into the reels at the end of a spin. CheckFake starts a
 * reveal effect on each cell, whose callback starts the symbol's own convert effect, whose
 * callback in turn changes the symbol. Where either effect cannot be made, its callback is called
 * directly, so the symbol changes all the same. A shared counter holds the routine until the
 * reveal effects are gone.
 */
#include <algorithm>
#include <array>

#include "engine/base/strings.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/flow/states/spin_end_state.h"

namespace quellin {

// Reveals the convert trigger's cells before the win check, each with the effect of its symbol: high symbols slowly
// and one at a time, a blank as a failed conversion. After the wins it rests at once.
class SpinEndState_Aps15 final : public SpinEndState {
 public:
  static constexpr std::array<std::string_view, 4> LONG_CONVERT = {"H_01", "H_02", "H_03", "H_04"};

  explicit SpinEndState_Aps15(SlotMachine& machine) : SpinEndState(eState::SpinEnd, machine) {}

 protected:
  Routine CheckFake() override {
    const Ref<TriggerConvert> convert = m_machine->Trigger()->Convert;
    if (!convert || convert->Settings().empty()) co_return;
    // Copied, because the loop below suspends between items and must not depend on the trigger's
    // settings staying unchanged meanwhile.
    const std::vector<TriggerSymbolPosInfo> items = convert->Settings().front().triggerItems;
    auto running = std::make_shared<int>(0);
    for (const TriggerSymbolPosInfo& item : items) {
      const Ref<Cell> cell = m_machine->getCell(item.pos);
      const bool isLong = std::ranges::find(LONG_CONVERT, item.symbolName) != LONG_CONVERT.end();
      // BLANK is tested first; then H_01 to H_04 by exact name take the long effect, and any other
      // symbol the plain one.
      const std::string_view effect = Contains(item.symbolName, "BLANK") ? "ufx_convert_fail"
                                      : isLong                           ? "ufx_convert_long"
                                                                         : "ufx_convert";
      auto converted = std::make_shared<bool>(false);
      // Counted before Create, so the removal callback can never take the counter below zero,
      // however early it comes.
      ++*running;
      const Callback<> reveal{this, [this, item, cell, converted] {
                                const Callback<> replace{this, [this, item, converted] {
                                                           m_machine->convertSymbol(item.pos, item.symbolName, "");
                                                           *converted = true;
                                                         }};
                                if (!Create(item.symbolName + "_convert", cell, replace, {})) replace();
                              }};
      // Without a reveal effect no removal callback will come, so the symbol is changed and the
      // count given back here.
      if (!Create(effect, cell, reveal, {this, [running] { --*running; }})) {
        reveal();
        --*running;
      }
      // A long item holds the next one back until its symbol has changed, not until its effect has
      // ended. Others overlap: three plain items start about 0.1 s apart.
      if (isLong) {
        co_await While([&] { return !*converted; });
      } else {
        co_await Delay(0.1s);
      }
    }
    // Counts reveal effects only; a symbol's own convert effect may still be playing when this
    // returns.
    co_await While([&] { return *running > 0; });
  }

  void AfterCheck() override {
    // Leftover symbol effects are cleared before the change to Idle, so none stays on the reels
    // from this spin.
    if (const Ref<SymbolFXManager> effects = m_machine->SymbolFX()) effects->ClearAll();
    m_machine->ChangeState(eState::Idle);
  }

 private:
  // False when the effect has no template or has no cell to play on.
  bool Create(std::string_view name, Ref<Cell> cell, Callback<> onCreate, Callback<> onRemove) {
    // A missing effect manager also gives false, which sends CheckFake down its direct path.
    const Ref<SymbolFXManager> effects = m_machine->SymbolFX();
    return effects && effects->CreateObject(name, cell, nullptr, true, true, false, onCreate, onRemove);
  }
};

class SlotMain_Aps15 final : public SlotMain {
 public:
  void InitState(SlotMachine& machine) override {
    SlotMain::InitState(machine);
    machine.AddState(std::make_shared<SpinEndState_Aps15>(machine));
  }
};

REGISTER_COMPONENT(SlotMain_Aps15);

}  // namespace quellin
