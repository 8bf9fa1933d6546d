/*
 * Carries the game's requests to a result source and completes the replies. TowerServerManager
 * picks either TowerServer, which sends them over the routes, or TowerTestServer, which plays the
 * games locally, and forwards each call to it. The manager remembers the client hash and
 * difficulty of the latest start, manual or automatic. When a pick, collect or automatic reply
 * brings a server hash, it derives the trap flags from these. Connect must therefore come first,
 * and a start before any pick or collect.
 */
#include "instant/tower/tower_server.h"

namespace quellin {

void TowerServer::GameInfo(Tower::Reply<ResponseTowerGameInfo> response, Callback<> onError) {
  Send(RequestTowerGameInfo{}, response, onError);
}

void TowerServer::GameStart(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                            Tower::Reply<ResponseTowerGameStart> response, Callback<> onError) {
  Send(RequestTowerGameStart{.uid = UID, .clientHash = clientHash, .gameType = gameType, .betMoney = betMoney},
       response, onError);
}

void TowerServer::Betting(Vec2i position, Tower::Reply<ResponseTowerBetting> response, Callback<> onError) {
  Send(RequestTowerBetting{.uid = UID, .x = position.x, .y = position.y}, response, onError);
}

void TowerServer::Collect(Tower::Reply<ResponseTowerCollect> response, Callback<> onError) {
  Send(RequestTowerCollect{.uid = UID}, response, onError);
}

void TowerServer::AutoBetting(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                              std::vector<int> positions, Tower::Reply<ResponseTowerAutoBetting> response,
                              Callback<> onError) {
  Send(RequestTowerAutoBetting{.uid = UID,
                               .clientHash = clientHash,
                               .gameType = gameType,
                               .betMoney = betMoney,
                               .positions = std::move(positions)},
       response, onError);
}

void TowerServer::PastInfo(Tower::Reply<ResponseTowerPastInfo> response, Callback<> onError) {
  Send(RequestTowerPastInfo{.uid = UID}, response, onError);
}

TowerTestServer::TowerTestServer(Ref<TowerServerManager> main, std::string uid)
    : CrashTestServer(std::move(uid)), BetList{100, 200, 300, 400, 500}, _main(main) {
  // One list per difficulty, in enum order, because MultiplierOf indexes by the enum's value; a
  // missing list would make its at() throw.
  for (int type = 0; type < 5; ++type) Multiplier.push_back({1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// The row is clamped to the list: with nine entries, row -1 reads the first and row 12 the last.
Decimal TowerTestServer::MultiplierOf(Tower::eGameType type, int row) const {
  const auto& rows = Multiplier.at(static_cast<size_t>(ToInt(type)));
  return rows.at(static_cast<size_t>(std::clamp(row, 0, static_cast<int>(rows.size()) - 1)));
}

// The error callback is unnamed in this class's overrides, so the test server never reports a
// refusal through it.
void TowerTestServer::GameInfo(Tower::Reply<ResponseTowerGameInfo> response, Callback<>) {
  Answer(response, {.betList = BetList, .multiplier = Multiplier});
}

void TowerTestServer::GameStart(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                                Tower::Reply<ResponseTowerGameStart> response, Callback<>) {
  _towerRow = 0;
  _serverHash = ProvablyFair::MakeServerHash(Random::Shared());
  _clientHash = clientHash;
  _gameType = gameType;
  _betMoney = betMoney;
  // The game enters the history at its start, with no reward yet. Betting appends picks to this
  // last entry and Collect fills in the reward, so a lost game keeps its zero.
  _pastInfo.push_back(
      {.gameType = gameType, .betMoney = betMoney, .clientHash = clientHash, .serverHash = _serverHash});
  Answer(response, {});
}

void TowerTestServer::Betting(Vec2i position, Tower::Reply<ResponseTowerBetting> response, Callback<>) {
  const std::vector<Vec2i> traps = Tower::RowTraps(_serverHash, _clientHash, position.y, _gameType);
  // Remembers the row of the latest pick, from which Collect takes the multiplier.
  _towerRow = position.y;
  if (!_pastInfo.empty()) _pastInfo.back().positions.push_back(position.x);
  const bool lost = std::ranges::find(traps, position) != traps.end();
  // The server hash goes out only once the game is lost, because the whole board can be derived
  // from it. An empty one tells the client that the climb goes on.
  Answer(response, {.serverHash = lost ? _serverHash : ""});
}

void TowerTestServer::Collect(Tower::Reply<ResponseTowerCollect> response, Callback<>) {
  const Decimal multiplier = MultiplierOf(_gameType, _towerRow);
  // A bet of 200 collected after a pick in row 2 pays 200 * 3 = 600 with the default multipliers.
  const Decimal reward = _betMoney * multiplier;
  if (!_pastInfo.empty()) {
    _pastInfo.back().reward = reward;
    _pastInfo.back().multiplier = multiplier.ToFloat();
  }
  Answer(response, {.serverHash = _serverHash, .reward = reward});
}

void TowerTestServer::AutoBetting(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                                  std::vector<int> positions, Tower::Reply<ResponseTowerAutoBetting> response,
                                  Callback<>) {
  _clientHash = clientHash;
  _serverHash = ProvablyFair::MakeServerHash(Random::Shared());
  _gameType = gameType;
  _betMoney = betMoney;
  // An empty layout counts as lost, which also keeps the multiplier's row below from becoming -1.
  // The loop stops at the first trap, though the history still gets all the picks.
  bool lost = positions.empty();
  for (size_t row = 0; row < positions.size() && !lost; ++row) {
    const auto traps = Tower::RowTraps(_serverHash, _clientHash, static_cast<int>(row), gameType);
    lost = std::ranges::find(traps, Vec2i(positions[row], static_cast<int>(row))) != traps.end();
  }
  Tower::PastInfo past{.gameType = gameType, .betMoney = betMoney, .clientHash = clientHash, .serverHash = _serverHash};
  past.positions = positions;
  ResponseTowerAutoBetting reply;
  reply.serverHash = _serverHash;
  if (!lost) {
    // The last row climbed is one less than the number of picks: three picks read row 2, so a bet
    // of 100 pays 300 by default.
    const Decimal multiplier = MultiplierOf(gameType, static_cast<int>(positions.size()) - 1);
    reply.reward = past.reward = betMoney * multiplier;
    past.multiplier = multiplier.ToFloat();
  }
  _pastInfo.push_back(std::move(past));
  Answer(response, reply);
}

void TowerTestServer::PastInfo(Tower::Reply<ResponseTowerPastInfo> response, Callback<>) {
  Answer(response, {.pastInfo = _pastInfo});
}

void TowerServerManager::Connect(Tower::Reply<ResponseTowerGameInfo> response, Callback<> onError, TypeSize typeSize) {
  _typeSize = std::move(typeSize);
  // The source must be chosen before GameInfo, which already calls through `_server`.
  ChooseServer<TowerServer, TowerTestServer>(Ref<TowerServerManager>(this));
  GameInfo(response, onError);
}

void TowerServerManager::GameInfo(Tower::Reply<ResponseTowerGameInfo> response, Callback<> onError) {
  _server->GameInfo(Route(response, onError), onError);
}

void TowerServerManager::GameStart(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                                   Tower::Reply<ResponseTowerGameStart> response, Callback<> onError) {
  // Kept for ShowWindowResult, since later replies carry the server hash but neither the client
  // hash nor the difficulty.
  _clientHash = clientHash;
  _gameType = gameType;
  _server->GameStart(clientHash, gameType, betMoney, RouteBeyondScene(response, onError), onError);
}

void TowerServerManager::Betting(Vec2i position, Tower::Reply<ResponseTowerBetting> response, Callback<> onError) {
  // Takes the reply by reference so the flags are written into its own result. After a pick that
  // was no trap the hash is empty and the result stays as received.
  const auto derive = [this](ResponseTowerBetting& reply) { ShowWindowResult(reply.serverHash, reply.result); };
  _server->Betting(position, Route<ResponseTowerBetting>(response, onError, derive), onError);
}

void TowerServerManager::Collect(Tower::Reply<ResponseTowerCollect> response, Callback<> onError) {
  const auto derive = [this](ResponseTowerCollect& reply) { ShowWindowResult(reply.serverHash, reply.result); };
  _server->Collect(Route<ResponseTowerCollect>(response, onError, derive), onError);
}

void TowerServerManager::AutoBetting(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                                     std::vector<int> positions, Tower::Reply<ResponseTowerAutoBetting> response,
                                     Callback<> onError) {
  // Replaces the values of any earlier start, so the flags are derived for this game.
  _clientHash = clientHash;
  _gameType = gameType;
  const auto derive = [this](ResponseTowerAutoBetting& reply) { ShowWindowResult(reply.serverHash, reply.result); };
  _server->AutoBetting(clientHash, gameType, betMoney, std::move(positions),
                       Route<ResponseTowerAutoBetting>(response, onError, derive), onError);
}

void TowerServerManager::PastInfo(Tower::Reply<ResponseTowerPastInfo> response, Callback<> onError) {
  _server->PastInfo(Route(response, onError), onError);
}

// Works from the hashes passed in, not the remembered ones, so a past game can be derived without
// disturbing the current one.
std::vector<Vec2i> TowerServerManager::ShowResult(const std::string& serverHash, const std::string& clientHash, int y,
                                                  Tower::eGameType type) const {
  return Tower::RowTraps(serverHash, clientHash, y, type);
}

void TowerServerManager::ShowWindowResult(const std::string& serverHash, std::vector<bool>& result) const {
  if (serverHash.empty()) return;
  // Overwrites whatever flags the reply had. On Easy this gives 4 * 9 = 36 of them, with column 2
  // of row 3 at index 3 * 4 + 2 = 14.
  result = Tower::BoardTraps(serverHash, _clientHash, _gameType);
}

REGISTER_COMPONENT(TowerServerManager);

}  // namespace quellin
