#include "tables/holdem/canvas/popup_hand_ranking.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

REGISTER_COMPONENT(PopupHandRanking);

void PopupHandRanking::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(canvasGroup);
  fields.Action("OnClickCloseButton", &PopupHandRanking::OnClickCloseButton);
}

void PopupHandRanking::CloseToFadeOut() {
  if (!m_fade.IsRunning()) Restart(m_fade, FadeOut(kFadeTime));
}

Routine PopupHandRanking::FadeOut(Seconds fadeTime) {
  for (float t = 0; t < fadeTime.value; t += Time::Delta()) {
    canvasGroup->SetAlpha(1 - std::min(1.f, t / static_cast<float>(fadeTime.value)));
    co_await NextFrame();
  }
  canvasGroup->SetAlpha(0);
  if (destroyAction) destroyAction();
  PopupManager::Instance()->ClosePopup(Ref<PopupBase>(this));
}

}  // namespace quellin
