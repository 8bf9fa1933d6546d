/*
 * Forwards each call on a handle to the state that its copies share, and does nothing when that
 * state is missing or dead. Calls that go through `Controllable` also ignore a step of a sequence,
 * whose timing belongs to the sequence. `lastAppendedAt` links the calls that fill a sequence: the
 * appending ones move it to the current end, and `Join` inserts there.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tween_state.h"

namespace quellin {

detail::TweenState* Tween::Live() const { return IsAlive() ? m_state.get() : nullptr; }
detail::TweenState* Tween::Controllable() const { return IsAlive() && !m_state->IsNested() ? m_state.get() : nullptr; }

Tween Tween::SetEase(Ease ease) const {
  if (auto* state = Live()) state->ease = ease;
  return *this;
}

Tween Tween::SetDelay(Seconds delay) const {
  if (auto* state = Controllable()) state->delay = std::max(delay.value, 0.0);
  return *this;
}

Tween Tween::SetLoops(int count, LoopKind kind) const {
  if (auto* state = Controllable()) {
    // Any negative count means endless, and 0 becomes 1.
    state->loops = count < 0 ? kEndless : std::max(count, 1);
    state->loopKind = kind;
  }
  return *this;
}

Tween Tween::SetId(std::string id) const {
  if (auto* state = Live()) state->id = std::move(id);
  return *this;
}

Tween Tween::SetReusable(bool reusable) const {
  if (auto* state = Live()) state->isReusable = reusable;
  return *this;
}

Tween Tween::SetRelative() const {
  if (auto* state = Live()) state->SetRelative();
  return *this;
}

Tween Tween::From() const {
  if (auto* state = Live()) state->SwapEnds();
  return *this;
}

Tween Tween::On(Notice notice, const Callback<>& callback) const {
  if (auto* state = Live()) state->Listen(notice, callback);
  return *this;
}

Tween Tween::Append(const Tween& step) const {
  // The end is noted before the step can lengthen the timeline, so a later `Join` starts together
  // with this step and not after it.
  if (auto* state = Live()) state->lastAppendedAt = state->Duration();
  return Join(step);
}

Tween Tween::Join(const Tween& step) const { return IsAlive() ? Insert(m_state->lastAppendedAt, step) : *this; }

Tween Tween::Insert(Seconds at, const Tween& step) const {
  // A step that is dead or already in a sequence is ignored, and a negative time becomes 0.
  if (IsAlive() && step.Controllable()) m_state->Insert(std::max(at.value, 0.0), step.m_state);
  return *this;
}

Tween Tween::AppendInterval(Seconds time) const {
  if (auto* state = Live()) {
    // The mark is the start of the interval, so a `Join` right after it runs during the pause.
    state->lastAppendedAt = state->Duration();
    state->Lengthen(time.value);
  }
  return *this;
}

Tween Tween::AppendCallback(Callback<> callback) const {
  if (!IsAlive()) return *this;
  m_state->lastAppendedAt = m_state->Duration();
  return InsertCallback(m_state->Duration(), std::move(callback));
}

Tween Tween::InsertCallback(Seconds at, Callback<> callback) const {
  if (auto* state = Live()) state->Insert(std::max(at.value, 0.0), std::move(callback));
  return *this;
}

Tween Tween::Pause() const {
  if (auto* state = Controllable()) state->isPlaying = false;
  return *this;
}

Tween Tween::Play() const {
  // This never pauses a tween that is playing. A completed one starts only if it is to go
  // backward; forward it has nowhere to go.
  if (auto* state = Controllable()) state->isPlaying |= state->isBackward || !state->IsComplete();
  return *this;
}

Tween Tween::PlayForward() const {
  if (auto* state = Controllable()) state->isBackward = false;
  return Play();
}

Tween Tween::PlayBackward() const {
  // The direction is set first because `Play` tests it: that is what lets a completed tween leave
  // its end.
  if (auto* state = Controllable()) state->isBackward = true;
  return Play();
}

// Callbacks may reassign the handle through which these are called, hence the copies.

Tween Tween::Rewind() const {
  const Tween self = *this;
  if (auto* state = Controllable()) state->Rewind();
  return self;
}

Tween Tween::Seek(Seconds time) const {
  const Tween self = *this;
  if (auto* state = Controllable()) state->Seek(time.value);
  return self;
}

void Tween::Complete(TweenCallbacks callbacks) const {
  if (auto* state = Controllable()) state->Complete(callbacks);
}

void Tween::Kill() const {
  if (auto* state = Controllable()) state->Kill();
}

void Tween::CompleteAndKill(TweenCallbacks callbacks) const {
  // `Kill` must reach the tween that was completed, even if a callback has put another one into
  // the handle.
  const Tween self = *this;
  self.Complete(callbacks);
  self.Kill();
}

bool Tween::IsAlive() const { return m_state && m_state->IsAlive(); }
bool Tween::IsPlaying() const { return IsAlive() && m_state->isPlaying; }
// This and the two times below also answer for a dead tween, as long as the handle still holds its
// state.
bool Tween::IsComplete() const { return m_state && m_state->IsComplete(); }
bool Tween::IsBackward() const { return IsAlive() && m_state->isBackward; }
float Tween::Duration() const { return m_state ? static_cast<float>(m_state->Duration()) : 0; }
float Tween::Elapsed() const { return m_state ? static_cast<float>(m_state->Elapsed()) : 0; }

Tween::Awaiter Tween::operator co_await() const { return Awaiter(*this); }

Tween::Awaiter::Awaiter(Tween tween)
    : m_tween(std::move(tween)), m_arrivals(m_tween.m_state ? m_tween.m_state->Arrivals() : 0) {}

bool Tween::Awaiter::await_resume() const {
  // A tween that is complete but playing is on its way back from the end, so the wait goes on
  // until it arrives.
  if (m_tween.IsComplete() && !m_tween.IsPlaying()) return true;
  return m_tween.m_state && m_tween.m_state->Arrivals() != m_arrivals;
}

bool Tween::Awaiter::Begin() {
  // If the tween already rests at its end or is dead, nothing is queued.
  if (IsOver()) return false;
  QueueFor(WaitPhase::Update);
  return true;
}

}  // namespace quellin
