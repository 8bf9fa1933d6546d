/*
 * Drives the client's socket handlers against practice servers: a test connects a handler, lets
 * the server end send, cut or refuse, and runs the engine for a while before it looks at the
 * outcome. What the client sent is read back with Received, and what it handled is collected in
 * m_handled in order. Handlers and actions that must see the start of a connection are added
 * before Connect. RestoreTest puts a connection checker on top of the same socket and counts its
 * restores and errors.
 */
#include "net/socket/socket_handlers.h"

#include "core/config.h"
#include "core/crypto.h"
#include "core/diagnostics/debug_log_manager.h"
#include "core/reactive/observable.h"
#include "engine/base/errors.h"
#include "engine/base/strings.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/rsa_key.h"
#include "engine/scene/timers.h"
#include "engine/transport/web_socket.h"
#include "net/http/web_executer.h"
#include "net/socket/network_connection_checker.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/holdem.h"
#include "net/socket/packets/room.h"
#include "net/socket/packets/table.h"
#include "net/socket/socket_events.h"
#include "practice/frame/commands.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

using practice::Port;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using State = WebSocketHandler::SocketState;

// A hold'em connection whose server end is driven by the test.
class SocketTest : public PracticeTest {
 protected:
  SocketTest() {
    // The join is read from m_join when the client asks for it, so a test may still change m_join
    // after the fixture is built.
    SocketEvents::Get().CurrentJoin = {this, [this] { return m_join; }};
    m_socket = HoldemSocketHandlerMananger::Instance()->Init(this);
    m_socket->CloseAction.Add(this, [this] { ++m_closings; });
    m_socket->AddHandler(this, &SocketTest::Receive_TimeMsg);
    m_socket->AddHandler(this, &SocketTest::Receive_Card);
  }

  void Receive_TimeMsg(const TIMEMSG& message) { m_handled.push_back(message.Content); }
  // Takes the shared packet and keeps it, because a delayed command holds up the queue until its
  // IsEnd is set, and a test does that later through m_card. Decrypt runs first, so that
  // m_card->list holds plain card numbers.
  void Receive_Card(std::shared_ptr<CARD> card) {
    card->Decrypt();
    m_handled.push_back("card");
    m_card = card;
  }

  // Waits for the play state and not merely for an open socket, since what is sent before play is
  // dropped. A failed assertion leaves this function but not the test that called it.
  void Connect() {
    m_socket->StartConnect();
    ASSERT_TRUE(RunUntil([&] { return m_socket->IsPlayingSocketHandler(); }, 1s));
  }
  std::vector<Ref<practice::Peer>> Peers(Port port = Port::Tables) {
    return Servers().Get<practice::Sockets>().Peers(port);
  }
  // Looks the connection up anew at each call, so after a restore it is the new one. With no
  // client connected, at() throws.
  practice::Peer& Server() { return *Peers().at(0); }
  void Say(std::string text) { Server().Send(TIMEMSG{.Content = std::move(text)}); }

  SocketEvents::Join m_join;
  Ref<HoldemSocketHandler> m_socket;
  std::vector<std::string> m_handled;
  std::shared_ptr<CARD> m_card;
  int m_closings = 0;
};

// Text packed elsewhere unpacks, ours unpacks to itself, and what is not packed text throws.
TEST(SocketPacking, GzipInBase64UnpacksAndBadTextThrows) {
  EXPECT_EQ(WebSocketHandler::DecompressBase64ToString("H4sIAAAAAAACA8s4vDInJ19HoSQxKScVAEDLc7ENAAAA"),
            "h\u00e9llo, table");
  const std::string text = "{\"seat\": 3, \"name\": \"\u00c5sa\"}";
  EXPECT_EQ(WebSocketHandler::DecompressBase64ToString(WebSocketHandler::CompressStringToBase64(text)), text);
  // Both texts are sound Base64. The first holds no gzip data, and the second is the packed text
  // from above cut short, which must not pass for a shorter message.
  EXPECT_THROW(WebSocketHandler::DecompressBase64ToString(EncodeBase64("not packed")), DataError);
  EXPECT_THROW(WebSocketHandler::DecompressBase64ToString("H4sIAAAAAAACA8s4vDInJ19H"), DataError);
}

