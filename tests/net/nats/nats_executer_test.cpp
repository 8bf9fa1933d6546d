/*
 * Runs real NatsExecuter clients against a practice broker and checks what they publish, what they
 * turn into events and how they recover. Join builds a client on its own object, and the clients
 * of a test raise their events on the one shared NatsEvents. The fixture writes those events down
 * as short notes, and Notes lets the bus settle, then returns and empties the list. Bare BusClient
 * connections stand beside the clients where a test must see or send exact bytes.
 */
#include "net/nats/nats_executer.h"

#include <thread>

#include "core/config.h"
#include "data/lang.h"
#include "engine/transport/bus_client.h"
#include "net/http/web_executer.h"
#include "net/models/tournament_ticket_data.h"
#include "net/nats/nats_events.h"
#include "net/nats/subjects.h"
#include "tests/support/engine_test.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Header = PlayerChat::TOPIC_KIND;
using Kind = NatsExecuter::Kind;
using Type = NatsExecuter::ServerCommand::Type;

// Stands in for the signed-in player that the bus asks for names, place and login. The channel and
// joined room are fixed, so every Player in a test reports the same ones.
struct Player final : Component, INatsPlayer {
  std::string GetPlayerName() const override { return name; }
  std::string GetShownName() const override { return name; }
  NatsRecords::FriendListInfo::State GetPlayerState() const override {
    return NatsRecords::FriendListInfo::State::Table;
  }
  NatsRecords::ConnectPlayer GetLogin() const override { return login; }
  Place GetPlace() const override { return place; }
  WorldChannel GetWorldChannel() const override { return {CHANNEL_TYPE::INDOOR, 1, 3}; }
  std::string GetJoinedChannel() const override { return "own room"; }
  Ref<WebExecuter> GetWebExecuter() const override { return GetComponent<WebExecuter>(); }

  std::string name;
  NatsRecords::ConnectPlayer login;
  Place place = Place::Home;
  Ref<NatsExecuter> bus;
};

using NatsQueueTest = EngineTest;

