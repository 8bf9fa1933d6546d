#include "app/qr_code_manager.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/crypto/qr_code.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/widgets/input_field.h"
#include "net/http/routes/community.h"
#include "platform/browser.h"
#include "platform/media.h"
#include "practice/auth/credentials.h"
#include "practice/frame/tokens.h"
#include "tests/support/client_journey.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

// Hands the file dialog a picture of an agent's QR code.
struct PictureOfCode final : FileDialog {
  std::vector<std::filesystem::path> Choose(const std::string&, const std::vector<Filter>&) override { return {path}; }
  std::filesystem::path path;
};

std::filesystem::path WriteCodePicture(const std::string& text) {
  const QrPicture code = WriteQrCode(text, 6);
  Bitmap picture({code.size, code.size});
  for (size_t pixel = 0; pixel < picture.Pixels().size(); ++pixel) {
    picture.Pixels()[pixel] = {code.rgba[pixel * 4], code.rgba[pixel * 4 + 1], code.rgba[pixel * 4 + 2], 255};
  }
  const std::filesystem::path path = DataFolder() / "agent-code.png";
  WriteFileAtomically(path, picture.EncodePng());
  return path;
}

class SignInErrors : public ClientJourney {
 protected:
  // The quitting popup, and a new start.
  void QuitThroughAndRestart() {
    Click(Words("OK"));
    Restart();
  }
};

