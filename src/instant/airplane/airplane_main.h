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

// What the client knows of the player's bet in the round in play: what it asked the server, and whether an answer
// came that settles it. A request whose answer has not come, or did not come through, may still have been taken.
struct HeldBet {
  enum class Ask { None, Sent, Done, Failed };
  Ask bet = Ask::None;
  Ask collect = Ask::None;
  // Of the account that placed the bet, kept for the cash-out that goes with a player who leaves: a sign-out in the
  // game's own settings clears the stored one before the scene goes.
  std::string loginToken;
};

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

 protected:
  AirplaneMain& _main;
};

// The Airplane scene's root: plays the server's schedule back against the server's clock, phase by phase, and asks
// for the players once a second.
class AirplaneMain final : public StateMachine<eState> {
 public:
  static constexpr Seconds kRetry = 1s;
  // How long a cash-out that the scene sent is waited for after the player has left, before it is taken as lost.
  static constexpr Seconds kPatience = 3s;

  // The next phase of the information kept, or a new round from the server after End.
  void GameInfo();
  void ChangeState(const ResponseAirplaneGameInfo& info);
  void SyncDateTime(DateTime serverTime);
  DateTime ServerNow() const;
  // Steps the shown value until the phase ends, then moves on; `onAction` gets each value.
  Task<> OnUpdateState(TimeInfo timeInfo, std::function<void(Decimal)> onAction);
  // The player list, once a second, until the player leaves.
  Task<> PollPlayers();

  AirplaneServerManager& Server();
  AirplaneMachine& Machine();
  AirplaneHud& Hud();

  // The player's bet of this round; a new round starts with none.
  const std::shared_ptr<HeldBet>& Bet() const { return _bet; }
  void NewRound() { _bet = std::make_shared<HeldBet>(); }
  // Once the player has left, or asked to quit, the scene sends nothing more: what it held is taken along.
  bool HasLeft() const { return _left; }
  // Takes the round's bet along with a player who leaves; once a round.
  void Leave();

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
  std::shared_ptr<HeldBet> _bet = std::make_shared<HeldBet>();
  bool _left = false;
  Ref<AirplaneServerManager> _server;
  Ref<AirplaneMachine> _machine;
  Ref<AirplaneHud> _hud;
};

}  // namespace Airplane
}  // namespace quellin