// What the bus's own thread hands over runs on the main thread, in order, at the next frame.
TEST_F(NatsQueueTest, WorkFromAnotherThreadRunsInOrderOnTheMainOneAtTheNextFrame) {
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread bus([&] {
    for (const int each : {1, 2}) {
      // The loop variable is captured by value because the work runs after the loop and its thread
      // have ended; the vectors are captured by reference and are touched on the main thread only.
      NatsExecuter::Enqueue([&, each] {
        ran.push_back(each);
        threads.push_back(std::this_thread::get_id());
      });
    }
  });
  // Joining first makes sure both pieces of work are queued, so the empty list below shows that
  // they wait for a frame and not that the thread was late.
  bus.join();
  EXPECT_THAT(ran, IsEmpty());
  Step();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  EXPECT_THAT(threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
}

class BusTest : public PracticeTest {
 protected:
  BusTest() {
    // Sender and receiver report to the same event, so the "mine " prefix is what tells a client's
    // own echo from a message heard by the other one.
    m_events.ChatReceived.Add(this,
                              [this](const PlayerChat& chat) { Note((chat.IsMyChat ? "mine " : "") + chat.value); });
  }

  Ref<Player> Join(std::string name) {
    const auto player = Make<Player>();
    player->name = std::move(name);
    // Each client gets its own guid and the current time, so two clients of the same name still
    // count as different sign-ins and the later one can be told from the earlier.
    player->login = {fmt::format("guid-{}", ++m_logins), DateTime::UtcNow()};
    player->Object()->AddComponent<WebExecuter>()->Init(Config::WEB_SERVER_URL(), nullptr, {});
    player->bus = player->Object()->AddComponent<NatsExecuter>();
    player->bus->Init(player);
    player->bus->StartNetwork();
    player->bus->AddChatTopic("HOME");
    // Gives the connection and the subscriptions time to be made; a message published earlier
    // could be missed.
    RunFor(0.1s);
    return player;
  }

  // A bare client, to see and send exact bytes.
  BusClient::Options Bare() { return {.url = Config::NATS_SERVER_URL(), .token = Config::TOKEN_DEBUG_RELEASETEST()}; }

  void Note(std::string text) { m_notes.push_back(std::move(text)); }
  template <class... Args>
  void NoteAs(std::string text, Event<Args...>& event) {
    // The text is captured by value, since the handler outlives this call. The event's arguments
    // are ignored.
    event.Add(this, [this, text] { Note(text); });
  }
  // What has happened since the last call, once the bus is quiet.
  std::vector<std::string> Notes() {
    // Must run before the list is taken, because messages arrive on another thread and are handled
    // only at a following frame.
    RunFor(0.2s);
    return std::exchange(m_notes, {});
  }

  NatsEvents& m_events = NatsEvents::Get();
  const std::string m_marlow = PlayerTopic("Marlow");

 private:
  std::vector<std::string> m_notes;
  int m_logins = 0;
};

TEST_F(BusTest, TwoClientsTalkAlsoAfterTheBrokerRestarts) {
  const auto marlow = Join("Marlow");
  const auto odette = Join("Odette");
  m_events.WhisperedBy.Add(this, [this](const std::string& nickname) { Note("by " + nickname); });
  marlow->bus->SendHomeChat("hello");
  // The two clients have separate connections, so the order in which they hear the same message is
  // not fixed.
  EXPECT_THAT(Notes(), UnorderedElementsAre("mine hello", "hello"));

  Servers().bus.StopBroker();
  RunFor(1s);
  Servers().bus.StartBroker();
  // Long enough for both clients to reconnect by themselves; the friend chat then shows that their
  // subscriptions are back too.
  RunFor(3s);
  odette->bus->SendFriendChat("Marlow", "psst", "");
  EXPECT_THAT(Notes(), ElementsAre("psst", "by Odette"));
  // A copy sent to the sender's own topic, with the friend named as target: it shows as her own
  // chat and raises no WhisperedBy.
  odette->bus->SendFriendChat("Odette", "psst", "Marlow");
  EXPECT_THAT(Notes(), ElementsAre("mine psst"));

  // Away for longer than the client's own attempts last.
  ExpectError("NATS Connection Error: ");
  Servers().bus.StopBroker();
  RunFor(30s);
  Servers().bus.StartBroker();
  RunFor(61s);  // the next presence message connects again
  marlow->bus->SendHomeChat("again");
  EXPECT_THAT(Notes(), UnorderedElementsAre("mine again", "again"));
}

TEST_F(BusTest, PublishesTheExpectedBytesAndOnlyWhereItMay) {
  BusClient spy(Bare());
  for (const char* subject : {"@CHAT_HOME@", "@CHAT_T1@", "@CHAT_T1_OBSERVE@"}) {
    spy.Subscribe(subject, [this](std::string payload) { Note(payload); });
  }
  const auto marlow = Join("Marlow");
  // Removes the fixture's listener, so that the notes hold only the raw payloads seen by the spy.
  m_events.ChatReceived.Clear();
  marlow->bus->SendGameChat("not at a table");
  marlow->place = Player::Place::World;
  marlow->bus->SendHomeChat("not at home");
  marlow->bus->SendWorldChat("hi");
  const std::string chat =
      EncodeBase64(R"({"kind":2,"type":1,"house":1,"channel":3,"n64":"TWFybG93","nickname":"Marlow",)"
                   R"("target":"","value":"hi","time":0,"isChatSticker":false})");
  // One payload for three sends: game chat needs a table and home chat the Home place, so both are
  // held back. World chat travels on the home topic, with the channel from GetWorldChannel inside
  // the encoded message.
  EXPECT_THAT(Notes(), ElementsAre(R"(#{"topic":"CHAT_HOME","Kind":1,"header":2,"message":")" + chat + "\"}"));

  marlow->bus->AddChatTopic("T1");
  NoteAs("emote", marlow->bus->RecvEmotionInfoAction);
  marlow->bus->SendEmotion(4, 2);
  // The same bytes go to the table's subject and to its observers' subject, each still naming
  // CHAT_T1, so the spy notes them twice. The plain "emote" is the client hearing itself.
  const std::string emote = R"(#{"topic":"CHAT_T1","Kind":3,"header":-1,"message":")" +
                            EncodeBase64(R"({"n64":"TWFybG93","index":2,"emotionIndex":4})") + "\"}";
  EXPECT_THAT(Notes(), UnorderedElementsAre(emote, emote, "emote"));

  marlow->bus->StopNetwork();
  marlow->bus->SendEmotion(4, 2);
  EXPECT_THAT(Notes(), IsEmpty());
}

