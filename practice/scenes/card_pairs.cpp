/*
 * Keeps the finishing times of a mini game by level in the database and answers with the shortest
 * eight. A save checks the time and the name, adds a row and then replies through the list
 * handler, so the new time is in the reply if it ranks.
 */
#include <cmath>

#include "net/http/routes/patch_game.h"
#include "practice/frame/routes.h"
#include "scenes/mini_game/ranking_rules.h"

namespace quellin::practice {
namespace {

using namespace PatchGame;

constexpr int kRankingLength = 8;
// Fine enough to give the client back the very float that it sent, by which it knows its own record.
constexpr double kNanosecond = 1e-9;
constexpr float kLongestGame = 86400;

Database& Records(Call& call) {
  Database& database = call.servers.database;
  database.Run("CREATE TABLE IF NOT EXISTS card_pair_records (level INTEGER, nickname TEXT, nanoseconds INTEGER)");
  return database;
}

Ranking GetRankingList(Call& call, const RankingList& request) {
  Ranking ranking;
  // Equal times rank by rowid, so the one saved first stays ahead.
  for (const Row& row : Records(call).Run(
           "SELECT nickname, nanoseconds FROM card_pair_records WHERE level = ? ORDER BY nanoseconds, rowid LIMIT ?",
           {request.level, kRankingLength})) {
    ranking.records.push_back({row[0].Text(), static_cast<float>(static_cast<double>(row[1].Integer()) * kNanosecond)});
  }
  return ranking;
}

Ranking SaveRecord(Call& call, const MiniGameRecordHandle& request) {
  // Written as a negation so that NaN, which fails both comparisons, is refused too. The upper
  // bound keeps the nanosecond count well within a 64-bit integer: 86400 s is 8.64e13.
  if (!(request.time > 0 && request.time < kLongestGame)) throw UnreadableRequest();
  const CheckNickNameError name = CheckNickname(request.nickname);
  Require(name != CheckNickNameError::Forbidden, Ranking::ERROR_NAME_REFUSED);
  Require(name == CheckNickNameError::OK, Ranking::ERROR_NAME_LENGTH);
  Records(call).Run("INSERT INTO card_pair_records VALUES (?, ?, ?)",
                    {request.level, request.nickname, std::llround(request.time / kNanosecond)});
  return GetRankingList(call, {.level = request.level});
}

PRACTICE_ROUTES(GetRankingList, SaveRecord);

}  // namespace
}  // namespace quellin::practice
