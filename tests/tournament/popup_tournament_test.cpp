/*
 * Shows the popup for a player who is out of a tournament, once as an elimination and once as a
 * shortage of chips, and checks its title, logo, message and way back in. The first test goes
 * through ShowFor, which places the close of entries relative to now; the second calls
 * SetTournament and then SetChipsShort itself to fill in the two figures.
 */
#include "tournament/popup_tournament.h"

#include "data/lang.h"
#include "engine/base/date_time.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "net/models/tournament_data.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class PopupTournamentTest : public UiTest {
 protected:
  PopupTournamentTest() { Await(Lang::INITAsync(true)); }

  Ref<PopupTournament> ShowFor(bool isReentry, TimeSpan untilEntriesClose) {
    TournamentData data;
    // The title pads the round to four digits, so 12 reads "No.0012".
    data.round = 12;
    data.kind = TournamentData::Kind::SitNGo;
    // A negative span puts the close of entries in the past.
    data.enterTime = DateTime::UtcNow() + untilEntriesClose;
    const auto popup = Popups()->ShowPopup<PopupTournament>(POPUP_TYPE::PopupTournamentEliminate);
    popup->SetTournament(data, isReentry);
    Step();
    return popup;
  }
  void CloseIt() {
    Popups()->ClosePopup();
    RunFor(0.5s);  // it fades out
  }
};

TEST_F(PopupTournamentTest, ShowsTheRoundAndLogoAndTheWayBackOnlyWhileEntriesAreOpen) {
  ShowFor(true, TimeSpan::FromMinutes(10));
  EXPECT_EQ(TextOf("Title"), "No.0012");
  const auto& logo = Get<Image>("Icon")->GetSprite();
  EXPECT_EQ(logo ? logo->name : "", "Tournament-Logo-SitAndGo");
  EXPECT_TRUE(IsShown("Reentry"));
  Screenshot("eliminated_with_reentry");
  CloseIt();

  // Reentry needs both conditions, so each case breaks just one: entries that closed a minute ago,
  // then a player who may not come back although entries stay open.
  const std::pair<bool, TimeSpan> hidden[] = {{true, TimeSpan::FromMinutes(-1)}, {false, TimeSpan::FromMinutes(10)}};
  for (const auto& [isReentry, untilClose] : hidden) {
    ShowFor(isReentry, untilClose);
    EXPECT_FALSE(IsShown("Reentry")) << isReentry;
    CloseIt();
  }
}

// A player let go short of the big blind reads both figures, and "chip" in the singular when one is left.
TEST_F(PopupTournamentTest, ThePlayerShortOfTheBigBlindReadsBothFigures) {
  const std::pair<Decimal, const char*> cases[] = {
      {1500, "The big blind of 2,000 was more than your 1,500 chips, so your tournament is over."},
      {1, "The big blind of 2,000 was more than your 1 chip, so your tournament is over."}};
  for (const auto& [chips, words] : cases) {
    const auto popup = Popups()->ShowPopup<PopupTournament>(POPUP_TYPE::PopupTournamentChipEnough);
    popup->SetTournament(TournamentData{}, false);
    popup->SetChipsShort(2000, chips);
    Step();
    EXPECT_TRUE(IsShown(WordsWith(words))) << popup->MsgText();
    CloseIt();
  }
}

}  // namespace
}  // namespace quellin
