#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/singleton_manager_object.h"

namespace quellin {

class CanvasGroup;
class Slider;
class Text;

// Covers a change of scene. Its six steps are called in the order in which they stand here; a routine among them is
// awaited, or started by the caller.
class UILoading final : public SingletonManagerObject<UILoading> {
 public:
  static constexpr ResourceType LoadResourceType = ResourceType::UILoading;
  NAMED_ENUM(LoadingState, None = -1, Init, Before_Start, Start, After_Start, Before_End, End, After_End);

  void Describe(Fields& fields) override;

  // Fades in, and the music out.
  Routine BeforeStartLoading();
  void StartLoading() { SetCurrentLoadingState(LoadingState::Start); }
  void AfterStartLoading() { SetCurrentLoadingState(LoadingState::After_Start); }
  void BeforeEndLoading() { SetCurrentLoadingState(LoadingState::Before_End); }
  void EndLoading() { SetCurrentLoadingState(LoadingState::End); }
  // Fades out.
  Routine AfterEndLoading();

  // 0..1.
  void UpdateProgress(float progress);
  void UpdateDownloadProgress(int64_t done, int64_t total);
  // The line stays until the next call.
  void SetDescTest(std::string_view text);

  bool IsLoading() const { return IsActive(); }
  LoadingState CurrentLoadingState() const { return m_loadingState; }
  void SetCurrentLoadingState(LoadingState state);

  // In seconds.
  float To_black_time = 0.2f;
  float To_clear_time = 0.3f;
  float To_fade_sound_time = 1;

 private:
  Routine ToBlack();
  Routine ToClear();
  Routine ToSoundFadeOut();

  Ref<Slider> m_downloadProgressBar;
  Ref<Text> m_downloadProgressText;
  Ref<SceneObject> m_downloadProgressObject;
  Ref<CanvasGroup> m_canvasGroup;
  Ref<SceneObject> m_targetObject;
  Ref<Text> m_progressText;
  Ref<Text> m_descText;

  int m_progressLoading = -1;
  LoadingState m_loadingState = LoadingState::None;
};

// A panel that can stay up across a change of lobby scene.
class SceneBridgePanel final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Begin() { SetActive(true); }
  void End() { SetActive(false); }
  void Refresh(int percent);

 private:
  bool drawPercent = false;
  Ref<SceneObject> tipPanels;
  Ref<Text> textProgress;
};

}  // namespace quellin
