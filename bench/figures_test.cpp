#include "bench/figures.h"

#include <ctime>
#include <thread>

#include <gtest/gtest.h>

namespace quellin {
namespace {

// Spends `milliseconds` of processor time on the thread that calls it.
void Burn(double milliseconds) {
  const auto spent = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
  };
  for (const double start = spent(); spent() - start < milliseconds;) {
  }
}

// As a software driver draws on threads of its own while the thread that sent the frame waits for it.
TEST(Figures, WorkOnAnotherThreadCountsInTheProcessAndOnTheWallButNotForTheCaller) {
  const Percentiles times = Percentiles99(10, [] { std::thread([] { Burn(20); }).join(); });
  EXPECT_GE(times.process, 20);
  EXPECT_GE(times.wall, 20);
  EXPECT_LT(times.thread, 5);
  EXPECT_LT(Percentile99(10, [] { std::thread([] { Burn(20); }).join(); }), 5);
}

TEST(Figures, WorkOnTheCallingThreadCountsInEach) {
  const Percentiles times = Percentiles99(10, [] { Burn(20); });
  EXPECT_GE(times.thread, 20);
  EXPECT_GE(times.process, 20);
  EXPECT_GE(times.wall, 20);
}

// As one frame among several that the rest of the machine held up.
TEST(Figures, TheMiddleLeavesOutACallThatWasHeldUp) {
  int call = 0;
  const auto work = [&] { Burn(call++ == 2 ? 30 : 2); };
  EXPECT_LT(Medians(5, work).thread, 10);
  call = 0;
  EXPECT_GE(Percentiles99(5, work).thread, 30);
  EXPECT_EQ(Middle({9, 1, 5, 7, 3}), 5);
}

}  // namespace
}  // namespace quellin
