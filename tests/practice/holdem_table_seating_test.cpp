#include <set>
#include <tuple>

#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "engine/base/strings.h"
#include "net/http/routes/room.h"
#include "net/socket/packets/tournament.h"
#include "practice/frame/broker.h"
#include "practice/frame/database.h"
#include "tests/practice/holdem_table_test.h"

namespace quellin::practice {
namespace {

// "Top up automatically" at the buy-in: a player who loses every chip is bought in again, between the hands, where the
// buy-in asked for it and the wallet and the loss limit allow. Otherwise the player goes, told that the chips ran out.
// Leaving later, the chips go back into the sub coin first, up to its part of the stack. A friends' table tops up out
// of the coin alone, as it is bought into.
struct TopUpCase {
  std::string name;
  bool refill = true;
  bool isPrivate = false;        // a friends' table
  int coin = kCoin;              // that the top-up was asked for in
  Decimal held = 900;            // of the coin, once the first buy-in of 100 is paid
  Decimal subCoin;               // which pays first
  Decimal subCoinAtBuyIn;        // of the first buy-in, which the sub coin pays first too
  Decimal lossLimit;             // none when 0
  Decimal left;                  // of the player's 100 after the hand: the others sit down with the rest
  std::optional<Decimal> stack;  // after the hand; none once the player has gone

  friend void PrintTo(const TopUpCase& test, std::ostream* out) { *out << test.name; }
};

class HoldemTopUpTest : public HoldemTableTest, public testing::WithParamInterface<TopUpCase> {};

TEST_P(HoldemTopUpTest, ABustedPlayerIsBoughtInAgainOnlyWhereTheBuyInAskedForItAndTheWalletAllows) {
  const TopUpCase& test = GetParam();
  const AccountId account = m_accounts[0].id;
  Ledger& ledger = Servers().ledger;
  ASSERT_TRUE(ledger.Debit(account, kSubCoin, ledger.Balance(account, kSubCoin), "test"));
  ASSERT_TRUE(
      ledger.Debit(account, kCoin, ledger.Balance(account, kCoin) - 100 + test.subCoinAtBuyIn - test.held, "test"));
  ledger.Credit(account, kSubCoin, test.subCoinAtBuyIn, "test");
  if (test.lossLimit > 0) LimitLosses(0, test.lossLimit);
  if (test.isPrivate) {
    m_room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, kRule, 0, true).name;
    m_table = Servers().Get<HoldemTables>().TableOf(m_room);
  }
  for (const size_t other : {1, 2}) Servers().Get<Rooms>().SetBuyIn(m_accounts[other].id, {kCoin, 100 - test.left});
  m_table->StackDeck("2c7dAhAs3c8dKsQc9h4s5h");  // the second player's aces take every chip they cover
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  // Asked for once seated, as the bar's buy-in box at the table does.
  Servers().Get<Rooms>().SetBuyIn(account, {test.coin, 100, test.refill});
  ledger.Credit(account, kSubCoin, test.subCoin, "test");
  for (TableClient* client : clients) {
    client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::MAX); };
  }
  const int seat = clients[0]->seat, busted = clients[2]->seat;
  ASSERT_TRUE(UntilResults(*clients[1], 1));
  ASSERT_EQ(clients[1]->lastResult->coinList[seat], test.left);
  RunFor(0.5s);
  ASSERT_EQ(m_table->HandsPlayed(), 1) << "still between the hands";
  EXPECT_EQ(m_table->Stacks()[seat], test.stack);
  const Decimal paid = test.stack ? *test.stack - test.left : Decimal();
  const Decimal paidBySubCoin = test.isPrivate ? Decimal() : std::min(test.subCoin, paid);
  EXPECT_EQ(ledger.Balance(account, kSubCoin), test.subCoin - paidBySubCoin);
  EXPECT_EQ(Money(0), test.held + test.subCoin - paid + (test.stack ? Decimal() : test.left))
      << "exactly the top-up is paid";
  EXPECT_FALSE(m_table->Stacks()[busted]) << "no top-up asked for";
  // Whoever goes for want of chips is said to have run out, before going, so that their client can tell them. A player
  // who has reached the loss limit goes as before.
  const auto isToldOut = [&](int at) {
    for (const auto& [key, data] : clients[1]->heard) {
      if (key == "REMOVE" && FromJson<REMOVE>(data).index == at) return false;
      if (key == "EMPTY" && FromJson<EMPTY>(data).index == at) return FromJson<EMPTY>(data).IsEmpty;
    }
    return false;
  };
  EXPECT_TRUE(isToldOut(busted));
  EXPECT_EQ(isToldOut(seat), !test.stack && test.lossLimit == 0);
  if (!test.stack) return;

  const Room& room = *Servers().Get<Rooms>().Find(m_room);
  ASSERT_TRUE(room.seats[seat]);
  EXPECT_EQ(room.seats[seat]->chips, *test.stack) << "the lists show the new stack";
  // Killed servers would pay back the new stack, and as much of it into the sub coin as a cash-out would.
  const Decimal subCoinPart = std::min(test.subCoinAtBuyIn, test.left) + paidBySubCoin;
  const auto kept =
      Servers().database.Run("SELECT chips, from_sub_coin FROM holdem_chips WHERE account = ?", {account});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][0].Amount(), *test.stack);
  EXPECT_EQ(kept[0][1].Amount(), subCoinPart);
  // The others see it at once, in a table state between the hands, as the player's own client does.
  clients[1]->Take<RESULT>("RESULT");
  const auto state = clients[1]->Take<INFO>("INFO");
  EXPECT_EQ(state.state, INFO::STATE::READY);
  ASSERT_TRUE(state.userList[seat]);
  EXPECT_EQ(state.userList[seat]->coin.Total, *test.stack);
  EXPECT_EQ(state.gameIndex, 1);
  // And the player plays the next hand with it.
  EXPECT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->At(seat); }, 10s));

  // What was lost came out of the cash first: of the chips left, the sub coin's part is at most what it paid for them.
  const Decimal leaving = *m_table->Stacks()[seat];
  clients[0]->Send(REMOVECMD{.Channel = m_room});
  ASSERT_TRUE(RunUntil([&] { return clients[0]->seat < 0; }));
  EXPECT_EQ(ledger.Balance(account, kSubCoin), test.subCoin - paidBySubCoin + std::min(leaving, subCoinPart));
}

