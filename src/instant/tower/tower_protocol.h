#pragma once

#include <string>
#include <vector>

#include "instant/common/crash_protocol.h"
#include "instant/tower/tower_rules.h"
#include "net/http/route.h"

// Tower's routes. The three that end a game carry the server hash, from which the client derives the board itself.
namespace quellin {

struct ResponseTowerGameInfo : ResponseHeader {
  std::vector<Decimal> betList;                  // ascending
  std::vector<std::vector<Decimal>> multiplier;  // per difficulty; entry r is paid once row r is cleared
  RECORD_FIELDS(betList, multiplier)
};
struct RequestTowerGameInfo : Route<"api/tower/GameInfo", ResponseTowerGameInfo> {};

struct ResponseTowerGameStart : ResponseHeader {};
struct RequestTowerGameStart : Route<"api/tower/Start", ResponseTowerGameStart, kFullJson> {
  std::string uid;
  std::string clientHash;
  Tower::eGameType gameType = Tower::eGameType::Easy;
  Decimal betMoney;
  RECORD_FIELDS(uid, clientHash, gameType, betMoney)
};

struct ResponseTowerBetting : ResponseHeader {
  std::string serverHash;  // empty while the game goes on; the pick was a trap when it is not
  std::vector<bool> result;
  RECORD_FIELDS(serverHash, result)
};
struct RequestTowerBetting : Route<"api/tower/Betting", ResponseTowerBetting> {
  std::string uid;
  int x = 0;  // column
  int y = 0;  // row
  RECORD_FIELDS(uid, x, y)
};

struct ResponseTowerCollect : ResponseHeader {
  std::string serverHash;
  Decimal reward;
  std::vector<bool> result;  // trap flags, row-major
  RECORD_FIELDS(serverHash, reward, result)
};
struct RequestTowerCollect : Route<"api/tower/Collect", ResponseTowerCollect> {
  std::string uid;
  RECORD_FIELDS(uid)
};

// A whole game in one request; it always ends, with nothing paid when a pick was a trap.
struct ResponseTowerAutoBetting : ResponseTowerCollect {};
struct RequestTowerAutoBetting : Route<"api/tower/AutoBetting", ResponseTowerAutoBetting, kFullJson> {
  std::string uid;
  std::string clientHash;
  Tower::eGameType gameType = Tower::eGameType::Easy;
  Decimal betMoney;
  std::vector<int> positions;  // the column picked in row 0, 1, ...
  RECORD_FIELDS(uid, clientHash, gameType, betMoney, positions)
};

namespace Tower {

// One game that ended.
struct PastInfo {
  eGameType gameType = eGameType::Easy;
  Decimal betMoney;
  Decimal reward;  // 0 for a lost game
  float multiplier = 0;
  std::string clientHash;
  std::string serverHash;
  std::vector<int> positions;  // the column picked in row 0, 1, ...
  RECORD_FIELDS(gameType, betMoney, reward, multiplier, clientHash, serverHash, positions)
};

}  // namespace Tower

struct ResponseTowerPastInfo : ResponseHeader {
  std::vector<Tower::PastInfo> pastInfo;  // oldest first
  RECORD_FIELDS(pastInfo)
};
struct RequestTowerPastInfo : Route<"api/tower/PastGames", ResponseTowerPastInfo> {
  std::string uid;
  RECORD_FIELDS(uid)
};

namespace Tower {

using Crash::Reply;

// A result source of Tower: the server's client or the test server. Each operation answers through `response`, or,
// for a refusal or a lost reply, through `onError`.
class IServer {
 public:
  virtual ~IServer() = default;

  virtual void GameInfo(Reply<ResponseTowerGameInfo> response, Callback<> onError) = 0;
  virtual void GameStart(std::string clientHash, eGameType gameType, Decimal betMoney,
                         Reply<ResponseTowerGameStart> response, Callback<> onError) = 0;
  virtual void Betting(Vec2i position, Reply<ResponseTowerBetting> response, Callback<> onError) = 0;
  virtual void Collect(Reply<ResponseTowerCollect> response, Callback<> onError) = 0;
  virtual void AutoBetting(std::string clientHash, eGameType gameType, Decimal betMoney, std::vector<int> positions,
                           Reply<ResponseTowerAutoBetting> response, Callback<> onError) = 0;
  virtual void PastInfo(Reply<ResponseTowerPastInfo> response, Callback<> onError) = 0;
};

}  // namespace Tower
}  // namespace quellin
