/*
 * Checks the player's row of betting buttons as built from its template: reservations made ahead
 * of the turn, the layout for each betting group, and the fading of the amounts on the buttons.
 * The fixture starts in the reserve layout and steps the scene so that the change has settled
 * before a test presses anything. Tests then press buttons by name or call the list directly, and
 * read back its state and what is on screen.
 */
#include "engine/assets/template.h"
#include "engine/text/text.h"
#include "tables/holdem/canvas/holdem_button_list_ui.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;
using GROUP = HoldemButtonListUI::BETTING_GROUP;

class HoldemButtonListTest : public UiTest {
 protected:
  HoldemButtonListTest() {
    list = Instantiate(LoadTemplate("tables/holdem/canvas/button_list"), Instantiate(LoadTemplate("kit/canvas")))
               ->GetComponent<HoldemButtonListUI>();
    list->SetBettingGroupState(GROUP::RESERVE);
    Step(30);
  }

  // The mark inside a reserve button shares the name "Check" with the betting button, so the
  // search is limited to the given parent.
  bool Ticked(const char* reserve) { return IsShown(Target("Check").In(reserve)); }

  Ref<HoldemButtonListUI> list;
};

TEST_F(HoldemButtonListTest, AReservationIsArmedByItsButtonAndDisarmedByASecondPress) {
  EXPECT_TRUE(list->IsShowReserve(true));
  // Without an amount to call the reserve button for it is hidden and could not be pressed.
  list->UpdateCallValue(4);
  Click("ReserveCall");
  EXPECT_EQ(list->state(), BETSTATE::CALL);
  Click("ReserveCall");
  EXPECT_EQ(list->state(), BETSTATE::NO);

  Click("ReserveFold");
  Click("ReserveCheck");
  EXPECT_EQ(list->state(), BETSTATE::CHECK);
  EXPECT_TRUE(Ticked("ReserveCheck"));
  EXPECT_FALSE(Ticked("ReserveFold")) << "one mark at a time";
}

TEST_F(HoldemButtonListTest, ANewCallAmountDisarmsACallButKeepsAFold) {
  list->UpdateCallValue(1500);
  EXPECT_EQ(TextOf("CallValue"), "+ 1.5K");
  Click("ReserveCall");
  // A reserved call holds only for the amount it was armed at, here 1500. A fold does not depend
  // on the amount and survives the change to 8 further down.
  list->UpdateCallValue(0);
  EXPECT_EQ(list->state(), BETSTATE::NO);
  EXPECT_EQ(TextOf("CallValue"), "");
  EXPECT_FALSE(IsShown("ReserveCall")) << "nothing to call";

  Click("ReserveFold");
  list->UpdateCallValue(0);
  EXPECT_EQ(list->state(), BETSTATE::DIE) << "the same amount changes nothing";
  list->UpdateCallValue(8);
  EXPECT_EQ(list->state(), BETSTATE::DIE);
  EXPECT_EQ(TextOf("CallValue"), "+ 8");
  EXPECT_FALSE(IsShown("ReserveCall")) << "the call button waits for the fold to be disarmed";
}

TEST_F(HoldemButtonListTest, TheLayoutsShowTheirOwnButtonsAndThePairsFollowTheCall) {
  list->SetBettingGroupState(GROUP::BETTING);
  Step(30);
  EXPECT_TRUE(list->IsShowReserve(false));
  EXPECT_FALSE(IsShown("ReserveFold"));
  list->UpdateCallCheck(true);
  EXPECT_TRUE(IsClickable("Check"));
  EXPECT_TRUE(IsClickable("Bet"));
  EXPECT_FALSE(IsShown("Call"));
  list->UpdateCallCheck(false);
  EXPECT_TRUE(IsClickable("Call"));
  EXPECT_TRUE(IsClickable("Raise"));
  EXPECT_TRUE(list->isCallRaise);

  list->SetActiveButtons(false);
  EXPECT_FALSE(IsClickable("Fold"));
  EXPECT_FALSE(IsClickable("Pot"));
  EXPECT_TRUE(IsClickable("Call")) << "call and raise are never dimmed";

  // Cleared by hand so that the check below shows the showdown layout setting it.
  list->isShowdownView = false;
  list->SetBettingGroupState(GROUP::SHOWDOWN);
  Step(30);
  EXPECT_TRUE(list->isShowdownView);
  EXPECT_FALSE(IsShown("Fold"));
  // The showdown has already hidden the fold button, so the betting layout comes back first to
  // give NONE something to hide.
  list->SetBettingGroupState(GROUP::BETTING);
  Step(30);
  list->SetBettingGroupState(GROUP::NONE);
  Step(30);
  EXPECT_FALSE(IsShown("Fold"));
}

TEST_F(HoldemButtonListTest, AFadeOutStopsAWaitingFadeInAndGoesFromWhereTheLabelsAre) {
  list->SetBettingGroupState(GROUP::BETTING);
  list->SetBettingValue("12", "30", "15");
  const Ref<Text> pot = Get<Text>(Target("Amount").In("Pot"));
  EXPECT_EQ(pot->GetText(), "30");
  list->SetCallValueTextFade(true);
  RunFor(0.3s);
  list->SetCallValueTextFade(false);  // while the fade-in still waits
  RunFor(0.1s);
  EXPECT_LT(pot->Alpha(), 1) << "from where the labels are";
  RunFor(1s);
  EXPECT_EQ(pot->Alpha(), 0) << "the fade-in never came";
  list->SetCallValueTextFade(true);
  // A fade-in waits about 0.5 s and then takes 0.2 s, so 0.6 s falls in the middle of it and 0.9 s
  // is past its end.
  RunFor(0.6s);
  EXPECT_GT(pot->Alpha(), 0);
  EXPECT_LT(pot->Alpha(), 1);
  RunFor(0.3s);
  EXPECT_EQ(pot->Alpha(), 1);

  // Turned back half way, each fade goes on from there and takes only the time that is left.
  list->SetCallValueTextFade(false);
  RunFor(0.1s);
  const float turned = pot->Alpha();
  EXPECT_NEAR(turned, 0.5f, 0.1f);
  list->SetCallValueTextFade(true);
  // The labels hold their alpha during the wait of 0.5 s. From about one half, the rest of the
  // fade takes 0.1 s, so it is over at 0.65 s, where a whole one would run until 0.7 s.
  RunFor(0.5s);
  EXPECT_NEAR(pot->Alpha(), turned, 0.1f) << "no jump back to nothing";
  RunFor(0.15s);  // the whole fade would take 0.2 s
  EXPECT_EQ(pot->Alpha(), 1) << "only what was left, at the fade's speed";
}

}  // namespace
}  // namespace quellin
