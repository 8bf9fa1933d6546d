#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/animation/spline.h"
#include "engine/scene/component.h"

namespace quellin {

class CanvasGroup;
class Graphic;

namespace detail {
class TweenState;
}

inline constexpr int kEndless = -1;

// A yoyo plays every other loop backward.
enum class LoopKind { Restart, Yoyo };

// Whether a jump to the end runs the callbacks on its way. Those of `OnKill` always run.
enum class TweenCallbacks { Run, Skip };

// The handle of a change over scaled time, which plays from the moment it is made, on inactive objects too, and dies
// with its target. The handle may be dropped, copied, or kept after the end: an empty or dead one ignores every call.
//
//   co_await ScaleTo(m_badge, 1.2f, 0.2s).SetEase(Ease::OutBack).SetLoops(2, LoopKind::Yoyo);
class Tween {
 public:
  class Awaiter;

  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : m_state(std::move(state)) {}

  // The default is `OutQuad`; for a sequence or a punch, `Linear`.
  Tween SetEase(Ease ease) const;
  // Before the first loop only. The start value is read when the delay is over.
  Tween SetDelay(Seconds delay) const;
  // `count` may be `kEndless`, except inside a sequence.
  Tween SetLoops(int count, LoopKind kind = LoopKind::Restart) const;
  Tween SetId(std::string id) const;
  // Stays alive at its end, to be played again.
  Tween SetReusable(bool reusable = true) const;
  // Takes the end value as a distance from the start.
  Tween SetRelative() const;
  // Jumps to the end value now, and plays back to the value that it found.
  Tween From() const;

  // Each adds a listener. `OnStart` comes whenever the tween leaves its beginning, `OnRewind` whenever it is back.
  Tween OnStart(AnyRef owner, auto function) const { return On(Notice::Start, {owner, std::move(function)}); }
  Tween OnUpdate(AnyRef owner, auto function) const { return On(Notice::Update, {owner, std::move(function)}); }
  Tween OnComplete(AnyRef owner, auto function) const { return On(Notice::Complete, {owner, std::move(function)}); }
  Tween OnRewind(AnyRef owner, auto function) const { return On(Notice::Rewind, {owner, std::move(function)}); }
  Tween OnKill(AnyRef owner, auto function) const { return On(Notice::Kill, {owner, std::move(function)}); }

  // These fill a `Sequence`, which takes over the control of a step that has not yet begun. `Append` adds at the end,
  // `Join` beside the step appended last. Callbacks run when passed forward, however long the frame.
  Tween Append(const Tween& step) const;
  Tween Join(const Tween& step) const;
  Tween Insert(Seconds at, const Tween& step) const;
  Tween AppendInterval(Seconds time) const;
  Tween AppendCallback(AnyRef owner, auto function) const { return AppendCallback({owner, std::move(function)}); }
  Tween AppendCallback(Callback<> callback) const;
  Tween InsertCallback(Seconds at, Callback<> callback) const;

  Tween Pause() const;
  // In the direction that it had.
  Tween Play() const;
  Tween PlayForward() const;
  Tween PlayBackward() const;
  // Back to the start values, and paused.
  Tween Rewind() const;
  Tween Restart() const { return Rewind().PlayForward(); }
  // Shows that time of all its loops together, passing callbacks by. It stays playing or paused.
  Tween Seek(Seconds time) const;
  // Jumps to the end. An endless tween has none, and plays on.
  void Complete(TweenCallbacks callbacks = TweenCallbacks::Run) const;
  // Stops for good, where it is.
  void Kill() const;
  void CompleteAndKill(TweenCallbacks callbacks = TweenCallbacks::Run) const;

  bool IsAlive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackward() const;
  // Of one loop.
  float Duration() const;
  // Of all loops, without the delay.
  float Elapsed() const;

  bool operator==(const Tween&) const = default;

  // Waits until the tween has arrived at either end (true) or is killed on the way (false).
  Awaiter operator co_await() const;

 private:
  friend class detail::TweenState;

