#include "engine/base/date_time.h"
#include "engine/input/pointer.h"
#include "engine/scene/rect_transform.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/menu/main_menu_kx.h"
#include "tests/support/client_journey.h"
#include "tournament/tournament_regist_guid.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

class TournamentGuide : public ClientJourney {};

// The last half hour before the entry of a joined tournament closes is counted down beside the tournaments button;
// the guide offers the tournament, and hides while another screen covers the lobby.
TEST_F(TournamentGuide, the_tournament_guide_counts_down_the_last_half_hour) {
  ArriveHome();
  const Ref<TournamentRegistGuid> guide = Master()->masterCanvas()->mainMenu->registTournament;
  TournamentData joined;
  joined.seq = 41;
  joined.round = 7;
  joined.enterTime = DateTime::UtcNow().AddMinutes(45);
  guide->UpdateRegistTournament(joined, true);
  RunFor(2s);
  EXPECT_FALSE(IsShown("RegistGuide/Content"));

  SkipTime(std::chrono::minutes(16));
  WaitFor("RegistGuide/Content");
  RunFor(2.5s);
  EXPECT_EQ(TextOf("RegistGuide/Content/Words/Name"), "No.0007");
  EXPECT_THAT(TextOf("RegistGuide/Content/Words/Time"), testing::StartsWith("28:"));
  Screenshot("guide");
  // Beside the tournaments button and the club tables' button, covering neither.
  const Rect shown = Pointer::ScreenRect(*WaitFor("RegistGuide/Content")->Rectangle());
  for (const char* button : {"Schedule", "Schedule/ClubRules"}) {
    EXPECT_FALSE(shown.Overlaps(Pointer::ScreenRect(*WaitFor(button)->Rectangle()))) << button;
  }

  Click("RegistGuide/Content");
  WaitFor(WordsWith("closes soon"));
  Click(Words("Cancel"));
  WaitForGone(WordsWith("closes soon"));
  EXPECT_FALSE(IsShown("RegistGuide/Background"));

  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::SettingPanel);
  RunFor(2s);
  EXPECT_FALSE(IsShown("RegistGuide/Content"));
}

// The next Royal tournament has its card at home, in the Royal pictures, with its guarantee share.
TEST_F(TournamentGuide, the_next_royal_tournament_has_its_card_at_home) {
  ArriveHome();
  TournamentData royal;
  royal.seq = 12;
  royal.name = "Sunday Royal";
  royal.ticketType = 3;
  royal.rake = 0.1f;
  royal.data = R"([{"value": 50, "guarantee": 1000, "houseSeq": 101}])";
  royal.startTime = DateTime::UtcNow().AddHours(3);
  royal.enterTime = royal.startTime.AddMinutes(30);
  MainMenu_KX::Instance()->SetTournamentNotice(TournamentData::TOURNAMENT_TYPE::Royal, &royal);
  WaitFor(Words("Sunday Royal"));
  RunFor(0.5s);
  Screenshot("royal_notice");
  EXPECT_TRUE(IsShown(Words("Guaranteed 90%")));
  MainMenu_KX::Instance()->SetTournamentNotice(TournamentData::TOURNAMENT_TYPE::Royal, nullptr);
  RunFor(0.5s);
  EXPECT_FALSE(IsShown(Words("Sunday Royal")));
}

// The card is home's: on the floor, whose buttons stand below the wallet on a wide screen, it does not show, nor one
// that the servers' word sets there; it is back at home.
TEST_F(TournamentGuide, the_tournament_cards_stay_at_home) {
  SetScreenSize({1920, 1080});
  ArriveHome();
  TournamentData royal;
  royal.seq = 12;
  royal.name = "Sunday Royal";
  royal.data = R"([{"value": 50, "guarantee": 1000, "houseSeq": 101}])";
  royal.startTime = DateTime::UtcNow().AddHours(3);
  royal.enterTime = royal.startTime.AddMinutes(30);
  MainMenu_KX::Instance()->SetTournamentNotice(TournamentData::TOURNAMENT_TYPE::Royal, &royal);
  WaitFor(Words("Sunday Royal"));
  ShowGoButtons();
  Click("RightBottom/GoIndoor");
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitForGone(Words("Please wait"));
  RunFor(0.5s);
  EXPECT_FALSE(IsShown(Words("Sunday Royal"))) << "the card left at home";
  royal.name = "Monday Royal";
  MainMenu_KX::Instance()->SetTournamentNotice(TournamentData::TOURNAMENT_TYPE::Royal, &royal);
  RunFor(0.5s);
  EXPECT_FALSE(IsShown(Words("Monday Royal"))) << "a card set on the floor";
  Screenshot("floor");
  Click("RightTop/Home");
  WaitForScene(SceneType::Home);
  // Home asks the servers for the hour's tournaments again, and their answer (none here) clears the card; one set then
  // shows.
  RunFor(2s);
  MainMenu_KX::Instance()->SetTournamentNotice(TournamentData::TOURNAMENT_TYPE::Royal, &royal);
  WaitFor(Words("Monday Royal"));
}

}  // namespace
}  // namespace quellin
