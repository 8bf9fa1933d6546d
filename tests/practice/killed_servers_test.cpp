#include <csignal>
#include <deque>
#include <map>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/config.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/transport/fetch.h"
#include "engine/transport/web_socket.h"
#include "net/http/routes/player.h"
#include "net/http/routes/tournament.h"
#include "net/socket/packets/tournament.h"
#include "practice/frame/broker.h"
#include "practice/frame/database.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/limits.h"
#include "practice/rooms/rooms.h"
#include "practice/tournament/tournaments.h"
#include "tests/practice/table_client.h"
#include "tests/support/practice_test.h"

namespace quellin::practice {
namespace {

using testing::ElementsAre;

// The servers as `./dev run` starts them, in a program of their own, on the test's address and database.
class ServersProgram {
 public:
  ServersProgram(const std::filesystem::path& deployment, const std::filesystem::path& data)
      : m_ready(data / "ready"), m_log(data / "program.log") {
    const std::string program = BesideProgram("quellin-practice");
    // An earlier program's.
    std::filesystem::remove(m_ready);
    m_id = fork();
    if (m_id != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int log = open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execl(program.c_str(), program.c_str(), "--deployment", deployment.c_str(), "--data", data.c_str(), "--ready-file",
          m_ready.c_str(), nullptr);
    _exit(127);
  }
  ~ServersProgram() { Kill(); }
  ServersProgram(const ServersProgram&) = delete;
  ServersProgram& operator=(const ServersProgram&) = delete;

  bool IsReady() const { return std::filesystem::exists(m_ready); }
  std::string Log() const { return ReadFileIfPresent(m_log).value_or(""); }
  // As the machine ends a program that hangs or runs out of memory: nothing it holds gets written.
  void Kill() { End(SIGKILL); }
  // As `./dev run` or a system's shutdown stops it: it closes its sockets and database. Whether it ended by itself.
  bool Stop() { return End(SIGTERM); }

 private:
  bool End(int signal) {
    if (m_id <= 0) return false;
    kill(m_id, signal);
    int status = 0;
    waitpid(std::exchange(m_id, -1), &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::filesystem::path m_ready, m_log;
  pid_t m_id = -1;
};

// Whether anything still listens at the address's port.
bool IsListening(const std::string& address, int port) {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{.sin_family = AF_INET, .sin_port = htons(port)};
  inet_pton(AF_INET, address.c_str(), &at.sin_addr);
  const bool listening = connect(probe, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
  close(probe);
  return listening;
}

// Servers killed with players at a table, in a hand and out of it, cannot cash anybody out. The next start finds the
// money where the last settled hand left it: each player's wallet holds what they bought in with, less what they lost
// or plus what they won in settled hands, and one who left the unfinished hand has their blind back.
class KilledServersTest : public PracticeTest {
 protected:
  // Seeded players with login tokens for the program, each given `coin` and `bonus` more, and what each then holds.
  void SignInPlayers(size_t count, Decimal coin, Decimal bonus) {
    // The program keeps the device's time: the tokens issued here would have expired by it on the virtual clock.
    const DateTime device = DateTime::FromUnixSeconds(std::time(nullptr));
    ASSERT_TRUE(ServeUntil([&] { return DateTime::UtcNow() >= device; }));
    for (size_t index = 0; index < count; ++index) {
      const Account& account = accounts.emplace_back(SeededAccount(index));
      tokens.push_back(Servers().tokens.Issue(TokenKind::Login, account));
      if (coin > 0) Servers().ledger.Credit(account.id, kCoin, coin, "test");
      if (bonus > 0) Servers().ledger.Credit(account.id, kSubCoin, bonus, "test");
      bonuses.push_back(Servers().ledger.Balance(account.id, kSubCoin));
      before.push_back(Held(index));
    }
  }
  // The highest stakes, whose rooms have no bots, so that the hands go at the players' pace.
  static const BetRule2ScriptData* TopRule() {
    const BetRule2ScriptData* rule = nullptr;
    for (const BetRule2ScriptData& each : HoldemRules()) {
      if (each.type == kCoin && (!rule || each.level > rule->level)) rule = &each;
    }
    return rule;
  }
  // Stops the test's servers and runs the program in their place, on the same address and data.
  void RunAsProgram() {
    address = Servers().settings.Address();
    StopServers();
    program.emplace(DeploymentFile(), ServersFolder());
    ASSERT_TRUE(ServeUntil([&] { return program->IsReady(); })) << program->Log();
  }
  // Posts to the servers' program as the client does, signed with the player's login token.
  std::optional<HttpReply> PostToProgram(const std::string& route, const std::string& body, size_t player) {
    const Task<HttpReply> reply = Fetch({.url = Config::WEB_SERVER_URL() + route,
                                         .method = "POST",
                                         .headers = {{"Authorization", "Bearer " + tokens.at(player)},
                                                     {"X-Content-MD5", EncodeHex(Md5(body + Config::MD5_SALT()))}},
                                         .body = body});
    if (!ServeUntil([&] { return reply.IsDone(); })) return std::nullopt;
    return reply.Result();
  }
  // The coin and its bonus wallet together.
  Decimal Held(size_t index) {
    return Servers().ledger.Balance(accounts[index].id, kCoin) + Servers().ledger.Balance(accounts[index].id, kSubCoin);
  }

  std::vector<Account> accounts;
  std::vector<std::string> tokens;
  std::vector<Decimal> before, bonuses;
  std::string address;
  std::optional<ServersProgram> program;
};

TEST_F(KilledServersTest, PayBackEverySeatAtTheNextStart) {
  const BetRule2ScriptData* rule = TopRule();
  ASSERT_NE(rule, nullptr);
  constexpr size_t kPlayers = 3;
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(kPlayers, rule->min_buy_in, 0));
  ASSERT_NO_FATAL_FAILURE(RunAsProgram());
  std::deque<TableClient> clients;
  for (size_t index = 0; index < kPlayers; ++index) {
    TableClient& client = clients.emplace_back(fmt::format("ws://{}:{}", address, ToInt(Port::Tables)));
    client.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::DIE); };
    client.Send(
        ADDCMD{.IsUnableCreateRoom = false, .SID = rule->id, .publicKey = client.PublicKey(), .Token = tokens[index]});
  }
  const auto all = [&](auto condition) { return std::ranges::all_of(clients, condition); };
  ASSERT_TRUE(ServeUntil([&] { return all([](const TableClient& client) { return client.seat >= 0; }); }, 10s))
      << program->Log();
  std::vector<int> seats;
  for (const TableClient& client : clients) seats.push_back(client.seat);
  const std::string room = clients.front().Take<ADD>("ADD").Channel;

  // One hand is settled, and the next one dealt, with its blinds in the pot; nobody acts in it.
  ASSERT_TRUE(ServeUntil([&] { return all([](const TableClient& client) { return client.results >= 1; }); }));
  for (TableClient& client : clients) {
    client.play = nullptr;
    client.heard.clear();
  }
  const auto smallBlind = [&]() -> std::optional<int> {
    for (const auto& [key, data] : clients.front().heard) {
      if (key != "HOLDEM_BETTING") continue;
      if (const auto betting = FromJson<HOLDEM_BETTING>(data); betting.betState == BETSTATE::ONE) return betting.index;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(ServeUntil([&] { return smallBlind().has_value(); }));
  const RESULT settled = *clients.front().lastResult;
  // The small blind leaves the hand with the rest of their stack; the blind stays in the pot.
  const auto leaver = std::ranges::find(seats, *smallBlind());
  ASSERT_NE(leaver, seats.end());
  TableClient& leaving = clients[leaver - seats.begin()];
  leaving.Send(REMOVECMD{});
  // The cash-out is kept before the table tells anyone.
  ASSERT_TRUE(ServeUntil([&] { return leaving.seat < 0; }));

  program->Kill();
  clients.clear();
  ASSERT_TRUE(ServeUntil([&] { return !IsListening(address, Broker::kPort); }, 5s));
  const auto expectPaidBackOnce = [&](std::string_view after) {
    for (size_t index = 0; index < kPlayers; ++index) {
      EXPECT_EQ(Held(index), before[index] - rule->min_buy_in + settled.coinList.at(seats[index]))
          << "player " << index << " " << after;
      EXPECT_EQ(Servers().ledger.Balance(accounts[index].id, kSubCoin), bonuses[index])
          << "the bonus went back where it came from " << after;
    }
  };
  StartServers();
  expectPaidBackOnce("after the start");
  // One who had left the hand has no seat to ask back for: the chips went back to the wallet with nobody at the table.
  {
    TableClient back(Servers().UrlOf(Port::Tables));
    back.Join(tokens[leaver - seats.begin()], room, true, rule->id);
    ASSERT_TRUE(RunUntil([&] { return std::ranges::count(back.Keys(), "ADD") > 0; }, 5s));
    EXPECT_EQ(back.Take<ADD>("ADD").Error, ADD_ERROR::HOLDEM_JOIN);
    expectPaidBackOnce("after the one who left asked back");
  }
  // The servers that paid back, stopped cleanly or killed in turn, leave nothing to pay a second time.
  RestartServers();
  expectPaidBackOnce("after a clean stop");
  StopServers();
  program.emplace(DeploymentFile(), ServersFolder());
  ASSERT_TRUE(ServeUntil([&] { return program->IsReady(); })) << program->Log();
  program->Kill();
  ASSERT_TRUE(ServeUntil([&] { return !IsListening(address, Broker::kPort); }, 5s));
  StartServers();
  expectPaidBackOnce("after a second kill");
}

// Servers on another address that kept their data in the same folder would pay back, as killed servers leave them,
// the seats that the running servers still hold, and the seats would be paid again as they cash out: they refuse.
TEST_F(KilledServersTest, OtherServersRefuseAFolderInUse) {
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(1, 300, 0));
  ASSERT_TRUE(Servers().ledger.Debit(accounts[0].id, kCoin, 300, "holdem buy-in"));
  Servers().Get<TableChips>().Keep(Room{.name = "TEXASHOLDEM_2_99"}, 0, accounts[0].id, kCoin, 300, 0);
  // Another address of this process's own: its second number is one that no test's address has.
  const std::string address = Servers().settings.Address();
  const std::string other = "127.63" + address.substr(address.find('.', 4));
  const std::filesystem::path deployment = DeploymentFile().parent_path() / "other.yaml";
  WriteFileAtomically(deployment, Regex("\nHOST:.*").Replace(ReadFile(DeploymentFile()), "\nHOST: " + other));

  ServersProgram program(deployment, ServersFolder());
  const auto isRefused = [&] { return Contains(program.Log(), "--data FOLDER"); };
  ASSERT_TRUE(ServeUntil([&] { return isRefused() || program.IsReady(); }, 10s)) << program.Log();
  EXPECT_TRUE(isRefused()) << program.Log();
  EXPECT_EQ(Held(0), before[0] - 300) << "nothing paid back while the seat is held";
}

// A client that ran on at the table while the servers were killed and started again asks for its seat back, as its
// reconnect does. The start paid the seat back; the player sits down again with those chips, at the same table where
// the servers made it again, else at one of the same blinds, and only once.
TEST_F(KilledServersTest, TheReconnectSitsThePlayerDownAgainWithTheChipsPaidBack) {
  const BetRule2ScriptData *botless = nullptr, *withBots = nullptr;
  for (const BetRule2ScriptData& each : HoldemRules()) {
    if (each.type != kCoin) continue;
    if (!botless || each.level > botless->level) botless = &each;
    if (!withBots || each.level < withBots->level) withBots = &each;
  }
  ASSERT_TRUE(botless && withBots);
  constexpr size_t kSameTable = 0, kOtherTable = 1, kAsksElsewhere = 2, kPlayers = 3;
  const BetRule2ScriptData* rules[] = {withBots, botless, botless};
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(kPlayers, std::max(withBots->min_buy_in, botless->min_buy_in), 0));
  ASSERT_NO_FATAL_FAILURE(RunAsProgram());
  const std::string url = fmt::format("ws://{}:{}", address, ToInt(Port::Tables));
  std::deque<TableClient> clients;
  for (size_t index = 0; index < kPlayers; ++index) {
    TableClient& client = clients.emplace_back(url);
    client.Send(ADDCMD{
        .IsUnableCreateRoom = false, .SID = rules[index]->id, .publicKey = client.PublicKey(), .Token = tokens[index]});
  }
  ASSERT_TRUE(ServeUntil([&] { return std::ranges::all_of(clients, [](auto& client) { return client.seat >= 0; }); }))
      << program->Log();
  std::vector<std::string> rooms;
  for (TableClient& client : clients) rooms.push_back(client.Take<ADD>("ADD").Channel);
  program->Kill();
  clients.clear();
  ASSERT_TRUE(ServeUntil([&] { return !IsListening(address, Broker::kPort); }, 5s));
  StartServers();
  for (size_t index = 0; index < kPlayers; ++index) EXPECT_EQ(Held(index), before[index]) << "paid back: " << index;

  const auto askBack = [&](size_t index, const std::string& room) -> TableClient& {
    TableClient& client = clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Join(tokens[index], room, true, rules[index]->id);
    EXPECT_TRUE(RunUntil([&] { return std::ranges::count(client.Keys(), "ADD") > 0; }, 5s));
    return client;
  };
  std::map<size_t, TableClient*> back;
  std::map<size_t, std::string> backAt;
  for (const size_t index : {kSameTable, kOtherTable}) {
    TableClient& client = *(back[index] = &askBack(index, rooms[index]));
    const auto own = client.Take<ADD>("ADD");
    backAt[index] = own.Channel;
    ASSERT_EQ(own.Error, ADD_ERROR::NONE) << index;
    EXPECT_TRUE(own.Replay);
    EXPECT_EQ(own.Coin.GetCoin(), rules[index]->min_buy_in);
    EXPECT_EQ(Held(index), before[index] - rules[index]->min_buy_in) << "bought again";
    ASSERT_TRUE(own.userInfo);
    EXPECT_EQ(own.userInfo->point, Servers().ledger.Balance(accounts[index].id, kCoin)) << "the client's wallet";
    EXPECT_THAT(own.Channel, testing::StartsWith(Rooms::NameOfRule(GAMETYPE::TEXASHOLDEM, rules[index]->id)));
  }
  EXPECT_EQ(backAt[kSameTable], rooms[kSameTable]) << "made again as the servers started";

  // Only the table that the seat was at gives it back.
  TableClient& elsewhere = askBack(kAsksElsewhere, rooms[kSameTable]);
  EXPECT_EQ(elsewhere.Take<ADD>("ADD").Error, ADD_ERROR::HOLDEM_JOIN);
  EXPECT_EQ(Held(kAsksElsewhere), before[kAsksElsewhere]);
  // Once left, the seat is not given back a second time.
  back[kOtherTable]->Send(REMOVECMD{});
  ASSERT_TRUE(RunUntil([&] { return back[kOtherTable]->seat < 0; }, 5s));
  EXPECT_EQ(Held(kOtherTable), before[kOtherTable]);
  TableClient& again = askBack(kOtherTable, rooms[kOtherTable]);
  EXPECT_EQ(again.Take<ADD>("ADD").Error, ADD_ERROR::HOLDEM_JOIN);
  EXPECT_EQ(Held(kOtherTable), before[kOtherTable]);
}

// The seat is bought again out of the wallets that the start paid it back into: a bonus that came meanwhile, as a
// reward claimed at the table, stays a bonus and is not changed into the coin.
TEST_F(KilledServersTest, ASeatGivenBackIsBoughtAgainOutOfTheWalletsThatItWasPaidBackInto) {
  const BetRule2ScriptData* rule = TopRule();
  ASSERT_TRUE(rule);
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(1, rule->min_buy_in, 0));
  ASSERT_NO_FATAL_FAILURE(RunAsProgram());
  std::deque<TableClient> clients;
  TableClient& client = clients.emplace_back(fmt::format("ws://{}:{}", address, ToInt(Port::Tables)));
  client.Send(
      ADDCMD{.IsUnableCreateRoom = false, .SID = rule->id, .publicKey = client.PublicKey(), .Token = tokens[0]});
  ASSERT_TRUE(ServeUntil([&] { return client.seat >= 0; })) << program->Log();
  const std::string room = client.Take<ADD>("ADD").Channel;
  program->Kill();
  clients.clear();
  ASSERT_TRUE(ServeUntil([&] { return !IsListening(address, Broker::kPort); }, 5s));
  StartServers();
  const AccountId account = accounts[0].id;
  // Bought with the bonus first, as it was at the table's first buy-in.
  const Decimal fromBonus = std::min(rule->min_buy_in, bonuses[0]);
  Servers().ledger.Credit(account, kSubCoin, 50, "reward");

