#include "engine/animation/fade.h"

#include <cmath>

#include "engine/base/math.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"

namespace quellin {
namespace {

// As for a delay: sixty frames of 1/60 s make a second.
constexpr double kTolerance = 1e-6;

// `step` answers whether to go on.
Wait SteppedBy(double (*now)(), Seconds duration, std::function<bool(float)> step) {
  return Until([now, start = now(), duration = duration.value, step = std::move(step)] {
    const double gone = now() - start;
    const float done = gone >= duration - kTolerance ? 1.f : static_cast<float>(gone / duration);
    return !step(done) || done >= 1;
  });
}

// As a loop that adds each frame's time before it steps and asks whether it is over only after the frame's wait: the
// frame that the wait is made in counts its own time, and the wait ends in the frame after the one whose step got 1.
Wait SteppedAheadBy(double (*now)(), float (*delta)(), Seconds duration, std::function<bool(float)> step) {
  return Until(
      [now, start = now() - delta(), duration = duration.value, step = std::move(step), over = false]() mutable {
        if (over) return true;
        const double gone = now() - start;
        const float done = gone >= duration - kTolerance ? 1.f : static_cast<float>(gone / duration);
        over = !step(done) || done >= 1;
        return over && duration <= 0;
      });
}

std::function<bool(float)> Always(std::function<void(float)> step) {
  return [step = std::move(step)](float done) {
    step(done);
    return true;
  };
}

// For a canvas group or a graphic.
template <class Faded>
std::function<bool(float)> Fading(Ref<Faded> faded, float from, float to) {
  return [faded, from, to](float done) {
    if (faded) faded->SetAlpha(Lerp(from, to, done));
    return static_cast<bool>(faded);
  };
}

template <class Faded>
Wait FadingTo(Ref<Faded> faded, float to, float perSecond) {
  const float from = faded ? faded->Alpha() : to;
  return SteppedBy(&Time::Now, Seconds(std::abs(to - from) / perSecond), Fading(std::move(faded), from, to));
}

}  // namespace

Wait Stepped(Seconds duration, std::function<void(float)> step) {
  return SteppedBy(&Time::Now, duration, Always(std::move(step)));
}

Wait RealStepped(Seconds duration, std::function<void(float)> step) {
  return SteppedBy(&Time::RealNow, duration, Always(std::move(step)));
}

Wait SteppedAhead(Seconds duration, std::function<void(float)> step) {
  return SteppedAheadBy(&Time::Now, &Time::Delta, duration, Always(std::move(step)));
}

Wait SteppedWhile(std::function<bool(float)> step) {
  return Until(
      [start = Time::Now(), step = std::move(step)] { return !step(static_cast<float>(Time::Now() - start)); });
}

Wait FadeAlpha(Ref<CanvasGroup> group, float from, float to, Seconds duration) {
  return SteppedBy(&Time::Now, duration, Fading(group, from, to));
}

Wait FadeAlphaAhead(Ref<CanvasGroup> group, float from, float to, Seconds duration) {
  return SteppedAheadBy(&Time::Now, &Time::Delta, duration, Fading(group, from, to));
}

Wait RealFadeAlpha(Ref<CanvasGroup> group, float from, float to, Seconds duration) {
  return SteppedBy(&Time::RealNow, duration, Fading(group, from, to));
}

Wait FadeAlphaTo(Ref<CanvasGroup> group, float to, float perSecond) {
  return FadingTo(std::move(group), to, perSecond);
}

Wait FadeAlphaTo(Ref<Graphic> graphic, float to, float perSecond) {
  return FadingTo(std::move(graphic), to, perSecond);
}

}  // namespace quellin