TEST_F(BusTest, StartingAgainAddsNoSubscriptionAndNoSchedule) {
  BusClient spy(Bare());
  spy.Subscribe(SubjectOf(m_marlow), [this](std::string) { Note("presence"); });
  const auto marlow = Join("Marlow");
  marlow->bus->StopNetwork();
  marlow->bus->StartNetwork();
  marlow->bus->StartNetwork();
  RunFor(0.1s);
  Servers().bus.Publish("CHAT_SYSTEM", Kind::CHAT, Header::SYSTEM, "raw text");
  RunFor(61s);
  // A second subscription would repeat "raw text", and a second schedule would add more than the
  // two presence messages that fit into a little over a minute. The text passes undecoded because
  // SYSTEM chat is not Base64.
  EXPECT_THAT(Notes(), ElementsAre("raw text", "presence", "presence"));
  EXPECT_FALSE(WasLogged("Already Subscribed"));
}

TEST_F(BusTest, SubscribesAnewWhenItsPresenceDoesNotComeBack) {
  const auto marlow = Join("Marlow");
  // Drops the subscription without telling the rest of the client. Its next presence message then
  // fails to return, and this is how it notices that it must subscribe again.
  marlow->bus->UnSubscribe(m_marlow);
  RunFor(11.5s);
  Servers().bus.Publish(m_marlow, Kind::CHAT, Header::SYSTEM, "heard");
  EXPECT_THAT(Notes(), ElementsAre("heard"));
}

TEST_F(BusTest, ANewerSignInPushesTheOlderOneOut) {
  NoteAs("pushed out", m_events.SignedInElsewhere);
  const auto older = Join("Marlow");
  const auto newer = Join("Marlow");
  // Time for the two clients to hear each other's presence and compare logins. The older one then
  // neither sends nor hears, so "new" is noted only once.
  RunFor(6s);
  older->bus->SendHomeChat("old");
  newer->bus->SendHomeChat("new");
  EXPECT_THAT(Notes(), ElementsAre("pushed out", "mine new"));
}

TEST_F(BusTest, InvitesAFriendAtMostOnceAMinute) {
  const auto marlow = Join("Marlow");
  Join("Odette");
  NoteAs("sent", m_events.InviteSent);
  NoteAs("too soon", m_events.InviteTooSoon);
  // The invitation comes back through the shared events from Odette's client, which stays alive on
  // its object although the test keeps no reference to it.
  m_events.InviteReceived.Add(this, [this](const NatsExecuter::FriendInvite& invite) {
    Note(fmt::format("{} to {}", invite.sender, invite.GameData.RoomNumber));
  });
  const auto invite = [&](std::string channel) {
    marlow->bus->SendFriendInvite("Odette", 3, channel, {.RoomNumber = 12}, GAMETYPE::TEXASHOLDEM, 2);
    return Notes();
  };
  EXPECT_THAT(invite("T1"), ElementsAre("sent", "Marlow to 12"));
  RunFor(59s);
  EXPECT_THAT(invite("T1"), ElementsAre("too soon"));
  // Notes itself takes 0.2 s, so the second try comes 59.2 s after the first and the third at 60.4
  // s. The third succeeds, which shows that a refused try does not start the minute again.
  RunFor(1s);
  // Odette already sits in "own room", so the invitation is sent but not announced to her.
  EXPECT_THAT(invite("own room"), ElementsAre("sent"));
}