  TableClient& back = clients.emplace_back(Servers().UrlOf(Port::Tables));
  back.Join(tokens[0], room, true, rule->id);
  ASSERT_TRUE(RunUntil([&] { return std::ranges::count(back.Keys(), "ADD") > 0; }, 5s));
  ASSERT_EQ(back.Take<ADD>("ADD").Error, ADD_ERROR::NONE);
  EXPECT_EQ(Servers().ledger.Balance(account, kCoin), before[0] - bonuses[0] - (rule->min_buy_in - fromBonus));
  EXPECT_EQ(Servers().ledger.Balance(account, kSubCoin), bonuses[0] - fromBonus + 50)
      << "the bonus that came meanwhile";
}

// A seat given back after a restart is at a table as private or public as the one that it was at, whatever the flag
// that the client sends as it asks back (that of the last table it opened): the friends sit down together again at
// their table, under its name and listed to nobody else, and one who had opened a public table sits at a public one.
TEST_F(KilledServersTest, ASeatGivenBackIsAtATableAsPrivateAsItsOwn) {
  const BetRule2ScriptData* rule = TopRule();
  ASSERT_NE(rule, nullptr);
  constexpr size_t kOpener = 0, kFriend = 1, kOpenedPublic = 2, kPlayers = 3;
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(kPlayers, rule->min_buy_in, 0));
  ASSERT_NO_FATAL_FAILURE(RunAsProgram());
  std::deque<TableClient> clients;
  const auto sitDown = [&](const std::string& url, size_t player, const ADDCMD& asked, auto serve) {
    TableClient& client = clients.emplace_back(url);
    ADDCMD join = asked;
    join.SID = rule->id;
    join.publicKey = client.PublicKey();
    join.Token = tokens[player];
    client.Send(join);
    EXPECT_TRUE(serve([&] { return std::ranges::count(client.Keys(), "ADD") > 0; })) << "player " << player;
    return client.Take<ADD>("ADD");
  };
  const std::string url = fmt::format("ws://{}:{}", address, ToInt(Port::Tables));
  const auto serveProgram = [&](auto condition) { return ServeUntil(condition, 10s); };
  const std::string friends =
      sitDown(url, kOpener, {.IsCreateRoom = true, .IsUnableCreateRoom = false, .IsPrivateChannel = true}, serveProgram)
          .Channel;
  ASSERT_FALSE(friends.empty()) << program->Log();
  ASSERT_EQ(sitDown(url, kFriend, {.Channel = friends, .IsUnableCreateRoom = false}, serveProgram).Channel, friends);
  const std::string opened =
      sitDown(url, kOpenedPublic, {.IsCreateRoom = true, .IsUnableCreateRoom = false}, serveProgram).Channel;
  ASSERT_FALSE(opened.empty());
  ASSERT_NE(opened, friends);
  program->Kill();
  clients.clear();
  ASSERT_TRUE(ServeUntil([&] { return !IsListening(address, Broker::kPort); }, 5s));
  StartServers();

