#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "instant/common/crash_hud.h"
#include "instant/tower/tower_machine.h"
#include "instant/tower/tower_protocol.h"

namespace quellin {

class Dropdown;
class TowerServerManager;
struct HeldGame;

// Tower's bet panel: the difficulty, and the collect button in place of the bet button while a game runs.
class TowerHudBetting final : public CrashHudBetting<ResponseTowerGameInfo> {
 public:
  NAMED_ENUM(Buttons, ButtonCollect);
  NAMED_ENUM(Lists, DropdownGameType);

  void Init() override;
  void Connect(Callback<void(Tower::eGameType)> onWindow, Callback<> onCollect, Callback<void(bool)> onAutoReady);
  void SetPlayActiveButtons(bool isActive);
  void ActiveButtonCollect(bool isActive);
  void ActiveButtonAutoBetting(bool isActive);
  void GameClear() override { SetPlayActiveButtons(true); }
  void ActiveSelectables(bool isActive) override;
  void OnClickBetting() override;
  void OnClickToggleNormalTab(bool isOn) override;

 private:
  Callback<void(Tower::eGameType)> _onWindow;
  Callback<> _onCollect;
  Callback<void(bool)> _onAutoReady;
  Ref<Dropdown> m_gameType;
};

class TowerHudBoardScrollItem final : public CrashHudScrollItem<Tower::PastInfo> {
 public:
  void UpdateContent(const Tower::PastInfo& item) override;

 protected:
  bool IsWin() const override { return _itemData.reward > 0; }
};

class TowerHudBoardScrollView final : public CrashHudScrollView<Tower::PastInfo> {};

using TowerDerivation = std::function<std::vector<Vec2i>(const Tower::PastInfo& record, int row)>;

// A past game's whole tower again, from its two hashes: the picks plain, every other cell dimmed.
class TowerHudBoardDetail final : public CrashHudBoardDetail<Tower::PastInfo> {
 public:
  void Init() override;
  void Connect(std::function<Tower::TypeInfo(Tower::eGameType)> onGameTypeSize) {
    _onGameTypeSize = std::move(onGameTypeSize);
  }
  Task<> OpenDetail(Tower::PastInfo pastInfo, TowerDerivation onResult);
  // The marks of every cell of a past game's board.
  static std::vector<eDetailCell> Marks(const Tower::PastInfo& pastInfo, int size, const TowerDerivation& onResult);

 private:
  std::function<Tower::TypeInfo(Tower::eGameType)> _onGameTypeSize = Tower::GameTypeSize;
  Ref<TowerMachineWindow> m_window;
};

class TowerHudBoard final : public CrashHudBoard<Tower::PastInfo> {};

class TowerHud final : public CrashHud<ResponseTowerGameInfo, Tower::PastInfo> {
 public:
  void Connect(ResponseTowerGameInfo gameInfo, Callback<void(Tower::eGameType)> onWindow,
               Callback<void(std::vector<Decimal>)> onBetting, Callback<> onCollect, Callback<void(bool)> onAutoReady,
               Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting, Callback<> onBoard,
               Callback<std::string()> onClientHash, std::function<Tower::TypeInfo(Tower::eGameType)> onGameTypeSize);
  void ActiveButtonCollect(bool isActive) { TowerBetting()->ActiveButtonCollect(isActive); }
  void ActiveButtonAutoBetting(bool isActive) { TowerBetting()->ActiveButtonAutoBetting(isActive); }
  void OpenPastInfo(std::vector<Tower::PastInfo> pastInfo, TowerDerivation onResult);
  Ref<TowerHudBetting> TowerBetting() const { return dynamic_cast<TowerHudBetting*>(Betting().Target()); }
};

// The Tower scene's root: manual climbs, automatic runs and the past games, one request at a time.
class TowerMain final : public UI_Base {
 public:
  static constexpr int TowerRowCount = Tower::kTowerRowCount;
  static Tower::TypeInfo GameTypeSize(Tower::eGameType type) { return Tower::GameTypeSize(type); }

  void Init() override;
  bool IsBusy() const { return m_busy; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Leave();
  void OnGameInfo(const ResponseTowerGameInfo& res);
  void OnWindow(Tower::eGameType type);
  Task<> ChangeWindow(Tower::eGameType type);
  void OnStartGame(std::vector<Decimal> parameters);
  void OnClickCell(Vec2i position);
  void OnBettingReply(Vec2i position, const ResponseTowerBetting& res);
  void OnCollect();
  void OnAutoReady(bool isOn);
  void OnAutoBetting(AutoBettingInfo info);
  Task<> AutoRun(AutoBettingInfo info);
  void OffAutoBetting() { _isAutoBetting = false; }
  void OnBoard();
  Task<> GameClear(Decimal reward, std::vector<bool> result);
  // After a refused or lost pick or collect: the game is left, and the server settles it at the next start.
  void Abandon();
  Task<> ShowResult(Decimal reward, std::vector<bool> result);

  Tower::eGameType _gameType = Tower::eGameType::Easy;
  Tower::TypeInfo _gameTypeInfo = Tower::GameTypeSize(Tower::eGameType::Easy);
  bool _isAuto = false;
  bool _isAutoBetting = false;
  // One request at a time, and a game's picks only while it is in play.
  bool m_busy = false;
  bool m_inGame = false;
  // The server holds a manual game of the player's that nothing has ended yet.
  bool m_open = false;
  // The last game started, from its start's sending.
  std::shared_ptr<HeldGame> m_game;
  // Once the player has left or asked to quit, what the game held has been taken along.
  bool m_left = false;
  Ref<TowerMachine> Machine;
  Ref<TowerServerManager> Server;
  Ref<TowerHud> Hud;
};

}  // namespace quellin