TEST_F(SocketTest, SendsOnlyWhilePlayingAndKeepsTheConnectionAlive) {
  // The practice server ignores these commands, yet they still show up in Received.
  Servers().faults.Drop("NEXTCMD", practice::Faults::kAlways);
  // The socket opens before it plays. Number 1 is sent in between and must not reach the server,
  // while 2, 3 and the plain text go out once play has begun.
  m_socket->OpenAction.Add(this, [this] { m_socket->Send(NEXTCMD{1}); });
  m_socket->PlayAction.Add(this, [this] {
    m_socket->Send(NEXTCMD{2});
    m_socket->SendPack(NEXTCMD{3});
    // Text is sent as the command's data just as it stands, with no JSON made of it.
    m_socket->Send<NEXTCMD>("4;5");
  });
  Connect();
  // Long enough for two SYNCCMDs and too short for a third.
  RunFor(11s);
  EXPECT_THAT(Received("NEXTCMD"), ElementsAre(R"({"turn":2,"IsFast":false})", R"({"turn":3,"IsFast":false})", "4;5"));
  EXPECT_THAT(Received("SYNCCMD"), ElementsAre("{}", "{}"));

  // Closing from our side is no loss of the connection: the server sees the peer go and the state
  // ends at Destroy, but CloseAction is not raised.
  m_socket->Close();
  RunFor(1s);
  EXPECT_THAT(Peers(), IsEmpty());
  EXPECT_EQ(m_socket->CurrentSocketState(), State::Destroy);
  EXPECT_EQ(m_closings, 0);
}

TEST_F(SocketTest, HandsOverOnePacketAFrameToEveryHandlerInOrder) {
  // Runs after the fixture's handler for the same packet. Its throw on "a" must be logged without
  // stopping the queue, so "b" still reaches both handlers. On "b" it removes the TIMEMSG handlers
  // from within one of them, so "c" finds nobody.
  m_socket->AddHandler<TIMEMSG>(this, [this](const TIMEMSG& message) {
    m_handled.push_back("then " + message.Content);
    if (message.Content == "a") throw std::runtime_error("a clumsy handler");
    m_socket->RemoveHandler<TIMEMSG>();
  });
  ExpectError("a clumsy handler");
  Connect();
  for (const char* text : {"a", "b", "c"}) Say(text);
  // Stops at the first frame that handled something. Three messages were sent together, but "a"
  // alone may have been handed over by then, to both of its handlers.
  ASSERT_TRUE(RunUntil([&] { return !m_handled.empty(); }));
  EXPECT_THAT(m_handled, ElementsAre("a", "then a"));
  RunFor(1s);
  EXPECT_THAT(m_handled, ElementsAre("a", "then a", "b", "then b"));
}

TEST_F(SocketTest, ADelayedCommandHoldsTheQueueButNotALiveAction) {
  // From here on a CARD blocks the packets behind it until its IsEnd is set. USERACTION is let
  // past such a block, while the TIMEMSG has to wait.
  m_socket->ActiveDelayJob();
  m_socket->AddHandler<USERACTION>(this, [this](const USERACTION&) { m_handled.push_back("action"); });
  Connect();
  Server().Send(CARD());
  Say("after");
  RunFor(1s);
  // The count goes over when more than one delayed command is unfinished. There is one here; the
  // three below make four.
  EXPECT_FALSE(WebSocketHandler::IsDelayJobOverCount());
  for (int i = 0; i < 3; ++i) Server().Send(CARD());
  Server().Send(USERACTION());
  RunFor(1s);
  EXPECT_THAT(m_handled, ElementsAre("card", "action"));

  // Four, three and then two are unfinished at the top of the rounds, so each finds the count
  // over. Ending one lets the next be handled, which puts a new packet into m_card for the
  // following round. After the last round one remains, and the count is no longer over.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(WebSocketHandler::IsDelayJobOverCount());
    m_card->IsEnd = true;
    RunFor(1s);
  }
  EXPECT_THAT(m_handled, ElementsAre("card", "action", "after", "card", "card", "card"));
  EXPECT_FALSE(WebSocketHandler::IsDelayJobOverCount());
}

