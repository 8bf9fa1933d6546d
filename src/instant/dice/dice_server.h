#pragma once

#include <string>
#include <vector>

#include "instant/common/crash_server.h"
#include "instant/dice/dice_protocol.h"

namespace quellin {

class DiceServerManager;

// Dice's server, over the web API.
class DiceServer final : public CrashServer, public Dice::IServer {
 public:
  using CrashServer::CrashServer;

  void GameInfo(Dice::Reply<ResponseDiceGameInfo> response, Callback<> onError) override;
  void Betting(std::string clientHash, Decimal betMoney, int selectValue, bool isRollUp,
               Dice::Reply<ResponseDiceBetting> response, Callback<> onError) override;
  void PastInfo(Dice::Reply<ResponseDicePastInfo> response, Callback<> onError) override;
};

// Stands in for Dice's server: rolls with the same derivation and pays as the board shows.
class DiceTestServer final : public CrashTestServer, public Dice::IServer {
 public:
  DiceTestServer(Ref<DiceServerManager> main, std::string uid);

  void GameInfo(Dice::Reply<ResponseDiceGameInfo> response, Callback<> onError) override;
  void Betting(std::string clientHash, Decimal betMoney, int selectValue, bool isRollUp,
               Dice::Reply<ResponseDiceBetting> response, Callback<> onError) override;
  void PastInfo(Dice::Reply<ResponseDicePastInfo> response, Callback<> onError) override;

  std::vector<Decimal> BetList;

 private:
  Ref<DiceServerManager> _main;
};

// Dice's link: chooses the server when asked for the game information, and replaces every roll with the derived one.
class DiceServerManager final : public CrashServerManager<Dice::IServer> {
 public:
  std::string ErrorKey() const override { return "Dice"; }

  void GameInfo(Dice::Reply<ResponseDiceGameInfo> response, Callback<> onError);
  void Betting(std::string clientHash, Decimal betMoney, int selectValue, bool isRollUp,
               Dice::Reply<ResponseDiceBetting> response, Callback<> onError);
  void PastInfo(Dice::Reply<ResponseDicePastInfo> response, Callback<> onError);

  float ShowResult(const std::string& serverHash, const std::string& clientHash) const;
};

}  // namespace quellin
