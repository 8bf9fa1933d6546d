#include "tables/holdem/canvas/holdem_result_panel.h"

#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

constexpr int64_t kOnePair = int64_t{1} << 24, kFlush = int64_t{6} << 24;

// Seat 4 has won with a flush of hearts against seat 2; the viewer sits at seat 6 and took no part.
class HoldemResultPanelTest : public UiTest {
 protected:
  HoldemResultPanelTest() {
    panel = Instantiate(LoadTemplate("tables/holdem/canvas/result_panel"), Instantiate(LoadTemplate("kit/canvas")))
                ->GetComponent<HoldemResultPanel>();
    users.resize(9);
    for (const auto& [seat, name] : {std::pair{4, "Mirela"}, {2, "Tomas"}, {6, "Ines"}}) {
      users[seat].emplace().userInfo.emplace().nickname = name;
    }
    result.list = {
        {.cardResult = kOnePair + 5, .index = 2, .cardSetList = {5, 31, 18, 20, 40}, .coin = 0, .rake = 0},
        {.cardResult = kFlush + 9, .index = 4, .cardSetList = {14, 16, 18, 20, 22}, .coin = 1250, .rake = 12}};
    result.cardList = {{.index = 2, .list = {5, 31}}, {.index = 4, .list = {14, 16}}};
  }

  std::string SpriteOf(const std::string& path) {
    const std::shared_ptr<Sprite>& sprite = panel->Object()->Find(path)->GetComponent<Image>()->GetSprite();
    return sprite ? sprite->name : "";
  }

  Ref<HoldemResultPanel> panel;
  HoldemResultPanel::Users users;
  RESULT result;
};

TEST_F(HoldemResultPanelTest, TheWinnerIsFramedOnAWholeBoardAndTheRestFades) {
  panel->Show(users, 4, 6, {18, 20, 22, 3, 40}, result, false, 2, 1250);
  RunFor(3s);
  EXPECT_EQ(panel->PlayerNameText(), "Mirela");
  EXPECT_EQ(panel->HandNameText(), "Flush");
  EXPECT_EQ(panel->PotText(), "1,250");
  EXPECT_EQ(panel->RakeText(), "0") << "the viewer has no entry in the result";
  EXPECT_EQ(panel->PaybackText(), "0");
  // The flop is laid out 2, 1, 0; the 3 of clubs and the card of 40 are not among the five.
  EXPECT_EQ(SpriteOf("Window/Cards/Board0/Face"), "Card-22");
  EXPECT_EQ(SpriteOf("Window/Cards/Board2/Face"), "Card-18");
  EXPECT_EQ(SpriteOf("Window/Cards/Hole1/Face"), "Card-16");
  EXPECT_EQ(panel->WinningPlaces(), (std::vector<bool>{true, true, true, true, true, false, false}));
  const std::vector<float> alphas = panel->CardAlphas();
  EXPECT_EQ(alphas[2], 1);
  EXPECT_LT(alphas[5], 1);
  EXPECT_LT(alphas[6], 1);
}

TEST_F(HoldemResultPanelTest, AnUncontestedPotBeforeTheRiverShowsEveryCardPlainly) {
  result.list = {{.index = 7, .coin = 30}};
  result.cardList.clear();
  panel->Show(users, 7, 4, {10, 20, 30, 40, 0}, result, true, 2, 30);
  RunFor(3s);
  EXPECT_EQ(panel->HandNameText(), "Uncontested pot");
  EXPECT_EQ(panel->PlayerNameText(), "A player who has left") << "nobody sits at seat 7";
  EXPECT_EQ(panel->PotText(), "15 BB");
  EXPECT_EQ(SpriteOf("Window/Cards/Board0/Face"), "Card-30");
  EXPECT_EQ(SpriteOf("Window/Cards/Board1/Face"), "Card-20");
  EXPECT_EQ(SpriteOf("Window/Cards/Board2/Face"), "Card-10");
  EXPECT_EQ(SpriteOf("Window/Cards/Board3/Face"), "Card-40");
  EXPECT_EQ(SpriteOf("Window/Cards/Board4/Face"), "Card-0");
  EXPECT_EQ(panel->WinningPlaces(), std::vector<bool>(7, false));
  EXPECT_EQ(panel->CardAlphas(), std::vector<float>(7, 1));
}

