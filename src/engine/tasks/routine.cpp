/*
 * Ties each coroutine to a job that a host or another coroutine sets going. A new routine is only
 * a handle on an unstarted job; `Start`, or `Begin` when it is awaited, starts that job, and
 * `Stop` ends it through any copy of the handle.
 */
#include "engine/tasks/routine.h"

namespace quellin {

std::shared_ptr<detail::Job> Routine::promise_type::NewJob() { return std::make_shared<detail::Job>(); }

Routine Routine::promise_type::get_return_object() {
  m_unclaimed->SetFrame(std::coroutine_handle<promise_type>::from_promise(*this));
  Routine routine;
  routine.m_job = std::move(m_unclaimed);
  return routine;
}

Routine::Awaiter::~Awaiter() {
  // Unlinked first, because stopping the awaited job ends it, and an ending job resumes its
  // waiters.
  Unlink();
  if (m_nested) m_awaited->Stop();
}

bool Routine::Awaiter::Begin() {
  if (!m_awaited) return false;
  m_nested = m_awaited->GetState() == detail::Job::State::Unstarted;
  if (m_nested) m_awaited->StartWithin(*m_job);
  // The first step may have run to the end already, and then nothing is left to wait for.
  if (m_awaited->IsDone()) return false;
  m_awaited->AddWaiter(*this);
  return true;
}

void Routine::Stop() const {
  if (m_job) m_job->Stop();
}

RoutineHost::~RoutineHost() { StopAllRoutines(); }

StartedRoutine RoutineHost::Start(Routine routine) {
  if (routine.m_job) routine.m_job->StartRoutine(this, nullptr);
  return {std::move(routine)};
}

void RoutineHost::Restart(Routine& slot, Routine routine) {
  slot.Stop();
  slot = routine;  // before the first step, which may look at the slot
  Start(std::move(routine));
}

void RoutineHost::StopAllRoutines() {
  if (!m_routines || m_routines->empty()) return;
  // The list is emptied before the walk, so that a routine that changes it while being stopped
  // does not disturb the loop.
  for (const auto& routine : std::exchange(*m_routines, {})) routine->Stop();
}

}  // namespace quellin
