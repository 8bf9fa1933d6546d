/*
 * Carries Mines' requests from the game to a result source and back. MinesServerManager picks the
 * source in Connect, then passes each call on, with a hook on some replies that changes or stores
 * them. MinesServer turns calls into web requests, while MinesTestServer answers them from its own
 * tables and freshly made hashes. The manager remembers the client hash and mine count of the
 * latest game, because a reply reveals only the server hash and the board is derived from all
 * three.
 */
#include "instant/mines/mines_server.h"

#include "core/debug.h"

namespace quellin {

void MinesServer::GameInfo(Mines::Reply<ResponseMinesGameInfo> response, Callback<> onError) {
  Send(RequestMinesGameInfo{}, response, onError);
}

void MinesServer::GameStart(std::string clientHash, int minesCount, Decimal betMoney,
                            Mines::Reply<ResponseMinesGameStart> response, Callback<> onError) {
  Send(RequestMinesGameStart{.uid = UID, .clientHash = clientHash, .minesCount = minesCount, .betMoney = betMoney},
       response, onError);
}

void MinesServer::Betting(Vec2i coord, Mines::Reply<ResponseMinesBetting> response, Callback<> onError) {
  Send(RequestMinesBetting{.uid = UID, .x = coord.x, .y = coord.y}, response, onError);
}

void MinesServer::Collect(Mines::Reply<ResponseMinesCollect> response, Callback<> onError) {
  Send(RequestMinesCollect{.uid = UID}, response, onError);
}

void MinesServer::AutoBetting(std::string clientHash, int minesCount, Decimal betMoney, std::vector<int> positions,
                              Mines::Reply<ResponseMinesAutoBetting> response, Callback<> onError) {
  Send(RequestMinesAutoBetting{.uid = UID,
                               .clientHash = clientHash,
                               .minesCount = minesCount,
                               .betMoney = betMoney,
                               .positions = std::move(positions)},
       response, onError);
}

void MinesServer::PastInfo(Mines::Reply<ResponseMinesPastInfo> response, Callback<> onError) {
  Send(RequestMinesPastInfo{.uid = UID}, response, onError);
}

MinesTestServer::MinesTestServer(Ref<MinesServerManager> main, std::string uid)
    : CrashTestServer(std::move(uid)), BetList{100, 200, 300, 400, 500}, _main(main) {
  // Builds rows for 1 to 10 mines, each with one entry per safe cell. For 3 mines (i = 2) that is
  // 22 entries: 1.03, 1.53 and so on up to 1.03 + 0.5 * 21 = 11.53.
  for (int i = 0; i < 10; ++i) {
    MinesScope.push_back(i + 1);
    std::vector<Decimal> row;
    for (int j = 0; j < Mines::kWindowCellCount - MinesScope.back(); ++j) {
      row.push_back(1.01_dec + 0.01_dec * i + 0.5_dec * j);
    }
    Multipliers.push_back(std::move(row));
  }
}

Decimal MinesTestServer::Pays(int minesCount, int safePicks, Decimal bet) const {
  // Both lookups are clamped into the table: 12 mines use the row for 10, and clearing all 22 safe
  // cells of a 3-mine board uses the last entry, index 21.
  const size_t rowIndex = static_cast<size_t>(std::clamp(minesCount, 1, static_cast<int>(Multipliers.size())) - 1);
  const std::vector<Decimal>& row = Multipliers[rowIndex];
  return bet * row[static_cast<size_t>(std::clamp(safePicks, 0, static_cast<int>(row.size()) - 1))];
}

void MinesTestServer::GameInfo(Mines::Reply<ResponseMinesGameInfo> response, Callback<>) {
  Answer(response, {.minesScope = MinesScope, .betList = BetList, .multiplier = Multipliers});
}

void MinesTestServer::GameStart(std::string clientHash, int minesCount, Decimal betMoney,
                                Mines::Reply<ResponseMinesGameStart> response, Callback<>) {
  // Starting a game overwrites the previous one, finished or not.
  _multiplierIndex = 0;
  _minesCount = minesCount;
  _betMoney = betMoney;
  _serverHash = ProvablyFair::MakeServerHash(Random::Shared());
  // The board is fixed before the first pick. Later picks are checked against these positions, so
  // the client hash need not be kept here.
  _minesPositions = Mines::MinePositions(_serverHash, clientHash, minesCount);
  std::string lines = "Result : ";
  for (const Vec2i& mine : _minesPositions) lines += fmt::format("\n{}, {}", mine.x, mine.y);
  Debug::Log(lines);
  Answer(response, {});
}

void MinesTestServer::Betting(Vec2i coord, Mines::Reply<ResponseMinesBetting> response, Callback<>) {
  ResponseMinesBetting reply;
  if (std::ranges::find(_minesPositions, coord) != _minesPositions.end()) {
    _multiplierIndex = 0;
    // A filled server hash is what tells the caller that the game is over; after a safe pick it
    // stays empty.
    reply.serverHash = _serverHash;
  } else {
    ++_multiplierIndex;
  }
  Answer(response, reply);
}

void MinesTestServer::Collect(Mines::Reply<ResponseMinesCollect> response, Callback<>) {
  // No flags are sent; the manager fills result from the server hash when the reply passes through
  // it.
  Answer(response, {.serverHash = _serverHash, .reward = Pays(_minesCount, _multiplierIndex, _betMoney)});
}

void MinesTestServer::AutoBetting(std::string clientHash, int minesCount, Decimal betMoney, std::vector<int> positions,
                                  Mines::Reply<ResponseMinesAutoBetting> response, Callback<>) {
  _multiplierIndex = 0;
  // A local hash, so the hash and mine positions of the manual game are not replaced.
  const std::string serverHash = ProvablyFair::MakeServerHash(Random::Shared());
  ResponseMinesAutoBetting reply{.serverHash = serverHash,
                                 .result = Mines::MineFlags(serverHash, clientHash, minesCount)};
  bool lost = false;
  for (const int position : positions) {
    // The first mine, or an index off the board, loses the game and ends the count.
    if (position < 0 || position >= Mines::kWindowCellCount || reply.result[static_cast<size_t>(position)]) {
      lost = true;
      break;
    }
    ++_multiplierIndex;
  }
  // With 3 mines, a bet of 100 and three safe positions the index is 3, so the reward is 100 *
  // (1.03 + 1.5) = 253. A lost game leaves the reward at its default.
  if (!lost) reply.reward = Pays(minesCount, _multiplierIndex, betMoney);
  Answer(response, reply);
}

void MinesTestServer::PastInfo(Mines::Reply<ResponseMinesPastInfo> response, Callback<>) {
  const Mines::PastInfo sample{.betMoney = 1,
                               .reward = 2,
                               .multiplier = 3,
                               .minesCount = 4,
                               .clientHash = "5",
                               .serverHash = "6",
                               .positions = {0, 1, 2}};
  Answer(response, {.pastInfo = std::vector<Mines::PastInfo>(31, sample)});
}

// Must come before the other calls, since they all go through the server chosen here.
void MinesServerManager::Connect(Mines::Reply<ResponseMinesGameInfo> response, Callback<> onError) {
  ChooseServer<MinesServer, MinesTestServer>(Ref<MinesServerManager>(this));
  GameInfo(response, onError);
}

void MinesServerManager::GameInfo(Mines::Reply<ResponseMinesGameInfo> response, Callback<> onError) {
  // Keeps a copy of the reply in MinesGameInfo for later readers.
  const auto keep = [this](ResponseMinesGameInfo& reply) { MinesGameInfo = reply; };
  _server->GameInfo(Route<ResponseMinesGameInfo>(response, onError, keep), onError);
}

void MinesServerManager::GameStart(std::string clientHash, int minesCount, Decimal betMoney,
                                   Mines::Reply<ResponseMinesGameStart> response, Callback<> onError) {
  // Stored before the request goes out: when a later reply reveals the server hash,
  // ShowWindowResult needs the values this game was started with.
  _clientHash = clientHash;
  _minesCount = minesCount;
  _server->GameStart(clientHash, minesCount, betMoney, RouteBeyondScene(response, onError), onError);
}

void MinesServerManager::Betting(Vec2i coord, Mines::Reply<ResponseMinesBetting> response, Callback<> onError) {
  // Takes the reply by reference, so that the derived board is written into the reply itself.
  const auto derive = [this](ResponseMinesBetting& reply) { ShowWindowResult(reply.serverHash, reply.result); };
  _server->Betting(coord, Route<ResponseMinesBetting>(response, onError, derive), onError);
}

void MinesServerManager::Collect(Mines::Reply<ResponseMinesCollect> response, Callback<> onError) {
  const auto derive = [this](ResponseMinesCollect& reply) { ShowWindowResult(reply.serverHash, reply.result); };
  _server->Collect(Route<ResponseMinesCollect>(response, onError, derive), onError);
}

void MinesServerManager::AutoBetting(std::string clientHash, int minesCount, Decimal betMoney,
                                     std::vector<int> positions, Mines::Reply<ResponseMinesAutoBetting> response,
                                     Callback<> onError) {
  // Replaces the values of the last manual start too, as both kinds of game share them.
  _clientHash = clientHash;
  _minesCount = minesCount;
  const auto derive = [this](ResponseMinesAutoBetting& reply) { ShowWindowResult(reply.serverHash, reply.result); };
  _server->AutoBetting(clientHash, minesCount, betMoney, std::move(positions),
                       Route<ResponseMinesAutoBetting>(response, onError, derive), onError);
}

void MinesServerManager::PastInfo(Mines::Reply<ResponseMinesPastInfo> response, Callback<> onError) {
  // No board is derived here: each record brings its own hashes and mine count, which can be given
  // to ShowResult.
  _server->PastInfo(Route(response, onError), onError);
}

std::vector<Vec2i> MinesServerManager::ShowResult(const std::string& serverHash, const std::string& clientHash,
                                                  int minesCount) const {
  // Uses its arguments alone and not the current game's values, so it works for any past game.
  return Mines::MinePositions(serverHash, clientHash, minesCount);
}

void MinesServerManager::ShowWindowResult(const std::string& serverHash, std::vector<bool>& result) const {
  // After a safe pick there is no hash to derive from, and result stays as the server sent it.
  if (serverHash.empty()) return;
  result = Mines::MineFlags(serverHash, _clientHash, _minesCount);
}

REGISTER_COMPONENT(MinesServerManager);

}  // namespace quellin
