/*
 * Helpers for effects in a slot scene: they carry points over to a canvas, measure or rewind
 * effects, report an effect's moment and switch the skip speed. The effect helpers search the
 * object's children, inactive ones included, and the first kind of part that fits decides the
 * answer, so the order of the tests matters. They keep no state of their own, but the time scale
 * and the skeletons they play or rewind are changed for everyone who uses them.
 */
#include "slots/engine/root/slot_scene_utils.h"

#include <algorithm>

#include "core/views/effect_parts.h"
#include "data/json/slot_data_table.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeletal_view.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/particles.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "slots/engine/root/slot_main.h"

namespace quellin {

Vec3 SlotSceneUtils::WorldToPosition(Ref<Camera> camera, Ref<Canvas> parentCanvas, Vec3 offsetPos) {
  if (!camera || !parentCanvas || parentCanvas->Space() == CanvasSpace::Screen) return offsetPos;
  const Vec3 screen = camera->WorldToScreen(offsetPos);
  // The projection onto the canvas can fail; the position then comes back unchanged. A hit gets
  // depth 0 in the canvas' own space, which puts it on the canvas plane.
  const auto local = parentCanvas->ScreenToLocal(*parentCanvas->Rectangle(), Vec2(screen));
  return local ? parentCanvas->Object()->ToWorld(Vec3(*local, 0)) : offsetPos;
}

Vec2 SlotSceneUtils::LocalToPosition(Ref<Camera> camera, Ref<Canvas> parentCanvas, Vec3 offsetPos) {
  // With no canvas to measure against, the depth is simply dropped.
  if (!parentCanvas) return Vec2(offsetPos);
  return Vec2(parentCanvas->Object()->ToLocal(WorldToPosition(camera, parentCanvas, offsetPos)));
}

// Blends twice: along both legs, then between the two results. With x going 0, 10, 0 and a time of
// 0.25, `a` is 2.5, `b` is 7.5 and the point is 3.75.
Vec3 SlotSceneUtils::BezierCurve(float time, Vec3 start, Vec3 control, Vec3 end) {
  const float t = Clamp01(time);
  const Vec3 a = start + (control - start) * t;
  const Vec3 b = control + (end - control) * t;
  return a + (b - a) * t;
}

void SlotSceneUtils::OnClickSkipEffect(bool isSkip, Ref<SlotMain> slotMain) {
  if (SlotData_Table::IsLoaded() && SlotData_Table::Instance()->MiniSlot()) return;
  if (isSkip) return Time::SetScale(2);
  // Ends the state that lets `SlotReceiver::CanStopSpin` offer a stop. The speed is reset even
  // without a machine.
  if (slotMain) slotMain->IsStop = false;
  Time::SetScale(1);
}

float SlotSceneUtils::GetUFXDestroyTimer(Ref<SlotMain> /*slotMain*/, Ref<SceneObject> obj, bool isAutoDestroy) {
  if (!obj) return 0;
  if (isAutoDestroy) {
    if (const Ref<AutoDestroyTimer> timer = obj->GetComponentInChildren<AutoDestroyTimer>(Inactive::Include)) {
      return timer->LifeTimer;
    }
  }
  if (const Ref<SkeletalView> skeleton = obj->GetComponentInChildren<SkeletalView>(Inactive::Include);
      skeleton && !skeleton->StartingClip().empty()) {
    const std::string clip = skeleton->StartingClip();
    skeleton->Play(clip, skeleton->StartingLoop());
    // A looping skeleton settles the answer here; the animator and the particles are not asked.
    if (skeleton->StartingLoop()) return 0;
    const float speed = skeleton->Speed();
    // A clip of 3 seconds at speed 1.5 lasts 2. A speed of 0 or less gives 0 instead of a division
    // by it.
    return speed > 0 ? skeleton->Length(clip) / speed : 0;
  }
  if (const Ref<Animator> animator = obj->GetComponentInChildren<Animator>(Inactive::Include)) {
    float length = 0;
    for (const AssetRef<AnimationClip>& clip : animator->Clips()) {
      // Adds up all the clips, not just the one playing: 1 second and 0.5 give 1.5.
      if (clip) length += clip->Length();
    }
    return length;
  }
  if (const Ref<ParticleSystem> particles = obj->GetComponentInChildren<ParticleSystem>(Inactive::Include)) {
    return particles->Loops() ? 0 : particles->Duration();
  }
  return 0;
}

namespace {

// Listens to a skeleton until the first of its events or its end, then lets go of both.
struct OnceListener final : Tracked {
  Ref<SkeletalView> skeleton;
  Callback<void(std::string_view)> onEvent;

  void Tell(std::string_view name) {
    // Moved into a local first, since removing the subscriptions may release the last hold on this
    // listener. After that no member may be touched. Unsubscribing before the call also keeps a
    // clip restarted by the callback from reporting here again.
    const Callback<void(std::string_view)> told = std::move(onEvent);
    if (skeleton) {
      skeleton->EventReached.RemoveAll(this);
      skeleton->Completed.RemoveAll(this);
    }
    told(name);
  }
};

}  // namespace

void SlotSceneUtils::GetUFXEventCallback(Ref<SceneObject> obj, Callback<void(std::string_view)> onEvent) {
  if (obj) {
    if (const Ref<AutoEventTimer> timer = obj->GetComponentInChildren<AutoEventTimer>(Inactive::Include)) {
      return timer->DoEventTimer(std::move(onEvent));
    }
    if (const Ref<SkeletalView> skeleton = obj->GetComponentInChildren<SkeletalView>(Inactive::Include);
        skeleton && !(skeleton->CurrentClip().empty() && skeleton->StartingClip().empty())) {
      auto listener = std::make_shared<OnceListener>();
      listener->skeleton = skeleton;
      listener->onEvent = std::move(onEvent);
      // The listener lives in the two subscriptions and goes with the last of them.
      skeleton->EventReached.Add(listener.get(), [listener](const ClipEvent& event) { listener->Tell(event.name); });
      skeleton->Completed.Add(listener.get(), [listener](std::string_view) { listener->Tell(""); });
      return;
    }
  }
  // The callback is still whole here, as the branches that move it away return.
  onEvent("");
}

void SlotSceneUtils::InitUFXTime(Ref<SceneObject> obj) {
  if (!obj) return;
  // Rewound where it is, so the clip keeps its loop and what is queued after it.
  if (const Ref<SkeletalView> skeleton = obj->GetComponentInChildren<SkeletalView>(Inactive::Include)) {
    skeleton->Seek(0);
  }
}

std::vector<Ref<SceneObject>> SlotSceneUtils::RootsOf(const Component& component) {
  const Ref<Scene> scene = component.Object()->GetScene();
  // Without a scene the list is empty, so `GetSceneRootObject` finds nothing and returns null.
  return scene ? scene->Roots() : std::vector<Ref<SceneObject>>{};
}

}  // namespace quellin
