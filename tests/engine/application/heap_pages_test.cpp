#include "engine/application/heap_pages.h"

#include <optional>

#include <gtest/gtest.h>

namespace quellin {
namespace {

// Frames at a steady rate, each told the same loads and compiler.
struct Frames {
  double rate = 64;
  int handedBack = 0;
  HeapPages pages{[this] { ++handedBack; }};
  int shown = 0;

  // How many frames it took for the pages to go back, if they did within `most`.
  std::optional<int> UntilHandedBack(size_t loaded, bool compiling, int most = 300) {
    const int before = handedBack;
    for (int frame = 0; frame < most; ++frame) {
      pages.FrameShown(loaded, compiling, shown++ / rate);
      if (handedBack > before) return frame;
    }
    return std::nullopt;
  }
};

// A second of the clock after the last change, whatever the frame rate: a busy machine's slower frames once held the
// title's free pages for sixty of them.
TEST(HeapPagesTest, GoBackASecondAfterTheLastLoadOrCompilerChangeAtAnyFrameRate) {
  for (const double rate : {64.0, 32.0, 16.0}) {  // whose frames add up exactly
    SCOPED_TRACE(rate);
    Frames frames{.rate = rate};
    EXPECT_EQ(frames.UntilHandedBack(0, false), std::nullopt) << "nothing loaded, nothing to give";
    EXPECT_EQ(frames.UntilHandedBack(5, true), int(rate));
    EXPECT_EQ(frames.UntilHandedBack(5, true), std::nullopt) << "once for each change";
    EXPECT_EQ(frames.UntilHandedBack(5, false), int(rate)) << "the compiler let go";
    EXPECT_EQ(frames.handedBack, 2);
  }
}

TEST(HeapPagesTest, EachLoadWithinTheSecondPutsThemOff) {
  Frames frames;
  for (size_t loaded = 1; loaded <= 10; ++loaded) EXPECT_EQ(frames.UntilHandedBack(loaded, false, 32), std::nullopt);
  EXPECT_EQ(frames.UntilHandedBack(10, false), 32);  // the last load 32 frames before
}

}  // namespace
}  // namespace quellin
