#pragma once

#include <exception>
#include <functional>

#include "engine/base/clock.h"
#include "engine/tasks/cancel.h"
#include "engine/tasks/job.h"

namespace quellin {

// Something for a routine or task to `co_await`. A wait whose token is cancelled throws `Cancelled`.
struct [[nodiscard]] Wait {
  class Awaiter;

  Awaiter operator co_await() const&;
  Awaiter operator co_await() &&;

  WaitPhase phase = WaitPhase::Update;
  int frames = 0;
  double seconds = 0;
  bool realTime = false;
  std::function<bool()> condition;
  CancelToken token;
};

Wait NextFrame(CancelToken token = {});
// No wait for a count of 0.
Wait Frames(int count, CancelToken token = {});
Wait FixedStep(CancelToken token = {});
// After the late updates.
Wait LateInFrame(CancelToken token = {});
// After drawing.
Wait EndOfFrame(CancelToken token = {});

// Scaled and real time. Both wait for at least one frame.
Wait Delay(Seconds time, CancelToken token = {});
Wait RealDelay(Seconds time, CancelToken token = {});

// The condition is tested at once, then once a frame.
Wait Until(std::function<bool()> condition, CancelToken token = {});
Wait While(std::function<bool()> condition, CancelToken token = {});

class Wait::Awaiter final : public detail::Waiter {
 public:
  explicit Awaiter(Wait wait) : m_wait(std::move(wait)) {}
  void await_resume();

 private:
  bool Begin() override;
  bool IsOver() override;
  double Now() const;

  Wait m_wait;
  int64_t m_dueFrame = 0;
  double m_dueTime = 0;
  std::exception_ptr m_error;
};

}  // namespace quellin
