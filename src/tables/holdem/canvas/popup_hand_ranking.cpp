/*
 * Closes the hand ranking popup through a short fade, at the end of which the callback runs and
 * the popup manager removes it.
 */
#include "tables/holdem/canvas/popup_hand_ranking.h"

#include "engine/animation/fade.h"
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
  // Further clicks during the fade are ignored; a restart would jump back to full alpha.
  if (!m_fade.IsRunning()) Restart(m_fade, FadeOut(kFadeTime));
}

Routine PopupHandRanking::FadeOut(Seconds fadeTime) {
  co_await FadeAlpha(canvasGroup, 1, 0, fadeTime);
  if (destroyAction) destroyAction();
  PopupManager::Instance()->ClosePopup(Ref<PopupBase>(this));
}

}  // namespace quellin
