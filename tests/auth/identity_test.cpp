/*
 * Runs sign-in, browser exchange, adult verification and country lookup against practice servers,
 * which record requests and can be told to fail or to give a set answer. State passes between the
 * steps through PlayerPrefs, so a second executer, or a later call, sees what an earlier one
 * stored. Browser callbacks are played by fetching the address that the code under test handed to
 * a fake browser, and only then is the pending task awaited.
 */
#include "app/game_master.h"
#include "auth/identity/google_signin_providers.h"
#include "auth/identity/hosted_auth_executer.h"
#include "auth/identity/nice_api.h"
#include "auth/title/intro_canvas.h"
#include "core/crypto.h"
#include "core/deployment.h"
#include "core/player_prefs.h"
#include "data/all_tables.h"
#include "data/lang.h"
#include "engine/transport/fetch.h"
#include "engine/transport/url.h"
#include "platform/browser.h"
#include "tests/support/fake_identity_service.h"
#include "tests/support/practice_test.h"
#include "tests/support/ui_test.h"
#include "ui/popups/popup_msg.h"

namespace quellin {
namespace {

using Pref = PlayerPrefs::Key;
using testing::SizeIs;

class IdentityTest : public PracticeTest {
 protected:
  // The two executers refer to each other: the web one gets a bare pointer to the returned one, so
  // the caller must keep the result alive while requests are made.
  std::unique_ptr<IAuthExecuter> MakeExecuter(bool hosted) {
    const auto web = Make<WebExecuter>();
    auto executer = IAuthExecuter::Create(hosted, web);
    executer->Init(Config::Entry("AUTH_AES_KEY"), Config::Entry("AUTH_AES_IV"));
    web->Init(Config::WEB_SERVER_URL(), executer.get(), {});
    return executer;
  }

