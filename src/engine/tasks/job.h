#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"

// What routines and tasks have in common. Game code uses routine.h, task.h and wait.h.
namespace quellin {

class RoutineHost;

// Where in the frame a wait ends.
enum class WaitPhase : uint8_t { FixedStep, Update, LateUpdate, EndOfFrame };

namespace detail {

class Job;

// A node of a circular list, which it leaves when destroyed. A list's head is a node too.
struct Link {
  Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  ~Link() { Unlink(); }

  bool IsAlone() const { return next == this; }
  void Unlink();
  void InsertAfter(Link& other);

  Link* previous = this;
  Link* next = this;
};

// Base of every awaiter. It lives in the waiting coroutine's frame, so waiting allocates nothing and stopping the
// coroutine takes it off its list.
class Waiter : public Link {
 public:
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) {
    return Suspend(frame.promise().TheJob());
  }

 protected:
  ~Waiter() = default;

  // Joins a list and gives true, or gives false when there is nothing to wait for.
  virtual bool Begin() = 0;
  // Asked at each pass of the phase that the waiter is queued for.
  virtual bool IsOver() { return true; }

  void QueueFor(WaitPhase phase);

  Job* m_job = nullptr;

 private:
  friend class Job;

  bool Suspend(Job& job);
  void Resume();
};

// The state of one routine or task, shared by its coroutine and its handles.
class Job : public std::enable_shared_from_this<Job>, private Link {
 public:
  enum class State : uint8_t { Unstarted, Running, Succeeded, Failed, Stopped };

  Job() = default;
  virtual ~Job();

  bool IsRunning() const { return m_state == State::Running && !m_stopWanted; }
  bool IsDone() const { return m_state > State::Running; }
  State GetState() const { return m_state; }

  // Ties the job to the object whose method it is: a host's memory stays for it; with any other object it ends.
  template <class Self>
  void BindTo(Self& self) {
    if constexpr (std::is_base_of_v<Tracked, Self>) m_class = &typeid(self);
    if constexpr (std::is_base_of_v<RoutineHost, Self>) {
      Pin(const_cast<std::remove_const_t<Self>&>(self));
    } else if constexpr (std::is_base_of_v<Tracked, Self>) {
      m_owner = &self;
    }
  }
  void SetFrame(std::coroutine_handle<> frame) { m_frame = frame; }

  void StartTask();
  // `parent` is the job that runs this routine as a step of its own, if any.
  void StartRoutine(RoutineHost* host, const Job* parent);
  void StartWithin(const Job& parent) { StartRoutine(parent.m_host ? parent.m_host : parent.m_pinned, &parent); }

  void SetError(std::exception_ptr error) { m_error = std::move(error); }
  // Ends the job with its error, if it has one, and resumes its waiters at once.
  void Finish();
  // Ends the job where it waits; from inside its own step, at its next wait. Its waiters go on at the next update.
  void Stop();

  void AddWaiter(Waiter& waiter) { waiter.InsertAfter(*m_waiters.previous); }
  // Throws the job's error, or `Cancelled` when it was stopped.
  void ThrowUnlessSucceeded();
  // Nobody will look at the outcome: a failure is logged as soon as it happens.
  void Detach();

  // For the engine. Waiters are resumed in the order in which their jobs started.
  static void ResumeDue(WaitPhase phase);
  static void StopAll();

 private:
  friend class Waiter;

  void Pin(RoutineHost& host);
  void Enlist();
  bool MustStop() const { return m_stopWanted || !m_owner; }
  void End(State state);
  void ReleaseFrame();
  void LogFailure();

  std::coroutine_handle<> m_frame;
  std::shared_ptr<Job> m_self;  // while running
  Link m_waiters;
  std::exception_ptr m_error;
  const std::type_info* m_class = nullptr;  // of the object whose method this is
  AnyRef m_owner = Forever();
  RoutineHost* m_pinned = nullptr;
  RoutineHost* m_host = nullptr;
  uint64_t m_order = 0;
  State m_state = State::Unstarted;
  bool m_inStep = false;
  bool m_stopWanted = false;
  bool m_detached = false;
  bool m_errorSeen = false;
};

class PromiseBase {
 public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { job->Finish(); }
    void await_resume() const noexcept {}

    Job* job;
  };

  FinalAwaiter final_suspend() noexcept { return {m_job}; }
  void unhandled_exception() { m_job->SetError(std::current_exception()); }
  Job& TheJob() { return *m_job; }

 protected:
  // Makes `job` that of the coroutine. Of a method, the first argument is the object.
  template <class Self, class... Rest>
  void Adopt(Job& job, Self& self, Rest&...) {
    m_job = &job;
    if constexpr (std::is_class_v<Self>) job.BindTo(self);
  }
  void Adopt(Job& job) { m_job = &job; }

  Job* m_job = nullptr;
};

}  // namespace detail
}  // namespace quellin
