#include "practice/holdem/holdem_tables.h"

#include "net/socket/packets/tournament.h"
#include "practice/holdem/table_chips.h"

namespace quellin::practice {
namespace {

void JoinTable(Peer& peer, const ADDCMD& join) {
  if (!peer.SignIn(join.Token)) return peer.Send(ADD{.Error = ADD_ERROR::TOKEN});
  // Baccarat and blackjack are dealt by rooms of their own.
  if (join.GameType != GAMETYPE::TEXASHOLDEM) return peer.Send(ADD{.Error = ADD_ERROR::CONTENTS_CLOSED});
  peer.servers.Get<HoldemTables>().Join(peer, join);
}

void WatchTable(Peer& peer, const RELAYADDCMD& watch) { peer.servers.Get<HoldemTables>().Watch(peer, watch); }
// A watcher that closes the list of tables before it watches one has nothing to stop, on either server; the table
// answers for one that watches.
void StopWatchingNothing(Peer& peer, const RELAYREMOVECMD&) { peer.Send(RELAYREMOVE{}); }
// A client acknowledges what it has shown of a hand on its own time, so an acknowledgement can arrive after its seat
// has gone, or on the socket that replaced a lost one before the seat is back: there is nothing left to tell.
void AcknowledgeNoTable(Peer&, const NEXTCMD&) {}
void AcknowledgeNoTableAnimation(Peer&, const ANITURNCMD&) {}

PRACTICE_COMMANDS(Port::Tables, JoinTable, StopWatchingNothing, AcknowledgeNoTable, AcknowledgeNoTableAnimation);
PRACTICE_COMMANDS(Port::Relay, WatchTable, StopWatchingNothing);

}  // namespace

// Both outlive the tables, which keep the chips at them beside the ledger until they are cashed out.
HoldemTables::HoldemTables(Servers& servers) : m_servers(servers) {
  servers.Get<Rooms>();
  servers.Get<TableChips>();
}

void HoldemTables::Join(Peer& peer, const ADDCMD& join) {
  Rooms& rooms = m_servers.Get<Rooms>();
  const AccountId account = peer.Player().id;
  Room* room = nullptr;
  // The seat that the player has at a table; one in a tournament is not, and is reached by the tournament's join.
  for (const Room& each : rooms.All()) {
    if (each.game == GAMETYPE::TEXASHOLDEM && !each.IsTournamentTable() && each.SeatOf(account)) {
      room = rooms.Find(each.name);
    }
  }
  if (!room && join.Replay) return Rejoin(peer, join);
  if (!room && !join.Channel.empty()) room = rooms.Find(join.Channel);
  // "New table" asks for a table of its own, not for a free seat at another.
  const bool isNewTable = join.IsCreateRoom && !join.IsUnableCreateRoom && join.Channel.empty();
  if (!room && !isNewTable) room = rooms.FindFree(GAMETYPE::TEXASHOLDEM, join.SID, join.enteredRooms);
  if (!room && !join.IsUnableCreateRoom && FindHoldemRule(join.SID)) {
    // A friends' table, listed only to those whom its players invite, where "New table" asks for one. A join to a
    // friends' table that is there already carries the flag too, so without the ask it says nothing.
    room = &rooms.Open(GAMETYPE::TEXASHOLDEM, join.SID, 0, isNewTable && join.IsPrivateChannel);
    rooms.Announce(*room);
  }
  HoldemTable* table = room ? TableOf(room->name) : nullptr;
  if (!table) return peer.Send(ADD{.Error = ADD_ERROR::FULL});
  table->Join(peer, join);
}

// A client that ran on at the table while the servers were killed and started again asks for its seat back within its
// reconnect. The start paid the seat back: the player sits down again with those chips.
void HoldemTables::Rejoin(Peer& peer, const ADDCMD& join) {
  const std::optional<TableChips::PaidSeat> paid =
      m_servers.Get<TableChips>().TakePaidSeat(peer.Player().id, join.Channel);
  Room* room = paid ? TableAgain(join.Channel, join.SID, paid->isPrivate) : nullptr;
  HoldemTable* table = room ? TableOf(room->name) : nullptr;
  if (!table) return peer.Send(ADD{.Error = ADD_ERROR::HOLDEM_JOIN, .Replay = true});
  table->SitAgain(peer, join, paid->coin, paid->chips, paid->fromSubCoin);
}

// The servers make their rooms afresh as they start: the same table where it is there again with a free seat, else
// another of its blinds, as a first join finds one. A friends' table, which no start makes, is opened again as one,
// under its own name, so that the friends who ask back sit down together; the seat, not the client, tells which it was.
Room* HoldemTables::TableAgain(const std::string& channel, int rule, bool isPrivate) {
  Rooms& rooms = m_servers.Get<Rooms>();
  if (Room* same = rooms.Find(channel);
      same && same->game == GAMETYPE::TEXASHOLDEM && same->isPrivate == isPrivate && same->FreeSeat()) {
    return same;
  }
  // The blinds that the seat was bought at, which the room's name tells.
  if (!channel.starts_with(Rooms::NameOfRule(GAMETYPE::TEXASHOLDEM, rule)) || !FindHoldemRule(rule)) return nullptr;
  if (isPrivate) {
    if (Room* again = rooms.OpenAgain(channel, GAMETYPE::TEXASHOLDEM, rule, true)) return again;
  } else if (Room* other = rooms.FindFree(GAMETYPE::TEXASHOLDEM, rule)) {
    return other;
  }
  Room& opened = rooms.Open(GAMETYPE::TEXASHOLDEM, rule, 0, isPrivate);
  rooms.Announce(opened);
  return &opened;
}

void HoldemTables::Watch(Peer& peer, const RELAYADDCMD& watch) {
  HoldemTable* table = TableOf(watch.Channel);
  if (!table) return peer.Send(RELAYADD{.OK = false});
  table->Watch(peer);
}

HoldemTable* HoldemTables::TableOf(const std::string& name) {
  if (const auto found = m_tables.find(name); found != m_tables.end()) return found->second.get();
  Room* room = m_servers.Get<Rooms>().Find(name);
  const BetRule2ScriptData* rule = room && room->game == GAMETYPE::TEXASHOLDEM ? FindHoldemRule(room->rule) : nullptr;
  if (!rule) return nullptr;
  return m_tables.emplace(name, std::make_unique<HoldemTable>(m_servers, *room, *rule)).first->second.get();
}

HoldemTable& HoldemTables::Open(Room& room, const BetRule2ScriptData& rule) {
  auto& table = m_tables[room.name];
  table = std::make_unique<HoldemTable>(m_servers, room, rule);
  return *table;
}

}  // namespace quellin::practice