// What can go wrong on the way in, each time with the form still there to try again.
TEST_F(SignInErrors, sign_in_errors) {
  Boot();
  const practice::SeedAccount& marlow = Servers().settings.accounts.at(0);

  // Whoever cannot get in can still write to support, with the device's particulars once they agree, and hears back
  // at the address given.
  // Esc slides the title's drawer away, and asks about quitting only once it is gone.
  Click("Strip/Menu");
  Press(Key::Escape);
  RunFor(0.5s);
  EXPECT_FALSE(IsShown(WordsWith("quit the game"))) << "Esc asked about quitting over the open drawer";
  EXPECT_FALSE(IsClickable("Drawer/Support")) << "Esc left the drawer out";
  Press(Key::Escape);
  WaitFor(WordsWith("quit the game"));
  Click(Words("Stay"));
  Click("Strip/Menu");
  Click("Drawer/Support");
  Click(Words("Account"));
  Fill("support/Content", "My password reset mail never came.");
  Fill("support/When", "This morning");
  Fill("support/Email", "marlow at example");
  EXPECT_FALSE(IsClickable("support/Send")) << "not before the consent";
  Click("support/Agree");
  EXPECT_FALSE(TextOf("support/Version").empty());
  Click("support/Send");
  WaitFor(Words("\"Please enter a valid email address.\""));
  Click(Words("OK"));
  Fill("support/Email", "marlow@example.com");
  WaitUntil("the send button's rest", [&] { return IsClickable("support/Send"); });
  Click("support/Send");
  WaitFor(Words("\"Thank you. We will reply by email.\""));
  RunFor(1s);
  Screenshot("inquiry-sent");
  Click(Words("OK"));
  const std::vector<std::string> inquiries = Received("Community/CreateInquiryNoPlayer");
  ASSERT_EQ(inquiries.size(), 1u);
  const auto inquiry = ReadBody<CommunityCreateInquiryNoPlayerRequest>(inquiries[0]);
  EXPECT_EQ(inquiry.category, Category::Account);
  EXPECT_EQ(inquiry.occuredTime, "This morning");
  EXPECT_FALSE(inquiry.deviceInfo.empty());
  EXPECT_EQ(LastMailTo("marlow@example.com"), "My password reset mail never came.");
  EXPECT_EQ(Get<InputField>("support/Content")->GetText(), "") << "a sent inquiry is cleared";
  EXPECT_FALSE(IsClickable("support/Send")) << "nor is the consent kept";
  Click("Tabs/Close");

  Click("Choices/LogIn");

  // A message from the servers in place of an answer leaves each form ready for another try.
  const std::string restarting = R"({"error":100001,"eng":"The servers are being restarted."})";
  const auto sayRestarting = [&](const char* route, const char* submit) {
    Servers().faults.Answer(route, restarting);
    Click(submit);
    WaitFor(WordsWith("being restarted"));
    Click(Words("OK"));
  };

  // A wrong password says how many times it has been wrong.
  Fill("LoginPanel/Id/Input", marlow.id);
  Fill("LoginPanel/Password/Input", "not-the-password1!");
  sayRestarting("Account/LoginAuth", "LoginPanel/Submit");
  Click("LoginPanel/Submit");
  WaitFor(WordsWith("failed attempts: 1"));
  RunFor(1s);
  Screenshot("wrong-password");
  Click(Words("OK"));

  // A temporary password is mailed, and changed for a new one.
  Click("LoginPanel/Forgot");
  Fill("ForgotPanel/Id/Input", marlow.id);
  sayRestarting("Account/ResetAuthSendMail", "ForgotPanel/Submit");
  Click("ForgotPanel/Submit");
  WaitFor(WordsWith("temporary password"));
  Click(Words("OK"));
  const std::string mail = LastMailTo(marlow.email);
  const std::string temporary = mail.substr(mail.rfind(' ') + 1);
  ASSERT_FALSE(temporary.empty());
  Click("ForgotPanel/ChangePassword");
  Fill("ChangePasswordPanel/Id/Input", marlow.id);
  Fill("ChangePasswordPanel/Current/Input", temporary);
  Fill("ChangePasswordPanel/New/Input", "Fresh&Start42");
  Fill("ChangePasswordPanel/Repeat/Input", "Fresh&Start42");
  Screenshot("new-password");
  Click("ChangePasswordPanel/Submit");
  WaitFor(WordsWith("has been changed"));
  Click(Words("OK"));
  LogIn(marlow.id, "Fresh&Start42");
  Screenshot("home-with-new-password");

  // An account that is to be deleted can be kept.
  const practice::SeedAccount& odette = Servers().settings.accounts.at(1);
  Servers().accounts.Store(SeededAccount(1).id, practice::AccountDeletion{true});
  Restart();
  Click("Known/LogOut");
  Click("Choices/LogIn");
  SubmitLogIn(odette.id, odette.password);
  WaitFor(WordsWith("about to be deleted"));
  RunFor(1s);
  Screenshot("pending-deletion");
  Click(Words("Keep account"));
  WaitFor(WordsWith("will not be deleted"));
  Click(Words("OK"));
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  EXPECT_EQ(GameMaster::PlayerName(), odette.nickname);

  // A restricted account is turned away from the automatic sign-in, and the title is not left faded out.
  Restart();
  Servers().faults.Answer("Player/Info", R"({"error":10002,"nickname":"Odette"})");
  Click("Known/StartButton");
  WaitFor(WordsWith("is restricted"));
  RunFor(1s);
  Screenshot("restricted");
  Click(Words("OK"));
  RunFor(1s);
  Screenshot("after-restricted");
  const auto titleIsClear = [] {
    return GameUIManager::Instance()->Object()->FindDescendant("FadeMask")->GetComponent<CanvasGroup>()->Alpha() == 0;
  };
  EXPECT_TRUE(titleIsClear());
  // So is one that is to be deleted, when the player leaves it so.
  Servers().accounts.Store(SeededAccount(1).id, practice::AccountDeletion{true});
  Click("Known/StartButton");
  WaitFor(WordsWith("about to be deleted"));
  Click(Words("OK"));
  RunFor(1s);
  EXPECT_TRUE(titleIsClear());
  Servers().accounts.Store(SeededAccount(1).id, practice::AccountDeletion{false});
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);

  // Maintenance.
  ServerStateResponse maintenance;
  maintenance.eng = "The tables are being polished.";
  maintenance.startDate = DateTime::UtcNow();
  maintenance.endDate = DateTime::UtcNow().AddSeconds(3600);
  Restart();
  Servers().faults.maintenance = maintenance;
  Click("Known/StartButton");
  WaitFor(WordsWith("being polished"));
  RunFor(1s);  // the popup's fade
  // The notice stands over the title: its button takes the click, and the title's does not.
  EXPECT_TRUE(IsClickable(Words("OK")));
  EXPECT_FALSE(IsClickable("Known/StartButton"));
  Screenshot("maintenance");
  Servers().faults.maintenance.reset();
  QuitThroughAndRestart();

  // The servers cannot be reached.
  Servers().faults.Refuse("Account/Contain");
  Click("Known/StartButton");
  WaitFor(Words("OK"));
  Screenshot("unreachable");
  QuitThroughAndRestart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);

  // A newer version is required.
  Servers().faults.Answer("version/*", R"({"ver":[{"path":"practice","apk_version":"0.1.0","is_test":false}]})");
  RestartClient();
  std::string store;
  Browser::Install([&](const std::string& url) { return !(store = url).empty(); });
  StartClient();
  WaitFor(WordsWith("A new version"));
  RunFor(1s);
  Screenshot("newer-version");
  Click(Words("OK"));
  EXPECT_FALSE(store.empty());

  // A player who came through an agent's QR code gets an account by mail.
  Restart();
  Click("Known/LogOut");
  const auto dialog = std::make_shared<PictureOfCode>();
  dialog->path = WriteCodePicture(Config::Entry("AGENT_PAGE_URL") + "?agent=Vance&qrcodeId=q-77");
  FileDialog::Install(dialog);
  Click("QRCodes/Pick");
  Fill("SimplePanel/Email/Input", "newcomer@example.com");
  Screenshot("agent-sign-up");
  // Pressed twice while the servers are slow: the second press is not told that the address is not valid.
  Servers().faults.Delay("Account/CreateAuthSimple", 1s);
  DoubleClick("SimplePanel/Submit");
  WaitFor(WordsWith("emailed you"));
  EXPECT_FALSE(IsShown(WordsWith("enter a valid email"))) << "the second press was taken for a new request";
  EXPECT_EQ(Received("Account/CreateAuthSimple").size(), 1u);
  Click(Words("OK"));
  const std::string account = LastMailTo("newcomer@example.com");
  const auto words = Split(account, ' ');
  ASSERT_GE(words.size(), 9u) << account;
  LogIn(words[3], words.back());
  WaitFor(Words("Settings"));  // which a new player is shown first
  Click("Header/Back");
  EXPECT_TRUE(Servers().accounts.FindByEmail("newcomer@example.com"));

  // A link with a token signs in without the form.
  const std::string token = Servers().tokens.Issue(practice::TokenKind::Login, SeededAccount(2));
  Restart({.arguments = {"quellin", "quellin://link?token=" + token}});
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  EXPECT_EQ(GameMaster::PlayerName(), Servers().settings.accounts.at(2).nickname);

  // Once it has expired, the title asks for a sign-in instead of offering the link's account again.
  Engine::Get().SetPaused(true);
  SkipTime(std::chrono::days(31));
  Engine::Get().SetPaused(false);
  WaitFor(WordsWith("session has expired"));
  Click(Words("OK"));
  WaitForTitle();
  EXPECT_TRUE(IsShown("Choices/LogIn"));
  EXPECT_FALSE(IsShown("Known/StartButton"));
}

}  // namespace
}  // namespace quellin
