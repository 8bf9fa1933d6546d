#include "tables/holdem/canvas/highlight_showdown.h"

#include <gmock/gmock.h>

namespace quellin {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(HighlightShowdown, ChancesAreSpreadToSumToOneWithTheTiesGivenToEveryHand) {
  EXPECT_THAT(HighlightShowdown::ReCalculateRatioDict(std::vector<double>{0.6, 0.3}),
              ElementsAre(DoubleNear(0.7 / 1.1, 1e-12), DoubleNear(0.4 / 1.1, 1e-12)));
  EXPECT_THAT(HighlightShowdown::ReCalculateRatioDict(std::vector<double>{0.3}), ElementsAre(DoubleNear(1, 1e-12)));
  EXPECT_THAT(HighlightShowdown::ReCalculateRatioDict(std::vector<double>{0, 0}), ElementsAre(0.5, 0.5))
      << "nothing known";
  EXPECT_THAT(HighlightShowdown::ReCalculateRatioDict(std::vector<double>{-1, -1, -1}),
              ElementsAre(DoubleNear(1.0 / 3, 1e-12), DoubleNear(1.0 / 3, 1e-12), DoubleNear(1.0 / 3, 1e-12)))
      << "none worked out";
  EXPECT_THAT(HighlightShowdown::ReCalculateRatioDict(std::vector<double>{}), IsEmpty());
  EXPECT_THAT(HighlightShowdown::ReCalculateRatioDict(std::map<int, double>{{6, 0.6}, {2, 0.3}}),
              ElementsAre(Pair(2, DoubleNear(0.4 / 1.1, 1e-12)), Pair(6, DoubleNear(0.7 / 1.1, 1e-12))));
}

}  // namespace
}  // namespace quellin
