#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tasks/job.h"

namespace quellin {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct JobWith final : Job {
  std::optional<T> result;
};

template <>
struct JobWith<void> final : Job {};

template <class T>
struct TaskReturn : PromiseBase {
  void return_value(T value) { static_cast<JobWith<T>*>(m_job)->result.emplace(std::move(value)); }
};

template <>
struct TaskReturn<void> : PromiseBase {
  void return_void() {}
};

class TaskAwaiter : public Waiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<Job> awaited) : m_awaited(std::move(awaited)) {}
  ~TaskAwaiter() { Unlink(); }

 protected:
  bool Begin() override;

  std::shared_ptr<Job> m_awaited;
};

// Stops a task that nothing can finish any more.
std::shared_ptr<void> StopWhenAbandoned(std::shared_ptr<Job> job);

}  // namespace detail

// The part of a task that does not depend on its result. A default one counts as finished.
class AnyTask {
 public:
  bool IsDone() const { return !m_job || m_job->IsDone(); }
  bool Succeeded() const { return !m_job || m_job->GetState() == detail::Job::State::Succeeded; }
  // Lets it run on by itself; its failure is logged.
  void Forget() const;
  // Ends it where it waits. Whoever awaits it gets `Cancelled`.
  void Cancel() const;

 protected:
  friend Task<> WhenAll(std::vector<AnyTask> tasks);

  std::shared_ptr<detail::Job> m_job;
};

// A coroutine that runs at once up to its first real wait, and from then on whatever becomes of its caller. As a
// method of a component it keeps that component's memory alive; as a method of any other `Tracked` it is cancelled
// when the object is destroyed. The value is a handle: it may be copied and awaited any number of times.
// Awaiting gives the result or throws the task's exception; a failure that nobody awaits is logged.
template <class T>
class Task : public AnyTask {
 public:
  class promise_type : public detail::TaskReturn<T> {
   public:
    template <class... Args>
    promise_type(Args&... args) : m_unclaimed(std::make_shared<detail::JobWith<T>>()) {
      this->Adopt(*m_unclaimed, args...);
    }

    Task get_return_object() {
      m_unclaimed->SetFrame(std::coroutine_handle<promise_type>::from_promise(*this));
      m_unclaimed->StartTask();
      return Task(std::move(m_unclaimed));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }

   private:
    std::shared_ptr<detail::Job> m_unclaimed;
  };

  struct Awaiter final : detail::TaskAwaiter {
    using TaskAwaiter::TaskAwaiter;
    T await_resume() { return ResultOf(m_awaited); }
  };

  Task() = default;

  // Of a finished task.
  T Result() const { return ResultOf(m_job); }

  Awaiter operator co_await() const { return Awaiter(m_job); }

 private:
  template <class>
  friend class TaskSource;

  explicit Task(std::shared_ptr<detail::Job> job) { m_job = std::move(job); }

  static T ResultOf(const std::shared_ptr<detail::Job>& job) {
    if (job) job->ThrowUnlessSucceeded();
    if constexpr (!std::is_void_v<T>) {
      if (!job) throw std::bad_optional_access();
      std::optional<T>& result = static_cast<detail::JobWith<T>&>(*job).result;
      if constexpr (std::is_copy_constructible_v<T>) {
        if (job.use_count() > 1) return *result;
      }
      return std::move(*result);
    }
  }
};

// Turns a callback into a task. Copies share one task, which is cancelled if the last of them goes unfinished.
// Only the first outcome counts, and it resumes the waiters inside the call.
template <class T = void>
class TaskSource {
 public:
  TaskSource() { m_job->StartTask(); }

  Task<T> GetTask() const { return Task<T>(m_job); }
  bool IsDone() const { return m_job->IsDone(); }

  template <class... Result>
  void Complete(Result&&... result) const {
    if (IsDone()) return;
    if constexpr (!std::is_void_v<T>) m_job->result.emplace(std::forward<Result>(result)...);
    m_job->Finish();
  }

  void Fail(std::exception_ptr error) const {
    if (IsDone()) return;
    m_job->SetError(std::move(error));
    m_job->Finish();
  }

 private:
  std::shared_ptr<detail::JobWith<T>> m_job = std::make_shared<detail::JobWith<T>>();
  std::shared_ptr<void> m_guard = detail::StopWhenAbandoned(m_job);
};

// Waits for every task, then throws the first failure among them, if any.
Task<> WhenAll(std::vector<AnyTask> tasks);

template <class T>
Task<> WhenAll(const std::vector<Task<T>>& tasks) {
  return WhenAll(std::vector<AnyTask>(tasks.begin(), tasks.end()));
}

template <class... T>
Task<> WhenAll(const Task<T>&... tasks) {
  return WhenAll(std::vector<AnyTask>{tasks...});
}

}  // namespace quellin
