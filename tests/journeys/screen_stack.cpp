/*
 * Drives the screen stack, popups, red dots, error popup, rolling notices and wait overlay through
 * sample screens. StartClient builds the managers and the home screen, and RefreshRedDots and
 * Provoke then feed them replies prepared on the practice servers. The single test runs as one
 * sequence, so each step relies on the screens and read marks left by the one before, up to the
 * restart at the end.
 */
#include "core/config.h"
#include "data/all_tables.h"
#include "engine/input/input.h"
#include "net/http/web_executer.h"
#include "net/models/rolling_notice_data.h"
#include "practice/frame/routes.h"
#include "tests/support/journey.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/reddot/reddot_component.h"
#include "ui/ui_events.h"

namespace quellin {
namespace {

// A route of the test's own, so its reply can be replaced or delayed without disturbing a request
// that the screens make.
struct Ping : Route<"Test/Ping", ResponseHeader> {};

ResponseHeader ServePing(practice::Call&, const Ping&) { return {}; }
PRACTICE_ROUTES(ServePing);

// Turns Esc into the back key, which is how the test's key presses close popups and screens.
class BackKey final : public Component {
  void OnUpdate() override {
    if (Input::WentDown(Key::Escape)) GameUIManager::Instance()->AndroidBackKey();
  }
};

// The interface's managers around the sample screens, which stand in for the lobby.
class ScreenStack : public Journey {
 protected:
  void StartClient() {
    Await(LoadAllTables());
    CreateUiManagers();
    SignIn();
    Make<BackKey>();
    m_web = Make<WebExecuter>();
    m_web->Init(Config::WEB_SERVER_URL(), nullptr, {});
    // The lambda reads m_web at each call, so it hands out the executer made by the latest
    // StartClient.
    UiEvents::Get().Executer = {this, [this] { return m_web; }};

    const Ref<SceneObject> home = GameUIManager::Instance()->PushSequence(kHomeScreen)->Object();
    LobbyChrome::Get().GoButton.Add(home->FindDescendant("GoButtons"), &SceneObject::SetActive);
    LobbyChrome::Get().EventBanner.Add(home->FindDescendant("Banners"), &SceneObject::SetActive);
  }

  // The replies are set before the request goes out. Notice 9 marks the arrival of the data, and
  // the extra half second lets the dots follow.
  void RefreshRedDots() {
    Servers().faults.Answer("Community/NoticeInfo", R"({"error":0,"list":[{"seq":9},{"seq":8}]})");
    Servers().faults.Answer("Community/PatchNoteInfo", R"({"error":0,"list":[]})");
    Servers().faults.Answer("Community/InquiryInfo", R"({"error":0,"i_l":[]})");
    Servers().faults.Answer("Message/Count", R"({"error":0,"count":0})");
    ReddotManager::Instance()->RequestReddotData();
    WaitUntil("the notices", [] { return !!ReddotManager::Instance()->GetReddotData(ReddotCategory::Notice, 9); });
    RunFor(0.5s);
  }

  // The server answers a request with this, and the client has dealt with it.
  void Provoke(const std::string& reply) {
    Servers().faults.Answer("Test/Ping", reply);
    Await(m_web->Call(Ping{}));
    RunFor(0.5s);
  }

