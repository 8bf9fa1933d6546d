/*
 * Opens the list of hand rankings through the popup manager and closes it in two ways. The Close
 * button fades it out and then runs the action given to SetAction, counted in `forgotten`; closing
 * it through the manager skips both the fade and the action.
 */
#include "tables/holdem/canvas/popup_hand_ranking.h"

#include "engine/render/canvas.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class PopupHandRankingTest : public UiTest {
 protected:
  Ref<PopupHandRanking> Open() {
    const Ref<PopupHandRanking> popup = Popups()->ShowPopup<PopupHandRanking>(POPUP_TYPE::HandRanking);
    popup->SetAction({this, [this] { ++forgotten; }});
    RunFor(0.5s);
    return popup;
  }

  int forgotten = 0;
};

TEST_F(PopupHandRankingTest, ItListsTheHandsFromTheBestAndFadesOutBeforeItCloses) {
  const Ref<PopupHandRanking> popup = Open();
  EXPECT_EQ(TextOf(Target("Hand").In("RoyalFlush")), "Royal flush");
  EXPECT_EQ(TextOf(Target("Place").In("HighCard")), "10");

  Click(Target("Close"));
  const Ref<CanvasGroup> group = popup->GetComponent<CanvasGroup>();
  // Four frames must end inside the fade: a shorter fade or longer frames would break the two
  // alpha checks.
  Step(4);
  EXPECT_GT(group->Alpha(), 0);
  EXPECT_LT(group->Alpha(), 1);
  EXPECT_EQ(forgotten, 0);
  RunFor(0.2s);
  EXPECT_EQ(forgotten, 1);
  EXPECT_FALSE(Popups()->IsPopupVisible());
}

TEST_F(PopupHandRankingTest, TheEndOfTheHandClosesItAtOnceAndForgetsNothing) {
  const Ref<PopupHandRanking> popup = Open();
  Popups()->ClosePopup(popup);
  Step();
  EXPECT_FALSE(Popups()->IsPopupVisible());
  EXPECT_EQ(forgotten, 0);
}

}  // namespace
}  // namespace quellin
