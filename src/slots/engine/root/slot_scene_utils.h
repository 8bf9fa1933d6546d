#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Camera;
class Canvas;
class SlotMain;

// The slot utilities that need a scene: projections onto the slot's canvas, effect lifetimes and the skip speed.
struct SlotSceneUtils {
  // The world position as the camera sees it, brought back onto the plane of the canvas: a world position. Without a
  // camera or a canvas in camera space the position is already on that plane.
  static Vec3 WorldToPosition(Ref<Camera> camera, Ref<Canvas> parentCanvas, Vec3 offsetPos);
  // The same point within the canvas' own rectangle.
  static Vec2 LocalToPosition(Ref<Camera> camera, Ref<Canvas> parentCanvas, Vec3 offsetPos);
  // The quadratic curve from `start` by `control` to `end`, at a time clamped to 0..1.
  static Vec3 BezierCurve(float time, Vec3 start, Vec3 control, Vec3 end);
  // Double speed for the rest of a win presentation, or back to normal; a mini slot keeps its own.
  static void OnClickSkipEffect(bool isSkip, Ref<SlotMain> slotMain);

  // Seconds that an effect lives, from the first of: its `AutoDestroyTimer` (with `isAutoDestroy`), the starting clip
  // of its skeleton (played afresh), the clips of its animator, the duration of its particles. 0 for an effect that
  // loops or has none of them: it is not removed by time.
  static float GetUFXDestroyTimer(Ref<SlotMain> slotMain, Ref<SceneObject> obj, bool isAutoDestroy);
  // Reports the effect's moment once: its `AutoEventTimer`, else the first event or the end of its skeleton's clip,
  // else at once. The text is the event's name, empty for a timer or an end.
  static void GetUFXEventCallback(Ref<SceneObject> obj, Callback<void(std::string_view)> onEvent);
  // The clip of the first skeleton under the effect starts over.
  static void InitUFXTime(Ref<SceneObject> obj);
  // The first `T` on the root objects of the component's scene, or, when `recursive`, anywhere below them.
  template <class T>
  static Ref<T> GetSceneRootObject(const Component& component, bool recursive) {
    for (const Ref<SceneObject>& root : RootsOf(component)) {
      if (const Ref<T> found =
              recursive ? root->GetComponentInChildren<T>(Inactive::Include) : root->GetComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }

 private:
  static std::vector<Ref<SceneObject>> RootsOf(const Component& component);
};

}  // namespace quellin
