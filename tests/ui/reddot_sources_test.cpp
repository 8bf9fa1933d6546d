#include "core/player_prefs.h"
#include "core/reactive/observable.h"
#include "tests/support/player_test.h"
#include "ui/reddot/reddot_manager.h"
#include "ui/ui_events.h"

namespace quellin {
namespace {

// The red dots that the lobby's refresh leaves out, each asked of the servers.
class ReddotSourcesTest : public PlayerTest {
 protected:
  using enum ReddotCategory;

  ReddotSourcesTest() {
    UiEvents::Get().Executer = {m_player, [this] { return m_player->GetWebExecuter(); }};
    // The game master runs the update slots in the client.
    ObservableManager::Instance()->SetLinkEngineMainBehaviour(Make<Component>());
  }
  ~ReddotSourcesTest() override { UiEvents::Get().Executer = {}; }

  static Ref<ReddotManager> Dots() { return ReddotManager::Instance(); }
};

// The free advert's reward is marked new when the time the servers give for it comes, and not before; a refused
// answer marks nothing.
TEST_F(ReddotSourcesTest, TheFreeAdvertsRewardTurnsNewWhenItsTimeComes) {
  Servers().faults.Fail("WatchAD/Info", 3);
  Dots()->RequestRewardAd();
  RunFor(1s);
  Servers().faults.Answer("WatchAD/Info", fmt::format(R"({{"c":2,"n_t":"{}"}})", DateTime::UtcNow().AddSeconds(40)));
  Dots()->RequestRewardAd();
  RunFor(1s);
  EXPECT_THAT(Received("WatchAD/Info"), testing::ElementsAre(testing::HasSubstr(R"("Kind":1)"), testing::_));
  RunFor(30s);
  EXPECT_EQ(Dots()->GetReddotNewCount(FreeAdReward), 0) << "before its time";
  RunFor(15s);
  EXPECT_EQ(Dots()->GetReddotNewCount(FreeAdReward), 1);
  RunFor(60s);
  EXPECT_EQ(Dots()->GetReddotNewCount(FreeAdReward), 1) << "once, and nothing for the refused answer";
}

// A new machine's banner is new while its address is not the one last shown, and it takes the rewards of the last
// machines' event away; an empty address or a refusal leaves all as it was.
TEST_F(ReddotSourcesTest, ANewMachinesBannerIsNewUntilItsAddressIsTheOneShown) {
  const std::string shown = "https://banners.example/aps71.png";
  PlayerPrefs::SetString(ReddotManager::RecordKey(SlotBanner), shown);
  Dots()->New(SlotEventReward, 241);
  const auto answer = [&](std::string slot) {
    Servers().faults.Answer("Community/BannerInfo", fmt::format(R"({{"slot":"{}"}})", slot));
    Dots()->RequestNewSlotBanner();
    RunFor(1s);
  };
  answer("");
  answer(shown);
  Servers().faults.Fail("Community/BannerInfo", 3);
  Dots()->RequestNewSlotBanner();
  RunFor(1s);
  EXPECT_EQ(Dots()->GetReddotNewCount(SlotBanner), 0);
  EXPECT_TRUE(Dots()->GetReddotData(SlotEventReward, 241));

  answer("https://banners.example/aps72.png");
  EXPECT_EQ(Dots()->GetReddotNewCount(SlotBanner), 1);
  EXPECT_FALSE(Dots()->GetReddotData(SlotEventReward, 241));
  EXPECT_EQ(Dots()->GetReddotNewCount(SlotEventReward), 0);
}

// The event's two machines, 22 and 24, each have a reward at 50 spins and one at 200: a reward is new once the player's
// spins on its machine reach its count, and one already taken is passed over.
TEST_F(ReddotSourcesTest, AnEventMachinesRewardIsNewOnceItsSpinsAreReachedAndNotTaken) {
  Servers().faults.Fail("event/GetNewSlotInfo", 3);
  Dots()->RequestSlotReward();
  RunFor(1s);
  EXPECT_FALSE(Dots()->GetReddotData(SlotEventReward, 241)) << "a refused answer";

  Servers().faults.Answer("event/GetNewSlotInfo",
                          R"({"rewardList":[221],"countList":[{"slotIdx":22,"count":300},{"slotIdx":24,"count":50}]})");
  Dots()->RequestSlotReward();
  RunFor(1s);
  struct Reward {
    int id;
    bool listed, isNew;
  };
  for (const Reward each : {Reward{221, false, false}, {222, true, true}, {241, true, true}, {242, true, false}}) {
    const Ref<ReddotData> data = Dots()->GetReddotData(SlotEventReward, each.id);
    EXPECT_EQ(bool(data), each.listed) << each.id;
    if (data) EXPECT_EQ(data->IsNew(), each.isNew) << each.id;
  }
  EXPECT_EQ(Dots()->GetReddotNewCount(SlotEventReward), 2);
}

}  // namespace
}  // namespace quellin
