/*
 * Keeps the rooms of all the games, makes the hold'em rules they are played by, and opens a first
 * set of tables with bots when the server starts. The rules are built once from the coins and
 * stakes below, and the rooms refer to them by id. A room's name is made of its game, rule and
 * number, so `OpenAgain` can bring a room back from its name alone. `Open` and `KeepFree` share
 * one counter, so that a number is not given out twice. Buy-ins are kept in the database and not
 * with the rooms.
 */
#include "practice/rooms/rooms.h"

#include <algorithm>
#include <string_view>

#include "data/csv/coin_script.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "net/nats/messages.h"
#include "net/nats/subjects.h"
#include "practice/player/wallets.h"
#include "tables/baccarat/roads/simple64.h"

namespace quellin::practice {
namespace {

using Rule = BetRule2ScriptData;

constexpr int kCardTableSeats = 5;
constexpr int kFirstRuleId = 2;  // 1 is the baccarat level that the match lobby offers
constexpr int kTopLevel = 5;
constexpr int kMinBuyInBlinds = 20, kMaxBuyInBlinds = 100;
constexpr int kMinShoeHands = 12, kMaxShoeHands = 60;

struct Stake {
  int level, people, smallBlind, ante;  // in the coin's smallest chips
  Rule::SpeedType speed = Rule::SpeedType::Normal;
};

// The order of these rows and of `kCoins` decides the rule ids, which are part of the room names.
// A row put in the middle shifts the ids of all rules after it.
constexpr Stake kStakes[] = {
    {1, 9, 1, 0},
    {1, 6, 1, 0},
    {1, 2, 1, 0},
    {2, 9, 5, 0},
    {2, 6, 5, 0, Rule::SpeedType::Speed},
    {2, 2, 5, 0},
    {3, 9, 10, 2},
    {3, 6, 10, 2},
    {4, 9, 20, 5},
    {4, 6, 20, 5, Rule::SpeedType::Speed},
    {kTopLevel, 9, 100, 20},
};

// Each coin with its smallest chip. The club and blockchain categories have rules of their own, which the room list
// finds by the profile's wallet kind; their tables play in the coin that the player joins with.
constexpr std::pair<int, int> kCoins[] = {{Houses::kDefault, 1},        {102, 1},
                                          {Houses::kGold, 100},         {Houses::kSilver, 100},
                                          {ToInt(WalletKind::Club), 1}, {ToInt(WalletKind::Blockchain), 1}};

constexpr const char* kBotNames[] = {"Marlowe", "Juniper", "Otis",   "Saskia", "Bruno",   "Imogen", "Caspar", "Noor",
                                     "Felix",   "Wren",    "Matteo", "Odile",  "Ravi",    "Tamsin", "Hugo",   "Yuna",
                                     "Anselm",  "Delphi",  "Kofi",   "Lucia",  "Stellan", "Mirela", "Tobias"};

// The stakes are counted in chips, so one row serves every coin. Gold, with a chip of 100, at a
// small blind of 10 and an ante of 2 gives blinds of 1,000 and 2,000, an ante of 200 and a buy-in
// from 40,000 to 200,000.
Rule MakeRule(int id, int coin, Decimal chip, const Stake& stake) {
  const Decimal bigBlind = chip * stake.smallBlind * 2;
  return {.id = id,
          .open = Rule::State::Open,
          .type = coin,
          .level = stake.level,
          .speed = stake.speed,
          .people = stake.people,
          .min_buy_in = bigBlind * kMinBuyInBlinds,
          .max_buy_in = bigBlind * kMaxBuyInBlinds,
          .big_blind = bigBlind,
          .small_blind = chip * stake.smallBlind,
          .ante = chip * stake.ante,
          .chip1 = chip,
          .chip2 = chip * 5,
          .chip3 = chip * 10,
          .chip4 = chip * 50,
          .chip5 = chip * 100};
}

// The hands dealt from a baccarat table's shoe so far, as the road's history: about as often banker as player, a
// tie now and then, and a pair on either side once in a dozen hands.
std::string ShoeSoFar(int room) {
  // Seeded with the room's number, so the same room gets the same history each time.
  Random chance(room);
  std::string history;
  const int hands = chance.Range(kMinShoeHands, kMaxShoeHands);
  for (int hand = 0; hand < hands; ++hand) {
    const float result = chance.Range(0.0f, 1.0f);
    // One draw split in three: below 0.095 a tie, 4; then 44.5 in a hundred for 8 and 46 for 16.
    const int winner = result < 0.095f ? 4 : result < 0.54f ? 8 : 16;
    // Two separate draws, so a hand can have both pairs. Their bits, 1 and 2, lie below the
    // winner's, so the two values combine without a clash: 8 with both pairs is 11.
    const int pairs = (chance.Range(0, 12) == 0 ? 2 : 0) | (chance.Range(0, 12) == 0 ? 1 : 0);
    history += Simple64::ToSimple64(winner | pairs);
  }
  return history;
}

}  // namespace

const std::vector<Rule>& HoldemRules() {
  // Built at the first call and never changed after it, so the pointers that `FindHoldemRule`
  // gives stay valid.
  static const std::vector<Rule> kRules = [] {
    std::vector<Rule> rules;
    // Ids run on without gaps: the first coin's eleven stakes take 2 to 12, and the next coin
    // starts at 13.
    int id = kFirstRuleId;
    for (const auto& [coin, chip] : kCoins) {
      for (const Stake& stake : kStakes) {
        // A category has one rule for each level.
        if (!IsCategory(coin) || stake.people == 9) rules.push_back(MakeRule(id++, coin, chip, stake));
      }
    }
    return rules;
  }();
  return kRules;
}

bool IsCategory(int type) { return type == ToInt(WalletKind::Club) || type == ToInt(WalletKind::Blockchain); }

int TableCoin(const Rule& rule, int joinHouse) { return IsCategory(rule.type) ? joinHouse : rule.type; }

const Rule* FindHoldemRule(int id) {
  const auto found = std::ranges::find(HoldemRules(), id, &Rule::id);
  return found == HoldemRules().end() ? nullptr : &*found;
}

int Room::Count() const {
  return static_cast<int>(std::ranges::count_if(seats, [](const auto& seat) { return seat.has_value(); }));
}

// Gives the lowest free seat, or nothing when the room is full.
std::optional<int> Room::FreeSeat() const {
  for (int seat = 0; seat < std::ssize(seats); ++seat) {
    if (!seats[seat]) return seat;
  }
  return std::nullopt;
}

// Has to be asked with a real account: a bot's is 0, so 0 would find the first bot.
std::optional<int> Room::SeatOf(AccountId account) const {
  for (int seat = 0; seat < std::ssize(seats); ++seat) {
    if (seats[seat] && seats[seat]->account == account) return seat;
  }
  return std::nullopt;
}

Rooms::Rooms(Servers& servers) : m_servers(servers) {
  servers.database.Run(R"(CREATE TABLE IF NOT EXISTS holdem_buy_ins (
      account INTEGER PRIMARY KEY REFERENCES accounts, coin INTEGER NOT NULL, amount TEXT NOT NULL,
      refill INTEGER NOT NULL))");
  for (const Rule& rule : HoldemRules()) {
    // The top level has rules but no table opened in advance.
    if (rule.level == kTopLevel) continue;
    // Two thirds of the seats, less one bot for every two levels above the first: nine seats get 6
    // at level 1 and 5 at level 4. A table for two gets 1, so a seat stays free at each of these
    // tables.
    const int bots = std::max(1, rule.people * 2 / 3 - (rule.level - 1) / 2);
    SeatBots(Open(GAMETYPE::TEXASHOLDEM, rule.id, rule.id % 2), bots, rule.max_buy_in);
  }
  for (const BetRule1ScriptData& rule : TableOf<BetRule1Script>().GetList()) {
    for (const GAMETYPE game : {GAMETYPE::BACCARA_MULTI, GAMETYPE::BLACKJACK_MULTI}) {
      // One table for each number of bots from the rule's level up to a full table: level 1 opens
      // five, level 4 two, and a level above 5 none.
      for (int bots = rule.level; bots <= kCardTableSeats; ++bots) {
        Room& room = Open(game, rule.id, bots - 1);
        // Only the baccarat table with three bots is a fast one, so rules above level 3 have none.
        room.isSpeed = game == GAMETYPE::BACCARA_MULTI && bots == 3;
        // Has to follow `Open`, which gives the room the number that the history is made from.
        if (game == GAMETYPE::BACCARA_MULTI) room.history = ShoeSoFar(room.number);
        SeatBots(room, bots, rule.holding_amount * 5);
      }
    }
  }
}

