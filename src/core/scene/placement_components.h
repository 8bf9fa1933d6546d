#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quellin {

class Camera;

// Keeps an object of a screen canvas over a point of the world.
class PointLookAt final : public Component {
 public:
  void Describe(Fields& fields) override;

  // The offsets are taken only when there are both a camera and a target.
  void SetTarget(Ref<Camera> cam, Ref<SceneObject> newTarget, float addOffsetX, float addOffsetY);

  Ref<SceneObject> target;
  Ref<Camera> TargetCamera;
  // In world units.
  float offsetX = 0, offsetY = 0, offsetZ = 0;

 private:
  void OnEnable() override { Place(); }
  void OnUpdate() override { Place(); }
  void Place();
};

// Keeps its object upright, whatever its parents do.
class RotateForce final : public Component {
 private:
  void OnUpdate() override { Object()->SetRotation(kNoRotation); }
};

// Spins its object about the vertical axis.
class Rotate final : public Component {
 private:
  void OnStart() override { m_angle = Object()->Euler(); }
  void OnUpdate() override;

  Vec3 m_angle{0};
};

// Multiplies chosen values of its rectangle by the screen's aspect ratio and a factor, again at each enabling.
class ResolutionUtility final : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;

  bool _useResolutionControl = false;
  float _ratioNumber = 0;
  bool _posX = false, _posY = false, _width = false, _height = false, _offsetMin = false, _offsetMax = false;
};

// Tunes the hand animations of a table's seat. A blend list has one point for each chip stack or card slot, which is
// given to the animator's two blend parameters; a frame value is the length of that action.
class PointData final : public Component {
 public:
  void Describe(Fields& fields) override;

  float DropBlendFrame = 14;
  std::vector<Vec2> DropBlend;
  float PickUpFrame = 14;
  std::vector<Vec2> PickUpBlend;
  float BringBlendFrame = 14;
  std::vector<Vec2> BringBlend;
  float SetFrame = 14;
  std::vector<Vec2> SetBlend;

  float DealerRotate = 180;  // degrees
  float DealerBringFrame = 14;
  std::vector<Vec2> DealerBringBlend;
  float DealerSetFrame = 14;
  std::vector<Vec2> DealerSetBlend;
  float DealerTakeoutFrame = 14;
  std::vector<Vec2> DealerTakeoutBlend;
  float DealerDropFrame = 14;
  std::vector<Vec2> DealerDropBlend;
};

}  // namespace quellin
