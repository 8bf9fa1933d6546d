/*
 * Makes the waits that coroutines await, and decides when they are over. The functions fill in a
 * `Wait`; its awaiter works out a due frame and a due time in `Begin`, tests them in `IsOver`
 * along with the token and the condition, and throws what went wrong in `await_resume`. Cancelling
 * goes through a flag that a source shares with its tokens.
 */
#include "engine/tasks/wait.h"

namespace quellin {
namespace {

// Sixty frames of 1/60 s must make a second, and 0.1f six frames.
constexpr double kTolerance = 1e-6;

}  // namespace

CancelToken CancelSource::Token() const {
  if (!m_shared) m_shared = std::make_shared<bool>(m_isCancelled);
  CancelToken token;
  token.m_cancelled = m_shared;
  return token;
}

void CancelSource::Cancel() {
  m_isCancelled = true;
  if (m_shared) *m_shared = true;
}

CancelToken CancelSource::Renew() {
  Cancel();
  // Tokens given out before keep the flag just set and stay cancelled; the new one gets a flag of
  // its own.
  m_shared.reset();
  m_isCancelled = false;
  return Token();
}

Wait::Awaiter Wait::operator co_await() const& { return Awaiter(*this); }
Wait::Awaiter Wait::operator co_await() && { return Awaiter(std::move(*this)); }

Wait NextFrame(CancelToken token) { return Frames(1, std::move(token)); }
Wait Frames(int count, CancelToken token) { return {.frames = count, .token = std::move(token)}; }
Wait FixedStep(CancelToken token) { return {.phase = WaitPhase::FixedStep, .token = std::move(token)}; }
Wait LateInFrame(CancelToken token) { return {.phase = WaitPhase::LateUpdate, .token = std::move(token)}; }
Wait EndOfFrame(CancelToken token) { return {.phase = WaitPhase::EndOfFrame, .token = std::move(token)}; }
Wait Delay(Seconds time, CancelToken token) { return {.frames = 1, .seconds = time.value, .token = std::move(token)}; }

Wait RealDelay(Seconds time, CancelToken token) {
  return {.frames = 1, .seconds = time.value, .realTime = true, .token = std::move(token)};
}

Wait Until(std::function<bool()> condition, CancelToken token) {
  return {.condition = std::move(condition), .token = std::move(token)};
}

Wait While(std::function<bool()> condition, CancelToken token) {
  return Until([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

void Wait::Awaiter::await_resume() {
  if (m_error) std::rethrow_exception(m_error);
  m_wait.token.ThrowIfCancelled();
}

bool Wait::Awaiter::Begin() {
  m_dueFrame = Time::Frame() + m_wait.frames;
  // A `Delay` of 0.1 begun in frame 10 at time 2 is due from frame 11 and time 2.099999 on.
  m_dueTime = Now() + m_wait.seconds - kTolerance;
  // Other phases are queued untested: a `FixedStep` wait asks for 0 frames, so the test would end
  // it before its phase came.
  if (m_wait.phase == WaitPhase::Update && IsOver()) return false;
  QueueFor(m_wait.phase);
  return true;
}

bool Wait::Awaiter::IsOver() {
  if (m_wait.token.IsCancelled()) return true;
  if (Time::Frame() < m_dueFrame || Now() < m_dueTime) return false;
  try {
    return !m_wait.condition || m_wait.condition();
  } catch (...) {
    // Kept for `await_resume`, so that it is thrown inside the waiting coroutine and not at
    // whoever tests the wait.
    m_error = std::current_exception();
    return true;
  }
}

double Wait::Awaiter::Now() const { return m_wait.realTime ? Time::RealNow() : Time::Now(); }

}  // namespace quellin
