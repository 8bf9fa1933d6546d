/*
 * Turns an action's name into a trigger on the animator and remembers it as the last condition,
 * which the state queries fall back on when they get a blank name. StartAction is a fixed sequence
 * with two hooks, InitStartAction before the trigger and DoneStartAction after the speed is set.
 * The speed comes from the subclass, plus a boost while table commands pile up.
 */
#include "avatar/animation/animation_base.h"

#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "net/socket/web_socket_handler.h"

namespace quellin {

void AnimationBase::OnEnable() {
  if (!m_autoSetKey.empty()) SetData(m_autoSetKey, m_autoSetValue);
}

void AnimationBase::StartAction(std::string_view name) {
  if (IsBlank(name) || !MyAnimator()) return;
  // Has to come before SetTrigger, as it resets every trigger and would take back the new one.
  InitStartAction(name);
  m_lastplayingCondition = name;
  MyAnimator()->SetTrigger(m_lastplayingCondition);
  ApplyAnimationSpeed();
  DoneStartAction();
}

// A trigger that no transition has taken yet would start a second one.
void AnimationBase::InitStartAction(std::string_view) { MyAnimator()->ResetAllTriggers(); }

// The boost is added, not multiplied: 1.5 becomes 2. The backlog is read at the moment of the
// call, so the speed does not follow it while an action runs.
void AnimationBase::ApplyAnimationSpeed() {
  constexpr float kCatchUp = 0.5f;
  if (MyAnimator())
    MyAnimator()->SetSpeed(GetAnimationSpeed() + (WebSocketHandler::IsDelayJobOverCount() ? kCatchUp : 0));
}

void AnimationBase::SetAmimationSpeed(float v) {
  animationExtraSpeed = v;
  if (MyAnimator()) MyAnimator()->SetSpeed(v);
}

void AnimationBase::SetData(std::string_view para, float value) {
  if (MyAnimator()) MyAnimator()->SetFloat(para, value);
}

void AnimationBase::AutoSetData(std::string key, float value) {
  m_autoSetKey = std::move(key);
  m_autoSetValue = value;
  SetData(m_autoSetKey, value);
}

std::string_view AnimationBase::NameOrLast(std::string_view name) const {
  return IsBlank(name) ? m_lastplayingCondition : name;
}

bool AnimationBase::IsAnimation(std::string_view aniName) const {
  return MyAnimator() && MyAnimator()->Controller() && MyAnimator()->CurrentState().name == NameOrLast(aniName);
}

bool AnimationBase::IsNextAnimation(std::string_view aniName) const {
  const auto next = MyAnimator() ? MyAnimator()->NextState() : std::nullopt;
  return next && next->name == NameOrLast(aniName);
}

bool AnimationBase::IsAnimatorPlaying(std::string_view name) const {
  return IsAnimation(name) && MyAnimator()->CurrentState().normalizedTime < 1;
}

bool AnimationBase::IsContainAnimationName(std::string_view aniName) const {
  const auto clip = MyAnimator() ? MyAnimator()->CurrentState().clip : nullptr;
  return clip && Contains(clip->name, aniName);
}

}  // namespace quellin
