#include "instant/airplane/airplane_main.h"

#include <cmath>

#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/format.h"
#include "instant/airplane/airplane_hud.h"
#include "instant/airplane/airplane_server.h"

namespace quellin::Airplane {
namespace {

// A schedule that has an entry for every phase.
bool HasSchedule(const ResponseAirplaneGameInfo& info) { return info.timeInfo.size() > ToInt(eState::End); }

const TimeInfo& PhaseOf(const ResponseAirplaneGameInfo& info, eState state) {
  return info.timeInfo[static_cast<size_t>(ToInt(state))];
}

// For a player who left with a bet waiting for its flight: once the plane has taken off, on the device's clock, the
// bet is cashed out at the flight's start value, which gives the stake back.
Task<> CashOutAtTakeOff(std::string uid, DateTime takeOff, Decimal startValue, CancelToken token) {
  co_await Until([takeOff] { return DateTime::UtcNow() >= takeOff; }, token);
  AirplaneServer(uid).BettingCollect(startValue, {}, {});
}

class ConnectState final : public AirplaneState {
 public:
  explicit ConnectState(AirplaneMain& main) : AirplaneState(eState::Connect, main) {}

  void Enter() override { Connect(); }
  void OnUpdateUI(const ResponseAirplaneGameInfo&) override { Debug::Log("ConnectState OnUpdateUI"); }

 private:
  void Connect() {
    const auto connected = [this](const ResponseAirplaneGameInfo& reply) {
      if (!HasSchedule(reply)) return Retry();
      _main.Hud().Connect(reply.betList, reply.autoCollectList);
      _main.Machine().Connect({this, [this, reply] {
                                 _main.Start(_main.PollPlayers());
                                 _main.SyncDateTime(reply.serverTime);
                                 _main.ChangeState(reply);
                               }});
    };
    _main.Server().Connect({this, connected}, {this, [this] {
                                                 Debug::LogError("Connect Error.");
                                                 Retry();
                                               }});
  }

  // A refused or lost first reply is asked for again a second later.
  void Retry() { _main.Start(RetryLater()); }
  Task<> RetryLater() {
    co_await Delay(AirplaneMain::kRetry, _main.DestroyToken());
    if (_main.GetCurrState() == eState::Connect) Connect();
  }
};

class ReadyState final : public AirplaneState {
 public:
  explicit ReadyState(AirplaneMain& main) : AirplaneState(eState::Ready, main) {}

  void Enter() override {
    _main.Hud().OnInfoInitialized();
    _main.Hud().OnBoardinitialized();
    // The last round's plane and its "Flew away!" go with its numbers: the pause belongs to the next round.
    _main.Machine().UpdateAnimationAirplane(eState::Ready);
  }
  void OnUpdateUI(const ResponseAirplaneGameInfo& info) override {
    _main.Start(_main.OnUpdateState(PhaseOf(info, eState::Ready), {}));
  }
};

class BettingState final : public AirplaneState {
 public:
  explicit BettingState(AirplaneMain& main) : AirplaneState(eState::Betting, main) {}

  void Enter() override {
    // A reply that came after the pause skipped it: the last round's numbers go here instead.
    _main.Hud().OnInfoInitialized();
    _main.Hud().AutoBetting();
    _isUpdateMachine = false;
    _isBetAccept = false;
  }

  // One bet a window, sent in the first frame that it is armed.
  void Update(float) override {
    if (!_main.Hud().IsEnabledBetting() || _isBetAccept) return;
    _isBetAccept = true;
    _main.Server().BettingAccept(_main.BetMoney, {this, [] { Debug::Log("### Betting Accept."); }},
                                 {this, [] { Debug::LogError("Betting Error."); }});
  }

  // A bet sent in this window goes with the player: the automatic cash-out is the client's, so nobody would collect
  // it in flight. Only a real server outlives the scene.
  void Leave() override {
    if (!_isBetAccept || _main.Server().serverType() != eServerType::Server || !GameMaster::IsCreateInstance()) return;
    const TimeSpan step =
        TimeSpan::FromMilliseconds(std::abs(std::round(static_cast<double>(_flight.timeValue) * 1000)));
    const DateTime takeOff = DateTime::UtcNow() + (_takeOff - _main.ServerNow()) + step;
    CashOutAtTakeOff(_main.Server().UID, takeOff, _flight.currentValue, GameMaster::Instance()->DestroyToken())
        .Forget();
  }

