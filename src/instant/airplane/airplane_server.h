#pragma once

#include <deque>
#include <string>
#include <vector>

#include "instant/airplane/airplane_protocol.h"
#include "instant/common/crash_server.h"

namespace quellin::Airplane {

// Airplane's server, over the web API.
class AirplaneServer final : public CrashServer, public IServer {
 public:
  using CrashServer::CrashServer;

  void GameInfo(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError) override;
  void UserInfo(Reply<ResponseAirplaneUserInfo> reply, Callback<> onError) override;
  void BettingAccept(Decimal betMoney, Reply<ResponseAirplaneBettingAccept> reply, Callback<> onError) override;
  void BettingCollect(Decimal currentValue, Reply<ResponseAirplaneBettingCollect> reply, Callback<> onError) override;
};

// Stands in for Airplane's server: its own rounds on the device's clock, with only the local player. It moves on to
// the next phase whenever it is asked after a phase has ended, so nothing runs while nobody asks.
class AirplaneTestServer final : public CrashTestServer, public IServer {
 public:
  explicit AirplaneTestServer(std::string uid);

  void GameInfo(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError) override;
  void UserInfo(Reply<ResponseAirplaneUserInfo> reply, Callback<> onError) override;
  void BettingAccept(Decimal betMoney, Reply<ResponseAirplaneBettingAccept> reply, Callback<> onError) override;
  void BettingCollect(Decimal currentValue, Reply<ResponseAirplaneBettingCollect> reply, Callback<> onError) override;

  eState State();

  std::vector<Decimal> BetList;
  std::vector<Decimal> AutoCollectList;

 private:
  void CatchUp();
  void ChangeState();

  eState _state = eState::Connect;
  Decimal _betMoney;
  std::vector<TimeInfo> _timeInfo;
  std::deque<std::string> _pastValues;
  std::vector<Airplane::UserInfo> _userInfo;
};

// Airplane's link. It also knows whether the player holds a bet that the server accepted and that is not collected.
class AirplaneServerManager final : public CrashServerManager<IServer> {
 public:
  std::string ErrorKey() const override { return "Airplane"; }

  void Connect(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError);
  void GameInfo(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError);
  void UserInfo(Reply<ResponseAirplaneUserInfo> reply, Callback<> onError);
  void BettingAccept(Decimal betMoney, Reply<ResponseAirplaneBettingAccept> reply, Callback<> onError);
  void BettingCollect(Decimal currentValue, Reply<ResponseAirplaneBettingCollect> reply, Callback<> onError);

  bool IsBettingState = false;
};

}  // namespace quellin::Airplane