  // Each asks back with the other kind's flag, the public table's player first.
  const auto askBack = [&](size_t player, const std::string& room, bool isPrivate) {
    const ADD own =
        sitDown(Servers().UrlOf(Port::Tables), player,
                {.Channel = room, .IsUnableCreateRoom = false, .IsPrivateChannel = isPrivate, .Replay = true},
                [&](auto condition) { return RunUntil(condition, 5s); });
    EXPECT_EQ(own.Error, ADD_ERROR::NONE) << "player " << player;
    EXPECT_EQ(Held(player), before[player] - rule->min_buy_in) << "player " << player << " bought again";
    return Servers().Get<Rooms>().Find(own.Channel);
  };
  const Room* publicAgain = askBack(kOpenedPublic, opened, true);
  ASSERT_TRUE(publicAgain);
  EXPECT_FALSE(publicAgain->isPrivate) << "the public table's player sat at a friends' table";
  for (const size_t player : {kOpener, kFriend}) {
    const Room* again = askBack(player, friends, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name, friends) << "player " << player << " sat apart from the friends";
    EXPECT_TRUE(again->isPrivate) << "player " << player << " sat at a public table";
  }
  EXPECT_EQ(Servers().Get<Rooms>().Find(friends)->Count(), 2);
  const auto listed = Servers().Get<Rooms>().Listed(GAMETYPE::TEXASHOLDEM, rule->id);
  EXPECT_FALSE(std::ranges::count(listed, friends, &Room::name)) << "the friends' table is listed";
  // A table opened after it is numbered on from it.
  EXPECT_NE(Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, rule->id).name, friends);
}