INSTANTIATE_TEST_SUITE_P(
    , HoldemTopUpTest,
    testing::Values(TopUpCase{.name = "AskedFor", .stack = 100}, TopUpCase{.name = "NotAskedFor", .refill = false},
                    TopUpCase{.name = "UpFromWhatIsLeft", .left = 1, .stack = 100},
                    TopUpCase{.name = "AfterABonusBuyIn", .subCoinAtBuyIn = 40, .left = 1, .stack = 100},
                    TopUpCase{.name = "NotInAnotherCoin", .coin = 102},
                    TopUpCase{.name = "InWholeChipsToWhatTheWalletHolds", .held = 20.5_dec, .subCoin = 50, .stack = 70},
                    TopUpCase{.name = "NotBelowTheTablesLeastBuyIn", .held = 10, .subCoin = 20},
                    TopUpCase{.name = "NotPastTheLossLimit", .lossLimit = 100},
                    TopUpCase{.name = "AtAFriendsTableOutOfTheCoin", .isPrivate = true, .subCoin = 50, .stack = 100},
                    TopUpCase{.name = "AtAFriendsTableNotWithTheBonus", .isPrivate = true, .held = 10, .subCoin = 200}),
    [](const testing::TestParamInfo<TopUpCase>& info) { return info.param.name; });

