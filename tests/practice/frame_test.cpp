/*
 * Plays the client against the practice servers over HTTP, sockets and the bus, writing requests
 * and frames as literal text and comparing what comes back. A small betting route and a parlour of
 * two socket commands give the tests something that debits, replies and fails on demand. The
 * fixture credits the seeded player with 1 coin, so the balances expected below are worked out
 * from 1. Incoming frames and close codes gather in one list, which HeardIn empties after letting
 * time run, so an expectation covers only what arrived since the last one.
 */
#include "core/config.h"
#include "engine/base/strings.h"
#include "engine/crypto/archive.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/encoding.h"
#include "engine/transport/fetch.h"
#include "net/http/jwt_token.h"
#include "net/http/routes/account.h"
#include "net/http/routes/player.h"
#include "net/nats/messages.h"
#include "net/nats/subjects.h"
#include "practice/frame/commands.h"
#include "practice/frame/routes.h"
#include "practice/player/paid_at_start.h"
#include "tests/support/practice_test.h"

namespace quellin::practice {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kCoin = 777;

struct Bet : Route<"Test/Bet", ResponseHeader, kFullJson> {
  Decimal stake;
  // A nonzero value makes PlaceBet refuse with this number as the error code, though the stake has
  // already been debited.
  int thenRefuse = 0;
  RECORD_FIELDS(stake, thenRefuse)
};

ResponseHeader PlaceBet(Call& call, const Bet& bet) {
  // The debit has to come before the second check: only then does a refusal by thenRefuse show
  // that a change already made is undone. A stake of 0.5 with thenRefuse 9 answers error 9 and
  // leaves the balance as it was.
  Require(call.servers.ledger.Debit(call.account.id, kCoin, bet.stake, "test bet"), 1);
  Require(bet.thenRefuse == 0, bet.thenRefuse);
  return {};
}
PRACTICE_ROUTES(PlaceBet);

struct TESTJOINCMD {
  std::string Token;
  RECORD_FIELDS(Token)
};
struct TESTSAYCMD {
  // Takes the frame's Data as it stands, not as a record, so the Data 1,2 arrives as the text 1,2.
  static TESTSAYCMD FromText(std::string_view text) { return {std::string(text)}; }
  std::string text;
};
struct TESTSAY {
  std::string text;
  RECORD_FIELDS(text)
};

struct Parlour : Tracked {
  explicit Parlour(Servers&) {}
  void OnSay(Peer& peer, const TESTSAYCMD& say) {
    // The reply is sent before the throw, so a failed saying has a reply waiting that must not go
    // out.
    peer.Send(TESTSAY{peer.Player().login + ":" + say.text});
    if (say.text == "undone") throw std::runtime_error("the saying failed");
  }
  void OnLeave() { ++departures; }

  int departures = 0;
};

// A token that SignIn refuses closes the socket, which the client hears as the close code Normal.
void JoinParlour(Peer& peer, const TESTJOINCMD& join) {
  if (!peer.SignIn(join.Token)) return peer.Close();
  Parlour& parlour = peer.servers.Get<Parlour>();
  // OnSay reads the peer's player, so it is attached only after the sign-in. The same order means
  // that only signed-in peers count as departures.
  peer.On(&parlour, &Parlour::OnSay);
  peer.Closed.Add(&parlour, &Parlour::OnLeave);
}
// The command belongs to the Tables port alone; the same join sent to World is answered as an
// unknown command.
PRACTICE_COMMANDS(Port::Tables, JoinParlour);

// Speaks to the servers in literal text.
class PracticeFrameTest : public PracticeTest {
 protected:
  PracticeFrameTest() { Servers().ledger.Credit(m_player.id, kCoin, 1, "test"); }

  HttpReply Post(const std::string& route, const std::string& body, const std::string& token, const std::string& salt) {
    return SignedPost(Config::WEB_SERVER_URL() + route, body, token, salt);
  }
  HttpReply Post(const std::string& route, const std::string& body) {
    return Post(route, body, m_token, Config::MD5_SALT());
  }
  HttpReply Get(const std::string& path) { return Await(Fetch({.url = Config::WEB_SERVER_URL() + path})); }