TEST_F(BusTest, TurnsNoticesAndCommandsIntoEvents) {
  // The language texts must be loaded before a message can be put into words, and the sign-in lets
  // the ticket request go out.
  Await(Lang::INITAsync(false));
  SignIn();
  const auto marlow = Join("Marlow");
  NoteAs("wallet", m_events.WalletChanged);
  NoteAs("deposit", m_events.DepositLimitsChanged);
  NoteAs("withdrawal", m_events.WithdrawLimitsChanged);
  NoteAs("stop", m_events.RollingNoticeStopped);
  NoteAs("agent", m_events.AgentStateChanged);
  NoteAs("tickets", m_events.TicketsReceived);
  NoteAs("refused", m_events.RequestFailed);
  NoteAs("created", m_events.TournamentCreated);
  NoteAs("alarm", marlow->bus->RecvCreateTournamentAction);
  NoteAs("requests", m_events.AllRequestsChanged);
  NoteAs("friends", m_events.FriendsChanged);
  m_events.MailNoticed.Add(this, [this](int count) { Note(fmt::format("{} mails", count)); });
  m_events.RollingNoticeStarted.Add(this, [this](int, const std::string& text, float) { Note(text); });
  m_events.SignedOutByOperator.Add(this, [this](const std::string& text) { Note(text); });

  Servers().bus.Publish(m_marlow, Kind::FRIEND, Header::None, "AcceptRequest");
  Servers().bus.Publish(m_marlow, Kind::FRIEND, Header::None, "0");
  Servers().bus.Publish(m_marlow, Kind::NOTICE, Header::None, EncodeBase64(R"({"kind":2,"count":3})"));
  Servers().bus.Publish(m_marlow, 55, Header::None, "of no known kind");
  // "AcceptRequest" changes both the requests and the friends, "0" the friends only. The envelope
  // of unknown kind is dropped without a note.
  EXPECT_THAT(Notes(), ElementsAre("requests", "friends", "friends", "3 mails"));

  // The prepared replies are used up in order: the first UpdateUserTicket below gets the empty
  // list and the second the failure.
  Servers().faults.Answer("TournamentTicket/Info", R"({"list":[]})");
  Servers().faults.Fail("TournamentTicket/Info", 1);
  // The form of the value depends on the command: plain JSON for notices, Base64 around JSON for a
  // created tournament, a bare number for a state. An empty list of notes means that nothing may
  // be raised, as for a withdrawal still "Pending" or for a type without a name.
  const struct {
    Type type;
    std::string value;
    std::vector<std::string> notes;
  } cases[] = {
      {Type::UpdateUserBuyin, "", {"wallet"}},
      {Type::NoticeVirtualCurrency, R"({"kind":0})", {"deposit"}},
      {Type::NoticeVirtualCurrency, R"({"kind":1,"action":"Pending"})", {}},
      {Type::NoticeVirtualCurrency, R"({"kind":1,"action":"Failed"})", {"withdrawal"}},
      {Type::RollingNotice, R"({"index":4,"eng":"Welcome","kor":"x"})", {"Welcome"}},
      {Type::RollingNotice, R"({"index":4,"isDelete":true})", {"stop"}},
      {Type::UpdateAgentState, "1", {"agent"}},
      {Type::UpdateUserTicket, "", {"tickets"}},
      {Type::UpdateUserTicket, "", {"refused"}},
      {Type::CreateTournamentFromGameServer, EncodeBase64(R"({"seq":5})"), {"created", "alarm"}},
      {Type::ChangeUserState, "1", {}},
      {Type{14}, "", {}},
  };
  for (const auto& [type, value, notes] : cases) {
    Servers().bus.SendCommand(m_marlow, type, value);
    EXPECT_EQ(Notes(), notes) << EnumName(type) << " " << value;
  }
  // Kept for last, since this state signs the player out.
  Servers().bus.SendCommand(m_marlow, Type::ChangeUserState, "99");
  EXPECT_THAT(Notes(), ElementsAre(HasSubstr(Config::SUPPORT_EMAIL())));
}

