#include "avatar/character_parts.h"
#include "core/time/switching_date_time_manager.h"
#include "data/csv/coin_script.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/input/focus.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "net/http/web_executer.h"
#include "tests/support/client_journey.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

constexpr std::string_view kPassword = "Tables&Slots7";

// Whether any file of the data folder holds the text as it stands.
bool IsReadableInDataFolder(std::string_view text) {
  for (const auto& file : std::filesystem::recursive_directory_iterator(DataFolder())) {
    if (file.is_regular_file() && Contains(ReadFile(file.path()), text)) return true;
  }
  return false;
}

using FirstRun = ClientJourney;

// A fresh installation: a new player registers, signs in, arrives home and, after a restart, is signed in again
// without a password. The code's two buttons and the last step's, double clicked while the servers are slow, ask once
// each.
TEST_F(FirstRun, first_run) {
  Boot();
  Screenshot("title");
  Servers().faults.Delay("Account/SendEmailVerificationCode", 1s);
  Servers().faults.Delay("Account/VerifyEmailVerificationCode", 1s);
  Servers().faults.Delay("Account/CreateAuthAndAccountRegister", 1s);
  RegisterAtTitle({.id = "riverstone",
                   .password = std::string(kPassword),
                   .email = "river@example.com",
                   .nickname = "River",
                   .woman = true,
                   .doubleClicks = true});
  Screenshot("registered");
  RunFor(1s);
  EXPECT_EQ(Received("Account/SendEmailVerificationCode").size(), 1u);
  EXPECT_EQ(Received("Account/VerifyEmailVerificationCode").size(), 1u);
  EXPECT_EQ(Received("Account/CreateAuthAndAccountRegister").size(), 1u);
  EXPECT_FALSE(IsShown(WordsWith("already"))) << "a second request's refusal";
  EXPECT_EQ(TextOf("LoginPanel/Id/Input"), "riverstone") << "the form that follows holds the new account's id";
  // The registration for push messages is answered only after the settings have opened, as over a slow connection.
  Servers().faults.Delay("CloudMessage/Register", 5s);
  // The form waits for the password: what is typed goes there, and Return signs in.
  Type(kPassword);
  EXPECT_EQ(TextOf("LoginPanel/Id/Input"), "riverstone") << "the typing went over the id";
  EXPECT_EQ(Get<InputField>("LoginPanel/Password/Input")->GetText(), kPassword)
      << "the typing did not reach the password";
  // The eye shows what was typed and leaves the field with the keys, so Return still signs in.
  Click("LoginPanel/Password/Reveal");
  EXPECT_EQ(TextOf("LoginPanel/Password/Input"), kPassword);
  Press(Key::Return);
  WaitForScene(SceneType::Home);
  // A new player is shown the settings first.
  WaitFor(Words("Settings"));
  RunFor(1s);
  EXPECT_TRUE(IsShown(Words("Remind me at the tables"))) << "the settings did not open on their general page";
  // The sign-in registered the new player for push messages; once that is answered, the switch reads as it will
  // after a restart.
  EXPECT_EQ(Received("CloudMessage/Register").size(), 1u);
  EXPECT_FALSE(Get<Toggle>("Push/Switch")->IsOn()) << "the registration was answered before the settings opened";
  RunFor(5s);
  EXPECT_TRUE(Get<Toggle>("Push/Switch")->IsOn()) << "the settings show push messages off after the registration";
  // Esc closes the choice of a language, as it would a popup, and leaves the settings open.
  Click("Language/Choice");
  Press(Key::Escape);
  RunFor(1s);
  EXPECT_FALSE(IsShown("LanguagePopup"));
  EXPECT_TRUE(IsShown(Words("Remind me at the tables"))) << "Esc left the settings from the choice of a language";
  // So does it the account page's panel for a new password.
  Click(Words("Account").In("Tabs"));
  Click("SignIn/ChangePassword");
  Press(Key::Escape);
  RunFor(1s);
  EXPECT_TRUE(IsShown(Words("Sign out"))) << "Esc left the settings from the panel for a new password";
  Click(Words("General").In("Tabs"));
  // The clock at home follows the player's choice of a 12-hour one.
  Click("TwelveHour/Switch");
  Click("Save");
  Click(Words("OK"));
  EXPECT_FALSE(IsShown(Words("Choose the coin to play with"))) << "home's panel stands over the settings";
  Click("Header/Back");
  RunFor(1s);
  EXPECT_TRUE(IsShown(Words("Choose the coin to play with"))) << "home's panel did not come back";
  Screenshot("home");
  // Each control that Tab reaches at home shows that it has the focus.
  for (int press = 0; press < 4; ++press) {
    Press(Key::Tab);
    const Ref<SceneObject> selected = Focus::Selected();
    ASSERT_TRUE(selected);
    const Ref<SceneObject> ring = selected->FindDescendant("FocusRing");
    EXPECT_TRUE(ring && ring->IsActiveInHierarchy()) << selected->Name() << " shows no focus";
  }
  const std::string clock = TextOf("ClockPlaces/Lobby/Clock");
  EXPECT_TRUE(clock.ends_with(" AM") || clock.ends_with(" PM")) << clock;
  EXPECT_EQ(GameMaster::PlayerName(), "River");
  ASSERT_TRUE(Master()->playerParts);
  EXPECT_TRUE(Master()->playerParts->IsActive());
  EXPECT_TRUE(IsShown(Words("River")));
  EXPECT_TRUE(IsShown(Words("1,000")));
  // And the points that the slot machines take, as every player begins with, with the second coin of the tables that
  // the wallet's row slides past: each as the ledger books it.
  EXPECT_GT(Master()->GetWalletCoin(Houses::kSlotPoint), 0) << "nothing to spin a slot machine with";
  std::map<int, Decimal> booked = Servers().ledger.Balances(Servers().accounts.FindByLogin("riverstone")->id);
  const Wallet& wallet = *Master()->wallet;
  for (const Coin& coin : wallet.MyCoinList()) {
    if (!wallet.IsContainCoin(coin.coinSeq)) continue;  // another edition's
    EXPECT_EQ(coin.value, booked[coin.coinSeq]) << coin.coinName;
    if (coin.data->walletSlide) EXPECT_GT(coin.value, 0) << "the wallet's row slides past an empty " << coin.coinName;
  }

  const std::string token = WebExecuter::token().GetToken();
  ASSERT_FALSE(token.empty());
  for (const std::string_view secret : {kPassword, std::string_view(token)}) {
    EXPECT_FALSE(WasLogged(secret));
    EXPECT_FALSE(IsReadableInDataFolder(secret));
  }

  Restart();
  Screenshot("title-again");
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  EXPECT_EQ(GameMaster::PlayerName(), "River");
  EXPECT_EQ(Received("Account/LoginAuth").size(), 1u) << "the restart asked for the password again";
  EXPECT_EQ(Received("CloudMessage/Register").size(), 1u) << "the registered player was registered again";
  OpenSettings();
  Click(Words("General").In("Tabs"));
  EXPECT_TRUE(Get<Toggle>("Push/Switch")->IsOn());
}

