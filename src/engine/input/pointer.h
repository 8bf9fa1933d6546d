#pragma once

#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/action.h"
#include "engine/scene/component.h"

namespace quellin {

class Graphic;

// Positions are screen pixels. Only the left button and fingers press and drag.
struct PointerEvent {
  int pointer = kMousePointer;
  Vec2 position{0}, delta{0}, pressPosition{0};
  Vec2 wheel{0};
  // What is under the pointer, and what was when it went down.
  Ref<SceneObject> hit, pressHit;
  // 2 for a double click.
  int clickCount = 0;
  bool dragging = false;

  // Where the pointer is in the space of `rect`.
  Vec2 LocalPosition(const RectTransform& rect) const;
  Vec2 LocalDelta(const RectTransform& rect) const;
};

// A component takes pointer events by deriving from these as well. An event goes to the enabled handlers of the nearest
// object, at or above the graphic under the pointer, that takes it.

class PressHandler {
 public:
  virtual bool TakesPress() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  // Follows every down, wherever the pointer is by then; early, when a drag of another object takes over.
  virtual void OnPointerUp(const PointerEvent&) {}
  // After the up, if that was over the same object.
  virtual void OnPointerClick(const PointerEvent&) {}
  // After half a second without a drag. Giving true uses up the click.
  virtual bool OnLongPress(const PointerEvent&) { return false; }

 protected:
  ~PressHandler() = default;
};

// Unlike the others, these reach every object above the graphic too.
class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverHandler() = default;
};

class DragHandler {
 public:
  // The pointer went down here, and a drag may follow.
  virtual void OnDragPossible(const PointerEvent&) {}
  // Asked when the pointer has moved far enough. Refusing passes the drag up, as to a list that scrolls the other way.
  virtual bool TakesDrag(const PointerEvent&) const { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  // Giving false passes the event up.
  virtual bool OnWheel(const PointerEvent& event) = 0;

 protected:
  ~WheelHandler() = default;
};

// Ranks the hits on the canvas beside it, and on those inside that, against other canvases': higher wins, and the
// drawing order settles ties. Without one, a screen canvas ranks by its sorting order and any other as 0.
class HitPriority : public Component {
 public:
  void Describe(Fields& fields) override;
  virtual int Priority() const { return m_priority; }
  void SetPriority(int priority) { m_priority = priority; }

 private:
  int m_priority = 0;
};

// The handlers as events, for templates and for code that watches an object of another class. It takes presses and
// drags only while something listens for them.
class PointerEvents final : public Component, public PressHandler, public HoverHandler, public DragHandler {
 public:
  void Describe(Fields& fields) override;

  ActionEvent<const PointerEvent&> Down, Up, Clicked, LongPressed, Entered, Exited, DragBegan, Dragged, DragEnded;
  // A press anywhere but on the object's rectangle or its descendants.
  ActionEvent<const PointerEvent&> PressedOutside;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnAnyPress(const PointerEvent& event);

  bool TakesPress() const override;
  void OnPointerDown(const PointerEvent& event) override { Down(event); }
  void OnPointerUp(const PointerEvent& event) override { Up(event); }
  void OnPointerClick(const PointerEvent& event) override { Clicked(event); }
  bool OnLongPress(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override { Entered(event); }
  void OnPointerExit(const PointerEvent& event) override { Exited(event); }
  bool TakesDrag(const PointerEvent&) const override;
  void OnBeginDrag(const PointerEvent& event) override { DragBegan(event); }
  void OnDrag(const PointerEvent& event) override { Dragged(event); }
  void OnEndDrag(const PointerEvent& event) override { DragEnded(event); }
};

namespace Pointer {

// The object of the graphic that a press at this screen point would hit.
Ref<SceneObject> ObjectAt(Vec2 point);
// Those behind it too, the best first.
std::vector<Ref<SceneObject>> ObjectsAt(Vec2 point);

// The box around the rectangle, in screen pixels. Empty outside a canvas.
Rect ScreenRect(const RectTransform& rect);
std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 point);

// Every press, on the interface or not, before any handler has it.
Event<const PointerEvent&>& Pressed();

// While off, the interface gets no pointer or key events.
void SetEnabled(bool enabled);
bool IsEnabled();

}  // namespace Pointer
}  // namespace quellin