  void OnUpdateUI(const ResponseAirplaneGameInfo& info) override {
    _takeOff = PhaseOf(info, eState::Betting).endGameTime;
    _flight = PhaseOf(info, eState::Play);
    bool first = true;
    const Decimal readyMax = PhaseOf(info, eState::Ready).maxValue;
    const std::vector<std::string> past = info.pastValues;
    _main.Start(
        _main.OnUpdateState(PhaseOf(info, eState::Betting), [this, first, readyMax, past](Decimal value) mutable {
          _main.Hud().OnUpdateCurrentBettingTime(std::max(value, Decimal(0)));
          if (!std::exchange(first, false)) return;
          std::vector<std::string> shown = past;
          _main.Hud().OnUpdatePastBoard(shown);
          _isUpdateMachine = _main.Machine().OnUpdateUI(value, readyMax);
        }));
  }

 private:
  bool _isUpdateMachine = false;
  bool _isBetAccept = false;
  // When the window ends on the server's clock, and the flight that follows.
  DateTime _takeOff;
  TimeInfo _flight;
};

class PlayState final : public AirplaneState {
 public:
  explicit PlayState(AirplaneMain& main) : AirplaneState(eState::Play, main) {}

  void Enter() override {
    _isUpdateMachine = false;
    _isBetCollect = false;
    _currentValue = -1;
    _main.Hud().OnInfoInitialized();
  }

  // One collect a flight, at the value reached when it was armed.
  void Update(float) override {
    if (!_main.Hud().IsEnabledCollect() || _currentValue == -1 || _isBetCollect) return;
    _isBetCollect = true;
    const Decimal at = _currentValue;
    const auto collected = [this, at](const ResponseAirplaneBettingCollect& reply) {
      Debug::Log("### Betting Collect : {} =>>> {}", at, reply.rewardValue);
      _main.Hud().WinCollect(reply.rewardValue);
    };
    _main.Server().BettingCollect(at, {this, collected}, {this, [] { Debug::LogError("Betting Collect Error"); }});
  }

  // A bet in flight that the player leaves is cashed out at the value reached, as the button would.
  void Leave() override {
    if (!_main.Server().IsBettingState || _isBetCollect || _currentValue == -1) return;
    _isBetCollect = true;
    _main.Server().BettingCollect(_currentValue, {}, {});
  }

  void OnUpdateUI(const ResponseAirplaneGameInfo& info) override {
    bool first = true;
    const Decimal bettingMax = PhaseOf(info, eState::Betting).maxValue;
    const std::vector<std::string> past = info.pastValues;
    _main.Start(
        _main.OnUpdateState(PhaseOf(info, eState::Play), [this, first, bettingMax, past](Decimal value) mutable {
          _currentValue = _main.Hud().AutoCollect(value);
          _main.Hud().OnUpdateCurrentValue(value);
          if (!std::exchange(first, false)) return;
          std::vector<std::string> shown = past;
          if (!shown.empty() && static_cast<int>(shown.size()) >= _main.Hud().PastBoardCellCount()) {
            shown.erase(shown.begin());
          }
          shown.emplace_back("...");
          _main.Hud().OnUpdatePastBoard(shown);
          _isUpdateMachine = _main.Machine().OnUpdateUI(value, bettingMax);
        }));
  }

 private:
  Decimal _currentValue = -1;
  bool _isUpdateMachine = false;
  bool _isBetCollect = false;
};

class EndState final : public AirplaneState {
 public:
  explicit EndState(AirplaneMain& main) : AirplaneState(eState::End, main) {}

