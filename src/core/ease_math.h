#pragma once

#include "engine/base/math.h"

// From `start` to `end` as `value` goes from 0 to 1. Nothing is clamped.
namespace quellin::EaseMath {

float Lerp(float start, float end, float value);
float easeInOutCubic(float start, float end, float value);
Vec3 easeInOutCubic(Vec3 start, Vec3 end, float value);
float easeInOutQuint(float start, float end, float value);
// Ends a thousandth short.
float easeOutExpo(float start, float end, float value);
Vec3 easeOutExpo(Vec3 start, Vec3 end, float value);

// From `min` up to but not including `max`, in the same sequence in every run.
int Range(int min, int max);

}  // namespace quellin::EaseMath
