/*
 * Starts, suspends, resumes and ends coroutine jobs. A waiting job has a Waiter in its frame,
 * linked into the queue of a frame phase or into another job's waiters; ResumeDue works through a
 * phase's queue, and End wakes those who waited for the job. While a job runs, it holds a
 * reference to itself and is linked into the running list. Stopping destroys the frame, which must
 * not happen while its code executes, so m_inStep marks that time and Stop then only leaves a
 * request.
 */
#include "engine/tasks/job.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/tasks/routine.h"

namespace quellin::detail {
namespace {

struct Schedule {
  std::array<Link, 4> queues;  // by phase, each sorted by the order of its waiters' jobs
  Link running;
  uint64_t started = 0;
};

Schedule& TheSchedule() {
  static auto& schedule = *new Schedule;  // never destroyed: statics may hold tasks
  return schedule;
}

}  // namespace

void Link::Unlink() {
  previous->next = next;
  next->previous = previous;
  previous = next = this;
}

void Link::InsertAfter(Link& other) {
  previous = &other;
  next = other.next;
  previous->next = next->previous = this;
}

// Searches from the back for the last waiter whose job does not come later in the order, and goes
// behind it. With 2, 5 and 9 queued, another 5 lands between 5 and 9.
void Waiter::QueueFor(WaitPhase phase) {
  Link& queue = TheSchedule().queues[static_cast<size_t>(phase)];
  Link* before = queue.previous;
  while (before != &queue && static_cast<Waiter*>(before)->m_job->m_order > m_job->m_order) before = before->previous;
  InsertAfter(*before);
}

bool Waiter::Suspend(Job& job) {
  m_job = &job;
  // Begin may itself stop the job, so MustStop is asked again below. Until then m_inStep holds off
  // a Stop that would destroy this waiter.
  const bool waits = job.MustStop() || Begin();
  if (job.MustStop()) {
    job.End(Job::State::Stopped);  // destroys this waiter
    return true;
  }
  job.m_inStep = !waits;
  return waits;
}

void Waiter::Resume() {
  if (m_job->MustStop()) return m_job->End(Job::State::Stopped);
  m_job->m_inStep = true;
  m_job->m_frame.resume();
}

Job::~Job() {
  LogFailure();
  ReleaseFrame();
}

void Job::Pin(RoutineHost& host) {
  m_pinned = &host;
  ++host.m_pins;
}

void Job::Enlist() {
  m_state = State::Running;
  m_self = shared_from_this();
  m_order = ++TheSchedule().started;
  m_inStep = static_cast<bool>(m_frame);
  InsertAfter(*TheSchedule().running.previous);
}

void Job::StartTask() { Enlist(); }

void Job::StartRoutine(RoutineHost* host, const Job* parent) {
  if (m_state != State::Unstarted) return;
  if (host && !host->CanRunRoutines()) {
    Log::Warning("A routine of {} was not started: its object is inactive", TypeName(typeid(*host)));
    return End(State::Stopped);
  }
  if (MustStop()) return End(State::Stopped);
  Enlist();
  m_detached = true;
  if (parent) m_order = parent->m_order;
  if (host) {
    m_host = host;
    ++host->m_pins;
    if (!host->m_routines) host->m_routines = std::make_unique<std::vector<std::shared_ptr<Job>>>();
    std::erase_if(*host->m_routines, [](const auto& routine) { return routine->IsDone(); });
    host->m_routines->push_back(m_self);
  }
  m_frame.resume();
}

void Job::Finish() { End(m_error ? State::Failed : State::Succeeded); }

void Job::Stop() {
  if (m_state != State::Running) return;
  m_stopWanted = true;
  if (!m_inStep) End(State::Stopped);
}

void Job::End(State state) {
  // Dropping m_self may release the last other reference, so this one keeps the job alive to the
  // end of the function.
  const auto self = shared_from_this();
  m_self.reset();
  m_state = state;
  Unlink();
  if (m_detached) LogFailure();
  ReleaseFrame();
  while (!m_waiters.IsAlone()) {
    auto& waiter = static_cast<Waiter&>(*m_waiters.next);
    waiter.Unlink();
    // A stop comes in the middle of something else, such as a deactivation, which must not be re-entered.
    if (state == State::Stopped) {
      waiter.QueueFor(WaitPhase::Update);
    } else {
      waiter.Resume();
    }
  }
}

void Job::ReleaseFrame() {
  if (m_frame) std::exchange(m_frame, nullptr).destroy();
  if (m_pinned) --std::exchange(m_pinned, nullptr)->m_pins;
  if (m_host) --std::exchange(m_host, nullptr)->m_pins;
}

void Job::ThrowUnlessSucceeded() {
  if (!IsDone()) throw std::logic_error("the task has not finished");
  if (m_state == State::Stopped) throw Cancelled();
  if (!m_error) return;
  m_errorSeen = true;
  std::rethrow_exception(m_error);
}

void Job::Detach() {
  m_detached = true;
  if (IsDone()) LogFailure();
}

void Job::LogFailure() {
  // ThrowUnlessSucceeded sets the flag too, so a failure that was rethrown to someone is not
  // logged as well.
  if (!m_error || std::exchange(m_errorSeen, true)) return;
  const std::string where = m_class ? "A coroutine of " + TypeName(*m_class) : "A coroutine";
  Guarded(where, [this] { std::rethrow_exception(m_error); });
}

void Job::ResumeDue(WaitPhase phase) {
  Link& queue = TheSchedule().queues[static_cast<size_t>(phase)];
  // Waits that begin during this pass belong to the next one.
  Link due;
  // Puts due into the ring and then takes the queue's head out: queue, A, B becomes due, A, B, and
  // the queue is left empty.
  due.InsertAfter(queue);
  queue.Unlink();
  while (!due.IsAlone()) {
    auto& waiter = static_cast<Waiter&>(*due.next);
    waiter.Unlink();
    Job& job = *waiter.m_job;
    job.m_inStep = true;  // a condition may stop its own job
    if (job.MustStop() || waiter.IsOver()) {
      waiter.Resume();
    } else {
      job.m_inStep = false;
      // If the condition stopped its job but gave false, the job is queued once more and ends at
      // the next pass.
      waiter.QueueFor(phase);
    }
  }
}

void Job::StopAll() {
  // End does not look at m_inStep, so no job may be in a step here. Taking the first one each time
  // copes with jobs that end while another's frame is destroyed.
  Link& running = TheSchedule().running;
  while (!running.IsAlone()) static_cast<Job*>(running.next)->End(State::Stopped);
}

}  // namespace quellin::detail
