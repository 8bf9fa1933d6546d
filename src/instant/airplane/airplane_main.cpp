#include "instant/airplane/airplane_main.h"

#include <cmath>

#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/tasks/bounded_wait.h"
#include "instant/airplane/airplane_hud.h"
#include "instant/airplane/airplane_rules.h"
#include "instant/airplane/airplane_server.h"
#include "scenes/scene_events.h"

namespace quellin::Airplane {
namespace {

// A schedule that has an entry for every phase.
bool HasSchedule(const ResponseAirplaneGameInfo& info) { return info.timeInfo.size() > ToInt(eState::End); }

const TimeInfo& PhaseOf(const ResponseAirplaneGameInfo& info, eState state) {
  return info.timeInfo[static_cast<size_t>(ToInt(state))];
}

// Takes along a bet that the player leaves in its round, for another screen or by quitting: once the plane has taken
// off, on the server's clock as the client keeps it, the bet is cashed out at the value that the flight has reached,
// which at take-off is the start value and gives the stake back. A cash-out that the scene sent first goes on without
// the scene and is awaited: nothing more is sent when it is paid, and only when it fails, or no answer has come in
// `kPatience` (the sign-out stops anyone hearing what is under way), is the bet cashed out here. That one is sent again
// a second later while the flight lasts if it does not come through; once the server has answered, paying or refusing,
// nothing more is sent: a refusal means that it holds nothing to pay, as the bet was not taken or is paid already.
// Only a bet left before the take-off is asked again after a refusal in the first `kPatience` of the flight: a servers'
// clock that runs behind the client's has not reached the take-off when the first comes. It
// goes with the login token of the account that placed the bet, `loginToken`, so that a sign-out before take-off, or
// another account signed in since, takes nothing from it. The end of the program waits for it, for as long as `hold`
// lives.
Task<> CashOutLeftBet(std::string uid, std::string loginToken, std::vector<TimeInfo> schedule, TimeSpan diffTime,
                      std::shared_ptr<const HeldBet> bet, [[maybe_unused]] QuitHold hold, CancelToken token) {
  const auto serverNow = [diffTime] { return DateTime::UtcNow() - diffTime; };
  const DateTime takeOff = schedule.at(ToInt(eState::Betting)).endGameTime;
  const DateTime landing = schedule.at(ToInt(eState::Play)).endGameTime;
  co_await RealUntilOrAfter(AirplaneMain::kPatience, [bet] { return bet->collect != HeldBet::Ask::Sent; }, token);
  if (bet->collect == HeldBet::Ask::Done) co_return;
  const bool beforeTakeOff = serverNow() <= takeOff;
  co_await Until([&] { return serverNow() > takeOff; }, token);
  AirplaneServer server(uid);
  server.ActFor(std::move(loginToken));
  while (serverNow() < landing) {
    enum class Outcome { Waiting, Paid, Refused, Failed };
    const auto outcome = std::make_shared<Outcome>(Outcome::Waiting);
    server.BettingCollect(FlightValueAt(schedule, serverNow()),
                          {Forever(),
                           [outcome](const ResponseAirplaneBettingCollect& reply) {
                             *outcome = reply.IsDone() ? Outcome::Paid : Outcome::Refused;
                           }},
                          {Forever(), [outcome] { *outcome = Outcome::Failed; }});
    co_await Until([&] { return *outcome != Outcome::Waiting || serverNow() >= landing; }, token);
    if (*outcome == Outcome::Paid || *outcome == Outcome::Waiting) co_return;
    // The cash-out of a bet left before the take-off may be refused only because the servers' clock, behind the
    // client's, has not reached it yet.
    const bool early = beforeTakeOff && serverNow() < takeOff + TimeSpan::FromSeconds(AirplaneMain::kPatience.value);
    if (*outcome == Outcome::Refused && !early) co_return;
    co_await RealDelay(AirplaneMain::kRetry, token);
  }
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
    if (_main.GetCurrState() == eState::Connect && !_main.HasLeft()) Connect();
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
    _main.NewRound();
    _isUpdateMachine = false;
    _isBetAccept = false;
  }

