/*
 * Fills the hub's references in a single pass, with one search of the hub's descendants per
 * trigger kind. The searches do not depend on one another, so their order is free, and the hub
 * runs none of the triggers itself.
 */
#include "slots/features/triggers/trigger_main.h"

#include "slots/features/triggers/trigger_bigsymbol.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_move.h"
#include "slots/features/triggers/trigger_open_reel.h"
#include "slots/features/triggers/trigger_real_convert.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/triggers/trigger_symbol_pattern.h"

namespace quellin {

void TriggerMain::Discover() {
  // `Inactive::Include` makes the search reach triggers on objects that are switched off. Without
  // it, a trigger that starts inactive would be missed for good, as nothing here repeats the
  // search.
  Stack = GetComponentInChildren<TriggerStack>(Inactive::Include);
  Convert = GetComponentInChildren<TriggerConvert>(Inactive::Include);
  RealConvert = GetComponentInChildren<TriggerRealConvert>(Inactive::Include);
  Move = GetComponentInChildren<TriggerMove>(Inactive::Include);
  Colossal = GetComponentInChildren<TriggerColossalReel>(Inactive::Include);
  SpinStrips = GetComponentInChildren<TriggerSpinStrips>(Inactive::Include);
  Bigsymbol = GetComponentInChildren<TriggerBigsymbol>(Inactive::Include);
  Hold = GetComponentInChildren<TriggerHold>(Inactive::Include);
  SymbolPattern = GetComponentInChildren<TriggerSymbolPattern>(Inactive::Include);
  OpenReel = GetComponentInChildren<TriggerOpenReel>(Inactive::Include);
}

REGISTER_COMPONENT(TriggerMain);

}  // namespace quellin
