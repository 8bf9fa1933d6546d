/*
 * Runs Tower, where a player clears rows from row 0 upwards by picking one cell in each. Start
 * stores a game per account, Betting extends it by a row, and a trap, Collect or a newer game ends
 * it, writes the history and stores an empty game. The traps are worked out again from the hashes
 * and the game type on each request instead of being stored. AutoBetting plays a list of picks
 * within one request and leaves no open game.
 */
#include "instant/common/instant_errors.h"
#include "instant/common/provably_fair.h"
#include "instant/tower/tower_protocol.h"
#include "practice/instant/instant_play.h"

namespace quellin::practice {
namespace {

// The game in play; its server hash is told only when it ends.
struct TowerGame {
  // False in a default game, which is what gets stored once a game has ended.
  bool playing = false;
  Tower::eGameType gameType = Tower::eGameType::Easy;
  Decimal betMoney;
  // With gameType these decide the traps of every row, so they must stay as they are until the
  // game ends.
  std::string serverHash, clientHash;
  // The index is the row and the value the cell's x, so the size is both the number of rows
  // cleared and the next row to play.
  std::vector<int> positions;  // the safe picks, row by row
  RECORD_FIELDS(playing, gameType, betMoney, serverHash, clientHash, positions)
};

struct TowerHistory {
  std::vector<Tower::PastInfo> games;  // oldest first
  RECORD_FIELDS(games)
};

// Row r pays the fair odds of clearing r + 1 rows, less 3%, cut to cents.
std::vector<std::vector<Decimal>> Multipliers() {
  std::vector<std::vector<Decimal>> table;
  // Counts on the game types being numbered from 0 to Master without gaps, as the type is also the
  // index into the table.
  for (int type = 0; type <= ToInt(Tower::eGameType::Master); ++type) {
    const Tower::TypeInfo shape = Tower::GameTypeSize(static_cast<Tower::eGameType>(type));
    std::vector<Decimal> rows;
    Decimal odds = 1;
    for (int row = 0; row < Tower::kTowerRowCount; ++row) {
      // Multiplied up uncut, with the 3% taken once per entry and not once per row. With 2 safe
      // cells of 3, row 0 pays 1.5 * 0.97 = 1.455, cut to 1.45, and row 1 pays 2.25 * 0.97 =
      // 2.1825, cut to 2.18.
      odds = odds * shape.size / shape.safeCount;
      rows.push_back((odds * 0.97_dec).Truncate(2));
    }
    table.push_back(std::move(rows));
  }
  return table;
}

// The type comes from the client as a number and later indexes the multiplier table, so both ends
// are checked.
bool IsKnown(Tower::eGameType type) { return ToInt(type) >= 0 && ToInt(type) <= ToInt(Tower::eGameType::Master); }

// Takes a count of rows, not a row index: 2 rows cleared read entry 1. Zero is answered apart,
// because rows - 1 would wrap around.
Decimal MultiplierAfter(Tower::eGameType type, size_t rows) {
  return rows == 0 ? Decimal(0) : Multipliers()[static_cast<size_t>(ToInt(type))][rows - 1];
}

void Record(Call& call, const TowerGame& game, Decimal reward) {
  auto history = call.servers.accounts.Load<TowerHistory>(call.account.id);
  // The multiplier follows from the reward, so a loss shows 0 and a returned stake shows 1.
  Instant::Remember(history.games, {.gameType = game.gameType,
                                    .betMoney = game.betMoney,
                                    .reward = reward,
                                    .multiplier = reward > 0 ? (reward / game.betMoney).ToFloat() : 0.f,
                                    .clientHash = game.clientHash,
                                    .serverHash = game.serverHash,
                                    .positions = game.positions});
  call.servers.accounts.Store(call.account.id, history);
}

// A game collected or settled is worth the pay of the rows cleared, or its stake before any.
Decimal Worth(const TowerGame& game) {
  // The empty case cannot go through MultiplierAfter, which gives 0 for no rows and would keep the
  // stake.
  return game.positions.empty() ? game.betMoney : game.betMoney * MultiplierAfter(game.gameType, game.positions.size());
}

// A game left open when a newer one starts is settled as if collected.
void SettleOpenGame(Call& call) {
  // Must run before the new stake is taken and the new game stored: the pay may be needed for that
  // stake, and the stored game would be overwritten.
  const auto open = call.servers.accounts.Load<TowerGame>(call.account.id);
  if (!open.playing) return;
  const Decimal reward = Worth(open);
  Instant::Settle(call, reward, "tower");
  Record(call, open, reward);
  call.servers.accounts.Store(call.account.id, TowerGame{});
}

// Traps are compared as whole coordinates, so y has to be the same row that was passed to
// RowTraps.
bool IsTrap(const TowerGame& game, int x, int y) {
  const auto traps = Tower::RowTraps(game.serverHash, game.clientHash, y, game.gameType);
  return std::ranges::find(traps, Vec2i(x, y)) != traps.end();
}

ResponseTowerGameInfo GameInfo(Call&, const RequestTowerGameInfo&) {
  return {.betList = Instant::BetList(), .multiplier = Multipliers()};
}

ResponseTowerGameStart Start(Call& call, const RequestTowerGameStart& request) {
  // Checked before SettleOpenGame, so a request with an unknown type does not end the game in
  // play.
  Require(IsKnown(request.gameType), InstantError::kBadStake);
  SettleOpenGame(call);
  Instant::TakeStake(call, request.betMoney, Instant::BetList(), "tower");
  call.servers.accounts.Store(call.account.id,
                              TowerGame{.playing = true,
                                        .gameType = request.gameType,
                                        .betMoney = request.betMoney,
                                        .serverHash = ProvablyFair::MakeServerHash(call.servers.random),
                                        .clientHash = request.clientHash});
  // The server hash is held back here, since the traps could be worked out from it.
  return {};
}

ResponseTowerBetting Betting(Call& call, const RequestTowerBetting& request) {
  auto game = call.servers.accounts.Load<TowerGame>(call.account.id);
  Require(game.playing, InstantError::kNoGame);
  const int row = static_cast<int>(game.positions.size());
  const int size = Tower::GameTypeSize(game.gameType).size;
  // Only the next row may be played, so no row is skipped or tried twice. Once all rows are
  // cleared, row equals kTowerRowCount and every further pick is refused, which leaves collecting.
  Require(row < Tower::kTowerRowCount && request.y == row && request.x >= 0 && request.x < size,
          InstantError::kBadPick);
  if (IsTrap(game, request.x, request.y)) {
    // The losing pick goes into the history too: two rows cleared and then a trap make three
    // positions with a reward of 0.
    game.positions.push_back(request.x);
    Record(call, game, 0);
    call.servers.accounts.Store(call.account.id, TowerGame{});
    return {.serverHash = game.serverHash,
            .result = Tower::BoardTraps(game.serverHash, game.clientHash, game.gameType)};
  }
  game.positions.push_back(request.x);
  call.servers.accounts.Store(call.account.id, game);
  // No hash and no board in the reply tells the client that the pick was safe and the game goes
  // on.
  return {};
}

ResponseTowerCollect Collect(Call& call, const RequestTowerCollect&) {
  const auto game = call.servers.accounts.Load<TowerGame>(call.account.id);
  // Before any pick only a player leaving the game collects: they have their stake back.
  Require(game.playing, InstantError::kNoGame);
  const Decimal reward = Worth(game);
  Instant::PayReward(call, reward, "tower");
  Record(call, game, reward);
  // The local copy still holds the hashes, so the reply below can show the board after the stored
  // game is cleared.
  call.servers.accounts.Store(call.account.id, TowerGame{});
  return {.serverHash = game.serverHash,
          .reward = reward,
          .result = Tower::BoardTraps(game.serverHash, game.clientHash, game.gameType)};
}

ResponseTowerAutoBetting AutoBetting(Call& call, const RequestTowerAutoBetting& request) {
  Require(IsKnown(request.gameType), InstantError::kBadStake);
  const int size = Tower::GameTypeSize(request.gameType).size;
  // One pick per row, counted from row 0; the list may stop short of the top, and the pay is then
  // for the rows it covers.
  Require(!request.positions.empty() && request.positions.size() <= Tower::kTowerRowCount, InstantError::kBadPick);
  Require(std::ranges::all_of(request.positions, [&](int x) { return x >= 0 && x < size; }), InstantError::kBadPick);
  SettleOpenGame(call);
  Instant::TakeStake(call, request.betMoney, Instant::BetList(), "tower");
  TowerGame game{.playing = true,
                 .gameType = request.gameType,
                 .betMoney = request.betMoney,
                 .serverHash = ProvablyFair::MakeServerHash(call.servers.random),
                 .clientHash = request.clientHash,
                 .positions = request.positions};
  bool lost = false;
  // Stops at the first trap, but the history keeps the full list of picks, including those above
  // that row.
  for (size_t row = 0; row < game.positions.size() && !lost; ++row) {
    lost = IsTrap(game, game.positions[row], static_cast<int>(row));
  }
  // Either every listed row is clear or nothing is paid: 10 on two rows at a multiplier of 2.18
  // pays 21.8, and a trap in either row pays 0.
  const Decimal reward = lost ? Decimal(0) : game.betMoney * MultiplierAfter(game.gameType, game.positions.size());
  Instant::PayReward(call, reward, "tower");
  Record(call, game, reward);
  ResponseTowerAutoBetting reply;
  reply.serverHash = game.serverHash;
  reply.reward = reward;
  reply.result = Tower::BoardTraps(game.serverHash, game.clientHash, game.gameType);
  return reply;
}

ResponseTowerPastInfo PastGames(Call& call, const RequestTowerPastInfo&) {
  return {.pastInfo = call.servers.accounts.Load<TowerHistory>(call.account.id).games};
}

}  // namespace

PRACTICE_ROUTES(GameInfo, Start, Betting, Collect, AutoBetting, PastGames);

}  // namespace quellin::practice
