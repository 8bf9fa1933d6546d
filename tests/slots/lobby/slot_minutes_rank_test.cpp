/*
 * Drives the minutes jackpot bar, with its ranking and its detail window, through hand-made
 * replies and clicks, and reads the resulting rows, texts and flags. The fixture instantiates the
 * bar's template and takes the ranking and the detail from the bar's HudMinutesJackpot, so the
 * tests work on the parts the template has bound. A test passes a reply to OnReply first, which
 * fills and shows the parts, and then acts on them.
 */
#include <gtest/gtest.h>

#include "data/all_tables.h"
#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "slots/features/minutes/hud_minutes_jackpot.h"
#include "slots/features/minutes/minutes_jackpot_rank.h"
#include "tests/support/engine_test.h"
#include "tests/support/near.h"

namespace quellin {
namespace {

using State = MinutesJackpotState;

// The bar as the template makes it, answered by hand.
class SlotMinutesRankTest : public EngineTest {
 protected:
  SlotMinutesRankTest() {
    // The rows' texts come from the tables.
    Await(LoadAllTables());
    bar = Instantiate(LoadTemplate("slots/features/minutes/minutes_jackpot"));
    hud = bar->GetComponent<HudMinutesJackpot>();
    rank = hud->GetJackpotRank();
    detail = hud->GetJackpotDetail();
  }

  std::string TextOf(const Ref<SceneObject>& root, std::string_view name) const {
    return root->FindDescendant(name)->GetComponent<Text>()->GetText();
  }

  // The end and now come from one reading of the clock, so exactly 120 seconds lie between them.
  // The rankings and payouts stay empty; a test adds what it needs, and the tests of missing data
  // rely on that.
  SlotMinutesJackpotData Reply(State status) const {
    const DateTime now = DateTime::UtcNow();
    return {.status = status, .time = now.AddSeconds(120), .total = 9000, .gameIdx = 3, .now = now};
  }

