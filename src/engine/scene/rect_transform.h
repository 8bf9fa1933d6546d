#pragma once

#include <array>

#include "engine/scene/component.h"

namespace quellin {

// Gives its object a rectangle, placed by anchors within the parent's, with y up. It sets the object's local x and y,
// and follows when those are set. Every change takes effect inside the call.
class RectTransform final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Fractions of the parent's rectangle. Apart, they stretch the rectangle with it.
  Vec2 AnchorMin() const { return m_anchorMin; }
  Vec2 AnchorMax() const { return m_anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);

  // The fraction of the rectangle at which the object's origin lies.
  Vec2 Pivot() const { return m_pivot; }
  void SetPivot(Vec2 pivot);

  // From the anchors to the pivot.
  Vec2 AnchoredPosition() const { return m_position; }
  void SetAnchoredPosition(Vec2 position);

  // How much larger the rectangle is than the area between its anchors.
  Vec2 SizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);

  // From the lower left anchor to that corner, and from the upper right anchor to that one.
  Vec2 OffsetMin() const { return m_position - m_sizeDelta * m_pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + m_sizeDelta; }
  void SetOffsets(Vec2 min, Vec2 max);
  // Fills the parent.
  void Stretch();

  // The real size, whatever the anchors.
  Vec2 Size() const { return m_rect.size; }
  void SetSize(Vec2 size) { SetSizeDelta(m_sizeDelta + size - m_rect.size); }
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }

  // In the object's own space.
  const Rect& LocalRect() const { return m_rect; }
  // Lower left, upper left, upper right, lower right.
  std::array<Vec3, 4> WorldCorners() const;

 private:
  friend class SceneObject;

  void OnFieldsChanged() override { Resolve(); }

  Rect ParentRect() const;
  Vec2 AnchorPoint(const Rect& parent) const;
  void Resolve();
  void FollowLocalPosition(Vec2 position) { m_position = position - AnchorPoint(ParentRect()); }

  Vec2 m_anchorMin{0.5f};
  Vec2 m_anchorMax{0.5f};
  Vec2 m_pivot{0.5f};
  Vec2 m_position{0};
  Vec2 m_sizeDelta{100};
  Rect m_rect;
};

}  // namespace quellin
