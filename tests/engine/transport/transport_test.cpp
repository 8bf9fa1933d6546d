/*
 * Runs the HTTP client, the web socket and the bus client against servers in the same process. The
 * server stores each plain request and the test answers it later, so the test decides the order of
 * replies. Step carries the exchange on by a frame, and what the callbacks report gathers in one
 * event list that the test compares in order. Two further tests cover broken TLS libraries and
 * address parsing.
 */
#include "engine/base/errors.h"
#include "engine/scene/engine.h"
#include "engine/transport/bus_client.h"
#include "engine/transport/http_client.h"
#include "engine/transport/http_server.h"
#include "engine/transport/url.h"
#include "engine/transport/web_socket.h"
#include "practice/frame/broker.h"
#include "tests/support/broken_library.h"
#include "tests/support/network_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Result = HttpReply::Result;

// A server that keeps every request for the test to answer, and echoes on web sockets.
class TransportTest : public NetworkTest {
 protected:
  // Replaces the server of an earlier call, so an address from before no longer leads to it. The
  // certificate turns on TLS; the scheme only goes into the address and has to match.
  std::string Serve(const std::string& scheme, const std::filesystem::path& certificate = {}) {
    m_server.emplace(HttpServer::Options{.certificate = certificate}, [this](HttpExchange exchange) {
      if (!exchange.wantsWebSocket) return m_requests.push_back(exchange);
      // Looked up when a message arrives, by which time the accepted socket is stored. One socket
      // is held at a time, so the echo goes to the latest.
      m_serverEnd = exchange.AcceptWebSocket({.received = [this](std::string text) { m_serverEnd->Send("re:" + text); },
                                              .closed = [this](int code) { m_serverSawClose = code; }});
    });
    return fmt::format("{}://127.0.0.1:{}/", scheme, m_server->Port());
  }

  WebSocket Connect(const std::string& url) {
    return WebSocket(url, {.opened = [this] { m_events.push_back("opened"); },
                           .received = [this](std::string text) { m_events.push_back(text); },
                           .failed = [this](const std::string& reason) { m_events.push_back("failed: " + reason); },
                           .closed = [this](int code) { m_events.push_back(CloseCodeName(code)); }});
  }

  std::vector<std::string> EventsOfNextFrame() {
    Step();
    return std::exchange(m_events, {});
  }

