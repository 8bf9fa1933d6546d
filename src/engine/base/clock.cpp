#include "engine/base/clock.h"

#include <algorithm>
#include <cmath>

#include "engine/base/date_time.h"

namespace quellin::Time {
namespace {

constexpr double kLongestFrame = 1.0 / 3;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct Clocks {
  double now = 0, realNow = 0;
  float delta = 0, realDelta = 0, scale = 1;
  int64_t frame = 0;
  int64_t virtualUtcTicks = 0;
  bool inFixedStep = false;
} g_clocks;

}  // namespace

double Now() { return g_clocks.now; }
float Delta() { return g_clocks.inFixedStep ? kFixedDelta : g_clocks.delta; }
float Scale() { return g_clocks.scale; }
void SetScale(float scale) { g_clocks.scale = std::max(scale, 0.f); }
double RealNow() { return g_clocks.realNow; }
float RealDelta() { return g_clocks.realDelta; }
int64_t Frame() { return g_clocks.frame; }
bool IsVirtual() { return g_clocks.virtualUtcTicks != 0; }
DateTime UtcNow() { return DateTime::FromTicks(UtcTicks(), DateTimeKind::Utc); }

int64_t UtcTicks() {
  if (IsVirtual()) return g_clocks.virtualUtcTicks + std::llround(g_clocks.realNow * kTicksPerSecond);
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  return kUnixEpochTicks + duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Reset(int64_t virtualUtcTicks) { g_clocks = {.virtualUtcTicks = virtualUtcTicks}; }

void BeginFrame(double realDelta) {
  const double delta = std::min(realDelta, kLongestFrame) * g_clocks.scale;
  ++g_clocks.frame;
  g_clocks.realNow += realDelta;
  g_clocks.realDelta = static_cast<float>(realDelta);
  g_clocks.now += delta;
  g_clocks.delta = static_cast<float>(delta);
}

void SetInFixedStep(bool inside) { g_clocks.inFixedStep = inside; }

}  // namespace quellin::Time
