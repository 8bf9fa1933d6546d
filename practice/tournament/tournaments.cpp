/*
 * Runs one tournament from its first registration to its winner, with `m_entrants` as the shared
 * record of who plays, where and in what place. Register() takes the fee, adds the entrant and
 * starts play; Join() seats the player. The tables drive the rest through their events: a starting
 * hand sets the blinds, a departure ranks the entrant, and the pause between hands copies the
 * chips, merges or balances tables and looks for a winner. Rank 0 means still in. Entrants stay in
 * the list once out, so its size is that of the whole field.
 */
#include "practice/tournament/tournaments.h"

#include <algorithm>

#include "data/csv/tournament_scripts.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "net/nats/messages.h"
#include "practice/frame/bus.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/player/wallets.h"
#include "practice/rooms/rooms.h"
#include "practice/tournament/tournament_entries.h"
#include "tournament/ingame/tournament_blind_clock.h"

namespace quellin::practice {
namespace {

constexpr Seconds kReportInterval{3.f};
// Long enough for the last departures to be seen before the winner hears of the win.
constexpr Seconds kWinDelay{5.f};
constexpr double kLateEntryHours = 1;
// Points for each player that a place is above.
constexpr int kPointsPerPlace = 10;

// Seasons are years, and weeks are counted from the year's first day.
int SeasonOf(DateTime day) { return day.Year(); }
// The first seven days are week 1: day 7 gives 6 / 7 + 1 = 1 and day 8 gives 7 / 7 + 1 = 2. Day
// 365 falls in a short week 53.
int WeekOf(DateTime day) { return (day.DayOfYear() - 1) / 7 + 1; }

// What an account has earned; the week's total counts only in its week.
struct TournamentPoints {
  int season = 0, seasonPoint = 0, week = 0, weekPoint = 0;
  RECORD_FIELDS(season, seasonPoint, week, weekPoint)
};

// Brings loaded totals up to `now` without storing them. A new season resets the whole record; its
// week is then 0, which differs from WeekOf(), so the next line fills it in. Without the season
// check, the same week number of another year would keep its points.
TournamentPoints Current(TournamentPoints points, DateTime now) {
  if (points.season != SeasonOf(now)) points = {.season = SeasonOf(now)};
  if (points.week != WeekOf(now)) points.week = WeekOf(now), points.weekPoint = 0;
  return points;
}

// The rule that the tournament's tables are dealt by, until the blind table says otherwise.
BetRule2ScriptData TournamentRule() {
  BetRule2ScriptData rule;
  rule.type = Tournaments::kCoin;
  rule.people = Tournaments::kSeats;
  rule.chip1 = 1;
  rule.chip2 = 5;
  rule.chip3 = 25;
  rule.chip4 = 100;
  rule.chip5 = 500;
  return rule;
}

const TournamentBlindScriptData* BlindsOf(int level) {
  return TableOf<TournamentBlindScript>().GET(Tournaments::kBlindType, level);
}

}  // namespace

Tournaments::Tournaments(Servers& servers) : m_servers(servers), m_rule(TournamentRule()) {
  servers.Get<HoldemTables>();  // which outlives it
  servers.Get<TournamentEntries>();
  ReportToAll();
}

// The repeating report and the delayed win message are both scheduled under `this`, so cancelling
// here keeps them from running on a destroyed tournament.
Tournaments::~Tournaments() { m_servers.timers.Cancel(this); }

// The bots sit at the tables from the start, the first table one fuller; players come to the emptier one.
void Tournaments::OpenTables() {
  Rooms& rooms = m_servers.Get<Rooms>();
  for (int table = 0; table < kTables; ++table) {
    Room& room = rooms.Open(GAMETYPE::TEXASHOLDEM, 0, table, true);
    room.name = fmt::format("TOURNAMENT_{}_{}", kSeq, table + 1);
    // Numbered within the tournament, so that the floors, which place the lowest numbers first, show its tables.
    room.number = table + 1;
    room.tournamentSeq = kSeq;
    room.tournamentRound = kRound;
    room.roomLevel = ROOM_LEVEL::START_1;
    room.seats.assign(kSeats, std::nullopt);
    // With 11 bots on 2 tables, 11 / 2 = 5 and the remainder of 1 goes to the first table: 6 and
    // 5.
    const int bots = kBots / kTables + (table < kBots % kTables ? 1 : 0);
    for (int bot = 0; bot < bots; ++bot) {
      const Occupant occupant = rooms.NewBot(kStack);
      // Spreads the bots over the seats: 6 bots take 0, 1, 3, 4, 6 and 7, and 5 bots take 0, 1, 3,
      // 5 and 7. No two share a seat while there are no more bots than seats.
      room.seats[bot * kSeats / bots] = occupant;
      m_entrants.push_back({.nickname = occupant.nickname, .table = room.name, .chips = kStack});
    }
    HoldemTable& dealer = m_servers.Get<HoldemTables>().Open(room, m_rule);
    dealer.MakeTournamentTable();
    // Held until Begin() resumes it, when the handlers below are attached and the blinds have been
    // set.
    dealer.Stop();
    dealer.HandStarting.Add(this, [this, &dealer] { OnHandStarting(dealer); });
    dealer.BetweenHands.Add(this, [this, &dealer] { OnBetweenHands(dealer); });
    dealer.Left.Add(this, &Tournaments::OnLeft);
    dealer.Watched.Add(this, [this](Peer& watcher) { watcher.Send(Info()); });
    m_tables.push_back(room.name);
  }
}

int Tournaments::Register(AccountId account) {
  using Error = TournamentJoinResponse;
  if (m_isOver) return Error::ERROR_JOIN_TIMEOUT;
  if (Find(account)) return Error::ERROR_ALREADY_EXIST;
  // Left() includes players who have paid but not sat down, so a place counts as taken from
  // registration on. With nobody out yet, 11 bots and 7 players make 18, and the next player is
  // refused.
  if (m_startTime && Left() >= kTables * kSeats) return Error::ERROR_PLAYER_MAX;
  bool isPaid = false;
  // The payment and its kept entry commit together; apart, a stop in between could leave a fee
  // that the next start would not know to refund.
  m_servers.database.Transaction([&] {
    const std::optional<Paid> paid = practice::Pay(m_servers, account, kCoin, kEntryFee, "tournament entry");
    if (paid) m_servers.Get<TournamentEntries>().Keep(account, kCoin, kEntryFee, paid->subCoin);
    isPaid = paid.has_value();
  });
  if (!isPaid) return Error::ERROR_NOT_ENOUGH_CASH;
  const auto player = m_servers.accounts.Find(account);
  m_entrants.push_back({.account = account, .nickname = player ? player->nickname : "", .chips = kStack});
  Start();
  TellInfo();
  return 0;
}

// The tables open only now, so that a practice server on which nobody plays the tournament deals as it always has.
void Tournaments::Start() {
  if (m_startTime || m_isOver) return;
  OpenTables();
  m_startTime = DateTime::UtcNow();
  Log::Info("Practice tournament {} begins with {} entrants", kSeq, m_entrants.size());
  Begin();
}

// Each table deals as soon as it has two with chips.
void Tournaments::Begin() {
  for (HoldemTable* table : Tables()) {
    const TournamentBlindScriptData* blinds = BlindsOf(Level());
    // Without a row for the level the table keeps the blinds it has. They go in before Resume(),
    // so that dealing does not start on the old ones.
    if (blinds) table->SetBlinds(blinds->sb, blinds->bb, blinds->ante);
    table->Resume();
  }
}

int Tournaments::Level() const {
  if (!m_startTime) return 1;
  const TournamentData data = Data();
  // Worked out from the same record that clients are sent, so the level rests on the interval and
  // start level they see. `practice::` reaches the free TableOf, which the members of that name
  // would hide.
  const TournamentBlindClock clock = TournamentBlindClock::Of(data, &practice::TableOf<TournamentBlindScript>());
  return clock.Level((DateTime::UtcNow() - *m_startTime).TotalSeconds(), true);
}

TournamentData Tournaments::Data() const {
  TournamentData data;
  data.seq = kSeq;
  data.round = kRound;
  data.name = "Practice Turbo";
  data.houseSeq = kCoin;
  data.roomLevel = ToInt(INFO::ROOM_LEVEL::START_1);
  data.buyin = kStack;
  data.joinCost = kEntryFee;
  data.minPlayer = 2;
  data.maxPlayer = kTables * kSeats;
  data.blindType = kBlindType;
  data.blindStartLevel = 1;
  data.levelUpInterval = data.levelUpInterval2 = m_servers.settings.tournamentLevelSeconds;
  // Until the start, the times slide along with the clock, an hour ahead of each call. Then they
  // are fixed: a start at 12:00 gives an enterTime of 13:00 and a closeTime of 16:00.
  const DateTime start = m_startTime.value_or(DateTime::UtcNow().AddHours(kLateEntryHours));
  data.startTime = data.createTime = start;
  data.enterTime = start.AddHours(kLateEntryHours);
  data.closeTime = start.AddHours(kLateEntryHours * 4);
  data.buyCount = 1;
  data.kind = TournamentData::Kind::Holdem;
  data.state = m_isOver      ? TournamentData::State::Close
               : m_startTime ? TournamentData::State::Playing
                             : TournamentData::State::Open;
  PrizesInfo pool;
  pool.type = PrizeType::PointFixed;
  pool.value = kPool;
  pool.houseSeq = kCoin;
  // The two lists pair up by position and split the pool of 1000 into 500, 300 and 200. PrizeOf()
  // reads this same record, so a change here changes both what is shown and what is paid.
  pool.prizeRank = {"1", "2", "3"};
  pool.prizeRankValue = {0.5_dec, 0.3_dec, 0.2_dec};
  data.data = ToJson(std::vector<PrizesInfo>{pool});
  data.joinPlayer = data.playerCount = static_cast<int>(m_entrants.size());
  data.playingUserCount = Left();
  return data;
}

TournamentData Tournaments::DataFor(AccountId account) const {
  TournamentData data = Data();
  if (const auto entry = EntryOf(account)) data.TournamentPlayers.push_back(*entry);
  return data;
}

std::optional<TournamentPlayer> Tournaments::EntryOf(AccountId account) const {
  const auto found = std::ranges::find(m_entrants, account, &Entrant::account);
  // Bots share account 0, so a search for 0 can find one of them; that must still count as no
  // entry.
  if (account == 0 || found == m_entrants.end()) return std::nullopt;
  TournamentPlayer entry{.tournamentSeq = kSeq, .buyIn = kEntryFee, .buyCount = 1, .enterCount = 1};
  entry.state = found->rank > 0 ? TournamentPlayer::State::Ended : TournamentPlayer::State::Playing;
  entry.ranking = found->rank;
  return entry;
}

Tournaments::Points Tournaments::PointsOf(AccountId account) const {
  const TournamentPoints points = Current(m_servers.accounts.Load<TournamentPoints>(account), DateTime::UtcNow());
  return {.season = points.seasonPoint, .week = points.weekPoint};
}

// Those in play by their chips, then those out by their places.
TounamentRealtimeRankingGetResponse Tournaments::Ranking() const {
  std::vector<const Entrant*> order;
  for (const Entrant& entrant : m_entrants) order.push_back(&entrant);
  std::ranges::stable_sort(order, [](const Entrant* a, const Entrant* b) {
    if ((a->rank == 0) != (b->rank == 0)) return a->rank == 0;
    return a->rank == 0 ? a->chips > b->chips : a->rank < b->rank;
  });
  TounamentRealtimeRankingGetResponse ranking{.Seq = kSeq, .UserCount = Left(), .isEntrance = true};
  for (const Entrant* entrant : order) {
    // Those in play are numbered by position, so equal stacks still get different places. With
    // three in play they take 1 to 3, and the last one eliminated, who got place 4 from
    // Eliminate(), follows on.
    const int rank = entrant->rank > 0 ? entrant->rank : static_cast<int>(ranking.Ranks.size()) + 1;
    ranking.Ranks.push_back({.R = rank, .N = entrant->nickname, .S = 1, .C = entrant->rank > 0 ? 0 : entrant->chips});
  }
  return ranking;
}

// Joining, leaving and moving

void Tournaments::Join(Peer& peer, const TOURNAMENTADDCMD& join) {
  if (!peer.SignIn(join.Token)) return peer.Send(TOURNAMENTADD{.Result = ERROR::NOJOIN});
  if (join.TournamentSeq != kSeq) return peer.Send(TOURNAMENTADD{.Result = ERROR::NOROOM});
  if (m_isOver) return peer.Send(TOURNAMENTADD{.Result = ERROR::END});
  Entrant* entrant = Find(peer.Player().id);
  if (!entrant) return peer.Send(TOURNAMENTADD{.Result = ERROR::NOJOIN});
  if (entrant->rank > 0) return peer.Send(TOURNAMENTADD{.Result = ERROR::REBUYIN_OVER});
  if (HoldemTable* table = TableOf(entrant->table)) {
    // Back after a lost connection: the seat has waited.
    peer.Send(TOURNAMENTADD{.Result = ERROR::OK, .isGamePlaying = true});
    table->Arrive(peer, join.publicKey);
    return;
  }
  // Fewest players first, ties in table order. While the bots still sit 6 and 5, the first player
  // goes to table 2 and the second, at 6 against 6, to table 1.
  std::vector<HoldemTable*> tables = Tables();
  std::ranges::stable_sort(tables, {}, [](const HoldemTable* table) { return table->room().Count(); });
  for (HoldemTable* table : tables) {
    if (!table->room().FreeSeat()) continue;
    // The OK goes out ahead of the seating, so a seating that fails is taken back with
    // TOURNAMENTREMOVE. The entrant's table is recorded after success, which leaves a player who
    // got no seat able to ask again.
    peer.Send(TOURNAMENTADD{.Result = ERROR::OK, .isGamePlaying = IsRunning()});
    if (!table->SeatEntrant(peer, join.userInfo.value_or(UserInfo{}), join.publicKey, entrant->chips)) {
      return peer.Send(TOURNAMENTREMOVE{.Result = ERROR::NOJOIN});
    }
    entrant->table = table->room().name;
    TellInfo();
    return;
  }
  peer.Send(TOURNAMENTADD{.Result = ERROR::FULL});
}

// A player who gives up is out at once, ranked below everyone still in.
void Tournaments::GiveUp(Peer& peer, const TOURNAMENTREMOVECMD& leave) {
  if (!peer.SignIn(leave.token)) return peer.Send(TOURNAMENTREMOVE{.Result = ERROR::NOJOIN});
  Entrant* entrant = Find(peer.Player().id);
  if (!entrant || entrant->rank > 0) return peer.Send(TOURNAMENTREMOVE{.Result = ERROR::NOJOIN});
  if (HoldemTable* table = TableOf(entrant->table)) {
    const auto& seats = table->Seats();
    for (int seat = 0; seat < std::ssize(seats); ++seat) {
      if (seats[seat] && seats[seat]->occupant.account == entrant->account) table->GiveUp(seat);
    }
  }
  // The table's GiveUp() may already have led to OnLeft(), which ranks the entrant; the check then
  // prevents a second elimination. This also covers a player who registered and never sat down,
  // for whom no table reports a departure.
  if (entrant->rank == 0) Eliminate(*entrant);
  peer.Send(TOURNAMENTREMOVE{.Result = ERROR::OK});
}

// The channel must match the table that MergeIfFewer() wrote into the entrant. A failure at any
// step is answered with OK = false; on success nothing is sent from here.
void Tournaments::Arrive(Peer& peer, const RELAYADDCMD& arrive) {
  Entrant* entrant = Find(peer.Player().id);
  HoldemTable* table = entrant ? TableOf(entrant->table) : nullptr;
  if (!table || entrant->table != arrive.Channel || !table->Arrive(peer)) peer.Send(RELAYADD{.OK = false});
}

// Each hand also tells the table, watchers included, how many are left.
void Tournaments::OnHandStarting(HoldemTable& table) {
  // The level is read anew as a hand starts, so a rise in the blinds waits for the next hand and
  // leaves the current one alone.
  if (const TournamentBlindScriptData* blinds = BlindsOf(Level())) {
    table.SetBlinds(blinds->sb, blinds->bb, blinds->ante);
  }
  table.SendAll(Info());
}

void Tournaments::OnBetweenHands(HoldemTable& table) {
  for (const auto& seat : table.Seats()) {
    if (!seat) continue;
    if (Entrant* entrant = FindByName(seat->occupant.nickname)) entrant->chips = seat->chips;
  }
  // Merging goes first. If it breaks up this very table, Balance() no longer finds it among the
  // live ones and does nothing.
  MergeIfFewer();
  Balance(table);
  // Whoever registered and never came is out once the tables are down to their last player.
  const auto seated = std::ranges::count_if(m_entrants, [](const Entrant& each) { return !each.table.empty(); });
  if (seated <= 1) {
    for (Entrant& entrant : m_entrants) {
      // Left() falls by one with each elimination, so with one player seated and two absent, the
      // absent ones take places 3 and 2.
      if (entrant.rank == 0 && entrant.table.empty()) Eliminate(entrant);
    }
  }
  if (Left() <= 1) Finish();
}

// Whoever leaves a table with nothing, or gives up, is out.
void Tournaments::OnLeft(const Occupant& occupant, Decimal) {
  Entrant* entrant = FindByName(occupant.nickname);
  if (entrant && entrant->rank == 0) Eliminate(*entrant);
}

void Tournaments::Eliminate(Entrant& entrant) {
  // Counted while this entrant's own rank is still 0, so the count includes it: the first of 12 to
  // go is 12th, and with two left the loser is 2nd. The rank has to be set before Pay() and
  // GivePoints(), which both read it.
  entrant.rank = Left();
  entrant.chips = 0;
  entrant.table.clear();
  Log::Info("Practice tournament {}: {} is out in place {}", kSeq, entrant.nickname, entrant.rank);
  Pay(entrant);
  GivePoints(entrant);
  TellInfo();
}

Decimal Tournaments::PrizeOf(int rank) const {
  const TournamentData data = Data();
  // Rank 2 gets 1000 * 0.3 = 300. Floor() drops any fraction, so a changed pool or share still
  // pays whole amounts.
  return (data.GetPrizePool(PrizeType::PointFixed) * data.PrizeDatas().front().GetRankValue(rank)).Floor();
}

// The place ends the entry, which a restart no longer pays back.
void Tournaments::Pay(const Entrant& entrant) {
  if (entrant.account == 0) return;
  const Decimal prize = PrizeOf(entrant.rank);
  // Forgetting the entry and crediting the prize commit together, so a stop in between cannot
  // leave a player with both the prize and a refund. The entry goes even when the place earns no
  // prize.
  m_servers.database.Transaction([&] {
    m_servers.Get<TournamentEntries>().Forget(entrant.account);
    if (prize > 0) m_servers.ledger.Credit(entrant.account, kCoin, prize, "tournament prize");
  });
  if (prize > 0) TellWallet(m_servers, entrant.account);
}

// The result tells the totals before the place's points, which the client adds as it shows them.
void Tournaments::GivePoints(const Entrant& entrant) {
  const auto player = entrant.account == 0 ? std::nullopt : m_servers.accounts.Find(entrant.account);
  if (!player) return;
  const int players = static_cast<int>(m_entrants.size());
  TournamentPoints points = Current(m_servers.accounts.Load<TournamentPoints>(entrant.account), DateTime::UtcNow());
  // The winner of 12 gets (12 - 1) * 10 = 110 points and the last one out gets 0. Bots and those
  // already out count as players here.
  const NatsRecords::TournamentPointInfo result{.addTp = (players - entrant.rank) * kPointsPerPlace,
                                                .tournamentName = Data().name,
                                                .round = kRound,
                                                .ranking = entrant.rank,
                                                .totalPlayerCount = players,
                                                .seasonPoint = points.seasonPoint,
                                                .weekPoint = points.weekPoint,
                                                .season = points.season,
                                                .week = points.week};
  points.seasonPoint += result.addTp;
  points.weekPoint += result.addTp;
  // Stored before the message is published, so a client that asks for its points on hearing it
  // finds them included.
  m_servers.accounts.Store(entrant.account, points);
  m_servers.bus.Publish(Bus::TopicOf(player->nickname), NatsRecords::Kind::TOURNAMENT,
                        PlayerChat::TOPIC_KIND::TOURNAMENT_POINT, EncodeRecord(result));
}

// Once the field fits on fewer tables, the one with fewer players breaks up into the others.
void Tournaments::MergeIfFewer() {
  std::vector<HoldemTable*> tables = Tables();
  // Two tables merge at 9 left, since (2 - 1) * 9 is what one table seats. Left() also counts
  // registered players who have not sat down, which keeps room for them.
  if (tables.size() < 2 || Left() > (std::ssize(tables) - 1) * kSeats) return;
  // The negated number settles ties towards the higher table number: at 4 players each, (4, -2) is
  // less than (4, -1), so table 2 breaks up.
  HoldemTable* breaking = *std::ranges::min_element(
      tables, {}, [](const HoldemTable* table) { return std::pair(table->room().Count(), -table->room().number); });
  if (breaking->Hand()) return;  // the next one to end breaks it
  std::erase(tables, breaking);
  const auto& seats = breaking->Seats();
  for (int seat = 0; seat < std::ssize(seats); ++seat) {
    if (!seats[seat]) continue;
    const auto target =
        std::ranges::find_if(tables, [](const HoldemTable* table) { return table->room().FreeSeat().has_value(); });
    if (target == tables.end()) break;
    std::optional<HoldemTable::Seat> moving = breaking->Release(seat);
    if (!moving) continue;
    Entrant* entrant = FindByName(moving->occupant.nickname);
    // Written before the client hears of the move, since Arrive() compares the channel the client
    // names with this one.
    if (entrant) entrant->table = (*target)->room().name;
    if (moving->peer) {
      moving->peer->Send(MERGE{.SourceName = breaking->room().name,
                               .TargetName = (*target)->room().name,
                               .RoomLevel = INFO::ROOM_LEVEL::START_1});
    }
    (*target)->Take(std::move(*moving));
  }
  breaking->Stop();
  // Once off this list the table is gone for Tables() and TableOf(), so joins and relay reports
  // pass it by.
  std::erase(m_tables, breaking->room().name);
  Log::Info("Practice tournament {}: {} has broken up", kSeq, breaking->room().name);
}

// A table two players fuller than another gives one of them up, the last seated, to the emptiest. A player's client
// hears `CHANGECHANNEL` and then its new table.
void Tournaments::Balance(HoldemTable& table) {
  const std::vector<HoldemTable*> tables = Tables();
  if (tables.size() < 2 || std::ranges::find(tables, &table) == tables.end()) return;
  HoldemTable* emptiest =
      *std::ranges::min_element(tables, {}, [](const HoldemTable* each) { return each->room().Count(); });
  // At 7 against 6 a move would merely swap the sizes; at 7 against 5 it makes 6 and 6. If this
  // table is itself the emptiest, the difference is 0.
  if (table.room().Count() - emptiest->room().Count() < 2) return;
  const auto& seats = table.Seats();
  int last = static_cast<int>(seats.size()) - 1;
  while (last >= 0 && !seats[last]) --last;
  std::optional<HoldemTable::Seat> moving = table.Release(last);
  if (!moving) return;
  const Ref<Peer> peer = moving->peer;
  if (Entrant* entrant = FindByName(moving->occupant.nickname)) entrant->table = emptiest->room().name;
  if (peer) peer->Send(CHANGECHANNEL{});  // OK
  emptiest->Take(std::move(*moving));
  // In a merge the client asks to arrive; here the server brings the player over itself, after
  // Take() has put the seat there.
  if (peer) emptiest->Arrive(*peer);
}

// The last one in wins, after the table has shown the others go.
void Tournaments::Finish() {
  // Another pause between hands may follow the end, and it must not pay the winner twice.
  if (m_isOver) return;
  const auto winner = std::ranges::find(m_entrants, 0, &Entrant::rank);
  if (winner == m_entrants.end()) return;
  m_isOver = true;
  // Set here and not through Eliminate(), which would clear the table name that the win message
  // needs below.
  winner->rank = 1;
  Log::Info("Practice tournament {} is won by {}", kSeq, winner->nickname);
  for (HoldemTable* table : Tables()) table->Stop();
  Pay(*winner);
  GivePoints(*winner);
  TellInfo();
  if (winner->account == 0) return;
  HoldemTable* table = TableOf(winner->table);
  const AccountId account = winner->account;
  const Decimal prize = PrizeOf(1);
  // The callback holds the account and looks the seat up again when it fires, as the player may
  // have left or reconnected during the delay.
  m_servers.timers.After(this, kWinDelay, [table, account, prize] {
    if (!table) return;
    for (const auto& seat : table->Seats()) {
      if (!seat || seat->occupant.account != account || !seat->peer) continue;
      TOURNAMENTADD win{.Result = ERROR::YOUWIN, .isGamePlaying = true};
      win.pointList[kCoin] = prize;
      seat->peer->Send(win);
    }
  });
}

TOURNAMENTINFO Tournaments::Info() const {
  return {.UserCount = Left(),
          .JoinCount = static_cast<int>(m_entrants.size()),
          .JoinUserCount = static_cast<int>(m_entrants.size())};
}

void Tournaments::TellInfo() {
  for (HoldemTable* table : Tables()) table->SendAll(Info());
}

// The relay room server

void Tournaments::Report(Peer& peer, const INFOADDCMD& watch) {
  if (watch.TournamentSeq != kSeq) return peer.Send(INFOADD{.OK = false});
  // A peer that asks twice is dropped first, so it is listed once and gets each report once.
  StopReporting(peer);
  m_watchers.push_back({&peer});
  peer.Send(INFOADD{.OK = true});
  peer.Send(RelayInfo());
}

void Tournaments::StopReporting(Peer& peer) {
  std::erase_if(m_watchers, [&](const Watcher& watcher) { return !watcher.peer || watcher.peer.Get() == &peer; });
}

void Tournaments::ReportToAll() {
  // Peers that are gone must go first, as the loop below uses the rest without a check.
  std::erase_if(m_watchers, [](const Watcher& watcher) { return !watcher.peer; });
  if (!m_watchers.empty()) {
    const RELAYINFO info = RelayInfo();
    for (const Watcher& watcher : m_watchers) watcher.peer->Send(info);
  }
  // Schedules itself again even with no watchers, so Report() needs no timer of its own.
  m_servers.timers.After(this, kReportInterval, &Tournaments::ReportToAll);
}

RELAYINFO Tournaments::RelayInfo() const {
  RELAYINFO info{.TournamentSeq = kSeq};
  for (HoldemTable* table : Tables()) {
    RELAYINFOROOM& room = info.RoomList.emplace_back();
    room.RoomName = table->room().name;
    room.RoomLevel = table->room().roomLevel;
    room.UserCount = table->room().Count();
    // One entry for each seat, so that the index is the seat number and a free seat leaves a blank
    // entry.
    room.Users.resize(kSeats);
    const std::vector<std::optional<Decimal>> stacks = table->Stacks();
    for (int seat = 0; seat < std::ssize(table->Seats()) && seat < kSeats; ++seat) {
      const auto& at = table->Seats()[seat];
      if (!at) continue;
      const Decimal chips = stacks[seat].value_or(0);
      room.Users[seat] = RELAYUSERINFO{.Nickname = at->occupant.nickname, .Chips = chips};
      room.TableTotalChip += chips;
      if (chips > room.ChipLeaderChip) {
        room.ChipLeader = at->occupant.nickname;
        room.ChipLeaderChip = chips;
      }
    }
  }
  return info;
}

// Look-ups

std::vector<HoldemTable*> Tournaments::Tables() const {
  std::vector<HoldemTable*> tables;
  for (const std::string& name : m_tables) {
    if (HoldemTable* table = m_servers.Get<HoldemTables>().TableOf(name)) tables.push_back(table);
  }
  return tables;
}

HoldemTable* Tournaments::TableOf(const std::string& room) const {
  if (room.empty() || std::ranges::find(m_tables, room) == m_tables.end()) return nullptr;
  return m_servers.Get<HoldemTables>().TableOf(room);
}

HoldemTable* Tournaments::TableOf(AccountId account) {
  const Entrant* entrant = Find(account);
  return entrant ? TableOf(entrant->table) : nullptr;
}

// Rank 0 covers bots, seated players and those registered but not yet seated.
int Tournaments::Left() const { return static_cast<int>(std::ranges::count(m_entrants, 0, &Entrant::rank)); }

// The pointer reaches into `m_entrants` and holds until the next entrant is added, which may move
// the vector's contents.
Tournaments::Entrant* Tournaments::Find(AccountId account) {
  const auto found = std::ranges::find(m_entrants, account, &Entrant::account);
  return account == 0 || found == m_entrants.end() ? nullptr : &*found;
}

// Finds bots as well, which Find() cannot. The first match is taken, so nicknames have to differ
// among the entrants.
Tournaments::Entrant* Tournaments::FindByName(const std::string& nickname) {
  const auto found = std::ranges::find(m_entrants, nickname, &Entrant::nickname);
  return found == m_entrants.end() ? nullptr : &*found;
}

}  // namespace quellin::practice