  Ref<SceneObject> bar;
  Ref<HudMinutesJackpot> hud;
  Ref<MinutesJackpotRank> rank;
  Ref<MinutesJackpotDetail> detail;
};

TEST_F(SlotMinutesRankTest, TheRowsShowTheRankingAroundThePlayerOrAskThePlayerToSpin) {
  // Fatal assertions cannot stand in a constructor, so the parts the fixture fetched are checked
  // here before use.
  ASSERT_TRUE(rank && detail);
  SlotMinutesJackpotData reply = Reply(State::PLAY);
  reply.aroundMe = {{11, 5200, "Bo"}, {12, 4100, "Marlow"}};
  hud->OnReply(reply);
  ASSERT_EQ(rank->Rows().size(), 3u);
  EXPECT_EQ(TextOf(rank->Rows()[0]->Object(), "RankText"), "#11");
  EXPECT_EQ(TextOf(rank->Rows()[1]->Object(), "ScoreText"), "4,100");
  EXPECT_FALSE(rank->Rows()[2]->Object()->IsActive()) << "a row without an entry is hidden";

  // This reply has no entries around the player, unlike the one before it. The last row then
  // stands for the player, with a dash and an invitation, and the rows filled earlier must be
  // hidden again.
  hud->OnReply(Reply(State::PLAY));
  EXPECT_EQ(rank->MeIndex(), 2);
  const Ref<SceneObject> last = rank->Rows()[2]->Object();
  EXPECT_TRUE(last->IsActive());
  EXPECT_EQ(TextOf(last, "RankText"), "-");
  EXPECT_EQ(TextOf(last, "ScoreText"), "Spin to join");
  EXPECT_FALSE(rank->Rows()[0]->Object()->IsActive());

  // Collapsed, the rows stand round the player's: 114 apart, the player's in the middle.
  for (int i = 0; i < 3; ++i) {
    const Ref<RectTransform> row = rank->Rows()[i]->Object()->GetComponent<RectTransform>();
    EXPECT_EQ(row->AnchorMin(), Vec2(0.5f, 0.5f)) << i;
    // The player's row has index 2, so the offsets are 228, 114 and 0: the last row sits on the
    // centre anchor and the others stack above it.
    EXPECT_EQ(row->AnchoredPosition(), Vec2(0, (2 - i) * 114.f)) << i;
  }
  // With the pivot at the top the rows are placed downwards instead, so row 1 moves from 114 above
  // to 114 below.
  rank->SetPivot(ePivot::Top);
  EXPECT_EQ(rank->Rows()[1]->Object()->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(0, -114));
  EXPECT_EQ(rank->Rows()[1]->Object()->GetComponent<RectTransform>()->Pivot(), Vec2(0.5f, 1));
}

// A clip's events turn the arrow about its x axis, each turn adding to the last.
TEST_F(SlotMinutesRankTest, TheArrowTurnsByEachStepAboutItsSide) {
  hud->OnReply(Reply(State::PLAY));
  const Ref<SceneObject> arrow = rank->Object()->FindDescendant("ArrowImage");
  ASSERT_TRUE(arrow);
  const Quat start = arrow->LocalRotation();
  rank->SetArrow(90);
  // The test follows the arrow's up direction. A quarter turn about x takes y to z, and a second
  // one takes it to minus y; if SetArrow set the angle instead of adding to it, the second call
  // would change nothing.
  EXPECT_THAT(arrow->LocalRotation() * Vec3(0, 1, 0), Near(start * Vec3(0, 0, 1)));
  rank->SetArrow(90);
  EXPECT_THAT(arrow->LocalRotation() * Vec3(0, 1, 0), Near(start * Vec3(0, -1, 0)));
}

TEST_F(SlotMinutesRankTest, ATicketClosesTheRankingAndCoversIt) {
  hud->OnReply(Reply(State::PLAY));
  rank->OnClickShow();
  EXPECT_TRUE(rank->IsActive);
  EXPECT_EQ(hud->GetBlockUIState(), GAME_UI_STATE::RightIcon);
  rank->UpdateFreeEvent(2);
  EXPECT_FALSE(rank->IsActive);
  EXPECT_TRUE(bar->FindDescendant("TicketPanel")->IsActive());
  // Closing the ranking must also release the block it put on the rest of the interface.
  EXPECT_EQ(hud->GetBlockUIState(), GAME_UI_STATE::None);
  rank->UpdateFreeEvent(-1);
  EXPECT_FALSE(bar->FindDescendant("TicketPanel")->IsActive());
}

TEST_F(SlotMinutesRankTest, TheDetailOpensOnlyAtRestAndFillsWhatTheReplyLacks) {
  eState state = eState::SpinStart;
  // The lambda reads the local variable by reference, so assigning to state below changes what the
  // bar sees without a new registration.
  hud->SetStateCheck({this, [&state] { return state; }});
  SlotMinutesJackpotData reply = Reply(State::PLAY);
  // One payout and one winner for three places: the places left over must fill themselves with
  // defaults.
  reply.payouts = {5000};
  reply.top3 = {{1, 8000, "Ada"}};
  hud->OnReply(reply);
  // The detail's object is active as soon as a round plays, while its IsActive flag tells whether
  // the window is open; the click below tests the flag.
  EXPECT_TRUE(detail->Object()->IsActive());
  const auto places = bar->FindDescendant("Detail");
  EXPECT_EQ(TextOf(places->FindDescendant("Place0"), "PayoutText"), "5,000");
  EXPECT_EQ(TextOf(places->FindDescendant("Place1"), "PayoutText"), "0") << "a missing payout shows nothing won";
  EXPECT_EQ(TextOf(places->FindDescendant("Place0"), "ScoreText"), "8,000");
  EXPECT_EQ(TextOf(places->FindDescendant("Place2"), "ScoreText"), "-");
  EXPECT_FALSE(places->FindDescendant("Place2")->FindDescendant("ProfileImage")->IsActive());

  hud->OnClickDetail();
  EXPECT_FALSE(detail->IsActive) << "a spin is under way";
  state = eState::Idle;
  hud->OnClickDetail();
  // Time for the fade to end, so that the alpha is read at its final value.
  RunFor(0.3s);
  const Ref<CanvasGroup> body = places->FindDescendant("Body")->GetComponent<CanvasGroup>();
  EXPECT_TRUE(detail->IsActive);
  EXPECT_EQ(body->Alpha(), 1);
  EXPECT_TRUE(body->BlocksRaycasts());
  hud->OnCloseDetail();
  RunFor(0.3s);
  EXPECT_FALSE(detail->IsActive);
  EXPECT_EQ(body->Alpha(), 0);
  // An invisible body that still caught raycasts would swallow clicks meant for what lies under
  // it.
  EXPECT_FALSE(body->BlocksRaycasts());
}

TEST_F(SlotMinutesRankTest, NoCompetitionHidesTheBarAndStopsTheCountDown) {
  hud->OnReply(Reply(State::PLAY));
  Step();
  EXPECT_EQ(TextOf(bar, "RemainTimeTextM"), "01");
  // One frame after a reply with 120 seconds left, the time is just under two minutes and shows as
  // 01:59.
  EXPECT_EQ(TextOf(bar, "RemainTimeTextS"), "59");
  hud->OnReply(Reply(State::NONE));
  EXPECT_FALSE(bar->FindDescendant("Base_Root")->IsActive());
  EXPECT_FALSE(detail->Object()->IsActive());
  // A marker the count down would overwrite at its next update; it surviving two seconds proves
  // that nothing writes the digits any more.
  bar->FindDescendant("RemainTimeTextM")->GetComponent<Text>()->SetText("x");
  RunFor(2s);
  EXPECT_EQ(TextOf(bar, "RemainTimeTextM"), "x") << "nothing counts down";
}

}  // namespace
}  // namespace quellin
