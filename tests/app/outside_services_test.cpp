/*
 * Tests the client's edges to outside services: event tracking, attribution, app services, web
 * pages and QR codes. Fakes are installed in place of the platform's services and record what they
 * are given, or let the test play the other side by raising events itself. Tracked events leave
 * through a timed queue, so those tests run the engine long enough for the expected number to go
 * out. The attribution server test uses the practice servers instead and reads the requests they
 * received.
 */
#include "app/app_services_provider.h"
#include "app/attribution_setting.h"
#include "app/qr_code_manager.h"
#include "app/tracking_manager.h"
#include "app/tracking_permission_handler.h"
#include "app/web_view.h"
#include "core/config.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/crypto/qr_code.h"
#include "engine/render/bitmap.h"
#include "platform/app_services.h"
#include "platform/browser.h"
#include "tests/support/practice_test.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using Kind = TrackingManager::EventKind;
using testing::ElementsAre;
using testing::IsEmpty;

// Stores each event with the engine time at which it arrived, so tests can check the spacing as
// well as the order.
struct RecordingTracker final : TrackingManager::ITracker {
  void SetProperties(TrackingManager::PropertiesKind kind, const std::string& value) override {
    properties.push_back(EnumName(kind) + "=" + value);
  }
  void Send(const TrackingManager::EventInfo& info) override { sent.emplace_back(EnumName(info.kind), Time::Now()); }
  std::string GetEventName(Kind kind) const override { return EnumName(kind); }

  std::vector<std::pair<std::string, double>> sent;
  std::vector<std::string> properties;
};

// Keeps the start token and the event tokens; " sandbox" is appended so that one string shows both
// arguments of Start.
struct FakeAttribution final : AttributionService {
  void Start(const std::string& appToken, bool sandbox) override { started = appToken + (sandbox ? " sandbox" : ""); }
  std::string AdvertisingId() const override { return "adid-1"; }
  void TrackEvent(const std::string& eventToken) override { events.push_back(eventToken); }
  std::string started;
  std::vector<std::string> events;
};

using TrackingTest = EngineTest;

TEST_F(TrackingTest, SendsOneEventEveryOneAndAHalfSecondsToEveryTracker) {
  RecordingTracker first, second;
  const Ref<TrackingManager> tracking = TrackingManager::Instance();
  tracking->AddTracker(&first);
  tracking->AddTracker(&second);
  const double start = Time::Now();
  for (const Kind kind : {Kind::account_login, Kind::ticket_free, Kind::account_create_ID}) {
    tracking->SendEvent(kind).AddParameter(TrackingManager::ParameterKind::scene, "Home").Done();
  }
  // Three events 1.5 seconds apart go out at about 0, 1.5 and 3 seconds, so 4 seconds cover them.
  RunFor(4s);
  ASSERT_EQ(first.sent.size(), 3u);
  // Compares times as well as names, so both trackers must get each event at the same moment.
  EXPECT_EQ(first.sent, second.sent);
  EXPECT_EQ(first.sent[0].first, "account_login");
  EXPECT_NEAR(first.sent[0].second - start, 0, 0.05);
  EXPECT_NEAR(first.sent[1].second - start, 1.5, 0.05);
  EXPECT_NEAR(first.sent[2].second - start, 3, 0.05);

  // Five tickets make five separate events. They need four gaps, or 6 seconds, after the first
  // one's wait, which 8 seconds cover.
  tracking->TrackingTournamentTicket(3, 5);
  RunFor(8s);
  EXPECT_EQ(std::ranges::count(first.sent, std::string("ticket_royal"), &std::pair<std::string, double>::first), 5);
  // The manager was given plain pointers to these locals, so they are taken off before the test
  // ends.
  tracking->RemoveTracker(&first);
  tracking->RemoveTracker(&second);
}

TEST_F(TrackingTest, TicketKindsAndTheBrindleBuild) {
  EXPECT_EQ(TrackingManager::GetTicketKind(254), Kind::ticket_free_buy);
  EXPECT_EQ(TrackingManager::GetTicketKind(1001), Kind::ticket_agent);
  // An unknown ticket number gives no kind rather than a default one.
  EXPECT_EQ(TrackingManager::GetTicketKind(7), std::nullopt);

  Config::Current().BRINDLE_BUILD = true;
  RecordingTracker tracker;
  const Ref<TrackingManager> tracking = TrackingManager::Instance();
  tracking->AddTracker(&tracker);
  tracking->SetUserProperties(TrackingManager::PropertiesKind::level, "3");
  tracking->SendEvent(Kind::account_login).Done();
  // Longer than one gap of the queue, so an empty record is not just an event still waiting its
  // turn.
  RunFor(2s);
  EXPECT_THAT(tracker.sent, IsEmpty());
  EXPECT_THAT(tracker.properties, IsEmpty());
}

