/*
 * Small components that place, turn or resize their own object. PointLookAt projects a world point
 * to the screen on enabling and in each update, Rotate adds to an angle of its own, and
 * ResolutionUtility rescales its rectangle when enabled. PointData only holds described values for
 * others to read.
 */
#include "core/scene/placement_components.h"

#include "engine/render/3d/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(PointLookAt);
REGISTER_COMPONENT(RotateForce);
REGISTER_COMPONENT(Rotate);
REGISTER_COMPONENT(ResolutionUtility);
REGISTER_COMPONENT(PointData);

void PointLookAt::Describe(Fields& fields) { OPTIONAL_FIELDS(target, TargetCamera, offsetX, offsetY, offsetZ); }

void PointLookAt::SetTarget(Ref<Camera> cam, Ref<SceneObject> newTarget, float addOffsetX, float addOffsetY) {
  TargetCamera = cam;
  // Both references are stored even if one is null, which pauses the following. The Z offset is
  // not touched here.
  target = newTarget;
  if (!TargetCamera || !target) return;
  offsetX = addOffsetX;
  offsetY = addOffsetY;
  Place();
}

void PointLookAt::Place() {
  if (!TargetCamera || !target) return;
  // The offset is added in the world, before the projection, so with a perspective camera its
  // effect on screen shrinks with distance. Only X and Y are taken over; the object keeps its own
  // depth.
  const Vec3 onScreen = TargetCamera->WorldToScreen(target->Position() + Vec3(offsetX, offsetY, offsetZ));
  Object()->SetPosition({onScreen.x, onScreen.y, Object()->Position().z});
}

void Rotate::OnUpdate() {
  constexpr float kDegreesPerSecond = 100;
  // Time::Delta makes the speed independent of the frame rate. From 359 degrees, a frame of 0.02
  // seconds adds 2 and wraps to 1.
  m_angle.y = Wrap(m_angle.y + Time::Delta() * kDegreesPerSecond, 360);
  Object()->SetEuler(m_angle);
}

void ResolutionUtility::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_useResolutionControl, _ratioNumber, _posX, _posY, _width, _height, _offsetMin, _offsetMax);
}

void ResolutionUtility::OnEnable() {
  if (!_useResolutionControl) return;
  // A ratio number of 0.5625 gives a factor of 1 on a 1920 by 1080 screen, and 0.75 on 1440 by
  // 1080.
  const float factor = _ratioNumber * Screen::Width() / Screen::Height();
  const auto when = [factor](bool chosen) { return chosen ? factor : 1.0f; };
  RectTransform& rect = *Rectangle();
  rect.SetAnchoredPosition(rect.AnchoredPosition() * Vec2(when(_posX), when(_posY)));
  rect.SetSizeDelta(rect.SizeDelta() * Vec2(when(_width), when(_height)));
  rect.SetOffsets(rect.OffsetMin() * when(_offsetMin), rect.OffsetMax() * when(_offsetMax));
}

void PointData::Describe(Fields& fields) {
  OPTIONAL_FIELDS(DropBlendFrame, DropBlend, PickUpFrame, PickUpBlend, BringBlendFrame, BringBlend, SetFrame, SetBlend,
                  DealerRotate, DealerBringFrame, DealerBringBlend, DealerSetFrame, DealerSetBlend, DealerTakeoutFrame,
                  DealerTakeoutBlend, DealerDropFrame, DealerDropBlend);
}

}  // namespace quellin
