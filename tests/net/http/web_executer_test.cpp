#include "net/http/web_executer.h"

#include "core/config.h"
#include "core/debug.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"
#include "engine/scene/timers.h"
#include "net/http/routes/account.h"
#include "net/http/web_events.h"
#include "practice/frame/routes.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

struct EchoResponse : ResponseHeader {
  std::string text, token;
  RECORD_FIELDS(text, token)
};
struct Echo : Route<"Test/Echo", EchoResponse> {
  std::string text = "hi";
  RECORD_FIELDS(text)
};

EchoResponse ServeEcho(practice::Call& call, const Echo& request) {
  const FormField file = call.file.value_or(FormField{});
  return {.text = Join(Lines{request.text, call.account.login, file.fileName, file.contentType}, "|"),
          .token = "for-no-log"};
}
PRACTICE_ROUTES(ServeEcho);

// Writes down, in order, everything that the executer tells its caller and the rest of the client.
class WebExecuterTest : public PracticeTest, public IAuthTokenSource {
 protected:
  WebExecuterTest() {
    Debug::SetEnabledLog(true);
    m_web->Init(Config::WEB_SERVER_URL(), this, Note("network error"));
    WebEvents& events = WebEvents::Get();
    events.WaitOverlayWanted.Add(this, [this](bool shown) {
      if (std::exchange(m_overlay, shown) != shown) m_heard.push_back(shown ? "overlay" : "no overlay");
    });
    events.ServerMessageReceived.Add(
        this, [this](const ServerStateResponse& state) { m_heard.push_back("message " + state.eng); });
    events.MaintenanceAnnounced.Add(
        this, [this](const ServerStateResponse& state) { m_heard.push_back("maintenance " + state.eng); });
    events.RequestRejected.Add(Note("rejected"));
    events.TokenExpired.Add(Note("expired"));
    events.IsTableGameScene = {this, [this] { return m_atTable; }};
    events.ShowSignInRejected = {this, [this] { return m_popup.GetTask(); }};
  }

  void CheckToken(Callback<void(bool)> result) override {
    CallLater(this, "check", 0.05s, [=, this] { result(!m_identity.empty()); });
  }
  std::string GetToken() const override { return m_identity; }
  void ClearTokenExpTime() override { m_heard.push_back("identity stale"); }

  Callback<> Note(std::string line) {
    return {this, [=, this] { m_heard.push_back(line); }};
  }

  template <class T = EchoResponse>
  WebExecuter::Handler<T> NoteResponse() {
    return {this, [this](const T& response) { m_heard.push_back(fmt::format("response {}", response.error)); }};
  }

  void Ask(RequestOptions options = {}) {
    options.failed = Note("failed");
    m_web->Request(Echo{}, NoteResponse(), options);
  }

  Lines HeardIn(Seconds time) {
    RunFor(time);
    return std::exchange(m_heard, {});
  }

  practice::Faults& Faults() { return Servers().faults; }

  const practice::Account m_player = SignIn();
  const Ref<WebExecuter> m_web = Make<WebExecuter>();
  std::string m_identity = Servers().tokens.Issue(practice::TokenKind::Identity, m_player);
  TaskSource<> m_popup;
  Lines m_heard;
  bool m_overlay = false;
  bool m_atTable = false;
};

TEST_F(WebExecuterTest, ASignedRequestIsAcceptedAndTheLogKeepsNoToken) {
  EXPECT_EQ(Await(m_web->Call(Echo{.text = "é"}))->text, "é|" + m_player.login + "||");
  EXPECT_THAT(Received("Test/Echo"), ElementsAre(R"({"text":"é"})"));
  EXPECT_TRUE(WasLogged(R"("token":"***")"));
  EXPECT_FALSE(WasLogged("for-no-log"));
  EXPECT_FALSE(WasLogged(WebExecuter::token().GetToken()));
}

