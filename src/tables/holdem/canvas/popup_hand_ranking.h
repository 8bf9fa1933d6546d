#pragma once

#include "ui/popups/popup_base.h"

namespace quellin {

class CanvasGroup;

// The poker hands from the best down, for a player who wants to look them up at the table.
class PopupHandRanking final : public PopupBase {
 public:
  static constexpr Seconds kFadeTime = 0.16s;

  void Describe(Fields& fields) override;

  // Runs just before the popup closes by fading; not when it is closed at once.
  void SetAction(Callback<> action) { destroyAction = std::move(action); }
  void OnClickCloseButton() { CloseToFadeOut(); }
  void CloseToFadeOut();

 private:
  Routine FadeOut(Seconds fadeTime);

  Ref<CanvasGroup> canvasGroup;
  Callback<> destroyAction;
  Routine m_fade;
};

}  // namespace quellin
