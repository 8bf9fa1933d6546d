/*
 * Carries the game's requests either to the real server or to a test server that plays rounds in
 * memory. The manager picks one of them when it connects and passes each later request on to it,
 * checking replies on the way back and keeping a flag that tells whether a bet is running. The
 * test server has no timer: its round moves on by the clock when it is asked for its state or for
 * the round's information.
 */
#include "instant/airplane/airplane_server.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "instant/airplane/airplane_rules.h"

namespace quellin::Airplane {

void AirplaneServer::GameInfo(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError) {
  Send(RequestAirplaneGameInfo{.uid = UID}, reply, onError);
}

void AirplaneServer::UserInfo(Reply<ResponseAirplaneUserInfo> reply, Callback<> onError) {
  Send(RequestAirplaneUserInfo{.uid = UID}, reply, onError);
}

void AirplaneServer::BettingAccept(Decimal betMoney, Reply<ResponseAirplaneBettingAccept> reply, Callback<> onError) {
  Send(RequestAirplaneBettingAccept{.uid = UID, .betMoney = betMoney}, reply, onError);
}

void AirplaneServer::BettingCollect(Decimal currentValue, Reply<ResponseAirplaneBettingCollect> reply,
                                    Callback<> onError) {
  Send(RequestAirplaneBettingCollect{.uid = UID, .currentValue = currentValue}, reply, onError);
}

AirplaneTestServer::AirplaneTestServer(std::string uid)
    : CrashTestServer(std::move(uid)), BetList(BetSteps()), AutoCollectList(AutoCollectSteps()) {
  ChangeState();
}

eState AirplaneTestServer::State() {
  CatchUp();
  return _state;
}

// After twenty silent seconds in a round with a 3 s flight, Ready, Betting, Play and End have all
// run out. The fourth change then starts a new round at the present time, not where the old one
// ended, and its pause is still to come, so the loop returns.
void AirplaneTestServer::CatchUp() {
  // A phase ends once its end time has passed; a long silence may end several.
  for (int phases = 0; phases < 8; ++phases) {
    const TimeInfo& current = _timeInfo.at(static_cast<size_t>(ToInt(_state)));
    if ((current.endGameTime - DateTime::UtcNow()).TotalSeconds() >= 0) return;
    ChangeState();
  }
}

void AirplaneTestServer::ChangeState() {
  // Connect lies below Ready and End above Play, so either of them starts a new round. In between
  // only the phase moves: the schedule stays, and with it the drawn flight.
  if (_state < eState::Ready || _state > eState::Play) {
    _state = eState::Ready;
    _timeInfo = BuildSchedule(DateTime::UtcNow(), DrawFlightLength(Random::Shared()));
  } else {
    _state = static_cast<eState>(ToInt(_state) + 1);
  }
}

void AirplaneTestServer::GameInfo(Reply<ResponseAirplaneGameInfo> reply, Callback<>) {
  CatchUp();
  // Rows are dropped only in the pause, so information asked for later in the round keeps the bets
  // already placed.
  if (_state == eState::Ready) _userInfo.clear();
  ResponseAirplaneGameInfo info{.state = _state,
                                .betList = BetList,
                                .autoCollectList = AutoCollectList,
                                .timeInfo = _timeInfo,
                                .serverTime = DateTime::UtcNow(),
                                .rewardValue = FinalMultiplier(_timeInfo),
                                .pastValues = {_pastValues.begin(), _pastValues.end()}};
  // Added after `info` is filled, so that the reply does not list this flight's end among the
  // earlier ones; EndState puts it on the board itself.
  _pastValues.push_back(Format("#,0.##", info.rewardValue));
  if (_pastValues.size() > kMostPastValues) _pastValues.pop_front();
  Answer(reply, info);
}

void AirplaneTestServer::UserInfo(Reply<ResponseAirplaneUserInfo> reply, Callback<>) {
  Answer(reply, {.userInfo = _userInfo});
}

void AirplaneTestServer::BettingAccept(Decimal betMoney, Reply<ResponseAirplaneBettingAccept> reply, Callback<>) {
  _betMoney = betMoney;
  // The UID stands in as the nickname, since BettingCollect here and the manager's UserInfo find
  // the player's own row by it.
  _userInfo.push_back({.nickname = UID, .betMoney = betMoney});
  Answer(reply, {});
}

void AirplaneTestServer::BettingCollect(Decimal currentValue, Reply<ResponseAirplaneBettingCollect> reply, Callback<>) {
  Debug::Log("### UpdateUserInfo : {}", currentValue);
  const auto own = std::ranges::find(_userInfo, UID, &Airplane::UserInfo::nickname);
  if (own != _userInfo.end()) {
    own->collectValue = currentValue;
    // A bet of 200 collected at 1.25 is worth 250.
    own->rewardValue = _betMoney * currentValue;
  }
  Answer(reply, {.rewardValue = _betMoney * currentValue});
}

// Must come before the other requests, which all go through `_server`, and after UID is set, as
// the new server takes it here. Connecting again replaces the server, and a test server then
// begins a new round.
void AirplaneServerManager::Connect(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError) {
  if (UsesRealServer()) {
    _server = std::make_unique<AirplaneServer>(UID);
  } else {
    _server = std::make_unique<AirplaneTestServer>(UID);
  }
  GameInfo(reply, onError);
}

void AirplaneServerManager::GameInfo(Reply<ResponseAirplaneGameInfo> reply, Callback<> onError) {
  const auto handle = [this, reply, onError](const ResponseAirplaneGameInfo& info) {
    // Cleared before the reply is checked, so a refused one ends the betting state too.
    IsBettingState = false;
    if (!info.IsDone()) return Error(info.error, onError);
    reply(info);
  };
  // `onError` is passed on along two ways: here for the request itself, and through Error for a
  // reply that came but is not done.
  _server->GameInfo({this, handle}, onError);
}

void AirplaneServerManager::UserInfo(Reply<ResponseAirplaneUserInfo> reply, Callback<> onError) {
  // Takes the reply by non-const reference to mark the player's row in place; when no nickname
  // equals UID, no row is marked.
  const auto markOwn = [this](ResponseAirplaneUserInfo& info) {
    const auto own = std::ranges::find(info.userInfo, UID, &Airplane::UserInfo::nickname);
    if (own != info.userInfo.end()) own->isMe = true;
  };
  _server->UserInfo(Route<ResponseAirplaneUserInfo>(reply, onError, markOwn), onError);
}

void AirplaneServerManager::BettingAccept(Decimal betMoney, Reply<ResponseAirplaneBettingAccept> reply,
                                          Callback<> onError) {
  // The flag is raised by an accepted bet, not by sending one, and stays up until a collect is
  // answered or new round information comes.
  const auto accepted = [this](ResponseAirplaneBettingAccept&) { IsBettingState = true; };
  _server->BettingAccept(betMoney, Route<ResponseAirplaneBettingAccept>(reply, onError, accepted), onError);
}

// The answer reaches the caller after the scene has closed as well, since a cash-out sent in flight settles the bet of
// a player who may have left meanwhile; only the refusal's popup goes with the scene.
void AirplaneServerManager::BettingCollect(Decimal currentValue, Reply<ResponseAirplaneBettingCollect> reply,
                                           Callback<> onError) {
  // Held as a Ref because `handle` can run after this component is gone. It then leaves the flag
  // alone and calls `onError` directly, so the caller still learns of a refusal.
  const Ref<AirplaneServerManager> self = this;
  const auto handle = [self, reply, onError](const ResponseAirplaneBettingCollect& collect) {
    if (self) self->IsBettingState = false;
    if (collect.IsDone()) return reply(collect);
    self ? self->Error(collect.error, onError) : onError();
  };
  _server->BettingCollect(currentValue, {Forever(), handle}, onError);
}

REGISTER_COMPONENT(AirplaneServerManager);

}  // namespace quellin::Airplane