  // Writes the key and a self-signed certificate into one file. The address stands only in the
  // alternative name, as the common name is the same for each certificate.
  std::filesystem::path MakeCertificate(const std::string& address) {
    const auto file = m_folder.Path() / (address + ".pem");
    const auto command = fmt::format(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
        "-addext subjectAltName=IP:{} -keyout - -out - >'{}' 2>/dev/null",
        address, file.string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return file;
  }

  TemporaryFolder m_folder;
  std::optional<HttpServer> m_server;
  std::vector<HttpExchange> m_requests;
  std::optional<WebSocket> m_serverEnd;
  int m_serverSawClose = 0;
  std::vector<std::string> m_events;
};

TEST_F(TransportTest, RequestsRunSideBySideAndEndInAnyOrder) {
  const std::string url = Serve("http");
  const HttpTransfer slow({.url = url + "a%20b?x=1", .method = "POST", .headers = {{"X-Note", "hi"}}, .body = "one"});
  Step();
  const HttpTransfer quick({.url = url});
  Step();
  ASSERT_EQ(m_requests.size(), 2u);
  EXPECT_EQ(m_requests[0].Path(), "/a b");
  EXPECT_EQ(m_requests[0].body, "one");
  EXPECT_EQ(HeaderValue(m_requests[0].headers, "x-note"), "hi");

  m_requests[1].Respond(404, "nothing here");
  Step();
  EXPECT_FALSE(slow.IsDone());
  EXPECT_EQ(quick.Reply().result, Result::ProtocolError);
  EXPECT_EQ(quick.Reply().status, 404);

  m_requests[0].Respond(200, "done");
  Step();
  EXPECT_TRUE(slow.IsDone() && slow.Reply().Succeeded());
  EXPECT_EQ(slow.Reply().body, "done");
}

TEST_F(TransportTest, AbortTimeoutAndDestructionHangUp) {
  const std::string url = Serve("http");
  const auto note = [this](const HttpReply& reply) { m_events.push_back(reply.error); };
  HttpTransfer aborted({.url = url}, note);
  const HttpTransfer timed({.url = url, .timeout = 5s}, note);
  std::optional<HttpTransfer> destroyed(std::in_place, HttpRequest{.url = url}, note);
  Step();
  aborted.Abort();
  destroyed.reset();
  // Ends just short of the 5 second limit, so only the abort has been reported; 0.2 more passes
  // it. The destroyed transfer reports nothing, yet the server sees all three hang up.
  RunFor(4.9s);
  EXPECT_THAT(m_events, ElementsAre("Request aborted"));
  RunFor(0.2s);
  EXPECT_THAT(m_events, ElementsAre("Request aborted", "Request timeout"));
  EXPECT_EQ(std::ranges::count(m_requests, false, &HttpExchange::IsWaiting), 3);
}

TEST_F(TransportTest, APostIsNeverSentTwice) {
  const HttpRequest bet{.url = Serve("http"), .method = "POST", .body = "bet"};
  const HttpTransfer first(bet);
  Step();
  m_requests.at(0).Respond(200, "ok");
  Step();

  // An HTTP client may send a request again when a kept connection drops under it. For a POST that
  // could place the bet twice, so the transfer has to fail instead.
  const HttpTransfer onKeptConnection(bet);
  Step();
  m_requests.clear();  // cuts the connection
  Step();
  EXPECT_THAT(m_requests, IsEmpty());
  EXPECT_EQ(onKeptConnection.Reply().result, Result::ConnectionError);
}

TEST_F(TransportTest, UnsafeRequestsAndOversizeRepliesFail) {
  const std::string url = Serve("http");
  const HttpTransfer local({.url = "file:///etc/hostname"});
  const HttpTransfer injected({.url = url, .headers = {{"Authorization", "x\r\nX-Admin: 1"}}});
  const HttpTransfer small({.url = url, .sizeLimit = 3});
  Step();
  // Only the third request reaches the server. The file address is refused, and so is the header
  // whose line break would have added a second header.
  ASSERT_EQ(m_requests.size(), 1u);
  m_requests[0].Respond(200, "four");
  Step();
  EXPECT_EQ(local.Reply().result, Result::ConnectionError);
  EXPECT_EQ(injected.Reply().result, Result::ConnectionError);
  EXPECT_EQ(small.Reply().result, Result::DataProcessingError);
  EXPECT_THROW(HttpServer({.address = "0.0.0.0"}, {}), std::runtime_error);
}

TEST_F(TransportTest, FormsArriveWhole) {
  // The six bytes imitate the start of a boundary and include a nul and a byte that is not UTF-8,
  // so the length has to be given.
  const std::vector<FormField> form{{"file", std::string("\r\n--\0\xff", 6), "file.png", "image/png"}, {"text", "{}"}};
  const HttpTransfer upload({.url = Serve("http"), .method = "POST", .form = form});
  Step();
  const HttpExchange& request = m_requests.at(0);
  const std::string type = HeaderValue(request.headers, "Content-Type");
  EXPECT_EQ(ParseForm(type, request.body), form);
  EXPECT_THROW(ParseForm(type, request.body.substr(0, request.body.size() - 9)), DataError);
}

TEST_F(TransportTest, ADownloadShowsProgressAndLeavesOnlyAWholeFile) {
  const std::string url = Serve("http");
  const std::string pack(40 << 20, 'p');
  const auto file = m_folder.Path() / "packs/one";
  // The aborted pass comes first: it needs the folder empty afterwards, and the second pass leaves
  // the whole file there.
  for (const bool abort : {true, false}) {
    HttpTransfer download({.url = url, .saveTo = file});
    Step();
    m_requests.back().Respond(200, pack);
    // In lockstep one Step would let the whole 40 MiB through; without it a frame can catch the
    // download part way. The loop is bounded so that a stalled download fails the test instead of
    // hanging it.
    Network::SetLockstep(false);
    for (int frame = 0; frame < 10'000 && download.BytesReceived() == 0; ++frame) Step();
    EXPECT_THAT(download.Progress(), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    EXPECT_FALSE(exists(file));
    Network::SetLockstep(true);
    if (abort) download.Abort();
    Step();
    EXPECT_EQ(is_empty(file.parent_path()), abort);
  }
  EXPECT_TRUE(ReadFile(file) == pack);
}

TEST_F(TransportTest, OnlyATrustedCertificateForThatHostIsAccepted) {
  const auto right = MakeCertificate("127.0.0.1");
  const auto otherHost = MakeCertificate("127.0.0.2");
  // Refused are a certificate that is not trusted, one served while another is trusted, and a
  // trusted one made for another address. The accepted row is last, as its request would otherwise
  // still be in the list that the refused rows expect empty.
  const struct {
    std::filesystem::path served, trusted;
    bool accepted;
  } cases[] = {{right, {}, false}, {right, otherHost, false}, {otherHost, otherHost, false}, {right, right, true}};

  for (const auto& [served, trusted, accepted] : cases) {
    SCOPED_TRACE(served.string() + " against " + trusted.string());
    Network::TrustOnly(trusted);
    const std::string url = Serve("https", served);
    const HttpTransfer transfer({.url = url});
    WebSocket socket = Connect("wss" + url.substr(5));
    // Sent before the connection is open: it waits, and the echo comes back only where the
    // certificate is accepted.
    socket.Send("secret");
    if (accepted) {
      EXPECT_THAT(EventsOfNextFrame(), ElementsAre("opened", "re:secret"));
      m_requests.at(0).Respond(200, "private");
      Step();
      EXPECT_EQ(transfer.Reply().body, "private");
    } else {
      EXPECT_THAT(EventsOfNextFrame(), ElementsAre(HasSubstr("certificate verify failed"), "Abnormal"));
      EXPECT_THAT(transfer.Reply().error, HasSubstr("certificate"));
      EXPECT_THAT(m_requests, IsEmpty());
    }
  }
}

// The TLS library is opened when the first TLS context is made. One that cannot be opened, or that lacks a function,
// refuses a secure server with the reason, and the process goes on. In processes of their own.
TEST(TlsLibraryDeathTest, AnUnusableLibraryRefusesOnlySecureServers) {
  const auto serve = [](const std::filesystem::path& brokenCopy) {
    {
      // Gone before _exit, which runs no destructors.
      std::filesystem::remove_all(brokenCopy);
      const TemporaryFolder data;
      SetDataFolder(data.Path());
      const Engine engine;
      try {
        // Nothing has written this file: the library's own error has to come before the
        // certificate is read.
        const HttpServer secure({.certificate = data.Path() / "unread.pem"}, [](HttpExchange) {});
      } catch (const std::runtime_error& error) {
        fmt::print(stderr, "refused: {}\n", error.what());
      }
      const HttpServer plain({}, [](HttpExchange) {});
      fmt::print(stderr, "then served on a port: {}\n", plain.Port() > 0);
      SetDataFolder({});
    }
    std::fflush(stderr);
    _exit(0);
  };
  ExpectEachBrokenLibrary("libssl.so.3", "TLS_client_method", serve, [](const std::string& error) {
    return fmt::format("refused: {}[^\n]*\nthen served on a port: true\n", error);
  });
}

TEST_F(TransportTest, SocketMessagesKeepTheirOrderPastAnOversizeOne) {
  WebSocket socket = Connect(Serve("ws"));
  socket.Send("a");
  socket.Send("");
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre("opened", "re:a", "re:"));
  // One byte over the limit. The message is reported and dropped, and the connection stays up for
  // the next.
  m_serverEnd->Send(std::string(WebSocket::kMessageSizeLimit + 1, 'x'));
  m_serverEnd->Send("next");
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre(HasSubstr("too large"), "next"));
}

TEST_F(TransportTest, EveryEndingOfASocketIsReportedOnce) {
  const std::string url = Serve("ws");
  std::optional<WebSocket> socket;
  // Checks the opened event and takes it off the list, so each case below compares only how its
  // socket ends.
  const auto reconnect = [&] {
    socket = Connect(url);
    m_serverSawClose = 0;
    EXPECT_THAT(EventsOfNextFrame(), ElementsAre("opened"));
  };

  reconnect();
  m_serverEnd->Send("last words");
  m_serverEnd->Close(1001);
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre("last words", "Away"));