// A data folder from before the seats kept their tables' privacy still opens: its seats are paid back, and given back
// at public tables, as they were then.
TEST_F(KilledServersTest, AFolderFromBeforeTheTablesPrivacyWasKeptPaysBackAndGivesBackItsSeats) {
  const BetRule2ScriptData* rule = TopRule();
  ASSERT_NE(rule, nullptr);
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(1, rule->min_buy_in, 0));
  ASSERT_TRUE(Servers().ledger.Debit(accounts[0].id, kCoin, rule->min_buy_in, "holdem buy-in"));
  const std::string room = Rooms::NameOfRule(GAMETYPE::TEXASHOLDEM, rule->id) + "99";
  StopServers();
  {
    Database old(ServersFolder() / "practice.sqlite");
    old.Run("DROP TABLE holdem_chips");
    old.Run(R"(CREATE TABLE holdem_chips (
        room TEXT NOT NULL, seat INTEGER NOT NULL, account INTEGER NOT NULL REFERENCES accounts,
        coin INTEGER NOT NULL, chips TEXT NOT NULL, from_sub_coin TEXT NOT NULL))");
    old.Run("INSERT INTO holdem_chips (room, seat, account, coin, chips, from_sub_coin) VALUES (?, 0, ?, ?, ?, 0)",
            {room, accounts[0].id, kCoin, rule->min_buy_in});
  }
  StartServers();
  EXPECT_EQ(Held(0), before[0]) << "paid back";

  TableClient back(Servers().UrlOf(Port::Tables));
  back.Send(ADDCMD{.Channel = room,
                   .IsUnableCreateRoom = false,
                   .IsPrivateChannel = true,
                   .SID = rule->id,
                   .publicKey = back.PublicKey(),
                   .Replay = true,
                   .Token = tokens[0]});
  ASSERT_TRUE(RunUntil([&] { return back.seat >= 0; }, 5s));
  const Room* again = Servers().Get<Rooms>().Find(back.Take<ADD>("ADD").Channel);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->isPrivate);
  EXPECT_EQ(Held(0), before[0] - rule->min_buy_in);
}

