#pragma once

#include "ui/stack/game_ui_sequence.h"

namespace quellin {

// The pub's own screen, which its scene opens over the main menu. It plays the indoor music and blocks none of the
// lobby's chrome; closing it asks whether to quit.
class UI_HoldemPubCanvas final : public GameUISequence {
 public:
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence>) override {}
  void Close() override;
  GAME_UI_STATE GetBlockGameUIState() const override { return GAME_UI_STATE::None; }
};

}  // namespace quellin
