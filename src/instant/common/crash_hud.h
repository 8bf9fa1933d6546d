#pragma once

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/base/decimal.h"
#include "instant/common/crash_hud_board.h"
#include "slots/features/ui/ui_base.h"

// The heads-up display that Tower, Mines and Dice share: the bet panel with its automatic-betting tab, the client
// hash, the floating win text and the button of the past-games board.
namespace quellin {

class Button;
class InputField;
class Selectable;
class Text;
class Toggle;

// What the automatic panel hands the game when a run starts.
struct AutoBettingInfo {
  Decimal betMoney;      // of the first game
  int count = 0;         // games
  int winIncrease = 0;   // percent added to the bet after a game that paid
  int loseIncrease = 0;  // after one that did not
};

// A typed amount: runs of "." become one, "." is cut from both ends, and only digits and "." count. 0 when that does
// not read as a number.
Decimal ReadTypedAmount(std::string_view text);

// The automatic-betting tab: how many games, and how the bet changes after each.
class CrashHudAutoBetting final : public UI_Base {
 public:
  NAMED_ENUM(Children, ButtonAutoBetting, TextAutoBettingCount, ButtonStopAutoBetting, InputFieldAutoBettingCount,
             InputFieldWinIncrease, ToggleResetWinIncrease, ToggleWinIncrease, InputFieldLoseIncrease,
             ToggleResetLoseIncrease, ToggleLoseIncrease);

  void Init() override;
  void Connect(Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting);

  // Counts down once at the start of every game; below 0 the panel is idle.
  void UpdateAutoBettingCount();
  void PlayAutoBetting() { ActiveSelectables(false); }
  void StopAutoBetting();
  void ActiveSelectables(bool isActive);
  void ActiveAutoBettingButton(bool isActive);
  // Before the panel is made, it hides itself once it is.
  void SetShown(bool shown);

  int AutoBettingCount = -1;
  int InputWinIncrease() const { return _inputWinIncrease; }
  int InputLoseIncrease() const { return _inputLoseIncrease; }
  void SetInputWinIncrease(int percent);
  void SetInputLoseIncrease(int percent);

 private:
  void OnClickAutoBetting();
  void OnClickStop();
  void OnEndEditCount(const std::string& text);
  void WireIncrease(Children input, Children toggle, bool isWin);
  void OnToggleIncrease(bool isWin, bool isOn);

  std::vector<Ref<Selectable>> _selectables;
  Ref<Button> ButtonAutoBetting;
  Ref<Text> _textAutoBettingCount;
  int _inputAutoBettinCount = 0;
  Ref<InputField> InputFieldWinIncrease, InputFieldLoseIncrease;
  int _inputWinIncrease = 0, _inputLoseIncrease = 0;
  bool _isWinIncrease = false, _isLoseIncrease = false;
  Callback<void(AutoBettingInfo)> _onAutoBetting;
  Callback<> _offAutoBetting;
  bool m_hideWhenMade = false;
};

// The bet panel: a list of allowed bets with plus and minus, a typed bet, and the tab of automatic betting.
class CrashHudBettingBase : public UI_Base {
 public:
  NAMED_ENUM(Selectables, ToggleNormal, ToggleAuto, ButtonBetting, ButtonBetMinus, ButtonBetPlus, InputBetValue);

  void Init() override;
  // Allowed bets, ascending.
  virtual const std::vector<Decimal>& BetList() const = 0;
  virtual void GameClear() = 0;
  virtual void ActiveSelectables(bool isActive);
  virtual void OnClickBetting() { ActiveSelectables(false); }
  virtual void OnClickToggleNormalTab(bool isOn);
  void PlayAutoBetting();
  void StopAutoBetting();

  Decimal BetMoney() const { return _betMoney; }
  // Cut to one decimal place.
  void SetBetMoney(Decimal value);
  void UpdateBet();
  // After an automatic game: the bet raised by that percentage, or back to the starting bet for 0.
  Decimal IncreaseBet(Decimal value);
  void UpdateAutoBettingCount();
  Ref<CrashHudAutoBetting> AutoBetting() const { return m_autoBetting; }

 protected:
  void ConnectBase(Callback<void(std::vector<Decimal>)> onBetting, Callback<void(AutoBettingInfo)> onAutoBetting,
                   Callback<> offAutoBetting);
  Ref<Selectable> Control(Selectables which) const;

  Ref<Button> ButtonBetting;
  Callback<void(std::vector<Decimal>)> _onBetting;
  bool m_connected = false;

 private:
  void OnClickPlus();
  void OnClickMinus();
  void OnValueChangedBet(const std::string& text);
  void OnEndEditBet(const std::string& text);