// "Keep me logged in" is kept as the sign-in ends, and a sign-out as it is done: a client killed after either starts
// again as the player left it, as one that quit does.
TEST_F(FirstRun, a_hard_stop_keeps_the_sign_in_and_the_sign_out) {
  const practice::Account player = ArriveHome();
  RestartAfterHardStop();
  EXPECT_THAT(TextOf("Known/Nickname/Name"), testing::HasSubstr(player.nickname));
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  EXPECT_EQ(Received("Account/LoginAuth").size(), 1u) << "the start after the stop asked for the password again";

  RestartAfterHardStop();
  Click("Known/LogOut");
  RestartAfterHardStop();
  EXPECT_FALSE(IsShown("Known/StartButton")) << "the start after the stop signed the player in again";
  EXPECT_TRUE(IsClickable("Choices/LogIn"));
}

// The avatar is built at the title as the sign-in is answered, on the way home: no camera of its own draws it there
// under the title's canvas, which would compile programs in a frame that the player sees, and at home the lobby
// camera films it.
TEST_F(FirstRun, the_avatar_built_at_sign_in_is_filmed_only_at_home) {
  Boot();
  Click("Choices/LogIn");
  const practice::SeedAccount& seed = Servers().settings.accounts.at(0);
  SubmitLogIn(seed.id, seed.password);
  const auto filming = [] {
    std::vector<std::string> names;
    const Ref<CharacterParts> avatar = Master()->playerParts;
    for (const Camera* camera : Camera::All())
      if (avatar && camera->Object()->IsWithin(avatar->Object())) names.push_back(camera->Object()->Name());
    return names;
  };
  WaitUntil("the avatar", [] { return static_cast<bool>(Master()->playerParts); });
  EXPECT_EQ(Scenes::Active()->Name(), "Intro");
  EXPECT_THAT(filming(), testing::IsEmpty());
  WaitForScene(SceneType::Home);
  EXPECT_THAT(filming(), testing::ElementsAre("LobbyCamera"));
}

