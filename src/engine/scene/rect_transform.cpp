/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle in the object's own
 * space and into the object's local x and y. Each setter stores its values and ends in Resolve,
 * which moves the object and, if the rectangle changed, resolves the children and then raises
 * OnRectChanged. SceneObject also calls Resolve when it adds the component or changes the parent.
 */
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(RectTransform);

void RectTransform::Describe(Fields& fields) {
  fields.Optional("anchorMin", m_anchorMin);
  fields.Optional("anchorMax", m_anchorMax);
  fields.Optional("pivot", m_pivot);
  fields.Optional("position", m_position);
  fields.Optional("sizeDelta", m_sizeDelta);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  m_anchorMin = min;
  m_anchorMax = max;
  Resolve();
}

void RectTransform::SetPivot(Vec2 pivot) {
  m_pivot = pivot;
  Resolve();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  m_position = position;
  Resolve();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  m_sizeDelta = sizeDelta;
  Resolve();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  m_sizeDelta = max - min;
  // With a pivot of 0.5, offsets 10 and 30 give a size delta of 20 and a position of 20.
  m_position = min + m_sizeDelta * m_pivot;
  Resolve();
}

void RectTransform::Stretch() {
  m_position = m_sizeDelta = Vec2(0);
  SetAnchors(Vec2(0), Vec2(1));
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const SceneObject& object = *Object();
  const Vec2 min = m_rect.min, max = m_rect.Max();
  return {object.ToWorld({min, 0}), object.ToWorld({min.x, max.y, 0}), object.ToWorld({max, 0}),
          object.ToWorld({max.x, min.y, 0})};
}

Rect RectTransform::ParentRect() const {
  const SceneObject* parent = Object()->m_parent;
  return parent && parent->m_rectangle ? parent->m_rectangle->m_rect : Rect{};
}

Vec2 RectTransform::AnchorPoint(const Rect& parent) const {
  return parent.min + parent.size * glm::mix(m_anchorMin, m_anchorMax, m_pivot);
}

void RectTransform::Resolve() {
  SceneObject& object = *Object();
  const Rect parent = ParentRect();
  if (const Vec3 position(AnchorPoint(parent) + m_position, object.m_position.z); position != object.m_position) {
    object.m_position = position;
    object.Moved();
  }
  // Anchors 0.25 and 0.75 in a parent 200 wide, with a delta of 10, give 110; a pivot of 0.5 then
  // puts the left edge at -55.
  const Vec2 size = parent.size * (m_anchorMax - m_anchorMin) + m_sizeDelta;
  const Rect rect{-size * m_pivot, size};
  // A child reads only this rectangle of its parent, so an unchanged one ends the descent.
  if (rect == m_rect) return;
  m_rect = rect;
  // By index: a child's hook may add children.
  for (size_t i = 0; i < object.m_children.size(); ++i) {
    if (const Ref<RectTransform> child = object.m_children[i]->m_rectangle) child->Resolve();
  }
  object.NotifyRectChanged();
}

}  // namespace quellin
