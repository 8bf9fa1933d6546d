#pragma once

#include <string>
#include <vector>

#include "instant/common/crash_protocol.h"
#include "net/http/route.h"

// Dice's routes.
namespace quellin {

struct ResponseDiceGameInfo : ResponseHeader {
  std::vector<Decimal> betList;  // ascending
  RECORD_FIELDS(betList)
};
struct RequestDiceGameInfo : Route<"api/dice/GameInfo", ResponseDiceGameInfo> {};

struct ResponseDiceBetting : ResponseHeader {
  std::string serverHash;
  Decimal rewardValue;  // 0 for a lost roll
  float value = 0;      // the roll; the client derives its own
  RECORD_FIELDS(serverHash, rewardValue, value)
};
struct RequestDiceBetting : Route<"api/dice/Betting", ResponseDiceBetting, kFullJson> {
  std::string uid;
  std::string clientHash;
  Decimal betMoney;
  int selectValue = 0;  // the target
  bool isRollUp = false;
  RECORD_FIELDS(uid, clientHash, betMoney, selectValue, isRollUp)
};

namespace Dice {

struct PastInfo {
  Decimal betMoney;
  Decimal rewardValue;
  float multiplier = 0;
  int selectValue = 0;
  bool isRollUp = false;
  std::string clientHash;
  std::string serverHash;
  float value = 0;  // as the server recorded it
  RECORD_FIELDS(betMoney, rewardValue, multiplier, selectValue, isRollUp, clientHash, serverHash, value)
};

}  // namespace Dice

struct ResponseDicePastInfo : ResponseHeader {
  std::vector<Dice::PastInfo> pastInfo;  // oldest first
  RECORD_FIELDS(pastInfo)
};
// The server names it after Mines' route.
struct RequestDicePastInfo : Route<"api/dice/PastMineGames", ResponseDicePastInfo> {
  std::string uid;
  RECORD_FIELDS(uid)
};

namespace Dice {

using Crash::Reply;

// A result source of Dice: the server's client or the test server.
class IServer {
 public:
  virtual ~IServer() = default;

  virtual void GameInfo(Reply<ResponseDiceGameInfo> response, Callback<> onError) = 0;
  virtual void Betting(std::string clientHash, Decimal betMoney, int selectValue, bool isRollUp,
                       Reply<ResponseDiceBetting> response, Callback<> onError) = 0;
  virtual void PastInfo(Reply<ResponseDicePastInfo> response, Callback<> onError) = 0;
};

}  // namespace Dice
}  // namespace quellin
