/*
 * Declares the Mines screen: a bet panel, a list of past games with a detail view, the HUD that
 * holds them, and the controller that drives them. Player input travels up through callbacks given
 * in Connect, from panel to HUD to MinesMain, and replies travel back down as calls on the HUD and
 * the machine. The controller's flags decide which input is accepted at a given moment, so a new
 * path that sends a request has to respect them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "instant/common/crash_hud.h"
#include "instant/mines/mines_machine.h"
#include "instant/mines/mines_protocol.h"

namespace quellin {

class InputField;
class MinesServerManager;
struct HeldGame;

// Holds the mine count, the stake and the buttons. The count can change only through
// SetMinesCount, which keeps field, value and controller in step.
class MinesHudBetting final : public CrashHudBetting<ResponseMinesGameInfo> {
 public:
  NAMED_ENUM(Buttons, ButtonCollect);
  NAMED_ENUM(Inputs, InputMinesCount);
  NAMED_ENUM(Texts, TextMultiplier);

  void Init() override;
  void Connect(Callback<> onGameCollect, Callback<void(bool, int)> onAutoReady);
  int MinesCount() const { return _minesCount; }
  void SetMinesCount(int count);
  Decimal Multiplier() const { return _multiplier; }
  void SetMultiplier(Decimal value);
  void UpdateMultiplier(int index);
  void SetButton(bool isReady);
  void ActiveSelectables(bool isActive) override;
  void GameClear() override { SetButton(true); }
  void OnClickBetting() override;
  void OnClickToggleNormalTab(bool isOn) override;
  void ActiveButtonCollect(bool isBetting);
  void ActiveButtonAutoBetting(bool isActive) { AutoBetting()->ActiveAutoBettingButton(isActive); }

 private:
  void OnValueChangedMines(const std::string& text);
  void OnEndEditMines(const std::string& text);
  int LowestCount() const;
  int HighestCount() const;

  // The count also picks the multiplier row, count - 1, so it starts at 1 rather than 0.
  int _minesCount = 1;
  Decimal _multiplier;
  Callback<> _onGameCollect;
  // Gets whether the automatic tab is open and the mine count, whenever either changes.
  Callback<void(bool, int)> _onAutoReady;
  bool _isAuto = false;
  Ref<InputField> m_minesCount;
};

class MinesHudBoardScrollItem final : public CrashHudScrollItem<Mines::PastInfo> {
 public:
  void UpdateContent(const Mines::PastInfo& item) override;

 protected:
  // A collected game counts as won even when its reward is below the stake.
  bool IsWin() const override { return _itemData.reward > 0; }
};

class MinesHudBoardScrollView final : public CrashHudScrollView<Mines::PastInfo> {};
class MinesHudBoard final : public CrashHudBoard<Mines::PastInfo> {};

using MinesDerivation = std::function<std::vector<Vec2i>(const Mines::PastInfo& record)>;

class MinesHudBoardDetail final : public CrashHudBoardDetail<Mines::PastInfo> {
 public:
  // The enumerator's name is also the scene object's name that Init searches for, so the two have
  // to match.
  NAMED_ENUM(Texts, TextMinesCount);

  void Init() override;
  void SetMinesCount(Decimal count);
  Task<> OpenDetail(Mines::PastInfo pastInfo, MinesDerivation onResult);
  // Static and free of widgets: it returns one mark per cell, in cell index order.
  static std::vector<eDetailCell> Marks(const Mines::PastInfo& pastInfo, const MinesDerivation& onResult);

 private:
  Decimal _minesCount;
  // Stays null when the scene has no such text, and SetMinesCount then only stores the value.
  Ref<Text> m_textMinesCount;
  Ref<MinesMachineWindow> m_window;
};

class MinesHud final : public CrashHud<ResponseMinesGameInfo, Mines::PastInfo> {
 public:
  void Connect(ResponseMinesGameInfo gameInfo, Callback<void(std::vector<Decimal>)> onBetting, Callback<> onGameCollect,
               Callback<void(bool, int)> onAutoReady, Callback<void(AutoBettingInfo)> onAutoBetting,
               Callback<> offAutoBetting, Callback<> onBoard, Callback<std::string()> onClientHash);
  void UpdateMultiplier(int index) { MinesBetting()->UpdateMultiplier(index); }
  void ActiveButtonCollect(bool isBetting) { MinesBetting()->ActiveButtonCollect(isBetting); }
  void ActiveButtonAutoBetting(bool isActive) { MinesBetting()->ActiveButtonAutoBetting(isActive); }
  void OpenPastInfo(std::vector<Mines::PastInfo> pastInfo, MinesDerivation onResult);
  // The cast gives null if the HUD holds another kind of panel, and the forwarding methods above
  // don't test for it.
  Ref<MinesHudBetting> MinesBetting() const { return dynamic_cast<MinesHudBetting*>(Betting().Target()); }
};

// The Mines scene's root: manual games, the automatic set-up and runs, one request at a time.
class MinesMain final : public UI_Base {
 public:
  static constexpr int WindowCellCount = Mines::kWindowCellCount;

  void Init() override;
  bool IsBusy() const { return m_busy; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Leave();
  void OnGameInfo(const ResponseMinesGameInfo& info);
  void OnClickCell(Vec2i coord);
  void OnGameStart(std::vector<Decimal> parameters);
  void OnBettingReply(Vec2i coord, const ResponseMinesBetting& reply);
  void OnGameCollect();
  void OnGameAuto(bool isOn, int minesCount);
  void OnGameAutoPlay(AutoBettingInfo info);
  Task<> OnGameAutoPlayAsync(AutoBettingInfo info);
  // Only lowers the flag; the running coroutine sees it after the current game and does the
  // clean-up itself.
  void OffGameAutoPlay() { _isAutoBetting = false; }
  Task<> GameClear(Decimal reward, std::vector<bool> result);
  // After a refused or lost pick or collect: the game is left, and the server settles it at the next start.
  void Abandon();
  Task<> ShowResult(std::vector<bool> result, Decimal reward, bool isAuto);
  void OnBoardPastInfo();

  // Tells which tab is open, while _isAutoBetting tells whether a run is going on.
  bool IsAuto = false;
  bool _isAutoBetting = false;
  // Confirmed safe picks of the game in play.
  int _bettingCount = 0;
  int _minesCount = 1;
  // Raised from a request's sending until its reply is handled, and through reveals and whole
  // automatic runs.
  bool m_busy = false;
  // True from the start's reply until the board is cleared, so it outlasts m_open while the result
  // is being shown.
  bool m_inGame = false;
  // The server holds a manual game of the player's that nothing has ended yet.
  bool m_open = false;
  // The last game started, from its start's sending.
  std::shared_ptr<HeldGame> m_game;
  // Once the player has left or asked to quit, what the game held has been taken along.
  bool m_left = false;
  Ref<MinesServerManager> m_server;
  Ref<MinesMachine> m_machine;
  Ref<MinesHud> m_hud;
};

}  // namespace quellin
