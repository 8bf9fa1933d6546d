/*
 * Keeps the lists of open and of joined tournaments, with sit-and-go games in maps of their own,
 * and the player's tickets by type. Tournaments are grouped by their main prize number, so a
 * lookup picks the group first and then searches it by `seq`. A joined tournament carries the
 * player's own entry, from which the join state, a re-entry and the game to replay are worked out.
 */
#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "net/http/routes/tournament_ticket.h"
#include "tournament/tournament_join_state.h"
#include "tournament/tournament_regist_guid.h"

namespace quellin {
namespace {

using Tournaments = std::vector<TournamentData>;
using EntryState = TournamentPlayer::State;

constexpr int kFreeTicketType = 254;
constexpr std::string_view kTicketLog = "<color=#00FF00>[Tournament Ticket]</color>";

// Within a group the order of the input is kept. An empty input gives no groups, so the setters
// that loop over the result then change nothing.
GameMaster::TournamentMap ByPrize(const Tournaments& tournaments) {
  GameMaster::TournamentMap groups;
  for (const TournamentData& tournament : tournaments) groups[tournament.GetMainPrizeSeq()].push_back(tournament);
  return groups;
}

// Stable, so tournaments that compare equal keep the order in which they came.
void Sort(Tournaments& tournaments) { std::stable_sort(tournaments.begin(), tournaments.end()); }

// Keeps a `seq` from being listed twice. A match is overwritten where it stands: with 5, 8, 9
// listed, a new 8 takes the second place, while a 12 goes to the end.
void ReplaceOrAppend(Tournaments& tournaments, const TournamentData& tournament) {
  const auto found = std::ranges::find(tournaments, tournament.seq, &TournamentData::seq);
  if (found == tournaments.end()) {
    tournaments.push_back(tournament);
  } else {
    *found = tournament;
  }
}

// Takes the first player record as the player's own; null when there is none. The pointer leads
// into `joined`, so it must not outlive it or a change to its records.
const TournamentPlayer* OwnEntry(const TournamentData& joined) {
  return joined.TournamentPlayers.empty() ? nullptr : &joined.TournamentPlayers.front();
}

std::optional<TournamentData> EarliestBeingPlayed(const Tournaments& joined) {
  std::optional<TournamentData> earliest;
  for (const TournamentData& tournament : joined) {
    const TournamentPlayer* entry = OwnEntry(tournament);
    if (!entry || entry->state != EntryState::Playing) continue;
    // Strictly earlier, so of two that started at the same time the first in the list is kept.
    if (!earliest || tournament.startTime < earliest->startTime) earliest = tournament;
  }
  return earliest;
}

// Replaces the whole ticket of that type, not just its amount; if a list names a type twice, the
// later one counts.
void PutTicket(std::map<int, TournamentTicketData>& tickets, const TournamentTicketData& ticket) {
  tickets[ticket.type] = ticket;
  Debug::Log("{} Create : type : {}, {}", kTicketLog, ticket.type, ticket.amount);
}

}  // namespace

// Replaces whole groups, but only those that occur in the list: with prizes 1 and 2 held, a list
// of prize 1 alone leaves group 2 as it was.
void GameMaster::SetTournamentList(const Tournaments& tournamentInfoList, bool isSitAndGo) {
  for (auto& [prizeSeq, group] : ByPrize(tournamentInfoList)) {
    Sort(group);
    (isSitAndGo ? sitAndGoList : tournamentList)[prizeSeq] = std::move(group);
  }
}

// Left unsorted on purpose of lookup: `SetReentryTournamentPlayer` takes the last entry of a
// `seq`, so the incoming order carries meaning.
void GameMaster::SetJoinTournamentList(const Tournaments& joinTournamentInfoList, bool isSitAndGo) {
  for (auto& [prizeSeq, group] : ByPrize(joinTournamentInfoList)) {
    (isSitAndGo ? joinSitAndGoList : joinTournamentList)[prizeSeq] = std::move(group);
  }
}

void GameMaster::AddTournament(const TournamentData& tournament, bool isSitAndGo) {
  Tournaments& listed = (isSitAndGo ? sitAndGoList : tournamentList)[tournament.GetMainPrizeSeq()];
  // Its announcement may arrive after a list that has it already.
  ReplaceOrAppend(listed, tournament);
  // Needed after a replacement too, as the new data may sort to another place than the old.
  Sort(listed);
}

// `houseSeq` is matched against the main prize number that the groups are keyed by. The result
// holds copies in list order, and is empty for a house with no group.
Tournaments GameMaster::FindAllTournamentList(int houseSeq, bool isSitAndGo,
                                              FunctionRef<bool(const TournamentData&)> condition) const {
  const TournamentMap& lists = isSitAndGo ? sitAndGoList : tournamentList;
  Tournaments found;
  if (const auto listed = lists.find(houseSeq); listed != lists.end()) {
    std::ranges::copy_if(listed->second, std::back_inserter(found), condition);
  }
  return found;
}

// Does not sort: a known tournament keeps its place and a new one goes last, until `AddTournament`
// or `SetTournamentList` orders the group again.
void GameMaster::SetTournamentInfo(int prizeSeq, bool isSitAndGo, const TournamentData& tournamentInfo) {
  ReplaceOrAppend((isSitAndGo ? sitAndGoList : tournamentList)[prizeSeq], tournamentInfo);
}

TournamentData GameMaster::SetJoinTournamentInfo(int prizeSeq, const TournamentData& tournamentInfo, bool isSitAndGo) {
  TournamentData joined = tournamentInfo;
  ReplaceOrAppend((isSitAndGo ? joinSitAndGoList : joinTournamentList)[prizeSeq], joined);
  return joined;
}

// Looks among the joined tournaments only, not the sit-and-go games. A group that becomes empty
// stays in the map, so `CheckOpenTournament` still finds it and reaches `EndTime`.
void GameMaster::RemoveJoinTournament(int houseSeq, int tournamentSeq) {
  const auto joined = joinTournamentList.find(houseSeq);
  if (joined == joinTournamentList.end()) return;
  std::erase_if(joined->second, [&](const TournamentData& each) { return each.seq == tournamentSeq; });
}

void GameMaster::CheckOpenTournament(int houseSeq) {
  const auto found = joinTournamentList.find(houseSeq);
  if (GameData::Instance()->PlayTournament() || found == joinTournamentList.end()) return;
  // A copy is sorted, because the order of the stored group matters to
  // `SetReentryTournamentPlayer`.
  Tournaments joined = found->second;
  std::ranges::stable_sort(joined, {}, &TournamentData::enterTime);

  const DateTime now = DateTime::UtcNow();
  const auto guide = masterCanvas()->mainMenu->registTournament;
  for (const TournamentData& tournament : joined) {
    if (tournament.IsBlockEntrance()) continue;
    // Checked before the times, so a tournament that the guide already holds is not handed to it
    // again.
    if (guide->data() && guide->data()->seq == tournament.seq) return guide->StartTime();
    // The flag tells whether the start is still ahead. With a start at 12:00 and an `enterTime` of
    // 12:30, 11:50 passes true, 12:10 passes false, and at 12:40 the loop moves on to the next
    // tournament.
    if (now < tournament.startTime) return guide->UpdateRegistTournament(tournament, true);
    if (now < tournament.enterTime) return guide->UpdateRegistTournament(tournament, false);
  }
  // Reached when each joined tournament is blocked or past its `enterTime`, or the group is empty.
  guide->EndTime();
}

// With both lists empty the replay data stays as it was; with only one empty, that one's replay
// data is reset to nothing.
void GameMaster::CheckTournamentJoin(const Tournaments& tournamentJoinList, const Tournaments& sitAndGoJoinList) {
  if (tournamentJoinList.empty() && sitAndGoJoinList.empty()) return;
  GameData::Instance()->replaySitAndGoData = EarliestBeingPlayed(sitAndGoJoinList);
  GameData::Instance()->replayTournamentData = EarliestBeingPlayed(tournamentJoinList);
}

TournamentJoinState GameMaster::GetJoinTournamentState(const TournamentData& data) const {
  const auto joined = joinTournamentList.find(data.GetMainPrizeSeq());
  if (joined == joinTournamentList.end()) return TournamentJoinState::None;

  const TournamentData* latest = nullptr;
  for (const TournamentData& each : joined->second) {
    if (each.seq != data.seq || !OwnEntry(each)) continue;
    // A `seq` may be held several times, once per buy-in, so the entry with the highest `buyCount`
    // decides. With buy-in 1 ended and buy-in 2 being played, the answer is `Replay`.
    if (!latest || OwnEntry(each)->buyCount > OwnEntry(*latest)->buyCount) latest = &each;
  }
  if (!latest) return TournamentJoinState::None;

  const TournamentPlayer& entry = *OwnEntry(*latest);
  if (entry.state == EntryState::Cancel) return TournamentJoinState::None;
  if (entry.state == EntryState::Playing) return TournamentJoinState::Replay;
  // All three must hold: the entry time has not passed, the last game has ended, and the
  // tournament allows another entry after this many buy-ins. Failing one of them gives `Possible`,
  // not `None`.
  const bool mayReenter = latest->enterTime >= DateTime::UtcNow() && entry.state == EntryState::Ended &&
                          latest->IsTournamentReentry(entry.buyCount);
  return mayReenter ? TournamentJoinState::Reentry : TournamentJoinState::Possible;
}

std::optional<TournamentData> GameMaster::SetReentryTournamentPlayer(const TournamentData& data) {
  const auto joined = joinTournamentList.find(data.GetMainPrizeSeq());
  if (joined == joinTournamentList.end()) return std::nullopt;
  // Searches from the back, so that the last entry of this `seq` is the one renewed.
  const auto last = std::ranges::find(joined->second.rbegin(), joined->second.rend(), data.seq, &TournamentData::seq);
  if (last == joined->second.rend() || !OwnEntry(*last)) return std::nullopt;

  // Changes the stored entry itself and returns a copy of the result: an ended entry with
  // `buyCount` 1 becomes a joined one with `buyCount` 2 and no games played.
  TournamentPlayer& entry = last->TournamentPlayers.front();
  ++entry.buyCount;
  entry.gameCount = 0;
  entry.state = EntryState::Join;
  last->roomLevel = data.roomLevel;
  return *last;
}

void GameMaster::SetTournamentTicket(const std::vector<TournamentTicketData>& tickets) {
  tournamentTicketList.clear();
  for (const TournamentTicketData& ticket : tickets) PutTicket(tournamentTicketList, ticket);
  // Without a free ticket in the list, the lookup adds one with default values, and its default
  // date is what gets set. The signal after it comes last, when map and date are both up to date.
  LastFreeGainDate.SetValue(GetTicketByType(kFreeTicketType).lastFreeGainDate);
  TournamentTicketCreated();
}

// Adds to the tickets held instead of clearing them first; `remain` of the offer becomes the
// ticket's `maxAmount`.
void GameMaster::SetTournamentTicket(const std::vector<AgentTournamentTicketStoreInfo>& tickets) {
  for (const AgentTournamentTicketStoreInfo& offer : tickets) {
    PutTicket(tournamentTicketList, {.name = offer.name,
                                     .type = offer.type,
                                     .amount = offer.amount,
                                     .maxAmount = offer.remain,
                                     .houseSeq = offer.houseSeq,
                                     .price = offer.price,
                                     .expTime = offer.expTime,
                                     .round = offer.round});
  }
}

// Creates the ticket if the type is unknown, so even a mere query can add to the map. The
// reference stays valid while other types are added, but not past the `clear` in
// `SetTournamentTicket`.
TournamentTicketData& GameMaster::GetTicketByType(int ticketType) {
  return tournamentTicketList.try_emplace(ticketType, TournamentTicketData{.type = ticketType}).first->second;
}

// `amount` is the new total, not a difference. An unchanged total is not logged.
void GameMaster::UpdateTournamentTicket(int ticketType, int64_t amount) {
  const int64_t before = std::exchange(GetTicketByType(ticketType).amount, amount);
  if (before != amount) Debug::Log("{} Update : type : {}, {}->{}", kTicketLog, ticketType, before, amount);
}

// `amount` is a difference here: with 3 held, adding 2 stores 5 and logs 3->5. A negative one
// lowers the total.
void GameMaster::AddTournamentTicket(int ticketType, int64_t amount) {
  UpdateTournamentTicket(ticketType, GetTicketByType(ticketType).amount + amount);
}

}  // namespace quellin
