#include "engine/transport/fetch.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/identity.h"
#include "platform/browser.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "tests/support/client_journey.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin {
namespace {

using Editions = ClientJourney;

// The servers want the player's age proved first: the verifying service's page opens in the device's browser, which it
// sends back to the client with the result.
TEST_F(Editions, brindle_edition) {
  Config::Current().BRINDLE_BUILD = true;
  std::string page;
  Browser::Install([&](const std::string& url) { return !(page = url).empty(); });
  Boot();
  const practice::SeedAccount& marlow = Servers().settings.accounts.at(0);
  Click("Choices/LogIn");
  Servers().faults.Answer("Player/Info", R"({"error":10003})");
  SubmitLogIn(marlow.id, marlow.password);
  WaitFor(WordsWith("verify your age"));
  RunFor(1s);
  Screenshot("verify-age");
  Click(Words("Verify"));
  WaitUntil("the verification page", [&] { return !page.empty(); });
  EXPECT_EQ(Await(Fetch({.url = page})).body, "callback received. You can close this window.");
  WaitForScene(SceneType::Home);
  Screenshot("home");
  EXPECT_TRUE(GameMaster::KOR());
  EXPECT_EQ(GameMaster::GameTitle(), "Brenmoor");
  EXPECT_EQ(GameMaster::PlayerName(), marlow.nickname);
  const std::vector<std::string> reported = Received("NiceAPI/Success");
  ASSERT_EQ(reported.size(), 1u);
  const std::string identity = ReadBody<NickApiSuccess>(reported[0]).dupInfo;
  EXPECT_FALSE(identity.empty());
  EXPECT_NE(Received("Player/Info").back().find(identity), std::string::npos) << "the second request bears it";

  // Its home's column of tournaments: with none to page through, the banner leads to the schedule. Below it, the
  // hold'em tables of the coin played with, and the players at them.
  RunFor(1s);
  int tables = 0, people = 0;
  for (const BetRule2ScriptData& rule : practice::HoldemRules()) {
    if (rule.type != MainMenuProfile::Instance()->houseKind) continue;
    for (const practice::Room* room : Servers().Get<practice::Rooms>().Listed(GAMETYPE::TEXASHOLDEM, rule.id)) {
      ++tables;
      people += room->Count();
    }
  }
  EXPECT_GT(people, 0);
  EXPECT_EQ(TextOf("BannerColumn/Tables/Open/Count"), std::to_string(tables));
  EXPECT_EQ(TextOf("BannerColumn/Tables/Players/Count"), std::to_string(people));
  // And the packages on sale, a page each.
  EXPECT_THAT(TextOf("BannerColumn/Packages"), testing::HasSubstr("Starter package"));
  Screenshot("tournament-column");
  AllowNotYet("UI_TournamentScheduler");
  Click("BannerColumn/EventBanner");
  WaitFor(WordsWith("coming soon"));
}

// The Brindle edition's hold'em: its buy-in completes at once with the one button that it shows, and the player sits at
// the second floor's table; the chips taken there come off the ledger's balance.
using BrindleTable = HoldemTableJourney;
TEST_F(BrindleTable, brindle_holdem) {
  Config::Current().BRINDLE_BUILD = true;
  m_account = ArriveHome();
  const int coin = Master()->GetWalletKind();
  const Decimal before = Master()->GetWalletCoin(coin);
  Click("Games/Holdem");
  const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
  // This edition's list opens on gold, with the switch to silver beside it.
  EXPECT_TRUE(IsShown("CoinSwitch/Switch"));
  EXPECT_EQ(TextOf("Title"), "Hold'em · Gold");
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Screenshot("buy-in");
  EXPECT_TRUE(IsShown("buy_in(Clone)/Entry"));
  EXPECT_FALSE(IsShown("buy_in(Clone)/ReBuyInOk"));
  EXPECT_FALSE(IsShown("buy_in(Clone)/Wallets")) << "no wallet lines, which this edition leaves empty";
  Click("buy_in(Clone)/Cancel");
  Click("Header/Back");
  WaitFor("Games/Holdem");

  practice::HoldemTable& table = SitDownFromHome();
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Game_Holdem_2F);
  const Decimal stack = table.Stacks().at(kServerSeat).value_or(0);
  EXPECT_GT(stack, 0);
  RunFor(2s);
  Screenshot("table");
  ExpectTheWalletAsTheLedger(coin);
  EXPECT_EQ(Master()->GetWalletCoin(coin), before - stack);

  // At the table the time bonus shows that it runs, without its amount. Claimed there, its present stays away until
  // the player has left the table.
  WaitFor("RightTop/TimeEvent/Plate/Timer");
  EXPECT_FALSE(IsShown("RightTop/TimeEvent/Box"));
  const Decimal points = Servers().ledger.Balance(m_account.id, 10);
  Click("RightTop/TimeEvent");
  WaitUntil("the time reward", [&] { return Servers().ledger.Balance(m_account.id, 10) > points; });
  WaitForGone("RightTop/TimeEvent/Plate/Icon");
  RunFor(4s);
  EXPECT_TRUE(IsClickable("RightTop/TimeEvent"));
  EXPECT_FALSE(IsShown("RightTop/TimeEvent/Plate/Icon"));
  Screenshot("time-bonus-claimed");
  Leave("Go to the lobby", [] { return SceneManager::Instance()->CurrentSceneType() == SceneType::Home; });
  // The reward's own clock and home's side panel each bring back a part of the present, in either order.
  WaitUntil(
      "the present at home",
      [&] { return IsShown("RightTop/TimeEvent/Plate/Icon") && IsShown("RightTop/TimeEvent/Box"); }, 3s);
  EXPECT_FALSE(IsShown("RightTop/TimeEvent/Plate/Timer"));
  Screenshot("time-bonus-home");
}

TEST_F(Editions, android_platform) {
  Config::Current().PLATFORM = Config::Platform::ANDROID;
  ArriveHome(1);
  Screenshot("home");
  EXPECT_EQ(GameMaster::PlayerName(), Servers().settings.accounts.at(1).nickname);
}

}  // namespace
}  // namespace quellin