TEST_F(TrackingTest, AttributionGetsTokensButNeverTheAgentTicket) {
  const auto service = std::make_shared<FakeAttribution>();
  // Installed before the setting function runs, since that is what starts the service with the app
  // token.
  AttributionService::Install(service);
  AttributionSetting::AttributionSettingFunc();
  EXPECT_EQ(service->started, Config::ATTRIBUTION_APP_TOKEN());
  EXPECT_EQ(AttributionSetting::GetADID(), "adid-1");
  TrackingManager::Instance()->SendEvent(Kind::account_login).Done();
  // Both agent events go through the same queue as the login but must not reach the service. Five
  // seconds leave room for all three, so their absence below is not a matter of time.
  TrackingManager::Instance()->SendEvent(Kind::ticket_agent).Done();
  TrackingManager::Instance()->SendEvent(Kind::tournament_agent_enter).Done();
  RunFor(5s);
  EXPECT_THAT(service->events, ElementsAre(std::string(AttributionEventManager::Token(Kind::account_login))));
  EXPECT_EQ(AttributionEventManager::Token(Kind::account_login).size(), 6u);
}

TEST_F(TrackingTest, TheAppServicesOfADesktopAreMissingAndIgnoreWhatTheyAreTold) {
  const auto provider = Make<AppServicesProvider>();
  RunFor(0.1s);
  // Complete but not initialized: the attempt is over although no service is there, so code
  // waiting for it can go on.
  EXPECT_TRUE(provider->InitializeComplete());
  EXPECT_FALSE(provider->IsInitialized());
  provider->Initialize();
  EXPECT_FALSE(provider->analyticsProvider->IsInitialized());
  EXPECT_EQ(provider->regId(), "");
  provider->crashReportProvider->SetLoginPlatform("Guest");
  EXPECT_FALSE(WasLogged("SigninProvider : Guest"));
  // No system asks for consent here, so the title screen goes on at once.
  EXPECT_TRUE(Make<TrackingPermissionHandler>()->Request().IsDone());
}

using AttributionServerTest = PracticeTest;

TEST_F(AttributionServerTest, PostsTheSessionAndThenEventsAsForms) {
  // The answers are set before the sender is made, because it posts its session on its own while
  // the engine runs.
  Servers().faults.Answer("attribution/session", "{}");
  Servers().faults.Answer("attribution/event", "{}");
  const auto sender = Make<AttributionEventS2SManager>();
  ASSERT_TRUE(RunUntil([&] { return sender->init; }));
  // The form carries the country in lower case, whatever case the server's settings use.
  const std::string country = ToLower(Servers().settings.country);
  EXPECT_EQ(sender->country_code, country);
  const auto sessions = Received("attribution/session");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_THAT(sessions[0], testing::EndsWith("&country=" + country + "&environment=production"));
  // Handed to this sender directly, without Done.
  sender->Send(TrackingManager::Instance()->SendEvent(Kind::account_login));
  ASSERT_TRUE(RunUntil([&] { return Received("attribution/event").size() == 1; }));
  EXPECT_THAT(Received("attribution/event")[0],
              testing::EndsWith("&event_token=" + std::string(AttributionEventS2SManager::Token(Kind::account_login))));
}

// Stands in for a browser with one page at a time. The test raises page events through `events`,
// and `open` tells whether the web view still holds its page.
struct FakeBrowser final : EmbeddedBrowser {
  struct Page final : View {
    explicit Page(FakeBrowser& owner) : owner(owner) {}
    // Runs when the web view lets go of the page, so a null `open` means that the page is closed.
    // The page refers to its browser, which has to outlive it.
    ~Page() override { owner.open = nullptr; }
    void Load(const std::string& url) override { owner.loaded.push_back(url); }
    bool CanGoBack() const override { return owner.loaded.size() > 1; }
    void GoBack() override { owner.loaded.pop_back(); }
    // Answers any script at once with the same message, as a page reporting its user agent would.
    void RunScript(const std::string&) override { owner.events.message("ua=Fake/1.0"); }
    FakeBrowser& owner;
  };
  std::unique_ptr<View> Open(const Settings& settings, Events given) override {
    margins = settings.margins[0];
    events = std::move(given);
    auto page = std::make_unique<Page>(*this);
    open = page.get();
    return page;
  }
  Events events;
  Page* open = nullptr;
  std::vector<std::string> loaded;
  int margins = 0;
};

using WebViewTest = UiTest;