// The amount won is the winner's part of the table's pot: chips that came back unmatched are only left out of it where
// they came back to the winner.
TEST_F(HoldemResultPanelTest, TheAmountWonLeavesOutOnlyTheWinnersOwnUnmatchedChips) {
  struct Case {
    const char* what;
    std::vector<WINER> list;
    Decimal pot;
    const char* shown;
  };
  const Case cases[] = {
      {"a raise that everyone folded to", {{.index = 4, .betting = 10, .coin = 13}}, 5, "5"},
      {"the biggest bettor beats a shorter all-in",
       {{.index = 4, .betting = 100, .coin = 150}, {.index = 2, .betting = 50, .coin = 0}},
       100,
       "100"},
      {"a shorter all-in beats the biggest bettor",
       {{.index = 4, .betting = 50, .coin = 100}, {.index = 2, .betting = 100, .coin = 50}},
       100,
       "100"},
      {"a split between equal bets",
       {{.index = 4, .betting = 40, .coin = 40}, {.index = 2, .betting = 40, .coin = 40}},
       80,
       "40"},
      {"no pot known at the table", {{.index = 4, .betting = 10, .coin = 13}}, 0, "13"},
      // A pot of 5 with 1 taken as rake, and 8 that nobody matched: what is won is 4, as a winner's `coin` always says.
      {"a raise folded to, with a rake", {{.index = 4, .betting = 10, .coin = 12, .rake = 1}}, 5, "4"},
  };
  result.cardList.clear();
  for (const Case& each : cases) {
    result.list = each.list;
    panel->Show(users, 4, 6, {}, result, false, 2, each.pot);
    RunFor(3s);
    EXPECT_EQ(panel->PotText(), each.shown) << each.what;
  }
}

TEST_F(HoldemResultPanelTest, TheAmountRollsAgainAndTheCloseRunsTheAfterActionOnce) {
  panel->Show(users, 4, 4, {18, 20, 22, 3, 40}, result, false, 2, 1250);
  RunFor(3s);
  EXPECT_EQ(panel->RakeText(), "12") << "the viewer won";
  panel->ActiveTotalBetting(1250, false, 2);
  RunFor(0.05s);
  EXPECT_NE(panel->PotText(), "1,250") << "the same amount rolls in again";
  RunFor(1s);
  EXPECT_EQ(panel->PotText(), "1,250");

  int closed = 0;
  panel->SetAfterAction({panel, [&closed] { ++closed; }});
  panel->Start(panel->CoClose());
  RunFor(6s);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(panel->WinningPlaces(), std::vector<bool>(7, false)) << "the cards are reset for the next hand";
}

// Opens the panel and closes it in the same frame, as the result of a hand that nobody contested can.
Routine OpenAndClose(Ref<HoldemResultPanel> panel, HoldemResultPanel::Users users, RESULT result) {
  co_await NextFrame();
  panel->Show(users, 4, 6, {}, result, false, 2, 6);
  panel->Start(panel->CoClose());
}

// Closed as it opens, the panel still goes, instead of staying over the next hand.
TEST_F(HoldemResultPanelTest, AClosedAsItOpensGoesAllTheSame) {
  result.list = {{.index = 4, .coin = 6}};
  result.cardList.clear();
  int closed = 0;
  panel->SetAfterAction({panel, [&closed] { ++closed; }});
  // From the canvas: the panel waits unseen, and runs nothing until it opens.
  panel->Object()->Parent()->GetComponent<CanvasScaler>()->Start(OpenAndClose(panel, users, result));
  RunFor(6s);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel->IsShow());
}

}  // namespace
}  // namespace quellin