  // Turns CheckToken's callback into a task, so that a test can wait for the answer in one
  // expression.
  bool HasToken(IAuthExecuter& executer) {
    const TaskSource<bool> checked;
    executer.CheckToken({this, [checked](bool valid) { checked.Complete(valid); }});
    return Await(checked.GetTask());
  }
};

TEST_F(IdentityTest, KeepsTheIdentityAndRenewsItsTokenAfterAnHour) {
  const auto first = MakeExecuter(false);
  EXPECT_FALSE(Await(first->AuthAnonymous("forged")));
  EXPECT_FALSE(HasToken(*first));
  ASSERT_TRUE(Await(first->AuthAnonymous(Servers().tokens.Issue(practice::TokenKind::Custom, SeededAccount()))));
  ASSERT_TRUE(HasToken(*first));
  const int64_t now = DateTime::UtcNow().UnixSeconds();
  EXPECT_EQ(PlayerPrefs::GetString(Pref::AuthTokenExpTime), std::to_string(now + 3600));

  // Never signed in itself, this executer has only what the first one left in PlayerPrefs.
  const auto later = MakeExecuter(false);
  ASSERT_TRUE(later->CheckProviderUserId());
  // The boundary of renewal: with the expiry one second ahead the total stands at one request, and
  // with the expiry equal to now a second one is made.
  PlayerPrefs::SetString(Pref::AuthTokenExpTime, std::to_string(now + 1));
  EXPECT_TRUE(HasToken(*later));
  EXPECT_THAT(Received("Account/GetFirebaseToken"), SizeIs(1));
  PlayerPrefs::SetString(Pref::AuthTokenExpTime, std::to_string(now));
  EXPECT_TRUE(HasToken(*later));
  EXPECT_THAT(Received("Account/GetFirebaseToken"), SizeIs(2));
  EXPECT_TRUE(Servers().tokens.Verify(practice::TokenKind::Identity, later->GetToken()));

  // With no expiry time a renewal is due, and its one failure must make the check say no.
  later->ClearTokenExpTime();
  Servers().faults.Fail("Account/GetFirebaseToken", 1);
  EXPECT_FALSE(HasToken(*later));
  // An empty refresh token is enough for the stored identity to count as missing.
  PlayerPrefs::SetString(Pref::AuthRefreshToken, "");
  EXPECT_FALSE(later->CheckProviderUserId());
}

TEST_F(IdentityTest, HostedSignInReplacesTheUserButALinkDoesNot) {
  const auto executer = MakeExecuter(true);
  EXPECT_FALSE(Await(executer->AuthGoogle("a"))) << "a desktop has no identity service";

  const auto service = std::make_shared<FakeIdentityService>();
  IdentityService::Install(service);
  // The user id is stored encrypted, under the same key and IV that MakeExecuter passes to Init;
  // it is read afresh at each call.
  const auto storedUser = [] {
    return Crypto::AESDecrypt256(PlayerPrefs::GetString(Pref::AuthProviderUserId), Config::Entry("AUTH_AES_KEY"),
                                 Config::Entry("AUTH_AES_IV"));
  };
  ASSERT_TRUE(Await(executer->AuthAnonymous("a")) && HasToken(*executer));
  ASSERT_TRUE(Await(executer->AuthApple({.identityToken = "b"})) && HasToken(*executer));
  EXPECT_EQ(executer->GetToken(), "token-2");
  // The link returns the linked account's id, user-c, while the stored one stays user-b from the
  // Apple sign-in.
  EXPECT_EQ(Await(executer->AuthGoogleLink("c")), "user-c");
  EXPECT_EQ(storedUser(), "user-b");

  // A refused sign-in also drops the earlier user: both checks must be false for this to pass.
  EXPECT_FALSE(Await(executer->AuthGoogle("bad")));
  EXPECT_FALSE(executer->CheckProviderUserId() || HasToken(*executer));
}

TEST_F(IdentityTest, TheBrowserFlowExchangesOnlyACodeWithItsOwnState) {
  // A fixed pair pins the S256 transform of PKCE: SHA-256, then Base64url without padding.
  EXPECT_EQ(GoogleSigninProviders::CodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  // Texts and UI managers must be ready first, since the refusal below ends in a popup worded from
  // Lang.
  Await(LoadAllTables());
  Await(Lang::INITAsync(true));
  CreateUiManagers();
  const auto google = Make<GoogleSigninProviders>();
  EXPECT_EQ(Await(google->Signin()), "") << "there is no browser";
  // The player is told so, where the link button would otherwise do nothing that shows.
  const Ref<PopupBase> told = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(told);
  EXPECT_THAT(told.As<PopupMsg>()->MsgText(), testing::HasSubstr(Lang::GET_UI("WEBVIEW_UNAVAILABLE")));

  std::map<std::string, std::string> asked;
  // The fake browser opens nothing: it keeps the query of the latest address and reports success,
  // so visit follows the redirect_uri of the newest sign-in.
  Browser::Install([&](const std::string& url) { return asked = ParseQuery(url), true; });
  const auto visit = [&](const std::string& page) { return Await(Fetch({.url = asked["redirect_uri"] + page})); };
  Servers().faults.Answer("site/oauth/token", R"({"id_token":"proof"})");

  auto signIn = google->Signin();
  const std::string staleState = asked["state"];
  EXPECT_THAT(staleState, SizeIs(43));
  ExpectError("invalid state");
  // A callback with a foreign state ends the sign-in with an empty result, though the code itself
  // is the one accepted below.
  visit("?code=c0de&state=other");
  EXPECT_EQ(Await(signIn), "");

  signIn = google->Signin();
  EXPECT_NE(asked["state"], staleState);
  // A stray request for another path fails without ending the sign-in, which still yields its
  // proof afterwards.
  EXPECT_FALSE(visit("favicon.ico").Succeeded());
  EXPECT_EQ(visit("?code=c0de&state=" + asked["state"]).body, "OAuth callback received. You can close this window.");
  EXPECT_EQ(Await(signIn), "proof");
  // Once the sign-in is over, its address answers no further callback with success.
  EXPECT_FALSE(visit("?late").Succeeded());
}

TEST_F(IdentityTest, VerificationAcceptsOnlyASuccessfulAdult) {
  // Adult here means nineteen, from the birthday on: born on 1 March 2007 passes one second into 1
  // March 2026, born a day later does not.
  const DateTime now(2026, 3, 1, 0, 0, 1);
  EXPECT_TRUE(NiceAPI::IsAdult("20070301", now));
  EXPECT_FALSE(NiceAPI::IsAdult("20070302", now));
  EXPECT_FALSE(NiceAPI::IsAdult("", now));

  // Builds an encrypted result as VerifyResult takes it; the doubled braces are fmt's escapes for
  // single ones.
  const auto verify = [](std::string_view code, std::string_view born) {
    const std::string key(16, 'k'), iv(16, 'v');
    const std::string json = fmt::format(R"({{"resultcode":"{}","birthdate":"{}","di":"D"}})", code, born);
    return NiceAPI::VerifyResult(Crypto::AESEncrypt128(json, key, iv), key, iv);
  };
  EXPECT_EQ(verify("0000", "19900101").value().di, "D");
  // Each refusal spoils one thing: first the result code, with an adult's date, then the date,
  // with the accepted code.
  EXPECT_FALSE(verify("0001", "19900101"));
  EXPECT_FALSE(verify("0000", "20200101"));
}

// The service page, opened in the device's browser, sends it back to the loopback address with the result.
TEST_F(IdentityTest, AVerificationReportsOnlyItsOwnAcceptedResult) {
  const Ref<GameMaster> master = Make<GameMaster>();
  master->LoadInit();
  master->webExecuter = Make<WebExecuter>();
  const auto executer = MakeExecuter(false);
  master->webExecuter->Init(Config::WEB_SERVER_URL(), executer.get(), {});
  std::string page;
  Browser::Install([&](const std::string& url) { return page = url, true; });
  const Ref<NiceAPIManager> nice = NiceAPIManager::Instance();
  const auto verify = [&] {
    // Without this the wait below would be met at once by the previous run's address.
    page.clear();
    const Task<bool> verification = nice->Request();
    EXPECT_TRUE(RunUntil([&] { return !page.empty(); }));
    EXPECT_EQ(Await(Fetch({.url = page})).body, "callback received. You can close this window.");
    return Await(verification);
  };

  ASSERT_TRUE(verify());
  EXPECT_THAT(nice->dupInfo(), SizeIs(34));
  EXPECT_THAT(nice->connInfo(), SizeIs(66));
  // The report may still be on its way when the request's task ends, so it is waited for before it
  // is counted.
  EXPECT_TRUE(RunUntil([&] { return !Received("NiceAPI/Success").empty(); }));
  EXPECT_THAT(Received("NiceAPI/Success"), testing::ElementsAre(testing::HasSubstr(nice->dupInfo())));
  EXPECT_THAT(Received("NiceAPI/GetRquestData")[0],
              testing::ContainsRegex(R"("modulus":"[0-9A-F]{128}","exponent":"010001","req_no":"[0-9]{13}")"));
  EXPECT_FALSE(WasLogged(nice->dupInfo()));

  // A refused or a minor's result leaves nothing of the earlier one to be sent as this one's.
  for (const auto& [code, born] : {std::pair{"0001", "19900101"}, {"0000", "20150101"}}) {
    Servers().settings.person.resultcode = code;
    Servers().settings.person.birthdate = born;
    EXPECT_TRUE(verify()) << "the server decides by what it was sent";
    EXPECT_EQ(nice->dupInfo(), "");
    EXPECT_EQ(nice->connInfo(), "");
    // Gives a report sent by mistake time to arrive; the one counted is from the first
    // verification.
    RunFor(1s);
    EXPECT_THAT(Received("NiceAPI/Success"), SizeIs(1));
  }

  // Destroyed while the local executer still lives, as the master's web executer holds a bare
  // pointer to it.
  master->Object()->DestroyNow();
}

TEST_F(IdentityTest, LooksTheCountryUpOnce) {
  Config::Current().BUILD = Config::Build::RELEASE;
  // An answer is a flag, then a country code. NN is stored both for a blocked country and for an
  // unusable answer, such as a flag of 0 or no code, so the stored value alone does not tell the
  // two apart.
  const struct {
    const char *answer, *stored;
    bool blocked;
  } cases[] = {
      {"1;KR", "NN", true}, {"1;CN;CHN", "NN", true}, {"0;DE", "NN", false}, {"1", "NN", false}, {"1;DE", "DE", false}};
  for (const auto& [answer, stored, blocked] : cases) {
    // Each row starts with no stored country, so what is read back comes from its own answer.
    PlayerPrefs::DeleteKey(Pref::REGOIN);
    Servers().faults.Answer("country", answer);
    EXPECT_EQ(Await(IntroCanvas::CheckKor()), blocked) << answer;
    EXPECT_EQ(PlayerPrefs::GetString(Pref::REGOIN), stored) << answer;
  }
  // The last row left DE stored, and another call must not change it.
  Await(IntroCanvas::CheckKor());
  EXPECT_EQ(PlayerPrefs::GetString(Pref::REGOIN), "DE");
}

}  // namespace
}  // namespace quellin
