#include "engine/input/focus.h"

#include <algorithm>

#include "engine/input/router.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

struct FocusState {
  Ref<SceneObject> selected;
  std::vector<AnyRef> tabOwners;
  bool byKeyboard = false;
};

FocusState& State() { return Service<FocusState>(); }

Vec2 CenterOf(const SceneObject& object) { return Pointer::ScreenRect(*object.Rectangle()).Center(); }

// A control slid off the screen, as a drawer put away is, is out of reach too.
bool IsUncovered(Ref<SceneObject> object) {
  if (!object->Rectangle()) return false;
  const Vec2 center = CenterOf(*object);
  if (!Rect{Vec2(0), Vec2(Screen::Size())}.Contains(center)) return false;
  const Ref<SceneObject> hit = Pointer::ObjectAt(center);
  return hit && hit->IsWithin(object);
}

// A control that is only scrolled out of view counts too.
bool IsReachable(Ref<SceneObject> control) {
  const auto any = [](FocusRevealer&) { return true; };
  for (Ref<SceneObject> each = control; each; each = detail::Nearest<FocusRevealer>(each->Parent(), any)) {
    if (IsUncovered(each)) return true;
  }
  return false;
}

std::vector<Ref<SceneObject>> TabStops() {
  std::vector<Ref<SceneObject>> stops;
  for (const Ref<FocusHandler> handler : Scenes::FindComponents<FocusHandler>()) {
    const Ref<SceneObject> object = handler.As<Component>()->Object();
    if (handler->IsTabStop() && object->Rectangle() && IsReachable(object)) stops.push_back(object);
  }
  return stops;
}

void MoveTo(Ref<SceneObject> control) {
  for (const Ref<FocusRevealer> revealer : control->GetComponentsInParent<FocusRevealer>()) {
    revealer->Reveal(*control->Rectangle());
  }
  // The same control again has to learn that its focus now shows.
  if (!std::exchange(State().byKeyboard, true) && control == State().selected) Focus::Select(nullptr);
  Focus::Select(control);
}

void MoveInOrder(int step) {
  const std::vector<Ref<SceneObject>> stops = TabStops();
  if (stops.empty()) return;
  const auto count = std::ssize(stops), at = std::ranges::find(stops, State().selected) - stops.begin();
  MoveTo(at == count ? (step > 0 ? stops.front() : stops.back()) : stops[(at + step + count) % count]);
}

// To the nearest control, favouring those that lie straight ahead.
void MoveTowards(Vec2 direction) {
  const Vec2 from = CenterOf(*State().selected);
  Ref<SceneObject> best;
  float bestScore = 0;
  for (const Ref<SceneObject> stop : TabStops()) {
    const Vec2 way = CenterOf(*stop) - from;
    const float ahead = glm::dot(way, direction), score = ahead < 1 ? 0 : ahead / glm::dot(way, way);
    if (score > bestScore) std::tie(best, bestScore) = std::pair(stop, score);
  }
  // A list that has more to show that way keeps the focus, rather than lose it to a control beside the list.
  for (const Ref<FocusRevealer> revealer : State().selected->GetComponentsInParent<FocusRevealer>()) {
    if (best && best->IsWithin(revealer.As<Component>()->Object())) break;
    if (revealer->RevealBeyond(direction)) return;
  }
  if (best) MoveTo(best);
}

}  // namespace

namespace Focus {

Ref<SceneObject> Selected() { return State().selected; }

void Select(Ref<SceneObject> object) {
  const Ref<SceneObject> previous = std::exchange(State().selected, object);
  if (previous == object) return;
  detail::ForHandlers<FocusHandler>(previous, [](FocusHandler& handler) { handler.OnDeselect(); });
  if (State().selected != object) return;
  detail::ForHandlers<FocusHandler>(object, [](FocusHandler& handler) { handler.OnSelect(); });
}

bool IsByKeyboard() { return State().byKeyboard; }
void ClaimTab(AnyRef owner) { State().tabOwners.push_back(owner); }

void ReleaseTab(AnyRef owner) {
  std::erase_if(State().tabOwners, [owner](AnyRef each) { return !each || each == owner; });
}

}  // namespace Focus

void detail::FocusByPress(Ref<SceneObject> hit) {
  State().byKeyboard = false;
  Focus::Select(Nearest<FocusHandler>(hit, [](FocusHandler& handler) { return handler.TakesFocusOnPress(); }));
}

void detail::RouteKey(const Device::KeyChange& key) {
  const Ref<SceneObject> selected = State().selected;
  // A dialog may have come up over the control since the focus moved there.
  const bool submits = key.key == Key::Return || key.key == Key::KeypadEnter || key.key == Key::Space;
  if (submits && selected && State().byKeyboard && !IsReachable(selected)) return Focus::Select(nullptr);
  if (AnyHandler<FocusHandler>(selected, [&](FocusHandler& handler) { return handler.OnKey(key); })) return;

  if (key.key == Key::Tab) {
    const bool claimed = std::ranges::any_of(State().tabOwners, [](AnyRef owner) { return static_cast<bool>(owner); });
    if (!claimed) return MoveInOrder(Input::IsShiftHeld() ? -1 : 1);
    State().byKeyboard = true;
  }
  if (!State().byKeyboard || !selected || !selected->Rectangle()) return;
  const Vec2 direction((key.key == Key::Right) - (key.key == Key::Left), (key.key == Key::Up) - (key.key == Key::Down));
  if (direction != Vec2(0)) MoveTowards(direction);
}

void detail::UpdateFocus() {
  if (State().selected && !State().selected->IsActiveInHierarchy()) Focus::Select(nullptr);
}

}  // namespace quellin
