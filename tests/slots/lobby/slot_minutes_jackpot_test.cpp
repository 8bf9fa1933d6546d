/*
 * Checks the logic behind the minutes jackpot bar: which view and digit colour a remaining time
 * gives, how a player's own win reorders the rankings, and what a server reply changes. The first
 * two are static calls on plain data. Replies go through OnReply, whose return value tells whether
 * a result is due to be claimed and which also sets the state and the end of the count down.
 */
#include <gtest/gtest.h>

#include "data/all_tables.h"
#include "engine/assets/template.h"
#include "engine/text/text.h"
#include "slots/features/minutes/hud_minutes_jackpot.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using State = MinutesJackpotState;
using View = eMinutesJackpotView;

// Time alone moves PLAY onward once it has run out: just past zero the bar waits, and from a full
// second past it polls. RESULT keeps its own view even with 45 seconds left.
TEST(SlotMinutesJackpot, TheCountDownShowsThePhase) {
  EXPECT_EQ(HudMinutesJackpot::ViewOf(State::PLAY, 45.0), View::Play);
  EXPECT_EQ(HudMinutesJackpot::ViewOf(State::RESULT, 45.0), View::Result);
  EXPECT_EQ(HudMinutesJackpot::ViewOf(State::PLAY, -0.5), View::Wait);
  EXPECT_EQ(HudMinutesJackpot::ViewOf(State::PLAY, -1.0), View::Poll);
  EXPECT_EQ(HudMinutesJackpot::DigitColor(45.0), kBlack);
  EXPECT_EQ(HudMinutesJackpot::DigitColor(30.4), (Color{1, 0, 0, 1}));
  EXPECT_EQ(HudMinutesJackpot::DigitColor(29.4), kWhite);
}

// Marlow's 600 becomes 900 in both lists. Among the top three that ties with Ada, who stays first.
// Around the player it passes Bo's 700, and the ranks are dealt again by position from the list's
// first rank, 7, so Bo becomes 8 and does not carry the 7 along.
TEST(SlotMinutesJackpot, OwnWinsResortTheRowsWithTiesKept) {
  SlotMinutesJackpotData data;
  data.top3 = {{1, 900, "Ada"}, {2, 600, "Marlow"}, {3, 100, "Cy"}};
  data.aroundMe = {{7, 700, "Bo"}, {8, 600, "Marlow"}, {9, 200, "Di"}};
  HudMinutesJackpot::AddScore(data, "Marlow", 300);
  EXPECT_EQ(data.top3[0].nickname, "Ada") << "a tie keeps the earlier row first";
  EXPECT_EQ(data.top3[1].score, 900);
  EXPECT_EQ(data.top3[1].rank, 2);
  EXPECT_EQ(data.aroundMe[0].nickname, "Marlow");
  EXPECT_EQ(data.aroundMe[0].rank, 7);
  EXPECT_EQ(data.aroundMe[1].nickname, "Bo");
  EXPECT_EQ(data.aroundMe[1].rank, 8);
}

class SlotMinutesJackpotReplies : public EngineTest {};

TEST_F(SlotMinutesJackpotReplies, ARoundsResultIsClaimedOnce) {
  const Ref<HudMinutesJackpot> hud = Make<HudMinutesJackpot>();
  SlotMinutesJackpotData reply{.status = State::RESULT, .gameIdx = 7};
  EXPECT_TRUE(hud->OnReply(reply)) << "the first reply";
  EXPECT_FALSE(hud->OnReply(reply)) << "the same round again";
  reply.gameIdx = 8;
  EXPECT_TRUE(hud->OnReply(reply)) << "the next round's result";
  reply.status = State::PLAY;
  // The round number is still 8 here; a change back to play is no result to claim.
  EXPECT_FALSE(hud->OnReply(reply));
  EXPECT_FALSE(hud->OnReply(std::nullopt)) << "no reply keeps the state";
  EXPECT_EQ(hud->State(), State::PLAY);
}

TEST_F(SlotMinutesJackpotReplies, CountsDownOnTheServersClock) {
  Await(LoadAllTables());
  const Ref<SceneObject> widget = Instantiate(LoadTemplate("slots/features/minutes/minutes_jackpot"));
  const Ref<HudMinutesJackpot> hud = widget->GetComponent<HudMinutesJackpot>();
  // The server's clock runs ten seconds behind.
  const DateTime server = DateTime::UtcNow().AddSeconds(-10);
  // The end lies 45.5 seconds after the server's now. Measured against the local clock it would be
  // 35.5, so the 45 below shows that the difference between the clocks is taken into account. The
  // extra half second leaves room for the frame that passes before the texts are read.
  hud->OnReply(
      SlotMinutesJackpotData{.status = State::PLAY, .time = server.AddSeconds(45.5), .total = 12500, .now = server});
  Step();
  const auto text = [&](std::string_view name) {
    return widget->FindDescendant(name)->GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(text("RemainTimeTextM"), "00");
  EXPECT_EQ(text("RemainTimeTextS"), "45");
  EXPECT_EQ(text("TotalWinPrizeText"), "12,500");
  EXPECT_TRUE(widget->FindDescendant("Base_Root")->IsActive());
}

}  // namespace
}  // namespace quellin