TEST_F(SocketTest, ADelayedCommandThatNeverEndsCostsTheConnection) {
  m_socket->ActiveDelayJob();
  Connect();
  // No handler ends this command, so the queue stands still until the limit. That limit counts
  // frames, and 600 of them are reached here between 9.5 and 10.5 seconds. The connection is then
  // given up, and the waiting message is not handled.
  Server().Send(SHOWDOWNRESULT());
  Say("after");
  RunFor(9.5s);  // its 12 s are 600 frames
  EXPECT_EQ(m_closings, 0);
  RunFor(1s);
  EXPECT_EQ(m_closings, 1);
  EXPECT_THAT(m_handled, IsEmpty());
  EXPECT_THAT(Peers(), IsEmpty());
}

TEST_F(SocketTest, CatchesUpInOrderAfterAPause) {
  Connect();
  Engine::Get().SetPaused(true);
  // Messages still arrive during a pause but are not handled, so a queue builds up.
  for (const char* text : {"a", "b", "c"}) {
    Say(text);
    RunFor(1s);
  }
  EXPECT_THAT(m_handled, IsEmpty());
  Engine::Get().SetPaused(false);
  // The game runs a hundred times as fast while it works off the queue. The scale must go back to
  // 1 afterwards, or play would go on at that speed.
  EXPECT_EQ(Time::Scale(), 100);
  Say("d");
  RunFor(1s);
  EXPECT_THAT(m_handled, ElementsAre("a", "b", "c", "d"));
  EXPECT_EQ(Time::Scale(), 1);

  // The connection may well have died during the pause.
  Engine::Get().SetPaused(true);
  // The fast time has to end on this path too, although the connection is gone.
  Server().Cut();
  Engine::Get().SetPaused(false);
  RunFor(1s);
  EXPECT_EQ(m_closings, 1);
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(SocketTest, DeciphersSecureCardsAndLogsNoTokenKeyOrCard) {
  SignIn();
  // The key pair must exist before SetPacketAdd, because the join carries its public half and the
  // test seals the table's key with that.
  Crypto::CreateRSA();
  const std::string token = WebExecuter::token().GetToken();
  Servers().faults.Drop("ADDCMD");
  Servers().faults.Drop("TOURNAMENTREMOVECMD");
  // The two numbers differ to show which one the join takes: houseSeq must be the tournament's 7
  // and not the wallet's 2.
  m_join = {.isTournament = true, .tournamentHouseSeq = 7, .walletKind = 2};
  m_socket->ActiveDelayJob();
  m_socket->AddHandler<AESKEY>(this, [](AESKEY& key) {
    // The key is installed before the command is marked as ended, so that with delay jobs on the
    // cards behind it do not get their turn too early.
    key.Install();
    key.IsEnd = true;
  });
  Connect();
  m_socket->SetPacketAdd();
  m_socket->Send(TOURNAMENTREMOVECMD{.token = token});
  RunFor(0.1s);
  const auto join = FromJson<ADDCMD>(Received("ADDCMD").at(0));
  EXPECT_EQ(std::tuple(join.houseSeq, join.Replay, join.Token), std::tuple(7, true, token));

  // The test does the server's part of the exchange. The key has 16 characters, the size of an
  // AES-128 key. It is written as hex, sealed with the RSA key from the join, which is XML in
  // Base64, and sent as Base64. The cards are sealed with the key itself and sent as hex.
  const std::string key = "a table's secret";
  const std::string sealedKey = EncodeBase64(RsaKey::FromXml(DecodeBase64(join.publicKey)).Encrypt(EncodeHex(key)));
  const std::string sealedCard = EncodeHex(EncryptAesEcb("HT", key));
  Server().Send(AESKEY{.key = sealedKey});
  Server().Send(CARD{.IsSecure = true, .slist = {sealedCard, EncodeHex(EncryptAesEcb("SK", key))}});
  // These two packets carry their cards in the clear, so it falls to the log to leave them out.
  Server().Send(HOLDEM_BETTING{.Card1 = 47, .Card2 = 48});
  Server().Send(RESULT{.list = {{.cardSetList = {41, 42}}}, .cardList = {{.list = {43, 44}}}});
  RunFor(1s);
  ASSERT_TRUE(m_card);
  // HT is 13 + 10 = 23 and SK is 39 + 13 = 52.
  EXPECT_THAT(m_card->list, ElementsAre(23, 52));

  std::string log;
  for (const std::string& line : DebugLogManager::Instance()->Lines()) log += line;
  // The log must hold the packets' names first, or an empty log would pass the checks for secrets
  // below.
  EXPECT_THAT(log, HasSubstr("WS received message: RESULT"));
  EXPECT_THAT(log, HasSubstr("TOURNAMENTREMOVECMD"));
  // Single cards are looked for as the value of a member, with the quote and colon before them,
  // since a bare 47 could turn up in some other number.
  for (const std::string& secret :
       std::vector<std::string>{token, sealedKey, sealedCard, EncodeHex(key), "\":47", "\":48", "41,42", "43,44"}) {
    EXPECT_THAT(log, Not(HasSubstr(secret)));
  }
}

TEST_F(SocketTest, DropsABadFrameAndHandlesTheNext) {
  const auto frame = [](std::string key, std::string data) { return ToJson(Msg{key, data}); };
  // The first four break the outer frame, before a packet type is known. The other four sit in a
  // sound frame, so their errors name the key. 300 does not fit the byte of a card, and the deep
  // nesting would exhaust the stack of a parser that recurses without a limit.
  const std::pair<std::string, std::string> cases[] = {
      {"\xff\xfe", "OnMessage error"},
      {R"({"Key":"TIMEMSG","Data":"{)", "OnMessage error"},
      {R"({"Key":"TIMEMSG","Data":{}})", "OnMessage error"},
      {std::string(100'000, '['), "nested"},
      {frame("ADDCMD", "{}"), "ADDCMD: no such packet"},
      {frame("TIMEMSG", "null"), "TIMEMSG: a packet is an object"},
      {frame("CARD", R"({"list":[300]})"), "CARD: list"},
      {frame("INFO", std::string(100'000, '[')), "INFO: JSON nested"},
  };
  Connect();
  for (const auto& [bad, error] : cases) {
    ExpectError(error);
    Server().SendFrame(bad);
    Say("next");
  }
  // The content alone has the size of the limit, so the frame around it takes the message over.
  // The message after it must still get through.
  Say(std::string(WebSocket::kMessageSizeLimit, 'x'));
  Say("next");
  RunFor(1s);
  EXPECT_TRUE(WasLogged("wS error: "));
  // One "next" for each of the eight cases and one after the oversized message.
  EXPECT_EQ(m_handled, std::vector<std::string>(std::size(cases) + 1, "next"));
}

TEST_F(SocketTest, ATournamentKeepsItsConnectionFromTableToTable) {
  bool inTournament = true;
  SocketEvents::Get().IsTournamentScene = {this, [&] { return inTournament; }};
  Connect();
  // Stands for a table whose scene ends: its handler goes out of use while the tournament goes on,
  // and the open connection is left for the next table.
  m_socket->SetEnabled(false);
  m_socket->ClearHandler();

  const auto next = Make<InGameSocketHandler>();
  next->AddHandler<TIMEMSG>(this, [this](const TIMEMSG&) { m_handled.push_back("next table"); });
  next->StartConnect();
  // No frame has run since StartConnect, so the handler must have taken over the connection that
  // was already open. The count of one peer below confirms it.
  EXPECT_TRUE(next->IsPlayingSocketHandler());
  Say("a");
  RunFor(1s);
  EXPECT_THAT(m_handled, ElementsAre("next table"));
  EXPECT_EQ(Peers().size(), 1);

  inTournament = false;
  // The assignment replaces what the first half of the test collected.
  SocketEvents::Get().HoldemSocketEnded.Add(this, [this] { m_handled = {"ended"}; });
  m_socket->SetEnabled(true);
  Connect();
  // Outside a tournament, disabling the handler ends it: the connection closes, HoldemSocketEnded
  // is raised and m_socket, whose object is gone, reads as empty.
  m_socket->SetEnabled(false);
  RunFor(1s);
  EXPECT_FALSE(m_socket);
  EXPECT_THAT(m_handled, ElementsAre("ended"));
  EXPECT_THAT(Peers(), IsEmpty());
}

// The socket of a watched table that outlives its scene is not taken for the table that the player sits at next.
TEST_F(SocketTest, ATableAfterAWatchedOneConnectsToItsOwnServer) {
  SocketEvents::Get().IsTournamentScene = {this, [] { return true; }};
  // An observer is connected to the relay, a player to the tables. The scene still counts as a
  // tournament, so the open connection would be handed on as in the test above if its server did
  // not matter.
  m_join.isObserver = true;
  Connect();
  m_socket->SetEnabled(false);
  m_socket->ClearHandler();

  m_join.isObserver = false;
  const auto next = Make<InGameSocketHandler>();
  next->StartConnect();
  RunFor(0.1s);
  EXPECT_TRUE(next->IsPlayingSocketHandler());
  EXPECT_THAT(Peers(Port::Relay), IsEmpty());
  EXPECT_EQ(Peers(Port::Tables).size(), 1);
}

TEST_F(SocketTest, ChoosesItsServerAndLeavesNoSocketBehind) {
  // As an observer's socket the hold'em one goes to the relay, while the two room sockets choose
  // their server by the type passed in.
  m_join.isObserver = true;
  Connect();
  const auto rooms = Make<RoomSocketHandler>();
  const auto alarms = Make<ReserveRoomSocketHandler>();
  rooms->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  alarms->InitConnenct(RoomSocketHandler::SOCKET_TYPE::RELAY);
  RunFor(0.1s);
  for (const Port port : {Port::Relay, Port::Rooms, Port::RelayRooms}) EXPECT_EQ(Peers(port).size(), 1) << ToInt(port);

  const auto world = Make<MetaSocketHandler>();
  world->SetSocketURL(Config::META_SERVER_URL());
  // The second start meets a socket that already plays and must not leave two connections.
  for (int i = 0; i < 2; ++i) {
    world->StartConnect();
    RunFor(0.1s);
    EXPECT_EQ(Peers(Port::World).size(), 1);
    EXPECT_EQ(world->CurrentSocketState(), State::Play);
  }
  world->StopConnect();
  RunFor(0.1s);
  EXPECT_THAT(Peers(Port::World), IsEmpty());
}

// A screen that needs the other server gets it, whether the socket plays or is still connecting; the same server is
// kept as it is.
TEST_F(SocketTest, ARoomSocketMovesToTheServerOfTheTypeAskedFor) {
  using enum RoomSocketHandler::SOCKET_TYPE;
  const auto rooms = Make<RoomSocketHandler>();
  int opened = 0;
  rooms->OpenAction.Add(this, [&] { ++opened; });
  // Also checks the other room server, where a move must not leave a connection behind.
  const auto on = [&](Port port) {
    RunFor(0.1s);
    EXPECT_EQ(rooms->CurrentSocketState(), State::Play);
    EXPECT_EQ(Peers(port).size(), 1);
    EXPECT_THAT(Peers(port == Port::Rooms ? Port::RelayRooms : Port::Rooms), IsEmpty());
  };

  rooms->InitConnenct(RELAY);
  on(Port::RelayRooms);
  rooms->InitConnenct(RELAY);
  on(Port::RelayRooms);
  // Asking for the same server again opened nothing.
  EXPECT_EQ(opened, 1);

  rooms->InitConnenct(ROOM);
  on(Port::Rooms);
  EXPECT_EQ(opened, 2);
  rooms->SendPack(ROOMADDCMD{.uid = "1", .GameType = GAMETYPE::TEXASHOLDEM, .Number = -1, .SID = 2});
  RunFor(0.1s);
  EXPECT_EQ(Received("ROOMADDCMD").size(), 1);

  // The relay is asked for and given up within the same frame. The count goes from 2 to 3, so the
  // abandoned connection did not report that it opened.
  rooms->Close();
  rooms->InitConnenct(RELAY);
  rooms->InitConnenct(ROOM);
  on(Port::Rooms);
  EXPECT_EQ(opened, 3);
}

// The question for a game's rooms carries the player's wallet and the list's area, and the room server answers it.
TEST_F(SocketTest, ARoomListQuestionNamesTheWalletAndTheListsArea) {
  m_join.walletKind = 7;
  const auto rooms = Make<RoomSocketHandler>();
  std::vector<int> answers;
  rooms->AddHandler<ROOM>(this, [&](const ROOM& room) { answers.push_back(static_cast<int>(room.list.size())); });
  rooms->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  ASSERT_TRUE(RunUntil([&] { return rooms->IsConnect(); }, 1s));
  // Just the game and the SID are passed. The handler takes the wallet, 7, from the join and adds
  // area 3 by itself.
  rooms->Send_RoomCMD(GAMETYPE::TEXASHOLDEM, 2);
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 1s));
  const auto asked = FromJson<ROOMCMD>(Received("ROOMCMD").at(0));
  EXPECT_EQ(asked.houseSeq, 7);
  EXPECT_EQ(asked.area, 3);
  EXPECT_EQ(asked.GameType, GAMETYPE::TEXASHOLDEM);
  EXPECT_EQ(asked.SID, 2);
}

// With a checker, used as a table uses it.
class RestoreTest : public SocketTest {
 protected:
  RestoreTest() {
    ObservableManager::Instance()->SetLinkEngineMainBehaviour(Make<RoomSocketStarter>());
    SocketEvents::Get().RestoreFailed.Add(this, [this] { ++m_networkErrors; });
    Connect();
    m_checker.SetLinkHandler(m_socket);
    m_checker.SubscribeNetworkConnect(m_listener, false);
  }
  // The pretended state belongs to the whole process and would otherwise follow into later tests.
  ~RestoreTest() override { Network::PretendReachability(std::nullopt); }

  // Acts as a table does: once the network is there it claims the restore, and a second later it
  // connects and reports the end. The order of the conditions matters, because without a network
  // no sequence may be started that nothing here would end.
  void OnNetworkNotice(NetworkReachability status) {
    if (status == NetworkReachability::NotReachable || !m_checker.TryStartRestoreSequence()) return;
    ++m_restores;
    CallLater(this, "Restore", 1s, [this] {
      m_socket->StartConnect();
      m_checker.EndRestoreProgress();
    });
  }

  NetworkConnectionChecker m_checker;
  // Kept as a member, since unsubscribing takes the same listener again.
  const NetworkConnectionChecker::Listener m_listener{this, &RestoreTest::OnNetworkNotice};
  int m_restores = 0;
  int m_networkErrors = 0;
};

TEST_F(RestoreTest, RestoresACutSocketSixTimesAndThenReportsTheNetworkError) {
  Server().Cut();
  RunFor(2s);
  Say("back");
  RunFor(1s);
  EXPECT_THAT(m_handled, ElementsAre("back"));
  EXPECT_EQ(m_closings, 0);

  // New connections are now refused, so each further restore fails. The six counted at the end
  // include the one that worked above.
  Servers().faults.closedPorts = {ToInt(Port::Tables)};
  Server().Cut();
  RunFor(20s);
  EXPECT_EQ(std::tuple(m_restores, m_networkErrors, m_closings), std::tuple(6, 1, 1));
  EXPECT_EQ(m_socket->CurrentSocketState(), State::Destroy);
}

TEST_F(RestoreTest, GivesUpAfterTenMinutesWithoutANetworkAlsoAfterTheTitleScreen) {
  ObservableManager::Instance()->Clear();
  // The ten minutes must still be counted after the checker was reset, even twice in a row.
  m_checker.Reset();
  m_checker.Reset();
  m_checker.SetLinkHandler(m_socket);
  Network::PretendReachability(NetworkReachability::NotReachable);
  // Quarter-second steps bring the 701 seconds of this test down to 2804 frames.
  const auto pass = [](int seconds) {
    for (int i = 0; i < seconds * 4; ++i) Engine::Get().Step(0.25s);
  };
  // The 100 seconds under pause do not count: 600 more pass without an error, and the next second
  // brings it.
  m_checker.Pause(true);
  pass(100);
  m_checker.Pause(false);
  pass(600);
  EXPECT_EQ(m_networkErrors, 0);
  pass(1);
  EXPECT_EQ(std::tuple(m_networkErrors, m_closings), std::tuple(1, 1));
}

TEST_F(RestoreTest, ASocketLostDuringAPauseIsNotRestored) {
  m_checker.UnSubscribeNetworkConnect(m_listener);
  // The harmless pause goes first, because a lost socket would spoil the round after it.
  for (const bool lost : {false, true}) {
    m_checker.Pause(true);
    if (lost) Server().Cut();
    RunFor(1s);
    m_checker.Pause(false);
    RunFor(1s);
    EXPECT_EQ(NetworkConnectionChecker::IsActiveNetworkRestoreControl(), !lost);
  }
}

}  // namespace
}  // namespace quellin
