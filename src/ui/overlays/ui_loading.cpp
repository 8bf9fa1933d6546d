/*
 * Drives the cover over a scene change through a loading state that shows and hides its parts.
 * BeforeStartLoading shows the cover, fades it in and waits for the music; AfterEndLoading fades
 * it out and only then deactivates it. In between, the caller moves the state on and feeds in
 * progress. The bridge panel is separate and only prints a percentage.
 */
#include "ui/overlays/ui_loading.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/fade.h"
#include "engine/render/canvas.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "fx/sound_manager.h"
#include "scenes/downloads.h"

namespace quellin {
namespace {

constexpr std::string_view DEFAULT_PROGRESS = "{0} %";
constexpr float kShortestFade = 0.1f;

}  // namespace

REGISTER_COMPONENT(UILoading);
REGISTER_COMPONENT(SceneBridgePanel);

void UILoading::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_downloadProgressBar, m_downloadProgressText, m_downloadProgressObject, m_canvasGroup,
                  m_targetObject, m_progressText, m_descText);
  OPTIONAL_FIELDS(To_black_time, To_clear_time, To_fade_sound_time);
}

void UILoading::SetCurrentLoadingState(LoadingState state) {
  m_loadingState = state;
  switch (state) {
    case LoadingState::Init:
      SetActive(true);
      // The progress part stays hidden until Start, so that it does not show during the fade to
      // black.
      m_targetObject->SetActive(false);
      UpdateProgress(0);
      m_downloadProgressObject->SetActive(false);
      m_downloadProgressBar->SetValue(0);
      m_downloadProgressText->SetText("");
      break;
    case LoadingState::Start:
    case LoadingState::End:
      m_targetObject->SetActive(state == LoadingState::Start);
      break;
    case LoadingState::After_End:
      SetActive(false);
      break;
    // The other states are only recorded and change nothing on screen.
    default:
      break;
  }
}

Routine UILoading::BeforeStartLoading() {
  SetCurrentLoadingState(LoadingState::Init);
  if (SoundManager::IsCreateInstance()) SoundManager::Instance()->FadeOutBGM(To_fade_sound_time);
  co_await ToBlack();
  // The music began to fade together with the screen. With the default times it has had 0.2 of its
  // 1 second by now, and this waits for the rest.
  co_await ToSoundFadeOut();
  SetCurrentLoadingState(LoadingState::Before_Start);
}

Routine UILoading::AfterEndLoading() {
  co_await ToClear();
  SetCurrentLoadingState(LoadingState::After_End);
}

Routine UILoading::ToBlack() {
  // A time of zero or less is replaced in the field itself, so later fades use the shortest one
  // too.
  if (To_black_time <= 0) To_black_time = kShortestFade;
  m_canvasGroup->SetBlocksRaycasts(true);
  co_await FadeAlpha(m_canvasGroup, 0, 1, To_black_time);
}

Routine UILoading::ToClear() {
  if (To_clear_time <= 0) To_clear_time = kShortestFade;
  // The new scene shows through the fade, and a click on it is the player's first.
  m_canvasGroup->SetBlocksRaycasts(false);
  co_await FadeAlpha(m_canvasGroup, 1, 0, To_clear_time);
}

// Music that someone starts meanwhile never falls silent, so this waits no longer than the fade takes.
Routine UILoading::ToSoundFadeOut() {
  co_await UntilOrAfter(Seconds(To_fade_sound_time), [] {
    return !SoundManager::IsCreateInstance() || SoundManager::Instance()->IsCompleteFadeSoundBGM();
  });
}

void UILoading::UpdateProgress(float progress) {
  // NaN and infinity become 0 and the rest is clamped, because converting a float outside the
  // range of int is undefined. A progress of 0.256 gives 25.
  const int percent = std::isfinite(progress) ? static_cast<int>(std::clamp(progress * 100, 0.0f, 1e9f)) : 0;
  // The text is rebuilt only when the whole percent changes. The field starts at -1, so even a
  // first 0 is written.
  if (std::exchange(m_progressLoading, percent) != percent) {
    m_progressText->SetText(fmt::format(DEFAULT_PROGRESS, percent));
  }
}

void UILoading::UpdateDownloadProgress(int64_t done, int64_t total) {
  // An unknown total counts as 0 instead of dividing by zero, and more than the total as 1. 512 of
  // 2048 bytes gives 0.25, shown as 25%.
  const double share = total > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0) : 0;
  m_downloadProgressObject->SetActive(true);
  m_downloadProgressBar->SetValue(static_cast<float>(share));
  m_downloadProgressText->SetText(fmt::format("{}% ({} / {})", static_cast<int>(share * 100),
                                              Downloads::FormatBytes(done), Downloads::FormatBytes(total)));
}

void UILoading::SetDescTest(std::string_view text) { m_descText->SetText(text); }

void SceneBridgePanel::Describe(Fields& fields) { OPTIONAL_FIELDS(drawPercent, tipPanels, textProgress); }

void SceneBridgePanel::Refresh(int percent) {
  // textProgress is an optional field and is needed only when drawPercent is on.
  if (drawPercent) textProgress->SetText(fmt::format("{}%", percent));
}

}  // namespace quellin
