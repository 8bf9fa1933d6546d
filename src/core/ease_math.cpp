/*
 * Blends two values along a curve: each easing function bends `value` first and then scales the
 * distance from start to end by it. Range stands apart and draws whole numbers from a shared
 * generator.
 */
#include "core/ease_math.h"

#include <cmath>

#include "core/seeded_random.h"
#include "engine/scene/engine.h"

namespace quellin::EaseMath {
namespace {

struct Generator {
  // The fixed seed makes the sequence the same in every run.
  CongruentialRandom random{10001};
};

// `power` is odd.
float InOut(float value, float power) {
  const float doubled = 2 * value;
  // Two mirrored halves that meet at 0.5. With power 3, 0.25 gives 0.5³ / 2 = 0.0625 and 0.75
  // gives (-0.5)³ / 2 + 1 = 0.9375.
  return doubled < 1 ? std::pow(doubled, power) / 2 : std::pow(doubled - 2, power) / 2 + 1;
}

float OutExpo(float value) { return 1 - std::exp2(-10 * value); }

}  // namespace

float Lerp(float start, float end, float value) { return (1 - value) * start + value * end; }
float easeInOutCubic(float start, float end, float value) { return start + (end - start) * InOut(value, 3); }
Vec3 easeInOutCubic(Vec3 start, Vec3 end, float value) { return start + (end - start) * InOut(value, 3); }
float easeInOutQuint(float start, float end, float value) { return start + (end - start) * InOut(value, 5); }
float easeOutExpo(float start, float end, float value) { return start + (end - start) * OutExpo(value); }
Vec3 easeOutExpo(Vec3 start, Vec3 end, float value) { return start + (end - start) * OutExpo(value); }

int Range(int min, int max) { return Service<Generator>().random.NextInRange(min, max); }

}  // namespace quellin::EaseMath
