#pragma once

#include "engine/input/focus.h"
#include "engine/input/pointer.h"
#include "engine/widgets/layout.h"

namespace quellin {

class Scrollbar;

// Moves its content within the content's parent, the viewport, by drag, wheel and scrollbars. Setting the content's
// position directly works too.
class ScrollView : public Component, public DragHandler, public WheelHandler, public FocusRevealer {
 public:
  void Describe(Fields& fields) override;

  Ref<RectTransform> Content() const { return m_content; }
  void SetContent(Ref<RectTransform> content) { m_content = content; }
  Ref<RectTransform> Viewport() const;
  Ref<Scrollbar> GetScrollbar(Axis axis) const { return axis == kHorizontal ? m_horizontalBar : m_verticalBar; }
  bool Scrolls(Axis axis) const { return axis == kHorizontal ? m_horizontal : m_vertical; }
  void SetScrolls(Axis axis, bool scrolls) { (axis == kHorizontal ? m_horizontal : m_vertical) = scrolls; }

  // How far the view is from the content's left and top edge, and how far it can be.
  Vec2 Offset() const;
  Vec2 MaxOffset() const;
  // Not clamped, and leaves the movement going.
  void SetOffset(Axis axis, float offset);

  // 0 is the left and the bottom, 1 the right and the top. The setters lay out the content first.
  Vec2 NormalizedPosition() const;
  void SetVerticalPosition(float fraction) { SetNormalizedPosition(kVertical, fraction); }
  // Without raising `ValueChanged` for this move.
  void SetVerticalPositionSilently(float fraction) { SetNormalizedPosition(kVertical, fraction, false); }

  // Of the content, in units a second with y up.
  Vec2 Velocity() const { return m_velocity; }
  void StopMovement();
  bool IsDragging() const { return m_dragging; }

  void Reveal(const RectTransform& descendant) override;
  // By a turn of the wheel.
  bool RevealBeyond(Vec2 direction) override;

  // With the normalised position, in the late update of a frame in which that changed.
  Event<Vec2> ValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnDragPossible(const PointerEvent&) override { StopMovement(); }
  bool TakesDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnWheel(const PointerEvent& event) override;

 private:
  void SetNormalizedPosition(Axis axis, float fraction, bool notify = true);
  void Coast(Axis axis, float delta);
  void ShowBars();

  Ref<RectTransform> m_content;
  Ref<Scrollbar> m_horizontalBar, m_verticalBar;
  bool m_horizontal = false, m_vertical = true, m_elastic = true, m_inertia = true;
  float m_wheelStep = 120;

  Vec2 m_velocity{0}, m_dragged{0}, m_wheelLeft{0};
  std::optional<Vec4> m_reported;
  bool m_dragging = false, m_showingBars = false;
};

}  // namespace quellin