// The first frame shows the start's mask whole, and so draws nothing of what it hides: the programs of the backdrop
// and the logo are made in the frame after, where the mask begins to fade, and not before the window shows anything.
TEST_F(FirstRun, the_start_s_first_frame_is_its_mask) {
  StartClient({});
  Step();
  Ref<Image> mask;
  for (const Ref<Image> image : Scenes::FindComponents<Image>()) {
    if (image->Object()->Path().ends_with("StartScene/Mask")) mask = image;
  }
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->Alpha(), 1);
  const Bitmap first = Screen::Capture();
  const int firstCalls = gpu::Stats().drawCalls;
  // Below the line of the start's progress, which is drawn over it.
  const Pixel shown = Pixel::From(mask->GetColor());
  for (int y = 60; y < first.Size().y; ++y) {
    for (int x = 0; x < first.Size().x; ++x) {
      const Pixel pixel = first.At(x, y);
      ASSERT_TRUE(pixel.r == shown.r && pixel.g == shown.g && pixel.b == shown.b)
          << "not the mask at " << x << "," << y;
    }
  }
  Step();
  EXPECT_LT(mask->Alpha(), 1);
  (void)Screen::Capture();
  EXPECT_GT(gpu::Stats().drawCalls, firstCalls) << "the backdrop and the logo, which the mask no longer hides";
  // It fades evenly, by each frame's time: one alpha unit a second.
  const float second = mask->Alpha();
  Step();
  ASSERT_TRUE(mask);
  EXPECT_NEAR(mask->Alpha(), second - Time::kFrame, 1e-3);
  WaitForTitle();
  // The first frame had the stored size already (1600x900 in a new data folder, where the window opens at 1280x720),
  // which the window, hidden until then, first shows at.
  EXPECT_EQ(first.Size().x, Screen::Width());
  EXPECT_EQ(first.Size().y, Screen::Height());
}

// Home's clock tells the time from the first frame that shows it, not only from the next tick of the seconds.
TEST_F(FirstRun, home_s_clock_tells_the_time_from_its_first_frame) {
  Boot();
  Click("Choices/LogIn");
  const practice::SeedAccount& seed = Servers().settings.accounts.at(0);
  SubmitLogIn(seed.id, seed.password);
  WaitUntil("home's clock", [&] { return IsShown("Lobby/Clock"); }, 60s);
  const std::string now = SwitchingDateTimeManager::Instance()->GetCurrentTimeToString();
  EXPECT_EQ(TextOf("Lobby/Clock"), now);
}

