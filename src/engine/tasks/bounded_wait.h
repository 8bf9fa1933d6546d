#pragma once

#include <functional>

#include "engine/base/clock.h"
#include "engine/tasks/wait.h"

namespace quellin {

// As `Until`, but over once `longest` has passed since the wait began, in scaled or in real time, whatever the
// condition says.
Wait UntilOrAfter(Seconds longest, std::function<bool()> condition, CancelToken token = {});
Wait RealUntilOrAfter(Seconds longest, std::function<bool()> condition, CancelToken token = {});

}  // namespace quellin
