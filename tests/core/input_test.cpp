/*
 * Tests pointer gestures on a canvas image and the sending of an inquiry over HTTP. The gesture
 * tests post device states, step the engine so that they are noticed, and count callback runs. The
 * inquiry tests press the real button and let a local server in the same process answer, recording
 * request bodies and the text shown to the player. Both fixtures set up shared instances in their
 * constructors, before a test body subscribes or presses.
 */
#include "core/config.h"
#include "core/diagnostics/inquiry_log_send.h"
#include "core/player_prefs.h"
#include "core/reactive/observable_component.h"
#include "engine/render/image.h"
#include "engine/transport/http_server.h"
#include "engine/widgets/button.h"
#include "net/http/web_executer.h"
#include "tests/support/canvas_test.h"
#include "tests/support/network_test.h"

namespace quellin {
namespace {

using namespace ObservableComponent;

class InputSlotTest : public CanvasTest {
 protected:
  // The image covers 0 to 50 on both axes, so x = 20 is on it and x = 150 is beyond its right
  // edge.
  static constexpr Vec2 kInside{20, 20}, kOutside{150, 20};

  InputSlotTest() { ObservableManager::Instance()->SetLinkEngineMainBehaviour(Make<Component>()); }

  // Posts the press at one point and the release at the other with no move between them. The
  // frames run after the release give the subscriptions time to see it before the test reads runs.
  void Drag(Vec2 from, Vec2 to, Seconds held = 0.1s) {
    Input::Post(Device::PointerChange{from, true});
    RunFor(held);
    Input::Post(Device::PointerChange{to, false});
    Step(3);
  }

  Ref<Image> image = Add<Image>({{0, 0}, {50, 50}});
  int runs = 0;
  Callback<> count{this, [this] { ++runs; }};
};

TEST_F(InputSlotTest, AClickIsAPressReleasedInside) {
  OnClickAsObservable(image).Subscribe(count);
  // One drag starts inside and one ends inside; neither alone makes a click.
  Drag(kInside, kOutside);
  Drag(kOutside, kInside);
  EXPECT_EQ(runs, 0);
  Drag(kInside, kInside);
  Drag(kInside, kInside);
  EXPECT_EQ(runs, 2);

  // The subscription is tied to its target, so its slot goes by the next frame without being
  // removed by hand.
  image->Object()->DestroyNow();
  Step();
  EXPECT_EQ(ObservableManager::Instance()->SlotCount(), 0u);
}

TEST_F(InputSlotTest, ALongClickRunsOnceForEachLongPress) {
  OnLongClickAsObservable(image, true).Subscribe(count);
  // Only the holds of 3.0 and 1.1 seconds count. The 3.0 second hold gives one run, not one per
  // second.
  for (const Seconds held : {0.9, 3.0, 0.5, 1.1}) Drag(kInside, kInside, held);
  EXPECT_EQ(runs, 2);
}

TEST_F(InputSlotTest, APressOutsideCountsOnlyWhileTheTargetIsShown) {
  OnOutClickAsObservable(image).Subscribe(count);
  Drag(kInside, kOutside);
  // This is the press that counts. The one before began on the image, and the next comes while the
  // image is hidden.
  Drag(kOutside, kOutside);
  image->SetActive(false);
  Drag(kOutside, kOutside);
  EXPECT_EQ(runs, 1);
}

TEST_F(InputSlotTest, ARollOverRunsInEveryFrameOverTheShownTargetAndADragNeedsTheButtonHeld) {
  OnRollOverAsObservable(image).Subscribe(count);
  Input::Post(Device::PointerChange{kOutside, false});
  Step(3);
  EXPECT_EQ(runs, 0);
  Input::Post(Device::PointerChange{kInside, false});
  Step();
  // The frame above lets the new position take effect; starting from zero afterwards makes the
  // count exactly one run per frame.
  runs = 0;
  Step(3);
  EXPECT_EQ(runs, 3);
  const Ref<RectTransform> rect = image->Rectangle();
  EXPECT_FALSE(GameUtil::IsDragRect(rect, true));

  Input::Post(Device::PointerChange{kInside, true});
  Step();
  EXPECT_TRUE(GameUtil::IsDragRect(rect, true));
  // The second argument picks the side asked about: true for inside the rectangle, false for
  // outside. Both answers need the button held, as the check after the release shows.
  EXPECT_FALSE(GameUtil::IsDragRect(rect, false));
  Input::Post(Device::PointerChange{kOutside, true});
  Step();
  EXPECT_FALSE(GameUtil::IsDragRect(rect, true));
  EXPECT_TRUE(GameUtil::IsDragRect(rect, false));
  Input::Post(Device::PointerChange{kOutside, false});
  Step();
  EXPECT_FALSE(GameUtil::IsDragRect(rect, false));

  Input::Post(Device::PointerChange{kInside, true});
  Step();
  image->SetActive(false);
  runs = 0;
  Step(2);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(GameUtil::IsDragRect(rect, true));
}

TEST_F(InputSlotTest, SubscribingToAButtonReplacesItsListeners) {
  const Ref<Button> button = image->Object()->AddComponent<Button>();
  Subscribe(OnClickAsObservable(button), count);
  // The second subscription displaces the first. If both stayed, the one click below would count
  // 2.
  Subscribe(OnClickAsObservable(button), count);
  Drag(kInside, kInside);
  EXPECT_EQ(runs, 1);
}

// Points the inquiry events at this fixture: the executer talks to the local server, and both a
// refusal and a message end up in shown. A refusal is written as route and code, so error 3 reads
// "INQUIRY 3".
class InquiryTest : public NetworkTest {
 protected:
  InquiryTest() {
    Config::Load("deploy/practice.yaml");
    const Ref<WebExecuter> web = Make<WebExecuter>();
    web->Init(fmt::format("http://127.0.0.1:{}/", server.Port()), nullptr, nullptr);
    InquiryEvents& events = InquiryEvents::Get();
    events.Executer = {this, [web] { return web; }};
    events.Refused.Add(this, [this](std::string_view route, int code) { shown = fmt::format("{} {}", route, code); });
    events.ShowMessage = {this, [this](std::string_view text) {
                            shown = text;
                            return Task<>();
                          }};
  }

