#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/base/decimal.h"
#include "engine/tasks/cancel.h"
#include "slots/engine/events/slot_event_action.h"
#include "slots/engine/symbols/slot_memory_pool.h"
#include "slots/features/ui/ui_base.h"

namespace quellin {

class SlotMachine;
class SlotMain;
class SlotResources;

// The text of the machine text effect: a caption and a value that counts up.
class MachineFX_Text final : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextFront);
  NAMED_ENUM(AnimationTexts, TextValue);

  void Init() override;
  void SetData(std::string frontText, Decimal valueText, std::string valueFormat);
};

// The count shown on a held cell: nothing for 1, then "x2", "x3"... with a pop when it changes.
class HoldCellFX final : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextHold);

  void Init() override;
  void SetAnimation();
  void SetFx(int count);
  // False, changing nothing, for the count already shown.
  bool UpdateFx(int count);
  void SetText();
  // How long callers wait for the pop.
  float AnimationTime = 1.1f;
  int Value() const { return _value; }

 private:
  int _value = 1;
  Tween _animation;
};

// The effects of a whole reel window: the frames while the reels spin and while a win shows, a text with a counting
// value, a shake, a zoom during a near miss and the widening of the window.
class MachineFXManager final : public MemoryPoolObject {
 public:
  void Describe(Fields& fields) override;
  void Init(Ref<SlotMachine> machine) { _machine = machine; }

  Ref<SceneObject> CreateFXObject(std::string fxName, Callback<> onEvent);
  void OnDestroyFX(Ref<SceneObject> go, float time);
  void DestroyFXObject(Ref<SceneObject> go);
  void ClearAll();
  void ClearRoot();
  void ShakeMachineFX(float delay);
  void PlayZoomMachineFX(bool isPlay);
  void ActionWinMachine(bool isShow);
  void ActionSpinMachine(bool isShow, bool isFree);
  void ExtensionReel(bool isPlay, Vec2 extensionMachineSize, Vec2 extensionFrameSize, Callback<> onComplete);
  // Seconds the text shows.
  float OpenMachineText(std::string frontText, Decimal valueText, std::string valueFormat);
  void CloseMachineText();

  bool _isShowZoomMachineFX = true;

 private:
  Routine DoEvent(Ref<SceneObject> go, Callback<> onEvent);
  Routine ReturnLater(Ref<SceneObject> go, float time);
  Ref<SlotMain> Main() const;

  Ref<SlotMachine> _machine;
  Tween _zoomMachine;
  Ref<SceneObject> _winMahcine;
  Ref<SceneObject> _spinMachine;
  std::string _spinKey;
  bool _isExtensionReel = false;
  bool _isExtensionPlay = false;
  Tween _extensionReelOn;
  Tween _extensionReelOff;
  Callback<> _onExtensionComplete;
  float _textDelay = 0;
  Ref<MachineFX_Text> _textMachine;
  Ref<SceneObject> _textObject;
};

// Full-screen event effects, named by their kind.
NAMED_ENUM(eFXType, ChangeFeature = 0, GameEvent = 1, GameEvent_Convert1 = 100, GameEvent_Convert2 = 101,
           GameEvent_Convert3 = 102, GameEvent_Convert4 = 103, GameEvent_Convert5 = 104, GameEvent_Convert6 = 105);

// Where the effect of one kind starts, in local units.
struct SfxObject {
  eFXType fxType = eFXType::ChangeFeature;
  Vec2 startPos{0};

  RECORD_FIELDS(fxType, startPos)
};

// The full-screen effects of a slot scene, each a pooled copy of the template named after its kind.
class ScreenFXManager final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Ends at once, without `onComplete`, when the machine has no template of that kind.
  Routine DoEvent(eFXType type, bool isMenuIcon, Callback<> onEvent, Callback<void(float)> onDestroy,
                  Callback<> onComplete);
  Routine MakeSFXObject(Ref<SceneObject> sfx, eFXType type, Callback<> onEvent, Callback<void(float)> onDestroy);
  // A window event of the slot's event bus: the template that the event names plays its life, once at a time.
  Task<> OnSlotEventActionWindow(SlotEventAction_Window event, CancelToken token);
  // Whether the machine has the template of that kind.
  bool IsEvent(eFXType type);
  const std::string& SoundName() const { return _fxSoundName; }

  bool UsingSkip = false;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  // The machine's assets, on the scene root.
  Ref<SlotResources> Resources();
  void ShowMenuIcon(bool isShow);

  Ref<SlotMain> _slotMain;
  Ref<SlotResources> _resources;
  Ref<SlotMemoryPool> _pool;
  std::vector<SfxObject> m_sfxObjects;
  std::map<eFXType, SfxObject> m_dicSfx;
  std::string _fxSoundName;
};

}  // namespace quellin
