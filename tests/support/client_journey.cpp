/*
 * Walks the client from screen to screen as a player would: boot to the title, registration or
 * sign-in, home, and from there to the settings or the floor. The steps click or fill objects
 * found by path or words and wait for the screens that must follow, so each has to start on the
 * screen where the one before it ended. Mail from the practice servers is gathered in the inbox
 * from construction on, and registration reads its code there.
 */
#include "tests/support/client_journey.h"

#include "core/player_prefs.h"
#include "engine/base/files.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/nats/messages.h"
#include "scenes/scene_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/slot_at_rest.h"
#include "ui/overlays/ui_loading.h"
#include "ui/stack/game_ui_manager.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

constexpr Seconds kLongestLoad = 60s;
constexpr Seconds kMaskFade = 0.6s;

bool IsLoading() { return UILoading::IsCreateInstance() && UILoading::Instance()->IsLoading(); }

}  // namespace

bool ClientJourney::AtHome() { return GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_Main); }
Ref<HoldemMultiHandler> ClientJourney::Table() { return Scenes::FindComponent<HoldemMultiHandler>(); }

void ClientJourney::ExpectABetMarkedWith(int houseSeq) {
  const std::shared_ptr<Sprite> mark = MainMenuProfile::Instance()->GetWalletCoinIcon(houseSeq);
  ASSERT_TRUE(mark) << "the mark of coin " << houseSeq;
  // Gives the first bet that is active at a seat whose HUD is not faded out, or an empty
  // reference, which the wait below reads as not yet.
  const auto shownBet = [] {
    for (const Ref<TableGameHUD>& hud : Table()->holdemCanvas()->PlayerHUDs) {
      const Ref<SceneObject> bet = hud->Object()->Find("Bet");
      if (hud->Alpha() > 0 && bet->IsActiveInHierarchy()) return bet;
    }
    return Ref<SceneObject>();
  };
  WaitUntil("a bet on the table", [&] { return static_cast<bool>(shownBet()); }, 120s);
  // No frame passes between the end of the wait and this second look, so it finds the same bet.
  EXPECT_EQ(shownBet()->Find("Chip")->GetComponent<Image>()->GetSprite(), mark);
}

ClientJourney::ClientJourney() {
  Servers().MailSent.Add(&m_inbox, [this](const practice::Servers::Mail& mail) { m_inbox.mails.push_back(mail); });
}

void ClientJourney::Boot(Launch launch) {
  StartClient(std::move(launch));
  WaitForTitle();
}

void ClientJourney::Restart(Launch launch) {
  if (Engine::Get().IsQuitRequested()) FinishQuitting();
  RestartClient();
  Boot(std::move(launch));
}

double ClientJourney::FinishQuitting() {
  const double asked = Time::RealNow();
  // The limit is counted in frames, one second beyond the engine's own longest wait, while the
  // result is measured on the real clock, so the two need not agree.
  WaitUntil("the end of the program", [] { return Engine::Get().MayEnd(); }, Engine::kLongestQuitWait.value + 1);
  return Time::RealNow() - asked;
}

void ClientJourney::RestartAfterHardStop(Launch launch) {
  // A write already begun is let finish: what a stop in its midst leaves is the hard-stops journey's matter.
  PlayerPrefs::Saved();
  const std::filesystem::path file = DataFolder() / "settings.json";
  // Read before the restart and put back after it, so that whatever the quit saves into the file
  // is undone before the next boot. Where there was no file, one that the quit may have made is
  // removed.
  const std::optional<std::string> written = ReadFileIfPresent(file);
  RestartClient();
  if (written) {
    WriteFileAtomically(file, *written);
  } else {
    std::filesystem::remove(file);
  }
  Boot(std::move(launch));
}

practice::Account ClientJourney::SignInAtTitle(size_t account) {
  const practice::SeedAccount& seed = Servers().settings.accounts.at(account);
  Click("Choices/LogIn");
  LogIn(seed.id, seed.password);
  return SeededAccount(account);
}

void ClientJourney::SubmitLogIn(std::string_view id, std::string_view password) {
  Fill("LoginPanel/Id/Input", id);
  Fill("LoginPanel/Password/Input", password);
  Click("LoginPanel/Submit");
}

// Expects to be let in. For an id or password that is to be refused, use `SubmitLogIn`, which
// waits for nothing afterwards.
void ClientJourney::LogIn(std::string_view id, std::string_view password) {
  SubmitLogIn(id, password);
  WaitForScene(SceneType::Home);
}