  enum class Notice { Start, Update, Loop, Complete, Rewind, Kill, Count };

  Tween On(Notice notice, const Callback<>& callback) const;
  // Null unless the tween is alive.
  detail::TweenState* Live() const;
  // Null also for a step of a sequence.
  detail::TweenState* Controllable() const;

  std::shared_ptr<detail::TweenState> m_state;
};

class Tween::Awaiter final : public detail::Waiter {
 public:
  explicit Awaiter(Tween tween);
  bool await_resume() const;

 private:
  bool Begin() override;
  bool IsOver() override { return await_resume() || !m_tween.IsAlive(); }

  Tween m_tween;
  unsigned m_arrivals;
};

// An object to move, also given by one of its components. The object is the tween's target.
struct Movable {
  Movable(Ref<SceneObject> target) : object(target) {}
  Movable(const Component* component) : object(component->Object()) {}
  template <std::derived_from<Component> T>
  Movable(Ref<T> component) : object(component->Object()) {}

  Ref<SceneObject> object;
};

// An empty timeline that dies with `owner`.
Tween Sequence(AnyRef owner);

// In the world.
Tween MoveTo(Movable target, Vec3 position, Seconds duration);
Tween MoveXTo(Movable target, float x, Seconds duration);
Tween MoveYTo(Movable target, float y, Seconds duration);

// Within the parent.
Tween LocalMoveTo(Movable target, Vec3 position, Seconds duration);
Tween LocalMoveXTo(Movable target, float x, Seconds duration);
Tween LocalMoveYTo(Movable target, float y, Seconds duration);
// From where it is, through the points.
Tween LocalMoveAlong(Movable target, std::vector<Vec3> points, Seconds duration, PathShape shape = PathShape::Smooth);
Tween ScaleTo(Movable target, Vec3 scale, Seconds duration);
Tween ScaleTo(Movable target, float scale, Seconds duration);
// The short way round.
Tween RotateTo(Movable target, Vec3 degrees, Seconds duration);
// All the way, also for several turns.
Tween RotateBy(Movable target, Vec3 degrees, Seconds duration);

// Of a rectangle: its anchored position and its size delta.
Tween SlideTo(Movable target, Vec2 position, Seconds duration);
Tween SlideXTo(Movable target, float x, Seconds duration);
Tween SlideYTo(Movable target, float y, Seconds duration);
Tween ResizeTo(Movable target, Vec2 sizeDelta, Seconds duration);

// Swings out by `punch` and settles where it began. `vibrato` counts swings in a second, and `elasticity` is how much
// of the swing goes to the other side.
Tween PunchScale(Movable target, Vec3 punch, Seconds duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Movable target, float punch, Seconds duration);
Tween PunchPosition(Movable target, Vec3 punch, Seconds duration, int vibrato = 10, float elasticity = 1);

// The component is the target.
Tween FadeTo(Ref<Graphic> target, float alpha, Seconds duration);
Tween FadeTo(Ref<CanvasGroup> target, float alpha, Seconds duration);
Tween ColorTo(Ref<Graphic> target, Color color, Seconds duration);

// Any number; `owner` is the target.
Tween ValueTo(AnyRef owner, std::function<float()> get, std::function<void(float)> set, float to, Seconds duration);
Tween ValueFromTo(AnyRef owner, float from, float to, Seconds duration, std::function<void(float)> set);

// Many at once. Steps of a sequence go with that, and a rectangle stands for its object.
namespace Tweens {

using Ids = std::initializer_list<std::string_view>;

bool IsPlaying(AnyRef target);
void Kill(AnyRef target);
void Complete(AnyRef target, TweenCallbacks callbacks = TweenCallbacks::Run);
void KillWithId(std::string_view id);
void KillAll(Ids except = {});
// Of those that are playing; endless ones play on.
void CompleteAll(TweenCallbacks callbacks = TweenCallbacks::Run, Ids except = {});
size_t LiveCount();

}  // namespace Tweens
}  // namespace quellin
