#include "tournament/ingame/tournament_ingame_ui.h"

#include "app/game_data.h"
#include "data/csv/script.h"
#include "data/csv/tournament_scripts.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "net/models/tournament_data.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

TEST(TournamentBlindClock, LevelsLastOneIntervalWhileEntryIsOpenAndAnotherAfterAndStopAtTheLast) {
  const TournamentBlindClock clock{.firstInterval = 600, .secondInterval = 300, .entrySeconds = 1800, .lastLevel = 9};
  struct Case {
    double played;
    bool early;
    int level;
    double left;
  };
  for (const Case& c : std::initializer_list<Case>{{0, true, 1, 600},
                                                   {1700, true, 3, 100},
                                                   {1900, false, 4, 200},
                                                   {2100, false, 5, 300},
                                                   {1e6, false, 9, 200}}) {
    EXPECT_EQ(clock.Level(c.played, c.early), c.level) << c.played;
    EXPECT_DOUBLE_EQ(clock.SecondsToNextLevel(c.played, c.early), c.left) << c.played;
  }
  const TournamentBlindClock endless{.firstInterval = 60, .secondInterval = 60};
  EXPECT_EQ(endless.Level(1e7, true), TournamentBlindClock::kMaxBlindLevel);
}

class TournamentIngameUITest : public UiTest {
 protected:
  TournamentIngameUITest() {
    Await(Lang::INITAsync(true));
    TournamentData data;
    data.blindType = 3;  // the turbo, of thirteen levels
    data.blindStartLevel = 1;
    data.levelUpInterval = data.levelUpInterval2 = 600;
    data.startTime = DateTime::UtcNow() + TimeSpan::FromSeconds(30);
    data.enterTime = data.startTime + TimeSpan::FromSeconds(3600);
    GameData::Instance()->tournamentData = data;
    overlay =
        Instantiate(LoadTemplate("tournament/ingame/tournament_ingame_ui"), Instantiate(LoadTemplate("kit/canvas")))
            ->GetComponent<TournamentIngameUI>();
    overlay->Init(data, true);
    Step();
  }

  Ref<TournamentIngameUI> overlay;
};

TEST_F(TournamentIngameUITest, TheLevelCountsDownAndNeverPassesTheLastLevelOfTheBlinds) {
  EXPECT_EQ(overlay->Level(), 1);
  EXPECT_EQ(overlay->RemainTimeText(), "10:00") << "before the start";
  EXPECT_EQ(overlay->PlayersText(), Lang::GET_UI("TOURNAMENT_BLINDLEVEL_READY"));
  RunFor(30.5s);
  EXPECT_EQ(overlay->RemainTimeText(), "10:00");
  RunFor(541s);
  EXPECT_TRUE(overlay->IsBlinking()) << "the last minute of a level";
  RunFor(60s);
  EXPECT_EQ(overlay->Level(), 2);
  EXPECT_FALSE(overlay->IsBlinking());

  const TournamentBlindScriptData* last = GetScript<TournamentBlindScript>()->GET(3, 13);
  ASSERT_TRUE(last);
  overlay->SetGamingTime(600 * 40);
  EXPECT_EQ(overlay->Level(), 13) << "the blind table ends there";
  EXPECT_EQ(overlay->LevelText(), FormatText(Lang::GET_UI("TOURNAMENT_DETAIL_LEVEL"), 13));
  EXPECT_EQ(overlay->CurrentBB(), last->bb);
}

}  // namespace
}  // namespace quellin