TEST_F(BusTest, HearsTheNewsOfTheClubWhosePubItIsInOnly) {
  using ClubKind = NatsExecuter::ClubKind;
  const auto marlow = Join("Marlow");
  m_events.ClubTableContentsChanged.Add(this, [this](const std::string& text) { Note(text); });
  const auto tell = [this](const std::string& club, ClubKind kind, const std::string& text) {
    Servers().bus.TellClub(club, kind, text);
    return Notes();
  };
  EXPECT_THAT(tell("Lamplighters", ClubKind::TableContentsChanged, "before"), IsEmpty());

  marlow->bus->AddClubTopic("Lamplighters");
  // The bytes as they come: an envelope of kind 8 on the club's topic, and in it the club's kind 5.
  Servers().bus.Publish("CLUB_TGFtcGxpZ2h0ZXJz", 8, Header::None,
                        EncodeBase64(R"({"kind":5,"value":"Freeroll at eight"})"));
  EXPECT_THAT(Notes(), ElementsAre("Freeroll at eight"));
  EXPECT_THAT(tell("Lamplighters", ClubKind{2}, "of another kind"), IsEmpty());
  EXPECT_THAT(tell("Gilded Owls", ClubKind::TableContentsChanged, "another club"), IsEmpty());
  // An emptied text is news too: it ends the board.
  EXPECT_THAT(tell("Lamplighters", ClubKind::TableContentsChanged, ""), ElementsAre(""));

  // Kept through a lost connection, and through a pause, which stops the network, and the resume.
  Servers().bus.StopBroker();
  RunFor(1s);
  Servers().bus.StartBroker();
  RunFor(3s);
  // CheckNetwork has to bring back the club topic along with the connection, as the test does not
  // add it again.
  marlow->bus->StopNetwork();
  marlow->bus->CheckNetwork();
  EXPECT_THAT(tell("Lamplighters", ClubKind::TableContentsChanged, "again"), ElementsAre("again"));

  // A client follows one club at a time: adding the second takes the place of the first, with no
  // RemoveClubTopic between them.
  marlow->bus->AddClubTopic("Gilded Owls");
  EXPECT_THAT(tell("Lamplighters", ClubKind::TableContentsChanged, "left"), IsEmpty());
  EXPECT_THAT(tell("Gilded Owls", ClubKind::TableContentsChanged, "owls"), ElementsAre("owls"));
  marlow->bus->RemoveClubTopic();
  EXPECT_THAT(tell("Gilded Owls", ClubKind::TableContentsChanged, "gone"), IsEmpty());
}

TEST_F(BusTest, AnnouncesTheNextRoyalTournamentOrElseASpecialOne) {
  using TournamentType = TournamentData::TOURNAMENT_TYPE;
  SignIn();
  Join("Marlow");
  m_events.TournamentNoticeChanged.Add(this, [this](TournamentType type, const TournamentData* tournament) {
    Note(fmt::format("{} {}", EnumName(type), tournament ? tournament->seq : 0));
  });
  // The reply has to be prepared before the command is sent, because the command is what makes the
  // client fetch the list.
  const auto announce = [&](std::string list) {
    Servers().faults.Answer("Tournament/GetListByTime", R"({"s_l":[)" + list + "]}");
    Servers().bus.SendCommand(m_marlow, Type::CreateTournament);
    return Notes();
  };
  // Starts that many minutes from now, and takes entries for ten more.
  const auto of = [](TournamentType type, int seq, int minutes) {
    TournamentData tournament;
    tournament.seq = seq;
    tournament.startTime = DateTime::UtcNow().AddMinutes(minutes);
    tournament.enterTime = tournament.startTime.AddMinutes(10);
    tournament.ticketType = type == TournamentType::Royal ? 3 : 1;
    return ToJson(tournament);
  };
  using enum TournamentType;
  // With nothing to announce both types are raised with a null tournament, noted as 0, so that an
  // earlier notice can be cleared.
  EXPECT_THAT(announce(""), ElementsAre("Royal 0", "Special 0"));
  // A Royal tournament wins over a Special one that starts sooner, and among the Royal ones the
  // earliest start wins: 20 minutes before 30.
  EXPECT_THAT(announce(of(Special, 1, 5) + "," + of(Royal, 2, 30) + "," + of(Royal, 3, 20)), ElementsAre("Royal 3"));
  // This Royal one started 11 minutes ago and took entries for ten, so it is over by a minute and
  // the Special one is announced.
  EXPECT_THAT(announce(of(Royal, 2, -11) + "," + of(Special, 1, 5)), ElementsAre("Special 1"));
  EXPECT_THAT(Received("Tournament/GetListByTime").at(0), HasSubstr(R"("endTime":"2026-03-02 13:00:00")"));
}

