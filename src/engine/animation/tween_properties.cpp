/*
 * Makes running tweens out of a target, an end value and a duration. Vector properties go through
 * a getter and setter pair, which Whole tweens at once and OneAxis by a single component; plain
 * numbers go through ValueTo, which fills the same four-number change. The getter is stored, not
 * called, when a tween is made, so a delayed tween starts from the value found when it begins to
 * move. Where a course is given, it works out each value from that start and the eased progress.
 */
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/animation/tween_state.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

using detail::TweenState;

// A vector of a scene object that can be tweened.
struct Property {
  Vec3 (*get)(const SceneObject&);
  void (*set)(SceneObject&, Vec3);
};

constexpr Property kPosition{[](const SceneObject& object) { return object.Position(); },
                             [](SceneObject& object, Vec3 value) { object.SetPosition(value); }};
constexpr Property kLocalPosition{[](const SceneObject& object) { return object.LocalPosition(); },
                                  [](SceneObject& object, Vec3 value) { object.SetLocalPosition(value); }};
constexpr Property kScale{[](const SceneObject& object) { return object.LocalScale(); },
                          [](SceneObject& object, Vec3 value) { object.SetLocalScale(value); }};
constexpr Property kEuler{[](const SceneObject& object) { return object.LocalEuler(); },
                          [](SceneObject& object, Vec3 value) { object.SetLocalEuler(value); }};
// Only for an object that has a rectangle, as the result is used without a test.
constexpr Property kAnchoredPosition{
    [](const SceneObject& object) { return Vec3(object.Rectangle()->AnchoredPosition(), 0); },
    [](SceneObject& object, Vec3 value) { object.Rectangle()->SetAnchoredPosition(Vec2(value)); }};
constexpr Property kSizeDelta{[](const SceneObject& object) { return Vec3(object.Rectangle()->SizeDelta(), 0); },
                              [](SceneObject& object, Vec3 value) { object.Rectangle()->SetSizeDelta(Vec2(value)); }};

using Course = std::function<Vec4(Vec4 start, float progress)>;

// The lambdas keep a reference to the property, so it must outlive the tween, as the constants
// above do and a temporary would not. With a course, `end` plays no part in the value.
Tween Whole(Movable target, const Property& property, Vec3 end, Seconds duration, Course course = {}) {
  const Ref<SceneObject> object = target.object;
  return TweenState::Create(object, duration,
                            {.get = [object, &property] { return Vec4(property.get(*object), 0); },
                             .set = [object, &property](Vec4 value) { property.set(*object, Vec3(value)); },
                             .end = Vec4(end, 0),
                             .course = std::move(course)});
}

// Leaves the other axes to whoever else moves them.
Tween OneAxis(Movable target, const Property& property, int axis, float end, Seconds duration) {
  const Ref<SceneObject> object = target.object;
  // Reads the vector anew at each move, so that an x and a y tween can run on one object together;
  // a vector kept from the start would put back the other axis's old value.
  const auto set = [object, &property, axis](float value) {
    Vec3 whole = property.get(*object);
    whole[axis] = value;
    property.set(*object, whole);
  };
  return ValueTo(object, [object, &property, axis] { return property.get(*object)[axis]; }, set, end, duration);
}

Tween Punch(Movable target, const Property& property, Vec3 punch, Seconds duration, int vibrato, float elasticity) {
  // At least one swing, which also keeps zero out of the division below. A vibrato of 10 over 0.5
  // s gives 5 - 1 = 4.
  const int swings = std::max(static_cast<int>(vibrato * duration.value) - 1, 1);
  const auto course = [=](Vec4 start, float progress) {
    const float wave = std::sin(std::numbers::pi_v<float> * swings * progress);
    // The first swing has the full size.
    const float size = std::min((1 - progress) / (1 - 0.5f / swings), 1.f);
    // With 4 swings the first peak, at progress 0.125, has size 0.875 / 0.875 = 1. The second, at
    // 0.375, has about 0.71 and points the other way, so elasticity scales it too. At progress 1
    // the size is 0 and the value is back at the start.
    return start + Vec4(punch, 0) * (size * wave * (wave < 0 ? elasticity : 1));
  };
  // The course shapes the motion itself; the default easing would crowd the swings into the early
  // part.
  return Whole(target, property, {}, duration, course).SetEase(Ease::Linear);
}

template <class T>
Tween Fade(Ref<T> target, float alpha, Seconds duration) {
  return ValueTo(
      target, [target] { return target->Alpha(); }, [target](float value) { target->SetAlpha(Clamp01(value)); }, alpha,
      duration);
}

}  // namespace

// A change without a setter marks a sequence, whose length grows from 0 as steps are added. Its
// easing bends the time handed to the steps, so it has to be linear for them to keep their own
// timing.
Tween Sequence(AnyRef owner) { return TweenState::Create(owner, 0.0, {}).SetEase(Ease::Linear); }

