#pragma once

#include "engine/scene/component.h"

namespace quellin {

class ClipPlayer;

// Drives the `ClipPlayer` of its object. Without one, nothing plays.
class AnimationCtrl final : public Component {
 public:
  void Describe(Fields& fields) override;

  void ResetAnimationAll();
  // Readies a clip to play forward, or with `rewind` backward; with `isReset` from its beginning, else from where it
  // is. False for an unknown clip.
  bool ResetAnimation(std::string_view clipName, bool rewind = false, bool isReset = true);

  void PlayAnimation(std::string_view clipName, bool rewind = false, bool isReset = true);
  // Plays `to` once, then returns to `from`.
  void PlayAnimationAndReturn(std::string from, std::string to);
  // Shows the clip at `time`, and plays on from there when `isPlay`.
  void PlayAnimationAt(std::string_view clipName, float time, bool isPlay);
  // Freezes the clip where it is.
  void StopAnimation(std::string_view clipName);

  float GetAnimationLength(std::string_view clipName) const;
  bool IsPlaying() const;
  bool IsContains(std::string_view clipName) const;

 private:
  Routine PlayAndReturn(std::string from, std::string to);

  Ref<ClipPlayer> m_animation;
};

}  // namespace quellin
