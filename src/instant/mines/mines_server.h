/*
 * Declares the two result sources of Mines and the manager that stands before them. Both sources
 * implement Mines::IServer, so the manager calls either one the same way, and the game talks to
 * the manager alone. Connect has to come first, as it chooses the source. GameStart and
 * AutoBetting then set the client hash and mine count that the manager combines with a revealed
 * server hash to rebuild the board.
 */
#pragma once

#include <string>
#include <vector>

#include "instant/common/crash_server.h"
#include "instant/mines/mines_protocol.h"

namespace quellin {

// Declared ahead because the test server's constructor takes a reference to the manager, which is
// defined last.
class MinesServerManager;

// Mines' server, over the web API.
class MinesServer final : public CrashServer, public Mines::IServer {
 public:
  using CrashServer::CrashServer;

  void GameInfo(Mines::Reply<ResponseMinesGameInfo> response, Callback<> onError) override;
  void GameStart(std::string clientHash, int minesCount, Decimal betMoney,
                 Mines::Reply<ResponseMinesGameStart> response, Callback<> onError) override;
  void Betting(Vec2i coord, Mines::Reply<ResponseMinesBetting> response, Callback<> onError) override;
  void Collect(Mines::Reply<ResponseMinesCollect> response, Callback<> onError) override;
  void AutoBetting(std::string clientHash, int minesCount, Decimal betMoney, std::vector<int> positions,
                   Mines::Reply<ResponseMinesAutoBetting> response, Callback<> onError) override;
  void PastInfo(Mines::Reply<ResponseMinesPastInfo> response, Callback<> onError) override;
};

// Stands in for Mines' server: one manual game at a time, boards from the same derivation, and a fixed list of past
// games.
class MinesTestServer final : public CrashTestServer, public Mines::IServer {
 public:
  MinesTestServer(Ref<MinesServerManager> main, std::string uid);

  void GameInfo(Mines::Reply<ResponseMinesGameInfo> response, Callback<> onError) override;
  void GameStart(std::string clientHash, int minesCount, Decimal betMoney,
                 Mines::Reply<ResponseMinesGameStart> response, Callback<> onError) override;
  void Betting(Vec2i coord, Mines::Reply<ResponseMinesBetting> response, Callback<> onError) override;
  void Collect(Mines::Reply<ResponseMinesCollect> response, Callback<> onError) override;
  void AutoBetting(std::string clientHash, int minesCount, Decimal betMoney, std::vector<int> positions,
                   Mines::Reply<ResponseMinesAutoBetting> response, Callback<> onError) override;
  void PastInfo(Mines::Reply<ResponseMinesPastInfo> response, Callback<> onError) override;

  // The three tables sent as the game info. Multipliers has one row per entry of MinesScope, in
  // the same order, and Pays reads the same rows, so announced and paid multipliers agree.
  std::vector<int> MinesScope;
  std::vector<Decimal> BetList;
  std::vector<std::vector<Decimal>> Multipliers;

 private:
  // Out-of-range counts are clamped to the nearest row or entry rather than refused.
  Decimal Pays(int minesCount, int safePicks, Decimal bet) const;

  Ref<MinesServerManager> _main;
  // Hash and mines of the manual game, set together in GameStart; automatic games use their own.
  std::string _serverHash;
  std::vector<Vec2i> _minesPositions;
  Decimal _betMoney;
  // Safe picks so far, used as the index into a row of Multipliers; a mine sets it back to 0.
  int _multiplierIndex = 0;
  int _minesCount = 1;
};

// Mines' link: chooses the server, reports refusals, and replaces every revealed board with the derived one.
class MinesServerManager final : public CrashServerManager<Mines::IServer> {
 public:
  std::string ErrorKey() const override { return "Mines"; }

  void Connect(Mines::Reply<ResponseMinesGameInfo> response, Callback<> onError);
  void GameInfo(Mines::Reply<ResponseMinesGameInfo> response, Callback<> onError);
  void GameStart(std::string clientHash, int minesCount, Decimal betMoney,
                 Mines::Reply<ResponseMinesGameStart> response, Callback<> onError);
  void Betting(Vec2i coord, Mines::Reply<ResponseMinesBetting> response, Callback<> onError);
  void Collect(Mines::Reply<ResponseMinesCollect> response, Callback<> onError);
  void AutoBetting(std::string clientHash, int minesCount, Decimal betMoney, std::vector<int> positions,
                   Mines::Reply<ResponseMinesAutoBetting> response, Callback<> onError);
  void PastInfo(Mines::Reply<ResponseMinesPastInfo> response, Callback<> onError);

  // The mines of a board, in the order drawn.
  std::vector<Vec2i> ShowResult(const std::string& serverHash, const std::string& clientHash, int minesCount) const;
  // Nothing changes while no server hash has been revealed.
  void ShowWindowResult(const std::string& serverHash, std::vector<bool>& result) const;

  // The latest game info reply, stored as it arrives.
  ResponseMinesGameInfo MinesGameInfo;

 private:
  // Mine count of the latest manual or automatic game; it must belong to the same game as the
  // stored client hash, or the derived board is wrong.
  int _minesCount = 1;
};

}  // namespace quellin