// Servers stopped cleanly (as `./dev run` stops them, or the machine at a shutdown) with players at a table leave
// the seats as killed servers do: the next start pays each back once, and a client that ran on through the restart
// sits down again with those chips, topping up as its buy-in asked; one who never comes back has the chips in the
// wallet.
TEST_F(KilledServersTest, ServersStoppedCleanlyGiveTheSeatsBackAsKilledOnesDo) {
  const BetRule2ScriptData* rule = TopRule();
  ASSERT_NE(rule, nullptr);
  const Decimal buyIn = rule->min_buy_in;
  constexpr size_t kWinner = 0, kLoser = 1, kStaysAway = 2, kPlayers = 3;
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(kPlayers, buyIn * 3, 0));
  ASSERT_NO_FATAL_FAILURE(RunAsProgram());
  std::deque<TableClient> clients;
  for (size_t index = 0; index < kPlayers; ++index) {
    // "Top up automatically", asked at the buy-in.
    const auto asked = PostToProgram(PlayerSetReBuyIn::GetRoute(),
                                     ToJson(PlayerSetReBuyIn{.houseSeq = kCoin, .value = buyIn, .refill = 1}), index);
    ASSERT_TRUE(asked) << program->Log();
    ASSERT_EQ(asked->status, 200) << asked->body;
    TableClient& client = clients.emplace_back(fmt::format("ws://{}:{}", address, ToInt(Port::Tables)));
    client.Send(
        ADDCMD{.IsUnableCreateRoom = false, .SID = rule->id, .publicKey = client.PublicKey(), .Token = tokens[index]});
    ASSERT_TRUE(ServeUntil([&] { return client.seat >= 0; }, 10s)) << program->Log();
  }
  const std::string room = clients.front().Take<ADD>("ADD").Channel;

  EXPECT_TRUE(program->Stop()) << program->Log();
  clients.clear();
  StartServers();
  for (size_t index = 0; index < kPlayers; ++index) EXPECT_EQ(Held(index), before[index]) << "paid back: " << index;

  // Two ask back, and sit down together again; one is dealt a hand that takes every chip.
  HoldemTable* table = nullptr;
  for (const size_t index : {kWinner, kLoser}) {
    TableClient& client = clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Join(tokens[index], room, true, rule->id);
    ASSERT_TRUE(RunUntil([&] { return std::ranges::count(client.Keys(), "ADD") > 0; }, 5s));
    const auto own = client.Take<ADD>("ADD");
    ASSERT_EQ(own.Error, ADD_ERROR::NONE) << "player " << index << " refused";
    EXPECT_TRUE(own.Replay);
    EXPECT_EQ(own.Coin.GetCoin(), buyIn);
    EXPECT_EQ(Held(index), before[index] - buyIn) << "bought again";
    if (!table) {
      table = Servers().Get<HoldemTables>().TableOf(own.Channel);
      ASSERT_TRUE(table);
      table->SetBotsComeAndGo(false);
    }
    client.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::MAX); };
  }
  const std::optional<int> winnerSeat = table->room().SeatOf(accounts[kWinner].id),
                           loserSeat = table->room().SeatOf(accounts[kLoser].id);
  ASSERT_TRUE(winnerSeat && loserSeat);
  // Two cards for each from the lowest seat up, then the board.
  table->StackDeck(std::string(*winnerSeat < *loserSeat ? "AhAs2c7d" : "2c7dAhAs") + "KsQc9h4s5h");
  ASSERT_TRUE(RunUntil([&] { return clients.front().results >= 1; }, 60s));
  RunFor(0.5s);
  EXPECT_EQ(table->Stacks()[*loserSeat], buyIn) << "the seat given back tops up as its buy-in asked";
  EXPECT_EQ(Held(kLoser), before[kLoser] - 2 * buyIn);
  EXPECT_EQ(Held(kStaysAway), before[kStaysAway]) << "the one who never came back has the chips in the wallet";

  // Nothing is paid a second time, by another clean stop either.
  clients.clear();
  RestartServers();
  EXPECT_EQ(Held(kStaysAway), before[kStaysAway]);
  EXPECT_EQ(Held(kWinner), before[kWinner] + buyIn) << "the stack that won the hand, paid back";
  EXPECT_EQ(Held(kLoser), before[kLoser] - buyIn) << "the top-up's stack, paid back";
}