void ClientJourney::RegisterAtTitle(const NewPlayer& player) {
  const auto confirm = [this] { Click(Words("OK")); };
  Click("Choices/SignUp");
  Fill("Account/Id/Input", player.id);
  Click("Account/Id/Action");
  confirm();
  Fill("Account/Password/Input", player.password);
  Fill("Account/Confirm/Input", player.password);
  Click("Buttons/Next");

  Fill("Mail/Email/Input", player.email);
  // Run in full after a double click and then taken off the skip below, 1.5 + 18.5 = 20, so that
  // the same time has passed since the send in both cases and the notice can be expected with the
  // same 39 seconds.
  constexpr double kSlowAnswer = 1.5;  // seconds
  if (player.doubleClicks) {
    DoubleClick("Mail/Email/Action");
    EXPECT_FALSE(IsClickable("Mail/Email/Action")) << "the send is not shown busy";
    RunFor(Seconds(kSlowAnswer));
    EXPECT_FALSE(IsShown(WordsWith("another code"))) << "the second press was taken for a new request";
  } else {
    Click("Mail/Email/Action");
  }
  confirm();
  // Another code only after a minute. The notice took the pointer half a second after it opened.
  SkipTime(Seconds(20.0 - (player.doubleClicks ? kSlowAnswer : 0.0)));
  Click("Mail/Email/Action");
  WaitFor(WordsWith("another code in 39 seconds"));
  confirm();
  const std::string mail = LastMailTo(player.email);
  // The code is what follows the last space: a mail that ends in "code 1234" gives "1234". With no
  // mail the text is empty, no space is found and the registration stops here.
  const size_t code = mail.rfind(' ');
  ASSERT_NE(code, std::string::npos) << "no code was mailed";
  Fill("Mail/Code/Input", mail.substr(code + 1));
  if (player.doubleClicks) {
    DoubleClick("Mail/Code/Action");
    RunFor(Seconds(kSlowAnswer));
  } else {
    Click("Mail/Code/Action");
  }
  Click("Buttons/Next");

  Fill("Profile/Nickname/Input", player.nickname);
  Click(player.woman ? "Profile/FemaleButton" : "Profile/MaleButton");
  Click("Profile/Agree");
  player.doubleClicks ? DoubleClick("Buttons/Next") : Click("Buttons/Next");
  WaitFor(WordsWith("Your account is ready"));
  confirm();
  WaitFor("LoginPanel/Submit");
}

void ClientJourney::OpenSettings() {
  Click("RightTop/Menu");
  Click("Screens/Setting");
  WaitFor("Music/Slider");
  RunFor(0.5s);
}

void ClientJourney::GoBackFromHome(const std::string& offer, SceneType scene) {
  WaitFor(Words(offer));
  Click(Words(offer));
  WaitFor(Words("Go back"));
  RunFor(0.5s);  // the popup's fade
  Click(Words("Go back"));
  WaitForScene(scene);
}

void ClientJourney::SignOut() {
  Click("RightTop/Menu");
  Click("Screens/Setting");
  Click(Words("Account").In("Tabs"));
  Click(Words("Sign out"));
}

void ClientJourney::SignInElsewhere(const std::string& nickname) {
  // Stamped one second ahead, so that it is later than anything this clock has stamped until now.
  const NatsRecords::ConnectPlayer other{"another-device", DateTime::UtcNow().AddSeconds(1)};
  Servers().bus.Publish(practice::Bus::TopicOf(nickname), NatsRecords::Kind::CONNECT, PlayerChat::TOPIC_KIND::None,
                        EncodeRecord(other, JsonMode::Full));
}

std::string ClientJourney::LastMailTo(std::string_view address) const {
  for (auto mail = m_inbox.mails.rbegin(); mail != m_inbox.mails.rend(); ++mail) {
    if (mail->to == address) return mail->text;
  }
  return {};
}

practice::Account ClientJourney::ArriveHome(size_t account) {
  Boot();
  return SignInAtTitle(account);
}

void ClientJourney::WaitForTitle() {
  WaitUntil(
      "the title screen", [&] { return !IsLoading() && (IsShown("Choices/LogIn") || IsShown("StartButton")); },
      kLongestLoad);
}

void ClientJourney::WaitForScene(SceneType scene) {
  // A machine's scene says what it is by its address only.
  const auto hasArrived = [&] {
    const Ref<Scene> active = Scenes::Active();
    return (SceneNames::GetSceneTypeByName(active->Name()) == scene ||
            SceneNames::GetSceneTypeByName(active->Path()) == scene) &&
           !IsLoading();
  };
  WaitUntil("the scene " + EnumName(scene), hasArrived, kLongestLoad);
  // Arrival is judged by the scene and the loading flag, neither of which tells of the mask's
  // fade, so that is waited out here.
  RunFor(kMaskFade);
}

Ref<SlotMain> ClientJourney::WaitForMachine() {
  Ref<SlotMain> machine;
  WaitUntil("the machine is ready", [&] {
    // Looked up anew at each check, so the machine returned is the one that passed the last check,
    // not one from a scene left since.
    machine = Scenes::FindComponent<SlotMain>();
    return IsStartedAndAtRest(machine);
  });
  return machine;
}

void ClientJourney::ShowGoButtons() {
  WaitFor("RightTop/Play");
  if (IsShown("support_game_panel")) Click("RightTop/Play");
  RunFor(1s);  // the buttons slide in
}

void ClientJourney::GoToFloor() {
  ShowGoButtons();
  Click("RightBottom/GoIndoor");
  WaitForScene(SceneType::Indoor_KX_1F);
  // The scene's arrival says nothing of its channel, so the connection is waited for by itself.
  WaitUntil("the floor's channel", [] { return Master()->metaExecuter->IsConnect(); });
  RunFor(1s);
}

}  // namespace quellin
