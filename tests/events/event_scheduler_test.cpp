/*
 * Checks how the scheduler sorts the server's events into always-open, special and queued ones,
 * when it blocks the lobby, and what a stored day mark or a sign-in by link does. The fixture
 * gives each test a fresh scheduler; a test feeds it through SortEvents or CheckEventSchedule and
 * then reads its lists or its block state. The last test needs the lobby as well, so it builds the
 * master canvas first and compares where the side groups stand before and after.
 */
#include "events/event_scheduler.h"

#include "app/game_master.h"
#include "core/player_prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/scene/rect_transform.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using EVENT_TYPE = EventScheduler::EVENT_TYPE;

class EventSchedulerTest : public UiTest {
 protected:
  // Keeps only the ids, in the container's order, so that ElementsAre checks the choice and the
  // order at once.
  std::vector<int> Ids(const auto& events) {
    std::vector<int> ids;
    for (const EventScheduler::EventData& event : events) ids.push_back(event.info.id);
    return ids;
  }

  Ref<EventScheduler> scheduler = SceneObject::Create("Events")->AddComponent<EventScheduler>();
};

TEST_F(EventSchedulerTest, QueuesTheActiveEventsWithARewardInTheirOrder) {
  // Events 2 and 1 come first by order; 3 and 7 tie at 3 and stay as given. Event 3 is listed
  // although its state is 0, but the queue takes only events with state 1 and a reward, which
  // leaves 2 and 1.
  scheduler->SortEvents({{.id = 1, .order = 2, .state = 1, .reward = true},
                         {.id = 106, .order = 5, .state = 1},
                         {.id = 2, .order = 1, .state = 1, .reward = true},
                         {.id = 3, .order = 3, .state = 0, .reward = true},
                         {.id = 101, .order = 1, .state = 1},
                         {.id = 7, .order = 3, .state = 1, .reward = false}});
  EXPECT_THAT(Ids(scheduler->AlwaysOpenEventList()), ElementsAre(2, 1, 3, 7)) << "equal orders keep the server's";
  EXPECT_THAT(Ids(scheduler->GetSpecialEventList()), ElementsAre(101, 106));
  EXPECT_THAT(Ids(scheduler->Queued()), ElementsAre(2, 1));
  EXPECT_EQ(scheduler->Queued().front().UIObject, GAME_UI_MODE::UI_DailySpin);
  EXPECT_TRUE(scheduler->IsNewSlot());
}

TEST_F(EventSchedulerTest, TheKoreanEditionNeverListsTheNewSlotEvent) {
  // Set before the sort, which then drops 106 and keeps 102. With 106 gone IsNewSlot turns false,
  // unlike in the test above.
  GameMaster::KOR() = true;
  scheduler->SortEvents({{.id = 106, .state = 1}, {.id = 102, .state = 1}});
  EXPECT_THAT(Ids(scheduler->GetSpecialEventList()), ElementsAre(102));
  EXPECT_FALSE(scheduler->IsNewSlot());
}

TEST_F(EventSchedulerTest, BlocksTheLobbyWhileItShowsEvents) {
  EXPECT_EQ(scheduler->GetBlockUIState(), GAME_UI_STATE::None);
  scheduler->CheckEventSchedule();
  EXPECT_EQ(scheduler->GetBlockUIState(), GAME_UI_STATE::AllState);
  scheduler->CloseEvents();
  EXPECT_EQ(scheduler->GetBlockUIState(), GAME_UI_STATE::None);
}

TEST_F(EventSchedulerTest, ADayMarkKeepsAScreenClosedUntilTheNextUtcDay) {
  const DateTime today = DateTime::UtcNow();
  const std::pair<std::string, bool> cases[] = {
      {Format("yyyy-MM-dd", today, Culture::Invariant()), false},
      {Format("yyyy-MM-dd", today.AddDays(-1), Culture::Invariant()), true},
      {Format("dd/MM/yyyy", today, Culture::Invariant()), true},
      {"", true},
  };
  for (const auto& [mark, opens] : cases) {
    PlayerPrefs::SetString(PlayerPrefs::Key::EVENT_NOTICE_DAY, mark);
    EXPECT_EQ(EventScheduler::CanEventUIOpenDay(PlayerPrefs::Key::EVENT_NOTICE_DAY), opens) << mark;
  }
}

// A sign-in by link ends the events' showing and brings both sides of the lobby back, the right top group with them.
TEST_F(EventSchedulerTest, ASignInByLinkEndsTheShowingAndBringsTheSidesBack) {
  Await(GameMaster::FindOrCreate()->InitMasterCanvas());
  const Ref<SidePanel> side = MainMenu::Instance()->sidePanel;
  ExpectError("playerQuickEmotionInfo");            // the side panel starts without a signed-in player
  MainMenu::Instance()->Object()->SetActive(true);  // as at home
  RunFor(1s);
  // The groups rest at x = 0 and hiding slides them away, so any other x means hidden. Both ways
  // take time, hence the second that runs before each check.
  const auto placeOf = [&](std::string_view name) {
    return side->Object()->Find(name)->Rectangle()->AnchoredPosition().x;
  };
  side->HideLeftIcon();
  side->HideRightIcon();
  side->HideRightTop();
  RunFor(1s);
  for (const char* group : {"LeftIcons", "RightIcons", "RightTop"}) ASSERT_NE(placeOf(group), 0) << group;
  // Two screens over the lobby: the right side then brings its icons back without the top group.
  for (const GAME_UI_MODE screen : {kInboxScreen, kLetterScreen})
    Screens()->PushSequence(Screens()->GetGameUIObject(screen), screen, true);
  // Guards the setup: with no screens above the lobby the right side could bring its top group
  // back by itself, and the last check would prove nothing about DeepLinkLogin.
  ASSERT_FALSE(Screens()->IsLastGameUISequence());
  scheduler->CheckEventSchedule();
  ASSERT_EQ(scheduler->GetBlockUIState(), GAME_UI_STATE::AllState);
  scheduler->DeepLinkLogin();
  EXPECT_EQ(scheduler->GetBlockUIState(), GAME_UI_STATE::None);
  RunFor(1s);
  for (const char* group : {"LeftIcons", "RightIcons", "RightTop"}) EXPECT_EQ(placeOf(group), 0) << group;
}

}  // namespace
}  // namespace quellin
