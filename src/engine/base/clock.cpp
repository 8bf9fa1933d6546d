/*
 * Holds the engine's time in one struct that BeginFrame advances and the getters read, so Now and
 * RealNow stand still between two frames. Reset starts everything over and decides whether
 * DateTime::UtcNow reads the device or these clocks. The virtual UTC is kept apart in an atomic
 * because other threads may ask for it.
 */
#include "engine/base/clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/date_time.h"

namespace quellin::Time {
namespace {

constexpr double kLongestFrame = 1.0 / 3;
constexpr int64_t kTicksPerSecond = 10'000'000;

struct Clocks {
  double now = 0, realNow = 0;
  float delta = 0, realDelta = 0, scale = 1;
  int64_t frame = 0;
  int64_t virtualUtcTicks = 0;
  bool inFixedStep = false;
} g_clocks;

std::atomic<int64_t> g_utcTicks;  // read on any thread

DateTime VirtualUtcNow() { return DateTime::FromTicks(g_utcTicks, TimeKind::Utc); }

}  // namespace

double Now() { return g_clocks.now; }
float Delta() { return g_clocks.inFixedStep ? kFixedDelta : g_clocks.delta; }
float Scale() { return g_clocks.scale; }
void SetScale(float scale) { g_clocks.scale = std::max(scale, 0.f); }
double RealNow() { return g_clocks.realNow; }
float RealDelta() { return g_clocks.realDelta; }
int64_t Frame() { return g_clocks.frame; }
bool IsVirtual() { return g_clocks.virtualUtcTicks != 0; }

void Reset(int64_t virtualUtcTicks) {
  g_clocks = {.virtualUtcTicks = virtualUtcTicks};
  g_utcTicks = virtualUtcTicks;
  // Installed last, when g_utcTicks already holds the starting time, so a newly installed clock
  // does not read an older one.
  DateTime::SetClock(IsVirtual() ? &VirtualUtcNow : nullptr);
}

void BeginFrame(double realDelta) {
  // The cap comes before the scale: a stall of 2 s at scale 3 moves Now by 1 s, and RealNow by the
  // full 2 s.
  const double delta = std::min(realDelta, kLongestFrame) * g_clocks.scale;
  ++g_clocks.frame;
  g_clocks.realNow += realDelta;
  g_clocks.realDelta = static_cast<float>(realDelta);
  g_utcTicks = g_clocks.virtualUtcTicks + std::llround(g_clocks.realNow * kTicksPerSecond);
  g_clocks.now += delta;
  g_clocks.delta = static_cast<float>(delta);
}

void SetInFixedStep(bool inside) { g_clocks.inFixedStep = inside; }

}  // namespace quellin::Time
