#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "core/config.h"
#include "engine/input/pointer.h"
#include "engine/scene/rect_transform.h"
#include "engine/transport/fetch.h"
#include "engine/transport/http_server.h"
#include "engine/transport/url.h"
#include "platform/browser.h"
#include "practice/auth/credentials.h"
#include "profile/settings/setting_others_window_panel.h"
#include "tests/support/client_journey.h"
#include "tests/support/fake_identity_service.h"

namespace quellin {
namespace {

// The settings' account page, reached from home.
class AccountPage : public ClientJourney {
 protected:
  practice::Account OpenAccountPage() {
    const practice::Account player = ArriveHome();
    WaitFor("support_game_panel");
    RunFor(1s);
    OpenSettings();
    Click(Words("Account").In("Tabs"));
    WaitFor(Words("Delete account"));
    RunFor(0.5s);
    return player;
  }
};

// However wide the screen, each button stands beside what it is for, and the rows end on the screen.
TEST_F(AccountPage, each_button_stays_beside_its_name_at_every_width) {
  OpenAccountPage();
  const std::pair<const char*, const char*> rows[] = {
      {"SignIn/Label", "SignIn/ChangePassword"}, {"Agent/Label", "Agent/Choose"}, {"Leave/SignOut", "Leave/Delete"}};
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    SetScreenSize(window);
    RunFor(0.5s);
    for (const auto& [name, button] : rows) {
      const Rect named = Pointer::ScreenRect(*Get<RectTransform>(name));
      const Rect pressed = Pointer::ScreenRect(*Get<RectTransform>(button));
      EXPECT_LT(pressed.min.x - named.min.x, window.y * 0.75f) << button << " in " << window.x << "x" << window.y;
      EXPECT_LE(pressed.Max().x, window.x) << button << " in " << window.x << "x" << window.y;
    }
    Screenshot(fmt::format("{}x{}", window.x, window.y));
  }
}

TEST_F(AccountPage, closing_the_account_takes_the_word_and_signs_out) {
  const practice::Account player = OpenAccountPage();
  Click(Words("Delete account"));
  WaitFor(WordsWith("cannot be undone"));
  RunFor(0.5s);
  EXPECT_FALSE(IsClickable(Words("OK")));
  // Letter case counts; blanks round the word do not.
  Fill("Input", "delete");
  EXPECT_FALSE(IsClickable(Words("OK")));
  Fill("Input", "  DELETE ");
  EXPECT_TRUE(IsClickable(Words("OK")));
  Screenshot("agreed");
  Click(Words("OK"));
  WaitFor(WordsWith("Your account will be deleted"));
  EXPECT_TRUE(Servers().accounts.Load<practice::AccountDeletion>(player.id).pending);
  Click(Words("OK"));
  WaitForTitle();
}

// This desktop has no browser for the provider's sign-in, so there is no identity to link and nothing is sent; the
// player is told that the page cannot be opened.
TEST_F(AccountPage, a_provider_sign_in_that_fails_links_nothing) {
  OpenAccountPage();
  Click(Words("Google"));
  WaitFor(WordsWith("cannot be opened here"));
  Screenshot("no-browser");
  Click(Words("OK"));
  RunFor(2s);
  EXPECT_TRUE(Received("Account/Link").empty());
  EXPECT_TRUE(IsShown(Words("Delete account"))) << "the page stays as it was";
}

// Where something else holds the port that the browser comes back to, the sign-in cannot begin, and the player is told
// as at the title: on the page of the menu's settings and on that of home's, which stand in a popup of their own.
TEST_F(AccountPage, a_provider_sign_in_without_its_return_port_says_so) {
  OpenAccountPage();
  std::vector<std::string> opened;
  Browser::Install([&](const std::string& url) { return opened.push_back(url), true; });
  const Url back = Url::Parse(Config::Entry("LOOPBACK_RETURN_URL")).value();
  const HttpServer holder({.address = back.host, .port = back.port}, [](const HttpExchange&) {});
  ExpectError("Error handling callback");
  for (const std::string settings : {"menu", "home"}) {
    if (settings == "home") {
      Click("Header/Back");
      WaitForGone(Words("Delete account"));
      Click("MenuButtons/Setting");
      Click(Words("Account").In("Tabs"));
      WaitFor(Words("Delete account"));
      RunFor(0.5s);
    }
    Click(Words("Google"));
    WaitFor(WordsWith("could not log you in"));
    Screenshot("return-port-taken-at-" + settings);
    Click(Words("OK"));
    WaitForGone(WordsWith("could not log you in"));
    EXPECT_TRUE(IsShown(Words("Delete account"))) << "the page stays as it was, from " << settings;
  }
  EXPECT_TRUE(opened.empty()) << "no page to come back from";
  EXPECT_TRUE(Received("Account/Link").empty());
}

// Where the device has the identity service, a Google sign-in still under way in the browser is linked when it comes
// back, though the player pressed the Apple button meanwhile and was told that that one failed.
TEST_F(AccountPage, a_google_link_under_way_is_kept_through_a_press_of_the_apple_button) {
  OpenAccountPage();
  IdentityService::Install(std::make_shared<FakeIdentityService>());
  const Ref<GameMaster> master = GameMaster::Instance();
  master->authExecuter = IAuthExecuter::Create(true, master->webExecuter);
  std::map<std::string, std::string> asked;
  Browser::Install([&](const std::string& url) { return asked = ParseQuery(url), true; });
  Servers().faults.Answer("site/oauth/token", R"({"id_token":"proof"})");
  Servers().faults.Answer("Account/Link", R"({"error":0})");

  Click(Words("Google"));
  ASSERT_TRUE(RunUntil([&] { return asked.contains("state"); }));
  // This desktop hides that button: it is pressed as the platforms that show it would.
  WaitFor(Words("Google"))->GetComponentInParent<SettingOthersWindowPanel>()->OnClickApple();
  WaitFor(WordsWith("could not log you in"));
  Click(Words("OK"));
  Await(Fetch({.url = asked["redirect_uri"] + "?code=c0de&state=" + asked["state"]}));
  WaitFor(WordsWith("Your account is linked"));
  Screenshot("google-linked");
  ASSERT_EQ(Received("Account/Link").size(), 1u);
  EXPECT_THAT(Received("Account/Link")[0], testing::HasSubstr("Google"));
}

TEST_F(AccountPage, an_agent_is_checked_before_being_asked_for) {
  OpenAccountPage();
  Click(Words("Choose an agent"));
  WaitFor(WordsWith("agent whose member"));
  Fill("Input", "Nobody");
  Click(Words("OK"));
  WaitFor(WordsWith("no agent with that nickname"));
  Click(Words("OK"));
  WaitForGone(WordsWith("no agent with that nickname"));
  EXPECT_TRUE(Received("Account/SetAgent").empty());
  // The nickname popup stays for another try.
  Fill("Input", "Vance");
  Click(Words("OK"));
  WaitFor(WordsWith("Become a member of Vance?"));
  Click(Words("Yes"));
  WaitFor(WordsWith("You have asked to join Vance"));
  Click(Words("OK"));
  WaitForGone(WordsWith("agent whose member"));
  EXPECT_EQ(Received("Account/SetAgent").size(), 1u);
}

}  // namespace
}  // namespace quellin
