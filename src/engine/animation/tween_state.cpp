/*
 * Keeps the tweens in one list and moves each by the frame's time. Advance, Seek, Rewind and
 * Complete all come down to MoveTo, which takes an absolute position over all loops, finishes the
 * loops passed on the way and then sets the value or moves the steps of a sequence. Steps are
 * tweens too, but once nested they leave the list and are moved by their sequence alone. Callbacks
 * may change the tween that called them, so each move carries a Walk that tells when it is out of
 * date. Killing only marks a tween; its functions are dropped later, when the list clears it out.
 */
#include "engine/animation/tween_state.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace detail {
namespace {

// Frame times that add up to a duration must reach its end in spite of rounding.
constexpr double kTolerance = 1e-5;

class TweenList final : public Tracked {
 public:
  TweenList() { Engine::On(Phase::Tweens).Add(this, &TweenList::Advance); }
  ~TweenList() override {
    // A function that holds the tween's own handle would otherwise keep the tween alive in a
    // circle.
    for (const auto& tween : m_tweens) tween->Release();
  }

  void Add(std::shared_ptr<TweenState> tween) { m_tweens.push_back(std::move(tween)); }

  // Leaves out the tweens that `visit` itself makes, so that a chain of completions comes to an end.
  void ForEach(FunctionRef<void(TweenState&)> visit) {
    // Goes by index up to a fixed count, as `visit` may add tweens and so move the vector's
    // storage.
    for (size_t i = 0, count = m_tweens.size(); i < count; ++i) {
      if (m_tweens[i]->IsAlive() && !m_tweens[i]->IsNested()) visit(*m_tweens[i]);
    }
  }

 private:
  void Advance() {
    ForEach([](TweenState& tween) {
      try {
        tween.Advance(Time::Delta());
      } catch (...) {
        Log::CurrentException("A tween");
        tween.Kill();
      }
    });
    // Tweens whose target is gone were passed over above, so they are killed here to have their
    // Kill notice raised. The size is read each time, since those callbacks may add tweens.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
      if (!m_tweens[i]->target) m_tweens[i]->Kill();
    }
    std::erase_if(m_tweens, [](const auto& tween) {
      // Tested first: a nested tween belongs to its sequence, which still needs its functions and
      // releases it later.
      if (tween->IsNested()) return true;
      if (tween->IsAlive()) return false;
      tween->Release();
      return true;
    });
  }

  std::vector<std::shared_ptr<TweenState>> m_tweens;
};

// Lets a tween made on a rectangle be found through its object, and the other way round.
AnyRef TargetFor(AnyRef given) {
  const auto* rectangle = dynamic_cast<RectTransform*>(given.Target());
  return rectangle ? rectangle->Object() : given;
}

}  // namespace

// One move of a whole tween. A callback that moves or kills the tween cuts short the walk that called it.
class TweenState::Walk {
 public:
  // Each walk takes the next number of its root. If a callback in walk 5 calls Seek, that makes
  // walk 6, and walk 5 stops at its next test.
  Walk(TweenState& root, TweenCallbacks callbacks)
      : m_root(root), m_number(++root.m_walks), m_runsCallbacks(callbacks == TweenCallbacks::Run) {}

  bool IsCutShort() const { return m_root.m_walks != m_number || !m_root.IsAlive(); }
  bool RunsCallbacks() const { return m_runsCallbacks && !IsCutShort(); }
  void Raise(const TweenState& tween, Notice notice) const {
    if (RunsCallbacks()) tween.Raise(notice);
  }
  Walk Silent() const {
    Walk silent = *this;
    silent.m_runsCallbacks = false;
    return silent;
  }

 private:
  const TweenState& m_root;
  unsigned m_number;
  bool m_runsCallbacks;
};

Tween TweenState::Create(AnyRef target, Seconds duration, Change change) {
  auto state = std::make_shared<TweenState>();
  state->target = TargetFor(target);
  state->m_duration = duration.value > 0 ? duration.value : 0;
  state->m_change = std::move(change);
  Service<TweenList>().Add(state);
  return Tween(std::move(state));
}

// The start is read first, which also makes a relative end absolute. At 10 with a relative end of
// 5, the tween then runs from 15 to 10, and 15 is set at once, even before a delay.
void TweenState::SwapEnds() {
  if (!m_change.set) return;
  ReadStart();
  std::swap(m_change.start, m_change.end);
  m_change.set(m_change.start);
}

