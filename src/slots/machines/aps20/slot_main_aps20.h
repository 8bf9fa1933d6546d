#pragma once

#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"

namespace quellin {

class AnimationCtrl;

// Respins while symbols walk; before each respin both kinds of wild glow, and during it the ice wilds form while the
// reels keep turning.
class SlotMain_Aps20 final : public SlotMain {
 public:
  void InitState(SlotMachine& machine) override;

 protected:
  Task<> StartUp() override;

 private:
  Ref<AnimationCtrl> anim;
};

}  // namespace quellin
