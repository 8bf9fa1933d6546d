/*
 * Turns pointer positions and arrow keys into a value, and the value into anchors that place a
 * fill and a handle along their tracks. Changes go through each control's `Set`, which clamps and
 * stores the value, moves the parts and raises `ValueChanged` last, so listeners find the control
 * up to date. A press either grabs the handle, storing how far off the pointer was, or moves the
 * value at once; drags subtract that stored offset.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(Scrollbar);

namespace {

constexpr float kKeySteps = 20;
constexpr float kShortestHandle = 48;

// Relies on the order of the enum: both horizontal directions stand before the vertical ones.
Axis AxisOf(SlideDirection direction) { return direction <= SlideDirection::RightToLeft ? kHorizontal : kVertical; }

bool IsReversed(SlideDirection direction) {
  return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

const RectTransform& TrackOf(const RectTransform& part) { return *part.Object()->Parent()->Rectangle(); }

// Anchors the part between two fractions of its track.
void Span(RectTransform& part, SlideDirection direction, float from, float to) {
  const Axis axis = AxisOf(direction);
  Vec2 min = part.AnchorMin(), max = part.AnchorMax();
  min[axis] = IsReversed(direction) ? 1 - to : from;
  max[axis] = IsReversed(direction) ? 1 - from : to;
  if (min != part.AnchorMin() || max != part.AnchorMax()) part.SetAnchors(min, max);
}

// Not clamped.
float FractionAt(const PointerEvent& event, const RectTransform& track, SlideDirection direction) {
  const Axis axis = AxisOf(direction);
  const Rect area = track.LocalRect();
  // 30 units into a track of 120 give 0.25, or 0.75 when reversed. The limit of 1 avoids dividing
  // by zero on an empty track.
  const float fraction = (event.LocalPosition(track) - area.min)[axis] / std::max(area.size[axis], 1.f);
  return IsReversed(direction) ? 1 - fraction : fraction;
}

bool IsOn(const PointerEvent& event, Ref<RectTransform> part) {
  return part && part->LocalRect().Contains(event.LocalPosition(*part));
}

}  // namespace

void Slider::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Optional("value", m_value);
  fields.Optional("min", m_min);
  fields.Optional("max", m_max);
  fields.Optional("wholeNumbers", m_wholeNumbers);
  fields.Optional("direction", m_direction);
  fields.Optional("fill", m_fill);
  fields.Optional("handle", m_handle);
  fields.Optional("onValueChanged", ValueChanged.actions);
}

void Slider::SetRange(float min, float max) {
  m_min = min;
  m_max = max;
  // Redraws even if the value stays: when 0..10 becomes 0..20, a 5 moves from 0.5 to 0.25 of the
  // track without an event.
  SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
  m_wholeNumbers = whole;
  SetValue(m_value);
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) value = m_min;
  // Rounding comes first, so a fractional limit can be the result: 2.5 in 0..2.5 rounds to 3 and
  // ends at 2.5. A maximum below the minimum counts as the minimum, since `std::clamp` needs
  // ordered bounds.
  value = std::clamp(m_wholeNumbers ? std::round(value) : value, m_min, std::max(m_min, m_max));
  const bool changed = value != std::exchange(m_value, value);
  ShowValue();
  if (changed && notify) ValueChanged(value);
}

void Slider::ShowValue() {
  const float fraction = NormalizedValue();
  if (m_fill) Span(*m_fill, m_direction, 0, fraction);
  if (m_handle) Span(*m_handle, m_direction, fraction, fraction);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  SetValueSilently(m_value);
}

void Slider::OnFieldsChanged() {
  Selectable::OnFieldsChanged();
  if (IsActiveAndEnabled()) ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsUsable()) return;
  // Taking hold of the handle off its middle does not move it.
  const bool grabbed = IsOn(event, m_handle);
  // At 0.5, a grab at 0.53 stores 0.03, which `Follow` takes off again. A press elsewhere clears
  // the offset before following.
  m_grabOffset = grabbed ? FractionAt(event, TrackOf(*m_handle), m_direction) - NormalizedValue() : 0;
  if (!grabbed) Follow(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsUsable()) Follow(event);
}

void Slider::Follow(const PointerEvent& event) {
  const Ref<RectTransform> part = m_handle ? m_handle : m_fill;
  SetNormalizedValue(FractionAt(event, part ? TrackOf(*part) : *Rectangle(), m_direction) - m_grabOffset);
}

bool Slider::OnKey(const Device::KeyChange& key) {
  const bool horizontal = AxisOf(m_direction) == kHorizontal;
  const int way = (key.key == (horizontal ? Key::Right : Key::Up)) - (key.key == (horizontal ? Key::Left : Key::Down));
  if (way == 0 || !Focus::IsByKeyboard() || !IsUsable()) return false;
  const float step = (m_max - m_min) / kKeySteps;
  // A range of 0..1 moves by 0.05. Whole numbers in 0..10 would move by 0.5, so their step is at
  // least 1. When reversed, the sign flips and the handle still goes the way of the arrow.
  SetValue(m_value +
           (IsReversed(m_direction) ? -way : way) * (m_wholeNumbers ? std::max(std::round(step), 1.f) : step));
  return true;
}

void Scrollbar::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Optional("value", m_value);
  fields.Optional("size", m_size);
  fields.Optional("direction", m_direction);
  fields.Required("handle", m_handle);
  fields.Optional("onValueChanged", ValueChanged.actions);
}

void Scrollbar::SetSize(float size) {
  m_size = Clamp01(size);
  ShowValue();
}

void Scrollbar::Set(float value, bool notify) {
  value = Clamp01(value);
  if (value == std::exchange(m_value, value)) return;
  ShowValue();
  if (notify) ValueChanged(value);
}

float Scrollbar::HandleShare() const {
  const float track = TrackOf(*m_handle).Size()[AxisOf(m_direction)];
  // A track of 480 gives at least 0.1. Below 96 the minimum stays at 0.5, so it alone never fills
  // a short track.
  return std::max(m_size, kShortestHandle / std::max(track, 2 * kShortestHandle));
}

void Scrollbar::ShowValue() {
  // The value spreads over what the handle leaves free: with a share of 0.2, value 0.5 spans 0.4
  // to 0.6.
  const float share = HandleShare(), from = m_value * (1 - share);
  Span(*m_handle, m_direction, from, from + share);
}

// The value that would put the middle of the handle under the pointer.
float Scrollbar::ValueAt(const PointerEvent& event) const {
  const float share = HandleShare();
  // Undoes `ShowValue`: with a share of 0.2, a pointer at 0.9 gives (0.9 - 0.1) / 0.8 = 1. A
  // handle that fills the track cannot move, and would divide by zero.
  return share >= 1 ? m_value : (FractionAt(event, TrackOf(*m_handle), m_direction) - share / 2) / (1 - share);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  const float offset = ValueAt(event) - m_value;
  // The free share turns an offset in values into a distance on the track. With share 0.2 and
  // value 0.5, a press at 0.58 is 0.08 from the middle, within half a handle, and grabs; one at
  // 0.7 jumps.
  const bool grabbed = std::abs(offset) * (1 - HandleShare()) <= HandleShare() / 2;
  m_grabOffset = grabbed ? offset : 0;
  if (!grabbed) OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  if (IsUsable()) SetValue(ValueAt(event) - m_grabOffset);
}

}  // namespace quellin
