#pragma once

#include <vector>

#include "slots/features/minigames/minigame_manager.h"

namespace quellin {

class SpriteAtlas;
struct MiniGameList;

// One sector of a wheel: its icon and its number.
class WheelItem final : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextValue);
  NAMED_ENUM(Images, ImageIcon);

  void Describe(Fields& fields) override;
  void Init() override;
  void SetData(const SpriteAtlas* atlas, int gameIdx, int count);
  // Degrees.
  float Size() const { return _size; }

 private:
  float _size = 60;
};

struct WheelItemData {
  float Size = 0;
};

// A wheel that turns to the sector of a result with an eased stop, always towards negative angles.
class Wheel : public UI_Base {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void Initialized(const MiniGameList& value, const SpriteAtlas* atlas);
  void SetAddAngle(int index);
  Routine Spining(int index, Callback<> onComplete = {});
  void SetSize();
  void SetAngles(int count);
  void SetAngles(std::vector<float> angles) { sectorsAngles = std::move(angles); }
  void SetStartAngles(float angle) { _startAngle = angle; }
  virtual void WheelEnd() {}

  const std::vector<float>& SectorsAngles() const { return sectorsAngles; }
  float StartAngle() const { return _startAngle; }
  float FinalAngle() const { return _finalAngle; }
  bool IsStarted() const { return _isStarted; }

  int Speed = 5;
  float maxLerpRotationTime = 5;

 private:
  void TurnWheel(int WinIndex);

  std::vector<float> sectorsAngles;
  float _currentLerpRotationTime = 0;
  float _finalAngle = 0;
  float _addAngle = 0;
  float _startAngle = 0;
  bool _isStarted = false;
  bool _isInit = false;
};

// The wheel game: the panel scales in, the wheels spin to the result on a tap (or by themselves after a wait), the
// result shows, and the panel moves out before the board reports its end.
class WheelMain : public BaseMinigame {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex) override;
  Routine StartMinigame(Callback<> onComplete) override;
  // The spin button's.
  void OnClick();
  void ReadyToDrawWhenOpened(const MiniGameList& definition, Ref<SceneObject> under) const override;

  float waitTime = 2;
  float scaleSpeed = 1.5f;
  float DelayTime = 1.7f;
  float EndDelayTime = 1;
  float MoveSpeed = 3;

 protected:
  Routine OpenAnimation() override;
  Routine EndAnimation() override;
  Routine PlayMinigame() override;
  void ShowOutcomes(const MiniGameList& definition) override;
  Task<> FillWheels();

  Ref<SceneObject> panel;
  std::vector<Ref<Wheel>> wheels;
  float AfterDelayTime = 3;
  float EndEffectDelayTime = 0.5f;
  Ref<SceneObject> objEff;

 private:
  Routine WaitMinigame();

  Vec3 m_panelScale{1};
  bool m_scaleRead = false;
};

}  // namespace quellin
