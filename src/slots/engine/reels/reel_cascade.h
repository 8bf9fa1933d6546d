#pragma once

#include "slots/engine/reels/reel.h"

namespace quellin {

// A reel that does not scroll: the old symbols fall out of the window and the result falls in, each into its cell.
class Reel_Cascade : public Reel {
 public:
  Routine DoSpin(ReelSpinCallbacks callbacks) override;

 protected:
  // Lands the result once it is there.
  Routine DoStop(ReelSpinCallbacks callbacks);
  // False, after a warning, when the reel cannot start a spin; a held reel reports its stop at once.
  bool BeginSpin(ReelSpinCallbacks& callbacks, bool* isHeld);
};

// The old symbols vanish at once instead of falling.
class Reel_CascadeRemove final : public Reel_Cascade {
 public:
  Routine DoSpin(ReelSpinCallbacks callbacks) override;
};

}  // namespace quellin
