/*
 * Turns a share of time into a share of a change. Evaluate settles both ends itself and sends what
 * lies between to an ease-in curve, either directly or mirrored by Out or InOut. The curves are
 * thus only given shares within 0 to 1 and need not meet 0 exactly.
 */
#include "engine/animation/ease.h"

#include <cmath>
#include <numbers>

namespace quellin {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;

// Each family is given by its ease-in, from which the other two are mirrored.
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Quint(float t) { return t * t * t * t * t; }
// At 0 this would be 2^-10, about 0.001, which is why Evaluate answers for the start itself.
float Expo(float t) { return std::exp2(10 * (t - 1)); }
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }
float Elastic(float t, float period) { return Expo(t) * std::cos((t - 1) * 2 * kPi / period); }
// Below zero until t passes overshoot / (overshoot + 1), about 0.63 for kOvershoot.
float Back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

// Four parabolas, picked by the time left. At a t of 0.5, fallen is 1.375, which lies in the
// second arc: 0.25 - 0.125 * 0.125 = 0.234.
float Bounce(float t) {
  const float fallen = (1 - t) * 2.75f;
  const auto arc = [&](float centre, float height) { return height - (fallen - centre) * (fallen - centre); };
  if (fallen < 1) return arc(0, 1);
  if (fallen < 2) return arc(1.5f, 0.25f);
  return fallen < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

float Out(auto in, float t) { return 1 - in(1 - t); }
// With Quad, 0.25 gives 0.5 * 0.5 / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
float InOut(auto in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // clang-format off
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return Sine(t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return Out(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InQuart: return Quart(t);
    case Ease::OutQuart: return Out(Quart, t);
    case Ease::InOutQuart: return InOut(Quart, t);
    case Ease::InQuint: return Quint(t);
    case Ease::OutQuint: return Out(Quint, t);
    case Ease::InOutQuint: return InOut(Quint, t);
    case Ease::InExpo: return Expo(t);
    case Ease::OutExpo: return Out(Expo, t);
    case Ease::InOutExpo: return InOut(Expo, t);
    case Ease::InCirc: return Circ(t);
    case Ease::OutCirc: return Out(Circ, t);
    case Ease::InOutCirc: return InOut(Circ, t);
    case Ease::InElastic: return Elastic(t, 0.3f);
    // Out calls its curve with t alone, so a curve with a second parameter is mirrored by hand, or
    // wrapped in a lambda for InOut.
    case Ease::OutElastic: return 1 - Elastic(1 - t, 0.3f);
    case Ease::InOutElastic: return InOut([](float half) { return Elastic(half, 0.45f); }, t);
    case Ease::InBack: return Back(t, kOvershoot);
    case Ease::OutBack: return 1 - Back(1 - t, kOvershoot);
    case Ease::InOutBack: return InOut([](float half) { return Back(half, kOvershoot * 1.525f); }, t);
    case Ease::InBounce: return Bounce(t);
    case Ease::OutBounce: return Out(Bounce, t);
    case Ease::InOutBounce: return InOut(Bounce, t);
    // The 1 at the end has already been returned above.
    case Ease::Step: return 0;
  }
  // clang-format on
  return t;
}

}  // namespace quellin