void TweenState::Insert(double at, std::shared_ptr<TweenState> step) {
  if (step.get() == this) throw std::logic_error("a sequence cannot be its own step");
  step->m_isNested = true;
  if (step->loops == kEndless) step->loops = 1;
  // Only Advance counts a delay, and it is not called for steps, so the delay becomes part of the
  // step's place.
  at += step->delay;
  AddStep({at, std::move(step)});
}

void TweenState::Insert(double at, Callback<> callback) { AddStep({at, nullptr, std::move(callback)}); }

void TweenState::AddStep(Step step) {
  if (m_change.set) throw std::logic_error("only a sequence takes steps");
  m_duration = std::max(m_duration, step.at + (step.tween ? step.tween->Total() : 0));
  // Steps at the same time keep the order in which they were added.
  const auto place = std::ranges::upper_bound(m_steps, step.at, {}, &Step::at);
  m_steps.insert(place, std::move(step));
}

void TweenState::Advance(double delta) {
  if (!isPlaying) return;
  const Walk walk(*this, TweenCallbacks::Run);
  if (isBackward) {
    if (m_position - delta > kTolerance) return MoveTo(m_position - delta, walk);
    ++m_arrivals;
    return Rewind();
  }
  if (m_position < 0) {
    m_waited += delta;
    if (m_waited < delay - kTolerance) return;
    // What the last frame had beyond the delay counts as playing time: with a delay of 0.5 and
    // frames of 0.2, the third frame moves the tween to 0.1.
    delta = std::max(m_waited - delay, 0.0);
  }
  MoveTo(Clamped(Elapsed() + delta), walk);
  if (IsComplete()) Arrive(walk);
}

// Does not arrive, even at the end: a playing tween completes at its next Advance. Any seek from
// before the start also skips the delay.
void TweenState::Seek(double time) { MoveTo(Clamped(time), Walk(*this, TweenCallbacks::Skip)); }

void TweenState::Rewind() {
  const bool hadBegun = m_position >= 0;
  isPlaying = false;
  m_waited = 0;
  MoveTo(kBefore, Walk(*this, TweenCallbacks::Skip));
  if (hadBegun) Raise(Notice::Rewind);
}

void TweenState::Complete(TweenCallbacks callbacks) {
  if (loops == kEndless || (IsComplete() && !isPlaying)) return;
  const Walk walk(*this, callbacks);
  MoveTo(Total(), walk);
  Arrive(walk);
}

void TweenState::Arrive(const Walk& walk) {
  if (walk.IsCutShort()) return;
  isPlaying = false;
  ++m_arrivals;
  walk.Raise(*this, Notice::Complete);
  // A listener may have set it going again.
  if (!isReusable && !isPlaying) Kill();
}

void TweenState::Kill() {
  // Marked before any callback runs, so that a callback which kills the tween again does nothing.
  if (std::exchange(m_isKilled, true)) return;
  for (const Step& step : m_steps) {
    if (step.tween) step.tween->Kill();
  }
  Raise(Notice::Kill);
}

void TweenState::Release() {
  m_isKilled = true;
  m_change = {};
  for (Event<>& notice : m_notices) notice.Clear();
  for (const Step& step : std::exchange(m_steps, {})) {
    if (step.tween) step.tween->Release();
  }
}

double TweenState::Total() const {
  // Holds for endless tweens too, and keeps LoopAt and Progress from dividing by a zero duration.
  if (m_duration == 0) return 0;
  return loops == kEndless ? std::numeric_limits<double>::infinity() : m_duration * loops;
}

double TweenState::Clamped(double position) const {
  return position >= Total() - kTolerance ? Total() : std::max(position, 0.0);
}

int64_t TweenState::LoopAt(double position) const {
  if (position < 0) return 0;
  // The end belongs to the last loop: with 3 loops of 2 s, position 4 is in loop 2, and so is 6.
  return position >= Total() ? std::max(loops, 1) - 1 : static_cast<int64_t>(position / m_duration);
}

float TweenState::Progress() const {
  if (m_position < 0) return 0;
  const int64_t loop = LoopAt(m_position);
  const double fraction = IsComplete() ? 1 : m_position / m_duration - loop;
  return Evaluate(ease, static_cast<float>(RunsBackward(loop) ? 1 - fraction : fraction));
}

void TweenState::ReadStart() {
  if (std::exchange(m_hasStart, true)) return;
  m_change.start = m_change.get();
  if (m_change.isRelative) m_change.end += m_change.start;
}

