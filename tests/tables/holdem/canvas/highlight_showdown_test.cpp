/*
 * Checks how chances of winning are shared out between all-in hands, and how the overlay writes
 * them into one row per hand. The first test calls the arithmetic directly and needs no scene. The
 * fixture builds the overlay from its template and starts it with Init. The second test drives
 * that one overlay through ratios, a board, places and closing, so its later checks build on what
 * the earlier steps left in the rows.
 */
#include "tables/holdem/canvas/highlight_showdown.h"

#include <gmock/gmock.h>

#include "data/lang.h"
#include "engine/assets/template.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(HighlightShowdown, ChancesAreSpreadToSumToOneWithTheTiesGivenToEveryHand) {
  // What the chances lack to reach one is the tie, here 1 - 0.9 = 0.1. Added to each hand it gives
  // 0.7 and 0.4, which are then divided by their new sum of 1.1.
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

// Three hands all in, two of which tie on the river.
class HighlightShowdownOverlayTest : public UiTest {
 protected:
  HighlightShowdownOverlayTest() {
    overlay =
        Instantiate(LoadTemplate("tables/holdem/canvas/highlight_showdown"), Instantiate(LoadTemplate("kit/canvas")))
            ->GetComponent<HighlightShowdown>();
    users.resize(9);
    for (const auto& [seat, name] : {std::pair{1, "Mirela"}, {4, "Tomas"}, {7, "Ines"}}) {
      users[seat].emplace().userInfo.emplace().nickname = name;
    }
    // Ace-king twice, and a pair of twos.
    hands = {{1, {1, 13}}, {4, {14, 26}}, {7, {2, 15}}};
    // No board card is out yet, and seat 7 is named the leader, which is why its row wears the top
    // mark before any board comes. Rows follow the seats upwards: rows 0, 1 and 2 are seats 1, 4
    // and 7.
    overlay->Init(users, hands, {}, {7});
  }

  Ref<HighlightShowdown> overlay;
  HighlightShowdown::Users users;
  HighlightShowdown::Hands hands;
};

TEST_F(HighlightShowdownOverlayTest, ChancesLeadersAndPlacesReachTheirColumns) {
  const auto& rows = overlay->Rows();
  rows[0]->UpdateWinRatio(-1);
  EXPECT_EQ(rows[0]->ChanceText(), "") << "a chance not worked out is never shown as a number";
  overlay->UpdateWinRatio({{1, -1}, {4, -1}, {7, -1}});
  EXPECT_EQ(rows[0]->ChanceText(), "33.3%") << "with nothing known each hand has an equal share";
  EXPECT_EQ(rows[2]->ChanceText(), "33.3%");
  EXPECT_TRUE(rows[2]->IsTopShown());

  // The board pairs the kings' aces and kings beyond the twos: two leaders share the pot.
  overlay->UpdatePanel({27, 40, 5, 9, 33}, {1, 4}, true);
  EXPECT_EQ(rows[0]->ChanceText(), "50%");
  EXPECT_EQ(rows[1]->ChanceText(), "50%");
  EXPECT_EQ(rows[2]->ChanceText(), "0%");
  EXPECT_TRUE(rows[0]->IsTopShown());
  EXPECT_FALSE(rows[2]->IsTopShown());

  // The first argument is a seat, not a row, and places count from zero: 0 is first, 3 is 4th and
  // -1 is no place.
  overlay->UpdateRanking(1, 0);
  overlay->UpdateRanking(7, 3);
  overlay->UpdateRanking(4, -1);
  EXPECT_EQ(rows[0]->RankingText(), Lang::GET_UI("HOLDEM_HUD_RANK_FIRST"));
  EXPECT_EQ(rows[2]->RankingText(), "4th") << "fourth and below share one text";
  EXPECT_EQ(rows[1]->ChanceText(), "") << "no place clears the chance";

  // Closing empties the very map that was passed to Init, not a copy of it.
  overlay->EndShowdown();
  EXPECT_FALSE(overlay->IsActiveHighlight());
  EXPECT_TRUE(hands.empty()) << "the table's hands are let go with the overlay";
  overlay->EndShowdown();  // again on a closed overlay, as at every table change
}

}  // namespace
}  // namespace quellin
