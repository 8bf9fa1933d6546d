/*
 * Lets go of tasks, cancels them and joins many into one, through the job that a task's handles
 * share; a handle without a job counts as finished.
 */
#include "engine/tasks/task.h"

namespace quellin {
namespace {

// Waits for a task without looking at its outcome.
struct EndAwaiter final : detail::TaskAwaiter {
  using TaskAwaiter::TaskAwaiter;
  void await_resume() {}
};

}  // namespace

bool detail::TaskAwaiter::Begin() {
  if (!m_awaited || m_awaited->IsDone()) return false;
  m_awaited->AddWaiter(*this);
  return true;
}

std::shared_ptr<void> detail::StopWhenAbandoned(std::shared_ptr<Job> job) {
  // The pointer is null, yet a `shared_ptr` made with a deleter still calls it when the last copy
  // goes.
  return {nullptr, [job = std::move(job)](void*) { job->Stop(); }};
}

void AnyTask::Forget() const {
  if (m_job) m_job->Detach();
}

void AnyTask::Cancel() const {
  if (m_job) m_job->Stop();
}

Task<> WhenAll(std::vector<AnyTask> tasks) {
  // Nothing is thrown before all have ended; the first failure is then the first in the list, not
  // in time.
  for (const AnyTask& task : tasks) co_await EndAwaiter(task.m_job);
  for (const AnyTask& task : tasks) {
    if (task.m_job) task.m_job->ThrowUnlessSucceeded();
  }
}

}  // namespace quellin
