#pragma once

#include "engine/scene/component.h"

namespace quellin {

class TriggerBigsymbol;
class TriggerColossalReel;
class TriggerConvert;
class TriggerHold;
class TriggerMove;
class TriggerOpenReel;
class TriggerRealConvert;
class TriggerSpinStrips;
class TriggerStack;
class TriggerSymbolPattern;

// The triggers of one reel window, at most one of each kind, found once among the window's descendants when the hub
// is made; components added later are not seen. Every caller asks the hub for a kind and skips its step without one.
class TriggerMain final : public Component {
 public:
  Ref<TriggerStack> Stack;
  Ref<TriggerConvert> Convert;
  Ref<TriggerRealConvert> RealConvert;
  Ref<TriggerMove> Move;
  Ref<TriggerColossalReel> Colossal;
  Ref<TriggerSpinStrips> SpinStrips;
  Ref<TriggerBigsymbol> Bigsymbol;
  Ref<TriggerHold> Hold;
  Ref<TriggerSymbolPattern> SymbolPattern;
  Ref<TriggerOpenReel> OpenReel;

  // Looks for the triggers; its window calls it once, when it makes the hub.
  void Discover();
};

}  // namespace quellin
