#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "slots/features/ui/ui_base.h"

namespace quellin {

class CanvasScaler;
class RotateManagerBase;

NAMED_ENUM(eOrientationType, Landscape, Portrait);

class ISlotOrientationController {
 public:
  virtual bool RotateEnabled() const = 0;
  virtual eOrientationType CurrentOrientation() const = 0;
  virtual void SetManager(Ref<RotateManagerBase> manager) = 0;
  virtual void DeleteManager(Ref<RotateManagerBase> manager) = 0;
  virtual bool IsLandscape() const = 0;

 protected:
  ~ISlotOrientationController() = default;
};

// The orientation that the slot scenes are laid out in, and whether they may turn. The screen turns them: when it is
// taller than wide and rotating is allowed, the scenes go to portrait, and back when it is wider again.
class SlotOrientationController final : public Component, public ISlotOrientationController {
 public:
  // None while quitting; else the one in the loaded scenes, or a new one.
  static Ref<SlotOrientationController> Instance();
  // Without making one.
  static Ref<SlotOrientationController> Existing();

  bool RotateEnabled() const override { return m_rotateEnabled; }
  eOrientationType CurrentOrientation() const override { return m_currentOrientation; }
  void SetManager(Ref<RotateManagerBase> manager) override;
  void DeleteManager(Ref<RotateManagerBase> manager) override;
  bool IsLandscape() const override { return m_currentOrientation == eOrientationType::Landscape; }

  void InitData(eOrientationType defaultType, bool canRotate, Ref<CanvasScaler> canvas);
  // 1920x1080 in landscape, 1080x1920 in portrait.
  void ChangeCanvasResolution(bool isLandscape);
  // Allowed only when the scene allows it at all.
  void SetRotateEnabled(bool isAble) { m_rotateEnabled = m_defaultRotate && isAble; }
  void ChangeCurOrientationTo();
  // Turns to the other orientation: the canvas and every registered manager follow.
  void Rotate();
  const std::vector<Ref<RotateManagerBase>>& Managers() const { return m_rotateManagers; }

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  eOrientationType m_currentOrientation = eOrientationType::Landscape;
  bool m_defaultRotate = false;
  bool m_rotateEnabled = false;
  Ref<CanvasScaler> m_canvasScaler;
  std::vector<Ref<RotateManagerBase>> m_rotateManagers;
};

// Set in a slot scene: how it starts and whether it may turn. The canvas scaler is on the same object.
class SlotOrientationSetting final : public Component {
 public:
  void Describe(Fields& fields) override;

  eOrientationType defaultOrientation = eOrientationType::Landscape;
  bool canRotate = true;

 private:
  void OnStart() override;
};

// A part of the screen that lays itself out anew when the orientation changes.
class RotateManagerBase : public UI_Base {
 public:
  void Init() override {}
  virtual void OnScreenRotation() = 0;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

  ISlotOrientationController* orientationController = nullptr;
  Ref<SlotOrientationController> m_controller;
};

class TransformRotator;

// Places the rotators below it for the current orientation.
class CanvasRotateManager final : public RotateManagerBase {
 public:
  void AddObject(Ref<TransformRotator> rotator);
  void OnScreenRotation() override;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnSceneLoaded();

  std::vector<Ref<TransformRotator>> transformObjects;
};

// One object's placement in each orientation.
class TransformRotator final : public Component {
 public:
  struct TransformData {
    Vec2 position{0, 0};
    Vec3 rotation{0, 0, 0};  // degrees
    Vec2 scale{1, 1};
    RECORD_FIELDS(position, rotation, scale)
  };

  void Describe(Fields& fields) override;
  void ChangeTransform(bool isLandscape) { ApplyTransform(isLandscape ? landscapeData : portraitData); }
  void ApplyTransform(const TransformData& data);
  // Takes the placement of `trans` as this one's for that orientation.
  void SetTransformData(const SceneObject& trans, bool isLandscape);

  TransformData landscapeData;
  TransformData portraitData;

 private:
  void OnStart() override;
};

}  // namespace quellin