  void Answer(const HttpExchange& request) {
    bodies.push_back(request.body);
    request.Respond(200, reply);
  }

  void PressAndWaitForTheButton() {
    const Ref<Button> button = InquiryLogSend::Instance()->GetComponentInChildren<Button>();
    button->Press();
    // The button is locked as soon as Press returns and freed when the sending ends, which makes
    // its state the signal to wait for. The limit of 5 seconds turns a button that stays locked
    // into a failure instead of a hang.
    EXPECT_FALSE(button->IsUsable());
    EXPECT_TRUE(RunUntil([&] { return button->IsUsable(); }, 5s));
  }

  std::string reply = R"({"error": 0, "seq": 41})";
  std::vector<std::string> bodies;
  std::string shown;
  // Declared last so that it is built after the members its handler uses and destroyed before
  // them. Its port is known by the time the constructor body runs.
  HttpServer server{{}, [this](const HttpExchange& request) { Answer(request); }};
};

TEST_F(InquiryTest, SendsTheInquiryAndThenTheLog) {
  PlayerPrefs::SetString(PlayerPrefs::Key::REGOIN, "NZ");
  PressAndWaitForTheButton();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_THAT(bodies[0], testing::StartsWith(R"({"occuredTime":"2026","deviceInfo":)"));
  EXPECT_THAT(bodies[0], testing::EndsWith(R"("bundleVersion":"0.0.107","bundleVersionCode":84,"countryCode":"NZ"})"));
  EXPECT_THAT(bodies[1], testing::HasSubstr(ReadFile(DataFolder() / "log.zip")));
  EXPECT_EQ(shown, "Your inquiry has been sent.");
}

TEST_F(InquiryTest, TheButtonComesBackAfterARefusalAndWithoutALogFile) {
  // Keeps the accepting reply for the second half while the server starts with a refusal.
  const std::string accepted = std::exchange(reply, R"({"error": 3})");
  PressAndWaitForTheButton();
  EXPECT_EQ(shown, "INQUIRY 3");

  reply = accepted;
  // The message is shown before the log is sent, so deleting the file here leaves nothing to send
  // after an accepted inquiry.
  InquiryEvents::Get().ShowMessage = {this, [] {
                                        remove(DataFolder() / "log.zip");
                                        return Task<>();
                                      }};
  PressAndWaitForTheButton();
  // One body comes from the refused inquiry and one from the accepted inquiry; neither press sent
  // a log.
  EXPECT_EQ(bodies.size(), 2u);
}

}  // namespace
}  // namespace quellin
