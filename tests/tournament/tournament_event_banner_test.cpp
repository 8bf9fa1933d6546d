/*
 * Clicks through the tournament banner and records which screen each click asks for. The fixture
 * listens to NotYetCalled, which reports the requested screen by name, and ClickPage then
 * dismisses the popup that covers the banner so that the next click can reach it.
 */
#include "tournament/tournament_event_banner.h"

#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/base/not_yet.h"
#include "engine/text/text.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

class TournamentEventBannerTest : public UiTest {
 protected:
  TournamentEventBannerTest() {
    Await(Lang::INITAsync(true));
    banner = Instantiate(LoadTemplate("tournament/event_banner"), Screens()->Object())
                 ->GetComponent<TournamentEventBanner>();
    // The name arrives as a view, so it is copied into a string that lasts until the end of the
    // test.
    NotYetCalled().Add(&opened, [this](std::string_view screen, Unbuilt) { screens.emplace_back(screen); });
    Step();
  }
  static TournamentBannerEventData Page(int ticketType) {
    TournamentBannerEventData page;
    page.m_data.ticketType = ticketType;
    return page;
  }

  void ClickPage() {
    Click("Page");
    Click(Words("OK"));  // of the coming-soon popup
    RunFor(0.5s);
  }

  Ref<TournamentEventBanner> banner;
  Tracked opened;
  std::vector<std::string> screens;
};

// The screens behind the clicks are not built yet, so each click shows up as the screen that it asked for.
TEST_F(TournamentEventBannerTest, APageOpensItsTournamentAndAFreeOneOrNoneTheSchedule) {
  // No pages have been set yet, so this click leads to the schedule.
  ClickPage();
  banner->UpdateBannerItem({Page(3), Page(50)});
  Step();
  EXPECT_EQ(TextOf("Page/Kind"), "Royal");
  ClickPage();
  banner->MoveNextPage();
  // The next page needs time to move into place before its caption is read and clicked.
  RunFor(1s);
  EXPECT_EQ(TextOf("Page/Kind"), "Free");
  ClickPage();
  EXPECT_THAT(screens, ElementsAre("UI_TournamentScheduler", "UI_Tournament", "UI_TournamentScheduler"));
}

}  // namespace
}  // namespace quellin
