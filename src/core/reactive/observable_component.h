#pragma once

#include "core/reactive/observable.h"
#include "engine/input/pointer.h"

namespace quellin {

class Button;
class InputField;
class Toggle;

// False while the rectangle's object is inactive. `isInBound` false asks for the pointer outside the rectangle.
namespace GameUtil {

// In the frame of a press; while the button is held; at any time.
bool IsClickRect(Ref<RectTransform> rect, bool isInBound);
bool IsDragRect(Ref<RectTransform> rect, bool isInBound);
bool IsRollOverRect(Ref<RectTransform> rect, bool isInBound);

}  // namespace GameUtil

// Records the presses on its object, for update slots to poll.
class ObservableTrigger final : public Component, public PressHandler {
 public:
  bool IsPointerDown() const { return isPointerDown; }
  // From a release inside the rectangle until the next press.
  bool IsPointerUp() const { return isPointerUp; }

 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  bool isPointerDown = false;
  bool isPointerUp = false;
};

// Input as update slots, which end with the target's object. A target is a rectangle, a graphic, or a control, which
// stands for its graphic.
namespace ObservableComponent {

// Once for each press that is released inside.
Observable::UpdateSlotData& OnClickAsObservable(Ref<Component> target);
// After `touchDuration` of frame time: once for each press, or in every frame while it lasts.
Observable::UpdateSlotData& OnLongClickAsObservable(Ref<Component> target, bool isOnce, Seconds touchDuration = 1s);
Observable::UpdateSlotData& OnOutClickAsObservable(Ref<Component> target);
// In every frame.
Observable::UpdateSlotData& OnRollOverAsObservable(Ref<Component> target);

// These controls have events of their own. They are templates so that a subclass's reference chooses them too.
template <std::derived_from<Button> T>
auto& OnClickAsObservable(Ref<T> button) {
  return button->Clicked;
}

template <std::derived_from<Toggle> T>
auto& OnClickAsObservable(Ref<T> toggle) {
  return toggle->ValueChanged;
}

template <std::derived_from<InputField> T>
auto& OnValueChangedObservable(Ref<T> inputField) {
  return inputField->ValueChanged;
}

// By default replaces the listeners that code has added; those of the template stay.
template <class... Args>
void Subscribe(Event<Args...>& event, const typename Event<Args...>::Handler& action, bool isListenerAllRemove = true) {
  if (isListenerAllRemove) event.Clear();
  event.Add(action);
}

Ref<ObservableTrigger> GetObservableObject(Ref<SceneObject> object);

}  // namespace ObservableComponent
}  // namespace quellin
