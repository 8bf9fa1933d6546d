/*
 * Answers the socket commands of two ports: one lists rooms and finds seats, the other keeps
 * clients informed about tables they watch. The first port's commands are answered once from the
 * state of `Rooms`. `WatchRule` instead enters the peer in `RuleWatchers`, which reports at once
 * and then by timer until the peer leaves, watches another rule or stops. Tournament watchers are
 * handed to `Tournaments`, and `StopWatching` ends both kinds.
 */
#include <algorithm>

#include "net/socket/packets/client.h"
#include "net/socket/packets/room.h"
#include "net/socket/packets/tournament.h"
#include "practice/frame/commands.h"
#include "practice/rooms/listing.h"
#include "practice/tournament/tournaments.h"

namespace quellin::practice {
namespace {

constexpr Seconds kReportInterval{2.f};
constexpr int kReportsPerWaitingBot = 2;
constexpr int kEnoughForATable = 3;

void ListRooms(Peer& peer, const ROOMCMD& request) {
  ROOM reply;
  for (const Room* room : peer.servers.Get<Rooms>().Listed(request.GameType, request.SID)) {
    auto& listed = reply.list.emplace_back(Listing<ROOM::Ch>(*room));
    listed.area = request.area;
    listed.History = room->history;
  }
  peer.Send(reply);
}

void ListIndoorRooms(Peer& peer, const ROOMINDOORCMD& request) {
  ROOMINDOOR reply;
  for (const Room* room : peer.servers.Get<Rooms>().Listed(request.GameType, request.SID)) {
    reply.list.push_back(Listing<ROOMINDOOR::Ch>(*room));
  }
  peer.Send(reply);
}

// Only says whether there is a seat: the table's own server gives it.
void AskForSeat(Peer& peer, const ROOMADDCMD& request) {
  Rooms& rooms = peer.servers.Get<Rooms>();
  // A negative number asks for any room of the rule with a free seat, any other for that very
  // room.
  const Room* room =
      request.Number < 0 ? rooms.FindFree(request.GameType, request.SID) : rooms.Find(request.GameType, request.Number);
  // The rule matters when a room was asked for by number, because `Find` compares only the number
  // and the game.
  if (!room || room->rule != request.SID) return peer.Send(ROOMADD{.Result = ERROR::NOROOM});
  // `FULL` can only come up for a room asked for by number: `FindFree` returns none without a
  // seat.
  peer.Send(room->FreeSeat() ? ROOMADD{.Channel = room->name} : ROOMADD{.Result = ERROR::FULL});
}

void FindOwnSeat(Peer& peer, const REPLAYCMD& request) {
  const auto isAsker = [&](const std::optional<Occupant>& seat) {
    // Bots have account 0, so without the second test a `uid` of "0" would find a bot's seat.
    return seat && seat->account != 0 && std::to_string(seat->account) == request.uid;
  };
  for (const Room& room : peer.servers.Get<Rooms>().All()) {
    if (std::ranges::any_of(room.seats, isAsker)) return peer.Send(REPLAY{.RoomNumber = room.number});
  }
  peer.Send(REPLAY{.Result = ToInt(ERROR::NOROOM)});
}

PRACTICE_COMMANDS(Port::Rooms, ListRooms, ListIndoorRooms, AskForSeat, FindOwnSeat);

RELAYROOMDATA Standing(const Room& room) {
  RELAYROOMDATA data{.RoomName = room.name, .UserCount = room.Count()};
  for (const auto& seat : room.seats) {
    if (!seat) continue;
    data.TableTotalChip += seat->chips;
    // With equal chips the lower seat stays the leader, as only a larger stack replaces it.
    if (seat->chips <= data.ChipLeaderChip) continue;
    data.ChipLeader = seat->nickname;
    data.ChipLeaderChip = seat->chips;
  }
  return data;
}

// Reports on a hold'em rule's tables to those who want to watch one, or wait for a seat. While there is no seat, bots
// join the queue until it is long enough for a new table.
class RuleWatchers final : public Tracked {
 public:
  // There are no watchers yet, so this first call only starts the timer that then keeps renewing
  // itself.
  explicit RuleWatchers(Servers& servers) : m_servers(servers) { ReportToAll(); }

  void Add(Peer& peer, int rule) {
    // A peer watches one rule at a time: a new one replaces the old, and its count of reports
    // starts again at 0.
    Remove(peer);
    Report(m_watchers.emplace_back(Watcher{&peer, rule}));
  }

  void Remove(Peer& peer) {
    std::erase_if(m_watchers, [&](const Watcher& watcher) { return watcher.peer.Get() == &peer; });
  }

 private:
  struct Watcher {
    Ref<Peer> peer;
    int rule = 0;
    int reports = 0;
  };

  void ReportToAll() {
    // Peers that are gone have to be dropped first, since `Report` uses the peer without a check
    // and counts the watchers as the queue.
    std::erase_if(m_watchers, [](const Watcher& watcher) { return !watcher.peer; });
    for (Watcher& watcher : m_watchers) Report(watcher);
    m_servers.timers.After(this, kReportInterval, &RuleWatchers::ReportToAll);
  }

  void Report(Watcher& watcher) {
    Rooms& rooms = m_servers.Get<Rooms>();
    // "Empty" is said of a seat, not of the list.
    RELAYROOM report{.IsEmpty = rooms.FindFree(GAMETYPE::TEXASHOLDEM, watcher.rule) != nullptr};
    for (const Room* room : rooms.Listed(GAMETYPE::TEXASHOLDEM, watcher.rule)) {
      report.RoomList.push_back(Standing(*room));
    }
    watcher.peer->Send(report);
    // With a seat free there is no queue to tell of, and `reports` does not go up.
    if (report.IsEmpty) return;
    const int players = static_cast<int>(std::ranges::count(m_watchers, watcher.rule, &Watcher::rule));
    // One more bot for every two reports without a seat. A lone watcher is told 1 twice, then 2
    // twice, and 3 from then on.
    const int bots = watcher.reports++ / kReportsPerWaitingBot;
    // The bots only fill the queue up to `kEnoughForATable`, while `max` keeps a longer queue of
    // people as it is: five watchers are told 5.
    watcher.peer->Send(RESERVATIONCOUNT{.Count = std::max(players, std::min(players + bots, kEnoughForATable))});
  }

  Servers& m_servers;
  std::vector<Watcher> m_watchers;
};

void WatchRule(Peer& peer, const INFOROOMADDCMD& request) {
  // Refused before `Add`, so a watch that the peer already has goes on.
  if (!FindHoldemRule(request.SID)) return peer.Send(INFOADD{.OK = false});
  peer.servers.Get<RuleWatchers>().Add(peer, request.SID);
}

void WatchTournament(Peer& peer, const INFOADDCMD& watch) { peer.servers.Get<Tournaments>().Report(peer, watch); }

void StopWatching(Peer& peer, const INFOREMOVECMD&) {
  // The command is not looked at for which kind of watch ends, so the peer is taken off both.
  peer.servers.Get<RuleWatchers>().Remove(peer);
  peer.servers.Get<Tournaments>().StopReporting(peer);
  peer.Send(INFOREMOVE{});
}

PRACTICE_COMMANDS(Port::RelayRooms, WatchRule, WatchTournament, StopWatching);

}  // namespace
}  // namespace quellin::practice