TEST_F(WebExecuterTest, OnlyAnAuthorisedRouteCarriesTheTwoHeaders) {
  std::vector<HttpHeaders> seen;
  const HttpServer other({}, [&](const HttpExchange& exchange) {
    seen.push_back(exchange.headers);
    exchange.Respond(200, "{}");
  });
  const RequestOptions elsewhere{.baseUrl = fmt::format("http://127.0.0.1:{}/", other.Port())};
  Await(m_web->Call(Echo{}, elsewhere));
  Await(m_web->Call(AccountLoginAuth{}, elsewhere));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(HeaderValue(seen[0], "Authorization"), "Bearer " + WebExecuter::token().GetToken());
  EXPECT_EQ(HeaderValue(seen[0], "X-Content-MD5"), RequestHeader(Echo{}).ComputeHD5Hash(Config::MD5_SALT()));
  EXPECT_EQ(HeaderValue(seen[1], "Content-Type"), "application/json");
  EXPECT_EQ(HeaderValue(seen[1], "Authorization") + HeaderValue(seen[1], "X-Content-MD5"), "");
}

TEST_F(WebExecuterTest, EachKindOfReplyReachesItsOwnListeners) {
  m_web->AddNetworkResponse<EchoResponse>({this, [this] { m_heard.push_back("listener"); }});
  const std::pair<std::string, Lines> cases[] = {
      {R"({"error":100001,"eng":"Soon"})", {"message Soon", "failed"}},
      {R"({"error":100000,"eng":"Later"})", {"maintenance Later"}},
      {R"({"error":-1})", {"rejected", "failed"}},
      {"", {"network error"}},
      {"null", {"network error"}},
      {R"({"error":0,"token":"for-no-log)", {"network error"}},
      {R"({"text":{}})", {"network error"}},
      {std::string(100'000, '['), {"network error"}},
      {std::string(33 << 20, ' '), {"network error", "failed"}},
      {R"({"error":7})", {"response 7", "listener"}},
      {"{}", {"response 0", "listener"}},
  };
  for (const auto& [reply, heard] : cases) {
    Faults().Answer("Test/Echo", reply);
    Ask();
    EXPECT_EQ(HeardIn(0.1s), heard) << reply.substr(0, 40);
  }
  EXPECT_FALSE(WasLogged("for-no-log"));

  m_atTable = true;
  for (const int code : {-1, ResponseHeader::kServerMessage}) {
    m_overlay = true;
    Faults().Fail("Test/Echo", code);
    Ask();
    EXPECT_THAT(HeardIn(0.1s), ElementsAre("no overlay", "failed"));
  }
}

TEST_F(WebExecuterTest, TheOverlayComesAfterTwoSeconds) {
  Faults().Delay("Test/Echo", 1s);
  Ask({.wating = true});
  EXPECT_THAT(HeardIn(5s), ElementsAre("response 0"));

  Faults().Delay("Test/Echo", 3s);
  Ask({.wating = true});
  EXPECT_THAT(HeardIn(1.95s), IsEmpty());
  EXPECT_THAT(HeardIn(1s), ElementsAre("overlay"));
  EXPECT_THAT(HeardIn(20s), ElementsAre("no overlay", "response 0"));
}

TEST_F(WebExecuterTest, ASilentServerIsGivenUpAtFifteenSecondsOrAPatientRequestAtSeventyFive) {
  Time::SetScale(100);
  Faults().Drop("Test/Echo", 3);
  Ask({.wating = true});
  EXPECT_THAT(HeardIn(14.95s), ElementsAre("overlay"));
  EXPECT_THAT(HeardIn(0.15s), ElementsAre("no overlay", "network error", "network error", "failed"));

  Ask({.networkErrorAction = Note("own handler")});
  EXPECT_THAT(HeardIn(16s), ElementsAre("network error", "own handler", "failed"));

  Ask({.wating = true, .timeout = false});
  EXPECT_THAT(HeardIn(74.9s), ElementsAre("overlay"));
  EXPECT_THAT(HeardIn(0.2s), ElementsAre("no overlay", "network error", "network error", "failed"));
}

TEST_F(WebExecuterTest, AnExpiredTokenSendsNothing) {
  const int64_t now = DateTime::UtcNow().UnixSeconds();
  WebExecuter::token().SetToken("head." + EncodeBase64Url(fmt::format(R"({{"exp":{}}})", now)) + ".mark");
  RunFor(0.9s);
  EXPECT_TRUE(WebExecuter::token().CheckToken());
  RunFor(0.2s);
  Ask();
  EXPECT_THAT(HeardIn(20s), ElementsAre("expired"));
  EXPECT_THAT(Received("Test/Echo"), IsEmpty());
  EXPECT_EQ(WebExecuter::token().GetToken(), "");
}

// A request may go for an account that has signed out since: it carries that account's token, and one whose token has
// expired fails without ending anyone's session.
TEST_F(WebExecuterTest, ARequestGivenATokenGoesForItsAccountAfterASignOut) {
  const std::string leaving = WebExecuter::token().GetToken();
  WebExecuter::token().ClearToken();
  EXPECT_EQ(Await(m_web->Call(Echo{}, {.token = leaving}))->text, "hi|" + m_player.login + "||");

  const int64_t now = DateTime::UtcNow().UnixSeconds();
  Ask({.token = "head." + EncodeBase64Url(fmt::format(R"({{"exp":{}}})", now - 1)) + ".mark"});
  EXPECT_THAT(HeardIn(20s), ElementsAre("failed"));
  EXPECT_THAT(Received("Test/Echo"), ElementsAre(R"({"text":"hi"})"));
}

// Nor does its failure raise the network error, whether the connection is refused or the server never answers.
TEST_F(WebExecuterTest, ARequestGivenATokenFailsWithoutRaisingTheNetworkError) {
  const std::string leaving = WebExecuter::token().GetToken();
  WebExecuter::token().ClearToken();
  Faults().Refuse("Test/Echo");
  Ask({.token = leaving});
  EXPECT_THAT(HeardIn(1s), ElementsAre("failed"));
  Faults().Drop("Test/Echo");
  Ask({.token = leaving});
  EXPECT_THAT(HeardIn(16s), ElementsAre("failed"));
}

// The sign-out abandons what is under way: nobody hears of it again, even when it times out at the title.
TEST_F(WebExecuterTest, AnAbandonedRequestEndsWithoutAWord) {
  Faults().Drop("Test/Echo");
  Ask();
  EXPECT_THAT(HeardIn(1s), IsEmpty());
  m_web->AbandonRequests();
  EXPECT_THAT(HeardIn(16s), IsEmpty());
}

TEST_F(WebExecuterTest, TheTokenOutlastsARestartButNotASignOut) {
  RestartClient();
  EXPECT_TRUE(WebExecuter::token().CheckToken());
  EXPECT_EQ(WebExecuter::token().GetUserID(), m_player.UserId());
  WebExecuter::token().ClearToken();
  EXPECT_FALSE(WebExecuter::token().CheckToken());
  RestartClient();
  EXPECT_EQ(WebExecuter::token().GetToken(), "");

  EXPECT_EQ(JwtToken::Decode("h.eyJyb2xlIjoiPz8-Pj4_In0.s").value().role, R"(??>>>?)");
  for (const char* broken : {"one segment", "a.!!!.c", "a.bm90IGpzb24.c", "a..c"}) {
    SignIn();
    WebExecuter::token().SetToken(broken);
    EXPECT_FALSE(WebExecuter::token().CheckToken()) << broken;
    EXPECT_EQ(WebExecuter::token().GetUserID(), "");
  }
}

TEST_F(WebExecuterTest, SignInRequestsGoTheirOwnWay) {
  WebExecuter::token().ClearToken();
  EXPECT_TRUE(Await(m_web->CallAuth(AccountContain{}))->exist);

  const auto ask = [&] {
    m_web->RequestAuth(AccountContain{}, NoteResponse<AccountContainResponse>(),
                       {.wating = true, .failed = Note("failed")});
  };
  Faults().Delay("Account/Contain", 20s);
  ask();
  EXPECT_THAT(HeardIn(0.1s), ElementsAre("overlay"));
  EXPECT_THAT(HeardIn(21s), ElementsAre("no overlay", "response 0"));

  Faults().Refuse("Account/Contain");
  ask();
  EXPECT_THAT(HeardIn(1s), ElementsAre("overlay", "no overlay", "identity stale", "network error", "failed"));

  // Patient, but not for good.
  Faults().Drop("Account/Contain");
  ask();
  EXPECT_THAT(HeardIn(74.9s), ElementsAre("overlay"));
  EXPECT_THAT(HeardIn(0.2s), ElementsAre("no overlay", "network error", "identity stale", "network error", "failed"));

  Faults().Fail("Account/Contain", ResponseHeader::kServerMessage);
  ask();
  EXPECT_THAT(HeardIn(1s), ElementsAre("overlay", "no overlay", "response 100001"));

  Faults().Fail("Account/Contain", -1);
  ask();
  EXPECT_THAT(HeardIn(1s), ElementsAre("overlay", "no overlay"));
  m_popup.Complete();
  EXPECT_THAT(HeardIn(1s), ElementsAre("failed"));

  m_identity.clear();
  ask();
  EXPECT_THAT(HeardIn(1s), ElementsAre("expired"));
}

TEST_F(WebExecuterTest, AnUploadSignsItsRecord) {
  const auto upload = [&](const std::filesystem::path& file) {
    m_web->RequestSendFile(Echo{}, file, {this, [this](const EchoResponse& echo) { m_heard.push_back(echo.text); }},
                           {.failed = Note("failed")});
    return HeardIn(0.1s);
  };
  const auto file = DataFolder() / "upload";
  EXPECT_THAT(upload({}), IsEmpty());
  EXPECT_THAT(upload(file), ElementsAre("network error", "failed"));
  EXPECT_THAT(Received("Test/Echo"), IsEmpty());
  WriteFileAtomically(file, "\x89PNG\r\n\x1a\n...");
  EXPECT_THAT(upload(file), ElementsAre("hi|" + m_player.login + "|file.png|image/png"));
  WriteFileAtomically(file, "PK");
  EXPECT_THAT(upload(file), ElementsAre("hi|" + m_player.login + "|file.dat|application/octet-stream"));
}

TEST_F(WebExecuterTest, ListenersAreKeptOnceAndOutliveTheCaller) {
  const auto first = m_web->AddNetworkResponse<EchoResponse>({this, [this] { m_heard.push_back("first"); }});
  const auto second = m_web->AddNetworkResponse<EchoResponse>({this, [this] { m_heard.push_back("second"); }});
  m_web->AddNetworkResponse<ResponseHeader>({this, [this] { m_heard.push_back("base"); }});
  m_web->AddNetworkResponse(first);
  {
    const Tracked caller;
    m_web->Request(Echo{}, {&caller, [] { ADD_FAILURE(); }});
  }
  EXPECT_THAT(HeardIn(0.1s), ElementsAre("second", "first"));
  m_web->RemoveNetworkResponse(second);
  m_web->Request<ResponseHeader>(RequestHeader(Echo{}), {});
  Step();
  Ask();
  EXPECT_THAT(HeardIn(0.1s), ElementsAre("base", "response 0", "first"));
}

TEST_F(WebExecuterTest, AnAwaiterIsNeverLeftWaiting) {
  Faults().LoseReply("Test/Echo");
  EXPECT_FALSE(Await(m_web->Call(Echo{})).has_value());
  Faults().maintenance.emplace();
  EXPECT_THROW(Await(m_web->Call(Echo{})), Cancelled);
  WebExecuter::token().ClearToken();
  EXPECT_THROW(Await(m_web->Call(Echo{})), Cancelled);
}

}  // namespace
}  // namespace quellin