  reconnect();
  socket->Close();
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre("Normal"));

  reconnect();
  m_serverEnd->Cut();
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre(HasSubstr("failed"), "Abnormal"));

  reconnect();
  // Destroying the client's end calls none of its callbacks, but the server still gets a normal
  // closure.
  socket.reset();
  EXPECT_THAT(EventsOfNextFrame(), IsEmpty());
  EXPECT_EQ(m_serverSawClose, WebSocket::kNormalClosure);

  m_server.reset();
  for (const std::string& unreachable : {url, std::string("nonsense")}) {
    socket = Connect(unreachable);
    EXPECT_THAT(EventsOfNextFrame(), ElementsAre(HasSubstr("failed"), "Abnormal"));
  }
}

TEST_F(TransportTest, BusClientsTalkAcrossARestartOfTheBroker) {
  std::optional<practice::Broker> broker(std::in_place, OwnLoopbackAddress(), "token", m_folder.Path());
  // Holds the first broker's address for the whole test, so the clients find the restarted one
  // only if it comes up at the same address.
  const BusClient::Options options{.url = broker->Url(), .token = "token", .verbose = true, .reconnectAttempts = 3};
  BusClient speaker(options);
  BusClient listener(options, {.gaveUp = [this](const std::string&) { m_events.push_back("gave up"); }});
  const auto note = [this](std::string payload) { m_events.push_back(payload); };
  listener.Subscribe("@a@", note);
  const auto second = listener.Subscribe("@b@", note);
  Step();
  speaker.Publish("@b@", "1");
  speaker.Publish("@a@", "2");
  speaker.Publish("@b@", "3");
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre("1", "2", "3"));
  listener.Unsubscribe(second);

  const auto stopBroker = [&] {
    broker.reset();
    speaker.Subscribe("@wake@", note);  // a silent client notices in its own time
    Step();
  };
  stopBroker();
  EXPECT_EQ(listener.GetState(), BusClient::State::Connecting);
  RunFor(3s);
  broker.emplace(OwnLoopbackAddress(), "token", m_folder.Path());
  // Published while the listener is still cut off: the message is held and sent once it has
  // reconnected. It then subscribes again to what it still had, so the subject it dropped before
  // the restart stays silent.
  listener.Publish("@a@", "kept while away");
  RunFor(1.5s);
  speaker.Publish("@b@", "unwanted");
  speaker.Publish("@a@", "again");
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre("kept while away", "again"));

  stopBroker();
  // The three attempts last longer than 5.9 seconds but are spent by 6.4, and giving up is
  // reported once.
  RunFor(5.9s);
  EXPECT_THAT(m_events, IsEmpty());
  RunFor(0.5s);
  EXPECT_THAT(m_events, ElementsAre("gave up"));
}

