#pragma once

#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "slots/features/ui/ui_base.h"

namespace quellin {

class Animator;
class CanvasGroup;
class SkeletalView;
struct ClipEvent;

NAMED_ENUM(eWinPopupType, None = -1, Kind5, Freespin, FreespinAdd, FreespinResult, Bigwin, Megawin, Ultrawin, Respin,
           RespinResult, Jackpot, JackpotMini, JackpotMinor, JackpotMajor, JackpotGrand, MinigameResult);

// What a popup shows, handed from its opener to the window, on to the effect and back to the window.
struct WinPopupEventValue {
  WinPopupEventValue() = default;
  explicit WinPopupEventValue(Decimal win, float duration = 0) : win(win), duration(duration) {}
  WinPopupEventValue(int count, Decimal win, float duration = 0) : win(win), duration(duration), count(count) {}

  Decimal win;         // the amount; for free-spin popups the number of spins
  float duration = 0;  // seconds of counting up; 0 shows it at once
  int count = 0;       // a second number: the spins of a finished feature
  int skip = 0;        // 1 when delivered because the player skipped
};

// Fades its first canvas group out when a popup closes.
class WinPopupCloseFade final : public UI_Base {
 public:
  void Init() override;
  void Play(Callback<> onComplete);

 private:
  void OnEnable() override;
};

// The effect of a win popup, which sets its rhythm: its opening animation says when the amount starts counting, and
// its length how long the popup stays.
class WinPopupEvent : public Component {
 public:
  void Describe(Fields& fields) override;

  virtual void Initialized(eWinPopupType type);
  virtual void SetValue(WinPopupEventValue value, Callback<void(WinPopupEventValue)> callback);
  virtual void ShowValue(int skip = 0);
  // Seconds of play before the opener's delay.
  virtual float GetDestroyTime(Ref<SlotMain> slotMain);
  void SkeletonAnimationName(std::string open, std::string idle);

  Ref<WinPopupCloseFade> CloseFade() const { return m_closeFade; }
  Ref<Animator> GetAnimator() const { return _animator; }
  Ref<SkeletalView> GetSkeleton() const { return _skeleton; }

  std::string SkeletonSkinName = "default";

 protected:
  void OnCreate() override;
  void SetSkeletonAnimation();
  bool IsOpenName(std::string_view name) const { return name == _openAnimationName; }
  bool IsIdleName(std::string_view name) const { return name == _idleAnimationName; }
  virtual void OnClipEvent(const ClipEvent& event);
  virtual void OnClipComplete();

  Ref<Animator> _animator;
  Ref<SkeletalView> _skeleton;
  Ref<WinPopupCloseFade> m_closeFade;
  std::string _openAnimationName = "open";
  std::string _idleAnimationName;
  WinPopupEventValue _value;
  Callback<void(WinPopupEventValue)> _callback;
};

class WinPopupEvent_None final : public WinPopupEvent {};
class WinPopupEvent_Win final : public WinPopupEvent {};
class WinPopupEvent_FreespinResult final : public WinPopupEvent {};

// Its extra picture waits until the opening has played.
class WinPopupEvent_Freespin final : public WinPopupEvent {
 public:
  void Describe(Fields& fields) override;
  void SetValue(WinPopupEventValue value, Callback<void(WinPopupEventValue)> callback) override;

  Ref<SceneObject> _imageFreespin;

 protected:
  void OnClipComplete() override;
};

// Shows the tier of the jackpot on its pictures.
class WinPopupEvent_Jackpot final : public WinPopupEvent {
 public:
  void Describe(Fields& fields) override;
  void Initialized(eWinPopupType type) override;
  // "B-MINI" and the like; empty for a type that is no tier.
  static std::string_view SpriteKey(eWinPopupType type);

  std::vector<Ref<Image>> _images;
};

}  // namespace quellin
