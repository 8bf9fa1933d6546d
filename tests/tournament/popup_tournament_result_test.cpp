/*
 * Gives the result popup a change in points with the old season and week totals, and checks the
 * captions, colours and arrows and the way the totals roll to their new values. SeasonFrames
 * drives the animation by stepping the scene and records what the season total reads, so a test
 * can look at the whole course or just at the final text. The last tests cover an update made
 * while the popup is inactive, and the choice of logo.
 */
#include "tournament/popup_tournament_result.h"

#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using Info = NatsRecords::TournamentPointInfo;

class PopupTournamentResultTest : public UiTest {
 protected:
  PopupTournamentResultTest() { Await(Lang::INITAsync(true)); }

  Ref<PopupTournamentResult> Show(const Info& info) {
    const auto popup = Popups()->ShowPopup<PopupTournamentResult>(POPUP_TYPE::PopupTournamentResult);
    popup->UpdateTournamentResult(info);
    return popup;
  }
  std::string Shown(std::string_view total) { return Get<Text>(fmt::format("Points/{}/Value", total))->ShownText(); }

  // Every text that the season's total shows, frame by frame, until it stops changing for a second.
  std::vector<std::string> SeasonFrames() {
    // The first entry is read before any step, so the text set by the update itself is checked
    // along with the later frames.
    std::vector<std::string> frames{Shown("Season")};
    for (int still = 0; still < 60;) {
      Step();
      const std::string now = Shown("Season");
      // Any change sets the count back to 0, so the loop ends only after 60 steps in a row with
      // the same text. A text is recorded just when it differs from the one before, so a turning
      // digit cannot be mistaken for the end.
      still = now == frames.back() ? still + 1 : 0;
      if (now != frames.back()) frames.push_back(now);
    }
    return frames;
  }
};

// The new total settles from its last digit to its first, each after turning through the digits for 0.3 s: a
// turning digit, then 0, then a turning digit before it, then 50, then 250, then 1250.
TEST_F(PopupTournamentResultTest, AGainRollsTheTotalsUpDigitByDigitFromTheRight) {
  const auto popup = Show({.addTp = 20,
                           .tournamentName = "Practice Turbo",
                           .round = 12,
                           .ranking = 3,
                           .seasonPoint = 1230,
                           .weekPoint = 80,
                           .season = 4,
                           .week = 17,
                           .ticketType = 2});
  EXPECT_EQ(TextOf("Message"), "You finished in place 3.");
  EXPECT_EQ(TextOf("Tournament/Texts/Name"), "Practice Turbo");
  EXPECT_EQ(TextOf("Tournament/Texts/Round/Value"), "12");
  EXPECT_EQ(TextOf("Points/Season/Caption"), "Season 4");
  EXPECT_EQ(TextOf("Points/Weekly/Caption"), "Weekly 17");
  EXPECT_EQ(TextOf("Points/Change/Value"), "+20");
  const auto& logo = Get<Image>("Tournament/Logo")->GetSprite();
  EXPECT_EQ(logo ? logo->name : "", "Tournament-Logo-KXWT");
  for (const char* text : {"Points/Change/Value", "Points/Season/Value", "Points/Weekly/Value"})
    EXPECT_EQ(Get<Text>(text)->GetColor(), ColorUtil::KX_TP_UP) << text;

  const std::vector<std::string> frames = SeasonFrames();
  std::vector<std::string> settled;
  for (const std::string& frame : frames) {
    // Cutting at the space removes the arrow and leaves the digits alone.
    const std::string digits = frame.substr(0, frame.find(' '));
    EXPECT_TRUE(frame.ends_with(" ▲")) << frame;
    // Past the turning digit, what shows is always the end of the new total.
    EXPECT_TRUE(std::string_view("1250").ends_with(std::string_view(digits).substr(1))) << frame;
    // The leading digit is still turning, so it is left out: a frame of "750 ▲" counts as "50"
    // settled. The final 1250 adds nothing new, as its tail "250" is already listed.
    if (settled.empty() || digits.substr(1) != settled.back()) settled.push_back(digits.substr(1));
  }
  EXPECT_THAT(settled, testing::ElementsAre("", "0", "50", "250")) << "each digit turns before it settles";
  EXPECT_EQ(frames.back(), "1250 ▲");
  EXPECT_GT(frames.size(), 8u) << "the digits turn";
  // The weekly total goes from 80 to 100. With one digit fewer than the season's, it has come to
  // rest by the time SeasonFrames returns.
  EXPECT_EQ(Shown("Weekly"), "100 ▲");
  Screenshot("gain");
  popup->OnClose();
}

TEST_F(PopupTournamentResultTest, ALossOrNothingChangesTheMarkerColourAndFloor) {
  struct Case {
    int addTp, season;
    const char *change, *total;
    Color color;
  };
  // The change is added to the season total: 5 - 10 would be -5 and is shown as 0, while 40 - 10
  // gives 30. A change of 0 takes the plus sign and the colour of a gain.
  const Case cases[] = {
      {-10, 5, "-10", "0 ▼", ColorUtil::KX_TP_DOWN},  // below 1 reads 0
      {-10, 40, "-10", "30 ▼", ColorUtil::KX_TP_DOWN},
      {0, 40, "+0", "40", ColorUtil::KX_TP_UP},  // no arrow, and the total stays
  };
  for (const Case& each : cases) {
    Show({.addTp = each.addTp, .seasonPoint = each.season, .weekPoint = 50});
    EXPECT_EQ(TextOf("Points/Change/Value"), each.change);
    EXPECT_EQ(Get<Text>("Points/Season/Value")->GetColor(), each.color) << each.addTp;
    EXPECT_EQ(SeasonFrames().back(), each.total);
    // The popup of this case has to be gone before the next opens, as the texts are looked up by
    // path and not through the popup.
    Popups()->AllClearPopup();
    RunFor(0.5s);
  }
}

TEST_F(PopupTournamentResultTest, APopupNotShownKeepsTheOldTotals) {
  const auto popup = Popups()->ShowPopup<PopupTournamentResult>(POPUP_TYPE::PopupTournamentResult);
  // The popup must be inactive before the update arrives, as that is the moment that decides
  // whether the totals roll. Activating it later does not start the roll: three seconds, well over
  // the 1.2 that four digits take, leave 1230 and 80 as they were.
  popup->Object()->SetActive(false);
  popup->UpdateTournamentResult({.addTp = 20, .seasonPoint = 1230, .weekPoint = 80});
  popup->Object()->SetActive(true);
  RunFor(3s);
  EXPECT_EQ(Shown("Season"), "1230");
  EXPECT_EQ(Shown("Weekly"), "80");
}

TEST_F(PopupTournamentResultTest, NamesTheLogoByTicketType) {
  // Types without a logo of their own, such as 0 and 7, fall back to the free one.
  const std::pair<int, const char*> logos[] = {{1, "Special"}, {2, "KXWT"}, {3, "Royal"}, {0, "Free"}, {7, "Free"}};
  for (const auto& [ticket, name] : logos) EXPECT_EQ(PopupTournamentResult::GetLogoName(ticket), name) << ticket;
}

}  // namespace
}  // namespace quellin