TEST_F(HoldemTableTest, ARoomOfTwoTakesTwoAndListsNineSeatsAsTheClientCountsThem) {
  constexpr int kHeadsUpRule = 4;
  m_room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, kHeadsUpRule).name;
  for (size_t index = 0; index < 3; ++index) Servers().Get<Rooms>().SetBuyIn(m_accounts[index].id, {kCoin, 40});
  TableClient& first = Sit(0);
  Sit(1);
  TableClient& third = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  third.Join(Token(2), m_room);
  RunFor(0.2s);
  EXPECT_EQ(third.Take<ADD>("ADD").Error, ADD_ERROR::FULL);
  EXPECT_EQ(first.Take<INFO>("INFO").userList.size(), 9u);
  const HoldemTable& table = *Servers().Get<HoldemTables>().TableOf(m_room);
  ASSERT_TRUE(RunUntil([&] { return table.Hand() != nullptr; }));
  EXPECT_EQ(table.Hand()->Players().size(), 2u);
}

// Where the servers' own heads-up table is full, a join opens a table of its own; bots come to it as they do between
// hands at the servers' own tables, and the player alone there is dealt in. The second join carries the friends' flag
// that a client keeps from the last table it opened: it asked for no new table, so the one opened is public.
TEST_F(HoldemTableTest, ATableThatAPlayerOpensFillsWithBotsAndDeals) {
  constexpr int kHeadsUpRule = 4;
  for (size_t index = 0; index < 2; ++index) Servers().Get<Rooms>().SetBuyIn(m_accounts[index].id, {kCoin, 40});
  std::vector<std::string> rooms;
  for (size_t index = 0; index < 2; ++index) {
    TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Send(ADDCMD{.IsUnableCreateRoom = false,
                       .IsPrivateChannel = index == 1,
                       .SID = kHeadsUpRule,
                       .publicKey = client.PublicKey(),
                       .Token = Token(index)});
    ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
    for (const Room& room : Servers().Get<Rooms>().All()) {
      if (room.game == GAMETYPE::TEXASHOLDEM && room.SeatOf(m_accounts[index].id)) rooms.push_back(room.name);
    }
  }
  ASSERT_EQ(rooms.size(), 2u);
  ASSERT_NE(rooms[0], rooms[1]) << "the second join opens a table";
  const HoldemTable& opened = *Servers().Get<HoldemTables>().TableOf(rooms[1]);
  ASSERT_TRUE(RunUntil([&] { return opened.Hand() != nullptr; }, 120s)) << "nobody came to the table";
  EXPECT_EQ(opened.Hand()->Players().size(), 2u);
  EXPECT_TRUE(opened.Hand()->At(m_clients.back().seat)) << "the player is dealt in";
}

// "New table" opens one even where a seat is free at another of the same blinds.
TEST_F(HoldemTableTest, ANewTableIsOpenedWhereASeatIsFreeElsewhere) {
  const auto tables = [&] {
    return std::ranges::count_if(Servers().Get<Rooms>().All(), [](const Room& room) { return room.rule == kRule; });
  };
  const auto before = tables();
  TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  client.Send(ADDCMD{.IsCreateRoom = true,
                     .IsUnableCreateRoom = false,
                     .SID = kRule,
                     .publicKey = client.PublicKey(),
                     .Token = Token(0)});
  ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
  EXPECT_EQ(tables(), before + 1);
  EXPECT_FALSE(Servers().Get<Rooms>().Find(m_room)->SeatOf(m_accounts[0].id)) << "not at the free table";
}

