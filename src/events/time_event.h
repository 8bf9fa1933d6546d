#pragma once

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace quellin {

class Animator;
class Button;
class Text;

// The side panel's reward that fills with time: 3.5 coins a second since the last claim, up to 300,000 or a day.
// A tap claims it. The client only counts; the server decides what is paid.
class TimeEvent final : public Component {
 public:
  NAMED_ENUM(REWARD_LEVEL, Level_1, Level_2, Level_3);
  static constexpr float ADD_REWARD_PER_SECONDS = 3.5f;
  static constexpr float kMostReward = 300'000;

  void Describe(Fields& fields) override;

  void Init();
  void OnClickReward();
  static REWARD_LEVEL CheckRewardLevel(float value);
  REWARD_LEVEL RewardLevel() const { return _rewardLevel; }
  void RewardLevel(REWARD_LEVEL level);
  TimeSpan CurrentTime() const { return _rewardLeftTime; }
  void CurrentTime(TimeSpan left);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  Task<> RequestState();
  Task<> Claim();
  Routine HideGetRewardIcon();

  Ref<SceneObject> _timeObj, _getRewardObj, _clickEffectObj, _level2Obj, _level3Obj;
  Ref<Text> _currentRewardText;
  Ref<Button> _rewardButton;
  // The reward icon's: "setHide" plays it away after a claim.
  Ref<Animator> _rewardAnim;
  DateTime _rewardMaxTime;
  TimeSpan _rewardLeftTime;
  bool _isInit = false, m_isStarted = false;
  float _currentRewardValue = 0;
  float m_originValue = 0;
  int m_lastNum = 0;
  bool m_needCountEffect = true;
  REWARD_LEVEL _rewardLevel = REWARD_LEVEL::Level_1;
  bool isClickedReward = false;
  // The Brindle edition keeps the icon away after a claim at a table, until the player is elsewhere.
  bool m_isHide = false;
};

}  // namespace quellin
