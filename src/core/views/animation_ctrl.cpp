/*
 * Plays, rewinds, freezes and samples named clips on one ClipPlayer. PlayAnimation first has
 * ResetAnimation set the clip's time, direction and speed, and plays it only if that succeeds.
 * PlayAnimationAndReturn chains two such plays in a routine.
 */
#include "core/views/animation_ctrl.h"

#include "engine/animation/clip_player.h"

namespace quellin {

REGISTER_COMPONENT(AnimationCtrl);

void AnimationCtrl::Describe(Fields& fields) { OPTIONAL_FIELDS(m_animation); }

// The one method that looks for a missing player; the others do nothing while m_animation is
// unset.
void AnimationCtrl::ResetAnimationAll() {
  if (!m_animation) m_animation = GetComponent<ClipPlayer>();
  if (m_animation) m_animation->Stop();
}

bool AnimationCtrl::ResetAnimation(std::string_view clipName, bool rewind, bool isReset) {
  if (!m_animation) return false;
  if (isReset) {
    m_animation->Sample();
    m_animation->Stop();
  }
  if (!m_animation->HasClip(clipName)) return false;
  // At time 0 a backward clip would have nothing left to play, so it is moved to its end: a 2 s
  // clip runs from 2 to 0. One standing at 0.5 runs back from there.
  if (rewind && m_animation->TimeOf(clipName) == 0) m_animation->SetTime(clipName, m_animation->Length(clipName));
  m_animation->SetSpeed(clipName, rewind ? -1 : 1);
  if (m_animation->IsPlaying(clipName)) m_animation->Pause();
  return true;
}

void AnimationCtrl::PlayAnimation(std::string_view clipName, bool rewind, bool isReset) {
  if (ResetAnimation(clipName, rewind, isReset)) m_animation->Play(clipName);
}

void AnimationCtrl::PlayAnimationAndReturn(std::string from, std::string to) {
  Start(PlayAndReturn(std::move(from), std::move(to)));
}

// Takes the names by value because the routine outlives the call that started it.
Routine AnimationCtrl::PlayAndReturn(std::string from, std::string to) {
  PlayAnimation(to);
  co_await While([&] { return m_animation && m_animation->IsPlaying(to); });
  PlayAnimation(from);
}

void AnimationCtrl::PlayAnimationAt(std::string_view clipName, float time, bool isPlay) {
  if (!IsContains(clipName)) return;
  m_animation->SetTime(clipName, time);
  // Speed 0 holds the clip at `time`, and the Sample below shows that pose without waiting for the
  // next update.
  m_animation->SetSpeed(clipName, isPlay ? 1 : 0);
  m_animation->Play(clipName);
  m_animation->Sample();
}

void AnimationCtrl::StopAnimation(std::string_view clipName) {
  if (m_animation) m_animation->SetSpeed(clipName, 0);
}

float AnimationCtrl::GetAnimationLength(std::string_view clipName) const {
  return m_animation ? m_animation->Length(clipName) : 0;
}

bool AnimationCtrl::IsPlaying() const { return m_animation && m_animation->IsPlaying(); }
bool AnimationCtrl::IsContains(std::string_view clipName) const {
  return m_animation && m_animation->HasClip(clipName);
}

}  // namespace quellin
