#pragma once

#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"

namespace quellin {

class Reel;

// Plays each spin's conversions before its win, one group at a time behind a full-screen effect; a W_01 on the
// first reel makes the fourth reel's landing a near miss.
class SlotMain_Aps19 final : public SlotMain {
 public:
  void InitState(SlotMachine& machine) override;

  void OnActionLanding(Ref<Reel> reel);
  Routine ActionConvert();

  // The first reel of this spin landed a W_01.
  bool isWild = false;

 private:
  // Each cell of the group 0.1 s apart, over when the last of their effects is.
  Routine ConvertEffect(ConvertInfo info);
};

}  // namespace quellin
