/*
 * Shows the panel that ends a hand and reads its texts, sprites, positions and alphas back from
 * the scene. The fixture gives named players, a full board and a result of three seats; Show takes
 * the viewer's seat first and finds the winner in the result. Tests change that result before they
 * show the panel again, with a Close between two shows. Checks of the settled panel wait two
 * seconds, so that the fades and the counting of the amount are over.
 */
#include "tables/holdem/canvas/holdem_wins_panel.h"

#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// The category of a hand stands from bit 24 up, so adding a small number such as 9 leaves a flush
// at category 6. Names are found the other way round, at 10 - 6 = 4.
constexpr int64_t kOnePair = int64_t{1} << 24, kFlush = int64_t{6} << 24;

// A table of three where the player on seat 4 has won with a flush of hearts.
class HoldemWinsPanelTest : public UiTest {
 protected:
  HoldemWinsPanelTest() {
    panel = Instantiate(LoadTemplate("tables/holdem/canvas/wins_panel"), Instantiate(LoadTemplate("kit/canvas")))
                ->GetComponent<HoldemWinsPanel>();
    users.resize(9);
    for (const auto& [seat, name] : {std::pair{4, "Mirela"}, {2, "Tomas"}, {6, "Ines"}}) {
      // Filling a seat's optional is what marks it as taken. The other six stay empty, which makes
      // seat 7 a player who has left.
      users[seat].emplace().userInfo.emplace().nickname = name;
    }
    // The order matters to the tests: the winner is entry 1, whose rake is changed by that index,
    // and seat 6 is last, where pop_back removes it.
    result.list = {
        {.cardResult = kOnePair + 5, .index = 2, .cardSetList = {5, 31, 18, 20, 40}, .coin = 0, .rake = 0},
        {.cardResult = kFlush + 9, .index = 4, .cardSetList = {14, 16, 18, 20, 22}, .coin = 1250, .rake = 12},
        {.cardResult = kOnePair + 2, .index = 6, .cardSetList = {22, 9, 18, 20, 40}, .coin = 0, .rake = 3}};
    result.cardList = {{.index = 4, .list = {14, 16}}, {.index = 2, .list = {5, 31}}};
  }

  std::string SpriteOf(const std::string& path) {
    const std::shared_ptr<Sprite>& sprite = panel->Object()->Find(path)->GetComponent<Image>()->GetSprite();
    return sprite ? sprite->name : "";
  }
  std::string TextAt(const std::string& path) { return panel->Object()->Find(path)->GetComponent<Text>()->GetText(); }
  int VisibleRows() {
    int shown = 0;
    for (const Ref<HoldemWinsPanelUser>& row : panel->Rows()) shown += row->Object()->IsActive();
    return shown;
  }

  Ref<HoldemWinsPanel> panel;
  HoldemWinsPanel::Users users;
  RESULT result;
  std::vector<uint8_t> board{18, 20, 22, 3, 40};
};

TEST_F(HoldemWinsPanelTest, TheWinnerTopsThePanelWithTheWinningFiveRaised) {
  panel->Show(4, users, board, result);
  RunFor(2s);
  EXPECT_EQ(TextAt("Window/Info/Hand"), "Flush");
  EXPECT_EQ(TextAt("Window/Info/Winner/Name"), "You win, Mirela!");
  // Show writes the symbol into the users it was handed, so the caller's own data changes.
  EXPECT_EQ(users[4]->userInfo->symbol, 1) << "a winner without a symbol is given the first";
  EXPECT_EQ(TextAt("Window/Info/Rake"), "Rake 12");
  EXPECT_EQ(panel->ShownDigits(), "####") << "1250 counted up";
  // The flop is laid out 2, 1, 0.
  EXPECT_EQ(SpriteOf("Window/Info/Cards/Board0"), "Card-22");
  EXPECT_EQ(SpriteOf("Window/Info/Cards/Board2"), "Card-18");
  EXPECT_EQ(SpriteOf("Window/Info/Cards/Own1"), "Card-16");
  const auto raised = [&](const char* card) {
    return panel->Object()->Find(std::string("Window/Info/Cards/") + card)->Rectangle()->AnchoredPosition().y;
  };
  // The five are 14, 16, 18, 20 and 22: Board0 holds 22 and is lifted, while Board3 holds 3, stays
  // level and is dimmed.
  EXPECT_GT(raised("Board0"), 0);
  EXPECT_EQ(raised("Board3"), 0) << "the 3 of clubs is not one of the five";
  EXPECT_LT(panel->Object()->Find("Window/Info/Cards/Board3")->GetComponent<Image>()->Alpha(), 1);
}

