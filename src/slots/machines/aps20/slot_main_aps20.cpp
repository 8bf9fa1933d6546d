/*
 * Puts two states of its own and a wheel animation on top of the shared machine. The idle state
 * holds a respin back while both wilds glow. The response state starts a routine beside the shared
 * one: it waits for the server's strips, keeps the reels turning while the W_03 cells form, and
 * then gives each reel its stop count. Both states reach the cells, reels and effects through the
 * machine they were made for.
 */
#include "slots/machines/aps20/slot_main_aps20.h"

#include <array>

#include "core/views/animation_ctrl.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/states/feature_states.h"

namespace quellin {

namespace {

// Both wilds glow for a second before the respin, when both stand on the window.
class RsIdleState_Aps20 final : public RsIdleState {
 public:
  explicit RsIdleState_Aps20(SlotMachine& machine) : RsIdleState(machine) {}

 protected:
  // The shared start waits for the glow, so a respin with both wilds begins a second later than
  // one without.
  Routine OnStart() override {
    co_await CheckHoldEffect();
    co_await RsIdleState::OnStart();
  }

 private:
  Routine CheckHoldEffect() {
    std::vector<Ref<Cell>> suns;
    std::vector<Ref<Cell>> comets;
    m_machine->foreachCells(
        [&](Cell& cell) {
          const Ref<SlotSymbol>& symbol = cell.ChildSymbol();
          if (!symbol) return;
          if (symbol->m_symbol_name == "W_01") suns.emplace_back(&cell);
          if (symbol->m_symbol_name == "W_02") comets.emplace_back(&cell);
        },
        true);
    // One kind without the other gives no glow and no delay.
    if (suns.empty() || comets.empty()) co_return;
    m_machine->ClearGame(false);
    if (const Ref<SymbolFXManager> effects = m_machine->SymbolFX()) {
      for (const std::vector<Ref<Cell>>* cells : {&suns, &comets}) {
        for (const Ref<Cell>& cell : *cells) effects->CreateEffectHold(cell, m_machine->getSymbol(cell->Coord()), {});
      }
    }
    co_await Delay(1s);
  }
};

// The ice wilds of a respin form while the reels keep spinning; then the reels stop one after another.
class RsSpinResponseState_Aps20 final : public RsSpinResponseState {
 public:
  explicit RsSpinResponseState_Aps20(SlotMachine& machine) : RsSpinResponseState(machine) {}

  // The shared entry runs first; the convert routine then goes on by itself over the following
  // frames.
  void Enter() override {
    RsSpinResponseState::Enter();
    m_machine->Start(IngConvert());
  }

 private:
  static constexpr std::array<int, 5> kStops = {2, 4, 6, 8, 10};

  Routine IngConvert() {
    // The landing strips are read after this wait, once the response is in.
    co_await m_recv;
    const Ref<SlotMachine> machine(m_machine);
    std::vector<GridPos> places;
    const SymbolStrips& strips = machine->server_landing_strips;
    for (int x = 0; x < std::ssize(strips); ++x) {
      const Ref<Reel> reel = machine->getReel(x);
      // Strip rows include the margin below the window, cell places do not: with a margin of 1,
      // strip row 3 is y 2 and strip row 0 is y -1.
      const int margin = reel ? reel->m_margin_bottom : 0;
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        if (strips[x][y] == "W_03") places.push_back({x, y - margin});
      }
    }
    if (places.empty()) co_return;
    machine->Main()->IsSkipStopAction = true;
    // Far above any count in kStops, so that the reels do not run out while the effects play; the
    // real counts are set at the end.
    for (const Ref<Reel>& reel : machine->Reels()) reel->SetSpinCount(999);
    const Ref<SymbolFXManager> effects = machine->SymbolFX();
    const Ref<OverlayManager> overlays = machine->Overlays();
    auto count = std::make_shared<int>(0);
    for (const GridPos& place : places) {
      const Ref<Cell> cell = machine->getCell(place);
      if (!cell) continue;
      // Counted before the effect is made, so that a callback that comes at once cannot take the
      // count below zero.
      ++*count;
      // The second step of a cell: the W_03_convert effect, whose callback lays the overlay
      // symbol. Without that effect the overlay is laid straight away, so the cell shows its W_03
      // either way.
      const Callback<> freeze{
          this, [effects, overlays, cell] {
            const Callback<> add{effects, [overlays, cell] {
                                   if (overlays) overlays->AddOverlaySymbol("W_03", cell, true);
                                 }};
            if (!effects || !effects->CreateObject("W_03_convert", cell, nullptr, true, true, false, add, {})) {
              add();
            }
          }};
      // An effect that was not made calls nothing back, so its two callbacks are done by hand
      // here; otherwise the wait below would not end.
      if (!effects || !effects->CreateObject("ufx_convert", cell, nullptr, true, true, false, freeze,
                                             {this, [count] { --*count; }})) {
        freeze();
        --*count;
      }
    }
    co_await While([&] { return *count > 0; });
    const bool fast = machine->Main()->IsFast != eSlotFast::Normal;
    for (const Ref<Reel>& reel : machine->Reels()) {
      // Reel 2 gets a count of 6; a reel past the fifth shares the last one, 10. In fast play
      // every reel gets 5.
      const int rid = std::clamp(reel->rid, 0, static_cast<int>(kStops.size()) - 1);
      reel->SetSpinCount(fast ? 5 : kStops[rid]);
    }
  }
};

}  // namespace

void SlotMain_Aps20::InitState(SlotMachine& machine) {
  SlotMain::InitState(machine);
  machine.AddState(std::make_shared<RsIdleState_Aps20>(machine));
  machine.AddState(std::make_shared<RsSpinResponseState_Aps20>(machine));
}

Task<> SlotMain_Aps20::StartUp() {
  co_await SlotMain::StartUp();
  // The shared start ends quietly when the machine is taken away meanwhile; so does this.
  if (!IsAlive()) co_return;
  // A machine without this component just goes without the wheel animation.
  if (!anim) anim = GetComponent<AnimationCtrl>();
  if (!anim) co_return;
  anim->ResetAnimationAll();
  anim->PlayAnimation("ui_wheel", false, true);
}

REGISTER_COMPONENT(SlotMain_Aps20);

}  // namespace quellin
