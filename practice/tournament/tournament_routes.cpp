#include "practice/app/player_info.h"
#include "practice/frame/commands.h"
#include "practice/frame/routes.h"
#include "practice/tournament/tournaments.h"

// The practice tournament's web routes and socket commands.
namespace quellin::practice {
namespace {

constexpr int kNoSuchTournament = 1;

TournamentJoinResponse Register(Call& call, const TournamentJoin& request) {
  Require(request.seq == Tournaments::kSeq, TournamentJoinResponse::ERROR_NOT_EXIST_TOURNAMENT);
  const int error = call.servers.Get<Tournaments>().Register(call.account.id);
  Require(error == 0, error);
  return {.wallet = {{.houseSeq = Tournaments::kCoin,
                      .point = call.servers.ledger.Balance(call.account.id, Tournaments::kCoin)}}};
}

TournamentGetInfoResponse GetInfo(Call& call, const TournamentGetInfo& request) {
  Require(request.seq == Tournaments::kSeq, kNoSuchTournament);
  const Tournaments& tournaments = call.servers.Get<Tournaments>();
  return {.t = tournaments.DataFor(call.account.id), .player = tournaments.EntryOf(call.account.id)};
}

TounamentRealtimeRankingGetResponse GetRanking(Call& call, const TounamentRealTimeRankingGetRequest& request) {
  Require(request.seq == Tournaments::kSeq, TournamentRealTimeRankingGetError::Not_Exist_Tournament);
  return call.servers.Get<Tournaments>().Ranking();
}

TournamentJoinListResponse GetJoined(Call& call, const TournamentJoinList&) {
  TournamentJoinListResponse reply;
  const Tournaments& tournaments = call.servers.Get<Tournaments>();
  if (tournaments.EntryOf(call.account.id)) reply.l.push_back(tournaments.DataFor(call.account.id));
  return reply;
}

// The player learns at sign-in of a tournament that is being played, to go back to it, and of the points earned.
void ShareEntries(Call& call, PlayerInfoResponse& info) {
  const Tournaments& tournaments = call.servers.Get<Tournaments>();
  if (tournaments.EntryOf(call.account.id)) info.tournamentJoinList.push_back(tournaments.DataFor(call.account.id));
  const Tournaments::Points points = tournaments.PointsOf(call.account.id);
  info.tpSeason = points.season;
  info.tpWeek = points.week;
}

void JoinTable(Peer& peer, const TOURNAMENTADDCMD& join) { peer.servers.Get<Tournaments>().Join(peer, join); }
void GiveUp(Peer& peer, const TOURNAMENTREMOVECMD& leave) { peer.servers.Get<Tournaments>().GiveUp(peer, leave); }

// Only a tournament's player, signed in with the join, moves this way.
void ArriveAfterMerge(Peer& peer, const RELAYADDCMD& arrive) { peer.servers.Get<Tournaments>().Arrive(peer, arrive); }

// A seated player who has changed table says so; the seat is already there.
void LevelUpComplete(Peer&, const LEVELUPCOMPLETECMD&) {}

PRACTICE_ROUTES(Register, GetInfo, GetRanking, GetJoined);
PRACTICE_PLAYER_INFO(ShareEntries);
PRACTICE_COMMANDS(Port::Tables, JoinTable, GiveUp, ArriveAfterMerge, LevelUpComplete);

}  // namespace
}  // namespace quellin::practice
