#pragma once

#include <iterator>
#include <vector>

#include "engine/widgets/layout.h"

namespace quellin {

class ScrollView;
class VirtualListBase;

class ListCellBase : public Component {
 public:
  // Of the item shown; -1 while the cell is spare.
  int Index() const { return m_index; }

 protected:
  // Once, when the cell has its context and before its first content.
  virtual void Initialize() {}
  // `area` is in the viewport's space. A list that sizes its rows to their cells sets no size along its direction.
  virtual void Place(Rect area);

  Ref<VirtualListBase> m_list;

 private:
  friend class VirtualListBase;

  int m_index = -1;
  bool m_outdated = false;
  Ref<SceneObject> m_template;
};

// A list or grid that has cells only for the rows in view, and reuses them. It works the scroll view at or below its
// object, in the direction that scrolls. Derive from `VirtualList`.
class VirtualListBase : public Component {
 public:
  // `cell` is the template. `cellSize` is a row's size, by default the template's. With `autoSize` that is only a
  // guess, and each row is as large as its cell makes itself. `empty` is shown while there are no items.
  void Describe(Fields& fields) override;

  int Count() const { return m_count; }
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  int Columns() const { return m_columns; }
  void SetColumns(int columns);
  void SetCellTemplate(Ref<SceneObject> cell);
  void SetAutoSize(bool autoSize);
  Ref<ScrollView> Scroll() const;
  // The size of all rows together.
  float Extent() const;

  // In rows: 2.5 when half of the third row has left the view.
  float Position() const;
  void SetPosition(float rows);
  // An alignment of 0 puts the item at the start of the view, 1 at its end.
  void JumpTo(int index, float alignment = 0);
  void JumpToEnd() { JumpTo(m_count - 1, 1); }
  bool IsAtEnd() const;

  // In the order of their items.
  const std::vector<Ref<ListCellBase>>& VisibleCells() const { return m_cells; }
  // Empty unless the item is in view.
  Ref<ListCellBase> CellOf(int index) const;
  // Gives the cells in view their content again.
  void Refresh();
  // Destroys the cells; new ones are made as needed.
  void DiscardCells();

  Event<float> Scrolled;

 protected:
  // Called with the position whenever that changes.
  virtual void UpdateScrollerValue(float /*rows*/) {}
  virtual Ref<SceneObject> TemplateFor(int /*index*/) const { return m_cell; }
  // How many columns the item takes.
  virtual int SpanOf(int /*index*/) const { return 1; }
  virtual float CellSize() const;
  virtual void Bind(ListCellBase& cell, int index) = 0;

  // The view stays as far from the start as it was, if it can.
  void Reset(int count);
  // The view stays on the items that it shows.
  void Inserted(int index, int count);

  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  friend class ListCellBase;

  struct Row {
    int firstItem;
    double start;
    float size;
  };

  struct Jump {
    int index;
    float alignment;
  };

  Axis Direction() const;
  float ViewSize() const;
  int RowAt(double offset) const;
  int RowOf(int index) const;
  int EndOfRow(int row) const;
  void BuildRows();
  void ScrollTo(double offset);
  void Update();
  void FollowJump();
  void ShowRows();
  void KeepCellsInOrder();
  void Fill(ListCellBase& cell, Vec2 size);
  bool MeasureRows();
  Ref<ListCellBase> TakeCell(int index);
  void Release(Ref<ListCellBase> cell);

  Ref<SceneObject> m_cell, m_empty;
  float m_cellSize = 0, m_spacing = 0;
  Vec4 m_padding{0};
  int m_columns = 1;
  bool m_autoSize = false;

  mutable Ref<ScrollView> m_scroll;
  int m_count = 0;
  std::vector<Row> m_rows;
  // With `autoSize`: each item's size, or 0 until it has been seen.
  std::vector<float> m_measured;
  std::vector<Ref<ListCellBase>> m_cells, m_spare;
  // Held to the next late update, by when the list is shown and laid out.
  std::optional<Jump> m_jump;
  // The offset and the size of the view for which the cells are placed.
  std::optional<Vec3> m_shownFor;
  float m_reportedPosition = 0;
  bool m_updating = false;
};

struct NoListContext {};

template <class Item, class Context>
class VirtualList;

template <class Item, class Context = NoListContext>
class ListCell : public ListCellBase {
 public:
  virtual void UpdateContent(const Item& item) = 0;

 protected:
  Context& GetContext() const { return dynamic_cast<VirtualList<Item, Context>&>(*m_list).GetContext(); }
};

// Its cell template has a `ListCell<Item, Context>` at its root. All cells share the one context.
template <class Item, class Context = NoListContext>
class VirtualList : public VirtualListBase {
 public:
  const std::vector<Item>& Items() const { return m_items; }
  Context& GetContext() { return m_context; }

  void UpdateContents(std::vector<Item> items) {
    m_items = std::move(items);
    Reset(static_cast<int>(m_items.size()));
  }

  void Insert(int index, std::vector<Item> items) {
    index = glm::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, std::move_iterator(items.begin()), std::move_iterator(items.end()));
    Inserted(index, static_cast<int>(items.size()));
  }

  void Append(Item item) {
    m_items.push_back(std::move(item));
    Inserted(Count(), 1);
  }

 protected:
  void Bind(ListCellBase& cell, int index) override {
    // A copy, because the cell may change the list.
    dynamic_cast<ListCell<Item, Context>&>(cell).UpdateContent(Item(m_items.at(index)));
  }

 private:
  std::vector<Item> m_items;
  Context m_context;
};

}  // namespace quellin
