#include "engine/base/random.h"

#include <map>

#include <gmock/gmock.h>

namespace quellin {
namespace {

// Every client must draw the same from a seed, so the sequence is part of the protocol.
TEST(Random, ASeedFixesTheSequence) {
  Random random(0);
  EXPECT_EQ(random.Bits(), 0x99EC5F36CB75F2B4u);
  EXPECT_EQ(random.Bits(), 0xBF6E1F784956452Au);
}

TEST(Random, RangesLeaveOutTheirEnd) {
  Random random(1);
  std::set<int> up, down;
  for (int i = 0; i < 200; ++i) {
    up.insert(random.Range(-1, 2));
    down.insert(random.Range(2, -1));
    EXPECT_LT(random.Range(16'777'216.f, 16'777'218.f), 16'777'218.f);
  }
  EXPECT_THAT(up, testing::ElementsAre(-1, 0, 1));
  EXPECT_THAT(down, testing::ElementsAre(0, 1, 2));
  EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(Random, ShufflesEvenly) {
  Random random(2);
  std::map<std::string, int> counts;
  for (int i = 0; i < 6000; ++i) {
    std::string cards = "abc";
    random.Shuffle(cards);
    ++counts[cards];
  }
  EXPECT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 90) << order;
}

}  // namespace
}  // namespace quellin
