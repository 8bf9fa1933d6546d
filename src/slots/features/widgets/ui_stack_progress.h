#pragma once

#include <string>
#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "slots/engine/events/slot_event_action.h"

namespace quellin {

class SkeletalView;
class Slider;

// What a stack counter counts; the widget and the stack trigger only compare it.
NAMED_ENUM(eStackType, None = -1, Accum, Win, Landing, AccumLose);

// How far a machine's stack counter has filled, for the bet level shown: a counter per level, each with the same
// maximum. A change is stored at once and drawn late in the frame, once per change; with a skeleton its one-shot clip
// plays first and the new value shows when it completes.
class UIStackProgress : public Component {
 public:
  void Describe(Fields& fields) override;

  // Inert until this. `stackList` holds each level's counter; levels it lacks start at nothing.
  void SetActiveStackUI(int betLength, std::vector<int> stackList, eStackType type, int max);
  // A level outside the counters shows the first.
  void UpdateStackBetLevel(int betLevel);
  // Nothing, changing nothing, for another type; otherwise whether the counter has reached its maximum.
  std::optional<bool> UpdateStack(eStackType type, int cur);
  virtual void Clear(eStackType type);
  int GetStackCount() const;

  void PlayStackAnimation(bool isStack);
  void Reset();
  // The shown level's share of its maximum, reversed with `UsingReverse`; 0 before the set-up.
  float ToValue() const;

  eStackType stackType = eStackType::None;
  bool UsingReverse = false;
  bool UsingSmooth = true;
  Ref<SkeletalView> stackSkel;
  std::string defaultAnimationName;
  std::string stackAnimationName;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
  virtual void UpdateValueAnimation(float value) = 0;
  virtual void UpdateValue(float value) = 0;

  int _betLevel = 0;
  std::vector<int> _prevStackCount;
  std::vector<int> _curStackCount;
  std::vector<int> _maxStackCount;

 private:
  void OnSkeletonComplete(std::string_view clip);
  Task<> OnStackAnimation(SlotEventAction_StackAnimation action, CancelToken token);
};

// One image per step of the counter, shown up to the counter.
class UIStackProgressImage final : public UIStackProgress {
 public:
  void Describe(Fields& fields) override;
  void Clear(eStackType type) override;

  std::vector<Ref<SceneObject>> _stackImages;

 protected:
  void UpdateValueAnimation(float value) override { UpdateValue(value); }
  void UpdateValue(float value) override;
};

// A gauge from 0 to 1, with a skeleton that shows when it is full.
class UIStackProgressSlider final : public UIStackProgress {
 public:
  void Describe(Fields& fields) override;

  Ref<Slider> sliderStackGage;
  Ref<SkeletalView> _skelComplete;

 protected:
  void UpdateValueAnimation(float value) override;
  void UpdateValue(float value) override;
};

}  // namespace quellin
