/*
 * Adds this machine's own start and end states for base and free spins, and holds the work they
 * share. A base spin's landings are passed on to OnActionLanding, which remembers the first reel's
 * wild for the near miss. Both end states run ActionConvert from CheckFake; it takes the turn's
 * conversion groups in order and has ConvertEffect change the cells of each, finishing one group
 * before the next starts.
 */
#include "slots/machines/aps19/slot_main_aps19.h"

#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/states/feature_states.h"
#include "slots/flow/states/spin_end_state.h"
#include "slots/flow/states/spin_states.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

namespace {

// Lets the engine handle each landing first, then passes the reel to the main component, which may
// start the near miss.
class SpinStartState_Aps19 final : public SpinStartState {
 public:
  explicit SpinStartState_Aps19(SlotMachine& machine) : SpinStartState(eState::SpinStart, machine) {}

  void OnActionLanding(Ref<Reel> reel) override {
    SpinStartState::OnActionLanding(reel);
    if (const Ref<SlotMain_Aps19> main = m_machine->Main().As<SlotMain_Aps19>()) main->OnActionLanding(reel);
  }
};

// The free spins have no wild near miss: the engine's landing alone.
class FsSpinStartState_Aps19 final : public FsSpinStartState {
 public:
  explicit FsSpinStartState_Aps19(SlotMachine& machine) : FsSpinStartState(machine) {}
};

// Looks up the main component once, at construction, so machine.Main() must already give the
// SlotMain_Aps19 when InitState builds this state.
class SpinEndState_Aps19 final : public SpinEndState {
 public:
  explicit SpinEndState_Aps19(SlotMachine& machine)
      : SpinEndState(eState::SpinEnd, machine), _main(machine.Main().As<SlotMain_Aps19>()) {}

 protected:
  Routine CheckFake() override { co_await _main->ActionConvert(); }

 private:
  Ref<SlotMain_Aps19> _main;
};

// The free spin counterpart, running the same conversions through the same component.
class FsSpinEndState_Aps19 final : public FsSpinEndState {
 public:
  explicit FsSpinEndState_Aps19(SlotMachine& machine)
      : FsSpinEndState(machine), _main(machine.Main().As<SlotMain_Aps19>()) {}

 protected:
  Routine CheckFake() override { co_await _main->ActionConvert(); }

 private:
  Ref<SlotMain_Aps19> _main;
};

}  // namespace

void SlotMain_Aps19::InitState(SlotMachine& machine) {
  SlotMain::InitState(machine);
  machine.AddState(std::make_shared<SpinStartState_Aps19>(machine));
  machine.AddState(std::make_shared<SpinEndState_Aps19>(machine));
  machine.AddState(std::make_shared<FsSpinStartState_Aps19>(machine));
  machine.AddState(std::make_shared<FsSpinEndState_Aps19>(machine));
}

void SlotMain_Aps19::OnActionLanding(Ref<Reel> reel) {
  const Ref<SlotMachine> machine = reel->Machine();
  // Set afresh at each landing of reel 0, so it needs no reset between spins, but reel 0 has to
  // land before reel 3 for the test below to see this spin's value.
  if (reel->rid == 0) isWild = machine->HasSymbol(*reel, "W_01") > 0;
  if (reel->rid == 3 && isWild) machine->DoStartNearMiss(reel, true, true);
}

Routine SlotMain_Aps19::ActionConvert() {
  const SpinResult* turn = GetTurn();
  // Copied, since the loop waits on effects and must not depend on the turn staying in place.
  const std::vector<ConvertInfo> converts = turn ? turn->convert : std::vector<ConvertInfo>{};
  // Leaves before the menu icon is hidden, so a spin without conversions does not touch it.
  if (converts.empty()) co_return;
  ShowMenuIcon(false);
  const Ref<ScreenFXManager> screen = Resource()->screenFXManager();
  for (const ConvertInfo& info : converts) {
    const eFXType type = info.symbolName == "W_03" ? eFXType::GameEvent_Convert1 : eFXType::GameEvent_Convert2;
    // Filled by the screen effect's event, which starts the conversion while that effect is still
    // playing. Still empty afterwards means that the event never came. It is shared so that the
    // callback can hold it too.
    auto converting = std::make_shared<std::optional<Routine>>();
    if (screen && screen->IsEvent(type)) {
      co_await Start(screen->DoEvent(
          type, false, {this, [this, info, converting] { *converting = Start(ConvertEffect(info)); }}, {}, {}));
    }
    // A skipped or missing screen effect reaches no event: the group converts all the same.
    if (!*converting) *converting = Start(ConvertEffect(info));
    // The cells must show the result before the wins do.
    co_await **converting;
  }
  ShowMenuIcon(true);
}

Routine SlotMain_Aps19::ConvertEffect(ConvertInfo info) {
  const Ref<SlotMachine> machine = curMachine;
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  const std::set<GridPos> cells = SlotUtils::BitToPosSymbol(info.convertPos);
  // Each cell takes one off, either when its effect is removed or at once when none was made. With
  // three cells, one lacking an effect, the count goes from 3 to 2 directly and reaches 0 with the
  // two removals. No cells means no wait.
  auto left = std::make_shared<int>(static_cast<int>(cells.size()));
  for (const GridPos& pos : cells) {
    const Ref<Cell> cell = machine->getCell(pos);
    const Ref<SceneObject> made = cell && effects ? effects->CreateObject("ufx_convert", cell, nullptr, true, true,
                                                                          false, {}, {this, [left] { --*left; }})
                                                  : nullptr;
    // Changed right after the effect is created, without waiting for it to end, and also when
    // there is none.
    machine->convertSymbol(pos, info.symbolName, "");
    if (!made) --*left;
    co_await Delay(0.1s);
  }
  co_await While([&] { return *left >= 1; });
}

REGISTER_COMPONENT(SlotMain_Aps19);

}  // namespace quellin
