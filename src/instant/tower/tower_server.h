#pragma once

#include <functional>
#include <string>
#include <vector>

#include "instant/common/crash_server.h"
#include "instant/tower/tower_protocol.h"

namespace quellin {

class TowerServerManager;

// Tower's server, over the web API.
class TowerServer final : public CrashServer, public Tower::IServer {
 public:
  using CrashServer::CrashServer;

  void GameInfo(Tower::Reply<ResponseTowerGameInfo> response, Callback<> onError) override;
  void GameStart(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                 Tower::Reply<ResponseTowerGameStart> response, Callback<> onError) override;
  void Betting(Vec2i position, Tower::Reply<ResponseTowerBetting> response, Callback<> onError) override;
  void Collect(Tower::Reply<ResponseTowerCollect> response, Callback<> onError) override;
  void AutoBetting(std::string clientHash, Tower::eGameType gameType, Decimal betMoney, std::vector<int> positions,
                   Tower::Reply<ResponseTowerAutoBetting> response, Callback<> onError) override;
  void PastInfo(Tower::Reply<ResponseTowerPastInfo> response, Callback<> onError) override;
};

// Stands in for Tower's server: answers at once, never refuses, and decides picks with the same derivation.
class TowerTestServer final : public CrashTestServer, public Tower::IServer {
 public:
  TowerTestServer(Ref<TowerServerManager> main, std::string uid);

  void GameInfo(Tower::Reply<ResponseTowerGameInfo> response, Callback<> onError) override;
  void GameStart(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                 Tower::Reply<ResponseTowerGameStart> response, Callback<> onError) override;
  void Betting(Vec2i position, Tower::Reply<ResponseTowerBetting> response, Callback<> onError) override;
  void Collect(Tower::Reply<ResponseTowerCollect> response, Callback<> onError) override;
  void AutoBetting(std::string clientHash, Tower::eGameType gameType, Decimal betMoney, std::vector<int> positions,
                   Tower::Reply<ResponseTowerAutoBetting> response, Callback<> onError) override;
  void PastInfo(Tower::Reply<ResponseTowerPastInfo> response, Callback<> onError) override;

  std::vector<Decimal> BetList;
  std::vector<std::vector<Decimal>> Multiplier;

 private:
  Decimal MultiplierOf(Tower::eGameType type, int row) const;

  Ref<TowerServerManager> _main;
  std::string _serverHash;
  std::string _clientHash;
  Decimal _betMoney;
  Tower::eGameType _gameType = Tower::eGameType::Easy;
  int _towerRow = 0;
  std::vector<Tower::PastInfo> _pastInfo;
};

// Tower's link: chooses the server, forwards the controller's calls and replaces each ending board with the one that
// the revealed server hash gives.
class TowerServerManager final : public CrashServerManager<Tower::IServer> {
 public:
  using TypeSize = std::function<Tower::TypeInfo(Tower::eGameType)>;

  std::string ErrorKey() const override { return "Tower"; }

  void Connect(Tower::Reply<ResponseTowerGameInfo> response, Callback<> onError, TypeSize typeSize);
  void GameInfo(Tower::Reply<ResponseTowerGameInfo> response, Callback<> onError);
  void GameStart(std::string clientHash, Tower::eGameType gameType, Decimal betMoney,
                 Tower::Reply<ResponseTowerGameStart> response, Callback<> onError);
  void Betting(Vec2i position, Tower::Reply<ResponseTowerBetting> response, Callback<> onError);
  void Collect(Tower::Reply<ResponseTowerCollect> response, Callback<> onError);
  void AutoBetting(std::string clientHash, Tower::eGameType gameType, Decimal betMoney, std::vector<int> positions,
                   Tower::Reply<ResponseTowerAutoBetting> response, Callback<> onError);
  void PastInfo(Tower::Reply<ResponseTowerPastInfo> response, Callback<> onError);

  // The traps of row `y` of a board, as (column, y).
  std::vector<Vec2i> ShowResult(const std::string& serverHash, const std::string& clientHash, int y,
                                Tower::eGameType type) const;
  // The whole board of the game in play; nothing changes while no server hash has been revealed.
  void ShowWindowResult(const std::string& serverHash, std::vector<bool>& result) const;

 private:
  TypeSize _typeSize = Tower::GameTypeSize;
  Tower::eGameType _gameType = Tower::eGameType::Easy;
};

}  // namespace quellin