// A table that a player opens for friends is theirs: listed to nobody else, and no bot sits down at it, though the
// player waits there alone. Given back after a restart, it is opened again as a friends' table, not a public one.
TEST_F(HoldemTableTest, BotsKeepOffAFriendsTableAlsoWhenARestartOpensItAgain) {
  const auto openFor = [&](TableClient& client, const std::string& channel, bool isReplay) {
    client.Send(ADDCMD{.Channel = channel,
                       .IsCreateRoom = !isReplay,
                       .IsUnableCreateRoom = false,
                       .IsPrivateChannel = true,
                       .SID = kRule,
                       .publicKey = client.PublicKey(),
                       .Replay = isReplay,
                       .Token = Token(0)});
    EXPECT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
    return client.Take<ADD>("ADD").Channel;
  };
  const std::string opened = openFor(m_clients.emplace_back(Servers().UrlOf(Port::Tables)), "", false);
  ASSERT_TRUE(Servers().Get<Rooms>().Find(opened));
  EXPECT_TRUE(Servers().Get<Rooms>().Find(opened)->isPrivate);
  const auto listed = Servers().Get<Rooms>().Listed(GAMETYPE::TEXASHOLDEM, kRule);
  EXPECT_FALSE(std::ranges::count(listed, opened, &Room::name)) << "not listed";
  RunFor(60s);
  EXPECT_EQ(Servers().Get<Rooms>().Find(opened)->Count(), 1) << "a bot sat down";

  m_clients.clear();
  RestartServers();
  const std::string again = openFor(m_clients.emplace_back(Servers().UrlOf(Port::Tables)), opened, true);
  ASSERT_TRUE(Servers().Get<Rooms>().Find(again));
  EXPECT_TRUE(Servers().Get<Rooms>().Find(again)->isPrivate) << "the player was seated at a public table";
  RunFor(60s);
  EXPECT_EQ(Servers().Get<Rooms>().Find(again)->Count(), 1) << "a bot sat down";
}

// A friends' table is bought into with the coin alone, as the client counts it there (its buy-in shows no bonus
// wallet): the bonus stays whole, and the chips go back to the coin.
TEST_F(HoldemTableTest, AFriendsTableIsBoughtIntoWithTheCoinAlone) {
  Ledger& ledger = Servers().ledger;
  const AccountId account = m_accounts[0].id;
  ledger.Credit(account, kSubCoin, 500, "test");
  const Decimal coin = ledger.Balance(account, kCoin), bonus = ledger.Balance(account, kSubCoin);
  TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  client.Send(ADDCMD{.IsCreateRoom = true,
                     .IsUnableCreateRoom = false,
                     .IsPrivateChannel = true,
                     .SID = kRule,
                     .publicKey = client.PublicKey(),
                     .Token = Token(0)});
  ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
  ASSERT_TRUE(Servers().Get<Rooms>().Find(client.Take<ADD>("ADD").Channel)->isPrivate);
  EXPECT_EQ(ledger.Balance(account, kCoin), coin - 100);
  EXPECT_EQ(ledger.Balance(account, kSubCoin), bonus);
  client.Send(REMOVECMD{});
  ASSERT_TRUE(RunUntil([&] { return client.seat < 0; }, 5s));
  EXPECT_EQ(ledger.Balance(account, kCoin), coin);
  EXPECT_EQ(ledger.Balance(account, kSubCoin), bonus);
}

// A player alone where no bot comes, as at a friends' table, is told that no hand is being got ready, so the client
// shows no wait for the next one; the friend who sits down is dealt in with them.
TEST_F(HoldemTableTest, APlayerAloneWhereNoBotComesIsToldNoHandIsComingUntilAFriendSits) {
  TableClient& alone = Sit(0);
  RunFor(10s);
  EXPECT_EQ(alone.Take<INFO>("INFO").state, INFO::STATE::NONE);
  EXPECT_FALSE(m_table->Hand());
  EXPECT_FALSE(std::ranges::count(alone.Keys(), "INFO")) << "told of a hand";

  TableClient& joined = Sit(1);
  RunFor(0.1s);
  EXPECT_EQ(joined.Take<INFO>("INFO").state, INFO::STATE::READY);
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() != nullptr; }, 10s));
  RunFor(0.1s);
  EXPECT_EQ(alone.Take<INFO>("INFO").state, INFO::STATE::READY);
  EXPECT_EQ(m_table->Hand()->Players().size(), 2u);
}

