#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace quellin {

class SlotMachine;

// Lets a reel window play with fewer reels than it shows: the reels from `ReelCount` on stand still behind the
// closed tile "N_05", which a feature opens with an effect and its end closes again.
class TriggerOpenReel final : public Component {
 public:
  static constexpr std::string_view kClosed = "N_05";

  void Describe(Fields& fields) override;

  int ReelCount() const { return _reelCount; }
  // Opens the closed cells of the reels that spin.
  Routine ShowOpenReel(Ref<SlotMachine> machine);
  // Closes every cell of the reels that do not.
  void HideOpenReel(Ref<SlotMachine> machine);

 private:
  static constexpr std::string_view _ufxKey = "ufx_open";

  int _reelCount = 0;
  bool _isOpen = false;
};

}  // namespace quellin