// A player who clicks the next field at once after a check or a send, before reading the notice it brings, finds
// what they type in that field, even where the notice now covers it; the notice's own button works from the start.
TEST_F(FirstRun, typing_at_once_after_a_check_lands_in_the_field_clicked) {
  Boot();
  Click("Choices/SignUp");
  Fill("Account/Id/Input", "quickfingers");
  const Vec2 password = CenterOf("Account/Password/Input");
  Click("Account/Id/Action");
  // As long as a hand takes from the button to the next field, which the notice's panel covers by then.
  RunFor(0.8s);
  ASSERT_TRUE(IsShown(WordsWith("ID is available")));
  ClickAt(password);
  Type("Tables&Slots7");
  RunFor(0.5s);
  Screenshot("typed-after-check");
  EXPECT_EQ(Get<InputField>("Account/Password/Input")->GetText(), "Tables&Slots7");
  // The notice is still there to be read, and takes the pointer again.
  EXPECT_TRUE(IsShown(WordsWith("ID is available")));
  Click(Words("OK"));
  Fill("Account/Confirm/Input", "Tables&Slots7");
  Click("Buttons/Next");

  Fill("Mail/Email/Input", "quick@example.com");
  const Vec2 code = CenterOf("Mail/Code/Input");
  Click("Mail/Email/Action");
  RunFor(0.4s);
  ClickAt(code);
  const std::string mail = LastMailTo("quick@example.com");
  const std::string mailed = mail.substr(mail.rfind(' ') + 1);
  Type(mailed);
  EXPECT_EQ(Get<InputField>("Mail/Code/Input")->GetText(), mailed);
  EXPECT_TRUE(IsShown(WordsWith("emailed you")));
  EXPECT_TRUE(IsClickable(Words("OK"))) << "the notice's button while the rest of it lets presses through";
  Click(Words("OK"));

  // Return pressed twice in the code's field while the servers are slow checks the code once.
  Servers().faults.Delay("Account/VerifyEmailVerificationCode", 1s);
  Click("Mail/Code/Input");
  Press(Key::Return);
  Press(Key::Return);
  RunFor(1.5s);
  EXPECT_EQ(Received("Account/VerifyEmailVerificationCode").size(), 1u);
}

// Return pressed twice in the e-mail field while the servers are slow mails one code, with no wait of a minute told
// over the news that it is on its way.
TEST_F(FirstRun, return_pressed_twice_in_the_email_field_mails_one_code) {
  Boot();
  Click("Choices/SignUp");
  Fill("Account/Id/Input", "doublereturn");
  Click("Account/Id/Action");
  Click(Words("OK"));
  Fill("Account/Password/Input", "Tables&Slots7");
  Fill("Account/Confirm/Input", "Tables&Slots7");
  Click("Buttons/Next");
  Fill("Mail/Email/Input", "twice@example.com");
  Servers().faults.Delay("Account/SendEmailVerificationCode", 1s);
  Click("Mail/Email/Input");
  Press(Key::Return);
  Press(Key::Return);
  WaitFor(WordsWith("emailed you"));
  RunFor(0.5s);
  EXPECT_EQ(Received("Account/SendEmailVerificationCode").size(), 1u);
  EXPECT_FALSE(IsShown(WordsWith("another code"))) << "the second Return was taken for a new request";
}

// On a screen of any shape the title's cards and chips stand whole in its corners, above the footer, while the picture
// behind them is cut to cover the screen.
TEST_F(FirstRun, the_title_s_cards_and_chips_stand_whole_on_every_screen) {
  Boot();
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    SetScreenSize(window);
    RunFor(0.5s);
    const std::string where = fmt::format(" in {}x{}", window.x, window.y);
    const Rect footer = Pointer::ScreenRect(*Get<RectTransform>("Bottom"));
    for (const char* prop : {"Bottom/Hand", "Bottom/Chips"}) {
      const Rect drawn = Pointer::ScreenRect(*Get<RectTransform>(prop));
      EXPECT_GE(drawn.min.x, -1) << prop << where;
      EXPECT_LE(drawn.Max().x, window.x + 1) << prop << where;
      EXPECT_LE(drawn.Max().y, window.y + 1) << prop << where;
      EXPECT_NEAR(drawn.min.y, footer.Max().y, 1) << prop << where;
      EXPECT_GT(drawn.size.y, window.y * 0.2f) << prop << where;
    }
    const Rect background = Pointer::ScreenRect(*Get<RectTransform>("Background"));
    EXPECT_LE(background.min.x, 1) << where;
    EXPECT_LE(background.min.y, 1) << where;
    EXPECT_GE(background.Max().x, window.x - 1) << where;
    EXPECT_GE(background.Max().y, window.y - 1) << where;
    Screenshot(fmt::format("title-{}x{}", window.x, window.y));
  }
}

}  // namespace
}  // namespace quellin
