#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quellin {

// Operations on any range. Results are containers of their own, so they outlive their source.
namespace SequenceUtil {

template <class Items>
using ItemOf = std::ranges::range_value_t<Items>;

template <class Collection, class Items>
void AddRange(Collection& collection, const Items& items) {
  for (const auto& item : items) {
    if constexpr (requires { collection.push_back(item); }) {
      collection.push_back(item);
    } else {
      collection.insert(item);
    }
  }
}

// The items of each sequence in turn, as T. A sequence given by pointer or as an optional is skipped when absent.
template <class T, class... Sequences>
std::vector<T> Concat(const Sequences&... sequences) {
  std::vector<T> joined;
  const auto append = [&]<class Sequence>(const Sequence& sequence) {
    if constexpr (std::ranges::range<Sequence>) {
      AddRange(joined, sequence);
    } else if (sequence) {
      AddRange(joined, *sequence);
    }
  };
  (append(sequences), ...);
  return joined;
}

// The first item for each key that `property` gives.
template <class Items, class Property>
std::vector<ItemOf<Items>> DistinctBy(const Items& items, Property property) {
  std::unordered_set<std::decay_t<std::invoke_result_t<Property, const ItemOf<Items>&>>> seen;
  std::vector<ItemOf<Items>> distinct;
  for (const auto& item : items) {
    if (seen.insert(std::invoke(property, item)).second) distinct.push_back(item);
  }
  return distinct;
}

// The pointers, references or optionals that hold something.
template <class Items>
std::vector<ItemOf<Items>> NotNull(const Items& items) {
  std::vector<ItemOf<Items>> present;
  std::ranges::copy_if(items, std::back_inserter(present), [](const auto& item) { return static_cast<bool>(item); });
  return present;
}

template <class T>
std::array<T, 1> Yield(T item) {
  return {std::move(item)};
}

template <class Items>
OrderedSet<ItemOf<Items>> ToHashSet(const Items& items) {
  return {std::ranges::begin(items), std::ranges::end(items)};
}

// A view of `items` when they already lie in a row, else a copy that does.
template <class Items>
auto AsReadOnlyList(Items&& items) {
  if constexpr (std::ranges::contiguous_range<Items> && std::ranges::borrowed_range<Items>) {
    return std::span<const ItemOf<Items>>(items);
  } else {
    return Concat<ItemOf<Items>>(items);
  }
}

// A view of `items` when they can already be counted, else a copy that can.
template <class Items>
auto AsReadOnlyCollection(Items&& items) {
  if constexpr (std::ranges::sized_range<Items> && std::is_lvalue_reference_v<Items>) {
    return std::ranges::ref_view(std::as_const(items));
  } else {
    return Concat<ItemOf<Items>>(items);
  }
}

// All of `source`, then the flattened children of its first item, then those of its second, and so on.
template <class Items, class ChildrenOf>
std::vector<ItemOf<Items>> Flatten(const Items& source, const ChildrenOf& childrenSelector) {
  auto flat = Concat<ItemOf<Items>>(source);
  for (const auto& item : source) AddRange(flat, Flatten(std::invoke(childrenSelector, item), childrenSelector));
  return flat;
}

// What every group holds, in the order of the first.
template <class Groups>
OrderedSet<ItemOf<ItemOf<Groups>>> IntersectAll(const Groups& groups) {
  if (std::ranges::empty(groups)) return {};
  auto common = ToHashSet(*std::ranges::begin(groups));
  for (const auto& group : groups) {
    const auto members = ToHashSet(group);
    for (auto item = common.begin(); item != common.end();) {
      item = members.contains(*item) ? std::next(item) : common.erase(item);
    }
  }
  return common;
}

// Appends `item` to `sorted` after all that it depends on.
template <class T, class Visited, class DependenciesOf>
void OrderByDependenciesVisit(const T& item, Visited& visited, std::vector<T>& sorted,
                              const DependenciesOf& getDependencies, bool throwOnCycle) {
  if (visited.insert(item).second) {
    for (const T& dependency : std::invoke(getDependencies, item)) {
      OrderByDependenciesVisit(dependency, visited, sorted, getDependencies, throwOnCycle);
    }
    sorted.push_back(item);
  } else if (throwOnCycle && std::ranges::find(sorted, item) == sorted.end()) {
    throw std::logic_error("Cyclic dependency.");
  }
}

}  // namespace SequenceUtil

// A map of maps. Indexing it with a new key adds an empty inner map.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public OrderedMap<T1, OrderedMap<T2, T3>> {
 public:
  bool ContainsKey(const T1& key1, const T2& key2) const {
    const auto* inner = this->Find(key1);
    return inner && inner->contains(key2);
  }
};

// Hands out its least item first, by `<`; equal items in no particular order.
template <class T>
class PriorityQueue {
 public:
  int Count() const { return static_cast<int>(m_heap.size()); }

  // Null when the queue is empty.
  const T* Peek() const { return m_heap.empty() ? nullptr : &m_heap.front(); }

  void Enqueue(T item) {
    m_heap.push_back(std::move(item));
    std::ranges::push_heap(m_heap, ComesLater);
  }

  T Dequeue() {
    if (m_heap.empty()) throw std::out_of_range("the priority queue is empty");
    std::ranges::pop_heap(m_heap, ComesLater);
    T least = std::move(m_heap.back());
    m_heap.pop_back();
    return least;
  }

 private:
  static bool ComesLater(const T& a, const T& b) { return b < a; }

  std::vector<T> m_heap;
};

}  // namespace quellin
