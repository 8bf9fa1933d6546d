/*
 * Builds the slot's tweens from the engine's own and passes each through `Tagged`, so they all
 * carry the protected ID. `TweenMove` alone also enters its object in a shared list, and its end
 * takes the entry off again. `CompleteMoves` finishes the objects on that list early; one moved
 * only by the single-axis, local or path variants is not on it.
 */
#include "slots/engine/root/slot_tween.h"

#include <algorithm>
#include <memory>

#include "engine/render/image.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

// The moves in flight; owns the callbacks that take them off the list.
struct SlotMoves final : Tracked {
  std::vector<Ref<SceneObject>> objects;

  // Drops entries whose object is gone, then a single entry for this object. An object with two
  // moves in flight is listed twice and stays listed until both have ended.
  void Remove(const Ref<SceneObject>& object) {
    std::erase_if(objects, [](const Ref<SceneObject>& each) { return !each; });
    if (const auto found = std::ranges::find(objects, object); found != objects.end()) objects.erase(found);
  }
};

Tween Tagged(Tween tween) { return SlotTween::SetTweenProtectedID(tween); }

}  // namespace

Tween SlotTween::Sequence(AnyRef owner, bool isAutoKill, bool isPause) {
  // Qualified, because the plain name would find this member function instead of the engine's.
  Tween sequence = Tagged(quellin::Sequence(owner));
  if (!isAutoKill) sequence.SetReusable();
  if (isPause) sequence.Pause();
  return sequence;
}

Tween SlotTween::TweenMove(Movable tr, Vec3 endValue, Seconds duration) {
  SlotMoves& moves = Service<SlotMoves>();
  const Ref<SceneObject> object = tr.object;
  moves.objects.push_back(object);
  // The completion and the kill both come at the end; the first takes the object off.
  auto listed = std::make_shared<bool>(true);
  const auto unlist = [&moves, object, listed] {
    // Both callbacks hold copies of this lambda, so the flag is shared through a pointer. Without
    // it, a completion followed by a kill would remove two entries, the second belonging to
    // another move of the same object.
    if (std::exchange(*listed, false)) moves.Remove(object);
  };
  return Tagged(MoveTo(tr, endValue, duration)).OnComplete(&moves, unlist).OnKill(&moves, unlist);
}

Tween SlotTween::TweenMoveX(Movable tr, float endValue, Seconds duration) {
  return Tagged(MoveXTo(tr, endValue, duration));
}
Tween SlotTween::TweenMoveY(Movable tr, float endValue, Seconds duration) {
  return Tagged(MoveYTo(tr, endValue, duration));
}

Tween SlotTween::TweenLocalMove(Movable tr, Vec3 endValue, Seconds duration) {
  return Tagged(LocalMoveTo(tr, endValue, duration));
}

Tween SlotTween::TweenLocalMoveX(Movable tr, float endValue, Seconds duration) {
  return Tagged(LocalMoveXTo(tr, endValue, duration));
}

Tween SlotTween::TweenLocalMoveY(Movable tr, float endValue, Seconds duration) {
  return Tagged(LocalMoveYTo(tr, endValue, duration));
}

Tween SlotTween::TweenScale(Movable tr, Vec3 endValue, Seconds duration) {
  return Tagged(ScaleTo(tr, endValue, duration));
}

Tween SlotTween::TweenFade(Ref<Image> image, float endValue, Seconds duration) {
  return Tagged(FadeTo(Ref<Graphic>(image), endValue, duration));
}

Tween SlotTween::TweenPunchScale(Movable tr, Vec3 punch, Seconds duration) {
  return Tagged(PunchScale(tr, punch, duration, 10, 1));
}

Tween SlotTween::TweenPunchPosition(Movable tr, Vec3 punch, Seconds duration) {
  return Tagged(PunchPosition(tr, punch, duration, 10, 1));
}

Tween SlotTween::TweenLocalPath(Movable tr, std::vector<Vec3> path, Seconds duration, PathShape pathType) {
  return Tagged(LocalMoveAlong(tr, std::move(path), duration, pathType));
}

Tween SlotTween::To(AnyRef owner, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    Seconds duration) {
  return Tagged(ValueTo(owner, std::move(getter), std::move(setter), endValue, duration));
}

// Returns a copy without the objects that are gone; the shared list itself is left as it is.
std::vector<Ref<SceneObject>> SlotTween::MoveTransform() {
  std::vector<Ref<SceneObject>> objects = Service<SlotMoves>().objects;
  std::erase_if(objects, [](const Ref<SceneObject>& each) { return !each; });
  return objects;
}

void SlotTween::CompleteMoves() {
  // Works on a copy, because completing a move runs `unlist`, which erases from the shared list
  // during the loop.
  const std::vector<Ref<SceneObject>> objects = MoveTransform();
  for (auto each = objects.rbegin(); each != objects.rend(); ++each) {
    // Goes from the newest move to the oldest. The object is tested again since the callbacks of
    // an earlier completion may have destroyed it.
    if (*each) Tweens::Complete(*each);
  }
}

}  // namespace quellin