void Rooms::SeatBots(Room& room, int count, Decimal chips) {
  const int size = static_cast<int>(room.seats.size());
  // Spreads the bots over the table: three at five seats take 0, 1 and 3. The room must be empty
  // and the count no higher than its seats, or bots would take each other's places.
  for (int bot = 0; bot < count; ++bot) room.seats[bot * size / count] = NewBot(chips);
}

Room& Rooms::Open(GAMETYPE game, int rule, int dealer, bool isPrivate) {
  return Make(game, rule, ++m_lastNumber, dealer, isPrivate);
}

Room& Rooms::Make(GAMETYPE game, int rule, int number, int dealer, bool isPrivate) {
  // Only a hold'em rule sets the seats and the speed. For other games, or an id that is not found,
  // the room gets `kCardTableSeats`.
  const Rule* holdem = game == GAMETYPE::TEXASHOLDEM ? FindHoldemRule(rule) : nullptr;
  return m_rooms.emplace_back(Room{.name = fmt::format("{}{}", NameOfRule(game, rule), number),
                                   .number = number,
                                   .game = game,
                                   .rule = rule,
                                   .dealer = dealer,
                                   .isSpeed = holdem && holdem->speed == Rule::SpeedType::Speed,
                                   .isPrivate = isPrivate,
                                   .seats = decltype(Room::seats)(holdem ? holdem->people : kCardTableSeats)});
}

