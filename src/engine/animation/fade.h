#pragma once

#include <functional>

#include "engine/base/clock.h"
#include "engine/base/ref.h"
#include "engine/tasks/wait.h"

namespace quellin {

class CanvasGroup;
class Graphic;

// A change that the awaiting routine plays itself and that stops with it, where a tween would play on. `step` gets the
// share of `duration` gone: 0 in the frame that the wait is made, more in each frame after, and exactly 1 in the frame
// that the duration is over, which ends the wait. With no duration it gets only 1, and the wait ends at once.
Wait Stepped(Seconds duration, std::function<void(float)> step);
// The same by real time, whatever the time scale.
Wait RealStepped(Seconds duration, std::function<void(float)> step);
// As `Stepped`, for a change that adds each frame's time before it shows it: `step` already gets this frame's share
// in the frame that the wait is made, and 1 in the frame that the duration is over; the wait ends a frame later. With
// no duration it gets only 1, and the wait ends at once.
Wait SteppedAhead(Seconds duration, std::function<void(float)> step);

// As `Stepped`, for a change that ends on a condition of its own instead of at a time: `step` gets the scaled seconds
// gone, 0 in the frame that the wait is made and more in each frame after, and answers whether to go on. The wait ends
// in the frame that it answers no.
Wait SteppedWhile(std::function<bool(float)> step);

// The group's alpha from `from` to `to` in a straight line. The wait ends early when the group is gone.
Wait FadeAlpha(Ref<CanvasGroup> group, float from, float to, Seconds duration);
Wait RealFadeAlpha(Ref<CanvasGroup> group, float from, float to, Seconds duration);
// The fade as `SteppedAhead` steps.
Wait FadeAlphaAhead(Ref<CanvasGroup> group, float from, float to, Seconds duration);
// The group's alpha from where it stands to `to`, changing by `perSecond` a second, so that a fade that turns back
// midway takes only the time back. The wait ends early when the group is gone.
Wait FadeAlphaTo(Ref<CanvasGroup> group, float to, float perSecond);
// The same for one graphic's own alpha.
Wait FadeAlphaTo(Ref<Graphic> graphic, float to, float perSecond);

}  // namespace quellin
