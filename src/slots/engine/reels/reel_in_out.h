#pragma once

#include "slots/engine/reels/reel.h"

namespace quellin {

// A reel whose symbols do not move: each fades out where it stands, and the result fades in on its cells one after
// another. Cells under an overlay keep their look.
class Reel_InOut final : public Reel {
 public:
  Routine DoSpin(ReelSpinCallbacks callbacks) override;
};

}  // namespace quellin
