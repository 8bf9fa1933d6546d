/*
 * Turns drags, wheel turns and scrollbar values into movement of the content, whose transform
 * holds the only record of the position. A drag moves it at once, while velocity and remaining
 * wheel distance are spent in the late update by `Coast`. That update then compares offset and
 * range with the pair last reported and, if they differ, refreshes the bars and raises
 * `ValueChanged`, so moves made from outside are noticed too. Velocity has y up but offsets grow
 * downwards, so `kOffsetSign` must be applied wherever one becomes the other.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/slider.h"

namespace quellin {

REGISTER_COMPONENT(ScrollView);

namespace {

// Rates are of exponential decay, per second.
constexpr float kFriction = 2.5f, kSpring = 14, kWheelEase = 22, kVelocityMemory = 18;
// In units a second; slower movement stops instead of creeping on.
constexpr float kSlowest = 8;
// Beyond an end, the content follows the pointer by this share.
constexpr float kResistance = 0.35f;
constexpr float kRevealMargin = 16;
// An offset grows as the content moves left or up.
constexpr Vec2 kOffsetSign{-1, 1};

// The share left after `delta` seconds. Two half steps leave as much as one whole step, so decay
// does not depend on the frame rate. At a rate of 2.5, 0.1 s leaves about 0.78.
float Remains(float rate, float delta) { return std::exp(-rate * delta); }

// Whether the bar's value is 1 at the content's left or top edge.
bool CountsDown(const Scrollbar& bar) {
  return bar.Direction() == SlideDirection::BottomToTop || bar.Direction() == SlideDirection::RightToLeft;
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
  fields.Required("content", m_content);
  fields.Optional("horizontal", m_horizontal);
  fields.Optional("vertical", m_vertical);
  fields.Optional("horizontalBar", m_horizontalBar);
  fields.Optional("verticalBar", m_verticalBar);
  fields.Optional("elastic", m_elastic);
  fields.Optional("inertia", m_inertia);
  fields.Optional("wheelStep", m_wheelStep);
}

Ref<RectTransform> ScrollView::Viewport() const { return m_content->Object()->Parent()->Rectangle(); }

// Compares the top left corners in the viewport's space, where the content's own rectangle must
// first be scaled. With the view's left edge at 0 and the content's at -30, the offset is 30.
Vec2 ScrollView::Offset() const {
  const SceneObject& object = *m_content->Object();
  const Rect view = Viewport()->LocalRect(), content = m_content->LocalRect();
  const Vec2 topLeft = Vec2(object.LocalPosition()) + Vec2(content.min.x, content.Max().y) * Vec2(object.LocalScale());
  return (topLeft - Vec2(view.min.x, view.Max().y)) * kOffsetSign;
}

Vec2 ScrollView::MaxOffset() const {
  // Content 1000 tall in a view of 400 can travel 600; content smaller than the view gives 0,
  // never a negative range.
  return glm::max(m_content->Size() * Vec2(m_content->Object()->LocalScale()) - Viewport()->Size(), 0.f);
}

void ScrollView::SetOffset(Axis axis, float offset) {
  Vec2 position = m_content->AnchoredPosition();
  // Moving by the difference leaves anchors and pivot out of the sum: from offset 30 to 50, x
  // changes by -20.
  position[axis] += (offset - Offset()[axis]) * kOffsetSign[axis];
  if (position != m_content->AnchoredPosition()) m_content->SetAnchoredPosition(position);
}

Vec2 ScrollView::NormalizedPosition() const {
  const Vec2 max = MaxOffset(), offset = Offset();
  // An axis with no room reports its start, which is 0 across but 1 upwards. An offset of 150 out
  // of 600 down reads as 0.75.
  return {max.x > 0 ? offset.x / max.x : 0, max.y > 0 ? 1 - offset.y / max.y : 1};
}

void ScrollView::SetNormalizedPosition(Axis axis, float fraction, bool notify) {
  Layout::RebuildNow(m_content->Object());
  StopMovement();
  SetOffset(axis, MaxOffset()[axis] * Clamp01(axis == kHorizontal ? fraction : 1 - fraction));
  if (notify) return;
  // Recording the new state as reported keeps the next late update quiet. That update would also
  // have refreshed the bars, so it is done here.
  m_reported = Vec4(Offset(), MaxOffset());
  ShowBars();
}

void ScrollView::StopMovement() { m_velocity = m_wheelLeft = Vec2(0); }

void ScrollView::Reveal(const RectTransform& descendant) {
  if (!descendant.Object()->IsWithin(Viewport()->Object())) return;
  const SceneObject& viewport = *Viewport()->Object();
  const Rect view = Viewport()->LocalRect();
  const std::array<Vec3, 4> corners = descendant.WorldCorners();
  const Vec2 min = viewport.ToLocal(corners[0]), max = viewport.ToLocal(corners[2]);
  // How far it reaches beyond the view's left and top edge, and beyond the other two.
  const Vec2 before = Vec2(view.min.x - min.x, max.y - view.Max().y) + kRevealMargin;
  const Vec2 after = Vec2(max.x - view.Max().x, view.min.y - min.y) + kRevealMargin;
  StopMovement();
  for (const Axis axis : {kHorizontal, kVertical}) {
    // The left or top edge wins when both cannot fit. If an object starts 40 below the view's top,
    // `before` is -24; with `after` at 50 the shift is held to 24, leaving the margin above it.
    const float shift = before[axis] > 0 ? -before[axis] : std::clamp(after[axis], 0.f, -before[axis]);
    if (Scrolls(axis)) SetOffset(axis, std::clamp(Offset()[axis] + shift, 0.f, MaxOffset()[axis]));
  }
}

bool ScrollView::RevealBeyond(Vec2 direction) {
  bool moves = false;
  for (const Axis axis : {kHorizontal, kVertical}) {
    // Offsets grow to the right and downwards.
    const float way = axis == kHorizontal ? direction.x : -direction.y;
    if (way == 0 || !Scrolls(axis)) continue;
    // Counting the distance still to be eased lets quick calls add up. At offset 550 of 600 with a
    // step of 120, the first call adds 50 and returns true; the next finds 600 already wanted and
    // returns false.
    const float now = Offset()[axis] + m_wheelLeft[axis];
    const float wanted = std::clamp(now + (way > 0 ? m_wheelStep : -m_wheelStep), 0.f, MaxOffset()[axis]);
    m_wheelLeft[axis] += wanted - now;
    moves |= wanted != now;
  }
  if (moves) m_velocity = Vec2(0);
  return moves;
}

void ScrollView::OnEnable() {
  // With nothing reported, the next late update lays out the content and raises `ValueChanged`
  // even if nothing has moved.
  m_reported.reset();
  for (const Axis axis : {kHorizontal, kVertical}) {
    const Ref<Scrollbar> bar = GetScrollbar(axis);
    if (!bar) continue;
    bar->ValueChanged.Add(this, [this, axis, bar](float value) {
      // Values written by `ShowBars` must not come back as input, or they would stop the very
      // movement they show.
      if (m_showingBars) return;
      StopMovement();
      SetOffset(axis, MaxOffset()[axis] * (CountsDown(*bar) ? 1 - value : value));
    });
  }
}

void ScrollView::OnDisable() {
  StopMovement();
  m_dragging = false;
  for (const Ref<Scrollbar> bar : {m_horizontalBar, m_verticalBar}) {
    if (bar) bar->ValueChanged.RemoveAll(this);
  }
}

void ScrollView::OnLateUpdate() {
  // What was filled in this frame has no size yet, and would seem to have nowhere to scroll.
  if (!m_reported) Layout::RebuildNow(m_content->Object());
  const float delta = Time::RealDelta();
  if (m_dragging && delta > 0) {
    // Blends this frame's speed into the old one, which at 60 frames a second keeps a weight of
    // about 0.74. A pointer held still feeds in zeros, so the content is not flung when it is let
    // go after a pause.
    m_velocity = glm::mix(std::exchange(m_dragged, Vec2(0)) / delta, m_velocity, Remains(kVelocityMemory, delta));
  }
  for (const Axis axis : {kHorizontal, kVertical}) {
    if (!m_dragging && Scrolls(axis)) Coast(axis, delta);
  }
  const Vec4 state(Offset(), MaxOffset());
  // The state is stored before listeners run, so a move made by one of them is reported in the
  // next late update.
  if (state == std::exchange(m_reported, state)) return;
  ShowBars();
  ValueChanged(NormalizedPosition());
}

void ScrollView::Coast(Axis axis, float delta) {
  const float max = MaxOffset()[axis];
  float offset = Offset()[axis];
  float &velocity = m_velocity[axis], &wheel = m_wheelLeft[axis];
  if (wheel != 0) {
    // Eases out the wheel's distance: of 120 units, a frame of 1/60 s covers about 37 and leaves
    // 83. The last bit below 1 is covered at once, and the clamp keeps the wheel from stretching
    // past an end.
    const float left = std::abs(wheel) < 1 ? 0 : wheel * Remains(kWheelEase, delta);
    offset = std::clamp(offset + std::exchange(wheel, left) - left, 0.f, max);
  }
  offset += velocity * kOffsetSign[axis] * delta;

  const float inside = std::clamp(offset, 0.f, max), beyond = offset - inside;
  // Past an end, speed dies at a rate of 28 instead of 2.5, so that the spring soon takes over.
  velocity *= Remains(beyond == 0 ? kFriction : 2 * kSpring, delta);
  if (std::abs(velocity) < kSlowest || (beyond != 0 && !m_elastic)) velocity = 0;
  const bool springs = m_elastic && std::abs(beyond) > 0.5f;
  // Without a spring, or within half a unit of the end, the content lands exactly on it. This also
  // brings it back after the content has shrunk.
  SetOffset(axis, springs ? inside + beyond * Remains(kSpring, delta) : inside);
}

void ScrollView::ShowBars() {
  m_showingBars = true;
  for (const Axis axis : {kHorizontal, kVertical}) {
    const Ref<Scrollbar> bar = GetScrollbar(axis);
    if (!bar) continue;
    const float max = MaxOffset()[axis], view = Viewport()->Size()[axis];
    const bool needed = max > 0.5f;
    bar->SetActive(needed);
    // A view of 400 with 600 to travel gives a handle of 0.4.
    bar->SetSize(needed ? view / (view + max) : 1);
    // With all of the content in view, its end has been reached.
    const float travelled = needed ? Offset()[axis] / max : 1;
    Guarded("A scrollbar's listener", [&] { bar->SetValue(CountsDown(*bar) ? 1 - travelled : travelled); });
  }
  // Left set, this would make the bars' listeners ignore the user from then on.
  m_showingBars = false;
}

// Judges the drag by its longer direction since the press, a tie counting as vertical. A drag
// across the scrolling axis is refused only if another scroll view lies above; the outermost one
// takes it if it scrolls at all.
bool ScrollView::TakesDrag(const PointerEvent& event) const {
  const Vec2 way = glm::abs(event.position - event.pressPosition);
  if (Scrolls(way.x > way.y ? kHorizontal : kVertical)) return true;
  const Ref<SceneObject> parent = Object()->Parent();
  return (m_horizontal || m_vertical) && !(parent && parent->GetComponentInParent<ScrollView>());
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  StopMovement();
  m_dragging = true;
  m_dragged = Vec2(0);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  // `OnDisable` ends a drag, and what still arrives of it is ignored.
  if (!m_dragging) return;
  const Vec2 moved = event.LocalDelta(*Viewport());
  for (const Axis axis : {kHorizontal, kVertical}) {
    if (!Scrolls(axis)) continue;
    const float max = MaxOffset()[axis], give = m_elastic ? kResistance : 0;
    const auto stretched = [max](float offset, float factor) {
      const float inside = std::clamp(offset, 0.f, max);
      return inside + (offset - inside) * factor;
    };
    // Undoes the resistance, adds the movement and applies it again, so the stretch follows the
    // pointer's whole travel. With an end at 600, offset 635 stands for 700; 20 more make 720,
    // shown as 642. Without elasticity the factor 0 holds it at the end.
    SetOffset(axis, stretched(stretched(Offset()[axis], 1 / kResistance) + moved[axis] * kOffsetSign[axis], give));
    m_dragged[axis] += moved[axis];
  }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  m_dragging = false;
  // With inertia, the velocity gathered during the drag stays for `Coast` to spend.
  if (!m_inertia) StopMovement();
}

bool ScrollView::OnWheel(const PointerEvent& event) {
  // Axes that do not scroll count as having no room. At an end the turn is still taken, since only
  // the range matters, not the offset.
  const Vec2 room = MaxOffset() * Vec2(m_horizontal, m_vertical);
  if (room == Vec2(0) || m_wheelStep == 0) return false;
  m_velocity = Vec2(0);
  // The ordinary wheel also moves a view that scrolls only sideways.
  m_wheelLeft +=
      m_wheelStep * (room.y > 0 ? Vec2(event.wheel.x, -event.wheel.y) : Vec2(event.wheel.x - event.wheel.y, 0));
  return true;
}

}  // namespace quellin
