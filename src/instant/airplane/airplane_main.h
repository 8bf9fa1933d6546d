#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "instant/airplane/airplane_protocol.h"
#include "slots/flow/states/state_machine.h"

namespace quellin {

class AirplaneHud;
class AirplaneMachine;

namespace Airplane {

class AirplaneServerManager;
class AirplaneMain;

// A phase of the round.
class AirplaneState : public IState<eState> {
 public:
  AirplaneState(eState id, AirplaneMain& main) : IState(id), _main(main) {}

  void Prev(Callback<> onComplete) override { onComplete(); }
  void Enter() override {}
  void Update(float) override {}
  void Exit() override { Stop(); }
  void Stop() override {}
  virtual void OnUpdateUI(const ResponseAirplaneGameInfo& info) = 0;
  // The player leaves the game in this phase.
  virtual void Leave() {}

 protected:
  AirplaneMain& _main;
};

// The Airplane scene's root: plays the server's schedule back against the server's clock, phase by phase, and asks
// for the players once a second.
class AirplaneMain final : public StateMachine<eState> {
 public:
  static constexpr Seconds kRetry = 1s;

  // The next phase of the information kept, or a new round from the server after End.
  void GameInfo();
  void ChangeState(const ResponseAirplaneGameInfo& info);
  void SyncDateTime(DateTime serverTime);
  DateTime ServerNow() const;
  // Steps the shown value until the phase ends, then moves on; `onAction` gets each value.
  Task<> OnUpdateState(TimeInfo timeInfo, std::function<void(Decimal)> onAction);
  // The player list, once a second, for as long as the scene lives.
  Task<> PollPlayers();

  AirplaneServerManager& Server();
  AirplaneMachine& Machine();
  AirplaneHud& Hud();

  int BetLevel = 0;
  Decimal BetMoney;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void InitState();
  void SetUIAction();
  void AskGameInfo();
  Task<> AskGameInfoLater();

  ResponseAirplaneGameInfo _gameInfo;
  TimeSpan _diffTime;
  Ref<AirplaneServerManager> _server;
  Ref<AirplaneMachine> _machine;
  Ref<AirplaneHud> _hud;
};

}  // namespace Airplane
}  // namespace quellin