TEST_F(WebViewTest, APageThatSaysCloseRunsTheCloseActionOnce) {
  const auto browser = std::make_shared<FakeBrowser>();
  EmbeddedBrowser::Install(browser);
  int closed = 0;
  std::vector<std::string> messages;
  WebView::SHOW("https://pages.example/terms",
                {.msgCallback = {Forever(), [&](const std::string& text) { messages.push_back(text); }},
                 .closeAction = {Forever(), [&] { ++closed; }}});
  ASSERT_TRUE(browser->open);
  EXPECT_EQ(browser->margins, 120);
  // The loaded event makes the web view run a script, and the fake's answer to it arrives at the
  // message callback.
  browser->events.loaded("https://pages.example/terms");
  EXPECT_THAT(messages, ElementsAre("ua=Fake/1.0"));
  // What a page is given and what it hands back in its address stays out of the log.
  browser->events.started("https://pages.example/check?enc_data=sealed-check");
  browser->events.loaded("https://pages.example/check?enc_data=sealed-check");
  browser->events.hooked("https://pages.example/done?result=sealed-result");
  EXPECT_FALSE(WasLogged("sealed-check"));
  EXPECT_FALSE(WasLogged("sealed-result"));
  // The log keeps the address up to the question mark; the result after it is left out.
  EXPECT_TRUE(WasLogged("PageHooked[https://pages.example/done]"));
  messages.clear();
  // Raising events does not call Load, so the fake has one address in its history and nowhere to
  // go back to.
  EXPECT_FALSE(WebView::TryGoBack());

  // The word from the page closes the view and runs the close action, and the message callback
  // still gets it.
  browser->events.message("close");
  EXPECT_FALSE(browser->open);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(messages.back(), "close");
  // With the page already gone, further closes must not run the action again.
  WebView::CLOSE();
  WebView::CLOSE();
  EXPECT_EQ(closed, 1);
}

TEST_F(WebViewTest, WithoutAnEmbeddedBrowserTheDevicesBrowserOpensThePage) {
  std::string opened;
  // Keeps the address and answers true, which tells the caller that the page was opened.
  Browser::Install([&](const std::string& url) { return !(opened = url).empty(); });
  int closed = 0;
  const WebView::Callbacks callbacks{.closeAction = {Forever(), [&] { ++closed; }}};
  WebView::SHOW("https://pages.example/faq", callbacks);
  EXPECT_EQ(opened, "https://pages.example/faq");
  EXPECT_FALSE(Popups()->IsPopupVisible());
  EXPECT_EQ(closed, 0) << "the page is open elsewhere";

  // With no browser either, the page counts as closed at once, so that a verification waiting for it goes on.
  Browser::Install([](const std::string&) { return false; });
  WebView::SHOW("https://pages.example/faq", callbacks);
  EXPECT_TRUE(Popups()->IsPopupVisible());
  EXPECT_EQ(closed, 1);
}

// A file dialog in which the user always picks `path`.
struct ChosenFile final : FileDialog {
  std::vector<std::filesystem::path> Choose(const std::string&, const std::vector<Filter>&) override { return {path}; }
  std::filesystem::path path;
};

TEST_F(WebViewTest, ADesktopWithoutAProgramToOpenPagesWithOpensNoneAndSaysSo) {
  // Copied into a string, because setenv may replace the text that getenv points to.
  const std::string path = std::getenv("PATH");
  // With no real folder to search, no program for opening pages can be found.
  setenv("PATH", "/nonexistent", 1);
  Browser::Install(Browser::OfDesktop());
  EXPECT_FALSE(WebView::OpenInBrowser("https://pages.example/events"));
  // Restored straight after the call, since the variable belongs to the whole process.
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(Popups()->IsPopupVisible());
}

using QRCodeTest = EngineTest;

TEST_F(QRCodeTest, ACodeIsWrittenAndReadBackFromAPictureFile) {
  ASSERT_TRUE(QRCodeManager::CreateQRCode("https://agents.example/?agent=Mira&qrcodeId=7", 8));
  const QrPicture picture = WriteQrCode("https://agents.example/?agent=Mira&qrcodeId=7", 8);
  Bitmap bitmap({picture.size, picture.size});
  // The picture is a flat array of four bytes per pixel, so pixel 2 starts at byte 8. The alpha
  // byte is not copied; every pixel is made opaque.
  for (size_t pixel = 0; pixel < bitmap.Pixels().size(); ++pixel) {
    bitmap.Pixels()[pixel] = {picture.rgba[pixel * 4], picture.rgba[pixel * 4 + 1], picture.rgba[pixel * 4 + 2], 255};
  }
  const auto dialog = std::make_shared<ChosenFile>();
  // The dialog returns this path for both reads: first with a real PNG in it, then with text that
  // does not decode and gives an empty result.
  dialog->path = DataFolder() / "agent.png";
  WriteFileAtomically(dialog->path, bitmap.EncodePng());
  FileDialog::Install(dialog);
  EXPECT_EQ(Await(QRCodeManager::QRCodeSelectFromGallery()), "https://agents.example/?agent=Mira&qrcodeId=7");

  WriteFileAtomically(dialog->path, "not a picture");
  EXPECT_EQ(Await(QRCodeManager::QRCodeSelectFromGallery()), "");
  EXPECT_TRUE(WasLogged("Couldn't load texture from"));
  // Empty text makes no code at all, rather than a code that reads back as nothing.
  EXPECT_EQ(QRCodeManager::CreateQRCode("", 8), nullptr);
}

}  // namespace
}  // namespace quellin