// Servers killed while the tournament is played take it away from those still in it, who can no longer win a place:
// the next start pays their entries back, once. A player already out had the tournament that the entry paid for.
TEST_F(KilledServersTest, PayBackTheEntriesOfAnUnfinishedTournament) {
  constexpr size_t kPlaying = 0, kOut = 1, kPlayers = 2;
  // The entry is paid out of the bonus wallet first, and goes back there.
  ASSERT_NO_FATAL_FAILURE(SignInPlayers(kPlayers, 0, 40));
  ASSERT_NO_FATAL_FAILURE(RunAsProgram());
  std::deque<TableClient> clients;
  for (size_t index = 0; index < kPlayers; ++index) {
    const auto reply =
        PostToProgram(TournamentJoin::GetRoute(), ToJson(TournamentJoin{.seq = Tournaments::kSeq}), index);
    ASSERT_TRUE(reply) << program->Log();
    ASSERT_EQ(FromJson<TournamentJoinResponse>(reply->body).error, 0) << reply->body;
    TableClient& client = clients.emplace_back(fmt::format("ws://{}:{}", address, ToInt(Port::Tables)));
    client.Send(
        TOURNAMENTADDCMD{.publicKey = client.PublicKey(), .TournamentSeq = Tournaments::kSeq, .Token = tokens[index]});
  }
  ASSERT_TRUE(ServeUntil([&] { return clients[kPlaying].seat >= 0 && clients[kOut].seat >= 0; }, 10s))
      << program->Log();
  clients[kOut].Send(TOURNAMENTREMOVECMD{.token = tokens[kOut]});
  ASSERT_TRUE(ServeUntil([&] { return std::ranges::count(clients[kOut].Keys(), "TOURNAMENTREMOVE") > 0; }, 10s));

  program->Kill();
  clients.clear();
  ASSERT_TRUE(ServeUntil([&] { return !IsListening(address, Broker::kPort); }, 5s));
  const auto expectPaidBackOnce = [&](std::string_view after) {
    EXPECT_EQ(Held(kPlaying), before[kPlaying]) << after;
    EXPECT_EQ(Servers().ledger.Balance(accounts[kPlaying].id, kSubCoin), bonuses[kPlaying]) << after;
    EXPECT_EQ(Held(kOut), before[kOut] - Tournaments::kEntryFee) << "the place below the prizes stands " << after;
  };
  StartServers();
  expectPaidBackOnce("after the start");
  RestartServers();
  expectPaidBackOnce("after a clean stop");
}

}  // namespace
}  // namespace quellin::practice