TEST_F(BusTest, DropsABadPayloadAndHandlesTheNext) {
  BusClient rogue(Bare());
  const auto marlow = Join("Marlow");
  // Each payload fails at a different stage: the JSON itself, its shape, its depth, the Base64 of
  // the message or the reading of a command. The 900,000 brackets must be refused by a depth
  // limit, as following them by recursion could exhaust the stack.
  const std::pair<std::string, std::string> cases[] = {
      {"\xff\xfe", "bad JSON"},
      {R"(#{"Kind":1,"mess)", "bad JSON"},
      {"#null", "a record is an object"},
      {"#" + std::string(900'000, '['), "nested"},
      {R"(#{"Kind":1,"message":"not Base64!"})", "topic : CHAT_HOME"},
      {R"(#{"Kind":4,"message":"AAAA"})", "CommandMessage error"},
  };
  ExpectError("does not decipher");
  for (const auto& [bad, error] : cases) {
    ExpectError(error);
    rogue.Publish("@CHAT_HOME@", bad);
    // A good message follows each bad one on the same subject, to show that the failure ended
    // neither the subscription nor the handling of the queue.
    rogue.Publish("@CHAT_HOME@", R"(#{"Kind":1,"header":7,"message":"next"})");
    EXPECT_THAT(Notes(), ElementsAre("next"));
  }
  ExpectError("Nats message specification errors");
  // Valid JSON, but without the leading # that marks an envelope, so it is refused before its
  // fields count.
  rogue.Publish("@CHAT_SYSTEM@", R"({"Kind":1,"header":7,"message":"unmarked"})");
  EXPECT_THAT(Notes(), IsEmpty());

  ExpectError("invalid bus subject");
  // The bus protocol is made of text lines, so a space or line break in a subject would split the
  // command and upset the connection. The topic is refused instead: home chat is not heard, while
  // the friend chat shows that the connection still works.
  marlow->bus->AddChatTopic("a b\r\nPUB");
  marlow->bus->SendHomeChat("refused");
  marlow->bus->SendFriendChat("Marlow", "still connected", "");
  EXPECT_THAT(Notes(), ElementsAre("mine still connected"));
}

TEST_F(BusTest, TakesMessagesFromAHostPage) {
  const auto marlow = Join("Marlow");
  // The host passes the subject and the payload in one string, parted by a colon. The payload is
  // either the envelope itself or an object whose "data" holds the envelope as text; an object
  // without "data" yields nothing.
  marlow->bus->OnMessageReceived(R"(@CHAT_HOME@:#{"Kind":1,"header":7,"message":"a"})");
  marlow->bus->OnMessageReceived(R"(@CHAT_SYSTEM@:#{"data":"#{\"Kind\":1,\"header\":7,\"message\":\"b\"}"})");
  marlow->bus->OnMessageReceived("@CHAT_SYSTEM@:{}");
  EXPECT_THAT(Notes(), ElementsAre("a", "b"));
}

}  // namespace
}  // namespace quellin
