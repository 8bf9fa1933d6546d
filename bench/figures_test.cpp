#include "bench/figures.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/processor_time.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "platform/device_info.h"

namespace quellin {
namespace {

// Spends `milliseconds` of processor time on the thread that calls it.
void Burn(double milliseconds) {
  const auto spent = [] { return ThreadNanoseconds() * 1e-6; };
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

// As a frame timed in five runs, the first of which the rest of the machine held up from start to end: the first run
// to make the mark is the slow one, and it counts for a fifth.
TEST(Figures, ARunThatWasHeldUpThroughoutCountsForItsShareOfSeveral) {
  constexpr const char* kMark = "FIGURES_HELD_UP_MARK";
  if (IsTimingOwnWork()) {
    const int mark = open(std::getenv(kMark), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (mark >= 0) close(mark);
    return TellOwnWork([&] { Burn(mark >= 0 ? 10 : 2); });
  }
  const TemporaryFolder folder;
  const std::filesystem::path mark = folder.Path() / "held-up";
  setenv(kMark, mark.c_str(), 1);
  const OwnWork work = OwnWorkOfADrawnFrame("Figures.ARunThatWasHeldUpThroughoutCountsForItsShareOfSeveral", 5);
  unsetenv(kMark);
  EXPECT_TRUE(std::filesystem::remove(mark));
  // (10 + 4 * 2) / 5
  EXPECT_GE(work.percentile99, 3.5);
  EXPECT_LT(work.percentile99, 5);
  EXPECT_GE(work.median, 3.5);
  EXPECT_LT(work.median, 5);
}

// Resident memory, in MiB.
int64_t Resident() { return DeviceInfo::ResidentMemory() >> 20; }

// As the floor's frames: a batch sent at a new size and many draws, each with its own uniforms. Whatever the driver
// that draws nothing held of them would be new pages for the frames after to fault in, which a driver that draws
// never touches, and the run fails once it holds more than a tenth of what they sent.
TEST(Figures, TheDriverThatDrawsNothingHoldsNothingOfTheFramesItTook) {
  if (IsTimingOwnWork()) {
    Screen::EnsureContext();
    RenderTexture target(Vec2i(64));
    const RenderTexture::Scope scope(target);
    gpu::Shader shader("frames",
                       "layout(location = 0) in vec4 a_position; uniform vec4 u_offset;"
                       "void main() { gl_Position = a_position + u_offset; }",
                       "out vec4 o_color; void main() { o_color = vec4(1.0); }");
    gpu::Geometry geometry(sizeof(Vec4), {{4, 0}});
    std::vector<Vec4> vertices;
    std::vector<uint32_t> indices;
    int frame = 0;
    const int64_t before = Resident();
    TellOwnWork([&] {
      ++frame;
      vertices.assign(20'000 + frame % 10 * 64, Vec4(0));
      indices.assign(vertices.size(), 0);
      geometry.Upload(std::as_bytes(std::span(vertices)), indices, true);
      shader.Use();
      for (int draw = 0; draw < 400; ++draw) {
        shader.Set("u_offset", Vec4(float(draw), float(frame), 0, 0));
        geometry.Draw(0, 3);
      }
    });
    // 300 frames of 400 KB of batches each.
    EXPECT_LT(Resident() - before, 12);
    return;
  }
  EXPECT_NO_THROW(OwnWorkOfADrawnFrame("Figures.TheDriverThatDrawsNothingHoldsNothingOfTheFramesItTook"));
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

// As a figure against its baseline on a machine that grows three times as busy as the baseline is first timed: every
// turn after the first finds both sides on the busy machine.
TEST(Figures, ACostRatioTimesItsTwoSidesInTurns) {
  double busy = 1;
  const double ratio = CostRatio([&] { Burn(0.2 * busy); },
                                 [&] {
                                   busy = 3;
                                   Burn(0.1 * busy);
                                 });
  EXPECT_NEAR(ratio, 2, 0.3);
}

}  // namespace
}  // namespace quellin
