#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/debug.h"
#include "engine/base/event.h"

namespace quellin {

// A map that tells its listeners which entries are added and removed.
template <class TKey, class TValue>
class ReactiveDictionary {
 public:
  using Map = std::map<TKey, TValue>;
  using Listener = Callback<void(const TValue&)>;
  // The last argument is true for an addition.
  using CountListener = Callback<void(const TKey&, const TValue&, bool)>;

  // Changes made directly to the shared map tell nobody.
  explicit ReactiveDictionary(std::shared_ptr<Map> map = std::make_shared<Map>()) : m_map(std::move(map)) {}

  Map& Value() const { return *m_map; }
  int Count() const { return static_cast<int>(m_map->size()); }
  bool ContainsKey(const TKey& key) const { return m_map->contains(key); }
  bool ContainsValue(const TValue& value) const {
    return std::ranges::any_of(*m_map, [&](const auto& entry) { return entry.second == value; });
  }
  std::optional<TValue> TryGetValue(const TKey& key) const {
    const auto found = m_map->find(key);
    return found == m_map->end() ? std::nullopt : std::optional(found->second);
  }

  // Both log an error for a missing key. `Set` never adds, and tells nobody.
  TValue operator[](const TKey& key) const { return ExpectKey(key) ? m_map->at(key) : TValue(); }
  void Set(const TKey& key, TValue value) {
    if (ExpectKey(key)) m_map->at(key) = std::move(value);
  }

  // Throws std::invalid_argument for a key that is present.
  void Add(TKey key, TValue value) {
    if (!m_map->emplace(key, value).second) throw std::invalid_argument("the key " + KeyText(key) + " is taken");
    m_added(value);
    m_countChanged(key, value, true);
  }

  void Remove(const TKey& key) {
    const auto entry = m_map->extract(key);
    if (!entry) return;
    m_removed(entry.mapped());
    m_countChanged(entry.key(), entry.mapped(), false);
  }

  // Drops the listeners and the entries; nobody is told.
  void Clear() {
    m_added.Clear();
    m_removed.Clear();
    m_countChanged.Clear();
    m_map->clear();
  }

  // These three all subscribe: to additions, to removals, and to either.
  void AddReact(const Listener& listener) { m_added.Add(listener); }
  void RemoveReact(const Listener& listener) { m_removed.Add(listener); }
  void AddCountChangedReact(const CountListener& listener) { m_countChanged.Add(listener); }

  void DeleteAddReact(const Listener& listener) { m_added.Remove(listener); }
  void DeleteRemoveReact(const Listener& listener) { m_removed.Remove(listener); }
  void DeleteCountChangedReact(const CountListener& listener) { m_countChanged.Remove(listener); }

 private:
  static std::string KeyText(const TKey& key) {
    if constexpr (Enum<TKey>) {
      return EnumName(key);
    } else {
      return fmt::to_string(key);
    }
  }

  bool ExpectKey(const TKey& key) const {
    if (ContainsKey(key)) return true;
    Debug::LogError("Not Exist This Dictionary Key. [key = {}]", KeyText(key));
    return false;
  }

  std::shared_ptr<Map> m_map;
  Event<const TValue&> m_added;
  Event<const TValue&> m_removed;
  Event<const TKey&, const TValue&, bool> m_countChanged;
};

}  // namespace quellin