TEST_F(HoldemTableTest, RefusesAForgedTokenAFullTableAndAnEmptyPurse) {
  TableClient& stranger = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  stranger.Join("forged", m_room);
  RunFor(0.2s);
  EXPECT_EQ(stranger.Take<ADD>("ADD").Error, ADD_ERROR::TOKEN);

  const AccountId poorest = m_accounts[2].id;
  ASSERT_TRUE(Servers().ledger.Debit(poorest, kSubCoin, Servers().ledger.Balance(poorest, kSubCoin), "test"));
  ASSERT_TRUE(Servers().ledger.Debit(poorest, kCoin, Servers().ledger.Balance(poorest, kCoin) - 20, "test"));
  TableClient& poor = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  poor.Join(Token(2), m_room);
  RunFor(0.2s);
  EXPECT_EQ(poor.Take<ADD>("ADD").Error, ADD_ERROR::HOLDEM_JOIN);

  for (int seat = 0; seat < 9; ++seat) m_table->SeatBot(seat, 100);
  TableClient& late = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  late.Join(Token(0), m_room);
  RunFor(0.2s);
  EXPECT_EQ(late.Take<ADD>("ADD").Error, ADD_ERROR::FULL);
  EXPECT_EQ(Wallet(0), 0);
}

TEST_F(HoldemTableTest, BotsAloneWaitUntilSomeoneWatchesThem) {
  m_table->SeatBot(0, 100);
  m_table->SeatBot(3, 100);
  RunFor(10s);
  EXPECT_FALSE(m_table->Hand()) << "nobody to see it";
  TableClient& observer = m_clients.emplace_back(Servers().UrlOf(Port::Relay));
  observer.acknowledges = false;
  observer.Send(RELAYADDCMD{.Channel = m_room});
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand(); }, 10s));
  // The deal waits for the watcher to have shown it, as it would for a seated player.
  RunFor(10s);  // half the limit
  EXPECT_EQ(observer.results, 0);
  observer.acknowledges = true;
  observer.Send(NEXTCMD{.turn = 10000});
  EXPECT_TRUE(UntilResults(observer, 1));
}

// What the floor shows of the table's bots, seat by seat, is what the table tells the player who sits down.
TEST_F(HoldemTableTest, BotsAtTheTableWearWhatTheFloorShowsThemIn) {
  for (const int seat : {0, 2, 5, 7}) m_table->SeatBot(seat, 100);
  const auto info = Sit(1).Take<INFO>("INFO");
  const std::string body = ToJson(GameServerDataRoomInDoorInfoRequest{
      .gameTypes = {{GAMETYPE::TEXASHOLDEM, 0}}, .houseSeq = FindHoldemRule(kRule)->type, .SID = kRule});
  const HttpReply reply = SignedPost(Config::WEB_SERVER_URL() + "GameServerData/RoomInDoorInfo", body, Token(1));
  ASSERT_EQ(reply.status, 200);
  const auto floor = FromJson<GameServerDataRoomInDoorInfoResponse>(reply.body);
  const auto room = std::ranges::find(floor.list, m_room, &RoomInDoorInfo::roomName);
  ASSERT_NE(room, floor.list.end());

  std::set<std::tuple<int, int, int, int, int, std::string>> outfits;
  for (const int seat : {0, 2, 5, 7}) {
    SCOPED_TRACE(seat);
    const RoomUserInfo& shown = room->users.at(seat);
    const UserInfo& told = *info.userList.at(seat)->userInfo;
    EXPECT_EQ(told.nickname, shown.nickname);
    EXPECT_EQ(told.gender, shown.gender);
    EXPECT_EQ(told.level, shown.level);
    EXPECT_EQ(std::tie(told.body, told.face, told.hair, told.eyebrows, told.bodyUp, told.bodyDown, told.feet),
              std::tie(shown.body, shown.face, shown.hair, shown.eyebrows, shown.bodyUp, shown.bodyDown, shown.feet));
    EXPECT_EQ(told.colorHair, shown.colorHair);
    outfits.emplace(told.gender, told.face, told.hair, told.bodyUp, told.bodyDown, told.colorHair);
  }
  EXPECT_GT(outfits.size(), 1u) << "every bot is dressed alike";
}

