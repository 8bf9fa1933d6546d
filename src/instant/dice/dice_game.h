#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "instant/common/crash_hud.h"
#include "instant/dice/dice_protocol.h"
#include "instant/dice/dice_rules.h"

namespace quellin {

class DiceServerManager;
class Image;
class Slider;

namespace Dice {

struct BettingInfo {
  int selectValue = 50;
  bool isRollUp = true;
};

}  // namespace Dice

// The Dice board: the target on a slider, the direction, what the target pays, and the dice that slides to the roll.
class DiceMachine final : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextValue, TextMultiplier, TextWinRate, TextRoll, TextDiceValue);
  NAMED_ENUM(Buttons, ButtonRoll);
  NAMED_ENUM(Objects, ObjectDice);
  NAMED_ENUM(Images, ImageSliderBackground, ImageSliderFill);

  static constexpr float DEFAULT_VALUE = 50;

  void Init() override;
  void Connect() { Object()->SetActive(true); }
  void ActiveSelectables(bool isActive);
  Dice::BettingInfo GetBettingInfo() const { return {_value, _isRollUp}; }
  // The dice slides to the roll and shows it, then the result stays a second from the start of the slide.
  Task<> Play(bool isWin, float value);
  float MoveDice(bool isWin, float value);
  void PlayBetting();
  void StopBetting() { ActiveSelectables(true); }

  int Value() const { return _value; }
  Decimal Multiplier() const { return _multiplier; }
  Decimal WinRate() const { return _winRate; }
  bool IsRollUp() const { return _isRollUp; }
  int MinValue = Dice::kUpMin, MaxValue = Dice::kUpMax;

  // Where a roll puts the dice along a slider of that width, from its centre.
  static float DiceX(float sliderSize, float value) { return sliderSize * value / 100 - sliderSize * 0.5f; }
  // Up paints the part above the target green, Down the part below.
  static void PaintSlider(Ref<Image> background, Ref<Image> fill, bool isRollUp);

 private:
  void SetTarget(float value);
  void OnSliderChanged(float value);
  void OnClickRoll();
  void SetIsRollUp(bool isRollUp);

  int _value = 50;
  Decimal _multiplier;
  Decimal _winRate;
  bool _isRollUp = false;
  float _sliderSize = 0;
  Ref<Slider> m_slider;
  Tween m_move;
};

class DiceHudBetting final : public CrashHudBetting<ResponseDiceGameInfo> {
 public:
  void GameClear() override { ActiveSelectables(true); }
  void OnClickBetting() override;
};

class DiceHudBoardScrollItem final : public CrashHudScrollItem<Dice::PastInfo> {
 public:
  void UpdateContent(const Dice::PastInfo& item) override;

 protected:
  bool IsWin() const override { return _itemData.rewardValue > 0; }
};

class DiceHudBoardScrollView final : public CrashHudScrollView<Dice::PastInfo> {};
class DiceHudBoard final : public CrashHudBoard<Dice::PastInfo> {};

// A past roll again: the target on its slider, and the dice where the two hashes put it.
class DiceHudBoardDetail final : public CrashHudBoardDetail<Dice::PastInfo> {
 public:
  NAMED_ENUM(Texts, TextValue, TextDiceValue);
  NAMED_ENUM(Images, ImageSliderBackground, ImageSliderFill);

  void Init() override;
  void OpenDetail(const Dice::PastInfo& pastInfo, const std::function<float(const Dice::PastInfo&)>& onResult);

 private:
  float _sliderSize = 0;
  Ref<SceneObject> _objectDice;
  Ref<Slider> m_slider;
  std::array<Ref<Text>, 2> m_texts;
};

class DiceHud final : public CrashHud<ResponseDiceGameInfo, Dice::PastInfo> {
 public:
  void Connect(ResponseDiceGameInfo gameInfo, Callback<void(std::vector<Decimal>)> onBetting,
               Callback<void(AutoBettingInfo)> onAutoBetting, Callback<> offAutoBetting, Callback<> onBoard,
               Callback<std::string()> onClientHash);
  void OpenPastInfo(std::vector<Dice::PastInfo> pastInfo, std::function<float(const Dice::PastInfo&)> onResult);
};

// The Dice scene's root: single rolls and automatic runs, one request at a time.
class DiceMain final : public UI_Base {
 public:
  void Init() override;

  bool IsBusy() const { return m_busy; }

 private:
  void OnStart() override;
  void OnGameInfo(const ResponseDiceGameInfo& info);
  void OnBetting(std::vector<Decimal> parameters);
  Task<> Bet(Decimal bet);
  // The roll's result, or nothing when the request failed or its reply was lost.
  Task<std::optional<bool>> OnBettingPlay(std::string clientHash, Decimal bet, bool isAuto);
  void OnAutoBetting(AutoBettingInfo info);
  Task<> AutoRun(AutoBettingInfo info);
  void OffAutoBetting() { _isAutoBetting = false; }
  void OnPastInfo();

  bool _isAutoBetting = false;
  bool m_busy = false;
  Ref<DiceServerManager> m_server;
  Ref<DiceMachine> m_machine;
  Ref<DiceHud> m_hud;
};

}  // namespace quellin
