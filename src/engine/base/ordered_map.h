/*
 * Holds the entries in a linked list, which gives the order, and a hash index from each key to its
 * list node. Insertions go through Append and removals update both containers, so the two hold the
 * same keys. The set uses an entry as its own key; the map adds access to the mapped values.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

// A map and a set that iterate in the order of insertion. They are spelled like the standard containers so that generic
// code takes either. Look-up, insertion and removal take constant time; references stay valid until their entry goes.
namespace quellin {

namespace detail {

template <class Key, class Entry, class Hash, class KeyOf>
class OrderedEntries {
 public:
  using key_type = Key;
  using value_type = Entry;
  using size_type = size_t;
  using iterator = typename std::list<Entry>::iterator;
  using const_iterator = typename std::list<Entry>::const_iterator;

  OrderedEntries() = default;
  OrderedEntries(std::initializer_list<Entry> entries) : OrderedEntries(entries.begin(), entries.end()) {}
  template <std::input_iterator Iterator>
  OrderedEntries(Iterator first, Iterator last) {
    // Of duplicates the first wins: 1, 2, 1 gives 1, 2.
    for (; first != last; ++first) insert(*first);
  }
  // The index holds iterators into its own list, so a memberwise copy would point into the other
  // object's nodes. Inserting afresh builds a matching index.
  OrderedEntries(const OrderedEntries& other) : OrderedEntries(other.begin(), other.end()) {}
  // Moving a list keeps iterators to its elements valid, so the moved index still fits.
  OrderedEntries(OrderedEntries&&) noexcept = default;
  // Copies into a temporary and then moves, so self-assignment works and a copy that throws leaves
  // this object as it was.
  OrderedEntries& operator=(const OrderedEntries& other) { return *this = OrderedEntries(other); }
  OrderedEntries& operator=(OrderedEntries&&) noexcept = default;

  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

  bool contains(const Key& key) const { return m_index.contains(key); }
  iterator find(const Key& key) {
    const auto found = m_index.find(key);
    return found == m_index.end() ? end() : found->second;
  }
  const_iterator find(const Key& key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? end() : const_iterator(found->second);
  }

  // An entry that is already there keeps its value and its place.
  std::pair<iterator, bool> insert(Entry entry) {
    if (const auto found = find(KeyOf{}(entry)); found != end()) return {found, false};
    return {Append(std::move(entry)), true};
  }

  iterator erase(const_iterator position) {
    // The index goes first, because the key is read from the list node that the next line
    // destroys.
    m_index.erase(KeyOf{}(*position));
    return m_entries.erase(position);
  }
  size_t erase(const Key& key) {
    const auto found = find(key);
    if (found == end()) return 0;
    // `key` may refer into the entry being removed, so it must not be read after this.
    erase(found);
    return 1;
  }
  void clear() {
    m_index.clear();
    m_entries.clear();
  }

  // Order counts.
  bool operator==(const OrderedEntries& other) const { return m_entries == other.m_entries; }

 protected:
  // The key must be absent, so callers look it up first. Otherwise the list would gain a second
  // entry while the index kept pointing at the first.
  template <class... Args>
  iterator Append(Args&&... args) {
    const auto added = m_entries.emplace(m_entries.end(), std::forward<Args>(args)...);
    m_index.emplace(KeyOf{}(*added), added);
    return added;
  }

 private:
  std::list<Entry> m_entries;
  // Relies on list iterators staying valid while other entries come and go.
  std::unordered_map<Key, iterator, Hash> m_index;
};

struct FirstOfPair {
  template <class Pair>
  const auto& operator()(const Pair& pair) const {
    return pair.first;
  }
};

}  // namespace detail

template <class Key, class Mapped, class Hash = std::hash<Key>>
class OrderedMap : public detail::OrderedEntries<Key, std::pair<const Key, Mapped>, Hash, detail::FirstOfPair> {
  using Base = detail::OrderedEntries<Key, std::pair<const Key, Mapped>, Hash, detail::FirstOfPair>;

 public:
  using mapped_type = Mapped;
  using Base::Base;
  using typename Base::iterator;

  // Builds the mapped value in place, so it need not be movable. When the key exists the arguments
  // are left untouched.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    if (const auto found = this->find(key); found != this->end()) return {found, false};
    return {this->Append(std::piecewise_construct, std::forward_as_tuple(key),
                         std::forward_as_tuple(std::forward<Args>(args)...)),
            true};
  }
  // Overwriting keeps the entry's place: after a, b, assigning a again still iterates a, b.
  void insert_or_assign(const Key& key, Mapped value) {
    if (Mapped* const found = Find(key)) {
      *found = std::move(value);
    } else {
      this->Append(key, std::move(value));
    }
  }
  // An absent key is added at the end with a value-initialized value, such as 0 for an int; use
  // Find to look without adding.
  Mapped& operator[](const Key& key) { return try_emplace(key).first->second; }

  // Null when the key is absent.
  const Mapped* Find(const Key& key) const {
    const auto found = this->find(key);
    return found == this->end() ? nullptr : &found->second;
  }
  // The cast only restores access that the caller has, as this overload needs a non-const map.
  Mapped* Find(const Key& key) { return const_cast<Mapped*>(std::as_const(*this).Find(key)); }

  const Mapped& at(const Key& key) const {
    if (const Mapped* const found = Find(key)) return *found;
    throw std::out_of_range("no such key in the map");
  }
  Mapped& at(const Key& key) { return const_cast<Mapped&>(std::as_const(*this).at(key)); }
};

// An element must not be changed through an iterator, since the index would still file it under
// the old key.
template <class Key, class Hash = std::hash<Key>>
using OrderedSet = detail::OrderedEntries<Key, Key, Hash, std::identity>;

}  // namespace quellin