// The one who leaves gives up the hand and takes the rest of the chips; the others play on.
TEST_F(HoldemTableTest, LeavingDuringAHandFoldsAndCashesOut) {
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  for (TableClient* client : clients) client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct(); }));
  const int leaver = (*m_table->Hand()->ToAct() + 1) % 3;
  const Decimal before = *m_table->Stacks()[leaver];
  clients[leaver]->Send(REMOVECMD{.Channel = m_room});
  RunFor(0.5s);
  const TableClient& stays = *clients[(leaver + 1) % 3];
  const bool hasFolded = std::ranges::any_of(stays.heard, [&](const auto& frame) {
    if (frame.first != "HOLDEM_BETTING") return false;
    const auto betting = FromJson<HOLDEM_BETTING>(frame.second);
    return betting.index == leaver && betting.userBetState == BETSTATE::DIE;
  });
  EXPECT_TRUE(hasFolded);
  EXPECT_FALSE(m_table->Stacks()[leaver]);
  EXPECT_EQ(Wallet(leaver), before - 100);
  const int other = (leaver + 1) % 3;
  ASSERT_TRUE(UntilResults(*clients[other], 1));
  EXPECT_EQ(clients[other]->lastResult->list.size(), 2u) << "the two who stayed";
  EXPECT_EQ(clients[other]->lastResult->coinList[leaver], 0);
}

// The chips that leave the table go back to the wallets that paid for them: into the sub coin first, up to what the
// buy-in took out of it, and the rest, winnings included, into the coin itself. Here the players hold nothing, 40 and
// 250 in the sub coin, buy in for 100 each, and the second wins the first hand's pot of 6.
TEST_F(HoldemTableTest, ChipsGoBackToTheWalletsThatBoughtThem) {
  const std::array<Decimal, 3> subCoin{0, 40, 250};
  Ledger& ledger = Servers().ledger;
  std::array<Decimal, 3> coin;
  for (size_t index = 0; index < 3; ++index) {
    const AccountId account = m_accounts[index].id;
    ASSERT_TRUE(ledger.Debit(account, kSubCoin, ledger.Balance(account, kSubCoin), "test"));
    ledger.Credit(account, kSubCoin, subCoin[index], "test");
    coin[index] = ledger.Balance(account, kCoin);
  }
  m_table->StackDeck("7c2dAhAdKhKdAs9c4h3s8d");
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  for (TableClient* client : clients) client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  ASSERT_TRUE(UntilResults(*clients[0], 1));
  const std::array<Decimal, 3> stacks{98, 104, 98};
  for (size_t index = 0; index < 3; ++index) EXPECT_EQ(m_table->Stacks()[clients[index]->seat], stacks[index]);
  for (TableClient* client : clients) client->Send(REMOVECMD{.Channel = m_room});
  ASSERT_TRUE(
      RunUntil([&] { return std::ranges::all_of(clients, [](TableClient* client) { return client->seat < 0; }); }));
  // What each has gained in the coin, and holds in the sub coin.
  const auto balances = [&](size_t index) {
    const AccountId account = m_accounts[index].id;
    return std::pair(ledger.Balance(account, kCoin) - coin[index], ledger.Balance(account, kSubCoin));
  };
  EXPECT_EQ(balances(0), std::pair(Decimal(-2), Decimal(0)));
  EXPECT_EQ(balances(1), std::pair(Decimal(4), Decimal(40))) << "the bonus back, the winnings as cash";
  EXPECT_EQ(balances(2), std::pair(Decimal(0), Decimal(248))) << "bonus money stays bonus money";
}

// Servers stopped with players at the table give each their chips back, what they put into the unfinished hand too,
// which nothing will settle: the next servers find the money where it was before the table.
TEST_F(HoldemTableTest, StoppedServersGiveTheSeatedTheirChipsBack) {
  Sit(0);
  Sit(1);
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct(); }));
  ASSERT_EQ(Wallet(0) + Wallet(1), -200) << "both bought in, and the blinds are in the pot";
  RestartServers();
  EXPECT_EQ(Wallet(0), 0);
  EXPECT_EQ(Wallet(1), 0);
}