  int _currentBetIndex = 0;
  int _tmpBetIndex = -1;
  bool _isBetMatch = false;
  Decimal _betMoney;
  Decimal _oriBetMoney;
  Ref<InputField> InputBetValue;
  Ref<CrashHudAutoBetting> m_autoBetting;
  Callback<void(AutoBettingInfo)> _onAutoBetting;
  Callback<> _offAutoBetting;
};

template <class GameInfo>
class CrashHudBetting : public CrashHudBettingBase {
 public:
  void Connect(GameInfo gameInfo, Callback<void(std::vector<Decimal>)> onBetting,
               Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting) {
    _gameInfo = std::move(gameInfo);
    ConnectBase(std::move(onBetting), std::move(onAutoBetting), std::move(offAutoBetting));
  }
  const std::vector<Decimal>& BetList() const override { return _gameInfo.betList; }

 protected:
  GameInfo _gameInfo;
};

// The client hash of the provably-fair scheme, which the player may type or draw anew.
class CrashHudClient final : public UI_Base {
 public:
  NAMED_ENUM(Children, InputClientHash, ButtonClientHashReset);

  void Init() override;
  void Connect(Callback<std::string()> onClientHash);
  void OnClickResetHash();
  const std::string& ClientHash() const { return m_clientHash; }

 private:
  Callback<std::string()> _onClientHash;
  Ref<InputField> _inputClientHash;
  std::string m_clientHash;
};

// "+amount" floating up over the board when a game pays.
class CrashHudWin final : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextWinReward);

  void Init() override;
  void WinCollect(Decimal reward) { SetReward(reward); }
  void SetReward(Decimal reward);
  Decimal Reward() const { return _reward; }

 private:
  Decimal _reward;
  Tween _sequence;
  Ref<Text> m_text;
  Vec3 m_origin{0};
};

class CrashHudBase : public UI_Base {
 public:
  NAMED_ENUM(Buttons, ButtonBoard);

  void Init() override;

  void UpdateAutoBettingCount() { BettingBase()->UpdateAutoBettingCount(); }
  void PlayAutoBetting() { BettingBase()->PlayAutoBetting(); }
  void StopAutoBetting() { BettingBase()->StopAutoBetting(); }
  void GameClear() { BettingBase()->GameClear(); }
  Decimal IncreaseBet(Decimal value) { return BettingBase()->IncreaseBet(value); }
  const std::string& ClientHash() const { return m_client->ClientHash(); }
  void WinCollect(Decimal reward) { m_win->WinCollect(reward); }
  Ref<CrashHudClient> Client() const { return m_client; }
  Ref<CrashHudWin> Win() const { return m_win; }

 protected:
  virtual Ref<CrashHudBettingBase> BettingBase() const = 0;
  void ConnectClient(Callback<std::string()> onClientHash, Callback<> onBoard);

  Callback<> _onBoard;
  Ref<CrashHudClient> m_client;
  Ref<CrashHudWin> m_win;
};

// The HUD of a game whose information is `GameInfo` and whose past games are `Past`.
template <class GameInfo, class Past>
class CrashHud : public CrashHudBase {
 public:
  void Init() override {
    CrashHudBase::Init();
    m_betting = Object()->template GetComponentInChildren<CrashHudBetting<GameInfo>>(Inactive::Include);
    m_board = Object()->template GetComponentInChildren<CrashHudBoard<Past>>(Inactive::Include);
  }

  void Connect(GameInfo gameInfo, Callback<void(std::vector<Decimal>)> onBetting,
               Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting, Callback<> onBoard,
               Callback<std::string()> onClientHash) {
    // Shown first: the widgets below are made when they are first shown.
    Object()->SetActive(true);
    _gameInfo = gameInfo;
    m_betting->Connect(std::move(gameInfo), std::move(onBetting), std::move(onAutoBetting), std::move(offAutoBetting));
    ConnectClient(std::move(onClientHash), std::move(onBoard));
  }

  template <class Derive>
  void OpenPastInfo(std::vector<Past> pastInfo, Derive onResult) {
    m_board->OpenPastInfo(std::move(pastInfo), std::move(onResult));
  }

  Ref<CrashHudBetting<GameInfo>> Betting() const { return m_betting; }
  Ref<CrashHudBoard<Past>> Board() const { return m_board; }

 protected:
  Ref<CrashHudBettingBase> BettingBase() const override { return m_betting; }

  GameInfo _gameInfo;
  Ref<CrashHudBetting<GameInfo>> m_betting;
  Ref<CrashHudBoard<Past>> m_board;
};

}  // namespace quellin
