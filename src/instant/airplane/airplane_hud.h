#pragma once

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/widgets/virtual_list.h"
#include "instant/airplane/airplane_protocol.h"
#include "slots/features/ui/ui_base.h"

// The Airplane HUD: the bet and the auto-collect target, the countdown and the multiplier, the won amount, the past
// multipliers and the round's players.
namespace quellin {

class InputField;
class Selectable;
class SkeletalView;
class Text;

namespace Airplane {

// Multipliers and targets; bets; won amounts.
inline constexpr std::string_view FORMAT_VALUE = "#,0.##";
inline constexpr std::string_view FORMAT_BETTING = "#,0.#";
inline constexpr std::string_view FORMAT_RESULT = "#,0.###";

}  // namespace Airplane

// One list of steps with plus, minus and a typed value, as the bet and the auto-collect target have.
struct AirplaneStepper {
  std::vector<Decimal> list;
  int current = 0;
  int pending = 0;  // -1 for none
  bool isMatch = false;

  // True when the current index moved.
  bool StepUp();
  bool StepDown();
  // The typed value clamped to the list, which also sets the indexes.
  Decimal Typed(Decimal value);
};

class AirplaneHudBetting final : public UI_Base {
 public:
  NAMED_ENUM(Children, ButtonBet, ButtonBetCancel, ButtonBetAccept, ButtonBetCollect, ButtonBetMinus, ButtonBetPlus,
             InputBetValue, ToggleAutoBet, ToggleAutoCollect, ButtonAutoCollectMinus, ButtonAutoCollectPlus,
             InputAutoCollectValue);

  void Init() override;
  void Connect(std::vector<Decimal> betList, std::vector<Decimal> autoCollectList);
  Task<> SetUIActionBetting(Callback<Airplane::eState()> state, Callback<void(int, Decimal)> onUpdate,
                            Callback<bool()> onBetting);

  void SetBetMoney(Decimal value);
  void SetAutoCollectMoney(Decimal value);
  void UpdateBet();
  void UpdateAutoCollect();
  void AutoBetting();
  Decimal AutoCollect(Decimal value);
  void ActiveSelectables(bool isActive, bool group);
  void ActiveSelectables();
  void ActiveBettingButton(Children type);

  bool IsEnabledBetting = false;
  bool IsEnabledCollect = false;
  Decimal BetMoney() const { return _betMoney; }
  Decimal AutoCollectMoney() const { return _autoCollectMoney; }

 private:
  void OnLateUpdate() override;
  void ButtonState();
  void OnClickButton(Children type);
  void OnBetTyped(const std::string& text);
  void OnBetEnded(const std::string& text);
  void OnTargetTyped(const std::string& text);
  void OnTargetEnded(const std::string& text);

  std::vector<Ref<Selectable>> m_betGroup, m_autoCollectGroup;
  Callback<Airplane::eState()> _state;
  Callback<void(int, Decimal)> _onUpdate;
  Callback<bool()> _onBettingState;
  AirplaneStepper m_bet, m_target;
  Decimal _betMoney, _autoCollectMoney;
  bool _isAutoBetting = false, _isAutoCollect = false;
  bool m_connected = false;
};

// The countdown and the multiplier.
class AirplaneHudInfo final : public UI_Base {
 public:
  NAMED_ENUM(Children, TextCurrentBettingTime, TextCurrentValue);

  void Init() override;
  void Connect();
  void SetCurrentBettingTime(Decimal value);
  void SetCurrentValue(Decimal value);
  void OnUpdateCurrentBettingTime(Decimal value) { SetCurrentBettingTime(value); }
  void OnUpdateCurrentValue(Decimal value) { SetCurrentValue(value); }

 private:
  Decimal _currentBettingTime, _currentValue;
};

class AirplaneHudWin final : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextWinReward);

  void Init() override;
  void SetReward(Decimal reward);
  void WinCollect(Decimal reward) { SetReward(reward); }

 private:
  Decimal _reward;
  Tween _sequence;
  Vec3 m_origin{0};
};

