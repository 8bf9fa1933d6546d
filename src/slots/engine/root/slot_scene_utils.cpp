#include "slots/engine/root/slot_scene_utils.h"

#include <algorithm>

#include "data/json/slot_data_table.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "slots/engine/root/slot_main.h"

namespace quellin {

Vec3 SlotSceneUtils::WorldToPosition(Ref<Camera> camera, Ref<Canvas> parentCanvas, Vec3 offsetPos) {
  if (!camera || !parentCanvas || parentCanvas->Space() == CanvasSpace::Screen) return offsetPos;
  const Vec3 screen = camera->WorldToScreen(offsetPos);
  const auto local = parentCanvas->ScreenToLocal(*parentCanvas->Rectangle(), Vec2(screen));
  return local ? parentCanvas->Object()->ToWorld(Vec3(*local, 0)) : offsetPos;
}

Vec2 SlotSceneUtils::LocalToPosition(Ref<Camera> camera, Ref<Canvas> parentCanvas, Vec3 offsetPos) {
  if (!parentCanvas) return Vec2(offsetPos);
  return Vec2(parentCanvas->Object()->ToLocal(WorldToPosition(camera, parentCanvas, offsetPos)));
}

Vec3 SlotSceneUtils::BezierCurve(float time, Vec3 start, Vec3 control, Vec3 end) {
  const float t = std::clamp(time, 0.f, 1.f);
  const Vec3 a = start + (control - start) * t;
  const Vec3 b = control + (end - control) * t;
  return a + (b - a) * t;
}

void SlotSceneUtils::OnClickSkipEffect(bool isSkip, Ref<SlotMain> slotMain) {
  if (SlotData_Table::IsLoaded() && SlotData_Table::Instance()->MiniSlot()) return;
  if (isSkip) return Time::SetScale(2);
  if (slotMain) slotMain->IsStop = false;
  Time::SetScale(1);
}

std::vector<Ref<SceneObject>> SlotSceneUtils::RootsOf(const Component& component) {
  const Ref<Scene> scene = component.Object()->GetScene();
  return scene ? scene->Roots() : std::vector<Ref<SceneObject>>{};
}

}  // namespace quellin
