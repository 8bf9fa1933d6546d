/*
 * Turns pointer input into update slots. For clicks and long clicks, an `ObservableTrigger` on the
 * target's object keeps the last press or release in two flags, which the slot's condition polls.
 * Outside clicks and roll-overs need no trigger: their condition compares the pointer with the
 * rectangle in each pass. The condition is owned by the trigger or the rectangle, so the slot ends
 * when that is destroyed.
 */
#include "core/reactive/observable_component.h"

#include "engine/render/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace quellin {
namespace {

bool IsInside(const RectTransform& rect, Vec2 screenPoint) {
  // A point that has no local position counts as outside, so a test with `isInBound` false accepts
  // it.
  const std::optional<Vec2> local = Pointer::ScreenToLocal(rect, screenPoint);
  return local && rect.LocalRect().Contains(*local);
}

Ref<RectTransform> RectangleOf(Ref<Component> target) {
  const Ref<Selectable> control = target.As<Selectable>();
  return control && control->TargetGraphic() ? control->TargetGraphic()->Rectangle() : target->Rectangle();
}

Observable::UpdateSlotData& Poll(Ref<Component> target, bool (ObservableTrigger::*state)() const) {
  // Slots on the same target share one trigger, since it is added only when the object has none.
  const Ref<ObservableTrigger> trigger = ObservableComponent::GetObservableObject(RectangleOf(target)->Object());
  return Observable::Update().Condition({trigger, state});
}

}  // namespace

REGISTER_COMPONENT(ObservableTrigger);

namespace GameUtil {

bool IsClickRect(Ref<RectTransform> rect, bool isInBound) {
  return Input::WentDown(PointerButton::Left) && IsRollOverRect(rect, isInBound);
}

bool IsDragRect(Ref<RectTransform> rect, bool isInBound) {
  return Input::IsHeld(PointerButton::Left) && IsRollOverRect(rect, isInBound);
}

bool IsRollOverRect(Ref<RectTransform> rect, bool isInBound) {
  return rect->IsActiveInHierarchy() && IsInside(*rect, Input::PointerPosition()) == isInBound;
}

}  // namespace GameUtil

void ObservableTrigger::OnPointerDown(const PointerEvent&) {
  isPointerDown = true;
  isPointerUp = false;
}

void ObservableTrigger::OnPointerUp(const PointerEvent& event) {
  isPointerDown = false;
  // A release outside leaves both flags false, so dragging off the target cancels the click.
  if (IsInside(*Rectangle(), event.position)) isPointerUp = true;
}

namespace ObservableComponent {

Observable::UpdateSlotData& OnClickAsObservable(Ref<Component> target) {
  // The flag stays true long after the release, so the slot must run once per stretch; the next
  // press lowers the flag and rearms it.
  return Poll(target, &ObservableTrigger::IsPointerUp).SetOnceExecuteThrottle(true);
}

Observable::UpdateSlotData& OnLongClickAsObservable(Ref<Component> target, bool isOnce, Seconds touchDuration) {
  return Poll(target, &ObservableTrigger::IsPointerDown).Throttle(touchDuration).SetOnceExecuteThrottle(isOnce);
}

Observable::UpdateSlotData& OnOutClickAsObservable(Ref<Component> target) {
  const Ref<RectTransform> rect = RectangleOf(target);
  return Observable::Update().Condition({rect, [rect] { return GameUtil::IsClickRect(rect, false); }});
}

Observable::UpdateSlotData& OnRollOverAsObservable(Ref<Component> target) {
  const Ref<RectTransform> rect = RectangleOf(target);
  return Observable::Update().Condition({rect, [rect] { return GameUtil::IsRollOverRect(rect, true); }});
}

Ref<ObservableTrigger> GetObservableObject(Ref<SceneObject> object) {
  return object->GetOrAddComponent<ObservableTrigger>();
}

}  // namespace ObservableComponent
}  // namespace quellin
