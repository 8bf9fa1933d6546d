#pragma once

#include <list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/csv/bet_rule_scripts.h"
#include "net/models/game_kinds.h"
#include "practice/frame/servers.h"

namespace quellin::practice {

// Of every coin. Their ids differ from those of the baccarat and blackjack levels.
const std::vector<BetRule2ScriptData>& HoldemRules();
// Null for an unknown id.
const BetRule2ScriptData* FindHoldemRule(int id);
// Whether a rule type names a category of coins (club, blockchain) rather than one coin.
bool IsCategory(int type);
// The coin that a player sits with at a table of the rule: the rule's own, or for a category the coin joined with.
int TableCoin(const BetRule2ScriptData& rule, int joinHouse);

struct Occupant {
  AccountId account = 0;  // 0 for a bot
  std::string nickname;
  Decimal chips;
};

// A table as the lists show it. Whoever deals at it keeps `seats` up to date.
struct Room {
  int Count() const;
  std::optional<int> FreeSeat() const;
  bool IsTournamentTable() const { return tournamentSeq >= 0; }
  std::optional<int> SeatOf(AccountId account) const;

  std::string name;  // the channel
  int number = 0;
  GAMETYPE game = GAMETYPE::TEXASHOLDEM;
  int rule = 0;
  int dealer = 0;
  bool isSpeed = false;
  bool isPrivate = false;                        // listed only to those who know its name
  int tournamentSeq = -1, tournamentRound = -1;  // of a tournament's table
  ROOM_LEVEL roomLevel = ROOM_LEVEL::NONE;       // a tournament table's stage
  std::vector<std::optional<Occupant>> seats;
  std::string history;  // the baccarat road
};

// What "Player/SetReBuyIn" has asked for, kept in the database: a seat that the next servers give back after a restart
// tops up as it was asked to. Nothing is charged until a table seats the player.
struct BuyIn {
  int coin = 0;
  Decimal amount;
  bool refill = false;
};

// Every room of the table games: `servers.Get<Rooms>()`. It begins with bots at all but the highest stakes.
class Rooms final : public Tracked {
 public:
  explicit Rooms(Servers& servers);

  // An empty room, which stays at its address while the servers run. The rule must be one of the game's.
  Room& Open(GAMETYPE game, int rule, int dealer = 0, bool isPrivate = false);
  // An empty room under the name that earlier servers gave it, so that all who sat there find it again; null where
  // the name is not one of the game and rule, or its number is taken.
  Room* OpenAgain(const std::string& name, GAMETYPE game, int rule, bool isPrivate);
  // A name that earlier servers gave a room, which no room opened from now on takes.
  void KeepFree(const std::string& name);
  // The name of each room of that game and rule begins so, and goes on with its number.
  static std::string NameOfRule(GAMETYPE game, int rule);
  // Tells every lobby that a player has opened this hold'em room.
  void Announce(const Room& room);
  // With a name that nobody in a room has.
  Occupant NewBot(Decimal chips);

  const std::list<Room>& All() const { return m_rooms; }
  // The public ones.
  std::vector<const Room*> Listed(GAMETYPE game, int rule) const;
  // These three give null when there is none.
  Room* Find(const std::string& name);
  Room* Find(GAMETYPE game, int number);
  // The fullest public room with a free seat; one of those to avoid only when there is no other.
  Room* FindFree(GAMETYPE game, int rule, std::span<const std::string> avoid = {});

  // The last one asked for stands, also for refills: a table reads it as it tops a seat up, and tells nobody of it.
  std::optional<BuyIn> BuyInOf(AccountId account) const;
  void SetBuyIn(AccountId account, const BuyIn& buyIn);

 private:
  Room& Make(GAMETYPE game, int rule, int number, int dealer, bool isPrivate);
  void SeatBots(Room& room, int count, Decimal chips);

  Servers& m_servers;
  std::list<Room> m_rooms;
  int m_lastNumber = 0;
  size_t m_botsMade = 0;
};

}  // namespace quellin::practice