TEST_F(TransportTest, TheBusRefusesAWrongTokenAndUnsafeSubjects) {
  const practice::Broker broker(OwnLoopbackAddress(), "token", m_folder.Path());
  BusClient client({.url = broker.Url(), .token = "wrong"},
                   {.gaveUp = [this](const std::string& reason) { m_events.push_back(reason); }});
  EXPECT_THAT(EventsOfNextFrame(), ElementsAre(HasSubstr("Auth")));
  // The subject is checked in the client itself, which the broker has already turned away. A line
  // break in a subject would otherwise begin a command of its own.
  for (const char* subject : {"", "a b", "a\r\nPUB b 0", "a\tb", "a.>", "a.*.b"}) {
    EXPECT_THROW(client.Publish(subject, "x"), DataError) << subject;
    EXPECT_THROW(client.Subscribe(subject, {}), DataError) << subject;
  }
  EXPECT_TRUE(BusClient::IsValidSubject("@PLAYER_a+/=@"));
}

TEST(UrlTest, ReadsAddressesAndQueries) {
  const Url url = Url::Parse("WSS://[::1]:8/a/?b=1#c").value();
  EXPECT_EQ(std::tie(url.scheme, url.host, url.port, url.target), std::tuple("wss", "::1", 8, "/a/?b=1"));
  // An escaped plus and a bare one both read as a plus here, and a name without an equals sign is
  // left out.
  EXPECT_EQ(ParseQuery("http://h/?a=x%2By+z&loose&b=" + EscapeUrl("=&?")),
            (std::map<std::string, std::string>{{"a", "x+y+z"}, {"b", "=&?"}}));
  // Begins like a loopback address but is a host name, which could lead elsewhere.
  EXPECT_FALSE(IsLoopback("127.0.0.1.example.test"));
}

}  // namespace
}  // namespace quellin
