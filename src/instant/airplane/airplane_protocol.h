#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "instant/common/crash_protocol.h"
#include "net/http/route.h"

// Airplane's routes: a shared round that the client plays back against the server's clock.
namespace quellin {
namespace Airplane {

NAMED_ENUM(eState, Connect = -1, Ready, Betting, Play, End);

// One phase of a round's schedule.
struct TimeInfo {
  Decimal maxValue;
  Decimal currentValue;   // shown as the phase starts
  Decimal increaseValue;  // added at every step; negative for countdowns
  float timeValue = 0;    // the step in seconds, negated
  DateTime endGameTime;   // on the clock of the reply's serverTime
  RECORD_FIELDS(maxValue, currentValue, increaseValue, timeValue, endGameTime)
};

// A player of the round.
struct UserInfo {
  std::string nickname;
  Decimal betMoney;
  Decimal collectValue;  // the multiplier collected at; 0 until then
  Decimal rewardValue;   // 0 until collected
  bool isMe = false;
  RECORD_FIELDS(nickname, betMoney, collectValue, rewardValue, isMe)
};

}  // namespace Airplane

struct ResponseAirplaneGameInfo : ResponseHeader {
  Airplane::eState state = Airplane::eState::Connect;
  std::vector<Decimal> betList;
  std::vector<Decimal> autoCollectList;
  std::vector<Airplane::TimeInfo> timeInfo;  // by phase, Ready to End
  DateTime serverTime;
  Decimal rewardValue;                  // where this round's flight ends
  std::vector<std::string> pastValues;  // earlier rounds' final multipliers, oldest first
  RECORD_FIELDS(state, betList, autoCollectList, timeInfo, serverTime, rewardValue, pastValues)
};
struct RequestAirplaneGameInfo : Route<"api/airplane/GameInfo", ResponseAirplaneGameInfo> {
  std::string uid;
  RECORD_FIELDS(uid)
};

struct ResponseAirplaneUserInfo : ResponseHeader {
  std::vector<Airplane::UserInfo> userInfo;
  RECORD_FIELDS(userInfo)
};
struct RequestAirplaneUserInfo : Route<"api/airplane/UserInfo", ResponseAirplaneUserInfo> {
  std::string uid;
  RECORD_FIELDS(uid)
};

struct ResponseAirplaneBettingAccept : ResponseHeader {};
// The server spells these two in lower case.
struct RequestAirplaneBettingAccept : Route<"api/airplane/betting", ResponseAirplaneBettingAccept, kFullJson> {
  std::string uid;
  Decimal betMoney;
  RECORD_FIELDS(uid, betMoney)
};

struct ResponseAirplaneBettingCollect : ResponseHeader {
  Decimal rewardValue;  // the amount won
  RECORD_FIELDS(rewardValue)
};
struct RequestAirplaneBettingCollect : Route<"api/airplane/collect", ResponseAirplaneBettingCollect, kFullJson> {
  std::string uid;
  Decimal currentValue;  // the multiplier collected at
  RECORD_FIELDS(uid, currentValue)
};

namespace Airplane {

using Crash::Reply;

// A source of rounds: the server's client or the test server.
class IServer {
 public:
  virtual ~IServer() = default;

  virtual void GameInfo(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError) = 0;
  virtual void UserInfo(Reply<ResponseAirplaneUserInfo> reply, Callback<> onError) = 0;
  virtual void BettingAccept(Decimal betMoney, Reply<ResponseAirplaneBettingAccept> reply, Callback<> onError) = 0;
  virtual void BettingCollect(Decimal currentValue, Reply<ResponseAirplaneBettingCollect> reply,
                              Callback<> onError) = 0;
};

}  // namespace Airplane
}  // namespace quellin
