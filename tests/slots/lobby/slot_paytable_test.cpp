/*
 * Checks the paytable's pages: the filter and prize text of the rolling strip, the cells lit for
 * win lines and patterns, and the layout of pages of words. Pages with simple inputs are put
 * together by hand from reels of images, which keeps scenes out of those tests. The others open a
 * test machine and instantiate page fixtures beside it, then compare what the pages show with the
 * machine's own configuration and bet. The Lit helper reduces a set of reels to one number per
 * reel, so a whole line can be compared at once.
 */
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/root/slot_main.h"
#include "slots/features/popups/paytable_pages.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/engine_test.h"
#include "tests/support/slot_scene_test.h"

namespace quellin {
namespace {

// ALL is not without limits: it takes W_01 but leaves B_01 out.
TEST(SlotPaytablePages, RollingFilterAndPrizes) {
  EXPECT_TRUE(UIRollingPaytable::IsShown(ePaySymbol::N, "N_01"));
  EXPECT_FALSE(UIRollingPaytable::IsShown(ePaySymbol::N, "H_01"));
  EXPECT_TRUE(UIRollingPaytable::IsShown(ePaySymbol::H, "H_02"));
  EXPECT_TRUE(UIRollingPaytable::IsShown(ePaySymbol::ALL, "W_01"));
  EXPECT_FALSE(UIRollingPaytable::IsShown(ePaySymbol::ALL, "B_01"));
  EXPECT_EQ(UIRollingPaytableItem::PrizeLine({5, 1200}), "x5 - 1,200");
}

// Per reel, the one lit row; -1 for none, -2 for several.
template <class Reel>
std::vector<int> Lit(const std::vector<Ref<Reel>>& reels) {
  std::vector<int> lit;
  for (const Ref<Reel>& reel : reels) {
    int row = -1;
    for (int at = 0; at < std::ssize(reel->lines); ++at) {
      // The first lit row stores its index and a second turns the result into -2. It stays there,
      // because a third lit row no longer finds -1.
      if (reel->lines[static_cast<size_t>(at)]->IsEnabled()) row = row == -1 ? at : -2;
    }
    lit.push_back(row);
  }
  return lit;
}

class SlotPaytableWindows : public EngineTest {
 protected:
  // Reels of three cells.
  template <class Reel>
  std::vector<Ref<Reel>> Reels(int count) {
    // The reels are filled by hand, as there is no template here to bind their lines.
    std::vector<Ref<Reel>> reels;
    for (int reel = 0; reel < count; ++reel) {
      const Ref<Reel> made = Make<Reel>();
      for (int row = 0; row < 3; ++row) made->lines.push_back(Make<Image>(made->Object()));
      reels.push_back(made);
    }
    return reels;
  }
};

TEST_F(SlotPaytableWindows, AWinLineLightsOneCellPerReel) {
  const Ref<UIPaytable_WinLine_Reels> page = Make<UIPaytable_WinLine_Reels>();
  page->tmp_id = Make<Text>(page->Object());
  page->reels = Reels<UIPaytable_WinLine_Lines>(5);
  // The pairs map a reel to its row. Reel 7 does not exist among the five, and its entry must be
  // passed over without touching another reel.
  page->SetWinLine(1, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {7, 2}});
  EXPECT_EQ(Lit(page->reels), (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_EQ(page->tmp_id->GetText(), "1");
}

TEST_F(SlotPaytableWindows, APatternLeavesItsXCellsDark) {
  const Ref<UIPaytable_Pattern_Reels> page = Make<UIPaytable_Pattern_Reels>();
  page->reels = Reels<UIPaytable_Pattern_Lines>(2);
  // The pattern is given reel by reel, and its reels may differ in length: the second lists two
  // rows for three cells.
  page->SetPattern({{"X", "W_01", "X"}, {"W_01", "W_01"}});
  EXPECT_FALSE(page->reels[0]->lines[0]->IsEnabled());
  EXPECT_TRUE(page->reels[0]->lines[1]->IsEnabled());
  EXPECT_FALSE(page->reels[0]->lines[2]->IsEnabled());
  EXPECT_TRUE(page->reels[1]->lines[1]->IsEnabled());
  EXPECT_FALSE(page->reels[1]->lines[2]->IsEnabled()) << "a row the pattern lacks stays dark";
}

// The pages of the test machine, made from the shared templates while the machine plays.
class SlotPaytableScene : public SlotSceneTest {
 protected:
  SlotPaytableScene() {
    // The machine is opened before the pages are made, since the strip's symbols and prices are
    // checked against its configuration and bet.
    Open("tests/slots/lines/Lines-90.scene");
    fixture = Instantiate(LoadTemplate("tests/slots/lines/paytable_fixture"));
  }

  static std::vector<std::string> Names(const std::vector<Ref<UIRollingPaytableItem>>& items) {
    std::vector<std::string> names;
    for (const Ref<UIRollingPaytableItem>& item : items) names.push_back(item->SymbolName());
    return names;
  }

  Ref<SceneObject> fixture;
};

TEST_F(SlotPaytableScene, TheWinLinePageNumbersEachLineOfTheFileAndLightsItsCells) {
  const Ref<UIPaytable_WinLine_Manager> page = fixture->Find("WinLines")->GetComponent<UIPaytable_WinLine_Manager>();
  Await(page->BuildLinesAsync());
  const auto lines = page->Lines();
  ASSERT_EQ(lines.size(), 5u);
  // Lines are numbered from 1 for the player, so index 3 reads "4".
  EXPECT_EQ(lines[3]->tmp_id->GetText(), "4");
  // One number per reel: this line runs from the bottom row of the first reel up to the top row of
  // the third.
  EXPECT_EQ(Lit(lines[3]->reels), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Lit(lines[0]->reels), (std::vector<int>{1, 1, 1}));
}

// The page reads its file as the window's lines do; a row may have blanks around it, and one that is no number is bad
// data. A file without lines makes no page.
TEST_F(SlotPaytableScene, TheWinLinePageReadsTheRowsOfTheWindowsLines) {
  const Ref<UIPaytable_WinLine_Manager> page = fixture->Find("WinLines")->GetComponent<UIPaytable_WinLine_Manager>();
  Await(page->BuildLinesAsync());
  // The line built from the file is replaced: index 0 held the rows 1, 1, 1 before and holds 2, 0,
  // 1 now.
  page->SetLines({" 2, 0 ,1"});
  EXPECT_EQ(Lit(page->Lines()[0]->reels), (std::vector<int>{2, 0, 1}));
  EXPECT_THROW(page->SetLines({"0,x,1"}), DataError);

  const Ref<UIPaytable_WinLine_Manager> empty = fixture->Find("NoLines")->GetComponent<UIPaytable_WinLine_Manager>();
  Await(empty->BuildLinesAsync());
  EXPECT_TRUE(empty->Lines().empty());
}

TEST_F(SlotPaytableScene, TheRollingStripPricesItsSymbolsAtTheBetAndLoopsForEver) {
  const Ref<UIRollingPaytable> rolling = fixture->Find("Rolling")->GetComponent<UIRollingPaytable>();
  // The strip fills itself while the scene runs, so the test waits for its items before it takes
  // the first one.
  ASSERT_TRUE(RunUntil([&] { return !rolling->Items().empty(); }));
  const SlotConfiguration& configuration = main->virtualServer()->Configuration();
  std::vector<std::string> paying;
  for (const PayList& row : configuration.Data().payTable) {
    // Symbols with B_ in their name are left out of the strip; the rest must appear in the order
    // of the pay table.
    if (!Contains(row.sym, "B_")) paying.push_back(row.sym);
  }
  const std::vector<std::string> first = Names(rolling->Items());
  EXPECT_EQ(first, paying);
  const Ref<UIRollingPaytableItem> item = rolling->Items().front();
  // The bet is read again at each call, so after the bet changes this gives the new expected text,
  // while top is still the same text object.
  const auto priced = [&] {
    return UIRollingPaytableItem::PrizeLine(configuration.GetSymbolPrize(item->SymbolName(), main->BetMoney).front());
  };
  const Ref<Text> top = item->Object()->Find("ImageTopText/TextTopValue")->GetComponent<Text>();
  EXPECT_EQ(top->GetText(), priced());
  main->SetUIBetUpdate(false, 2, main->virtualServer()->GetUserBetMoney(2));
  EXPECT_EQ(top->GetText(), priced()) << "a new bet prices the strip again";

  // The first item leaves on the left and comes back behind the last, with its symbol.
  ASSERT_TRUE(RunUntil([&] { return rolling->Items().back()->SymbolName() == first.front(); }, 60s));
  // The expected order is the first one turned left by one place, as A, B, C becomes B, C, A.
  std::vector<std::string> turned(first.begin() + 1, first.end());
  turned.push_back(first.front());
  EXPECT_EQ(Names(rolling->Items()), turned);
  // Compares the object itself and not its name, so a strip that destroyed the item and made a new
  // one with the same symbol would fail.
  EXPECT_EQ(rolling->Items().back(), item) << "the same copy, with its texts";
}

// A page of words reads from just under its heading, as the pages of symbols and lines do, whatever its length.
TEST_F(SlotPaytableScene, APageOfWordsStartsUnderItsHeading) {
  const Ref<SceneObject> popup = Instantiate(LoadTemplate("tests/slots/lines/paytable_words_fixture"));
  Step();
  // The top and the bottom of a rectangle's own area, and where its text's first line begins, all in the world.
  const auto top = [](const RectTransform& rect) {
    // The search starts from the lowest float. The limit's min() would be wrong here, as it is the
    // smallest positive value and would hide corners below zero.
    float y = -std::numeric_limits<float>::max();
    for (const Vec3& corner : rect.WorldCorners()) y = std::max(y, corner.y);
    return y;
  };
  const auto bottom = [](const RectTransform& rect) {
    float y = std::numeric_limits<float>::max();
    for (const Vec3& corner : rect.WorldCorners()) y = std::min(y, corner.y);
    return y;
  };
  for (const std::string page : {"Page0/Feature", "Page1/Ways"}) {
    // The first five characters name the page, so "Page0/Feature" leads to the heading of Page0.
    const Ref<SceneObject> heading = popup->Find("Window/Pages/" + page.substr(0, 5) + "/Heading");
    const Ref<Text> words = popup->Find("Window/Pages/" + page)->GetComponent<Text>();
    ASSERT_TRUE(heading && words) << page;
    ASSERT_GT(words->LineCount(), 1) << page;
    const RectTransform& rect = *words->Object()->Rectangle();
    // World units per unit of the text's own area, found from the same height measured both ways.
    const float scale = (top(rect) - bottom(rect)) / words->Area().size.y;
    // The gap between the top of the area and the top of the drawn words is measured in the text's
    // units, then scaled to the world. With the area's top at 10, a gap of 50 and a scale of 0.01,
    // the first line begins at 9.5.
    const float firstLine = top(rect) - (words->Area().Max().y - words->TextBounds().Max().y) * scale;
    // Back in the text's units, so the limits do not depend on the size at which the popup is
    // shown. A heading that ends at 9.8 above a line at 9.5 leaves a band of 0.3 / 0.01 = 30.
    const float band = (bottom(*heading->Rectangle()) - firstLine) / scale;
    EXPECT_GE(band, 0) << page << ": the words stand clear of the heading";
    EXPECT_LE(band, heading->Rectangle()->Size().y) << page << ": no empty band between the heading and the words";
  }
}

}  // namespace
}  // namespace quellin
