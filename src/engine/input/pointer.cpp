#include "engine/input/pointer.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "engine/input/router.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(HitPriority);
REGISTER_COMPONENT(PointerEvents);

namespace {

constexpr float kDragThreshold = 10;  // pixels
constexpr double kLongPressTime = 0.5, kDoubleClickTime = 0.35;

int PriorityOf(const Canvas& canvas) {
  if (const Ref<HitPriority> priority = canvas.GetComponentInParent<HitPriority>()) return priority->Priority();
  return canvas.Space() == CanvasSpace::Screen ? canvas.SortingOrder() : 0;
}

// The outermost canvas of the object: the one that the drawing order ranks against the others.
Ref<const Canvas> LayerOf(Ref<SceneObject> object) {
  const Ref<Canvas> canvas = object ? Canvas::Of(*object) : nullptr;
  return canvas ? &canvas->Root() : nullptr;
}

Ref<SceneObject> PressTarget(Ref<SceneObject> hit) {
  return detail::Nearest<PressHandler>(hit, [](PressHandler& handler) { return handler.TakesPress(); });
}

template <class... Events>
bool AnyListens(const Events&... events) {
  return ((!events.IsEmpty() || !events.actions.empty()) || ...);
}

}  // namespace

Vec2 PointerEvent::LocalPosition(const RectTransform& rect) const {
  return Pointer::ScreenToLocal(rect, position).value_or(Vec2(0));
}

Vec2 PointerEvent::LocalDelta(const RectTransform& rect) const {
  const auto now = Pointer::ScreenToLocal(rect, position), before = Pointer::ScreenToLocal(rect, position - delta);
  return now && before ? *now - *before : Vec2(0);
}

void HitPriority::Describe(Fields& fields) { fields.Optional("priority", m_priority); }

void PointerEvents::Describe(Fields& fields) {
  fields.Optional("onDown", Down.actions);
  fields.Optional("onUp", Up.actions);
  fields.Optional("onClick", Clicked.actions);
  fields.Optional("onLongPress", LongPressed.actions);
  fields.Optional("onEnter", Entered.actions);
  fields.Optional("onExit", Exited.actions);
  fields.Optional("onBeginDrag", DragBegan.actions);
  fields.Optional("onDrag", Dragged.actions);
  fields.Optional("onEndDrag", DragEnded.actions);
  fields.Optional("onPressOutside", PressedOutside.actions);
}

void PointerEvents::OnEnable() { Pointer::Pressed().Add(this, &PointerEvents::OnAnyPress); }
void PointerEvents::OnDisable() { Pointer::Pressed().Remove(this, &PointerEvents::OnAnyPress); }
bool PointerEvents::TakesPress() const { return AnyListens(Down, Up, Clicked, LongPressed); }
bool PointerEvents::TakesDrag(const PointerEvent&) const { return AnyListens(DragBegan, Dragged, DragEnded); }

void PointerEvents::OnAnyPress(const PointerEvent& event) {
  if (!AnyListens(PressedOutside) || (event.hit && event.hit->IsWithin(Object()))) return;
  if (!Rectangle() || !Pointer::ScreenRect(*Rectangle()).Contains(event.position)) PressedOutside(event);
}

bool PointerEvents::OnLongPress(const PointerEvent& event) {
  LongPressed(event);
  return AnyListens(LongPressed);
}

namespace Pointer {

Ref<SceneObject> ObjectAt(Vec2 point) {
  Ref<Graphic> best;
  int bestPriority = 0;
  for (const Canvas* canvas : Canvas::InDrawOrder() | std::views::reverse) {
    const int priority = PriorityOf(*canvas);
    if (best && priority <= bestPriority) continue;
    if (const Ref<Graphic> graphic = canvas->GraphicAt(point))
      std::tie(best, bestPriority) = std::pair(graphic, priority);
  }
  return best ? best->Object() : nullptr;
}

std::vector<Ref<SceneObject>> ObjectsAt(Vec2 point) {
  std::multimap<int, const Canvas*> ranked;
  for (const Canvas* canvas : Canvas::InDrawOrder()) ranked.emplace(PriorityOf(*canvas), canvas);
  std::vector<Ref<SceneObject>> objects;
  for (const auto& [priority, canvas] : ranked | std::views::reverse) {
    canvas->FindAt(point, [&](Graphic& graphic) {
      objects.push_back(graphic.Object());
      return false;
    });
  }
  return objects;
}

Rect ScreenRect(const RectTransform& rect) {
  const Ref<Canvas> canvas = Canvas::Of(*rect.Object());
  if (!canvas) return {};
  Vec2 min(std::numeric_limits<float>::max()), max = -min;
  for (const Vec3& corner : rect.WorldCorners()) {
    const Vec2 point = canvas->WorldToScreen(corner);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return {min, max - min};
}

std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 point) {
  const Ref<Canvas> canvas = Canvas::Of(*rect.Object());
  return canvas ? canvas->ScreenToLocal(rect, point) : std::nullopt;
}

}  // namespace Pointer

