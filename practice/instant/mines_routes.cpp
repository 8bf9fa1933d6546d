/*
 * Runs Mines either pick by pick or as one automatic bet. Start takes the stake and stores a game,
 * Betting adds safe cells to it, and a mine, Collect or a newer game ends it with a history entry
 * and an empty game in its place. The mine layout is not stored: it is worked out from the two
 * hashes and the mine count whenever it is needed. AutoBetting goes through the same steps within
 * one request and stores no game.
 */
#include "instant/common/instant_errors.h"
#include "instant/common/provably_fair.h"
#include "instant/mines/mines_protocol.h"
#include "practice/instant/instant_play.h"

namespace quellin::practice {
namespace {

constexpr int kFewestMines = 1, kMostMines = 24;

// One per account. A default game, with playing false, stands for no open game; its minesCount of
// 0 has no row in Multipliers, so check playing before asking for its pay.
struct MinesGame {
  bool playing = false;
  int minesCount = 0;
  Decimal betMoney;
  // Together with minesCount these fix the layout, so none of the three may change during a game.
  std::string serverHash, clientHash;
  std::vector<int> positions;  // the safe cells uncovered, by index
  RECORD_FIELDS(playing, minesCount, betMoney, serverHash, clientHash, positions)
};

struct MinesHistory {
  std::vector<Mines::PastInfo> games;
  RECORD_FIELDS(games)
};

// Row m - 1 for m mines; entry k is paid after k safe picks: the fair odds less 3%, cut to cents.
const std::vector<std::vector<Decimal>>& Multipliers() {
  static const std::vector<std::vector<Decimal>> table = [] {
    std::vector<std::vector<Decimal>> rows;
    for (int mines = kFewestMines; mines <= kMostMines; ++mines) {
      // Entry 0 stands for no picks, which lets the number of safe picks serve as the index.
      std::vector<Decimal> row{1};
      Decimal odds = 1;
      // Runs once per safe cell, so the divisor below ends at 1 and never reaches zero.
      for (int picks = 0; picks < Mines::kWindowCellCount - mines; ++picks) {
        odds = odds * (Mines::kWindowCellCount - picks) / (Mines::kWindowCellCount - mines - picks);
        // The cut applies to the entry alone, while odds stays uncut for the next pick. On 25
        // cells with 1 mine, the first pick gives 25/24 * 0.97 = 1.0104, kept as 1.01, and the
        // second 25/23 * 0.97 = 1.0543, kept as 1.05.
        row.push_back((odds * 0.97_dec).Truncate(2));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }();
  return table;
}

Decimal Pays(const MinesGame& game) {
  // Needs a minesCount of at least 1, which Start and AutoBetting check before they build a game.
  const auto& row = Multipliers()[static_cast<size_t>(game.minesCount - 1)];
  return game.betMoney * row[std::min(game.positions.size(), row.size() - 1)];
}

void Record(Call& call, const MinesGame& game, Decimal reward) {
  auto history = call.servers.accounts.Load<MinesHistory>(call.account.id);
  // The multiplier is worked back from the reward: 0 for a loss, and 1 when the stake is returned
  // before any pick. The division is by a stake that TakeStake has already required to be above
  // zero.
  Instant::Remember(history.games, {.betMoney = game.betMoney,
                                    .reward = reward,
                                    .multiplier = reward > 0 ? (reward / game.betMoney).ToFloat() : 0.f,
                                    .minesCount = game.minesCount,
                                    .clientHash = game.clientHash,
                                    .serverHash = game.serverHash,
                                    .positions = game.positions});
  call.servers.accounts.Store(call.account.id, history);
}

// A game collected or settled is worth the pay of its safe picks, or its stake before any.
Decimal Worth(const MinesGame& game) { return game.positions.empty() ? game.betMoney : Pays(game); }

// A game left open when a newer one starts is settled as if collected.
void SettleOpenGame(Call& call) {
  // Callers run this before TakeStake, so the old game's pay can help cover the new stake, and
  // before a new game overwrites the stored one.
  const auto open = call.servers.accounts.Load<MinesGame>(call.account.id);
  if (!open.playing) return;
  const Decimal reward = Worth(open);
  Instant::Settle(call, reward, "mines");
  Record(call, open, reward);
  call.servers.accounts.Store(call.account.id, MinesGame{});
}

ResponseMinesGameInfo GameInfo(Call&, const RequestMinesGameInfo&) {
  std::vector<int> scope;
  for (int mines = kFewestMines; mines <= kMostMines; ++mines) scope.push_back(mines);
  return {.minesScope = scope, .betList = Instant::BetList(), .multiplier = Multipliers()};
}

ResponseMinesGameStart Start(Call& call, const RequestMinesGameStart& request) {
  Require(request.minesCount >= kFewestMines && request.minesCount <= kMostMines, InstantError::kBadStake);
  SettleOpenGame(call);
  Instant::TakeStake(call, request.betMoney, Instant::BetList(), "mines");
  call.servers.accounts.Store(call.account.id,
                              MinesGame{.playing = true,
                                        .minesCount = request.minesCount,
                                        .betMoney = request.betMoney,
                                        .serverHash = ProvablyFair::MakeServerHash(call.servers.random),
                                        .clientHash = request.clientHash});
  // The reply leaves out the server hash: with the client hash and the mine count it would give
  // the layout away.
  return {};
}

ResponseMinesBetting Betting(Call& call, const RequestMinesBetting& request) {
  auto game = call.servers.accounts.Load<MinesGame>(call.account.id);
  Require(game.playing, InstantError::kNoGame);
  const Vec2i coord(request.x, request.y);
  Require(Mines::IsOnBoard(coord), InstantError::kBadPick);
  const int index = Mines::CellIndex(coord);
  // The pay depends on how many cells are listed, so a cell counted twice would raise it without
  // any risk.
  Require(std::ranges::find(game.positions, index) == game.positions.end(), InstantError::kBadPick);
  const std::vector<bool> mines = Mines::MineFlags(game.serverHash, game.clientHash, game.minesCount);
  // Added before the mine is looked for, so that a lost game's history includes the cell that
  // ended it.
  game.positions.push_back(index);
  if (mines[static_cast<size_t>(index)]) {
    Record(call, game, 0);
    // Clears the game so that a later Betting or Collect is refused with kNoGame.
    call.servers.accounts.Store(call.account.id, MinesGame{});
    return {.serverHash = game.serverHash, .result = mines};
  }
  call.servers.accounts.Store(call.account.id, game);
  // An empty reply means a safe pick. The game stays open even after the last safe cell, until it
  // is collected or settled.
  return {};
}

ResponseMinesCollect Collect(Call& call, const RequestMinesCollect&) {
  const auto game = call.servers.accounts.Load<MinesGame>(call.account.id);
  // Before any pick only a player leaving the game collects: they have their stake back.
  Require(game.playing, InstantError::kNoGame);
  const Decimal reward = Worth(game);
  Instant::PayReward(call, reward, "mines");
  Record(call, game, reward);
  call.servers.accounts.Store(call.account.id, MinesGame{});
  return {.serverHash = game.serverHash,
          .reward = reward,
          .result = Mines::MineFlags(game.serverHash, game.clientHash, game.minesCount)};
}

ResponseMinesAutoBetting AutoBetting(Call& call, const RequestMinesAutoBetting& request) {
  Require(request.minesCount >= kFewestMines && request.minesCount <= kMostMines, InstantError::kBadStake);
  // Sorts a copy, because the history keeps the picks in the order they were sent.
  std::vector<int> picks = request.positions;
  std::ranges::sort(picks);
  const bool distinct = std::ranges::adjacent_find(picks) == picks.end();
  // In sorted order the first and last picks bound all the others, so two comparisons cover the
  // range. There may be no more picks than safe cells: with 25 cells and 3 mines, 22 at most.
  Require(!picks.empty() && distinct && picks.front() >= 0 && picks.back() < Mines::kWindowCellCount &&
              std::ssize(picks) <= Mines::kWindowCellCount - request.minesCount,
          InstantError::kBadPick);
  SettleOpenGame(call);
  Instant::TakeStake(call, request.betMoney, Instant::BetList(), "mines");
  MinesGame game{.playing = true,
                 .minesCount = request.minesCount,
                 .betMoney = request.betMoney,
                 .serverHash = ProvablyFair::MakeServerHash(call.servers.random),
                 .clientHash = request.clientHash,
                 .positions = request.positions};
  const std::vector<bool> mines = Mines::MineFlags(game.serverHash, game.clientHash, game.minesCount);
  const bool lost = std::ranges::any_of(game.positions, [&](int index) { return mines[static_cast<size_t>(index)]; });
  // Pays for the full set or nothing; one mine among the picks loses the stake. Pays will do
  // instead of Worth, as the list was checked not to be empty.
  const Decimal reward = lost ? Decimal(0) : Pays(game);
  Instant::PayReward(call, reward, "mines");
  Record(call, game, reward);
  return {.serverHash = game.serverHash, .reward = reward, .result = mines};
}

ResponseMinesPastInfo PastMineGames(Call& call, const RequestMinesPastInfo&) {
  return {.pastInfo = call.servers.accounts.Load<MinesHistory>(call.account.id).games};
}

}  // namespace

PRACTICE_ROUTES(GameInfo, Start, Betting, Collect, AutoBetting, PastMineGames);

}  // namespace quellin::practice
