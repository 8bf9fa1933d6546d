#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>

namespace quellin {

using namespace std::chrono_literals;

// A length of time as a parameter: takes `0.3s`, `200ms`, or a floating-point number of seconds.
struct Seconds {
  constexpr Seconds() = default;
  template <std::floating_point T>
  constexpr Seconds(T seconds) : value(seconds) {}
  template <class Rep, class Period>
  constexpr Seconds(std::chrono::duration<Rep, Period> duration)
      : value(std::chrono::duration<double>(duration).count()) {}

  double value = 0;
};

// The engine's clocks, in seconds. They move once a frame, and in tests they are virtual.
namespace Time {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr float kFixedDelta = 0.02f;

// Scaled time, which stands still at scale 0.
double Now();
// The scaled length of this frame, or of the fixed step while one runs. A stall counts as a third of a second.
float Delta();
float Scale();
void SetScale(float scale);

// Time since the engine started, whatever the scale.
double RealNow();
float RealDelta();

int64_t Frame();

// Whether `DateTime::UtcNow` follows `RealNow` instead of the device.
bool IsVirtual();

// For the engine: restarts the clocks. UTC follows `RealNow` from `virtualUtcTicks` on, or the device when that is 0.
void Reset(int64_t virtualUtcTicks);
void BeginFrame(double realDelta);
void SetInFixedStep(bool inside);

}  // namespace Time
}  // namespace quellin