// Brings back a room under its old name, with dealer 0 and empty seats. For hold'em rule 3, what
// follows the prefix "TEXASHOLDEM_3_" has to be the number. Null means that the name does not fit
// the game and rule, or that its number is taken.
Room* Rooms::OpenAgain(const std::string& name, GAMETYPE game, int rule, bool isPrivate) {
  const std::string prefix = NameOfRule(game, rule);
  if (!name.starts_with(prefix)) return nullptr;
  const std::optional<int32_t> number = ParseNumber<int32_t>(std::string_view(name).substr(prefix.size()));
  // The number must be free among the rooms of all games, because `Find` looks for the number
  // first and compares the game afterwards.
  if (!number || *number <= 0 || std::ranges::count(m_rooms, *number, &Room::number) > 0) return nullptr;
  // Only after the checks, so that a name which is turned down does not move the counter.
  KeepFree(name);
  return &Make(game, rule, *number, 0, isPrivate);
}

void Rooms::KeepFree(const std::string& name) {
  // Without an underscore `find_last_of` gives `npos`, and adding 1 wraps it to 0, so the whole
  // name is read as the number.
  const size_t digits = name.find_last_of('_') + 1;
  if (const auto number = ParseNumber<int32_t>(std::string_view(name).substr(digits))) {
    // Only ever raises the counter: after a name ending in "_17" the next room opened gets 18 or
    // higher.
    m_lastNumber = std::max(m_lastNumber, *number);
  }
}

std::string Rooms::NameOfRule(GAMETYPE game, int rule) { return fmt::format("{}_{}_", EnumName(game), rule); }

void Rooms::Announce(const Room& room) {
  const Rule* rule = FindHoldemRule(room.rule);
  // Private rooms and rooms whose rule is not a hold'em rule are not announced.
  if (!rule || room.isPrivate) return;
  const NatsRecords::SystemChatInfo news{.data = fmt::format("{},{}", rule->type, rule->id)};
  m_servers.bus.Publish(ChatTopic("SYSTEM"), NatsRecords::Kind::CHAT, PlayerChat::TOPIC_KIND::SYSTEM,
                        EncodeRecord(news));
}

Occupant Rooms::NewBot(Decimal chips) {
  // The counter only goes up, so nicknames do not repeat: index 0 is "Marlowe1", and after all 23
  // names index 23 is "Marlowe2".
  const size_t index = m_botsMade++;
  return {.nickname = fmt::format("{}{}", kBotNames[index % std::size(kBotNames)], index / std::size(kBotNames) + 1),
          .chips = chips};
}

std::vector<const Room*> Rooms::Listed(GAMETYPE game, int rule) const {
  std::vector<const Room*> listed;
  for (const Room& room : m_rooms) {
    if (room.game == game && room.rule == rule && !room.isPrivate) listed.push_back(&room);
  }
  return listed;
}

Room* Rooms::Find(const std::string& name) {
  const auto found = std::ranges::find(m_rooms, name, &Room::name);
  return found == m_rooms.end() ? nullptr : &*found;
}

Room* Rooms::Find(GAMETYPE game, int number) {
  // A tournament's tables are numbered by the tournament.
  const auto found = std::ranges::find_if(
      m_rooms, [&](const Room& room) { return room.number == number && !room.IsTournamentTable(); });
  // The number of another game's room gives null, and the search does not go on.
  return found == m_rooms.end() || found->game != game ? nullptr : &*found;
}

Room* Rooms::FindFree(GAMETYPE game, int rule, std::span<const std::string> avoid) {
  // Pairs compare by their first part, then the second: any room not to be avoided beats one that
  // is, and among equals the fuller wins. An avoided room is still returned when no other has a
  // seat.
  const auto appeal = [&](const Room& room) {
    return std::pair(std::ranges::find(avoid, room.name) == avoid.end(), room.Count());
  };
  Room* best = nullptr;
  for (Room& room : m_rooms) {
    if (room.game != game || room.rule != rule || room.isPrivate || !room.FreeSeat()) continue;
    // Strictly greater, so of two equal rooms the earlier one stays.
    if (!best || appeal(room) > appeal(*best)) best = &room;
  }
  return best;
}

std::optional<BuyIn> Rooms::BuyInOf(AccountId account) const {
  const std::optional<Row> row =
      m_servers.database.First("SELECT coin, amount, refill FROM holdem_buy_ins WHERE account = ?", {account});
  // Nothing is saved until the player sets a buy-in, and the caller has to deal with that case.
  if (!row) return std::nullopt;
  return BuyIn{.coin = (*row)[0].Int(), .amount = (*row)[1].Amount(), .refill = (*row)[2].Int() != 0};
}

void Rooms::SetBuyIn(AccountId account, const BuyIn& buyIn) {
  // The account is the primary key, so a new buy-in replaces the old one and a player has one for
  // all coins together.
  m_servers.database.Run("INSERT OR REPLACE INTO holdem_buy_ins (account, coin, amount, refill) VALUES (?, ?, ?, ?)",
                         {account, buyIn.coin, buyIn.amount, buyIn.refill ? 1 : 0});
}

}  // namespace quellin::practice
