#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/job.h"

namespace quellin {

// A coroutine that belongs to a component and stops when that component's object is deactivated. Calling one only
// creates it; `Start` runs it up to its first wait. The value is also its handle, and may be copied.
//
// `co_await` on an unstarted routine runs it as part of the caller, with which it stops; on a started one it just
// waits. Either way the caller goes on when the routine ends, also by failing or being stopped.
class [[nodiscard]] Routine {
 public:
  class promise_type : public detail::PromiseBase {
   public:
    template <class... Args>
    promise_type(Args&... args) : m_unclaimed(NewJob()) {
      Adopt(*m_unclaimed, args...);
    }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    void return_void() {}

   private:
    static std::shared_ptr<detail::Job> NewJob();

    std::shared_ptr<detail::Job> m_unclaimed;
  };

  class Awaiter final : public detail::Waiter {
   public:
    explicit Awaiter(std::shared_ptr<detail::Job> awaited) : m_awaited(std::move(awaited)) {}
    ~Awaiter();
    void await_resume() {}

   private:
    bool Begin() override;

    std::shared_ptr<detail::Job> m_awaited;
    bool m_nested = false;
  };

  Routine() = default;

  bool IsRunning() const { return m_job && m_job->IsRunning(); }
  // Does nothing unless it runs. A routine that stops itself ends at its next wait.
  void Stop() const;

  Awaiter operator co_await() const { return Awaiter(m_job); }

 private:
  friend class RoutineHost;

  std::shared_ptr<detail::Job> m_job;
};

// What `RoutineHost::Start` gives back: a `Routine` that need not be kept.
class StartedRoutine : public Routine {};

template <class T>
class Task;

// Runs routines, and has its memory kept for as long as a routine or task that is one of its methods goes on.
class RoutineHost : public Tracked {
 public:
  // Where `CanRunRoutines` is false, the routine does not start and a warning is logged.
  StartedRoutine Start(Routine routine);

  // Lets a task run on by itself; its failure is logged.
  template <class T>
  void Start(const Task<T>& task) {
    task.Forget();
  }

  // Stops the routine in `slot`, then starts `routine` and keeps it there.
  void Restart(Routine& slot, Routine routine);
  void StopAllRoutines();

  bool IsPinned() const { return m_pins > 0; }

 protected:
  ~RoutineHost() override;

 private:
  friend class detail::Job;

  virtual bool CanRunRoutines() const = 0;

  // Made for the first routine: a host that runs none holds a pointer, not a list, and its hooks' walk over memory
  // reads fewer bytes of it.
  std::unique_ptr<std::vector<std::shared_ptr<detail::Job>>> m_routines;
  int m_pins = 0;
};

}  // namespace quellin