  WebSocket Join(const std::string& token, Port port = Port::Tables) {
    // Frames and close codes go into the same list in order of arrival. The callbacks keep a
    // pointer to the fixture, so the socket must not outlive the test.
    WebSocket socket(Servers().UrlOf(port), {.received = [this](std::string frame) { m_heard.push_back(frame); },
                                             .closed = [this](int code) { m_heard.push_back(CloseCodeName(code)); }});
    // Data is JSON text inside a JSON string, hence the escaped quotes. The token is pasted in
    // unescaped and so must hold no quote or backslash.
    const std::string plain = R"({"Key":"TESTJOINCMD","Data":"{\"Token\":\")" + token + R"(\"}","time":0})";
    // The join travels packed: the whole plain frame is gzipped, put into Base64 and carried as
    // the bin of a PCMD frame. Each test that joins thereby exercises unpacking too.
    socket.Send(R"({"Key":"PCMD","Data":"{\"bin\":\")" + EncodeBase64(Gzip(plain)) + R"(\"}","time":0})");
    return socket;
  }
  // The text is not escaped, so it must hold no quotes or backslashes.
  static std::string Say(const std::string& text) {
    return R"({"Key":"TESTSAYCMD","Data":")" + text + R"(","time":0})";
  }

  // Lets the time pass first, then hands over what was heard and leaves the list empty for the
  // next call.
  std::vector<std::string> HeardIn(Seconds time = Time::kFrame) {
    RunFor(time);
    return std::exchange(m_heard, {});
  }

  Decimal Balance() { return Servers().ledger.Balance(m_player.id, kCoin); }

  const Account m_player = SeededAccount();
  // Must stay declared after m_player: members are initialized in order of declaration, and the
  // token is issued for that account.
  const std::string m_token = Servers().tokens.Issue(TokenKind::Login, m_player);
  std::vector<std::string> m_heard;
};

TEST_F(PracticeFrameTest, RefusesAWrongSignatureOrToken) {
  const std::string bet = R"({"stake":0.25})";
  const std::string other = Servers().tokens.Issue(TokenKind::Login, SeededAccount(1));
  // Joins the header and claims of another account's token to the signature of the player's own,
  // which is the part after the last dot. Both halves are genuine, but they do not belong
  // together.
  const std::string forged = other.substr(0, other.rfind('.')) + m_token.substr(m_token.rfind('.'));
  EXPECT_EQ(Post("Test/Bet", bet, m_token, "another salt").status, 403);
  for (const std::string& token : {std::string(), forged, Servers().tokens.Issue(TokenKind::Identity, m_player)}) {
    EXPECT_EQ(Post("Test/Bet", bet, token, Config::MD5_SALT()).status, 401);
  }
  // The login token that Test/Bet accepts is not enough for this route.
  EXPECT_EQ(Post("Account/Contain", "{}").status, 401);
  EXPECT_EQ(Balance(), 1);

  EXPECT_EQ(Post("Test/Bet", bet).body, R"({"error":0})");
  // The token that was accepted a moment ago is refused after 31 days, so only the first bet
  // counts: 1 - 0.25 = 0.75.
  Engine::Get().Step(std::chrono::days(31));
  EXPECT_EQ(Post("Test/Bet", bet).status, 401);
  EXPECT_EQ(Balance(), 0.75_dec);
}

TEST_F(PracticeFrameTest, NeverAnswersNonsenseWithSuccess) {
  ExpectError("no such route");
  ExpectError("unreadable request");
  ExpectError("no such page");
  // Route names are case-sensitive: this one differs from Test/Bet only in its capitals.
  EXPECT_EQ(Post("test/bet", "{}").status, 404);
  EXPECT_EQ(Post("Test/Bet", R"({"stake":)").status, 400);
  // Decoded, %2F is a slash, so these two paths would lead above the content folder and to an
  // absolute path. Both get the answer of a page that does not exist.
  EXPECT_EQ(Get("content/..%2Flocal%2Fremote.tsv").status, 404);
  EXPECT_EQ(Get("content/%2Fetc%2Fhostname").status, 404);
}

