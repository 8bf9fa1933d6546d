#pragma once

#include "engine/scene/component.h"
#include "ui/keys/key_bindings.h"

namespace quellin {

class SlotMain;

// What the desktop keys do in a machine. The spin key spins or stops; the keys of the HUD's panels go to the HUD.
class SlotReceiver final : public Tracked, public ISlotReceiver {
 public:
  explicit SlotReceiver(Ref<SlotMain> main) : m_main(main) {}

  ACTION_RESULT Spin() override;
  ACTION_RESULT AutoSpinUI() override;
  ACTION_RESULT AutoSpinUI_Focus(int index) override;
  ACTION_RESULT AutoSpinUI_Select(int index) override;
  ACTION_RESULT MaxBet() override;
  ACTION_RESULT RollerUI() override;
  ACTION_RESULT RollerUI_Focus(int index) override;
  ACTION_RESULT FastSpin() override;
  ACTION_RESULT Zoom() override;
  ACTION_RESULT InfoUI() override;

  bool IsIdle() const override;
  bool CanStopSpin() const override;
  std::optional<FocusInfo> AutoSpinFocus() const override;
  std::optional<FocusInfo> BetListFocus() const override;

 private:
  Ref<SlotMain> m_main;
};

}  // namespace quellin
