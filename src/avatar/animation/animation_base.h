#pragma once

#include <string>
#include <string_view>

#include "core/cache_object.h"

namespace quellin {

// Drives the animator beside it. An action is started by its condition, which is the name of a trigger.
// Without an animator every call is ignored.
class AnimationBase : public CacheObject {
 public:
  static constexpr float DEFAULT_ANIMATION_SPEED = 1, DEALER_ANIMATION_SPEED = 1.25f, DEALER_BONUS_SPEED_RATIO = 0.2f,
                         SAME_BET_SPEED = 1.5f;
  // The state that a figure rests in.
  static constexpr std::string_view kDefaultState = "Default";

  // A blank name does nothing.
  virtual void StartAction(std::string_view name);
  virtual float GetAnimationSpeed() const = 0;
  // Until the next action starts.
  virtual void SetAmimationSpeed(float v);

  virtual void SetData(std::string_view para, float value);
  // The same, and again whenever the object is enabled.
  void AutoSetData(std::string key, float value);
  // The moment of a squeeze that is shown, from 0 to 1.
  void StartActionTime(float time) { AnimationBase::SetData("progress", time); }

  // These three take a state's name; a blank one stands for the last condition.
  bool IsAnimation(std::string_view aniName) const;
  bool IsNextAnimation(std::string_view aniName) const;
  bool IsAnimatorPlaying(std::string_view name) const;
  // About the name of the clip that plays.
  bool IsContainAnimationName(std::string_view aniName) const;
  const std::string& LastPlayingCondition() const { return m_lastplayingCondition; }

 protected:
  void OnEnable() override;
  virtual void InitStartAction(std::string_view name);
  virtual void DoneStartAction() {}
  // Faster while table commands queue up.
  void ApplyAnimationSpeed();

  float animationExtraSpeed = 0;

 private:
  std::string_view NameOrLast(std::string_view name) const;

  std::string m_lastplayingCondition;
  std::string m_autoSetKey;
  float m_autoSetValue = 0;
};

// Looks its conditions up by kind.
template <class T>
class AnimationBaseByTable : public AnimationBase {
 public:
  using AnimationBase::StartAction;
  virtual std::string StartAction(T type, int index) {
    std::string condition = GetAnimName(type, index);
    StartAction(condition);
    return condition;
  }
  virtual std::string GetAnimName(T type, int index) const = 0;
};

}  // namespace quellin