  Ref<WebExecuter> m_web;
};

// Ends an hour ahead, well beyond the 100 s that two notices need to cross.
RollingNoticeData Notice(std::string text) {
  RollingNoticeData notice;
  notice.eng = std::move(text);
  notice.endTime = DateTime::UtcNow() + TimeSpan::FromSeconds(3600);
  return notice;
}

TEST_F(ScreenStack, screen_stack) {
  StartClient();
  RefreshRedDots();
  // Two notices are listed, yet the dot says 1, and marking notice 9 alone as read clears it
  // further down.
  EXPECT_EQ(TextOf("Unread/Dot"), "1");
  Screenshot("home");

  // Two screens and a popup, and back again. The inbox leaves the banners as it finds them.
  Click("OpenInbox");
  EXPECT_FALSE(IsShown("GoButtons"));
  EXPECT_TRUE(IsShown("Banners"));
  Get<ReddotComponent>("LetterDot")->SetReddotData(ReddotCategory::Notice, 9, true);
  WaitFor("LetterDot/Dot");
  Screenshot("inbox");
  Click("OpenLetter");
  ReddotManager::Instance()->MarkRead(ReddotCategory::Notice, 9);
  EXPECT_FALSE(IsShown("inbox"));
  // Asked of the letter directly, not through Esc, this raises the quit question; the Esc that
  // follows closes only the question and leaves the letter up.
  GameUIManager::Instance()->GetCurrentUISequence()->ActionAndroidBackkey();
  RunFor(0.5s);
  EXPECT_EQ(TextOf("message/Window"), "\"Do you want to quit the game?\" Stay Quit");
  Screenshot("popup");

  Press(Key::Escape);
  WaitForGone("message");
  EXPECT_TRUE(IsShown("letter"));
  Press(Key::Escape);
  WaitFor("inbox");
  // The banners were in view when the inbox first opened, but stay hidden on the return from the
  // letter until home is back.
  EXPECT_FALSE(IsShown("letter") || IsShown("Banners") || IsShown("GoButtons"));
  EXPECT_FALSE(IsShown("LetterDot/Dot") || IsShown("Unread/Dot"));
  Press(Key::Escape);
  Press(Key::Escape);
  EXPECT_TRUE(IsClickable("GoButtons") && IsShown("Banners"));
  EXPECT_FALSE(IsShown("inbox") || Engine::Get().IsQuitRequested());

  AllowNotYet("Arcade::Open");
  Click("OpenUnbuilt");
  WaitFor(WordsWith("coming soon"));
  Click(Words("OK"));
  WaitForGone("message");

  // Of three errors the rejection is the most important.
  Provoke(R"({"error":100001,"eng":"Tables close at midnight."})");
  WaitFor(WordsWith("Tables close"));
  Provoke(R"({"error":-1})");
  Provoke(R"({"error":100001,"eng":"Tables open at noon."})");
  // The text is that of the second reply: it replaced the first, and the third neither replaced it
  // nor added another popup.
  ASSERT_EQ(AllShown("error").size(), 1u);
  EXPECT_THAT(TextOf("error"), testing::HasSubstr("could not handle the request"));
  Screenshot("error");
  Click(Words("OK"));
  WaitForGone("error");

  // Each notice takes 50 s to cross.
  const std::string first = "The evening tournament starts at eight.", second = "Double points all weekend.";
  MessageManager::Instance()->ShowRollingNotices({Notice(first), Notice(second)});
  RunFor(25s);
  EXPECT_NEAR(CenterOf(Words(first)).x, 640, 5);
  Screenshot("notice");
  // 75.5 s in all: 50 for the first notice and about half of the second's crossing, so they run
  // one after the other.
  RunFor(50.5s);
  EXPECT_NEAR(CenterOf(Words(second)).x, 640, 5);
  WaitForGone("RollingBoard/Item");

  Servers().faults.Delay("Test/Ping", 4s);
  m_web->Request(Ping{}, {}, {.wating = true});
  // The overlay is due about 2 s into a request: at 1.9 s the screen still takes clicks, at 2.1 s
  // it is blocked. The reply at 4 s falls within the 3 s wait below.
  RunFor(1.9s);
  EXPECT_TRUE(IsClickable("OpenInbox"));
  RunFor(0.2s);
  EXPECT_TRUE(IsShown(Words("Please wait")));
  EXPECT_FALSE(IsClickable("OpenInbox") || UIGameWaitPacket::IsReceivePacket());
  Screenshot("waiting");
  WaitForGone(Words("Please wait"), 3s);

  // The servers list the same notices again, so the missing dot shows that the read mark outlives
  // a restart.
  RestartClient();
  StartClient();
  RefreshRedDots();
  EXPECT_FALSE(IsShown("Unread/Dot"));
}

}  // namespace
}  // namespace quellin