namespace detail {

PointerRouter::Track& PointerRouter::TrackOf(int pointer, Vec2 position) {
  const auto found = std::ranges::find(m_tracks, pointer, &Track::pointer);
  if (found != m_tracks.end()) return *found;
  Track& track = m_tracks.emplace_back();
  track.pointer = pointer;
  track.position = position;
  return track;
}

void PointerRouter::Move(int pointer, Vec2 position) {
  Track& track = TrackOf(pointer, position);
  track.delta = position - std::exchange(track.position, position);
  if (!enabled || !track.down || track.delta == Vec2(0)) return;
  if (!track.wandered && glm::distance(position, track.pressPosition) >= kDragThreshold) BeginDrag(track);
  ForHandlers<DragHandler>(track.dragTarget, [&](DragHandler& handler) { handler.OnDrag(track); });
}

void PointerRouter::BeginDrag(Track& track) {
  track.wandered = true;
  track.dragTarget = Nearest<DragHandler>(track.pressHit, [&](DragHandler& each) { return each.TakesDrag(track); });
  if (!track.dragTarget) return;
  track.dragging = true;
  if (track.pressTarget != track.dragTarget) {
    ForHandlers<PressHandler>(std::exchange(track.pressTarget, nullptr),
                              [&](PressHandler& handler) { handler.OnPointerUp(track); });
  }
  ForHandlers<DragHandler>(track.dragTarget, [&](DragHandler& handler) { handler.OnBeginDrag(track); });
}

void PointerRouter::Press(int pointer, Vec2 position, double time) {
  if (!enabled) return;
  Track& track = TrackOf(pointer, position);
  End(track, false);
  // Timed as the player made them, not by the frames that took them in: across a slow frame the two presses of one
  // double click would seem far apart.
  const double pressedAt = time > 0 ? time : Time::RealNow(), since = pressedAt - m_lastPressTime;
  const bool isRepeat =
      since >= 0 && since < kDoubleClickTime && glm::distance(position, m_lastPressPosition) < kDragThreshold;
  track.clickCount = m_clickCount = isRepeat ? m_clickCount + 1 : 1;
  track.position = track.pressPosition = m_lastPressPosition = position;
  m_lastPressTime = pressedAt;
  track.pressTime = Time::RealNow();
  track.delta = Vec2(0);
  track.down = true;
  track.wandered = track.longPressed = track.clickUsed = false;
  Hover(track, Pointer::ObjectAt(position));
  if (isRepeat && MissesItsControl(track.hit, position, pressedAt)) {
    track.pressHit = nullptr;
    track.clickUsed = true;
    return;
  }
  track.pressHit = track.hit;

  Guarded("A listener for presses", [&] { pressed(track); });
  FocusByPress(track.hit);
  track.pressTarget = PressTarget(track.hit);
  ForHandlers<PressHandler>(track.pressTarget, [&](PressHandler& handler) { handler.OnPointerDown(track); });
  for (Ref<SceneObject> each = track.hit; each; each = each ? each->Parent() : nullptr) {
    ForHandlers<DragHandler>(each, [&](DragHandler& handler) { handler.OnDragPossible(track); });
  }
  m_clicked.reset();
  track.pressedControl.reset();
  if (!track.pressTarget) return;
  ControlPress& control = track.pressedControl.emplace();
  control.control = track.pressTarget;
  control.time = pressedAt;
  control.layer = LayerOf(track.pressTarget);
  control.beneath = Pointer::ObjectsAt(position);
  for (const Canvas* canvas : Canvas::InDrawOrder()) control.layers.push_back(&canvas->Root());
}

// The second press of a double click is aimed where the first one was. When the first one's click took its control
// from under the pointer, as a question goes when its button answers it, the second press goes nowhere rather than to
// what lay beneath the control, or to what the control's going shows on a layer under it. So too where the control
// went from there only since its click: after the answer to a request that the click sent, or at the end of the
// animation or the frame in which it closes. Something that has opened there since, on the control's layer or on one
// that has come since, takes the press as usual, as the next question does. Only presses within a double click's
// time of the first are held back: later ones, even at a double click's pace, are aimed at what the player now sees.
bool PointerRouter::MissesItsControl(Ref<SceneObject> hit, Vec2 position, double pressedAt) const {
  if (!m_clicked) return false;
  const ControlPress& last = *m_clicked;
  if (const double since = pressedAt - last.time; since < 0 || since >= kDoubleClickTime) return false;
  if (PressTarget(hit) == last.control) return false;
  // A control that is still there, though something now covers it, has not gone.
  const auto isTheControl = [&](Ref<SceneObject> each) { return PressTarget(each) == last.control; };
  if (!last.tookAway && last.control && std::ranges::any_of(Pointer::ObjectsAt(position), isTheControl)) return false;
  if (!hit || std::ranges::count(last.beneath, hit) > 0) return true;
  const Ref<const Canvas> layer = LayerOf(hit);
  return layer != last.layer && std::ranges::count(last.layers, layer) > 0;
}

void PointerRouter::Release(int pointer, Vec2 position) {
  Move(pointer, position);
  Track& track = TrackOf(pointer, position);
  Hover(track, enabled ? Pointer::ObjectAt(position) : nullptr);
  End(track, true);
  if (pointer == kMousePointer) return;
  Hover(track, nullptr);
  std::erase_if(m_tracks, [pointer](const Track& each) { return each.pointer == pointer; });
}

void PointerRouter::End(Track& track, bool mayClick) {
  if (!std::exchange(track.down, false)) return;
  const Ref<SceneObject> target = std::exchange(track.pressTarget, nullptr);
  ForHandlers<PressHandler>(target, [&](PressHandler& handler) { handler.OnPointerUp(track); });
  if (mayClick && !track.clickUsed && PressTarget(track.hit) == target) {
    ForHandlers<PressHandler>(target, [&](PressHandler& handler) { handler.OnPointerClick(track); });
    m_clicked = std::move(track.pressedControl);
    if (m_clicked) m_clicked->tookAway = PressTarget(Pointer::ObjectAt(track.position)) != target;
  }
  ForHandlers<DragHandler>(std::exchange(track.dragTarget, nullptr),
                           [&](DragHandler& handler) { handler.OnEndDrag(track); });
  track.dragging = false;
}

void PointerRouter::Turn(Vec2 wheel) {
  if (!enabled) return;
  PointerEvent event{.position = Input::PointerPosition(), .wheel = wheel};
  event.hit = Pointer::ObjectAt(event.position);
  Nearest<WheelHandler>(event.hit, [&](WheelHandler& handler) { return handler.OnWheel(event); });
}

void PointerRouter::Cancel() {
  for (Track& track : m_tracks) {
    End(track, false);
    Hover(track, nullptr);
  }
  m_tracks.clear();
}

void PointerRouter::Update() {
  if (!enabled) return Cancel();
  for (Track& track : m_tracks) {
    Hover(track, Pointer::ObjectAt(track.position));
    if (!track.down || track.wandered || track.longPressed) continue;
    if (Time::RealNow() - track.pressTime < kLongPressTime) continue;
    track.longPressed = true;
    track.clickUsed =
        AnyHandler<PressHandler>(track.pressTarget, [&](PressHandler& handler) { return handler.OnLongPress(track); });
  }
}

void PointerRouter::Hover(Track& track, Ref<SceneObject> hit) {
  if (hit == std::exchange(track.hit, hit)) return;
  std::vector<Ref<SceneObject>> chain;
  for (Ref<SceneObject> each = hit; each; each = each->Parent()) chain.push_back(each);
  const std::vector<Ref<SceneObject>> before = std::exchange(track.hovered, chain);
  for (const Ref<SceneObject> left : before) {
    if (std::ranges::count(chain, left) > 0) continue;
    ForHandlers<HoverHandler>(left, [&](HoverHandler& handler) { handler.OnPointerExit(track); });
  }
  for (const Ref<SceneObject> entered : chain) {
    if (std::ranges::count(before, entered) > 0) continue;
    ForHandlers<HoverHandler>(entered, [&](HoverHandler& handler) { handler.OnPointerEnter(track); });
  }
}

}  // namespace detail
}  // namespace quellin
