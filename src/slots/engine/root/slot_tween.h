#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/animation/tween.h"

namespace quellin {

class Image;

// Every tween of the slots, tagged "SLOT" so that the application's own kills spare a slot that plays on and the slot
// can kill exactly its own. The moves are remembered, so that a rotation of the screen can finish them at once.
struct SlotTween {
  static constexpr std::string_view EXCLUDE_KEY = "SLOT";

  static Tween SetTweenProtectedID(Tween tween) { return tween.SetId(std::string(EXCLUDE_KEY)); }

  // Dies with `owner`. Without `isAutoKill` it stays alive at its end, to be played again.
  static Tween Sequence(AnyRef owner, bool isAutoKill, bool isPause);

  // Listed in `MoveTransform` until it completes or is killed.
  static Tween TweenMove(Movable tr, Vec3 endValue, Seconds duration);
  static Tween TweenMoveX(Movable tr, float endValue, Seconds duration);
  static Tween TweenMoveY(Movable tr, float endValue, Seconds duration);
  static Tween TweenLocalMove(Movable tr, Vec3 endValue, Seconds duration);
  static Tween TweenLocalMoveX(Movable tr, float endValue, Seconds duration);
  static Tween TweenLocalMoveY(Movable tr, float endValue, Seconds duration);
  static Tween TweenScale(Movable tr, Vec3 endValue, Seconds duration);
  static Tween TweenScale(Movable tr, float endValue, Seconds duration) {
    return TweenScale(tr, Vec3(endValue), duration);
  }
  static Tween TweenFade(Ref<Image> image, float endValue, Seconds duration);
  static Tween TweenPunchScale(Movable tr, Vec3 punch, Seconds duration);
  static Tween TweenPunchPosition(Movable tr, Vec3 punch, Seconds duration);
  static Tween TweenLocalPath(Movable tr, std::vector<Vec3> path, Seconds duration, PathShape pathType);
  // `owner` is the target.
  static Tween To(AnyRef owner, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  Seconds duration);

  // The objects with a `TweenMove` in flight, in the order the moves began, once per move.
  static std::vector<Ref<SceneObject>> MoveTransform();
  // Finishes those moves now, the latest first.
  static void CompleteMoves();
};

}  // namespace quellin