// A coin with places shows the winner's rake in them, as the rows show their amounts.
TEST_F(HoldemWinsPanelTest, TheWinnersRakeKeepsTheCoinsPlaces) {
  for (const auto& [rake, shown] : {std::pair{Decimal::Parse("0.3"), "Rake 0.3"},
                                    {Decimal::Parse("2.75"), "Rake 2.75"},
                                    {Decimal::Parse("1234.5"), "Rake 1,234.5"}}) {
    result.list[1].rake = rake;
    panel->Show(4, users, board, result);
    RunFor(2s);
    EXPECT_EQ(TextAt("Window/Info/Rake"), shown);
    panel->Close();
  }
}

// Every panel of a hand's end names a hand by its rank from one table: both straights alike, and a rank the table
// does not have as its first.
TEST_F(HoldemWinsPanelTest, ARankIsNamedFromTheTableOfKeys) {
  for (const auto& [rank, name] : {std::pair{0, "Royal flush"},
                                   {4, "Flush"},
                                   {5, "Straight"},
                                   {6, "Straight"},
                                   {9, "One pair"},
                                   {10, "High card"},
                                   {11, "Royal flush"},
                                   {-1, "Royal flush"}}) {
    EXPECT_EQ(HoldemWinsPanel::GetHandName(rank), name) << rank;
  }
  // Categories count up from the weakest hand and the keys down from the best. Categories 4 and 5
  // therefore land on entries 6 and 5, the two straights, and category 0 on entry 10, the high
  // card. Reordering either one alone breaks the pairing.
  for (int category = 0; category <= 10; ++category) {
    EXPECT_EQ(CardSet::NameKey(static_cast<HandCategory>(category)), HoldemWinsPanel::HAND_KEY_NAME[10 - category]);
  }
}

TEST_F(HoldemWinsPanelTest, TheOthersFollowByPlaceWithTheirRakeAndSurplusRowsHide) {
  panel->Show(4, users, board, result);
  RunFor(2s);
  ASSERT_EQ(VisibleRows(), 2);
  // The winner has the top of the panel, so row 0 is second place. Tomas comes before Ines both in
  // the list and by hand, a pair + 5 against a pair + 2.
  const Ref<SceneObject> second = panel->Rows()[0]->Object();
  EXPECT_EQ(second->Find("Rank")->GetComponent<Text>()->GetText(), "NO.2");
  EXPECT_EQ(second->Find("Name")->GetComponent<Text>()->GetText(), "Tomas");
  EXPECT_EQ(panel->Rows()[1]->Object()->Find("Amount")->GetComponent<Text>()->GetText(), "3") << "coin and rake";
  panel->Close();
  // No time passes after Close, so the rows must be hidden at once and not at the end of a fade.
  EXPECT_EQ(VisibleRows(), 0);

  result.list.pop_back();
  // The viewer at seat 6 no longer has an entry and did not win, so the line names the winner
  // instead of greeting the viewer. The zeros are board cards not yet dealt.
  panel->Show(6, users, {18, 20, 0, 0, 0}, result);
  RunFor(2s);
  EXPECT_EQ(VisibleRows(), 1);
  EXPECT_EQ(TextAt("Window/Info/Winner/Name"), "Mirela wins");
  EXPECT_EQ(panel->Object()->Find("Window/Info/Cards/Board0")->Rectangle()->AnchoredPosition().y, 0)
      << "before the river nothing is raised";

  // This entry has no hand value or cards, so the pot counts as uncontested even though the board
  // is complete.
  result.list = {{.index = 7, .coin = 40}};
  panel->Close();
  panel->Show(4, users, board, result);
  RunFor(2s);
  EXPECT_EQ(TextAt("Window/Info/Hand"), "Uncontested pot");
  EXPECT_EQ(TextAt("Window/Info/Winner/Name"), "A player who has left");
  EXPECT_EQ(VisibleRows(), 0);
  EXPECT_FALSE(panel->Object()->Find("Window/Info/Rake")->IsActive());
}

// The list of the others fades in after the panel's own fade-in, by real time: a second, whatever the table's speed.
TEST_F(HoldemWinsPanelTest, TheListOfTheOthersFadesInByRealTimeAfterThePanel) {
  const Ref<CanvasGroup> list = panel->Object()->Find("Window/Many")->GetComponent<CanvasGroup>();
  Time::SetScale(0.5f);
  panel->Show(4, users, board, result);
  EXPECT_EQ(list->Alpha(), 0);
  RunFor(0.6s);  // the panel's 0.3 s fade-in at half speed
  // The wait may run slightly into the list's own fade, so the rise is measured from here. By real
  // time 0.5 s of a one-second fade adds 0.5; at the table's half speed it would add 0.25 and
  // fail.
  const float started = list->Alpha();
  RunFor(0.5s);
  EXPECT_NEAR(list->Alpha(), started + 0.5f, 0.05f);
  RunFor(0.6s);
  EXPECT_EQ(list->Alpha(), 1);
  // The scale belongs to Time and not to the panel, so it has to be put back by hand.
  Time::SetScale(1);
}

}  // namespace
}  // namespace quellin
