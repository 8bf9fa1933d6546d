#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/text/text.h"
#include "slots/features/popups/paytable_pages.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

TEST(SlotPaytablePages, RollingFilterAndPrizes) {
  EXPECT_TRUE(UIRollingPaytable::IsShown(ePaySymbol::N, "N_01"));
  EXPECT_FALSE(UIRollingPaytable::IsShown(ePaySymbol::N, "H_01"));
  EXPECT_TRUE(UIRollingPaytable::IsShown(ePaySymbol::H, "H_02"));
  EXPECT_TRUE(UIRollingPaytable::IsShown(ePaySymbol::ALL, "W_01"));
  EXPECT_FALSE(UIRollingPaytable::IsShown(ePaySymbol::ALL, "B_01"));
  EXPECT_EQ(UIRollingPaytableItem::PrizeLine({5, 1200}), "x5 - 1,200");
}

TEST(SlotPaytablePages, ReadsPaylinesInEitherForm) {
  const std::vector<std::vector<int>> line = {{1, 0, 0, 0, 1}};
  EXPECT_EQ(UIPaytable_WinLine_Manager::LoadPayLines("[[1,0,0,0,1]]"), line);
  EXPECT_EQ(UIPaytable_WinLine_Manager::LoadPayLines(R"(["1,0,0,0,1"])"), line);
}

class SlotPaytableWindows : public EngineTest {
 protected:
  // Reels of three cells.
  template <class Reel>
  std::vector<Ref<Reel>> Reels(int count) {
    std::vector<Ref<Reel>> reels;
    for (int reel = 0; reel < count; ++reel) {
      const Ref<Reel> made = Make<Reel>();
      for (int row = 0; row < 3; ++row) made->lines.push_back(Make<Image>(made->Object()));
      reels.push_back(made);
    }
    return reels;
  }

  template <class Reel>
  static std::vector<int> Lit(const std::vector<Ref<Reel>>& reels) {
    std::vector<int> lit;
    for (const Ref<Reel>& reel : reels) {
      int row = -1;
      for (int at = 0; at < std::ssize(reel->lines); ++at) {
        if (reel->lines[static_cast<size_t>(at)]->IsEnabled()) row = row == -1 ? at : -2;
      }
      lit.push_back(row);
    }
    return lit;
  }
};

TEST_F(SlotPaytableWindows, AWinLineLightsOneCellPerReel) {
  const Ref<UIPaytable_WinLine_Reels> page = Make<UIPaytable_WinLine_Reels>();
  page->tmp_id = Make<Text>(page->Object());
  page->reels = Reels<UIPaytable_WinLine_Lines>(5);
  page->SetWinLine(1, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {7, 2}});
  EXPECT_EQ(Lit(page->reels), (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_EQ(page->tmp_id->GetText(), "1");
}

TEST_F(SlotPaytableWindows, APatternLeavesItsXCellsDark) {
  const Ref<UIPaytable_Pattern_Reels> page = Make<UIPaytable_Pattern_Reels>();
  page->reels = Reels<UIPaytable_Pattern_Lines>(2);
  page->SetPattern({{"X", "W_01", "X"}, {"W_01", "W_01"}});
  EXPECT_FALSE(page->reels[0]->lines[0]->IsEnabled());
  EXPECT_TRUE(page->reels[0]->lines[1]->IsEnabled());
  EXPECT_FALSE(page->reels[0]->lines[2]->IsEnabled());
  EXPECT_TRUE(page->reels[1]->lines[1]->IsEnabled());
  EXPECT_FALSE(page->reels[1]->lines[2]->IsEnabled()) << "a row the pattern lacks stays dark";
}

}  // namespace
}  // namespace quellin
