#pragma once

#include <string>
#include <vector>

#include "instant/common/crash_protocol.h"
#include "instant/mines/mines_rules.h"
#include "net/http/route.h"

// Mines' routes. A pick names its cell by (x, y); boards and lists of picks use cell indices.
namespace quellin {

struct ResponseMinesGameInfo : ResponseHeader {
  std::vector<int> minesScope;                   // the lowest and the highest count are used
  std::vector<Decimal> betList;                  // ascending
  std::vector<std::vector<Decimal>> multiplier;  // row m - 1 for m mines; entry k after k safe picks
  RECORD_FIELDS(minesScope, betList, multiplier)
};
struct RequestMinesGameInfo : Route<"api/mine/GameInfo", ResponseMinesGameInfo> {};

struct ResponseMinesGameStart : ResponseHeader {};
struct RequestMinesGameStart : Route<"api/mine/Start", ResponseMinesGameStart, kFullJson> {
  std::string uid;
  std::string clientHash;
  int minesCount = 0;
  Decimal betMoney;
  RECORD_FIELDS(uid, clientHash, minesCount, betMoney)
};

struct ResponseMinesBetting : ResponseHeader {
  std::string serverHash;  // empty while the game goes on; the cell held a mine when it is not
  std::vector<bool> result;
  RECORD_FIELDS(serverHash, result)
};
struct RequestMinesBetting : Route<"api/mine/Betting", ResponseMinesBetting> {
  std::string uid;
  int x = 0;  // 1 to 5
  int y = 0;
  RECORD_FIELDS(uid, x, y)
};

struct ResponseMinesCollect : ResponseHeader {
  std::string serverHash;
  Decimal reward;
  std::vector<bool> result;  // mine flags by cell index
  RECORD_FIELDS(serverHash, reward, result)
};
struct RequestMinesCollect : Route<"api/mine/Collect", ResponseMinesCollect> {
  std::string uid;
  RECORD_FIELDS(uid)
};

struct ResponseMinesAutoBetting : ResponseHeader {
  std::string serverHash;
  Decimal reward;
  std::vector<bool> result;
  RECORD_FIELDS(serverHash, reward, result)
};
struct RequestMinesAutoBetting : Route<"api/mine/AutoBetting", ResponseMinesAutoBetting, kFullJson> {
  std::string uid;
  std::string clientHash;
  int minesCount = 0;
  Decimal betMoney;
  std::vector<int> positions;  // cell indices, in the order picked
  RECORD_FIELDS(uid, clientHash, minesCount, betMoney, positions)
};

namespace Mines {

struct PastInfo {
  Decimal betMoney;
  Decimal reward;
  float multiplier = 0;
  int minesCount = 0;
  std::string clientHash;
  std::string serverHash;
  std::vector<int> positions;  // cell indices that the player picked
  RECORD_FIELDS(betMoney, reward, multiplier, minesCount, clientHash, serverHash, positions)
};

}  // namespace Mines

struct ResponseMinesPastInfo : ResponseHeader {
  std::vector<Mines::PastInfo> pastInfo;  // oldest first
  RECORD_FIELDS(pastInfo)
};
struct RequestMinesPastInfo : Route<"api/mine/PastMineGames", ResponseMinesPastInfo> {
  std::string uid;
  RECORD_FIELDS(uid)
};

namespace Mines {

using Crash::Reply;

// A result source of Mines: the server's client or the test server.
class IServer {
 public:
  virtual ~IServer() = default;

  virtual void GameInfo(Reply<ResponseMinesGameInfo> response, Callback<> onError) = 0;
  virtual void GameStart(std::string clientHash, int minesCount, Decimal betMoney,
                         Reply<ResponseMinesGameStart> response, Callback<> onError) = 0;
  virtual void Betting(Vec2i coord, Reply<ResponseMinesBetting> response, Callback<> onError) = 0;
  virtual void Collect(Reply<ResponseMinesCollect> response, Callback<> onError) = 0;
  virtual void AutoBetting(std::string clientHash, int minesCount, Decimal betMoney, std::vector<int> positions,
                           Reply<ResponseMinesAutoBetting> response, Callback<> onError) = 0;
  virtual void PastInfo(Reply<ResponseMinesPastInfo> response, Callback<> onError) = 0;
};

}  // namespace Mines
}  // namespace quellin