// One who left the unfinished hand took their stack, and their blind stayed in the pot: with nobody to win it now, it
// is theirs again, and no coin is lost. Each bought in with bonus money alone, which is where the blind goes back.
TEST_F(HoldemTableTest, StoppedServersGiveBackTheBlindOfOneWhoLeftTheHand) {
  Ledger& ledger = Servers().ledger;
  std::array<Decimal, 3> coin;
  for (size_t index = 0; index < 3; ++index) {
    const AccountId account = m_accounts[index].id;
    ASSERT_TRUE(ledger.Debit(account, kSubCoin, ledger.Balance(account, kSubCoin), "test"));
    ledger.Credit(account, kSubCoin, 100, "test");
    coin[index] = ledger.Balance(account, kCoin);
    m_start[index] = Money(index);
  }
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct(); }));
  const int leaver = (*m_table->Hand()->ToAct() + 1) % 3;
  ASSERT_GT(m_table->Hand()->At(leaver)->committed, 0) << "a blind";
  clients[leaver]->Send(REMOVECMD{.Channel = m_room});
  ASSERT_TRUE(RunUntil([&] { return clients[leaver]->seat < 0; }));
  ASSERT_LT(Wallet(leaver), 0);
  RestartServers();
  for (size_t index = 0; index < 3; ++index) {
    const AccountId account = m_accounts[index].id;
    EXPECT_EQ(ledger.Balance(account, kCoin), coin[index]) << "player " << index;
    EXPECT_EQ(ledger.Balance(account, kSubCoin), 100) << "player " << index;
  }
}

// What killed servers would pay back follows a player whom the table moves: once, from the new seat.
TEST_F(HoldemTableTest, TheChipsKeptForAKillFollowAMovedSeat) {
  const TableClient& player = Sit(0);
  const int from = player.seat, to = from == 0 ? 1 : 0;
  ASSERT_TRUE(m_table->MoveSeat(from, to));
  const auto kept =
      Servers().database.Run("SELECT seat, chips FROM holdem_chips WHERE account = ?", {m_accounts[0].id});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][0].Int(), to);
  EXPECT_EQ(kept[0][1].Amount(), 100);
}

// Bots and a player who does anything legal: no hand stalls and no chip is made or lost.
TEST_F(HoldemTableTest, BotsComeAndGoAndEveryChipIsAccountedFor) {
  m_table->SetBotsComeAndGo(true);
  for (int seat = 3; seat < 9; seat += 2) m_table->SeatBot(seat, 150);
  TableClient& player = Sit(0);
  Random random(7);
  player.play = [&](const HOLDEM_BETTING& turn) {
    const BETSTATE moves[] = {BETSTATE::CALL, BETSTATE::CALL, BETSTATE::RAISE, BETSTATE::DIE};
    const BETSTATE move = random.Pick(moves);
    return Bet(move, move == BETSTATE::RAISE ? turn.nowBetting.Total * 2 + 2 : 0);
  };
  // Whoever loses everything buys in again.
  while (player.results < 12) {
    ASSERT_TRUE(RunUntil([&] { return player.results >= 12 || player.seat == -1; }, 600s)) << m_table->HandsPlayed();
    if (player.seat == -1) player.Join(Token(0), m_room);
    RunFor(0.1s);
  }
  // What was on the table as each hand began is there after its result.
  std::optional<Decimal> before;
  int hands = 0;
  for (const auto& [key, data] : player.heard) {
    if (key == "INFO" && FromJson<INFO>(data).state == INFO::STATE::READY) {
      before.emplace();
      for (const auto& user : FromJson<INFO>(data).userList) *before += user ? user->coin.Total : 0;
    } else if (key == "RESULT" && before) {
      Decimal after;
      for (const Decimal stack : FromJson<RESULT>(data).coinList) after += stack;
      EXPECT_EQ(after, *before) << "hand " << hands;
      ++hands;
    }
  }
  EXPECT_GE(hands, 11);
}

}  // namespace
}  // namespace quellin::practice