  void OnUpdateUI(const ResponseAirplaneGameInfo& info) override {
    std::vector<std::string> shown = info.pastValues;
    if (!shown.empty() && static_cast<int>(shown.size()) >= _main.Hud().PastBoardCellCount()) {
      shown.erase(shown.begin());
    }
    shown.push_back(Format(FORMAT_VALUE, info.rewardValue));
    _main.Hud().OnUpdatePastBoard(shown);
    _main.Hud().OnUpdateCurrentValue(info.rewardValue);
    _main.Machine().OnUpdateUI(info.rewardValue, PhaseOf(info, eState::Play).maxValue);
    _main.Start(_main.OnUpdateState(PhaseOf(info, eState::End), [this](Decimal value) {
      _main.Hud().OnUpdateCurrentBettingTime(std::max(value, Decimal(0)));
    }));
  }
};

}  // namespace

AirplaneServerManager& AirplaneMain::Server() {
  if (!_server) _server = Object()->GetOrAddComponent<AirplaneServerManager>();
  return *_server;
}

AirplaneMachine& AirplaneMain::Machine() {
  if (!_machine) _machine = Object()->GetComponentInChildren<AirplaneMachine>(Inactive::Include);
  return *_machine;
}

AirplaneHud& AirplaneMain::Hud() {
  if (!_hud) _hud = Object()->GetComponentInChildren<AirplaneHud>(Inactive::Include);
  return *_hud;
}

void AirplaneMain::OnStart() {
  InitState();
  SetUIAction();
}

void AirplaneMain::OnDestroy() {
  if (auto* const current = dynamic_cast<AirplaneState*>(GetSlotState(GetCurrState()))) current->Leave();
}

void AirplaneMain::InitState() {
  AddState(std::make_shared<ConnectState>(*this));
  AddState(std::make_shared<ReadyState>(*this));
  AddState(std::make_shared<BettingState>(*this));
  AddState(std::make_shared<PlayState>(*this));
  AddState(std::make_shared<EndState>(*this));
  ForceChangeState(eState::Connect);
}

void AirplaneMain::SetUIAction() {
  const Callback<eState()> phase(this, [this] { return GetCurrState(); });
  Hud().SetUIActionBetting(phase,
                           {this,
                            [this](int level, Decimal bet) {
                              BetLevel = level;
                              BetMoney = bet;
                            }},
                           {this, [this] { return Server().IsBettingState; }});
  Machine().SetUIAction(phase);
}

void AirplaneMain::SyncDateTime(DateTime serverTime) { _diffTime = DateTime::UtcNow() - serverTime; }

DateTime AirplaneMain::ServerNow() const { return DateTime::UtcNow() - _diffTime; }

void AirplaneMain::GameInfo() {
  if (ToInt(_gameInfo.state) < 4) return ChangeState(_gameInfo);
  AskGameInfo();
}

void AirplaneMain::AskGameInfo() {
  const auto arrived = [this](const ResponseAirplaneGameInfo& reply) {
    // A reply without a whole schedule is asked for again, like a lost one.
    if (!HasSchedule(reply)) {
      Debug::LogError("GameInfo Error");
      return Start(AskGameInfoLater());
    }
    SyncDateTime(reply.serverTime);
    ChangeState(reply);
  };
  const auto failed = [this] {
    Debug::LogError("GameInfo Error");
    Start(AskGameInfoLater());
  };
  Server().GameInfo({this, arrived}, {this, failed});
}

// A refused or lost reply is asked for again a second later, so that the rounds go on.
Task<> AirplaneMain::AskGameInfoLater() {
  co_await Delay(kRetry, DestroyToken());
  AskGameInfo();
}

void AirplaneMain::ChangeState(const ResponseAirplaneGameInfo& info) {
  if (&info != &_gameInfo) _gameInfo = info;
  if (ToInt(_gameInfo.state) < ToInt(eState::Ready) || ToInt(_gameInfo.state) > ToInt(eState::End)) {
    // A phase that the round does not have: the next round is asked for a second later.
    _gameInfo.state = static_cast<eState>(ToInt(eState::End) + 1);
    Debug::LogError("GameInfo Error");
    return Start(AskGameInfoLater());
  }
  StateMachine::ChangeState(_gameInfo.state);
  if (auto* const current = dynamic_cast<AirplaneState*>(GetSlotState(GetCurrState()))) {
    current->OnUpdateUI(_gameInfo);
  }
  _gameInfo.state = static_cast<eState>(ToInt(_gameInfo.state) + 1);
}

Task<> AirplaneMain::OnUpdateState(TimeInfo timeInfo, std::function<void(Decimal)> onAction) {
  // A step is |timeValue| to the millisecond; one that is not below zero would never move, so a whole phase is one.
  const TimeSpan step = timeInfo.timeValue < 0
                            ? TimeSpan::FromMilliseconds(std::round(static_cast<double>(timeInfo.timeValue) * 1000))
                            : timeInfo.endGameTime - DateTime::MinValue();
  TimeSpan remaining = timeInfo.endGameTime - ServerNow();
  TimeSpan mark = remaining + (timeInfo.timeValue < 0 ? step : -remaining);
  Decimal value = timeInfo.currentValue;
  if (onAction) onAction(value);
  while (true) {
    co_await NextFrame(DestroyToken());
    remaining = timeInfo.endGameTime - ServerNow();
    if (remaining > mark) continue;
    value += timeInfo.increaseValue;
    if (timeInfo.timeValue < 0) mark += step;
    if (onAction) onAction(value);
    if (remaining.TotalSeconds() <= 0) break;
  }
  GameInfo();
}

Task<> AirplaneMain::PollPlayers() {
  while (true) {
    bool arrived = false;
    const auto shown = [this, &arrived](const ResponseAirplaneUserInfo& reply) {
      Hud().OnUpdateBoard(reply.userInfo);
      arrived = true;
    };
    const auto failed = [&arrived] {
      Debug::LogError("UserInfo Error.");
      arrived = true;
    };
    Server().UserInfo({this, shown}, {this, failed});
    co_await Until([&arrived] { return arrived; }, DestroyToken());
    co_await RealDelay(1s, DestroyToken());
  }
}

REGISTER_COMPONENT(AirplaneMain);

}  // namespace quellin::Airplane
