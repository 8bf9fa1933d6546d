#include "bench/figures.h"

#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// As a scene's frame, timed again in a run of its own: one frame in twenty held up, which the 99th percentile shows and
// the middle leaves out.
TEST(Figures, AFramesOwnWorkComesFromARunOfItsOwn) {
  if (IsTimingOwnWork()) {
    int frame = 0;
    return TellOwnWork([&] { Burn(++frame % 20 == 0 ? 10 : 2); });
  }
  const OwnWork work = OwnWorkOfADrawnFrame("Figures.AFramesOwnWorkComesFromARunOfItsOwn");
  EXPECT_GE(work.percentile99, 10);
  EXPECT_GE(work.median, 2);
  EXPECT_LT(work.median, 5);
  EXPECT_THROW(OwnWorkOfADrawnFrame("Figures.NoSuchTest"), std::runtime_error);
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

// As starts of a program against its yardstick's: once the yardstick alone was quick, once both were held up.
TEST(Figures, TheMiddleRatioPairsEachTurnsTwoSides) {
  const std::vector<double> figures{2, 2, 6, 2, 2}, baselines{1, 0.5, 3, 1, 1};
  std::string order;
  size_t figure = 0, baseline = 0;
  const double ratio = MiddleRatio(
      5,
      [&] {
        order += 'f';
        return figures.at(figure++);
      },
      [&] {
        order += 'b';
        return baselines.at(baseline++);
      });
  EXPECT_EQ(ratio, 2);
  EXPECT_EQ(order, "fbbffbbffb");
}

}  // namespace
}  // namespace quellin
