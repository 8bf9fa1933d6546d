/*
 * Keeps a local copy of the turn's stack count in step with the widget. On a landing stack,
 * `UpdateLandingStackFX` plays an effect on each matching cell and passes the longest duration to
 * `UpdateStack`, which takes over the count and does the waiting. Both forms of `ClearStack` reset
 * the widget and the copy together.
 */
#include "slots/features/triggers/trigger_stack.h"

#include <algorithm>

#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/window/slot_machine.h"

namespace quellin {

void TriggerStack::Describe(Fields& fields) { OPTIONAL_FIELDS(_stackType, _count, _symbolNames); }

bool TriggerStack::CheckStack(const std::string& symbolName) const {
  // Compares whole names, so a longer name that merely contains a listed one does not count.
  return std::ranges::find(_symbolNames, symbolName) != _symbolNames.end();
}

Routine TriggerStack::UpdateStack(Ref<SlotMachine> machine, eStackType type, float delay) {
  if (type != eStackType::None && type != _stackType) co_return;
  const SpinResult* turn = machine->Main()->GetTurn();
  // The server keeps the running total: its count replaces this one.
  _stackCount = turn ? turn->stackCnt : 0;
  if (machine->uiStack) machine->uiStack->UpdateStack(_stackType, _stackCount);
  // The widget already shows the new count during this wait. A count of zero skips the wait
  // whatever the delay.
  if (_stackCount > 0 && delay > 0) co_await Delay(delay);
}

void TriggerStack::ClearStack(Ref<SlotMachine> machine, eStackType type) {
  if (type == _stackType) ClearStack(machine);
}

void TriggerStack::ClearStack(Ref<SlotMachine> machine) {
  if (machine->uiStack) machine->uiStack->Clear(_stackType);
  _stackCount = 0;
}

Routine TriggerStack::UpdateLandingStackFX(Ref<SlotMachine> machine) {
  if (_stackType != eStackType::Landing) co_return;
  const Ref<SlotMain> main = machine->Main();
  const Ref<SlotResources> resources = main->Resource();
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  const std::string key(_ufxKey);
  // Stays zero when no effect was made, and `UpdateStack` then sets the count without a pause.
  float longest = 0;
  const SymbolStrips& strips = machine->server_landing_strips;
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      if (!CheckStack(strips[x][y])) continue;
      const Ref<Cell> cell = machine->getCell({x, y});
      if (!cell || !effects) continue;
      // The sound is requested only while the key is not already playing, so several cells do not
      // pile it up. The callback captures by value because it may run after this routine has
      // ended.
      const Ref<SceneObject> made =
          effects->CreateObject(key, cell, nullptr, true, !resources->IsPlayingSound(key), false, {},
                                {this, [resources, key] { resources->StopSound(key); }});
      // The effects start in the same pass, so the longest covers them all: durations of 1.2 and
      // 0.8 seconds give a wait of 1.2, not 2.
      if (made) longest = std::max(longest, SlotSceneUtils::GetUFXDestroyTimer(main, made, true));
    }
  }
  co_await UpdateStack(machine, _stackType, longest);
}

REGISTER_COMPONENT(TriggerStack);

}  // namespace quellin
