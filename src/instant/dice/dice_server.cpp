/*
 * Carries Dice's requests to a server and brings the replies back with the roll recomputed.
 * DiceServerManager picks the web server or the test one in GameInfo and forwards each call to it;
 * DiceServer sends the routes, while DiceTestServer makes up its answers, rolling and paying by
 * the dice rules. A bet's client hash waits in the manager until the reply brings the server hash,
 * since the roll needs both.
 */
#include "instant/dice/dice_server.h"

#include "core/debug.h"
#include "instant/dice/dice_rules.h"

namespace quellin {

void DiceServer::GameInfo(Dice::Reply<ResponseDiceGameInfo> response, Callback<> onError) {
  Send(RequestDiceGameInfo{}, response, onError);
}

void DiceServer::Betting(std::string clientHash, Decimal betMoney, int selectValue, bool isRollUp,
                         Dice::Reply<ResponseDiceBetting> response, Callback<> onError) {
  Send(
      RequestDiceBetting{
          .uid = UID, .clientHash = clientHash, .betMoney = betMoney, .selectValue = selectValue, .isRollUp = isRollUp},
      response, onError);
}

void DiceServer::PastInfo(Dice::Reply<ResponseDicePastInfo> response, Callback<> onError) {
  Send(RequestDicePastInfo{.uid = UID}, response, onError);
}

DiceTestServer::DiceTestServer(Ref<DiceServerManager> main, std::string uid)
    : CrashTestServer(std::move(uid)), BetList{100, 200, 300, 400, 500}, _main(main) {}

void DiceTestServer::GameInfo(Dice::Reply<ResponseDiceGameInfo> response, Callback<>) {
  Answer(response, {.betList = BetList});
}

// The error callback is not used here. A lost roll keeps the default reward, and value stays 0 for
// the manager to fill in.
void DiceTestServer::Betting(std::string clientHash, Decimal betMoney, int selectValue, bool isRollUp,
                             Dice::Reply<ResponseDiceBetting> response, Callback<>) {
  ResponseDiceBetting reply{.serverHash = ProvablyFair::MakeServerHash(Random::Shared())};
  const float roll = Dice::Roll(reply.serverHash, clientHash);
  if (Dice::IsWin(roll, selectValue, isRollUp)) {
    // A bet of 200 on Up at 50 has a chance of 50 and a multiplier of 1.98, so a win pays 396.
    reply.rewardValue = betMoney * Dice::Multiplier(Dice::WinChance(selectValue, isRollUp));
  }
  Answer(response, reply);
}

void DiceTestServer::PastInfo(Dice::Reply<ResponseDicePastInfo> response, Callback<>) {
  Dice::PastInfo up{.betMoney = 1,
                    .rewardValue = 2,
                    .multiplier = 3,
                    .selectValue = 4,
                    .isRollUp = true,
                    .clientHash = "5",
                    .serverHash = "6"};
  Dice::PastInfo down = up;
  down.isRollUp = false;
  Answer(response, {.pastInfo = {up, down}});
}

void DiceServerManager::GameInfo(Dice::Reply<ResponseDiceGameInfo> response, Callback<> onError) {
  // Betting and PastInfo use the server chosen here and choose none themselves, so this call has
  // to come first.
  ChooseServer<DiceServer, DiceTestServer>(Ref<DiceServerManager>(this));
  _server->GameInfo(Route(response, onError), onError);
}

void DiceServerManager::Betting(std::string clientHash, Decimal betMoney, int selectValue, bool isRollUp,
                                Dice::Reply<ResponseDiceBetting> response, Callback<> onError) {
  _clientHash = clientHash;
  const auto derive = [this](ResponseDiceBetting& reply) {
    // Whatever roll the server sent is overwritten, but its reward stands: nothing here
    // recalculates the pay.
    reply.value = ShowResult(reply.serverHash, _clientHash);
    Debug::Log("Betting Value : {} ===> Reward : {}", reply.value, reply.rewardValue);
  };
  _server->Betting(clientHash, betMoney, selectValue, isRollUp, Route<ResponseDiceBetting>(response, onError, derive),
                   onError);
}

void DiceServerManager::PastInfo(Dice::Reply<ResponseDicePastInfo> response, Callback<> onError) {
  _server->PastInfo(Route(response, onError), onError);
}

float DiceServerManager::ShowResult(const std::string& serverHash, const std::string& clientHash) const {
  return Dice::Roll(serverHash, clientHash);
}

REGISTER_COMPONENT(DiceServerManager);

}  // namespace quellin