  // One bet a window, sent in the first frame that it is armed.
  void Update(float) override {
    if (!_main.Hud().IsEnabledBetting() || _isBetAccept || _main.HasLeft()) return;
    _isBetAccept = true;
    const std::shared_ptr<HeldBet> bet = _main.Bet();
    bet->bet = HeldBet::Ask::Sent;
    bet->loginToken = WebExecuter::token().GetToken();
    const auto accepted = [bet] {
      bet->bet = HeldBet::Ask::Done;
      Debug::Log("### Betting Accept.");
    };
    const auto failed = [bet] {
      bet->bet = HeldBet::Ask::Failed;
      Debug::LogError("Betting Error.");
    };
    _main.Server().BettingAccept(_main.BetMoney, {this, accepted}, {this, failed});
  }

  void OnUpdateUI(const ResponseAirplaneGameInfo& info) override {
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

  // One collect a flight, at the value reached when it was armed. How it ends is kept in the round's bet even once the
  // scene has gone, for the cash-out that goes with a player who left while it was under way.
  void Update(float) override {
    // A sign-out in the game's own settings leaves at once: the scene runs on through the fade to the title, and a
    // flight that ended meanwhile would take the bet with it. The test server asks for no session at all.
    if (!_main.HasLeft() && _main.Server().serverType() == eServerType::Server &&
        WebExecuter::token().GetToken().empty()) {
      return _main.Leave();
    }
    if (!_main.Hud().IsEnabledCollect() || _currentValue == -1 || _isBetCollect || _main.HasLeft()) return;
    _isBetCollect = true;
    const Decimal at = _currentValue;
    const std::shared_ptr<HeldBet> bet = _main.Bet();
    bet->collect = HeldBet::Ask::Sent;
    const Ref<AirplaneMain> main = &_main;
    const auto collected = [main, at, bet](const ResponseAirplaneBettingCollect& reply) {
      bet->collect = HeldBet::Ask::Done;
      Debug::Log("### Betting Collect : {} =>>> {}", at, reply.rewardValue);
      if (main) main->Hud().WinCollect(reply.rewardValue);
    };
    const auto failed = [bet] {
      bet->collect = HeldBet::Ask::Failed;
      Debug::LogError("Betting Collect Error");
    };
    _main.Server().BettingCollect(at, {Forever(), collected}, {Forever(), failed});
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
          if (!shown.empty() && std::ssize(shown) >= _main.Hud().PastBoardCellCount()) {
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
    if (!shown.empty() && std::ssize(shown) >= _main.Hud().PastBoardCellCount()) {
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
  Engine::Get().QuitRequested.Add(this, [this] { Leave(); });
  // From the press that takes the player elsewhere, not from the scene's end: the scene runs on while the next one
  // loads, and meanwhile a flight may end with the bet, or the next betting window take one armed before the press.
  SceneEvents::Get().Leaving.Add(this, [this] { Leave(); });
}

void AirplaneMain::OnDestroy() { Leave(); }

// The round's bet goes with a player who leaves it: the automatic cash-out is the client's, so nobody would collect it
// in flight. Only a real server outlives the scene.
void AirplaneMain::Leave() {
  if (std::exchange(_left, true)) return;
  const eState phase = GetCurrState();
  if (phase != eState::Betting && phase != eState::Play) return;
  if (_bet->bet == HeldBet::Ask::None || _bet->collect == HeldBet::Ask::Done) return;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (Server().serverType() != eServerType::Server || !master) return;
  CashOutLeftBet(Server().UID, _bet->loginToken, _gameInfo.timeInfo, _diffTime, _bet, Engine::Get().HoldQuit(),
                 master->DestroyToken())
      .Forget();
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
  if (HasLeft()) return;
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

// Not past the player's leave: a sign-out leaves no session to ask for, and an ask in the fade to the title would
// report it expired.
Task<> AirplaneMain::PollPlayers() {
  while (!HasLeft()) {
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
