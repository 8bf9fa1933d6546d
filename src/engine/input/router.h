#pragma once

#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/focus.h"
#include "engine/input/pointer.h"

namespace quellin {
class Canvas;
}  // namespace quellin

namespace quellin::detail {

// Calls `visit` with each enabled `Handler` of the object. A handler may change the object's components.
template <class Handler, class Visit>
void ForHandlers(Ref<SceneObject> object, Visit visit) {
  for (size_t i = 0; object && i < object->OwnedComponents().size(); ++i) {
    Component& component = *object->OwnedComponents()[i];
    if (!component.IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(&component)) Guarded("An input handler", [&] { visit(*handler); });
  }
}

template <class Handler, class Test>
bool AnyHandler(Ref<SceneObject> object, Test test) {
  bool found = false;
  ForHandlers<Handler>(object, [&](Handler& handler) { found = test(handler) || found; });
  return found;
}

// The nearest object at or above `object` with a handler that passes the test.
template <class Handler, class Test>
Ref<SceneObject> Nearest(Ref<SceneObject> object, Test test) {
  while (object && !AnyHandler<Handler>(object, test)) object = object ? object->Parent() : nullptr;
  return object;
}

// Turns what the mouse and the fingers report into the interface's events.
class PointerRouter {
 public:
  void Move(int pointer, Vec2 position);
  // `time` as `Device::PointerChange` has it.
  void Press(int pointer, Vec2 position, double time = 0);
  void Release(int pointer, Vec2 position);
  void Turn(Vec2 wheel);
  // A key between two presses parts them: the second is not aimed where the first was.
  void KeyDown() { m_clicked.reset(); }
  // Ends every press, drag and hover without a click.
  void Cancel();
  // Once a frame: things also move under a pointer that rests.
  void Update();

  Event<const PointerEvent&> pressed;
  bool enabled = true;

 private:
  // A control that a press reached, with when (as `m_lastPressTime` has it) and what lay under the pointer then.
  struct ControlPress {
    Ref<SceneObject> control;
    double time;
    // Its click took it from under the pointer there and then.
    bool tookAway;
    Ref<const Canvas> layer;
    std::vector<Ref<SceneObject>> beneath;
    std::vector<Ref<const Canvas>> layers;
  };

  struct Track : PointerEvent {
    std::vector<Ref<SceneObject>> hovered;
    Ref<SceneObject> pressTarget, dragTarget;
    std::optional<ControlPress> pressedControl;
    double pressTime = 0;
    bool down = false, wandered = false, longPressed = false, clickUsed = false;
  };

  Track& TrackOf(int pointer, Vec2 position);
  // `pressedAt` on the clock of `m_lastPressTime`.
  bool MissesItsControl(Ref<SceneObject> hit, Vec2 position, double pressedAt) const;
  void Hover(Track& track, Ref<SceneObject> hit);
  void BeginDrag(Track& track);
  void End(Track& track, bool mayClick);

  std::vector<Track> m_tracks;
  // The control that the last click reached.
  std::optional<ControlPress> m_clicked;
  Vec2 m_lastPressPosition{0};
  // On the device's clock, or the frames' where it tells none.
  double m_lastPressTime = -1;
  int m_clickCount = 0;
};

// A press landed on this object, or on none.
void FocusByPress(Ref<SceneObject> hit);
void RouteKey(const Device::KeyChange& key);
// Drops a selection that has been hidden.
void UpdateFocus();

}  // namespace quellin::detail