void TweenState::MoveTo(double to, const Walk& walk) {
  const double from = m_position;
  if (to == from || !IsAlive() || walk.IsCutShort()) return;
  m_position = to;
  if (from < 0) walk.Raise(*this, Notice::Start);
  // Going back, this runs no loop. Going from 1 to 5 with loops of 2 s, it finishes loops 0 and 1.
  for (int64_t loop = LoopAt(from); loop < LoopAt(to) && !walk.IsCutShort(); ++loop) FinishLoop(loop, walk);
  if (walk.IsCutShort() || !IsAlive()) return;

  if (m_change.set) {
    ReadStart();
    const float progress = Progress();
    m_change.set(m_change.course ? m_change.course(m_change.start, progress)
                                 : glm::mix(m_change.start, m_change.end, progress));
  } else {
    const double time = to < 0 ? kBefore : Clamp01(Progress()) * m_duration;
    MoveStepsTo(time, to > from ? walk : walk.Silent());
  }

  walk.Raise(*this, Notice::Update);
  if (to < Total()) return;
  walk.Raise(*this, Notice::Loop);
  // Arrive is called only for a tween that is advanced or completed itself, so a step reports its
  // completion here. It is not killed, as its sequence may move it back.
  if (!m_isNested) return;
  ++m_arrivals;
  walk.Raise(*this, Notice::Complete);
}

void TweenState::FinishLoop(int64_t loop, const Walk& walk) {
  if (!RunsBackward(loop)) MoveStepsTo(m_duration, walk);
  // Steps go back to their beginning only if the next loop runs forward. A yoyo thus leaves them
  // at the end after loop 0 and resets them after loop 1.
  if (!RunsBackward(loop + 1)) MoveStepsTo(kBefore, walk);
  walk.Raise(*this, Notice::Loop);
}

void TweenState::MoveStepsTo(double time, const Walk& walk) {
  if (walk.IsCutShort()) return;
  const double from = std::exchange(m_stepsAt, time);
  const bool isForward = time >= from;
  // Going back, later steps are undone first, so that the earliest start value of each property wins.
  for (size_t i = 0; i < m_steps.size() && !walk.IsCutShort(); ++i) {
    const Step& step = m_steps[isForward ? i : m_steps.size() - 1 - i];
    const bool isReached = step.at <= time + kTolerance;
    if (step.tween) {
      step.tween->MoveTo(isReached ? step.tween->Clamped(time - step.at) : kBefore, isForward ? walk : walk.Silent());
    } else if (isReached && step.at > from + kTolerance && walk.RunsCallbacks()) {
      Guarded("A sequence's callback", step.callback);
    }
  }
}

void TweenState::Raise(Notice notice) const { Guarded("A tween's callback", m_notices[static_cast<size_t>(notice)]); }

}  // namespace detail

namespace Tweens {
namespace {

using detail::TweenState;

void ForEachOf(AnyRef given, FunctionRef<void(TweenState&)> visit) {
  const AnyRef target = detail::TargetFor(given);
  Service<detail::TweenList>().ForEach([&](TweenState& tween) {
    if (tween.target == target) visit(tween);
  });
}

void ForEachExcept(Ids except, FunctionRef<void(TweenState&)> visit) {
  Service<detail::TweenList>().ForEach([&](TweenState& tween) {
    if (std::ranges::find(except, tween.id) == except.end()) visit(tween);
  });
}

}  // namespace

bool IsPlaying(AnyRef target) {
  bool isPlaying = false;
  ForEachOf(target, [&](TweenState& tween) { isPlaying |= tween.isPlaying; });
  return isPlaying;
}

void Kill(AnyRef target) {
  ForEachOf(target, [](TweenState& tween) { tween.Kill(); });
}

void Complete(AnyRef target, TweenCallbacks callbacks) {
  ForEachOf(target, [&](TweenState& tween) { tween.Complete(callbacks); });
}

void KillWithId(std::string_view id) {
  ForEachExcept({}, [&](TweenState& tween) {
    if (tween.id == id) tween.Kill();
  });
}

void KillAll(Ids except) {
  ForEachExcept(except, [](TweenState& tween) { tween.Kill(); });
}

void CompleteAll(TweenCallbacks callbacks, Ids except) {
  // A paused sequence that is kept for later is not running, and must not go off now.
  ForEachExcept(except, [&](TweenState& tween) {
    // An endless tween goes on playing, as Complete returns at once for it.
    if (tween.isPlaying) tween.Complete(callbacks);
  });
}

// A sequence counts as one, whatever its number of steps.
size_t LiveCount() {
  size_t count = 0;
  ForEachExcept({}, [&](TweenState&) { ++count; });
  return count;
}

}  // namespace Tweens
}  // namespace quellin