TEST_F(PracticeFrameTest, TheLedgerIsExactAndKeepsOnlyWholeRequests) {
  std::vector<Decimal> pushed;
  Servers().ledger.Changed.Add(this, [&](const Ledger::Entry& entry) { pushed.push_back(entry.balance); });
  // 1 minus this stake needs 24 decimal places. A double would round the result back to 1, and the
  // next bet of 1 would then succeed.
  EXPECT_EQ(Post("Test/Bet", R"({"stake":0.000000000000000000000001})").body, R"({"error":0})");
  EXPECT_EQ(Post("Test/Bet", R"({"stake":1})").body, R"({"error":1})");
  // A negative stake is refused like one that is too high; debiting it would add money.
  EXPECT_EQ(Post("Test/Bet", R"({"stake":-5})").body, R"({"error":1})");
  EXPECT_EQ(Post("Test/Bet", R"({"stake":0.5,"thenRefuse":9})").body, R"({"error":9})");
  // One entry for four bets: neither the two refused debits nor the one undone by thenRefuse is
  // told to listeners.
  EXPECT_THAT(pushed, ElementsAre(0.999999999999999999999999_dec));

  // Losing the reply is not a refusal: the client sees a failure, yet the 0.5 stays debited, which
  // the balance and the last history entry confirm after the restart.
  Servers().faults.LoseReply("Test/*");
  EXPECT_FALSE(Post("Test/Bet", R"({"stake":0.5})").Succeeded());

  const auto before = Servers().ledger.Balances(m_player.id);
  RestartServers();
  EXPECT_EQ(Servers().ledger.Balances(m_player.id), before);
  EXPECT_EQ(before.at(kCoin), 0.499999999999999999999999_dec);
  EXPECT_EQ(Servers().ledger.History(m_player.id).back().amount, -0.5_dec);
  EXPECT_TRUE(Post("Test/Bet", "{}").Succeeded());
}

TEST_F(PracticeFrameTest, ASeededPlayerSignsInWithAPasswordThatIsNotStored) {
  const SeedAccount seed = Servers().settings.accounts.at(0);
  const auto login = [&](const std::string& id, const std::string& password) {
    return Post("Account/LoginAuth", fmt::format(R"({{"id":"{}","pw":"{}"}})", id, password), "", "").body;
  };
  EXPECT_EQ(login("' OR 1=1 --", seed.password), R"({"error":1})");
  // This reply goes unchecked, but the attempt counts as the first wrong password, which is why
  // the next one reports an invalidCount of 2.
  login(seed.id, "");
  EXPECT_EQ(login(seed.id, "wrong"), R"({"error":2,"token":"","invalidCount":2})");
  const auto accepted = ReadBody<AccountLoginAuthResponse>(login(seed.id, seed.password));
  EXPECT_EQ(Servers().tokens.Verify(TokenKind::Custom, accepted.token).value().id, m_player.id);

  // Searches the files directly in this folder for the password as plain text; the iterator does
  // not descend into subfolders.
  for (const auto& file : std::filesystem::directory_iterator(Servers().settings.folder)) {
    EXPECT_EQ(ReadFile(file).find(seed.password), std::string::npos) << file;
  }
}

TEST_F(PracticeFrameTest, ServesThePagesThatTheClientStartsWith) {
  EXPECT_EQ(Await(Fetch({.url = Config::VERSION_FILE_PATH() + "?v=0.5"})).body,
            R"({"ver":[{"path":"practice","apk_version":"0.0.107","is_test":false}]})");
  EXPECT_EQ(Get("country").body, "1;DE");
  EXPECT_EQ(Get("content/catalog.hash").body, ReadFile(Servers().settings.contentFolder / "catalog.hash"));
}

