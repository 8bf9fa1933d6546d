#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/routes/tournament.h"
#include "net/models/tournament_data.h"
#include "net/socket/packets/tournament.h"
#include "practice/holdem/holdem_table.h"

namespace quellin::practice {

// The practice tournament: a turbo freeze-out of bots on two tables, which opens and starts as soon as its first player
// has registered. Its blinds rise by the blind table, one level every `ServerSettings::tournamentLevelSeconds`; whoever
// has no chips left at the end of a hand is out and ranked, the top three ranks share a fixed pool through the ledger,
// and once the field fits on one table the smaller table breaks up into the other. A player's place, once fixed, earns
// tournament points, of which the player hears over the bus. `servers.Get<Tournaments>()`.
class Tournaments final : public Tracked {
 public:
  static constexpr int kSeq = 7001, kRound = 12;
  static constexpr int kBlindType = 3;  // the turbo
  static constexpr int kTables = 2, kBots = 11, kSeats = 9;
  static constexpr int kCoin = 101;
  static constexpr int kStack = 1500, kEntryFee = 100, kPool = 1000;

  explicit Tournaments(Servers& servers);
  ~Tournaments() override;

  // As "Tournament/Join" does: pays the entry fee and starts the tournament if it waited. Gives the route's error, or
  // 0.
  int Register(AccountId account);
  // Deals the first hands without waiting for a player, for those who only watch.
  void Start();

  // The record that the client reads, with the live numbers.
  TournamentData Data() const;
  // The caller's own entry, if any, in the record's list.
  TournamentData DataFor(AccountId account) const;
  std::optional<TournamentPlayer> EntryOf(AccountId account) const;
  // The player's tournament points of this season and of this week.
  struct Points {
    int season = 0, week = 0;
  };
  Points PointsOf(AccountId account) const;
  TounamentRealtimeRankingGetResponse Ranking() const;

  // The client of a registered player asks for its seat.
  void Join(Peer& peer, const TOURNAMENTADDCMD& join);
  void GiveUp(Peer& peer, const TOURNAMENTREMOVECMD& leave);
  // A player whose table has broken up comes to the one named in `MERGE`.
  void Arrive(Peer& peer, const RELAYADDCMD& arrive);
  // The relay room server's reports on the tournament's tables: `RELAYINFO` now and while the peer watches.
  void Report(Peer& peer, const INFOADDCMD& watch);
  void StopReporting(Peer& peer);

  bool IsRunning() const { return m_startTime.has_value() && !m_isOver; }
  bool IsOver() const { return m_isOver; }
  int Level() const;
  // Live tables, in order of their numbers.
  std::vector<HoldemTable*> Tables() const;
  // Null for a room that is not one of this tournament's.
  HoldemTable* TableOf(const std::string& room) const;
  // Where the player sits; null once out.
  HoldemTable* TableOf(AccountId account);
  // Those still playing.
  int Left() const;

 private:
  struct Entrant {
    AccountId account = 0;  // 0 for a bot
    std::string nickname;
    std::string table;  // the room's name, while playing
    Decimal chips;      // at the last look
    int rank = 0;       // once out
  };
  struct Watcher {
    Ref<Peer> peer;
  };

  Entrant* Find(AccountId account);
  Entrant* FindByName(const std::string& nickname);
  const BetRule2ScriptData& Rule() const { return m_rule; }
  void OpenTables();
  void Begin();
  void OnHandStarting(HoldemTable& table);
  void OnBetweenHands(HoldemTable& table);
  void OnLeft(const Occupant& occupant, Decimal chips);
  void Eliminate(Entrant& entrant);
  void Pay(const Entrant& entrant);
  void GivePoints(const Entrant& entrant);
  Decimal PrizeOf(int rank) const;
  void MergeIfFewer();
  void Balance(HoldemTable& table);
  void Finish();
  TOURNAMENTINFO Info() const;
  void TellInfo();
  void ReportToAll();
  RELAYINFO RelayInfo() const;

  Servers& m_servers;
  BetRule2ScriptData m_rule;
  std::vector<std::string> m_tables;  // room names, as long as they play
  std::vector<Entrant> m_entrants;
  std::optional<DateTime> m_startTime;
  bool m_isOver = false;
  std::vector<Watcher> m_watchers;
};

}  // namespace quellin::practice