Tween MoveTo(Movable target, Vec3 position, Seconds duration) { return Whole(target, kPosition, position, duration); }
Tween MoveXTo(Movable target, float x, Seconds duration) { return OneAxis(target, kPosition, 0, x, duration); }
Tween MoveYTo(Movable target, float y, Seconds duration) { return OneAxis(target, kPosition, 1, y, duration); }

Tween LocalMoveTo(Movable target, Vec3 position, Seconds duration) {
  return Whole(target, kLocalPosition, position, duration);
}

Tween LocalMoveXTo(Movable target, float x, Seconds duration) {
  return OneAxis(target, kLocalPosition, 0, x, duration);
}

Tween LocalMoveYTo(Movable target, float y, Seconds duration) {
  return OneAxis(target, kLocalPosition, 1, y, duration);
}

Tween LocalMoveAlong(Movable target, std::vector<Vec3> points, Seconds duration, PathShape shape) {
  // Mutable, because the path can be built only at the first call, when the start is known, and is
  // then kept.
  auto course = [points = std::move(points), shape, path = std::optional<Spline>()](Vec4 start,
                                                                                    float progress) mutable {
    if (!path) {
      // The path must begin where the object is: from (0,0,0), the points (1,0,0) and (2,0,0)
      // become three. A list that already begins there is left as it is, so that no point is
      // doubled.
      if (points.empty() || points.front() != Vec3(start)) points.insert(points.begin(), Vec3(start));
      path.emplace(std::move(points), shape);
    }
    return Vec4(path->At(progress), 0);
  };
  return Whole(target, kLocalPosition, {}, duration, std::move(course));
}

Tween ScaleTo(Movable target, Vec3 scale, Seconds duration) { return Whole(target, kScale, scale, duration); }
Tween ScaleTo(Movable target, float scale, Seconds duration) { return ScaleTo(target, Vec3(scale), duration); }

Tween RotateTo(Movable target, Vec3 degrees, Seconds duration) {
  return Whole(target, kEuler, {}, duration, [degrees](Vec4 start, float progress) {
    // `start` is the lambda's own copy, so adding to it does not pile up from move to move.
    for (int axis = 0; axis < 3; ++axis) start[axis] += DeltaAngle(start[axis], degrees[axis]) * progress;
    return start;
  });
}

Tween RotateBy(Movable target, Vec3 degrees, Seconds duration) {
  // The offset is added to the start once, and the way between is a straight line: from 30, a turn
  // by 720 runs to 750, through two full turns.
  return Whole(target, kEuler, degrees, duration).SetRelative();
}

Tween SlideTo(Movable target, Vec2 position, Seconds duration) {
  return Whole(target, kAnchoredPosition, Vec3(position, 0), duration);
}

Tween SlideXTo(Movable target, float x, Seconds duration) { return OneAxis(target, kAnchoredPosition, 0, x, duration); }
Tween SlideYTo(Movable target, float y, Seconds duration) { return OneAxis(target, kAnchoredPosition, 1, y, duration); }

Tween ResizeTo(Movable target, Vec2 sizeDelta, Seconds duration) {
  return Whole(target, kSizeDelta, Vec3(sizeDelta, 0), duration);
}

Tween PunchScale(Movable target, Vec3 punch, Seconds duration, int vibrato, float elasticity) {
  return Punch(target, kScale, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Movable target, float punch, Seconds duration) { return PunchScale(target, Vec3(punch), duration); }

Tween PunchPosition(Movable target, Vec3 punch, Seconds duration, int vibrato, float elasticity) {
  return Punch(target, kLocalPosition, punch, duration, vibrato, elasticity);
}

Tween FadeTo(Ref<Graphic> target, float alpha, Seconds duration) { return Fade(target, alpha, duration); }
Tween FadeTo(Ref<CanvasGroup> target, float alpha, Seconds duration) { return Fade(target, alpha, duration); }

Tween ColorTo(Ref<Graphic> target, Color color, Seconds duration) {
  return TweenState::Create(target, duration,
                            {.get = [target] { return target->GetColor().ToVec4(); },
                             .set = [target](Vec4 value) { target->SetColor(Color::FromVec4(value)); },
                             .end = color.ToVec4()});
}

Tween ValueTo(AnyRef owner, std::function<float()> get, std::function<void(float)> set, float to, Seconds duration) {
  return TweenState::Create(owner, duration,
                            {.get = [get = std::move(get)] { return Vec4(get()); },
                             .set = [set = std::move(set)](Vec4 value) { set(value.x); },
                             .end = Vec4(to)});
}

Tween ValueFromTo(AnyRef owner, float from, float to, Seconds duration, std::function<void(float)> set) {
  return ValueTo(owner, [from] { return from; }, std::move(set), to, duration);
}

}  // namespace quellin