class AirplaneHudBoardScrollItem final : public ListCell<Airplane::UserInfo> {
 public:
  void UpdateContent(const Airplane::UserInfo& item) override;
  // Another player's nickname with its first half masked wherever that occurs; an empty one stays empty.
  static std::string Masked(const std::string& nickname);

 private:
  void Show(Ref<Text>& cached, std::string_view name, const std::string& text);

  bool _isCollect = false, _isMe = false;
  Ref<Text> m_nickname, m_bet, m_collect, m_reward;
};

class AirplaneHudBoardScrollView final : public VirtualList<Airplane::UserInfo> {};

class AirplaneHudPastBoardScrollItem final : public ListCell<std::string> {
 public:
  void UpdateContent(const std::string& text) override;

 private:
  bool _isBig = false;
  Ref<Text> m_text;
};

class AirplaneHudPastBoardScrollView final : public VirtualList<std::string> {
 public:
  int Count() const { return Columns(); }
  // A row's height.
  float Size() const { return CellSize(); }
};

class AirplaneHudBoard final : public UI_Base {
 public:
  NAMED_ENUM(Children, TogglePastMore, PastViewport);

  void Init() override;
  void OnBoardinitialized();
  // Newest first; reverses the list it is given.
  void OnUpdatePastBoard(std::vector<std::string>& values);
  void OnValueChangedPastBoard(bool isOn);
  int PastBoardCellCount() const;
  void OnUpdateBoard(const std::vector<Airplane::UserInfo>& userInfo);

 private:
  bool _pastMore = false;
  std::vector<std::string> _pastValues;
  Ref<AirplaneHudPastBoardScrollView> m_past;
  Ref<AirplaneHudBoardScrollView> m_players;
  // The plate behind the opened strip's lower rows; optional.
  Ref<SceneObject> m_opened;
  Vec2 m_viewportOffset{0};
};

// The plane: one animation per phase, flown along a curve while the multiplier climbs.
class AirplaneMachine final : public UI_Base {
 public:
  void Init() override;
  void SetUIAction(Callback<Airplane::eState()> state) { _state = std::move(state); }
  void Connect(Callback<> onConnect);
  bool OnUpdateUI(Decimal currentValue, Decimal maxValue);
  void UpdateAnimationAirplane(Airplane::eState state);

 private:
  Callback<Airplane::eState()> _state;
  Airplane::eState _prevState = Airplane::eState::Connect;
  Ref<SkeletalView> m_plane;
  Tween m_flight;
};

class AirplaneHud final : public UI_Base {
 public:
  void Init() override;
  void SetUIActionBetting(Callback<Airplane::eState()> state, Callback<void(int, Decimal)> onUpdate,
                          Callback<bool()> onBetting);
  void Connect(std::vector<Decimal> betList, std::vector<Decimal> autoCollectList);
  void OnInfoInitialized() { info->Connect(); }
  void OnUpdateCurrentBettingTime(Decimal value) { info->SetCurrentBettingTime(value); }
  void OnUpdateCurrentValue(Decimal value) { info->SetCurrentValue(value); }
  void AutoBetting() { betting->AutoBetting(); }
  Decimal AutoCollect(Decimal value) { return betting->AutoCollect(value); }
  bool IsEnabledBetting() const { return betting->IsEnabledBetting; }
  bool IsEnabledCollect() const { return betting->IsEnabledCollect; }
  void WinCollect(Decimal reward) { win->SetReward(reward); }
  void OnBoardinitialized() { board->OnBoardinitialized(); }
  void OnUpdatePastBoard(std::vector<std::string>& values) { board->OnUpdatePastBoard(values); }
  int PastBoardCellCount() const { return board->PastBoardCellCount(); }
  void OnUpdateBoard(const std::vector<Airplane::UserInfo>& userInfo) { board->OnUpdateBoard(userInfo); }

  Ref<AirplaneHudBetting> betting;
  Ref<AirplaneHudBoard> board;
  Ref<AirplaneHudInfo> info;
  Ref<AirplaneHudWin> win;
};

}  // namespace quellin
