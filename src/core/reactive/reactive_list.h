#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/debug.h"
#include "engine/base/event.h"

namespace quellin {

// A list that tells its listeners what is added, removed and replaced. An index out of range is logged and ignored.
template <class T>
class ReactiveList {
 public:
  using Listener = Callback<void(const T&)>;
  using ValueListener = Callback<void(int, const T&)>;
  using SharedList = std::shared_ptr<std::vector<T>>;

  ReactiveList() = default;
  // Changes made directly to a shared list tell nobody.
  explicit ReactiveList(SharedList list) : m_values(std::move(list)) {}
  void ChangeList(SharedList list) { m_values = std::move(list); }

  const std::vector<T>& Values() const { return *m_values; }
  int Count() const { return static_cast<int>(m_values->size()); }
  bool Contains(const T& value) const { return std::ranges::find(*m_values, value) != m_values->end(); }

  T operator[](int index) const { return IsIndexError(index) ? T() : (*m_values)[index]; }
  void Set(int index, T value) {
    if (IsIndexError(index)) return;
    (*m_values)[index] = value;
    _changedValueAction(index, value);
  }

  void Add(T value) {
    m_values->push_back(value);
    _addElementAction(value);
    _changeCountAction(value);
  }

  // Removes the first equal element. The listeners are told even when there is none.
  bool Remove(T value) {
    const auto found = std::ranges::find(*m_values, value);
    const bool present = found != m_values->end();
    if (present) m_values->erase(found);
    _removeElementAction(value);
    _changeCountAction(value);
    return present;
  }

  // Unlike `Remove`, tells the count listeners first.
  void RemoveAt(int index) {
    if (IsIndexError(index)) return;
    const T value = std::move((*m_values)[index]);
    m_values->erase(m_values->begin() + index);
    _changeCountAction(value);
    _removeElementAction(value);
  }

  // The listeners hear of each element, from the last.
  void RemoveAll() {
    for (int index = Count() - 1; index >= 0; --index) RemoveAt(index);
  }

  // Drops the listeners and the elements; nobody is told.
  void Clear() {
    _addElementAction.Clear();
    _removeElementAction.Clear();
    _changeCountAction.Clear();
    _changedValueAction.Clear();
    m_values->clear();
  }

  // These four all subscribe: to additions, to removals, to either, and to replacements.
  void AddReact(const Listener& listener) { _addElementAction.Add(listener); }
  void RemoveReact(const Listener& listener) { _removeElementAction.Add(listener); }
  void CountChangeReact(const Listener& listener) { _changeCountAction.Add(listener); }
  void ValueChangeReact(const ValueListener& listener) { _changedValueAction.Add(listener); }

  void DeleteAddReact(const Listener& listener) { _addElementAction.Remove(listener); }
  void DeleteRemoveReact(const Listener& listener) { _removeElementAction.Remove(listener); }
  void DeleteCountChangeReact(const Listener& listener) { _changeCountAction.Remove(listener); }
  void DeleteValueChangeReact(const ValueListener& listener) { _changedValueAction.Remove(listener); }

  void ForceNotifyChangeValue(int index, const T& data) const { _changedValueAction(index, data); }

 private:
  bool IsIndexError(int index) const {
    if (index >= 0 && index < Count()) return false;
    Debug::Log("<COLOR=FF0000>RectiveList</COLOR> Out of Index. List Count = {} || Index = {}", Count(), index);
    return true;
  }

  SharedList m_values = std::make_shared<std::vector<T>>();
  Event<const T&> _addElementAction;
  Event<const T&> _removeElementAction;
  Event<const T&> _changeCountAction;
  Event<int, const T&> _changedValueAction;
};

}  // namespace quellin
