#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "tables/baccarat/roads/baccara_mini_chart.h"
#include "tables/baccarat/roads/simple64.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Simple64, DecodesEachHandIntoItsFiveFlags) {
  struct Case {
    std::string_view hand, record;
  };
  for (const Case c : {Case{"Q", "10000"},
                       {"I", "01000"},
                       {"E", "00100"},
                       {"S", "10010"},
                       {"J", "01001"},
                       {"A", "00000"},
                       {"g", "00000"},
                       {"w", "10000"},
                       {"a", "11010"},
                       {"=", "11111"}}) {
    EXPECT_THAT(Simple64::GetHistory(c.hand), ElementsAre(c.record)) << c.hand;
  }
  EXPECT_THAT(Simple64::GetHistory(std::nullopt), IsEmpty());
  EXPECT_THAT(Simple64::GetHistory(""), IsEmpty());
  EXPECT_THAT(Simple64::GetHistory("QIE"), ElementsAre("10000", "01000", "00100"));
  EXPECT_EQ(Simple64::ToSimple64(16 | 2), "S");
}

// Player P, banker B, tie T.
BaccaraMiniRoad Road(std::string_view hands) {
  BaccaraMiniRoad road;
  for (const char hand : hands) road.AddMainChartData(hand == 'P' ? "10000" : hand == 'B' ? "01000" : "00100");
  return road;
}

std::vector<int> Winners(const BaccaraMiniRoad::Column& column) {
  std::vector<int> winners;
  for (const BaccaraRecordData& cell : column) winners.push_back(cell.GetIndex());
  return winners;
}

TEST(BaccaraMiniRoad, RunsGoDownAndFoldWhatDoesNotFit) {
  const BaccaraMiniRoad eight = Road("BBBBBBBB");
  ASSERT_EQ(eight.Grid().size(), 1u);
  EXPECT_THAT(Winners(eight.Grid().at(0)), ElementsAre(2, 2, 2, 2, 2));
  EXPECT_EQ(eight.Grid().at(0)[4].OverCount, 3);
  EXPECT_EQ(Road("BBBBBB").Grid().at(0)[4].OverCount, 1);

  // A tie before the first result is dropped; one after a hand marks that hand once, and joins its run.
  const BaccaraMiniRoad road = Road("TPTTBP");
  EXPECT_THAT(Winners(road.Grid().at(0)), ElementsAre(1, 0, 0, 0, 0));
  EXPECT_TRUE(road.Grid().at(0)[0].IsAddTie);
  EXPECT_THAT(Winners(road.Grid().at(1)), ElementsAre(2, 0, 0, 0, 0));
  EXPECT_THAT(Winners(road.Grid().at(2)), ElementsAre(1, 0, 0, 0, 0));
  ASSERT_EQ(road.Runs().size(), 3u);
  EXPECT_EQ(road.Runs().at(0).size(), 3u);
}

class MiniChartTest : public UiTest {
 protected:
  MiniChartTest() {
    chart = Instantiate(LoadTemplate("tables/baccarat/roads/mini_chart"))->GetComponent<BaccaraMiniChart_7x5>();
    chart->DataInit();
  }
  void Add(std::string_view hands) {
    for (const char hand : hands) chart->AddMainChartData(hand == 'P' ? "10000" : hand == 'B' ? "01000" : "00100");
    chart->DrawingChart();
  }
  bool Shown(int cell, std::string_view mark) const {
    return chart->Object()->Find(fmt::format("Cell{}", cell))->Find(mark)->IsActive();
  }
  std::string Count(int cell) const {
    return chart->Object()->Find(fmt::format("Cell{}", cell))->Find("Count")->GetComponent<Text>()->GetText();
  }

  Ref<BaccaraMiniChart_7x5> chart;
};

TEST_F(MiniChartTest, ShowsTheLastSevenColumnsAndTheRunsThatOverflow) {
  Add("BBBBBBB");
  EXPECT_TRUE(Shown(4, "B"));
  EXPECT_TRUE(Shown(4, "BOver"));
  EXPECT_EQ(Count(4), "+2");
  EXPECT_FALSE(Shown(3, "Count"));

  // Eight columns: the first leaves the view, and the second is drawn in its place.
  Add("PBPBPBP");
  EXPECT_TRUE(Shown(0, "P"));
  EXPECT_FALSE(Shown(0, "BOver"));
  EXPECT_FALSE(Shown(1, "B"));
  EXPECT_TRUE(Shown(30, "P"));

  // Started over, every cell is clear.
  chart->DataInit();
  EXPECT_FALSE(Shown(30, "P"));
}

// A folded run's "+n" is written at the least size a text may have, on its own mark, and off the rings of the columns
// beside it, also with two digits.
TEST_F(MiniChartTest, ARunsCountStaysOnItsMarkAndOffTheColumnsBeside) {
  const auto span = [this](int cell, std::string_view mark) {
    Layout::Flush();
    const auto corners = chart->Object()->Find(fmt::format("Cell{}", cell))->Find(mark)->Rectangle()->WorldCorners();
    return std::pair{corners[0].x, corners[2].x};
  };
  const struct {
    int run;
    std::string_view count;
    bool onItsMark;  // two digits may be wider than the mark
  } cases[] = {{8, "+3", true}, {17, "+12", false}};
  for (const auto& [run, count, onItsMark] : cases) {
    SCOPED_TRACE(count);
    chart->DataInit();
    // A player's ring on each side of the run's last cell.
    Add("PPPPP");
    Add(std::string(run, 'B'));
    Add("PPPPP");
    ASSERT_EQ(Count(9), count);
    const Ref<Text> text = chart->Object()->Find("Cell9/Count")->GetComponent<Text>();
    EXPECT_GE(text->FittedFontSize(), 20.f);
    const auto [mid, width] = std::pair{(span(9, "Count").first + span(9, "Count").second) / 2, text->PreferredWidth()};
    EXPECT_LT(span(4, "P").second, mid - width / 2) << "over the ring on its left";
    EXPECT_GT(span(14, "P").first, mid + width / 2) << "over the ring on its right";
    if (onItsMark) {
      EXPECT_LE(mid + width / 2, span(9, "BOver").second);
      EXPECT_GE(mid - width / 2, span(9, "BOver").first);
    }
  }
}

}  // namespace
}  // namespace quellin
