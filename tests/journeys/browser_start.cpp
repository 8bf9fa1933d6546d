/*
 * Boots the client as if inside a web page whose address carries a login token, and checks that
 * the start button leads to Home under that account's nickname.
 */
#include "platform/host_page.h"
#include "practice/frame/tokens.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

// A page that holds the browser build, with a sign-in link in its address.
struct LinkingPage final : HostPage {
  std::string AbsoluteUrl() const override { return url; }
  std::string url;
};

using BrowserStart = ClientJourney;

TEST_F(BrowserStart, browser_start) {
  Config::Current().PLATFORM = Config::Platform::ETC;
  const auto page = std::make_shared<LinkingPage>();
  page->url = "https://play.quellin.example/?from=quellin://link?token=" +
              Servers().tokens.Issue(practice::TokenKind::Login, SeededAccount(1));
  // The page is installed before Boot, so that its address is already there when the client
  // starts.
  HostPage::Install(page);
  Boot();
  Screenshot("title");
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  Screenshot("home");
  EXPECT_EQ(GameMaster::PlayerName(), Servers().settings.accounts.at(1).nickname);
  EXPECT_TRUE(Received("Account/Contain").empty()) << "a link's token needs no identity";
}

}  // namespace
}  // namespace quellin
