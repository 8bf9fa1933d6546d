#include "engine/tasks/bounded_wait.h"

#include <optional>

namespace quellin {
namespace {

// As for a delay: sixty frames of 1/60 s make a second.
constexpr double kTolerance = 1e-6;

Wait BoundedBy(double (*now)(), Seconds longest, std::function<bool()> condition, CancelToken token) {
  // The condition is first asked as the wait begins, which is when its time starts.
  return Until(
      [now, longest = longest.value, condition = std::move(condition), end = std::optional<double>()]() mutable {
        if (!end) end = now() + longest - kTolerance;
        return condition() || now() >= *end;
      },
      std::move(token));
}

}  // namespace

Wait UntilOrAfter(Seconds longest, std::function<bool()> condition, CancelToken token) {
  return BoundedBy(&Time::Now, longest, std::move(condition), std::move(token));
}

Wait RealUntilOrAfter(Seconds longest, std::function<bool()> condition, CancelToken token) {
  return BoundedBy(&Time::RealNow, longest, std::move(condition), std::move(token));
}

}  // namespace quellin