TEST_F(PracticeFrameTest, ServesAnotherProcessOnTheDevicesClock) {
  const SeedAccount seed = Servers().settings.accounts.at(0);
  const auto reply = DataFolder() / "reply";
  // The trailing & puts the client in the background, so system returns at once and this thread is
  // free to serve it. Waiting for the client here would hang, as its request needs this thread.
  // The script stands in single quotes, so the seeded id and password must contain none.
  const std::string command =
      fmt::format(R"(python3 -c 'import http.client as h; c = h.HTTPConnection("{}", 5000); )"
                  R"(c.request("POST", "/Account/LoginAuth", """{{"id":"{}","pw":"{}"}}"""); )"
                  R"(print(c.getresponse().read().decode())' >'{}' &)",
                  Deployment::Load(DeploymentFile()).Entry("API_HOST"), seed.id, seed.password, reply.string());
  ASSERT_EQ(std::system(command.c_str()), 0);
  // print ends its output with a newline, so waiting for one keeps a half-written reply from being
  // read.
  ASSERT_TRUE(ServeUntil([&] { return ReadFileIfPresent(reply).value_or("").ends_with('\n'); }));
  EXPECT_GT(JwtToken::Decode(ReadBody<AccountLoginAuthResponse>(ReadFile(reply)).token).value().exp,
            std::time(nullptr));
}

TEST_F(PracticeFrameTest, SocketsTakePlainAndPackedFrames) {
  WebSocket socket = Join(m_token);
  socket.Send(R"({"Key":"SYNCCMD","Data":"{}","time":0})");
  socket.Send(Say("1,2"));
  // SYNCCMD gets no reply, so the answer to the saying is the only frame expected.
  const auto heard = HeardIn();
  // The time is compared to the tick although UtcNow is read after the frame was sent, which holds
  // only while the clock stands still between engine steps.
  EXPECT_THAT(heard, ElementsAre(fmt::format(R"({{"Key":"TESTSAY","Data":"{{\"text\":\"{}:1,2\"}}","time":{}}})",
                                             m_player.login, DateTime::UtcNow().Ticks())));

  ExpectError("no such command");
  ExpectError("unreadable frame");
  socket.Send(R"({"Key":"NOSUCHCMD","Data":"{}"})");
  // The bin is valid Base64 but does not unpack as gzip. Neither this frame nor the unknown
  // command closes the socket, as the next saying is still answered.
  socket.Send(R"({"Key":"PCMD","Data":"{\"bin\":\"AAAA\"}"})");
  socket.Send(Say("still here"));
  EXPECT_THAT(HeardIn(), ElementsAre(HasSubstr("NOSUCHCMD"), HasSubstr("unreadable"), HasSubstr("still here")));

  const WebSocket wrongPort = Join(m_token, Port::World);
  EXPECT_THAT(HeardIn(), ElementsAre(HasSubstr("no such command")));
  const WebSocket stranger = Join("no token");
  EXPECT_THAT(HeardIn(), ElementsAre("Normal"));
}

// What a command sends goes out with its changes kept, so that no client hears of one that failed or that servers
// killed meanwhile lost.
TEST_F(PracticeFrameTest, ACommandsRepliesGoOutOnlyWithItsChanges) {
  WebSocket socket = Join(m_token);
  ExpectError("the saying failed");
  socket.Send(Say("undone"));
  socket.Send(Say("kept"));
  // The client hears of the failure itself but not the reply sent before the throw, and the socket
  // goes on to serve the next command.
  EXPECT_THAT(HeardIn(), ElementsAre(HasSubstr("the saying failed"), HasSubstr("kept")));
}

TEST_F(PracticeFrameTest, SocketsMisbehaveOnDemand) {
  WebSocket socket = Join(m_token);
  // The two orders are used up by successive arrivals: late waits 2 s, lost is dropped, and behind
  // has no fault of its own but still waits its turn after late.
  Servers().faults.Delay("TESTSAYCMD", 2s);
  Servers().faults.Drop("TESTSAYCMD");
  for (const char* text : {"late", "lost", "behind"}) socket.Send(Say(text));
  EXPECT_THAT(HeardIn(1.9s), IsEmpty());
  // Neither a client restart nor a time scale of 0 holds up the delayed frame: 1.9 s and 0.2 s
  // make 2.1 s, just past the delay.
  RestartClient();
  Time::SetScale(0);
  EXPECT_THAT(HeardIn(0.2s), ElementsAre(HasSubstr("late"), HasSubstr("behind")));

  Servers().Get<Sockets>().Cut(Port::Tables);
  EXPECT_THAT(HeardIn(), ElementsAre("Abnormal"));
  EXPECT_EQ(Servers().Get<Parlour>().departures, 1);

  Servers().faults.closedPorts = {ToInt(Port::Tables)};
  socket = Join(m_token);
  EXPECT_THAT(HeardIn(), ElementsAre("Abnormal"));
}

TEST_F(PracticeFrameTest, ServerCommandsReachAPlayerAlsoAfterTheBrokerRestarts) {
  BusClient client({.url = Config::NATS_SERVER_URL(), .token = Config::TOKEN_DEBUG_RELEASETEST()});
  client.Subscribe("@PLAYER_QW5u@", [this](std::string payload) { m_heard.push_back(payload); });
  // Gives the subscription a step to take effect before anything is published.
  Step();
  // The expected message is built in layers: the JSON in Base64, encrypted, then in Base64 again.
  // The key texts are fixed, so the result is the same each time and the payload can be compared
  // whole.
  const std::string command = EncodeBase64(
      EncryptAesCbc(EncodeBase64(R"({"type":4,"value":"7"})"), "246lamp813ocean!+~=-_;tip-;}]zzz", "908xy!~+=^^^pin?"));
  // The second run comes after the broker has stopped and started, and the client does not
  // subscribe again, so hearing the command shows that the old subscription was restored.
  for (int run = 0; run < 2; ++run) {
    Servers().bus.SendCommand(Bus::TopicOf("Ann"), 4, "7");
    EXPECT_THAT(HeardIn(),
                ElementsAre(R"(#{"topic":"PLAYER_QW5u","Kind":4,"header":-1,"message":")" + command + "\"}"));
    Servers().bus.StopBroker();
    Step();
    Servers().bus.StartBroker();
    RunFor(2.1s);
  }
}

// As a peer's frames, what a command publishes is heard once its changes are kept, and never if it fails.
TEST_F(PracticeFrameTest, WhatACommandPublishesGoesOutOnlyWithItsChanges) {
  BusClient client({.url = Config::NATS_SERVER_URL(), .token = Config::TOKEN_DEBUG_RELEASETEST()});
  client.Subscribe("@PLAYER_QW5u@", [this](std::string payload) { m_heard.push_back(payload); });
  Step();
  const auto publish = [this](const std::string& message) {
    Servers().bus.Publish(Bus::TopicOf("Ann"), NatsRecords::Kind::TOURNAMENT, PlayerChat::TOPIC_KIND::None, message);
  };
  // The exception passes through Transaction to the caller, and the message published before it is
  // discarded.
  EXPECT_THROW(Servers().database.Transaction([&] {
    publish("undone");
    throw std::runtime_error("the command failed");
  }),
               std::runtime_error);
  Servers().database.Transaction([&] { publish("kept"); });
  EXPECT_THAT(HeardIn(), ElementsAre(HasSubstr("kept")));
}

// The same seed brings the same weather: names it spares and orders given come first, and the bus loses messages too.
TEST_F(PracticeFrameTest, AStormRepeatsItselfFromItsSeed) {
  const auto weather = [](int64_t seed) {
    // Each call starts with fresh faults, so the string depends on the seed alone: one letter for
    // the kind of each fault, a dot where there is none.
    Faults faults;
    faults.Raise({.seed = seed, .delay = 0.25, .drop = 0.25, .cut = 0.25, .spared = {"Account/*"}});
    faults.Answer("Test/Bet", "{}");
    std::string kinds;
    for (int arrival = 0; arrival < 40; ++arrival) {
      const std::optional<Fault> fault = faults.Take("Test/Bet");
      kinds += fault ? EnumName(fault->kind).front() : '.';
      // The spared route is asked between the others and must never meet a fault.
      EXPECT_FALSE(faults.Take("Account/LoginAuth"));
    }
    return kinds;
  };
  const std::string storm = weather(7);
  EXPECT_EQ(storm.front(), 'A') << "the order first";
  EXPECT_EQ(storm, weather(7));
  EXPECT_NE(storm, weather(8));
  for (const char kind : {'D', 'R', 'L', '.'}) EXPECT_TRUE(Contains(storm, kind)) << kind << " in " << storm;

  BusClient client({.url = Config::NATS_SERVER_URL(), .token = Config::TOKEN_DEBUG_RELEASETEST()});
  client.Subscribe("@PLAYER_QW5u@", [this](std::string payload) { m_heard.push_back(payload); });
  Step();
  // A drop of 1 loses each message for certain, so this check does not hang on a seed.
  Servers().Raise({.drop = 1});
  Servers().bus.SendCommand(Bus::TopicOf("Ann"), 4, "7");
  EXPECT_THAT(HeardIn(), IsEmpty());
  EXPECT_EQ(Servers().faults.tally.lostMessages, 1);
  Servers().faults.Calm();
  Servers().bus.SendCommand(Bus::TopicOf("Ann"), 4, "7");
  EXPECT_THAT(HeardIn(), ElementsAre(HasSubstr("PLAYER_QW5u")));
}

// Money that a start paid back reaches a client that signs in at a table socket, as its reconnect does: the bus tells
// that account every 2 s until its wallet is fetched, ten times at most, each sign-in afresh; nobody else hears of it.
TEST_F(PracticeFrameTest, AWalletPaidBackAtTheStartIsToldToItsOwnerUntilFetched) {
  const Account other = SeededAccount(1);
  const std::string otherToken = Servers().tokens.Issue(TokenKind::Login, other);
  std::vector<std::string> heardByOther;
  BusClient client({.url = Config::NATS_SERVER_URL(), .token = Config::TOKEN_DEBUG_RELEASETEST()});
  client.Subscribe(SubjectOf(Bus::TopicOf(m_player.nickname)),
                   [this](std::string payload) { m_heard.push_back(payload); });
  client.Subscribe(SubjectOf(Bus::TopicOf(other.nickname)),
                   [&](std::string payload) { heardByOther.push_back(payload); });
  HeardIn(1s);  // the fixture's own credit
  heardByOther.clear();
  Servers().Get<PaidAtStart>().Paid(m_player.id);
  // The other player's sign-in must neither set off the telling for the one who was paid nor bring
  // that player any message.
  WebSocket otherSocket = Join(otherToken);
  EXPECT_THAT(HeardIn(30s), IsEmpty()) << "told before it signed in anywhere";

  WebSocket socket = Join(m_token);
  EXPECT_THAT(HeardIn(1s), ElementsAre(HasSubstr(Bus::TopicOf(m_player.nickname))));
  // The first telling came within the first second. The next two fall 2 s and 4 s after the
  // sign-in, both inside this window from 1 s to 5 s.
  EXPECT_THAT(HeardIn(4s), testing::SizeIs(2));
  EXPECT_EQ(Post(PlayerUpdateWallet::GetRoute(), "{}").status, 200);
  EXPECT_THAT(HeardIn(30s), IsEmpty()) << "told after the wallet was fetched";

  Servers().Get<PaidAtStart>().Paid(m_player.id);
  WebSocket again = Join(m_token);
  // Ten tellings at 2 s apart are over after about 18 s, so 60 s leaves room for an eleventh to
  // show up. The count starts anew, whatever was told before the wallet was fetched.
  EXPECT_THAT(HeardIn(60s), testing::SizeIs(10));
  EXPECT_THAT(heardByOther, IsEmpty());
}

// A client on two sockets signs in on each: the account is told once each 2 s all the same, ten times from the latest
// sign-in.
TEST_F(PracticeFrameTest, AWalletPaidBackAtTheStartIsToldOncePerPeriodHoweverManySocketsSignIn) {
  BusClient client({.url = Config::NATS_SERVER_URL(), .token = Config::TOKEN_DEBUG_RELEASETEST()});
  client.Subscribe(SubjectOf(Bus::TopicOf(m_player.nickname)),
                   [this](std::string payload) { m_heard.push_back(payload); });
  HeardIn(1s);  // the fixture's own credit
  Servers().Get<PaidAtStart>().Paid(m_player.id);
  WebSocket first = Join(m_token);
  EXPECT_THAT(HeardIn(1s), testing::SizeIs(1));
  WebSocket second = Join(m_token);
  // The next telling is the first socket's, 2 s after it signed in; each period has one.
  for (int period = 0; period < 3; ++period) EXPECT_THAT(HeardIn(2s), testing::SizeIs(1)) << "period " << period;
  // Ten from the second sign-in, less the three just heard, leaves seven. Counted from the first
  // sign-in, only six would remain.
  EXPECT_THAT(HeardIn(60s), testing::SizeIs(7));
}

}  // namespace
}  // namespace quellin::practice
