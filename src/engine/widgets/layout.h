#pragma once

#include <vector>

#include "engine/scene/component.h"

// In a row or column, a child keeps its own size along an axis unless its anchors stretch that way. If they do, it
// fills the group across; and along the group it takes the size of its content, or with nothing to measure a share of
// the room that is left. Layout runs once a frame before drawing, and only where something changed.
namespace quellin {

NAMED_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// An index into a vector.
enum Axis : int { kHorizontal, kVertical };

namespace Layout {

// Lays out the object, all below it and the groups it is in, inside the call.
void RebuildNow(Ref<SceneObject> object);
void MarkDirty(Ref<SceneObject> object);
// Does what is pending.
void Flush();

// What the object's content asks for; the height is for the present width.
float PreferredSize(const SceneObject& object, Axis axis);

// How many trees have been laid out so far.
int64_t RebuildCount();

}  // namespace Layout

// What groups and fitters share.
class LayoutController : public Component {
 public:
  // Sets sizes and places along one axis. All widths are settled before any height.
  virtual void Apply(Axis axis) = 0;
  // Whether something that raises no notice has changed since `Apply`.
  virtual bool IsStale() const { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override { MarkDirty(); }
  void OnParentChanged() override { MarkDirty(); }
  void OnFieldsChanged() override { MarkDirty(); }
  void MarkDirty();
};

// Places its active children.
class LayoutGroup : public LayoutController {
 public:
  void Describe(Fields& fields) override;

  // Left, top, right, bottom.
  Vec4 Padding() const { return m_padding; }
  void SetPadding(Vec4 padding);
  Alignment ChildAlignment() const { return m_align; }
  void SetChildAlignment(Alignment align);

  virtual float PreferredSize(Axis axis) const = 0;
  void Apply(Axis axis) final;
  bool IsStale() const final;

 protected:
  explicit LayoutGroup(Alignment align) : m_align(align) {}

  virtual void Arrange(Axis axis) = 0;
  void OnChildrenChanged() override { MarkDirty(); }

  std::vector<RectTransform*> Items() const;
  float PaddingAlong(Axis axis) const { return m_padding[axis] + m_padding[axis + 2]; }
  float InnerSize(Axis axis) const;
  // Where something of that size starts by the alignment, from the left or top edge.
  float AlignedStart(Axis axis, float size) const;
  void Place(RectTransform& item, Axis axis, float start, float size) const;

 private:
  Vec4 m_padding{0};
  Alignment m_align;
  bool m_reversed = false;
  std::vector<Vec2> m_childSizes;
};

class LinearLayout : public LayoutGroup {
 public:
  void Describe(Fields& fields) override;

  float Spacing() const { return m_spacing; }
  void SetSpacing(float spacing);
  // A row that wraps starts a new line below wherever its next child would pass its width, the lines `spacing` apart;
  // each child keeps the width it asks for. A column does not wrap.
  void SetWrapping(bool wraps);
  float PreferredSize(Axis axis) const override;

 protected:
  LinearLayout(Axis direction, Alignment align) : LayoutGroup(align), m_direction(direction) {}

 private:
  void Arrange(Axis axis) override;
  bool Wraps() const { return m_wrap && m_direction == kHorizontal; }
  // Where each line of a wrapping row begins, given its children's widths.
  std::vector<size_t> LineStarts(const std::vector<float>& widths) const;
  // How tall each of those lines is.
  std::vector<float> LineHeights(const std::vector<RectTransform*>& items, const std::vector<size_t>& starts) const;
  void ArrangeLines(Axis axis, const std::vector<RectTransform*>& items);

  Axis m_direction;
  float m_spacing = 0;
  bool m_wrap = false;
};

class RowLayout : public LinearLayout {
 public:
  RowLayout() : LinearLayout(kHorizontal, Alignment::Left) {}
};

class ColumnLayout : public LinearLayout {
 public:
  ColumnLayout() : LinearLayout(kVertical, Alignment::Top) {}
};

// Equal cells, row by row. With `rows` set instead of `columns`, column by column; with neither, as many as fit.
class GridLayout : public LayoutGroup {
 public:
  GridLayout() : LayoutGroup(Alignment::TopLeft) {}
  void Describe(Fields& fields) override;

  // A width of 0 shares the group's width among `columns`.
  Vec2 CellSize() const;
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return m_spacing; }
  void SetSpacing(Vec2 spacing);
  void SetColumns(int columns);
  float PreferredSize(Axis axis) const override;

 private:
  void Arrange(Axis axis) override;
  Vec2i Shape(int count) const;
  float Extent(Axis axis, int count) const;

  Vec2 m_cellSize{100}, m_spacing{0};
  int m_columns = 0, m_rows = 0;
};

// Tells the group above how to treat its object. Negative sizes say nothing.
class LayoutItem : public Component {
 public:
  void Describe(Fields& fields) override;

  // An ignored object is placed by its anchors, as a background or a badge is.
  bool IsIgnored() const { return m_ignore; }
  void SetIgnored(bool ignore);
  Vec2 PreferredSize() const { return {m_width, m_height}; }
  Vec2 MinSize() const { return {m_minWidth, m_minHeight}; }
  void SetMinSize(Vec2 size);
  Vec2 MaxSize() const { return {m_maxWidth, m_maxHeight}; }
  void SetMaxSize(Vec2 size);
  // Its share of the room that is left along a row or column.
  float Flex() const { return m_flex; }
  void SetFlex(float flex);

 protected:
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }
  void OnFieldsChanged() override { MarkDirty(); }

 private:
  void MarkDirty();

  bool m_ignore = false;
  float m_width = -1, m_height = -1, m_minWidth = -1, m_minHeight = -1, m_maxWidth = -1, m_maxHeight = -1;
  float m_flex = 0;
};

// Gives its rectangle the size that its text, image or group asks for.
class SizeFitter : public LayoutController {
 public:
  void Describe(Fields& fields) override;

  bool Fits(Axis axis) const { return axis == kHorizontal ? m_width : m_height; }
  void SetFits(Axis axis, bool fits);
  virtual float FittedSize(Axis axis) const;
  void Apply(Axis axis) override;

 private:
  bool m_width = false, m_height = false;
};

// Keeps its rectangle inside the part of the screen that no notch hides. Its parent fills the screen.
class SafeAreaFitter final : public Component {
 private:
  void OnEnable() override { OnUpdate(); }
  void OnUpdate() override;
};

}  // namespace quellin
